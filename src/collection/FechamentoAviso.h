#pragma once
// The accounting closing of one payment notice, as the manual posting form
// runs it ("Fechar"): the notice's postings turned into accounting entries
// (TbEscrituracao) and the notice stamped closed.

#include <QDate>
#include <QString>

struct PedidoFechamento {
    QString aviso;
    QString conta;
    QString codBaixa;
    QDate data;                     // the notice's date
    bool apagaLancamentos = true;   // the notice's earlier entries are deleted first
};

struct ResultadoFechamento {
    bool fechado = false;
    QString mensagem;               // why the notice was not closed
};

// Closes the notice. While this build has no accounting entries to write,
// the notice is left open and the result says so: a notice is never stamped
// closed without its entries.
ResultadoFechamento FechaAvisoBaixa(const PedidoFechamento& pedido);
