#pragma once
// What the shell's tests share: the test connection given back after a test
// closed or redirected it, a configuration file for the test server, modal
// dialogs answered as they open, and forms activated on the offscreen screen.

#include "support/JanelaAtiva.h"

#include <QString>
#include <QStringList>
#include <functional>

class MdiSisRaziz;
class QWidget;

namespace ApoioShell {

// The main window loaded with its menus and made the active window (so that
// modeless forms open inside its area); nullptr, with the failure recorded,
// when it did not load.
MdiSisRaziz* abreJanelaPrincipal();

// Closes every open form but the main window; then, for a test's end, the
// main window too.
void fechaForms();
void fechaJanelaPrincipal();

// Gives the clerk ZE the access to the form.
void concede(const QString& nomeForm);

// Points the connection variables at the test database again and reopens
// the shared connection when a test closed it.
void reconecta();

// Writes quorvane.ini in the program folder for the test server (server
// 127.0.0.1, the test database and password). A false signature writes the
// author line of somebody else.
void escreveConfiguracao(bool assinaturaValida = true);

// Shows the window and waits until it is the active one.
bool ativa(QWidget* janela);

// Lets deferred deletions and posted events run.
void processa();

// Types into a control of the log-in and leaves it for the next, as the
// user does: focus, text, focus elsewhere.
void digita(QWidget* form, const QString& controle, const QString& texto);
void foca(QWidget* form, const QString& controle);

// Logs in on the open log-in dialog: user, password, exercise, Ok.
void entra(QWidget* login, const QString& usuario, const QString& senha, const QString& exercicio = QString());

}  // namespace ApoioShell
