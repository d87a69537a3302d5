#include "Licences.h"

#include "FrmTbCnae.h"
#include "FrmTbCnaeClasse.h"
#include "FrmTbCnaeDivisao.h"
#include "FrmTbCnaeGrupo.h"
#include "FrmTbCnaeSecao.h"

#include "core/Formularios.h"

void RegistraFormsLicences() {
    Forms::registra(QStringLiteral("FrmTbCnaeSecao"), [] { return new FrmTbCnaeSecao; });
    Forms::registra(QStringLiteral("FrmTbCnaeDivisao"), [] { return new FrmTbCnaeDivisao; });
    Forms::registra(QStringLiteral("FrmTbCnaeGrupo"), [] { return new FrmTbCnaeGrupo; });
    Forms::registra(QStringLiteral("FrmTbCnaeClasse"), [] { return new FrmTbCnaeClasse; });
    Forms::registra(QStringLiteral("FrmTbCnae"), [] { return new FrmTbCnae; });
}
