#pragma once
// What the consultation of DAMs (FrmConsultaLanc) hands the discount dialog
// FrmDescontoDAM when it opens it (DialogoDesconto, core/Dialogo.h):
// the DAM and instalment of its current rows and the instalment's amounts.
// The dialog reads nothing of the consultation's grids.

#include "DescontoParcela.h"

#include "core/Dialogo.h"

#include <QString>

struct ChamadaDesconto {
    QString dam;                     // the DAM of the current DAM row
    QString parcela;                 // the instalment of the current instalment row
    ValoresParcelaDesconto valores;  // its principal, fine, interest, correction and amount to pay
};

inline constexpr Dialogo<ChamadaDesconto> DialogoDesconto{"FrmDescontoDAM"};
