#pragma once
// What the listing tests share: a small municipality in the real tables
// (taxpayers, revenues, districts, neighbourhoods, streets, fiscal unit
// values, property units, DAMs with paid and inscribed instalments), the
// catalogue rows that list them, and the reading of a printed PDF.

#include "core/Formularios.h"
#include "core/Globals.h"
#include "reports/ProtocoloRelatorio.h"
#include "support/VisualizadorSimulado.h"

#include <QShowEvent>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace ListagensTeste {

extern const QString TituloCdam;  // the catalogue row the creation script brings

// Fills the tables the listings read (TbListagensVyr is left to criaCatalogo).
void criaDados();
// The catalogue: the row of the creation script and those of the tests.
void criaCatalogo();
// The heading and folder of the program as the tests run it.
void preparaProgramaTeste();

// Prints through the printer into a PDF file while it lives.
class ImpressoraPdf {
public:
    ImpressoraPdf();
    ~ImpressoraPdf();
    int impressos() const { return impressos_; }
    // The text of the last document printed, each line's blanks squeezed.
    QString texto() const;
    QStringList linhas() const;

private:
    QString pasta_;
    int impressos_ = 0;
};

}  // namespace ListagensTeste
