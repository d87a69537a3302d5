#pragma once
// The printer the program prints on: the one chosen in the printer-setup
// dialog for the rest of the run, the system's default printer until then.
// The main window's printer setup and the report viewer's "Configura
// impressora" both change it; every report printed afterwards uses it.

#include <QString>
#include <functional>

class QWidget;

// The current printer's name; "" when the machine has none.
QString ImpressoraAtual();
void DefineImpressoraAtual(const QString& nome);

// The printer-setup dialog: the printer chosen there becomes the current
// printer. True when the user confirmed.
bool ConfiguraImpressora(QWidget* pai);

// Replaces the system's dialog (tests; an empty function restores it). It
// receives the current printer's name, changes it to the one chosen and
// answers whether the user confirmed.
using DialogoImpressora = std::function<bool(QString& impressora, QWidget* pai)>;
void defineDialogoImpressora(DialogoImpressora dialogo);
