#include "Collection.h"

#include "FrmBaixaManual.h"

#include "core/Formularios.h"

void RegistraFormsCollection() {
    Forms::registra(QStringLiteral("FrmBaixaManual"), [] { return new FrmBaixaManual; });
}
