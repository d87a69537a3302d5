#pragma once
// Stands in for the table search in form tests: notes the request it was
// opened with (the table asked for, with which key), and answers with the
// code it is given ("" answers nothing, as the search does for a cancel or
// when no table is asked for) and, with it, the further cells the table's
// rows give (the block search gives the sector too, in column 2). Register it with RegistraPesquisaSimulada() after the real
// dialogs are registered.

#include "core/Chamador.h"
#include "core/Formularios.h"

#include <QMap>
#include <QShowEvent>
#include <QTimer>

struct PesquisaSimulada {
    int aberturas = 0;
    TabelaPesquisada tabela = TabelaPesquisada::Nenhuma;
    QString tecla, resposta;
    QMap<int, QString> outras;  // further cells by column, answered with a non-empty code
};
inline PesquisaSimulada pesquisa;

class FrmPesqTabSimulado : public Formulario {
public:
    FrmPesqTabSimulado() : pedido_(TomaPedido(DialogoPesqTab)) {}

protected:
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++pesquisa.aberturas;
        pesquisa.tabela = pedido_.tabela;
        pesquisa.tecla = pedido_.tecla;
        if (!pesquisa.resposta.isEmpty()) {
            EscolhaTabela escolha;
            escolha.celulas << pesquisa.resposta;
            for (auto it = pesquisa.outras.begin(); it != pesquisa.outras.end(); ++it) {
                while (escolha.celulas.size() <= it.key()) escolha.celulas << QString();
                escolha.celulas[it.key()] = it.value();
            }
            Responde(DialogoPesqTab, escolha);
        }
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    PedidoPesqTab pedido_;
};

inline void RegistraPesquisaSimulada() {
    Forms::registra(QStringLiteral("FrmPesqTab"), [] { return new FrmPesqTabSimulado; });
}
