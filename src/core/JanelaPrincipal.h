#pragma once
// What the forms of every subsystem use of the main window without knowing
// it: the panels of its status bar and its progress bar. Without a main
// window (tests of a single form) writing does nothing.

#include <QString>

class QProgressBar;

// Name under which the main window is registered with the forms.
QString NomeJanelaPrincipal();

// Panels 1 to 6 of the status bar StatBarMenu.
void EscrevePainelStatus(int painel, const QString& texto);
QString TextoPainelStatus(int painel);

// The main window's ProgressBar1, or nullptr. Long runs show it, set its
// range to the records they walk, advance it and hide it at the end.
QProgressBar* BarraProgressoPrincipal();
