#include "Collection.h"

#include "FrmBaixaEletronica.h"
#include "FrmBaixaCaixa.h"
#include "FrmBaixaManual.h"

#include "core/Formularios.h"

void RegistraFormsCollection() {
    Forms::registra(QStringLiteral("FrmBaixaEletronica"), [] { return new FrmBaixaEletronica; });
    Forms::registra(QStringLiteral("FrmBaixaCaixa"), [] { return new FrmBaixaCaixa; });
    Forms::registra(QStringLiteral("FrmBaixaManual"), [] { return new FrmBaixaManual; });
}
