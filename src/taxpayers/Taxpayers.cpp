#include "Taxpayers.h"

#include "FrmTbPessoa.h"

#include "core/Formularios.h"

void RegistraFormsTaxpayers() {
    Forms::registra(QStringLiteral("FrmTbPessoa"), [] { return new FrmTbPessoa; });
}
