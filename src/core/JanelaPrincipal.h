#pragma once
// What the forms of every subsystem use of the main window without knowing
// it: the panels of its status bar and its progress bar. Without a main
// window (tests of a single form) writing does nothing.

#include <QElapsedTimer>
#include <QString>

#include <functional>

class QProgressBar;
class QRect;

// Name under which the main window is registered with the forms.
QString NomeJanelaPrincipal();

// The main window's work area (where its forms open, below the toolbar and
// above the status bar) in screen coordinates; without a main window on the
// screen, the screen's free area.
QRect AreaDeTrabalho();

// Panels 1 to 6 of the status bar StatBarMenu.
void EscrevePainelStatus(int painel, const QString& texto);
QString TextoPainelStatus(int painel);

// The main window's ProgressBar1, or nullptr. Long runs show it, set its
// range to the records they walk, advance it and hide it at the end.
QProgressBar* BarraProgressoPrincipal();

// The progress of one long run on the main window's bar: each call shows the
// bar with the range 0 to total and the value reached, and lets the window
// repaint; the bar is hidden when the object goes away. Without a main
// window it does nothing.
class ProgressoPrincipal {
public:
    ProgressoPrincipal() = default;
    ~ProgressoPrincipal();
    ProgressoPrincipal(const ProgressoPrincipal&) = delete;
    ProgressoPrincipal& operator=(const ProgressoPrincipal&) = delete;

    void avanca(int atual, int total);
    // The callback the batch routines take.
    std::function<void(int atual, int total)> funcao();

private:
    QElapsedTimer pintado_;  // repaints at most every few hundredths of a second
};
