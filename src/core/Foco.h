#pragma once
// The "when the control gets the focus" and "when the control is left" steps
// of the forms, driven by QApplication::focusChanged.
//
// Only moves of the focus inside one form count: a message box, a dialog or
// another form of the main window that takes the focus for a while neither
// leaves nor re-enters the control, and a form that closes leaves nothing.
// While a step runs (and while a SuspendeFoco lives), the moves of the focus
// it causes start no further steps; a modal dialog it opens is a form of its
// own, whose steps run as the clerk moves through it.

#include <QPointer>
#include <QWidget>
#include <functional>

namespace Foco {

// Runs acao(novoFoco) when the focus moves from the control to another
// control of its form.
void aoSair(QWidget* controle, std::function<void(QWidget* novoFoco)> acao);
// Runs acao() when the focus moves to the control from another control of
// its form.
void aoEntrar(QWidget* controle, std::function<void()> acao);

// Runs the control's leaving step, as a move of the focus from it to
// novoFoco would (under the same suspension of further steps); false when the
// control has none.
bool sai(QWidget* controle, QWidget* novoFoco);

// The steps of a move of the focus from one control to another that has
// already taken it: the leaving step of de, then, when the focus is still
// on para, the entering step of para.
void passa(QWidget* de, QWidget* para);

// True while a step runs or a SuspendeFoco lives, taken among the forms
// the modal dialog in front (if any) belongs to.
bool suspenso();

}  // namespace Foco

// Keeps the focus steps from running while it lives: for a form that moves
// the focus itself and runs the step it wants explicitly.
class SuspendeFoco {
public:
    SuspendeFoco();
    ~SuspendeFoco();
    SuspendeFoco(const SuspendeFoco&) = delete;
    SuspendeFoco& operator=(const SuspendeFoco&) = delete;
};
