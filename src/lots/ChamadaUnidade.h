#pragma once
// What a form hands the unit register FrmTbImovel when it opens it
// (DialogoUnidade, core/Dialogo.h): the lot register its lot and either
// a new unit or the unit chosen in its grid, the property explorer the lot
// and the unit clicked. Opened without one (the main menu), the register
// browses every unit. It answers nothing: its opener reads its own lot again
// when the modal showing returns.

#include "core/Dialogo.h"

#include <QString>

struct ChamadaUnidade {
    QString lote;              // the lot the register works in
    QString unidade;           // the unit (CCI) it shows
    bool novaUnidade = false;  // a new unit of `lote` instead
    bool externa = false;      // opened over another form: "Voltar" closes it at once
};

// The lot register works without the unit register (a build of the lots
// alone): a new lot then opens no unit register, and nothing is said.
inline constexpr Dialogo<ChamadaUnidade> DialogoUnidade{"FrmTbImovel", Exibicao::Modal, SeAusente::Cala};
