#pragma once
// A form that other forms open with a request, declared once: its registered
// name, the request it takes and the answer it gives back. Every step of the
// hand-over takes the declaration, never a name and a type apart, so a
// request or an answer of another type does not compile.
//
// The declaration lives next to its request, in the lowest subsystem that
// both sides may use:
//
//     struct ChamadaCertidao { QString contribuinte; QString imovel; };
//     inline constexpr Dialogo<ChamadaCertidao> DialogoCertidao{"FrmCertidao"};
//
// The caller opens it with Abre, or with Pergunta when it answers
// (Chamador.h); the dialog takes its request once, when it loads, and leaves
// its answer before it closes:
//
//     const ChamadaCertidao chamada = TomaPedido(DialogoCertidao);
//     Responde(DialogoVencimentos, RespostaVencimentos{datas});
//
// A form opened without a request (from the menu, by a test) gets a default
// request; TomaPedidoSeHouver tells the two apart.

#include <QHash>
#include <QString>
#include <optional>
#include <type_traits>

// The answer of a dialog that answers nothing.
struct SemResposta {};

// How the form is shown: modally over its caller (every dialog; Abre and
// Pergunta return when it closes), or in the main window beside the others
// (the forms the menu opens in a way of their own).
enum class Exibicao { Modal, NaJanelaPrincipal };

// What opening the form does when it is not part of this build: tell the
// clerk (TextoFormularioAusente), or nothing, for a form of a higher
// subsystem that a lower one works without (the unit register the lot
// register opens for a new lot's first unit).
enum class SeAusente { Avisa, Cala };

template <class Pedido, class Resposta = SemResposta>
struct Dialogo {
    const char* nome;  // the form's registered name
    Exibicao exibicao = Exibicao::Modal;
    SeAusente seAusente = SeAusente::Avisa;

    QString nomeForm() const { return QString::fromLatin1(nome); }
};

// Where requests and answers wait, by the form's name, one slot for each
// type. Callers and dialogs use Abre, Pergunta, TomaPedido and Responde;
// these are their building blocks, and a test's way to hand a form a request
// before it loads it.
namespace Entrega {

namespace detalhe {
struct Pedidos {};
struct Respostas {};
template <class Lado, class T>
QHash<QString, T>& guardados() {
    static QHash<QString, T> g;
    return g;
}
}  // namespace detalhe

template <class Pedido, class Resposta>
void deixaPedido(const Dialogo<Pedido, Resposta>& d, const Pedido& pedido) {
    detalhe::guardados<detalhe::Pedidos, Pedido>().insert(d.nomeForm(), pedido);
}

template <class Pedido, class Resposta>
void descartaPedido(const Dialogo<Pedido, Resposta>& d) {
    detalhe::guardados<detalhe::Pedidos, Pedido>().remove(d.nomeForm());
}

template <class Pedido, class Resposta>
void descartaResposta(const Dialogo<Pedido, Resposta>& d) {
    detalhe::guardados<detalhe::Respostas, Resposta>().remove(d.nomeForm());
}

// The answer left, removed; nothing when the dialog left none.
template <class Pedido, class Resposta>
std::optional<Resposta> tomaResposta(const Dialogo<Pedido, Resposta>& d) {
    auto& g = detalhe::guardados<detalhe::Respostas, Resposta>();
    const auto it = g.find(d.nomeForm());
    if (it == g.end()) return std::nullopt;
    std::optional<Resposta> r(std::move(*it));
    g.erase(it);
    return r;
}

}  // namespace Entrega

// The request waiting for the dialog, removed: taken once. Nothing when the
// dialog was opened without one.
template <class Pedido, class Resposta>
std::optional<Pedido> TomaPedidoSeHouver(const Dialogo<Pedido, Resposta>& d) {
    auto& g = Entrega::detalhe::guardados<Entrega::detalhe::Pedidos, Pedido>();
    const auto it = g.find(d.nomeForm());
    if (it == g.end()) return std::nullopt;
    std::optional<Pedido> p(std::move(*it));
    g.erase(it);
    return p;
}

// The same, a default request when there is none.
template <class Pedido, class Resposta>
Pedido TomaPedido(const Dialogo<Pedido, Resposta>& d) {
    return TomaPedidoSeHouver(d).value_or(Pedido{});
}

// The dialog's answer, left for its caller before the dialog closes; the
// caller's Pergunta takes it when the dialog has closed. A dialog that closes
// without answering (the clerk cancelled) leaves none.
template <class Pedido, class Resposta>
void Responde(const Dialogo<Pedido, Resposta>& d, const Resposta& resposta) {
    static_assert(!std::is_same_v<Resposta, SemResposta>, "this dialog answers nothing");
    Entrega::detalhe::guardados<Entrega::detalhe::Respostas, Resposta>().insert(d.nomeForm(), resposta);
}
