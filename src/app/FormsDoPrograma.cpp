#include "FormsDoPrograma.h"

#include "collection/Collection.h"
#include "dam/Dam.h"
#include "debt/Debt.h"
#include "dialogs/Dialogs.h"
#include "fiscal_tables/FiscalTables.h"
#include "geography/Geography.h"
#include "schema/VersaoBanco.h"
#include "shell/Shell.h"
#include "tax_engine/MotorTributario.h"
#include "taxpayers/Taxpayers.h"

void RegistraFormsDoPrograma() {
    RegistraFormsSchema();
    RegistraFormsShell();
    RegistraFormsDialogs();
    RegistraFormsFiscalTables();
    RegistraFormsTaxEngine();
    RegistraFormsDam();
    RegistraFormsCollection();
    RegistraFormsDebt();
    RegistraFormsTaxpayers();
    RegistraFormsGeography();
}
