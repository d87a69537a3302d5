#pragma once
// Every message box of the program goes through Mensagem, and every end of
// the program through EncerraPrograma, so that tests can record what the user
// was shown and answer for the user.

#include <QString>
#include <functional>

// Buttons, icon and default button combine as flags (vbYesNo | vbQuestion).
enum Botoes : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Answers.
enum Resposta : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MensagemMostrada {
    QString texto;
    int estilo = 0;   // buttons | icon | default button
    QString titulo;
    int botoes() const { return estilo & 7; }
    int icone() const { return estilo & 0x70; }
};

// Shows a message box and returns the answer. An empty title shows the
// program's title.
int Mensagem(const QString& texto, int estilo = vbOKOnly, const QString& titulo = QString());

// Ends the program with the given exit code: the connection is closed and the
// process exits. Under a test the installed handler only records the call, so
// every caller returns at once after calling it.
void EncerraPrograma(int codigo = 0);

// True once EncerraPrograma has been called: under a test the process goes
// on, so a routine whose callee may have ended the program asks before going
// on. Installing a handler of the end clears it.
bool ProgramaEncerrado();

using ManipuladorMensagem = std::function<int(const MensagemMostrada&)>;
using ManipuladorEncerramento = std::function<void(int)>;
// Replace the handlers (tests); an empty function restores the real one.
void defineManipuladorMensagem(ManipuladorMensagem m);
void defineManipuladorEncerramento(ManipuladorEncerramento m);

// Shared-connection shutdown that EncerraPrograma runs first; set by the
// connection module so that this file needs nothing of it.
void defineAcaoAntesDeEncerrar(std::function<void()> acao);
