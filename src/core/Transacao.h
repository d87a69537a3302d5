#pragma once
// One transaction of the shared connection, held by a scope.
//
// The guard begins a transaction when it is made, or joins the one already
// open (then committing and rolling back stay with the outer guard). When the
// scope ends without confirma(), an own transaction is rolled back, so a
// writer that returns early or throws leaves nothing half-written.
//
//     Transacao t;
//     if (t.erro()) return falha(t.erro());
//     ... statements ...
//     if (const ErroBanco e = t.confirma()) return falha(e);

#include "Conexao.h"

class Transacao {
public:
    Transacao();
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    // The error of beginning it (empty when it began or was joined).
    const ErroBanco& erro() const { return erro_; }
    // True when this guard began the transaction (false when it joined one).
    bool propria() const { return propria_; }
    // Commits an own transaction; a joined one is left to its owner. After a
    // failed commit the transaction is rolled back.
    ErroBanco confirma();
    // Rolls an own transaction back now.
    void desfaz();

    // The same, throwing ErroExecucao instead of returning the error.
    static void falhaSe(const ErroBanco& e);

private:
    ErroBanco erro_;
    bool propria_ = false;
    bool aberta_ = false;
};
