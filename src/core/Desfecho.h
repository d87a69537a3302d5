#pragma once
// The outcome of a plain-logic writer or run: whether it went through, the
// text the user is told, the warnings met on the way and the database's
// failure. Every writer returns this, or a struct deriving from it that adds
// only its own data (the number it drew, the rows it counted, ...); the form
// reads the same four fields whatever it called.
//
//     const ResultadoX r = GravaX(pedido);
//     MostraAvisos(r.avisos);
//     if (r.falhou()) MostraErroBanco(r.erro.numero, r.erro.descricao);
//     else if (!r.sucesso) Mensagem(r.mensagem, vbInformation, windowTitle());

#include "Avisos.h"
#include "Conexao.h"
#include "Erros.h"

#include <QString>

struct Desfecho {
    // It went through: the document is written, the run reached its end.
    bool sucesso = false;
    // What the user is told: the refusal, or why the run stopped; for some
    // writers also a closing text after success. Empty: nothing to say.
    QString mensagem;
    // What was met on the way, each once, in order, with the icon and title
    // the form shows it with (MostraAvisos).
    Avisos avisos;
    // The database's failure, with the driver's own text in descricao;
    // numero 0 while there was none.
    ErroBanco erro;

    bool falhou() const { return erro.falhou(); }
    // Nothing was done because something was refused (not a failure).
    bool recusado() const { return !sucesso && !erro.falhou(); }

    // Puts warnings met before this outcome (pricing a document before it
    // was written) in front of its own, each still once.
    void antepoeAvisos(const Avisos& anteriores) {
        Avisos todos = anteriores;
        todos.junta(avisos);
        avisos = todos;
    }

    // A refusal with its text.
    void recusa(const QString& texto) {
        sucesso = false;
        mensagem = texto;
    }
    // A database failure.
    void falha(const ErroBanco& e) {
        sucesso = false;
        erro = e;
    }
    void falha(const ErroExecucao& e) { falha(ErroBanco{e.numero(), e.nativo(), e.descricao()}); }
};
