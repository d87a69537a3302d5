#pragma once
// Stands in for the user in front of the message boxes: records every message
// shown and every end of the program, and answers from a queue.

#include "core/Mensagens.h"

#include <QList>
#include <QStringList>

class ScriptMensagens {
public:
    ScriptMensagens();   // installs itself for the lifetime of the object
    ~ScriptMensagens();

    // Answers for the next questions, in order. With the queue empty an OK box
    // gets vbOK, a Yes/No box vbNo and any other vbCancel.
    void responde(std::initializer_list<int> respostas);
    // Forgets what was shown, the answers left and any end of the program.
    void limpa();

    QList<MensagemMostrada> mostradas;
    QList<int> respostas;  // the answer each message shown got
    // For each message shown, whether a transaction was open on the shared
    // connection while it waited for its answer (never should be).
    QList<bool> transacaoAberta;
    QList<int> encerramentos;  // exit codes of EncerraPrograma calls

    bool encerrou() const { return !encerramentos.isEmpty(); }
    QStringList textos() const;
    // The last message's text with CR turned into "\n"; "" when none.
    QString ultima() const;
    bool mostrou(const QString& trecho) const;  // some message contains it

private:
    void instala();
    QList<int> fila_;
};
