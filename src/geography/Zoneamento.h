#pragma once
// The zoning of property units (TbZoneamento): a unit's zone for an
// exercise is its one row of that exercise, which also repeats the location
// of the unit's lot.

#include "core/Grade.h"

#include <QString>
#include <QVector>

// The units placed in the zone for the exercise, for the zoning grids:
// location of the placement, unit code and number, owner, built area
// ("1.234,56"), building type and use as texts, complement; in location
// order, one row more than a grid shows at most. Units not registered, or
// whose owner is not, are not listed.
QString SqlUnidadesDaZona(const QString& exercicio, const QString& zona);
