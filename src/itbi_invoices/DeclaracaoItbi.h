#pragma once
// The property-transfer declaration (the ZEVA, one row of TbItbi) without its
// screen: the tax from its two bases and rates, the check that the bases add
// up to the value the declaration uses, the mark each of its two DAMs leaves
// in it. Its two prints are prepared in ImpressaoItbi.h.
//
// Plain logic: nothing here shows a message or touches a widget. The texts
// the clerk is to see come back to the form.

#include "dam/DamItbi.h"
#include "dam/GravacaoDam.h"

#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

// ---- the tax

struct BasesItbi {
    Decimal base1;
    Decimal aliquota1;   // per cent
    Decimal base2;
    Decimal aliquota2;   // per cent
};

// rate 1 / 100 x base 1 + rate 2 / 100 x base 2, exact (not yet rounded).
Decimal CalculaValorItbi(const BasesItbi& bases);
// The tax as shown and charged: to cents, half away from zero.
Decimal ValorItbiACobrar(const BasesItbi& bases);

// Which value the two bases must add up to (TbItbi.ValorUsado "0" / "1").
enum class ValorUsadoItbi { Transacao, Avaliacao };

// Nothing when base 1 + base 2 equals, to the cent, the transaction value
// ("Transação") or the appraised value ("Avaliação"); else the message.
std::optional<QString> ConfereBasesItbi(const Decimal& base1, const Decimal& base2, ValorUsadoItbi usado,
                                        const Decimal& valorTransacao, const Decimal& valorVenal);

// ---- the DAMs

// The columns of the declaration a DAM of that kind is written into: the
// number and the due date (DamItbi/VenctoItbi, DamTaxas/VenctoTaxas).
QString ColunaDamItbi(TipoDamItbi tipo);
QString ColunaVencimentoItbi(TipoDamItbi tipo);

// The refusal of a DAM for a declaration that is not stored.
QString TextoZevaNaoGravada();

// What a DAM of the declaration runs in its own transaction once its rows are
// written: its number and the due date go into the declaration. A
// declaration that is not stored refuses, and the DAM is not written either,
// so no declaration ever names a DAM that does not exist, and no DAM is
// issued for a declaration that does not.
ComplementoDam MarcaDamNaDeclaracao(const QString& numControle, TipoDamItbi tipo, const QDate& vencimento);

// Whether a DAM of that number is stored (a number typed into a
// declaration's DAM box must name one). Throws ErroExecucao on a failed query.
bool DamCadastrado(const QString& dam);
