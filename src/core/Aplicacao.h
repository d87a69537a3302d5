#pragma once
// What the program sets up once, at its start, before its first window: the
// texts of Qt's own dialogs in Portuguese (the file dialogs, the buttons of
// the print dialog), the program's own icon on every window, and the rule of
// the amount boxes every form shares.

#include <QIcon>
#include <QString>

class QApplication;

// Everything below, for the application just made.
void PreparaAplicacao(QApplication& app);

// Loads Qt's own Brazilian Portuguese translation (qtbase_pt_BR.qm, from
// Qt's translations folder, or from the folder given) and installs it; the
// dates and numbers of the program are formatted by the program itself.
// False when the file cannot be read: Qt's dialogs then stay in English.
bool CarregaTraducaoQt(const QString& pasta = QString());

// The program's icon: a collection document with its bar code and a coin,
// drawn at the sizes a window title, a task bar and a desktop ask for.
QIcon IconePrograma();
