/*
 * Registers a factory under the name FrmCrystal1 that builds a new viewer form whenever that name
 * is asked for.
 */
#include "Reports.h"

#include "FrmCrystal1.h"

#include "core/Formularios.h"

void RegistraFormsReports() { Forms::registra(QStringLiteral("FrmCrystal1"), [] { return new FrmCrystal1; }); }
