#include "Units.h"

#include "FrmTbImovel.h"
#include "ManutencaoCadastro.h"

#include "core/Formularios.h"

void RegistraFormsUnits() {
    Forms::registra(QStringLiteral("FrmTbImovel"), [] { return new FrmTbImovel; });
    RegistraRotinasManutencao();
}
