#pragma once
// Bringing a DAM instalment up to date for a payment date: monetary
// correction from the DAM's reference month to the current month (by the
// fiscal unit or by the official index), fine and interest for the days of
// delay (by the revenue's three bands of days or by the update formula
// "008"), and, for the municipality that grants them, four discounts.
//
// The update runs in three steps, shared by the single update
// (AtualizaParcela) and the batch (AtualizacaoEmLote.h):
//   read       LeParcela / ParcelaDaLinha: the instalment row and its DAM header;
//   calculate  CalculaParcela, over the values read and the run's look-ups,
//              with the pure arithmetic CalculaAtualizacao and CalculaDescontos;
//   write      GravaParcela: the columns computed, in one statement.
// Amounts are rounded to cents, half away from zero, once, when they are
// stored; rates keep their places. Nothing here shows a message: the
// warnings met come back in the result, with the texts, icons and titles the
// caller shows. The working exercise, the municipality heading and the bar
// code agreement come from the context the caller hands in.

#include "CacheTributario.h"
#include "CodigoBarras.h"
#include "ValoresParcela.h"

#include "core/Avisos.h"
#include "core/ContextoTributario.h"
#include "core/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

class Recordset;

// The municipality heading (ContextoTributario::nomePrefeitura) under which
// the update grants the due-date, wall, sidewalk and punctuality discounts of
// the revenues. Any other heading leaves the four discount columns to the
// discount dialog.
inline const QString PrefeituraComDescontos = QStringLiteral("PREFEITURA MUNICIPAL DE QUORVANE");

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

// Fine and interest are charged on the value plus the correction as computed
// (not the correction already rounded to cents); each amount is rounded once.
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

// "ÚNICA" (any case) stands for instalment "00".
QString ParcelaPedida(const QString& parcela);
// A payment notice number of at least 1 marks the instalment as paid; an
// empty or non-numeric one leaves it unpaid.
bool TemAvisoDePagamento(const QString& aviso);

// ---- read -----------------------------------------------------------------

// One instalment as the update reads it: its row and its DAM header.
struct ParcelaLida {
    QString dam;
    QString parcela;
    QString receita;
    bool temCabecalho = false;          // the DAM header row exists
    Decimal valor;
    QDate vencimento;                   // invalid when null
    QDate dataDesconto;                 // the day a manual discount was granted
    QDate dataParaPagamento;            // the stored payment date
    QString aviso;                      // the payment notice, empty when unpaid
    std::array<Decimal, 4> descontos;   // as stored
    QString anoRef;                     // of the DAM header
    QString mesRef;
    QDate dataLancamento;
};

// The columns a SELECT of the update reads, TbParcelasDam as p joined to its
// header TbDam as d (left join: a missing header is read as such).
inline constexpr char ColunasParcelaLida[] =
    "p.Dam, p.Parcela, p.Receita, p.Valor, p.Vencimento, p.Data_Desconto, p.Data_Para_Pagamento, p.Aviso, "
    "p.Valor_Desconto1, p.Valor_Desconto2, p.Valor_Desconto3, p.Valor_Desconto4, "
    "d.DAM as DamCabecalho, d.AnoRef, d.MesRef, d.Data_Lancamento";
// The instalment of one result row of such a SELECT.
ParcelaLida ParcelaDaLinha(const Recordset& rs, int linha);
// The instalment with its header; nothing when the row does not exist.
std::optional<ParcelaLida> LeParcela(const QString& dam, const QString& parcela);

// What the lot discounts need of the property unit: read once per run.
struct LoteDoImovel {
    bool temMuro = false;
    bool temPasseio = false;
};
LoteDoImovel LeLoteDoImovel(const QString& imovel);

// ---- calculate ------------------------------------------------------------

// What is the same for every instalment of one run.
struct ParametrosAtualizacao {
    QDate hoje;                         // the run's today (the cache's)
    QString exercicioAtual;             // the context's working exercise
    QString convenio;                   // the context's agreement code, for the bar code
    bool comDescontos = false;          // the context's heading is PrefeituraComDescontos
    QString imovel;                     // the property unit passed with every instalment, or empty
    Decimal aliquotaMulta;              // the rates passed in (0 from the wrappers and the batch)
    Decimal aliquotaJuros;
    bool recodifica = false;            // also the bar code and typeable line of the new amounts
    // The run's today and the context's values; the rest as given by the run.
    static ParametrosAtualizacao doContexto(const ContextoTributario& contexto, const CacheTributario& cache);
};

enum class SituacaoAtualizacao {
    Atualizada,
    SemDados,               // empty DAM or revenue: nothing to do
    Paga,                   // has a payment notice: left as it was
    SemReceita,             // warning, nothing written
    SemFormula,             // warning, nothing written
    SemCabecalhoDam,        // the DAM has no header row: nothing written, nothing deleted
    SemParcela,             // warning, nothing written
    SemIndiceReferencia,    // no index for the DAM's reference month: warning (once per run), nothing written
};

