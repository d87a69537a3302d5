#pragma once
// The way the main menu opens a form that works in more than one way. The
// menu hands the request under the form's name just before it shows the form
// (Forms::entregaPedido, Entrega.h) and the form takes it when it loads:
//
//     const AberturaLivroTombo abertura = Forms::tomaPedido<AberturaLivroTombo>(objectName());
//
// A form loaded without one (a test, the form walk) works in the way of the
// struct's defaults.

#include <QString>

// FrmLanI and FrmLanc: the kind of assessment, "IPTU", "ISSQN" or "TLF"; empty
// for the property fees of FrmLanI.
struct AberturaLancamento {
    QString tipo;
};

// FrmImpRels: the catalogue group listed, "D", "A", "C", "I" or "U".
struct AberturaListagem {
    QString grupo;
};

// FrmLivroTombo: the individual inscription, or the general inscription with
// the issue and the consultation of the book.
struct AberturaLivroTombo {
    bool individual = false;
};

// FrmBaixaManual: the cashier's reception at the collection desk, or the
// clerk's postings.
struct AberturaBaixaManual {
    bool caixa = false;
};
