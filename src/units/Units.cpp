/*
 * Registers the two unit forms by name, each created anew on request, followed by the maintenance
 * and repair routines.
 */
#include "Units.h"

#include "FrmExploraImoveis.h"
#include "FrmTbImovel.h"
#include "ManutencaoCadastro.h"
#include "ReparosCadastro.h"

#include "core/Formularios.h"

void RegistraFormsUnits() {
    Forms::registra(QStringLiteral("FrmTbImovel"), [] { return new FrmTbImovel; });
    Forms::registra(QStringLiteral("FrmExploraImoveis"), [] { return new FrmExploraImoveis; });
    RegistraRotinasManutencao();
    RegistraRotinasReparos();
}
