#pragma once
// What a form hands the lot register FrmTbLote to show one of its lots: the
// unit register's lot label opens the register on the unit's lot. The
// register is shown in the main window, whether it was open already or not,
// and loads the lot as if its code were typed into its code box and left.

#include "core/Dialogo.h"

#include <QString>

struct ChamadaLote {
    QString lote;  // the lot's code
};

inline constexpr Dialogo<ChamadaLote> DialogoLote{"FrmTbLote", Exibicao::NaJanelaPrincipal};
