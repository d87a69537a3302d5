/*
 * Registers the forms of every subsystem by calling each subsystem's own registration in turn.
 * main calls this before Captura::prepara, whose header asks to be run after the forms are
 * registered.
 */
#include "FormsDoPrograma.h"

#include "assessment/Assessment.h"
#include "collection/Collection.h"
#include "dam/Dam.h"
#include "dam_print/DamPrint.h"
#include "debt/Debt.h"
#include "dialogs/Dialogs.h"
#include "fiscal_tables/FiscalTables.h"
#include "geography/Geography.h"
#include "itbi_invoices/ItbiInvoices.h"
#include "licences/Licences.h"
#include "lots/Lots.h"
#include "reports/Reports.h"
#include "schema/Schema.h"
#include "shell/Shell.h"
#include "taxpayers/Taxpayers.h"
#include "units/Units.h"

// A subsystem missing here leaves its forms unknown to Forms::mostra and to the capture run.
void RegistraFormsDoPrograma() {
    RegistraFormsReports();
    RegistraFormsSchema();
    RegistraFormsShell();
    RegistraFormsDialogs();
    RegistraFormsFiscalTables();
    RegistraFormsDam();
    RegistraFormsDamPrint();
    RegistraFormsCollection();
    RegistraFormsDebt();
    RegistraFormsTaxpayers();
    RegistraFormsLicences();
    RegistraFormsGeography();
    RegistraFormsLots();
    RegistraFormsItbiInvoices();
    RegistraFormsAssessment();
    RegistraFormsUnits();
}
