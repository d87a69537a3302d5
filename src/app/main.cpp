// The Quorvane executable: registers the forms of every subsystem and shows
// the start-up form, which opens the connection, brings the database up to
// date, loads the parameters and brings up the main window and the log-in.
#include "core/Formularios.h"
#include "dialogs/Dialogs.h"
#include "fiscal_tables/FiscalTables.h"
#include "geography/Geography.h"
#include "schema/VersaoBanco.h"
#include "shell/Shell.h"
#include "tax_engine/MotorTributario.h"
#include "taxpayers/Taxpayers.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program ends through the main window, the log-in or a start-up
    // failure, never because the start-up form closed before the main window
    // came up.
    app.setQuitOnLastWindowClosed(false);
    RegistraFormsSchema();
    RegistraFormsShell();
    RegistraFormsDialogs();
    RegistraFormsFiscalTables();
    RegistraFormsTaxEngine();
    RegistraFormsTaxpayers();
    RegistraFormsGeography();
    Forms::mostra(QStringLiteral("FrmSplash2"));
    return app.exec();
}
