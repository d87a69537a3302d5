#include "Dialogs.h"

#include "listagens/FrmImpRels.h"
#include "listagens/FrmImpTabela.h"
#include "listagens/FrmTbRelatorios.h"
#include "relatorios/FrmCrystal1.h"

#include "core/Formularios.h"

void RegistraFormsDialogs() {
    Forms::registra(QStringLiteral("FrmCrystal1"), [] { return new FrmCrystal1; });
    Forms::registra(QStringLiteral("FrmTbRelatorios"), [] { return new FrmTbRelatorios; });
    Forms::registra(QStringLiteral("FrmImpRels"), [] { return new FrmImpRels; });
    Forms::registra(QStringLiteral("FrmImpTabela"), [] { return new FrmImpTabela; });
}
