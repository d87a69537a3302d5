#pragma once
// What a box shows when the clerk enters it. Every box that takes a typed
// value (a text box, a masked box, the text of an editable combo box), when
// it is entered (by Tab, by a click, or given the focus by the form), has its
// whole text selected, so the keys typed replace what it held: "001" and a 3
// typed give "3", a date typed over the default date replaces it whole.
//
// The selection is made at once, after the box's own handling of the focus
// (which by Tab would put a masked box's caret on its first blank, and by a
// click where the click fell) and before any key typed next reaches it. The
// click that enters a box selects instead of placing the caret; a further
// click places it as usual. Until the clerk types or clicks in it, a text the
// form puts into the box (a default date, a code padded with zeros) is
// selected whole too.

#include <functional>

class QLineEdit;
class QWidget;

// Installs the rule for the whole application; every form installs it when it
// is made.
void InstalaSelecaoNaEntrada();

// A box that places its caret or selection itself when entered (an editor
// laid over a grid cell): passo runs, at the same moment, in place of the
// whole selection.
void DefineEntradaDaCaixa(QLineEdit* caixa, std::function<void()> passo);

// The box's next entry leaves its text unselected and the caret after it:
// for keys already typed into a box whose dialog is still to be shown, which
// the next keys follow.
void EntraSemSelecionar(QWidget* caixa);
