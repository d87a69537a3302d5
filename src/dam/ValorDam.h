#pragma once
// The value of an individual DAM: its main revenue from up to three sets of
// base value, quantity and rate after a reduction of base 1 (the revenue's
// own formula is not applied), the value of a stored DAM, and the corrected
// amount of one instalment with fine and interest.

#include "core/Decimal.h"
#include "tax_engine/CalculoTributo.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

struct EntradaValorDam {
    // A formula given makes the value 0: the individual DAM prices its main
    // revenue by the sets alone.
    QString formula;
    std::array<ConjuntoCalculo, 3> conjuntos;
    Decimal reducaoBase1;  // the amount subtracted from base 1 first
};

// Each set counts quantity x value (no rate), value x rate % (no quantity)
// or quantity x value x rate % (both), for a value above 0; anything else
// counts 0. The sum keeps all its decimals.
Decimal Calcula(const EntradaValorDam& entrada);

// The amount of the reduction of base 1 as the screen shows it: base 1 x
// per cent / 100, to cents.
Decimal ValorReducaoBase(const Decimal& base1, const Decimal& percentual);

// The value of the stored DAM from its stored bases, quantities, rates and
// reduction percentage (the reduction amount not brought to cents); nothing
// for an unknown DAM. A failed query throws ErroExecucao.
std::optional<Decimal> CalculaDam(const QString& dam);
// The message for a DAM that CalculaDam does not know, and its title.
QString TextoDamNaoCalculado(const QString& dam);
QString TituloCalculaDam();

struct EntradaMultaDam {
    Decimal valor;           // the instalment's principal
    QDate vencimento;
    QDate referencia;        // the payment date (the due date when it has none)
    Decimal multa;           // per cent
    Decimal juros;           // per cent per 30 days
    bool atualizar = false;  // corrected by the fiscal unit of the two months
    Decimal ufmReferencia;   // the fiscal unit of the reference date's month
    Decimal ufmVencimento;   // ... of the due date's month
};

// Corrected amount + fine + interest, each in currency of four places
// (halves to the even digit). Days before the due date give negative
// interest. A correction with no fiscal unit for the due month throws
// ErroExecucao (division by zero).
Decimal CalculaMultaPura(const EntradaMultaDam& e);

// The same for the stored instalment, from its principal, due date and
// payment date and the fiscal units of TbUFM; nothing for an unknown
// instalment.
std::optional<Decimal> CalculaMultaDam(const QString& dam, const QString& parcela, const Decimal& multa,
                                       const Decimal& juros, bool atualizar);
