#pragma once
// The caller side of the shared dialogs. A search dialog is given nothing but
// the caller's name (NomeFormAtivo) and the key that opened it
// (TeclaPesquisa); it writes its choice into the caller's controls by name.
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
//   dialog modally and, when the call returns, checks the box itself (gives
//   it the focus and moves on, or calls its own leaving routine).

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The form named by NomeFormAtivo when it is open; nullptr otherwise.
QWidget* FormChamador();

// The name of the caller's active control: the control that has (or, while a
// modal dialog is in front, last had) the focus inside the form. Inner parts
// of a compound control (the line edit of a combo box) count as the control.
// "" when none.
QString NomeControleAtivo(QWidget* form);

// Whether the active control's name is one of the names (without regard to
// letter case: the code boxes are named cboCodigo and compared as CboCodigo).
bool ControleAtivoEntre(QWidget* form, const QStringList& nomes);

// Writes a value into a control as AtribuiValor does: a text box, a masked
// box, an editable or list-only combo box, a label. A list-only combo that
// has no item with that text, or a control that shows no text (a button, a
// check box), refuses the value with ErroExecucao(ErroValorInvalido).
void EscreveNoControle(QWidget* controle, const QString& valor);

// Writes a value into the named control of the caller form. A name that
// matches no control throws ErroExecucao(ErroItemNaoEncontrado).
void EscreveNoChamador(QWidget* form, const QString& nomeControle, const QString& valor);

// Several writes into one caller, in order. Every control is found before the
// first value is written, so a wrong name leaves the caller untouched.
struct EscritaChamador {
    QString controle;
    QString valor;
};
void EscreveNoChamador(QWidget* form, const QList<EscritaChamador>& escritas);

// Sends the text of TeclaPesquisa to the control as typed keys (they pass
// through every key handling of the dialog, as typing does), then empties
// TeclaPesquisa, so that a search opened later from a button is not filtered
// by a key typed for an earlier one. The cursor stays after the keys when
// the dialog, shown afterwards, gives the control the focus.
void ReproduzTeclaPesquisa(QWidget* destino);

// Opens a shared dialog modally for the form: the form's name stands in
// NomeFormAtivo while the dialog is open and again after it (dialogs leave
// their own name there). Afterwards the focus goes to `focoDepois`, when
// given, without running its entry or leaving steps: the caller checks the
// box itself. A key typed before stays in TeclaPesquisa only when asked.
void AbreDialogoDoChamador(QWidget* form, const QString& dialogo, QWidget* focoDepois = nullptr,
                           bool mantemTecla = false);
