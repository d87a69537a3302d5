#pragma once
// An unattended run that takes a picture of one screen, for the project's
// screenshot script:
//
//   quorvane --captura FORM ARQUIVO.png [--digita TECLAS]
//
// The start-up runs as usual. The log-in is done without its dialog, as the
// administrator of a new database with the first-access password; every
// message box is written to the error output and answered with its default
// button; the form opens in the main window, the keys given (if any) are
// typed into it one by one as a clerk would type them ("\n" is Enter, "\t"
// is Tab), so that a form can be pictured showing a record; then the whole
// screen is saved as a PNG picture and the program ends (exit code 0 when
// the picture was saved).

#include <QStringList>

namespace Captura {

// Reads the option from the command line and, when present, sets the run up
// (call after the forms are registered). False for a normal run.
bool prepara(const QStringList& argumentos);

}  // namespace Captura
