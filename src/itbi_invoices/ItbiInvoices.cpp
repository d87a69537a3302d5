/*
 * Registers each of the four forms under its name with a factory that creates a new instance, and
 * the listing form is registered as "frmImpRelNota".
 */
#include "ItbiInvoices.h"

#include "FrmImpRelNota.h"
#include "FrmNfAvulsa.h"
#include "FrmTbTomador.h"
#include "FrmItbiZeva.h"

#include "core/Formularios.h"

void RegistraFormsItbiInvoices() {
    Forms::registra(QStringLiteral("FrmNfAvulsa"), [] { return new FrmNfAvulsa; });
    Forms::registra(QStringLiteral("FrmTbTomador"), [] { return new FrmTbTomador; });
    Forms::registra(QStringLiteral("frmImpRelNota"), [] { return new FrmImpRelNota; });
    Forms::registra(QStringLiteral("FrmItbiZeva"), [] { return new FrmItbiZeva; });
}
