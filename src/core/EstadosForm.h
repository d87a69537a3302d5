#pragma once
// The states every register form shares: the button bar, the enabling and
// emptying of the input controls, and the transfer of one stored value into
// one control.
//
// Controls are found at run time: the buttons and the code box by name
// without regard to case, the input controls by walking the form's controls
// in order. A control is a named widget of the form's own (Designer names
// every one); the inner parts of a compound widget are not controls. Names
// passed to be skipped are compared exactly, letter case included.
//
// A masked edit box is a QLineEdit with an input mask; its value is the text
// as shown, mask characters included ("__/__/____" when an empty date box).

#include "ModoEdicao.h"

#include <QList>
#include <QString>
#include <QVariant>

class QLineEdit;
class QWidget;

enum class TipoControle { Texto, Mascara, Combo, Rotulo, Marcacao, Opcao, Figura, Lista, Botao, Outro };

TipoControle TipoDe(const QWidget* controle);

// The form's controls in the order of its children.
QList<QWidget*> ControlesDoForm(const QWidget* form);

// The named control of the form (case-insensitive), or nullptr.
QWidget* ProcuraControle(const QWidget* form, const QString& nome);

// The main value of a control: the text of a box or combo (a masked box's
// text as shown), the caption of a label, "1"/"0" for a check box or option.
QString ValorPrincipal(const QWidget* controle);
void DefineValorPrincipal(QWidget* controle, const QString& valor);

// "Inicio" (browsing), "Edicao" (a record on view) or "Novo" (a record being
// typed): the Enabled flags of the eight buttons of the bar. Any other name
// only enables CmdRetorna. A missing button throws ErroExecucao.
void AcertaBotoes(QWidget* form, const QString& estado);

// Just before a record is written, by the edit mode: a mode other than
// Nenhum disables the code box; the six editing buttons are disabled, and
// Alteracao enables CmdGrava again.
void AcertaBotoesSituacao(QWidget* form, ModoEdicao modo);
// The same by a situation's letter: a non-empty one disables the code box;
// "A" (an alteration) or "N" (a new record being typed) enables CmdGrava
// again, "G" (saved) CmdEdita, CmdPrint and CmdLimpa.
void AcertaBotoesSituacao(QWidget* form, const QString& situacao);

// Enables or disables every text box, masked box, combo box, check box and
// option button of the form but the three named.
void HabilitaCampos(QWidget* form, const QString& exceto1, const QString& exceto2, const QString& exceto3,
                    bool habilita);

// A field's search button opens and closes with its field: enabled exactly
// while the field is, however the field is opened or closed (the field
// itself, its frame, HabilitaCampos).
void BotaoSegueCampo(QWidget* botao, QWidget* campo);

// Empties every input control and data label (Lbl...) of the form but the
// three named; masked boxes keep their masks, picture boxes named PicIcone
// their pictures.
void LimpaCampos(QWidget* form, const QString& exceto1 = {}, const QString& exceto2 = {},
                 const QString& exceto3 = {});

// Puts a stored value (text, number, date or null) into a control: a date
// into an empty date box as dd/MM/yyyy, a flag into a check box (ticked
// unless "", "0" or null), null empties a text box or combo and leaves masked
// boxes and labels as they were.
void AtribuiValor(QWidget* controle, const QVariant& valor);

// Empties a masked date box and gives it the date mask.
void LimpaMascaraData(QLineEdit* caixa);

// The input mask of Qt for a mask written with # for digits ("##/##/####" -> "99/99/9999"),
// with the given prompt character.
QString MascaraQt(const QString& mascara, QChar prompt = QLatin1Char('_'));

// An option group is the form's option buttons named group + "_" + index
// ("OptPeriodo_0" to "OptPeriodo_5"). The chosen index, -1 for none.
int OpcaoEscolhida(const QWidget* form, const QString& grupo);
// Chooses the option of that index (its click step runs); false when the
// group has no such option, and then nothing changes.
bool EscolheOpcao(QWidget* form, const QString& grupo, int indice);
