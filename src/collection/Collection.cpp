/*
 * Registers the six collection forms under their class names, each with a capture-free factory
 * lambda that builds a new form every time it is called.
 */
#include "Collection.h"

#include "FrmAbreCaixa.h"
#include "FrmBaixaEletronica.h"
#include "FrmBaixaCaixa.h"
#include "FrmBaixaManual.h"
#include "FrmFechaArrecada.h"
#include "FrmImpArrecada.h"

#include "core/Formularios.h"

void RegistraFormsCollection() {
    // The registered name is the string the menus and rights ask for, so it has to stay equal to
    // the class name those callers use.
    Forms::registra(QStringLiteral("FrmAbreCaixa"), [] { return new FrmAbreCaixa; });
    Forms::registra(QStringLiteral("FrmBaixaEletronica"), [] { return new FrmBaixaEletronica; });
    Forms::registra(QStringLiteral("FrmBaixaCaixa"), [] { return new FrmBaixaCaixa; });
    Forms::registra(QStringLiteral("FrmFechaArrecada"), [] { return new FrmFechaArrecada; });
    Forms::registra(QStringLiteral("FrmImpArrecada"), [] { return new FrmImpArrecada; });
    Forms::registra(QStringLiteral("FrmBaixaManual"), [] { return new FrmBaixaManual; });
}
