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
#include "core/Entrega.h"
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

// The taxpayer search: the rows it lists for the request (the caller and
// what it searches for; the real statement), of which the one named `nome` is
// the answer. An empty name cancels.
struct PesquisaPessoaSimulada {
    int aberturas = 0;
    QString chamador, tecla, nome;
    AlvoPesquisa alvo = AlvoPesquisa::Codigo;
};
inline PesquisaPessoaSimulada pesquisaPessoa;

class FrmPesqPessoaSimulado : public Formulario {
public:
    FrmPesqPessoaSimulado() : pedido_(Forms::tomaPedido<PedidoPesquisa>(QStringLiteral("FrmPesqPessoa"))) {}

protected:
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++pesquisaPessoa.aberturas;
        pesquisaPessoa.chamador = pedido_.chamador;
        pesquisaPessoa.alvo = pedido_.alvo;
        pesquisaPessoa.tecla = pedido_.tecla;
        const CasoPesqPessoa* caso = CasoPesqPessoaPara(pedido_.chamador, pedido_.alvo);
        if (caso && !pesquisaPessoa.nome.isEmpty()) {
            ModeloGrade grade;
            grade.defineColunas(ColunasPesqPessoa());
            grade.carrega(LeConsulta(SqlPesqPessoa(caso, pesquisaPessoa.nome, true, -1, 0)));
            if (grade.rowCount() > 0)
                Forms::entregaResposta(QStringLiteral("FrmPesqPessoa"), EscolhaPesqPessoa(grade, 0));
        }
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    PedidoPesquisa pedido_;
};

// The property search: the unit chosen (its grid cells) is the answer, as the
// dialog gives it; an empty list cancels.
struct PesquisaImovelSimulada {
    int aberturas = 0;
    QString chamador;
    QStringList celulas;
    QString cidade;
};
inline PesquisaImovelSimulada pesquisaImovel;

class FrmPesqCCISimulado : public Formulario {
public:
    FrmPesqCCISimulado() : pedido_(Forms::tomaPedido<PedidoPesquisa>(QStringLiteral("FrmPesqCCI"))) {}

protected:
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++pesquisaImovel.aberturas;
        pesquisaImovel.chamador = pedido_.chamador;
        if (!pesquisaImovel.celulas.isEmpty())
            Forms::entregaResposta(QStringLiteral("FrmPesqCCI"),
                                   EscolhaImovelDe(pesquisaImovel.celulas, pesquisaImovel.cidade, UfDoMunicipio()));
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    PedidoPesquisa pedido_;
};

