#pragma once
// One transaction of the shared connection, held by a scope.
//
// Writers do not hold the guard themselves: they run their body with
// ExecutaTransacao (below), which runs it again when it loses to another
// workstation; the guard is its building block (and the record writer's).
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
#include "Desfecho.h"

#include <cstddef>
#include <functional>
#include <type_traits>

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
    // failed commit the transaction is rolled back. A transaction one of whose
    // statements met a conflict (ConflitoNaTransacao) is never committed,
    // even when its caller went on: it is rolled back and the conflict comes
    // back, so nothing is ever kept half-written.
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

// Runs a transaction body whole, again when it loses to another workstation.
//
// Where several servers take writes (a cluster), two workstations that
// change the same rows at once do not wait for each other: the one whose
// commit comes second fails with a deadlock error, and so may any statement
// of it; on one server the same happens to the victim of a deadlock. What
// that transaction wrote is gone, so the whole body runs again, in a new
// transaction, a bounded number of times (with a short, growing pause), and
// the outcome is told only once a commit went through.
//
// The body returns true to commit, false to give up (a refusal: nothing is
// kept); an ErroExecucao it throws rolls everything back. Since it may run
// more than once, the body sets everything it reports afresh on each run and
// changes nothing outside the transaction. Called inside a transaction that
// is already open, the body runs once, joined: a conflict is then the outer
// owner's to repeat (the connection remembers it, ConflitoNaTransacao).
//
// Returns the error that stopped it (beginning, a statement, the commit, or
// the conflict that outlasted the attempts); empty when the body committed,
// gave up, or ran joined without an error.
//
//     QString numero;
//     const ErroBanco e = ExecutaTransacao([&] {
//         numero = ...;                     // afresh on each run
//         ExecutaOuFalha(...);
//         return true;
//     });
enum class Repeticao {
    Conflito,          // a deadlock (a lost certification on a cluster)
    // Also a lock wait that timed out: bodies that draw a number from the
    // counters, whose row another workstation's long transaction may hold.
    ConflitoOuEspera,
};
// Runs at most, and at most this many of them after a lock wait (each has
// already waited the server's lock timeout).
constexpr int TentativasTransacao = 30;
constexpr int TentativasAposEspera = 4;
ErroBanco ExecutaTransacao(const std::function<bool()>& corpo, Repeticao repeticao = Repeticao::Conflito);

// The writer's form of it: the body returns the writer's outcome, a Desfecho
// or a struct deriving from it, made afresh on each run. The transaction is
// committed when the outcome says sucesso and undone otherwise (a refusal,
// returned as it stands). When a database error stopped it, the outcome is a
// fresh one with only that error (Desfecho::falha); a writer that also names
// the reason or its document passes `falha`, which makes the outcome from the
// error and the last run's outcome (empty when the body threw).
//
//     ResultadoX GravaX(const Pedido& p) {
//         return ExecutaTransacao([&]() -> ResultadoX {
//             if (!PermiteIncluir(NomeForm)) return recusa(TextoSemDireito());
//             ExecutaOuFalha(...);
//             ResultadoX feito;
//             feito.sucesso = true;
//             return feito;
//         });
//     }
template <class Corpo, class Falha = std::nullptr_t, class R = std::decay_t<std::invoke_result_t<Corpo&>>>
std::enable_if_t<std::is_base_of_v<Desfecho, R>, R> ExecutaTransacao(Corpo&& corpo,
                                                                     Repeticao repeticao = Repeticao::Conflito,
                                                                     Falha falha = nullptr) {
    R r;
    const ErroBanco e = ExecutaTransacao(std::function<bool()>([&] {
                                             r = R{};
                                             r = corpo();
                                             return r.sucesso;
                                         }),
                                         repeticao);
    if (!e) return r;
    if constexpr (!std::is_null_pointer_v<Falha>) {
        return falha(e, r);
    } else {
        R f;
        f.falha(e);
        return f;
    }
}
