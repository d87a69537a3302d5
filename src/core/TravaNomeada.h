#pragma once
// A named lock of the database server (GET_LOCK), held by a scope: the runs
// that rebuild or number something shared by every workstation (the overdue
// listing's work table, the debt book's pages) take it, so that a second
// workstation is told the work is in use instead of mixing its rows with the
// first one's. The server releases it when the scope ends, and also when the
// connection that holds it goes away, so a workstation that dies leaves
// nothing locked.
//
//     TravaNomeada trava(QStringLiteral("TbParVencidos"));
//     if (!trava.obtida()) return emUso();

#include "Conexao.h"

#include <QString>

class TravaNomeada {
public:
    // Asks for the lock named after this database and the name, waiting up
    // to the seconds given (0: answer at once).
    explicit TravaNomeada(const QString& nome, int segundos = 0);
    ~TravaNomeada();
    TravaNomeada(const TravaNomeada&) = delete;
    TravaNomeada& operator=(const TravaNomeada&) = delete;

    // True when this connection holds the lock.
    bool obtida() const { return obtida_; }
    // The error of asking for it (empty when the server answered).
    const ErroBanco& erro() const { return erro_; }
    // Releases it now (nothing when it is not held).
    void libera();

    // The name the server knows the lock by.
    static QString nomeCompleto(const QString& nome);

private:
    QString nome_;
    bool obtida_ = false;
    ErroBanco erro_;
};
