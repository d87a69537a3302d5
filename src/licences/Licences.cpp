/*
 * Registers each form of the licence module in the shared Forms registry, keyed by its class name.
 * Each key is paired with a factory lambda that allocates a new, parentless instance, so opening a
 * form by name never reuses an earlier object.
 */
#include "Licences.h"

#include "FrmAidf.h"
#include "FrmAlvara.h"
#include "FrmAlvaraConstrucao.h"
#include "FrmTbAlvarasEAutorizacoes.h"
#include "FrmTbCnae.h"
#include "FrmTbCnaeClasse.h"
#include "FrmTbCnaeDivisao.h"
#include "FrmTbCnaeGrupo.h"
#include "FrmTbCnaeSecao.h"
#include "FrmTbDocumentos.h"

#include "core/Formularios.h"

// Each lambda runs only when the registry asks for its name. Registering creates no form.
void RegistraFormsLicences() {
    Forms::registra(QStringLiteral("FrmTbCnaeSecao"), [] { return new FrmTbCnaeSecao; });
    Forms::registra(QStringLiteral("FrmTbCnaeDivisao"), [] { return new FrmTbCnaeDivisao; });
    Forms::registra(QStringLiteral("FrmTbCnaeGrupo"), [] { return new FrmTbCnaeGrupo; });
    Forms::registra(QStringLiteral("FrmTbCnaeClasse"), [] { return new FrmTbCnaeClasse; });
    Forms::registra(QStringLiteral("FrmTbCnae"), [] { return new FrmTbCnae; });
    Forms::registra(QStringLiteral("FrmTbDocumentos"), [] { return new FrmTbDocumentos; });
    Forms::registra(QStringLiteral("FrmTbAlvarasEAutorizacoes"), [] { return new FrmTbAlvarasEAutorizacoes; });
    Forms::registra(QStringLiteral("FrmAlvara"), [] { return new FrmAlvara; });
    Forms::registra(QStringLiteral("FrmAlvaraConstrucao"), [] { return new FrmAlvaraConstrucao; });
    Forms::registra(QStringLiteral("FrmAidf"), [] { return new FrmAidf; });
}
