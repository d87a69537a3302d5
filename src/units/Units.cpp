#include "Units.h"

#include "FrmExploraImoveis.h"
#include "FrmTbImovel.h"
#include "ManutencaoCadastro.h"
#include "ReparosCadastro.h"

#include "core/ControlesDeOutrosForms.h"
#include "core/Formularios.h"

void RegistraFormsUnits() {
    Forms::registra(QStringLiteral("FrmTbImovel"), [] { return new FrmTbImovel; });
    Forms::registra(QStringLiteral("FrmExploraImoveis"), [] { return new FrmExploraImoveis; });
    // The unit register opens its lot in the lot register's code box.
    Forms::declaraControleDeOutroForm(QStringLiteral("FrmTbImovel"), QStringLiteral("FrmTbLote"), QStringLiteral("CboCodigo"),
                                      {QStringLiteral("QComboBox")});
    RegistraRotinasManutencao();
    RegistraRotinasReparos();
}
