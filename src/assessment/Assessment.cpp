/*
 * Registers the three tax-assessment forms under their class names; each factory builds a new form
 * every time it is called.
 */
#include "Assessment.h"

#include "FrmCriaBaseIptu.h"
#include "FrmLanI.h"
#include "FrmLanc.h"

#include "core/Formularios.h"

void RegistraFormsAssessment() {
    Forms::registra(QStringLiteral("FrmLanI"), [] { return new FrmLanI; });
    Forms::registra(QStringLiteral("FrmLanc"), [] { return new FrmLanc; });
    Forms::registra(QStringLiteral("FrmCriaBaseIptu"), [] { return new FrmCriaBaseIptu; });
}
