#include "Dam.h"

#include "FrmDamAvulso.h"
#include "FrmVencimentos.h"

#include "core/Formularios.h"

void RegistraFormsDam() {
    Forms::registra(QStringLiteral("FrmDamAvulso"), [] { return new FrmDamAvulso; });
    Forms::registra(QStringLiteral("FrmVencimentos"), [] { return new FrmVencimentos; });
}
