#pragma once
// The accounting closing of one payment notice: every instalment posted
// under it becomes accounting entries (TbEscrituracao) per revenue and
// account, and the notice is stamped closed.
//
// Per instalment, in this order: the fine and the interest entries (only
// when the revenue's parameters separate them and the amount is above 0),
// the principal entry of the instalment's revenue, then one principal entry
// per extra revenue line of its DAM. The principal of an overdue credit of an
// earlier exercise, or of a credit with a debt certificate not yet due at the
// notice's date, goes to the revenue's active-debt account (fine and interest
// then stay in it), unless the revenue's period is "Eventual".
//
// Fine and interest are what the taxpayer was billed: those the last print
// stored, when what was paid above the principal billed (the value with the
// correction stored, less the discounts) covers them. When none were stored
// or the payment covers less (at face value on the due date after a later
// print stored them for another day), they are the tax engine's fine and
// interest for the day it was paid, by the revenue's rules as they stand,
// out of what was paid above the principal due that day and never more; a
// revenue without rules then charged none. A discount granted on the fine or
// on the interest (the discount dialog's component) comes off that one, up
// to its amount; every other discount, and what is left of one above its
// component, comes off the principal. The principal entries take the rest,
// so an instalment's entries add up to its payment to the cent.
//
// The closing is one transaction (joining the caller's when one is open):
// the notice is locked, its earlier entries deleted, the new ones written and
// the notice stamped, or, when a revenue or its parameters are missing or the
// database fails, nothing at all changes and the result says why. An
// instalment whose DAM has no header is closed all the same (as a DAM of one
// instalment). Plain logic: nothing here shows a message.

#include "core/Desfecho.h"

#include <QDate>
#include <QString>

struct PedidoFechamento {
    QString aviso;
    QString conta;
    QString codBaixa;
    QDate data;                     // the notice's date
    bool apagaLancamentos = true;   // the notice's earlier entries are deleted first
};

// sucesso when the notice was closed; why it was not in mensagem, a
// database error in erro.
using ResultadoFechamento = Desfecho;

// Title of the closing's messages (shown with the critical icon).
inline const QString TituloFechamentoContabil = QStringLiteral("Fechamento Contábil");

// Closes the notice (see above).
ResultadoFechamento FechaAvisoBaixa(const PedidoFechamento& pedido);
