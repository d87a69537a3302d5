#pragma once
// Bringing a DAM instalment up to date for a payment date: monetary
// correction from the DAM's reference month to the current month (by the
// fiscal unit or by the official index), fine and interest for the days of
// delay (by the revenue's three bands of days or by the update formula
// "008"), and, for the municipality that grants them, four discounts.
//
// The arithmetic is a pure function over plain values (CalculaAtualizacao,
// CalculaDescontos); AtualizaParcela reads the rows, applies it and writes
// the instalment. Amounts are rounded to cents, half away from zero, once,
// when they are stored; rates keep their places.

#include "CacheTributario.h"
#include "CodigoBarras.h"

#include "core/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

// The municipality heading (NomePrefeitura) under which the update grants the
// due-date, wall, sidewalk and punctuality discounts of the revenues. Any
// other heading leaves the four discount columns to the discount dialog.
inline QString PrefeituraComDescontos = QStringLiteral("PREFEITURA MUNICIPAL DE QUORVANE");

// How fine and interest are found.
enum class CaminhoAtualizacao {
    Faixas,             // no update formula: the revenue's bands of days
    Formula008,         // internal update formula "008": the rates passed in
    FormulaSemCalculo,  // another internal formula: nothing is computed
    FormulaExterna,     // an external formula: nothing is computed
};

struct EntradaAtualizacao {
    Decimal valor;                      // the instalment's value as issued
    QDate vencimento;                   // due date
    QDate pagamento;                    // payment date
    CaminhoAtualizacao caminho = CaminhoAtualizacao::Faixas;
    std::array<FaixaAtraso, 3> faixas;  // band path only; a later band that matches wins
    Decimal aliquotaMulta;              // fine rate passed in, per cent
    Decimal aliquotaJuros;              // interest rate passed in, per cent per 30 days
    bool corrige = false;               // the revenue corrects by the fiscal unit or the index
    Decimal valorReferencia;            // value of the DAM's reference month (not 0)
    Decimal valorAtual;                 // value of the current month
};

struct CalculoAtualizacao {
    int atraso = 0;                     // whole days of delay, 0 when paid on time
    Decimal percCorrecao;               // per cent, 8 places
    Decimal valorCorrecao;              // cents
    Decimal aliquotaMulta;              // per cent, the rate used
    Decimal valorMulta;                 // cents
    Decimal aliquotaJuros;              // per cent for the whole delay, 8 places
    Decimal valorJuros;                 // cents
};

CalculoAtualizacao CalculaAtualizacao(const EntradaAtualizacao& e);

struct EntradaDescontos {
    Decimal valor;
    QDate vencimento;
    QDate hoje;
    Decimal percVencto;                 // per cent
    Decimal percMuro;
    Decimal percCalcada;
    Decimal percAdimplencia;
    bool temMuro = false;               // the unit's lot has a wall
    bool temPasseio = false;            // ... a sidewalk
    bool comImovel = false;             // the update was asked for a property unit
    bool adimplente = false;            // the unit owed nothing overdue when the DAM was issued
};

// d1 due date, d2 wall, d3 sidewalk, d4 punctuality; cents.
std::array<Decimal, 4> CalculaDescontos(const EntradaDescontos& e);

// The amounts of an instalment row and its net amount (never stored).
struct ValoresParcela {
    Decimal valor;
    Decimal correcao;
    Decimal multa;
    Decimal juros;
    std::array<Decimal, 4> descontos;
    Decimal liquido() const {
        return valor + correcao + multa + juros - (descontos[0] + descontos[1] + descontos[2] + descontos[3]);
    }
};

enum class SituacaoAtualizacao {
    Atualizada,
    SemDados,               // empty DAM or revenue: nothing to do
    Paga,                   // has a payment notice: left as it was
    SemReceita,             // message shown, nothing written
    SemFormula,             // message shown, nothing written
    SemCabecalhoDam,        // the DAM has no header row: nothing written, nothing deleted
    SemParcela,             // message shown, nothing written
    SemIndiceReferencia,    // no index for the DAM's reference month: message shown, nothing written
};

struct ResultadoAtualizacao {
    SituacaoAtualizacao situacao = SituacaoAtualizacao::SemDados;
    QString dam;
    QString parcela;                    // "ÚNICA" already turned into "00"
    CalculoAtualizacao calculo;
    bool comDescontos = false;          // the discounts were computed (the municipality grants them)
    std::array<Decimal, 4> descontos;   // as computed; 0 when not computed
    ValoresParcela valores;             // the row's amounts after the update
    QDate dataParaPagamento;            // the row's payment date after the update
    CodigoBarrasMontado codigoBarras;   // when asked to re-code: the code written, or why none
    bool atualizada() const { return situacao == SituacaoAtualizacao::Atualizada; }
};

// Updates one instalment for the payment date and writes it. "ÚNICA" (any
// case) stands for "00". The fine and interest rates passed in are used by
// formula "008" and when no band applies; the rates used come back in the
// result. Shows the messages of a missing revenue, formula, instalment or
// month value; never ends the program and never deletes rows. With
// recodifica the bar code and typeable line of the new amounts are written
// by the same statement (as GeraCodigoBarras would write them afterwards),
// for the callers that print or re-code right after updating. A database
// error throws ErroExecucao.
ResultadoAtualizacao AtualizaParcela(const QString& receita, const QString& dam, const QString& parcela,
                                     const Decimal& aliquotaMulta, const Decimal& aliquotaJuros,
                                     const QDate& dataPagamento, const QString& imovel,
                                     CacheTributario* cache = nullptr, bool recodifica = false);

// True when the unit has no positive sum of net amounts of valid unpaid
// instalments due before the date (the date itself excluded).
bool SomaDebitosVencidos(const QString& imovel, const QDate& data);
