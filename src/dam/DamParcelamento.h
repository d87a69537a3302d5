#pragma once
// The DAMs of active debt:
//
// - the agreement DAM, which replaces the overdue instalments an agreement
//   negotiated: row "00" the whole debt (with the discounts the agreement
//   grants), rows "01" to "NN" the agreed instalments, whose values and
//   amounts to pay add up to the debt exactly;
// - the DAM of a cancelled agreement, one single payment of the agreement's
//   instalments overdue by at least 60 days, due on the earliest of them;
//   every row of the cancelled agreement DAM is marked with its number
//   (Dam_Denuncia), so that an agreement is cancelled once.
//
// The agreement and cancellation forms hand their values and their own
// marks (the payment notice and the settlement of the replaced instalments,
// Dam_Negociacao) as a complement: the DAM and the marks are written in one
// transaction, or nothing is. Nothing is shown: the outcome says what
// happened, with the exact texts.

#include "GravacaoDam.h"

#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

struct EntradaDamParcelamento {
    // The negotiated debt; nothing when the screen has none (refused).
    std::optional<Decimal> valorDebito;
    QDate dataInicial;           // the period of the negotiated debts
    QDate dataFinal;
    QString receita;             // the agreement revenue (its first three characters count)
    int quantidade = 1;          // the agreed instalments, 1 to 45
    QDate primeiroVencimento;    // the single payment's and the first instalment's
    QVector<QDate> vencimentos;  // instalments 1 to N when N is above 1 (the due-date dialog's)
    Decimal desconto1;           // the discounts of the agreement screen, on the single payment
    Decimal desconto2;
    // The consultation the agreement was opened from: a taxpayer, or "0" or
    // empty when it is by property unit; the unit, or empty. The rows keep
    // them as they are; the header takes the unit's owner when no taxpayer.
    QString contribuinte;
    QString imovel;
    // The agreement form's marks: the notice, the settlement of the
    // negotiated instalments and Dam_Negociacao with the number it gets.
    ComplementoDam complemento;
};

// "Não foi possível gerar o DAM de parcelamento: Valor do débito inválido!"
QString TextoDebitoParcelamentoInvalido();

// The values of the instalments "01" to "NN" of an agreement of the debt in
// the count given, as the agreement DAM holds them (each one's amount to pay
// is its value): the debt / count to cents, the last one taking the
// difference, so that they add up to the debt. Empty for one instalment,
// which is the single payment alone.
QVector<Decimal> ValoresParcelasAcordo(const Decimal& debito, int quantidade);

// Issues the agreement DAM under a new number. Refused, leaving nothing
// written and no number drawn: no debt, one not above 0,00 or not above the
// discounts (ValorInvalido), a revenue that is not
// a code (ReceitaInvalida), a count below 1 or above 45 (QuantidadeParcelas),
// due dates missing (Vencimentos), no right to include on FrmParcelamentos
// (SemDireito), a refusal of the complement. On success: dam, total (the
// debt) and vencimento.
ResultadoDam EmiteDamParcelamento(const EntradaDamParcelamento& entrada);

struct EntradaDamDenuncia {
    QString damParcelamento;     // the cancelled agreement DAM, 8 digits
    QString contribuinte;        // its taxpayer
    QString imovel;              // its property unit, or empty
    Decimal valor;               // its valid unpaid instalments overdue by 60 days or more
    QDate vencimento;            // the earliest due date among them
    QString receita;             // the active-debt revenue (its first three characters count)
    // The cancellation form's marks: the notice and the settlement of the
    // overdue instalments.
    ComplementoDam complemento;
};

// "Não foi possível gerar o DAM de denúncia: Valor do débito inválido!"
QString TextoDebitoDenunciaInvalido();
// "Este parcelamento já foi denunciado. Vide DAM " + the number
QString TextoParcelamentoDenunciado(const QString& dam);

// Issues the cancellation DAM under a new number and marks every row of the
// agreement DAM with it. Refused, leaving nothing written and no number
// drawn: a value of 0 (ValorInvalido), a revenue that is not a code
// (ReceitaInvalida), no due date (Vencimentos), an agreement DAM that has no
// rows (Inexistente) or was already cancelled (Denunciado), no right to
// include on frmDenunciaParcelamento (SemDireito), a refusal of the
// complement. On success: dam, total and vencimento.
ResultadoDam EmiteDamDenuncia(const EntradaDamDenuncia& entrada);
