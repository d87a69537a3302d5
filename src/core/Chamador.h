#pragma once
// The caller side of the shared dialogs. A search is handed a typed request
// (PedidoPesquisa.h: the caller's name, what it searches for, the keys typed)
// and answers with the row chosen, which the caller writes into its own
// boxes with EscreveNoControle.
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

#include "Entrega.h"
#include "Formularios.h"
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

// Opens a dialog modally with the request and gives back its typed answer;
// nothing when the dialog left none (the clerk cancelled). An answer left by
// an earlier opening is dropped first. With a title, a dialog that is not
// part of this build says so (Forms::mostraOuAvisa) instead of doing nothing.
template <class Resposta, class Pedido>
std::optional<Resposta> PerguntaAoDialogo(const QString& dialogo, const Pedido& pedido,
                                          const QString& tituloSeAusente = QString()) {
    Forms::descartaResposta(dialogo);
    Forms::entregaPedido(dialogo, pedido);
    if (tituloSeAusente.isEmpty()) Forms::mostra(dialogo, true);
    else Forms::mostraOuAvisa(dialogo, true, tituloSeAusente);
    return Forms::tomaResposta<Resposta>(dialogo);
}

// A search: the row chosen, or nothing when the clerk cancelled.
template <class Escolha>
std::optional<Escolha> AbrePesquisa(const QString& dialogo, const PedidoPesquisa& pedido,
                                    const QString& tituloSeAusente = QString()) {
    return PerguntaAoDialogo<Escolha>(dialogo, pedido, tituloSeAusente);
}
inline std::optional<EscolhaTabela> AbrePesqTab(const PedidoPesquisa& pedido) {
    return AbrePesquisa<EscolhaTabela>(QStringLiteral("FrmPesqTab"), pedido);
}
inline std::optional<EscolhaPessoa> AbrePesqPessoa(const PedidoPesquisa& pedido, const QString& tituloSeAusente = QString()) {
    return AbrePesquisa<EscolhaPessoa>(QStringLiteral("FrmPesqPessoa"), pedido, tituloSeAusente);
}
inline std::optional<EscolhaImovel> AbrePesqImovel(const PedidoPesquisa& pedido, const QString& tituloSeAusente = QString()) {
    return AbrePesquisa<EscolhaImovel>(QStringLiteral("FrmPesqCCI"), pedido, tituloSeAusente);
}
