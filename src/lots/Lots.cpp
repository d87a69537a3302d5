/*
 * Registers the lot register and subdivision forms with Forms under their class names.
 */
#include "Lots.h"

#include "FrmDesmembramento.h"
#include "FrmTbLote.h"

#include "core/Formularios.h"

void RegistraFormsLots() {
    Forms::registra(QStringLiteral("FrmTbLote"), [] { return new FrmTbLote; });
    Forms::registra(QStringLiteral("FrmDesmembramento"), [] { return new FrmDesmembramento; });
}
