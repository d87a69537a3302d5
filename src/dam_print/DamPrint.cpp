/*
 * Registers the four forms of this library by name in the Forms registry, each with a factory that
 * creates a new instance of that form.
 */
#include "DamPrint.h"

#include "FrmConsultaLanc.h"
#include "FrmImpCarneIptu.h"
#include "FrmImpDam.h"
#include "FrmImpExtrato.h"

#include "core/Formularios.h"

void RegistraFormsDamPrint() {
    Forms::registra(QStringLiteral("FrmImpDam"), [] { return new FrmImpDam; });
    Forms::registra(QStringLiteral("FrmImpCarneIptu"), [] { return new FrmImpCarneIptu; });
    Forms::registra(QStringLiteral("FrmConsultaLanc"), [] { return new FrmConsultaLanc; });
    Forms::registra(QStringLiteral("FrmImpExtrato"), [] { return new FrmImpExtrato; });
}
