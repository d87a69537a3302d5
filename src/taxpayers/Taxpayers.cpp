/*
 * Registers the three taxpayer forms with Forms under their class names, each with a factory that
 * creates a new form on request.
 */
#include "Taxpayers.h"

#include "FrmTbAutonomos.h"
#include "FrmTbPessoa.h"
#include "FrmTbPessoaJuridica.h"

#include "core/Formularios.h"

void RegistraFormsTaxpayers() {
    Forms::registra(QStringLiteral("FrmTbPessoa"), [] { return new FrmTbPessoa; });
    Forms::registra(QStringLiteral("FrmTbPessoaJuridica"), [] { return new FrmTbPessoaJuridica; });
    Forms::registra(QStringLiteral("FrmTbAutonomos"), [] { return new FrmTbAutonomos; });
}
