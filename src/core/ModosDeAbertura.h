#pragma once
// The way the main menu opens a form that works in more than one way. The
// menu opens the form with the way of its command (Abre, Chamador.h) and the
// form takes it when it loads:
//
//     individual_ = TomaPedido(DialogoLivroTombo).individual;
//
// A form loaded without one (a test, the form walk) works in the way of the
// struct's defaults; an instance already open keeps its own.

#include "Dialogo.h"

#include <QString>

// FrmLanI and FrmLanc: the kind of assessment, "IPTU", "ISSQN" or "TLF"; empty
// for the property fees of FrmLanI.
struct AberturaLancamento {
    QString tipo;
};
inline constexpr Dialogo<AberturaLancamento> DialogoLanI{"FrmLanI"};
inline constexpr Dialogo<AberturaLancamento> DialogoLanc{"FrmLanc"};

// FrmImpRels: the catalogue group listed, "D", "A", "C", "I" or "U".
struct AberturaListagem {
    QString grupo;
};
inline constexpr Dialogo<AberturaListagem> DialogoListagem{"FrmImpRels"};

// FrmLivroTombo: the individual inscription, or the general inscription with
// the issue and the consultation of the book.
struct AberturaLivroTombo {
    bool individual = false;
};
inline constexpr Dialogo<AberturaLivroTombo> DialogoLivroTombo{"FrmLivroTombo", Exibicao::NaJanelaPrincipal};

// FrmBaixaManual: the cashier's reception at the collection desk, or the
// clerk's postings.
struct AberturaBaixaManual {
    bool caixa = false;
};
inline constexpr Dialogo<AberturaBaixaManual> DialogoBaixaManual{"FrmBaixaManual", Exibicao::NaJanelaPrincipal};
