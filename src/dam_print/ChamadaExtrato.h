#pragma once
// What a form hands the statement dialog FrmImpExtrato when it opens it
// (DialogoExtrato, core/Dialogo.h): the taxpayer whose statement is
// printed, or else the property unit. The callers fill it from their own
// screens; the dialog reads nothing of theirs.

#include "core/Dialogo.h"

#include <QString>
#include <optional>

struct ChamadaExtrato {
    // The taxpayer's code and name; a blank code or "0" means none, and the
    // unit is taken instead.
    QString contribuinte;
    QString nomeContribuinte;
    // The unit's code (CCI) and the location shown beside it; without a
    // location the dialog looks the unit's up.
    QString imovel;
    std::optional<QString> enderecoImovel;
};

inline constexpr Dialogo<ChamadaExtrato> DialogoExtrato{"FrmImpExtrato"};
