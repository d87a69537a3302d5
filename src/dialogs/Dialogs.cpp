#include "Dialogs.h"

#include "relatorios/FrmCrystal1.h"

#include "core/Formularios.h"

void RegistraFormsDialogs() {
    Forms::registra(QStringLiteral("FrmCrystal1"), [] { return new FrmCrystal1; });
}