// The columns the update writes into one instalment row. A column left as it
// was is empty (nullopt, or an empty code). The first discount written
// replaces a manual discount, whose component (Tipo_Desconto) goes with it.
struct GravacaoParcela {
    QString dam;
    QString parcela;
    std::array<std::optional<Decimal>, 4> descontos;
    std::optional<QDate> dataParaPagamento;
    Decimal aliquotaMulta;
    Decimal valorMulta;
    Decimal aliquotaJuros;
    Decimal valorJuros;
    Decimal percCorrecao;
    Decimal valorCorrecao;
    QString stringBarra;
    QString stringMostra;
};

struct [[nodiscard]] ResultadoAtualizacao {
    SituacaoAtualizacao situacao = SituacaoAtualizacao::SemDados;
    QString dam;
    QString parcela;                    // "ÚNICA" already turned into "00"
    CalculoAtualizacao calculo;
    bool comDescontos = false;          // the discounts were computed (the municipality grants them)
    std::array<Decimal, 4> descontos;   // as computed; 0 when not computed
    ValoresParcela valores;             // the row's amounts after the update
    QDate dataParaPagamento;            // the row's payment date after the update
    CodigoBarrasMontado codigoBarras;   // when asked to re-code: the code written, or why none
    GravacaoParcela gravacao;           // what the write step writes (when Atualizada)
    Avisos avisos;                      // for the caller to show, in order
    bool atualizada() const { return situacao == SituacaoAtualizacao::Atualizada; }
};

// The revenue's update path from the run's cache: nothing, with its warning
// and situation, when the revenue or its update formula is missing.
struct RegraAtualizacao {
    const ReceitaTributaria* receita = nullptr;
    CaminhoAtualizacao caminho = CaminhoAtualizacao::Faixas;
    SituacaoAtualizacao falha = SituacaoAtualizacao::Atualizada;  // SemReceita or SemFormula
};
RegraAtualizacao RegraDaReceita(const QString& receita, CacheTributario& cache, Avisos& avisos);

// Computes the update of one instalment read (with its header, unpaid) for
// the payment date: the monthly values from the cache (their warnings once
// per run), the discounts under the gate, correction, fine and interest, the
// new payment date, and with recodifica the bar code. Reads nothing but the
// cache's look-ups; adimplente is the unit's answer of SomaDebitosVencidos at
// the DAM's issue date (asked only when it matters). The result is
// Atualizada with its gravacao, or SemIndiceReferencia.
ResultadoAtualizacao CalculaParcela(const ParcelaLida& lida, const RegraAtualizacao& regra,
                                    const ParametrosAtualizacao& parametros, const QDate& dataPagamento,
                                    const LoteDoImovel& lote, bool adimplente, CacheTributario& cache);

// True when the calculation of the instalment asks the punctuality question
// (SomaDebitosVencidos): under the gate, with a property unit, for a revenue
// with that discount.
bool PerguntaAdimplencia(const RegraAtualizacao& regra, const ParametrosAtualizacao& parametros);

// ---- a day gone by ---------------------------------------------------------

// An instalment as it stood on a given day (the day it was paid).
struct ParcelaNoDia {
    Decimal valor;                      // as issued
    QDate vencimento;                   // invalid: due on the day itself
    QString anoRef;                     // the DAM's reference year and month
    QString mesRef;
    QDate dia;
};

// What the instalment came to on that day: the correction from the DAM's
// reference month to the day's month, fine and interest for the days late up
// to the day, by the revenue's rule (regra.receita not null) with no rate
// passed in. A month value that is missing leaves the correction out. Reads
// nothing but the cache's look-ups; nothing is written.
CalculoAtualizacao CalculaAtualizacaoNoDia(const ParcelaNoDia& p, const RegraAtualizacao& regra,
                                           CacheTributario& cache);

// ---- write ----------------------------------------------------------------

// Writes the computed columns into the instalment row, in one statement. A
// database error throws ErroExecucao.
void GravaParcela(const GravacaoParcela& g);

// ---- the whole update -----------------------------------------------------

// Updates one instalment for the payment date and writes it. "ÚNICA" (any
// case) stands for "00". The fine and interest rates passed in are used by
// formula "008" and when no band applies; the rates used come back in the
// result. Returns the warnings of a missing revenue, formula, instalment or
// month value; never ends the program and never deletes rows. With
// recodifica the bar code and typeable line of the new amounts are written
// by the same statement (as GeraCodigoBarras would write them afterwards),
// for the callers that print or re-code right after updating. A database
// error throws ErroExecucao.
ResultadoAtualizacao AtualizaParcela(const ContextoTributario& contexto, const QString& receita, const QString& dam,
                                     const QString& parcela, const Decimal& aliquotaMulta, const Decimal& aliquotaJuros,
                                     const QDate& dataPagamento, const QString& imovel,
                                     CacheTributario* cache = nullptr, bool recodifica = false);

// True when the unit has no positive sum of net amounts of valid unpaid
// instalments due before the date (the date itself excluded).
bool SomaDebitosVencidos(const QString& imovel, const QDate& data);
