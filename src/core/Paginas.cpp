#include "Paginas.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace {

// The tab widget of which the widget is a page, or nullptr.
QTabWidget* abaDe(QWidget* pagina) {
    auto* pilha = qobject_cast<QStackedWidget*>(pagina->parentWidget());
    return pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
}

// Would take the focus by Tab once its page is in front.
bool alcancavel(QWidget* w, const QWidget* form) {
    if (w == form || !form->isAncestorOf(w)) return false;
    if (!w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) return false;
    for (QWidget* p = w; p && p != form; p = p->parentWidget()) {
        // The tab bar and its scroll arrows are not fields of the form.
        if (qobject_cast<QTabBar*>(p)) return false;
        if (!p->isHidden()) continue;
        QTabWidget* aba = abaDe(p);
        if (!aba) return false;  // hidden by the form, not by its page
        const int i = aba->indexOf(p);
        if (i < 0 || !aba->isTabEnabled(i)) return false;
    }
    return true;
}

}  // namespace

void MostraPaginaDe(QWidget* controle) {
    for (QWidget* p = controle; p; p = p->parentWidget()) {
        if (QTabWidget* aba = abaDe(p)) aba->setCurrentWidget(p);
        if (p->isWindow()) break;
    }
}

bool FocaProximoControle(QWidget* form, QWidget* atual, bool avancar) {
    if (!form) return false;
    // The control with the focus is going out of sight (the clerk clicked
    // another tab, whose page is already in front): Qt moves the focus onto
    // what is shown. Bringing a page forward here would turn the tab back
    // under the click.
    if (atual && form->isAncestorOf(atual) && !atual->isVisible()) return false;
    QWidget* inicio = atual && form->isAncestorOf(atual) ? atual : form;
    QWidget* w = inicio;
    // The chain is a ring; it may pass through other windows of the MDI area.
    for (int passos = 0; passos < 100000; ++passos) {
        w = avancar ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == inicio) return false;
        if (!alcancavel(w, form)) continue;
        MostraPaginaDe(w);
        w->setFocus(avancar ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}
