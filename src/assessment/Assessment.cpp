#include "Assessment.h"

#include "FrmLanI.h"

#include "core/Formularios.h"

void RegistraFormsAssessment() { Forms::registra(QStringLiteral("FrmLanI"), [] { return new FrmLanI; }); }
