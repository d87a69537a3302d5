#pragma once
// The amount of one revenue by the calculation formula it names. Internal
// formulas are computed here by their code; an external formula has no
// computation and gives a token amount after saying so.
//
// Codes: "001" UFM x the revenue's quantity of UFM; "002" sum of quantity x
// base; "003" sum of base x rate %; "004" sum of quantity x base x rate %;
// "005" first base x first rate % (the month's movement); "006" and "010"
// UFM x the value of the taxpayer's activity; "007" the property tax of a
// unit by its survey points; "009" the public-lighting fee of a unit; any
// other code 0.

#include "CacheTributario.h"
#include "DadosImovel.h"

#include "core/Avisos.h"
#include "core/ContextoTributario.h"
#include "core/Decimal.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// One set of base, quantity and rate (per cent).
struct ConjuntoCalculo {
    Decimal base;
    Decimal quantidade;
    Decimal aliquota;
};

struct PedidoTributo {
    QString contribuinte;   // CodPessoa; read by "006" and "010" only
    QString imovel;         // CCI; read by "007" and "009" only
    QString receita;
    QString dam;            // named in the warnings of a missing UFM or index month
    std::array<ConjuntoCalculo, 3> conjuntos;
    QString exercicio;      // empty: the context's working exercise
};

// The formulas that are plain arithmetic over the three sets ("002" to
// "005") and the UFM ("001"): the amount, with all its decimals. "005" with a
// first base not above 0 gives 0 (the caller says why).
Decimal CalculaFormulaSimples(const QString& formula, const Decimal& ufm, const Decimal& quantidadeUfm,
                              const std::array<ConjuntoCalculo, 3>& conjuntos);

// The public-lighting fee (formula "009") of an exercise, in reais.
Decimal TaxaIluminacaoPublica(int exercicio, bool residencial);

struct [[nodiscard]] ResultadoTributo {
    Decimal valor;              // the amount reached, usually 0 after a warning
    // For the caller to show, in order: missing revenue or formula, missing
    // UFM or index of the month (once per run with a run's cache), no
    // activity, an external formula, ...
    Avisos avisos;
    // Formulas "006" and "010": the economic assessment (FrmLanc) shows
    // valor in its value box MskValor.
    bool valorDaAtividade = false;
    // Formula "007": the unit's values as its valuation left them (after the
    // points and the correction factors), for the DAM's calculation bases.
    std::optional<DadosTributariosImovel> imovel;
};

// Calculates the amount of the revenue under the context given, with the
// warnings met on the way. A mass run passes one cache for the whole run. A
// database error throws ErroExecucao.
ResultadoTributo CalculaTributo(const ContextoTributario& contexto, const PedidoTributo& pedido,
                                CacheTributario* cache = nullptr);

// A block run of the economic register: reads at once the activities of the
// taxpayers given, which formulas "006" and "010" read one taxpayer at a
// time, and keeps each taxpayer's rows in the run's cache (see
// CacheTributario::doBloco).
void LeBlocoContribuintes(const QStringList& contribuintes, CacheTributario& cache);
