#include "Dam.h"

#include "FrmVencimentos.h"

#include "core/Formularios.h"

void RegistraFormsDam() {
    Forms::registra(QStringLiteral("FrmVencimentos"), [] { return new FrmVencimentos; });
}
