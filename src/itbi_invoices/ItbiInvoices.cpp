#include "ItbiInvoices.h"

#include "FrmItbiZeva.h"

#include "core/Formularios.h"

void RegistraFormsItbiInvoices() {
    Forms::registra(QStringLiteral("FrmItbiZeva"), [] { return new FrmItbiZeva; });
}
