#pragma once
// Stands in for the table search in form tests: notes the request it was
// opened with (who called it, for what, with which key), and
// answers with the code it is given ("" answers nothing, as the search does
// for a cancel or for a form it has no case for) and, with it, the further
// cells a caller's case gets (the block search gives the sector too, in
// column 2). Register it with RegistraPesquisaSimulada() after the real
// dialogs are registered.

#include "core/Chamador.h"
#include "core/Formularios.h"

#include <QMap>
#include <QShowEvent>
#include <QTimer>

struct PesquisaSimulada {
    int aberturas = 0;
    QString chamador, tecla, resposta;
    QMap<int, QString> outras;  // further cells by column, answered with a non-empty code
};
inline PesquisaSimulada pesquisa;

class FrmPesqTabSimulado : public Formulario {
public:
    FrmPesqTabSimulado() : pedido_(Forms::tomaPedido<PedidoPesquisa>(QStringLiteral("FrmPesqTab"))) {}

protected:
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++pesquisa.aberturas;
        pesquisa.chamador = pedido_.chamador;
        pesquisa.tecla = pedido_.tecla;
        if (!pesquisa.resposta.isEmpty()) {
            EscolhaTabela escolha;
            escolha.celulas << pesquisa.resposta;
            for (auto it = pesquisa.outras.begin(); it != pesquisa.outras.end(); ++it) {
                while (escolha.celulas.size() <= it.key()) escolha.celulas << QString();
                escolha.celulas[it.key()] = it.value();
            }
            Forms::entregaResposta(QStringLiteral("FrmPesqTab"), escolha);
        }
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    PedidoPesquisa pedido_;
};

inline void RegistraPesquisaSimulada() {
    Forms::registra(QStringLiteral("FrmPesqTab"), [] { return new FrmPesqTabSimulado; });
}
