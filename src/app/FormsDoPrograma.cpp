#include "FormsDoPrograma.h"

#include "assessment/Assessment.h"
#include "dam/Dam.h"
#include "dam_print/DamPrint.h"
#include "dialogs/Dialogs.h"
#include "fiscal_tables/FiscalTables.h"
#include "geography/Geography.h"
#include "licences/Licences.h"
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
    RegistraFormsDamPrint();
    RegistraFormsTaxpayers();
    RegistraFormsLicences();
    RegistraFormsGeography();
    RegistraFormsAssessment();
}
