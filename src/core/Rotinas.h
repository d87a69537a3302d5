#pragma once
// The batch routines of the program by name, as the forms are: a menu entry
// runs a routine of another subsystem without knowing its header, and the
// subsystem that owns the routine makes it known when it registers its forms.

#include <QString>
#include <QStringList>
#include <functional>

namespace Rotinas {

using Rotina = std::function<void()>;
// The progress of a long routine: the records done and their total. The
// caller that runs it shows it (the main window's progress bar) and keeps the
// window alive; the routine itself knows nothing of screens.
using Progresso = std::function<void(int atual, int total)>;
using RotinaComProgresso = std::function<void(const Progresso& progresso)>;

// Makes a routine known by name (names compare without regard to case).
void registra(const QString& nome, Rotina rotina);
void registra(const QString& nome, RotinaComProgresso rotina);
bool registrada(const QString& nome);
QStringList nomes();

// Runs the routine and returns true; false when no routine has that name.
// A routine that reports its progress gets the one given. Whatever the
// routine throws reaches the caller.
bool executa(const QString& nome, const Progresso& progresso = {});

}  // namespace Rotinas
