#pragma once
// Every message box of the program goes through Mensagem, and every end of
// the program through EncerraPrograma, so that tests can record what the user
// was shown and answer for the user.

#include "Avisos.h"
#include "EstiloMensagem.h"

#include <QString>
#include <functional>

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

// Shows the warnings a plain routine returned, one box each, in order.
void MostraAvisos(const Avisos& avisos);

// Ends the program with the given exit code: the shared connection is closed
// and the process exits. Under a test the installed handler only records the call, so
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
