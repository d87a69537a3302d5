#pragma once
// Typed hand-over between forms. A form that opens a shared dialog hands it a
// small request (a plain struct, declared in the lowest layer both see) under
// the dialog's name; the dialog takes it when it loads. The request carries
// what the dialog needs from its caller, so the dialog never reads the
// caller's controls by name and a caller's widget can be renamed freely.
//
//     Forms::entregaPedido(QStringLiteral("FrmImpDam"), ChamadaImpressaoDam{...});
//     Forms::mostra(QStringLiteral("FrmImpDam"), true);
//
// and in the dialog's constructor:
//
//     const ChamadaImpressaoDam chamada = Forms::tomaPedido<ChamadaImpressaoDam>(objectName());
//
// A request is taken once. One the dialog did not take (the dialog is not
// part of this build) is dropped when Forms::mostra or Forms::mostraOuAvisa
// return, so a later opening never finds a stale one.

#include <QString>
#include <any>
#include <optional>

namespace Forms {

void entregaPedido(const QString& nomeForm, std::any pedido);

// The request waiting for the form, removed; empty when there is none.
std::any tomaPedido(const QString& nomeForm);

// The same as a T; a default T when there is none or it is of another type.
template <class T>
T tomaPedido(const QString& nomeForm) {
    std::any a = tomaPedido(nomeForm);
    if (T* p = std::any_cast<T>(&a)) return std::move(*p);
    return T{};
}

void descartaPedido(const QString& nomeForm);

// The other way: a dialog that answers its caller (the row a search chose)
// leaves the answer under its own name before it closes, and the caller
// takes it when the modal showing returns. An answer nobody takes is
// dropped when the same dialog is asked again (descartaResposta).
void entregaResposta(const QString& nomeForm, std::any resposta);
std::any tomaResposta(const QString& nomeForm);
void descartaResposta(const QString& nomeForm);

// The answer as a T; nothing when there is none or it is of another type.
template <class T>
std::optional<T> tomaResposta(const QString& nomeForm) {
    std::any a = tomaResposta(nomeForm);
    if (T* p = std::any_cast<T>(&a)) return std::move(*p);
    return std::nullopt;
}

}  // namespace Forms
