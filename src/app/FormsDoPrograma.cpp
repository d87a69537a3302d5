#include "FormsDoPrograma.h"

#include "dam/Dam.h"
#include "dialogs/Dialogs.h"
#include "fiscal_tables/FiscalTables.h"
#include "geography/Geography.h"
#include "lots/Lots.h"
#include "schema/VersaoBanco.h"
#include "shell/Shell.h"
#include "tax_engine/MotorTributario.h"
#include "taxpayers/Taxpayers.h"
#include "units/Units.h"

void RegistraFormsDoPrograma() {
    RegistraFormsSchema();
    RegistraFormsShell();
    RegistraFormsDialogs();
    RegistraFormsFiscalTables();
    RegistraFormsTaxEngine();
    RegistraFormsDam();
    RegistraFormsTaxpayers();
    RegistraFormsGeography();
    RegistraFormsLots();
    RegistraFormsUnits();
}
