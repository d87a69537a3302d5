#pragma once
// The claim of a run that one workstation at a time may do (the debt book,
// the overdue listing, a mass assessment), held by a scope.
//
// A claim is a row of TbTravas written in a short transaction of its own and
// committed before the run starts, so that it holds for a run that commits
// many times, and holds on a cluster whose nodes take writes each: two
// workstations claiming at once on two nodes conflict at commit, the loser
// claims again and finds the row taken. The row names the server connection
// that holds it. A claim whose connection is gone (the workstation died or
// was killed) is free at once for a workstation on the same server; one made
// on another node of a cluster is free once it has gone a while without a
// sign of life (renova(), which a long run calls as it goes).
//
//     TravaRotina trava(QStringLiteral("LivroTombo"));
//     if (trava.erro()) return falha(trava.erro());
//     if (!trava.obtida()) return emUso(trava.detentor());

#include "Conexao.h"

#include <QString>

class TravaRotina {
public:
    // Seconds a claim made on another node keeps without a sign of life.
    static constexpr int SegundosSemSinal = 120;

    // Claims the run of the given name (at most 64 characters). Must not be
    // called inside an open transaction: the claim is committed on its own.
    explicit TravaRotina(const QString& nome, int segundosSemSinal = SegundosSemSinal);
    ~TravaRotina();
    TravaRotina(const TravaRotina&) = delete;
    TravaRotina& operator=(const TravaRotina&) = delete;

    // True when this workstation holds the run.
    bool obtida() const { return obtida_; }
    // The error of claiming it (empty when the server answered).
    const ErroBanco& erro() const { return erro_; }
    // When not obtained: the workstation and user that hold it, as
    // "ESTACAO (USUARIO)", or empty when unknown.
    const QString& detentor() const { return detentor_; }

    // A sign of life of a long run. False when the claim is no longer this
    // connection's (the connection was lost and opened again meanwhile).
    bool renova();
    // Gives the run up now (nothing when it is not held).
    void libera();

private:
    bool tenta();

    QString nome_;
    int segundosSemSinal_;
    bool obtida_ = false;
    ErroBanco erro_;
    QString detentor_;
    QString no_;
    QString conexao_;
};
