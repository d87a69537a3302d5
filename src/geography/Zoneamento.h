#pragma once
// The zoning of property units (TbZoneamento): a unit's zone for an
// exercise is its one row of that exercise, which also repeats the location
// of the unit's lot.

#include "core/Desfecho.h"
#include "core/LimiteGrade.h"

#include <QString>
#include <QStringList>
#include <functional>

// The units placed in the zone for the exercise, for the zoning grids:
// location of the placement, unit code and number, owner, built area
// ("1.234,56"), building type and use as texts, complement; in location
// order, one row more than a grid shows at most. Units not registered, or
// whose owner is not, are not listed.
QString SqlUnidadesDaZona(const QString& exercicio, const QString& zona);

// What the automatic zoning takes: the exercise and zone written, the first
// district whose lots are examined (every district not below it), the ranges of neighbourhood, block and
// street codes (numbers, both ends included), the range of lot numbers in the
// block (three-digit texts, compared as texts, both ends included) with their
// parity, and the range of unit numbers in the lot (numbers, both ends
// included). A code is read as the number its leading digits make ("005" and
// "5" alike; blank or no digit at the start is 0).
struct SelecaoZoneamento {
    // Nenhuma: no parity was chosen (the screen after a clear); the run refuses it.
    enum class Numeracao { Todos, Pares, Impares, Nenhuma };
    QString exercicio, zona, distrito;
    QString setorInicial, setorFinal;
    QString quadraInicial, quadraFinal;
    QString logradouroInicial, logradouroFinal;
    QString loteInicial, loteFinal;
    Numeracao numeracao = Numeracao::Todos;
    QString unidadeInicial, unidadeFinal;

    // Every lot and unit of the district and of the districts above it, each
    // range from its first code to its last.
    static SelecaoZoneamento DoDistritoEmDiante(const QString& exercicio, const QString& zona, const QString& distrito);
};

// sucesso when every lot taken was examined. Refused, with nothing done, to
// a user who may not run it (TextoSemDireitoZoneamento in mensagem); erro is
// what stopped the run (the blocks before it stay written).
struct ResultadoZoneamento : Desfecho {
    int lotes = 0;           // lots taken
    int unidades = 0;        // units placed in the zone
    // Lots that want a look, in location order: "Lote sem Unidade(s): 00015",
    // "Lote com 2 Unidades: 00011". A listing of the run (one line per lot,
    // however many), which the form shows as one message.
    QStringList lotesAConferir;
};

// The refusal of the run to a user without the right to include on its
// screen (FrmTbZoneamentoAuto): the operator's name, a carriage return and
// " Você não tem alçada para processar esta rotina!".
QString TextoSemDireitoZoneamento();

// The closing text of a run that placed no unit (mensagem of its outcome).
QString TextoNadaZoneado();

// Units examined so far and in all, after each block of lots.
using ProgressoZoneamento = std::function<void(int feitas, int total)>;

// The automatic zoning: every unit of the lots taken whose number is in the
// unit range gets, for the exercise, one TbZoneamento row in the zone with
// its lot's location, in place of any row it had for that exercise (a
// manual justification of that row goes with it); rows of other exercises
// stay. The lots of the chosen district and of every district above it are
// taken (there is no last district). The lots are taken in
// blocks of loteBloco, each written in one transaction by a few
// set-oriented statements, so a unit is never left without its row. The
// user's right to include on the screen is asked first (semDireito). A
// selection without exercise, zone, district, lot bounds or parity writes
// nothing (erro tells it: "Informe os dados solicitados!").
ResultadoZoneamento ZoneiaAutomaticamente(const SelecaoZoneamento& selecao,
                                          const ProgressoZoneamento& progresso = {}, int loteBloco = 1000);
