// The Quorvane executable: registers the forms of every subsystem and shows
// the start-up form, which opens the connection, brings the database up to
// date, loads the parameters and brings up the main window and the log-in.
#include "Captura.h"
#include "FormsDoPrograma.h"
#include "core/Aplicacao.h"
#include "core/Formularios.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt's dialogs in Portuguese, the program's icon on every window.
    PreparaAplicacao(app);
    // The program ends through the main window, the log-in or a start-up
    // failure, never because the start-up form closed before the main window
    // came up.
    app.setQuitOnLastWindowClosed(false);
    RegistraFormsDoPrograma();
    Captura::prepara(app.arguments());
    Forms::mostra(QStringLiteral("FrmSplash2"));
    return app.exec();
}
