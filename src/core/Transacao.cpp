/*
 * Scope guard: the constructor begins a transaction or joins an open one, and the destructor rolls
 * back an own one that was never confirmed.
 */
#include "Transacao.h"

Transacao::Transacao() {
    // A joined guard keeps propria_ and aberta_ false, so confirma and desfaz do nothing.
    if (EmTransacao()) return;  // joins the outer transaction
    erro_ = IniciaTransacao();
    propria_ = aberta_ = !erro_.falhou();
}

Transacao::~Transacao() { desfaz(); }

ErroBanco Transacao::confirma() {
    if (erro_.falhou()) return erro_;
    if (!aberta_) return {};
    // Cleared before committing, so the destructor's desfaz does not roll back again.
    aberta_ = false;
    const ErroBanco e = ConfirmaTransacao();
    if (e.falhou()) DesfazTransacao();
    return e;
}

void Transacao::desfaz() {
    if (!aberta_) return;
    aberta_ = false;
    DesfazTransacao();
}

void Transacao::falhaSe(const ErroBanco& e) {
    if (e.falhou()) throw ErroExecucao(e.numero, e.descricao, e.nativo);
}
