#pragma once
// Stand-ins for the shared dialogs in form tests, each doing with its caller
// what the real dialog does, through the dialogs' own writers: the taxpayer
// search (the rows it lists for the caller and its active control, one of
// them chosen), the property search (the unit chosen); the report viewer's
// stand-in is in VisualizadorSimulado.h. Register them by name after the
// real dialogs.

#include "core/Chamador.h"
#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "dialogs/pesquisas/PesquisaImovel.h"
#include "dialogs/pesquisas/PesquisaPessoa.h"
#include "reports/ProtocoloRelatorio.h"
#include "support/VisualizadorSimulado.h"

#include <QDir>
#include <QProcess>
#include <QShowEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

// The taxpayer search: the rows it lists for the caller and its active
// control (the real statement), of which the one named `nome` is chosen and
// written into the caller as the dialog writes it. An empty name cancels.
struct PesquisaPessoaSimulada {
    int aberturas = 0;
    QString chamador, controleAtivo, tecla, nome;
};
inline PesquisaPessoaSimulada pesquisaPessoa;

class FrmPesqPessoaSimulado : public Formulario {
protected:
    void ativado() override {}
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++pesquisaPessoa.aberturas;
        QWidget* chamador = FormChamador();
        pesquisaPessoa.chamador = NomeFormAtivo;
        pesquisaPessoa.controleAtivo = chamador ? NomeControleAtivo(chamador) : QString();
        pesquisaPessoa.tecla = TeclaPesquisa;
        TeclaPesquisa.clear();
        const CasoPesqPessoa* caso = CasoPesqPessoaPara(NomeFormAtivo, pesquisaPessoa.controleAtivo);
        if (caso && chamador && !pesquisaPessoa.nome.isEmpty()) {
            ModeloGrade grade;
            grade.defineColunas(ColunasPesqPessoa());
            grade.carrega(LeConsulta(SqlPesqPessoa(caso, pesquisaPessoa.nome, true, -1, 0)));
            if (grade.rowCount() > 0) EscrevePesqPessoaNoChamador(*caso, chamador, grade, 0);
        }
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

// The property search: the unit chosen (its grid cells) written into the
// caller as the dialog writes it; an empty list cancels.
struct PesquisaImovelSimulada {
    int aberturas = 0;
    QString chamador;
    QStringList celulas;
    QString cidade;
};
inline PesquisaImovelSimulada pesquisaImovel;

class FrmPesqCCISimulado : public Formulario {
protected:
    void ativado() override {}
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++pesquisaImovel.aberturas;
        pesquisaImovel.chamador = NomeFormAtivo;
        if (!pesquisaImovel.celulas.isEmpty())
            EscreveImovelNoChamador(NomeFormAtivo, FormChamador(), pesquisaImovel.celulas, pesquisaImovel.cidade,
                                    UfDoMunicipio());
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

