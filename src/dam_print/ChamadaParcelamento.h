#pragma once
// What the consultation of assessments hands the instalment agreement
// FrmParcelamentos when it opens it (DialogoParcelamento, core/Dialogo.h):
// the taxpayer and the property unit chosen there, whose debts are
// negotiated. The agreement keeps them while it is open and reads nothing
// of the consultation's. Opened without one, it has no owner and says so.

#include "core/Dialogo.h"

#include <QString>

struct ChamadaParcelamento {
    // The taxpayer's code (CodPessoa); blank or "0" means none.
    QString contribuinte;
    // The unit's code (CCI); blank means none.
    QString imovel;
};

inline constexpr Dialogo<ChamadaParcelamento> DialogoParcelamento{"FrmParcelamentos"};
