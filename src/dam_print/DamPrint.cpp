#include "DamPrint.h"

#include "FrmImpCarneIptu.h"
#include "FrmImpDam.h"

#include "core/Formularios.h"

void RegistraFormsDamPrint() {
    Forms::registra(QStringLiteral("FrmImpDam"), [] { return new FrmImpDam; });
    Forms::registra(QStringLiteral("FrmImpCarneIptu"), [] { return new FrmImpCarneIptu; });
}
