#pragma once
// Stand-ins for the shared dialogs in form tests, each answering its caller
// as the real dialog does, through the dialogs' own code: the taxpayer
// search (the rows it lists for the request, one of them chosen), the
// property search (the unit chosen); the report viewer's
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

// The taxpayer search: the rows it lists for the request (the persons asked
// for; the real statement), of which the one named `nome` is the answer. An
// empty name cancels.
struct PesquisaPessoaSimulada {
    int aberturas = 0;
    QString tecla, nome;
    PessoasPesquisadas pessoas = PessoasPesquisadas::Todas;
};
inline PesquisaPessoaSimulada pesquisaPessoa;

class FrmPesqPessoaSimulado : public Formulario {
public:
    FrmPesqPessoaSimulado() : pedido_(TomaPedido(DialogoPesqPessoa)) {}

protected:
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++pesquisaPessoa.aberturas;
        pesquisaPessoa.pessoas = pedido_.pessoas;
        pesquisaPessoa.tecla = pedido_.tecla;
        const CasoPesqPessoa caso = CasoPesqPessoaPara(pedido_.pessoas);
        if (!pesquisaPessoa.nome.isEmpty()) {
            ModeloGrade grade;
            grade.defineColunas(ColunasPesqPessoa());
            grade.carrega(LeConsulta(SqlPesqPessoa(caso, pesquisaPessoa.nome, true, -1, 0)));
            if (grade.rowCount() > 0)
                Responde(DialogoPesqPessoa, EscolhaPesqPessoa(grade, 0));
        }
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    PedidoPesqPessoa pedido_;
};

// The property search: the unit chosen (its grid cells) is the answer, as the
// dialog gives it; an empty list cancels.
struct PesquisaImovelSimulada {
    int aberturas = 0;
    QStringList celulas;
    QString cidade;
};
inline PesquisaImovelSimulada pesquisaImovel;

class FrmPesqCCISimulado : public Formulario {
public:
    FrmPesqCCISimulado() { TomaPedido(DialogoPesqImovel); }

protected:
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++pesquisaImovel.aberturas;
        if (!pesquisaImovel.celulas.isEmpty())
            Responde(DialogoPesqImovel, EscolhaImovelDe(pesquisaImovel.celulas, pesquisaImovel.cidade, UfDoMunicipio()));
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

