/*
 * Installs, for the object's lifetime, handlers that take every message box and every program end.
 * Each message is recorded with whether a transaction was open, then answered from the queue or by
 * a default chosen from its buttons, and the answer is noted. The destructor removes both
 * handlers; limpa empties all records and reinstalls them. Text lookups turn CR into newline on
 * both sides before comparing.
 */
#include "ScriptMensagens.h"

#include "core/Conexao.h"

ScriptMensagens::ScriptMensagens() { instala(); }

void ScriptMensagens::instala() {
    defineManipuladorMensagem([this](const MensagemMostrada& m) {
        mostradas << m;
        transacaoAberta << EmTransacao();
        int resposta = int(vbCancel);
        // A queued answer wins over the default, even for an OK box: with the queue {vbYes}, the
        // next Yes/No box gets vbYes and the one after it vbNo.
        if (!fila_.isEmpty()) resposta = fila_.takeFirst();
        else if (m.botoes() == vbOKOnly) resposta = int(vbOK);
        else if (m.botoes() == vbYesNo) resposta = int(vbNo);
        respostas << resposta;
        return resposta;
    });
    defineManipuladorEncerramento([this](int codigo) { encerramentos << codigo; });
}

ScriptMensagens::~ScriptMensagens() {
    // The handlers capture this, so they are cleared before the object goes.
    defineManipuladorMensagem({});
    defineManipuladorEncerramento({});
}

void ScriptMensagens::responde(std::initializer_list<int> respostas) {
    for (int r : respostas) fila_ << r;
}

void ScriptMensagens::limpa() {
    mostradas.clear();
    respostas.clear();
    transacaoAberta.clear();
    encerramentos.clear();
    fila_.clear();
    instala();  // also forgets that the program was ended
}

QStringList ScriptMensagens::textos() const {
    QStringList t;
    for (const auto& m : mostradas) t << QString(m.texto).replace('\r', '\n');
    return t;
}

QString ScriptMensagens::ultima() const {
    return mostradas.isEmpty() ? QString() : QString(mostradas.last().texto).replace('\r', '\n');
}

bool ScriptMensagens::mostrou(const QString& trecho) const {
    for (const auto& m : mostradas)
        if (QString(m.texto).replace('\r', '\n').contains(QString(trecho).replace('\r', '\n'))) return true;
    return false;
}
