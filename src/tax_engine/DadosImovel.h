#pragma once
// The property tax data of a unit: its lot, areas, zone, value-map prices,
// land, building and total values and the property-tax rate; the deduction
// of the survey's correction factors; and the valuation by survey points of
// formula "007". Prices, values and the rate bands are in the unit the value
// map keeps its prices in; nothing here converts them.
//
// The routines return the unit's values and write no process-wide variable:
// a form or a run reads what they return. The working exercise and the survey
// parameters they use come from the context the caller hands in.

#include "CacheTributario.h"

#include "core/Avisos.h"
#include "core/ContextoTributario.h"
#include "core/Decimal.h"

#include <QString>
#include <QVector>
#include <optional>

struct [[nodiscard]] DadosTributariosImovel {
    bool encontrado = false;    // the unit (with its lot) exists
    bool zoneado = false;       // the unit has a zone in the exercise
    bool naPlanta = false;      // the zone has a value-map row: prices, values and rate were set
    QString lote;
    Decimal areaTerreno;
    Decimal areaEdificada;
    QString zona;               // "code - description", or empty
    Decimal valorM2Terreno;
    Decimal valorM2Edificacao;
    Decimal valorVenalTerreno;
    Decimal valorVenalEdificacao;
    Decimal valorVenalTotal;
    Decimal aliquota;           // per cent
    Avisos avisos;              // for the caller to show: an unknown unit, a zone without value map
};

// The property-tax rate by the bands of the unit's total value (exercises
// from 2007 on): not built 0.7/1.0/1.5 up to 5000/20000; residential
// building 0.3/0.4/0.5 up to 10000/35000; other building 0.4/0.5/0.6 up to
// 15000/50000; each upper bound included.
Decimal AliquotaPorFaixa(bool naoEdificado, bool residencial, const Decimal& valorTotal);

// The building price of the first band whose bound reaches the points;
// nothing when the points pass every band.
std::optional<Decimal> PrecoPorPontuacao(const QVector<FaixaPontuacao>& faixas, const Decimal& pontos);

// The tax data of the unit for the exercise (the building standard of the
// context's parametroBciPadrao prices the building). An unknown unit (or one
// whose lot is missing) returns the warning "ERRO - Código de imóvel ... não
// encontrado!"; a unit without zone in the exercise stops with an empty zone;
// a zone without value-map row returns the warning that says so and stops.
// What a stop leaves unset is 0 (or empty) in the result.
// A run's cache keeps the zones and value-map rows it read.
DadosTributariosImovel BuscaDadosTributariosImovel(const ContextoTributario& contexto, const QString& cci,
                                                   const QString& exercicio, CacheTributario* cache = nullptr);

// The deductions the survey's correction factors of the exercise make from
// the unit's building value (index 0) and land value (index 1), with the
// texts of the factors applied (at most 100 characters each). Reads only:
// a form shows them as the values are typed and writes them with the unit.
struct CorrecoesImovel {
    Decimal deducao[2];
    QString descricao[2];
};
CorrecoesImovel CorrecoesDoImovel(const QString& exercicio, const QString& cci, const Decimal& valorEdificacao,
                                  const Decimal& valorTerreno, CacheTributario* cache = nullptr);

// The deduction the survey's correction factors make from the building value
// (modo 0) or the land value (any other modo) of the unit in the exercise,
// stored on the unit with its description when the unit code is given and
// the value is above 0.
Decimal CalculaFatorCorrecao(const QString& exercicio, const QString& cci, int modo, const Decimal& valorEdificacao,
                             const Decimal& valorTerreno, CacheTributario* cache = nullptr);

struct ValorImovelPontos {
    bool encontrado = false;    // false: unknown unit, nothing written, tax 0
    DadosTributariosImovel dados;   // after the points, the corrections and the deductions; its warnings
    Decimal pontos;
    Decimal deducaoEdificacao;
    Decimal deducaoTerreno;
    Decimal imposto;            // rate / 100 x total, all decimals
};

// Formula "007": values the unit (points price when the context's
// usaParametroBci is set), deducts the correction factors of the context's
// working exercise, stores the building value on the unit and the values on
// its lot, and returns the tax. exercicio is the exercise as the caller
// passed it; exercicioCalculo the one the calculation uses (the working
// exercise when none was passed).
ValorImovelPontos CalculaValorImovelPorPontos(const ContextoTributario& contexto, const QString& cci,
                                              const QString& exercicio, const QString& exercicioCalculo,
                                              CacheTributario* cache = nullptr);

// A block run over lots: the units of the lots given, one row each in the
// order of their lots and codes, with the unit's CCI, Lote, AreaEdificada,
// Tipo_Edificacao and Utilizacao, its lot's Area, and the columns the caller
// adds (colunas: named SQL expressions over the unit as u, such as
// "u.CodPessoa", whose names the row does not already have). With them, in
// two statements for the whole block, the rows the valuation of formula
// "007" reads unit by unit (the unit and its lot, its zone in the exercise,
// its survey answers, its building standard and its correction factors) are
// read and kept in the run's cache as each unit's own statements return
// them, so that valuing each unit afterwards reads nothing more and gives the
// amounts it gives alone. A database error throws ErroExecucao.
Recordset LeBlocoImoveis(const ContextoTributario& contexto, const QStringList& lotes, const QString& exercicio,
                         const QStringList& colunas, CacheTributario& cache);
