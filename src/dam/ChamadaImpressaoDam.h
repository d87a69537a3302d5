#pragma once
// What a form hands the DAM print dialog FrmImpDam when it opens it
// (DialogoImpressaoDam, core/Dialogo.h): the DAM to print, the observation
// printed on it, the due date the caller proposes, or the IPTU booklet's
// selection. The callers fill it from their own screens; the dialog reads
// nothing of theirs.

#include "core/Dialogo.h"

#include <QString>
#include <optional>

struct ChamadaImpressaoDam {
    QString dam;            // the DAM's number as the caller shows it
    QString observacao;     // printed on the DAM; empty: none
    // The due date shown in the dialog's box, as the caller's date box shows
    // it; none: the next working day after today.
    std::optional<QString> vencimento;

    // The IPTU booklet (FrmImpCarneIptu): every DAM of the unit's IPTU and
    // fees in the exercise, instead of one DAM.
    bool carne = false;
    QString carneImovel;
    QString carneExercicio;
    bool carneTaxas = false;
};

inline constexpr Dialogo<ChamadaImpressaoDam> DialogoImpressaoDam{"FrmImpDam"};
