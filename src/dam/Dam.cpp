/*
 * Registers the four DAM forms under their names, each with a factory that builds a new form on
 * every call.
 */
#include "Dam.h"

#include "FrmDamAto.h"
#include "FrmDamAvulso.h"
#include "FrmDescontoDAM.h"
#include "FrmVencimentos.h"

#include "core/Formularios.h"

void RegistraFormsDam() {
    Forms::registra(QStringLiteral("FrmDamAvulso"), [] { return new FrmDamAvulso; });
    Forms::registra(QStringLiteral("FrmDamAto"), [] { return new FrmDamAto; });
    Forms::registra(QStringLiteral("FrmDescontoDAM"), [] { return new FrmDescontoDAM; });
    Forms::registra(QStringLiteral("FrmVencimentos"), [] { return new FrmVencimentos; });
}
