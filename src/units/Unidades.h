#pragma once
// What the property-unit register knows of a unit besides its screen: the
// four code lists and their check, and the save and deletion of a unit with
// its zoning row and its lot's totals, each in one transaction.

#include "core/Desfecho.h"
#include "core/ModoEdicao.h"
#include "core/Decimal.h"
#include "core/ValorSql.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The outcome of checking a code-list combo's text.
struct CodigoChecado {
    QString texto;        // what the combo shows afterwards
    bool valido = false;
    QString aviso;        // a range warning to show ("" none); the text is then kept
    bool avisoComTituloDoForm = false;  // the warning takes the form's caption as its title
};
// The check of the combos "CboDocumento", "CboTipoEdificacao",
// "CboOcupacaoEdificacao" and "CboUso"; any other combo keeps its text and is valid.
CodigoChecado ChecaTipoDado(const QString& combo, const QString& texto);
// The list items each of those combos offers, in order.
QStringList ItensDaLista(const QString& combo);
// The bare code a checked text stands for ("2" for " 2-Residencial"); "" when
// the text begins with no number.
QString CodigoDoTexto(const QString& texto);
// The deactivation reasons, and a typed two-digit reason completed to its entry.
QStringList MotivosDesativacao();
QString CompletaMotivo(const QString& texto);

// The unit's values as the form shows them while it is edited: building
// value = built area x price per m2, land value = the lot's area x land price
// per m2, each less the correction of the unit's survey in the exercise; a
// text that is not a number counts as 0. Reads only: the corrections are
// written with the unit.
struct ValoresUnidade {
    Decimal m2Edificacao, m2Terreno;
    Decimal edificacao, terreno, total;
    Decimal correcaoEdificacao, correcaoTerreno;
    QString descCorrecaoEdificacao, descCorrecaoTerreno;
};
ValoresUnidade AvaliaUnidade(const QString& cci, const QString& exercicio, const QString& areaEdificada,
                             const QString& m2Edificacao, const Decimal& areaTerreno, const QString& m2Terreno);

// The unit's survey points in the exercise: for each item chosen ("S") of a
// parameter of that exercise not answered by quantity, the points of that
// item. No unit code reads nothing.
Decimal PontosDoImovel(const QString& cci, const QString& exercicio);
// With the valuation by survey points on (UsaParametroBci "1"), the building
// price per m2 of the exercise's first band whose bound reaches the points;
// nothing when it is off, the points are 0 or they pass every band.
std::optional<Decimal> PrecoM2PorPontos(const Decimal& pontos, const QString& exercicio);

// A unit as the form gives it to be written.
struct PedidoUnidade {
    QString cci;               // "" for a new unit: drawn from the counter
    QString lote;              // the lot it stands on
    CamposSql campos;          // the columns typed in the form (no key, place, location or audit)
    QString zona;              // zone of the unit for the exercise
    QString exercicio;         // the working exercise
    // The unit's values the form computed: written into the lot when present.
    std::optional<Decimal> valorVenalTerreno, valorM2Terreno, valorVenalTotal, valorM2Edificacao;
    QString usuario;
    QDate hoje;
    // A photo picked before the unit was first saved, written with it.
    std::optional<QByteArray> foto;
};

// sucesso when written; a refusal to show (nothing written) in mensagem; a
// database failure (nothing written) in erro.
struct ResultadoUnidade : Desfecho {
    QString cci;        // the unit's code (drawn for a new unit)
    QString unidade;    // its number in the lot
};

// The refusal of a unit without holder, lot or zone ("" when it may be saved).
QString RecusaUnidade(const PedidoUnidade& p);
// Writes a new unit (Inclusao) or a change (Alteracao) in one transaction: the row with
// the lot's location and the audit columns (a new unit numbered after the
// highest of its lot), its one zoning row of the exercise, and the lot's unit
// count, built area and values. The unit screen's (FrmTbImovel) right to
// include or alter is asked first; without it the record writer's refusal
// comes back in mensagem.
ResultadoUnidade GravaUnidade(const PedidoUnidade& p, ModoEdicao modo);
// Deletes the unit with its zoning and survey rows and recounts its lot, in one
// transaction. The right to delete on the unit screen is asked here too; the
// integrity check and the question come before.
ResultadoUnidade ExcluiUnidade(const QString& cci);

// The lot's unit count and built area written from its stored units.
void AtualizaDadosLote(const QString& lote);
