/*
 * Finds the main window by its registered name through Forms::instancia on every call, and looks
 * up its status-bar labels, progress bar and MDI area by object name. Nothing is cached, so each
 * helper does nothing or falls back when a piece is missing. ProgressoPrincipal drives the bar and
 * lets the window repaint only at bounded intervals.
 */
#include "JanelaPrincipal.h"

#include "Formularios.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QProgressBar>
#include <QRect>
#include <QScreen>
#include <QStatusBar>

namespace {

// Looks for the label Painel<n> inside the StatBarMenu bar; any missing link gives nullptr.
QLabel* painel(int n) {
    QWidget* j = Forms::instancia(NomeJanelaPrincipal());
    if (!j) return nullptr;
    auto* barra = j->findChild<QStatusBar*>(QStringLiteral("StatBarMenu"));
    return barra ? barra->findChild<QLabel*>(QStringLiteral("Painel%1").arg(n)) : nullptr;
}

}  // namespace

QString NomeJanelaPrincipal() { return QStringLiteral("MdiSisRaziz"); }

QRect AreaDeTrabalho() {
    QWidget* j = Forms::instancia(NomeJanelaPrincipal());
    if (j && j->isVisible()) {
        if (auto* area = j->findChild<QMdiArea*>()) {
            const QWidget* v = area->viewport();
            // The viewport's top-left corner mapped to screen coordinates, paired with the
            // viewport's size.
            return QRect(v->mapToGlobal(QPoint(0, 0)), v->size());
        }
    }
    const QScreen* s = QGuiApplication::primaryScreen();
    // A fixed 1024×768 area is used only when there is no primary screen.
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

void EscrevePainelStatus(int n, const QString& texto) {
    if (QLabel* p = painel(n)) p->setText(texto);
}

QString TextoPainelStatus(int n) {
    QLabel* p = painel(n);
    return p ? p->text() : QString();
}

QProgressBar* BarraProgressoPrincipal() {
    QWidget* j = Forms::instancia(NomeJanelaPrincipal());
    return j ? j->findChild<QProgressBar*>(QStringLiteral("ProgressBar1")) : nullptr;
}

ProgressoPrincipal::~ProgressoPrincipal() {
    if (QProgressBar* b = BarraProgressoPrincipal()) b->setVisible(false);
}

void ProgressoPrincipal::avanca(int atual, int total) {
    QProgressBar* b = BarraProgressoPrincipal();
    if (!b) return;
    // The range is reset only when it differs. For example, total 200 with a range of 0..100 gives
    // setRange(0,200); a negative total becomes 0.
    if (b->minimum() != 0 || b->maximum() != total) b->setRange(0, qMax(total, 0));
    // The value is clamped, so atual 250 of total 200 shows 200.
    b->setValue(qBound(0, atual, qMax(total, 0)));
    const bool novo = !b->isVisible();
    if (novo) b->setVisible(true);
    // Events are processed when the bar first appears, when 40 ms have passed since the last
    // repaint, or at the end. User input stays queued meanwhile.
    if (novo || !pintado_.isValid() || pintado_.elapsed() >= 40 || atual >= total) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        pintado_.start();
    }
}

std::function<void(int, int)> ProgressoPrincipal::funcao() {
    // The lambda captures this, so the callback must not be called after the object is destroyed.
    return [this](int atual, int total) { avanca(atual, total); };
}
