#pragma once
// The caller side of the dialogs (Dialogo.h). A caller opens a dialog with
// its declaration and a typed request, Abre for a dialog that answers
// nothing and Pergunta for one that answers; both return when the dialog
// closes. A search (PedidoPesquisa.h) answers with the row chosen, which the
// caller writes into its own boxes with EscreveNoControle.
//
// What a caller relies on:
// - A value written here into a text box or an editable combo box arrives as
//   a change of its text, with Qt's own signals: QLineEdit::textChanged,
//   QComboBox::editTextChanged and currentTextChanged (a list-only combo
//   selects the item, emitting currentIndexChanged as well). The caller's
//   change handling connected to those signals runs as if the clerk had
//   typed. textEdited is not emitted: it means typing only.
// - A label receives the value as its text; no signal.
// - Nothing of the caller's leaving step runs here: the caller opens the
//   dialog modally and, when the call returns with a choice, checks the box
//   with ConfereCaixaPesquisada, as if the clerk had typed the code there.

#include "Dialogo.h"
#include "PedidoPesquisa.h"

#include <QString>
#include <QStringList>

class QWidget;

// Writes a value into a control as AtribuiValor does: a text box, a masked
// box, an editable or list-only combo box, a label. A list-only combo that
// has no item with that text, or a control that shows no text (a button, a
// check box), refuses the value with ErroExecucao(ErroValorInvalido).
void EscreveNoControle(QWidget* controle, const QString& valor);

// The box a search has just written the chosen code into is checked as if
// the clerk had typed the code and left it with Tab: the focus moves to the
// next control of the form's tab order and the box's leaving step runs (the
// one given to Foco::aoSair), which fills what a typed code fills and puts
// the focus back into the box when it refuses the code; then the entering
// step of the control that keeps the focus. The box's own entering step does
// not run, so nothing chosen elsewhere on the form is cleared.
void ConfereCaixaPesquisada(QWidget* caixa);

// Sends the keys to the control as typed (they pass through every key
// handling of the dialog, as typing does). The cursor stays after the keys
// when the dialog, shown afterwards, gives the control the focus.
void ReproduzTeclas(QWidget* destino, const QString& teclas);

namespace Entrega {

// Hands the request over for as long as it lives; what the form did not take
// is dropped at the end, so that a later opening never finds a stale one.
template <class Pedido, class Resposta>
class PedidoEntregue {
public:
    PedidoEntregue(const Dialogo<Pedido, Resposta>& d, const Pedido& pedido) : d_(d) { deixaPedido(d, pedido); }
    ~PedidoEntregue() { descartaPedido(d_); }
    PedidoEntregue(const PedidoEntregue&) = delete;
    PedidoEntregue& operator=(const PedidoEntregue&) = delete;

private:
    const Dialogo<Pedido, Resposta>& d_;
};

// Shows the form as its declaration says. A form that is not part of this
// build says so (TextoFormularioAusente, the title given), unless declared
// silent, and false comes back. A form shown in the main window is told of
// the request (Formulario::recebePedido), also when it was open already.
bool MostraDialogo(const QString& nome, Exibicao exibicao, SeAusente seAusente, const QString& titulo);

}  // namespace Entrega

// Opens the dialog with the request and returns when a modal dialog closes
// (at once for a form shown in the main window). False when the dialog is
// not part of this build: the clerk has been told, under the title given
// (the caller's; the program's when none is given), unless the declaration
// says SeAusente::Cala.
template <class Pedido, class Resposta>
bool Abre(const Dialogo<Pedido, Resposta>& d, const Pedido& pedido, const QString& titulo = QString()) {
    static_assert(std::is_same_v<Resposta, SemResposta>, "this dialog answers: open it with Pergunta");
    const Entrega::PedidoEntregue<Pedido, Resposta> entregue(d, pedido);
    return Entrega::MostraDialogo(d.nomeForm(), d.exibicao, d.seAusente, titulo);
}

// Opens the dialog modally with the request and gives back its answer;
// nothing when it closed without one (the clerk cancelled) or is not part of
// this build (the clerk has been told, as by Abre). An answer left by an
// earlier opening is dropped first.
template <class Pedido, class Resposta>
std::optional<Resposta> Pergunta(const Dialogo<Pedido, Resposta>& d, const Pedido& pedido,
                                 const QString& titulo = QString()) {
    static_assert(!std::is_same_v<Resposta, SemResposta>, "this dialog answers nothing: open it with Abre");
    Entrega::descartaResposta(d);
    {
        const Entrega::PedidoEntregue<Pedido, Resposta> entregue(d, pedido);
        Entrega::MostraDialogo(d.nomeForm(), Exibicao::Modal, d.seAusente, titulo);
    }
    return Entrega::tomaResposta(d);
}
