#pragma once
// The forms a unit screen's documents open, registered for its tests: the
// searches, the DAM print dialogs (the statement among them), the unit forms,
// and a report viewer that notes what it was given instead of showing it.

#include "core/Formularios.h"
#include "dam_print/DamPrint.h"
#include "dialogs/Dialogs.h"
#include "support/VisualizadorSimulado.h"
#include "units/Units.h"

inline void RegistraFormsDocumentos() {
    RegistraFormsDialogs();
    RegistraFormsDamPrint();
    RegistraFormsUnits();
    RegistraVisualizadorSimulado();
}
