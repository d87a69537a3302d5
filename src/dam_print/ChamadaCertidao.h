#pragma once
// What a form hands the debt certificate FrmCertidao when it opens it
// (DialogoCertidao, core/Dialogo.h): the taxpayer whose certificate is
// asked for, or else the property unit. The consultation of assessments
// hands its taxpayer and unit; the natural-person and firm registers the
// taxpayer on their screen. The certificate takes it as its key (the
// taxpayer's CPF or CNPJ, else the unit's code) and reads nothing of theirs.
// Opened without one (from the menu) it starts with no key.

#include "core/Dialogo.h"

#include <QString>

struct ChamadaCertidao {
    // The taxpayer's code (CodPessoa); blank or "0" means none.
    QString contribuinte;
    // The unit's code (CCI), taken when there is no taxpayer; blank: none.
    QString imovel;
};

inline constexpr Dialogo<ChamadaCertidao> DialogoCertidao{"FrmCertidao"};
