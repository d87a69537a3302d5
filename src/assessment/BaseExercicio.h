#pragma once
// The assessment base of a new exercise: the fiscal zones, the value map, the
// building values per m2 by survey points and the zoning of the units copied
// from a model exercise, the money values of the value map and of the
// building values raised by their own percentages; the survey parameters of
// the working exercise and of the target made sure of, and each unit's survey
// answers carried into the target from its latest earlier exercise.
//
// Plain logic: no message, no widget. The form asks its question before the
// run and shows the outcome.
//
// Reliability: the whole copy is one transaction. Each step is a handful of
// set-oriented statements straight from the model's rows (no work table is
// left in the database); the first step that fails stops the copy, the
// transaction is rolled back, so the target is left exactly as it was, and
// the outcome names the step.

#include "core/Decimal.h"
#include "core/Desfecho.h"

#include <QString>
#include <optional>

struct PedidoBaseExercicio {
    QString modelo;            // the exercise copied from (four digits)
    QString alvo;              // the exercise created (four digits)
    QString exercicioAtual;    // the working exercise, whose survey parameters are made sure of
    QString receitaIptu;       // the property-tax revenue: its DAMs in the target may forbid the copy
    Decimal percentualPlanta;  // per cent added to the value map's prices per m2
    Decimal percentualConstrucao;  // per cent added to the building values
};

// sucesso when every step went through (mensagem: TextosBaseExercicio::
// Terminada). Refused, with nothing done, with why in mensagem. A step that
// failed wrote nothing: erro is the database's answer, and mensagem names
// the step and carries the driver's text.
struct ResultadoBaseExercicio : Desfecho {
    QString etapa;     // the step that failed, as the form announces it
};

namespace TextosBaseExercicio {
QString Terminada();  // "Atualização terminada"
}

// The percentage typed in a box ("5,601" is 5.601 per cent; empty is 0);
// nothing for a text that is not a number.
std::optional<Decimal> PercentualDeAjuste(const QString& texto);

// Builds the base. The exercises must be four-digit years, different from
// each other; the model must have zones; the target may hold at most ten
// property-tax DAMs.
ResultadoBaseExercicio CriaBaseExercicio(const PedidoBaseExercicio& pedido);
