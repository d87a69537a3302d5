/*
 * Keeps two maps from a lowercased form name to a pending value, one for requests and one for
 * answers. A hand-over stores the value under the name, a take removes and returns it, and a
 * discard only removes it.
 */
#include "Entrega.h"

#include <QHash>

namespace {

// A function-local static is built on first use, so the initialisation order of other statics does
// not matter.
QHash<QString, std::any>& pedidos() {
    static QHash<QString, std::any> p;
    return p;
}

QHash<QString, std::any>& respostas() {
    static QHash<QString, std::any> r;
    return r;
}

// Form names compare without regard to case, as in the registry.
QString chave(const QString& nomeForm) { return nomeForm.toLower(); }

}  // namespace

namespace Forms {

// A second hand-over before a take replaces the first, so each form has at most one pending
// request.
void entregaPedido(const QString& nomeForm, std::any pedido) { pedidos().insert(chave(nomeForm), std::move(pedido)); }

std::any tomaPedido(const QString& nomeForm) { return pedidos().take(chave(nomeForm)); }

void descartaPedido(const QString& nomeForm) { pedidos().remove(chave(nomeForm)); }

void entregaResposta(const QString& nomeForm, std::any resposta) {
    respostas().insert(chave(nomeForm), std::move(resposta));
}

std::any tomaResposta(const QString& nomeForm) { return respostas().take(chave(nomeForm)); }

void descartaResposta(const QString& nomeForm) { respostas().remove(chave(nomeForm)); }

}  // namespace Forms
