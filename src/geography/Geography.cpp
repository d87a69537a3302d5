#include "Geography.h"

#include "FrmTbDistrito.h"

#include "core/Formularios.h"

void RegistraFormsGeography() {
    Forms::registra(QStringLiteral("FrmTbDistrito"), [] { return new FrmTbDistrito; });
}
