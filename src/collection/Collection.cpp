#include "Collection.h"

#include "FrmBaixaCaixa.h"
#include "FrmBaixaManual.h"

#include "core/Formularios.h"

void RegistraFormsCollection() {
    Forms::registra(QStringLiteral("FrmBaixaCaixa"), [] { return new FrmBaixaCaixa; });
    Forms::registra(QStringLiteral("FrmBaixaManual"), [] { return new FrmBaixaManual; });
}
