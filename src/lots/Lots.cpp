#include "Lots.h"

#include "FrmTbLote.h"

#include "core/Formularios.h"

void RegistraFormsLots() {
    Forms::registra(QStringLiteral("FrmTbLote"), [] { return new FrmTbLote; });
}
