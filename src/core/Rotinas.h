#pragma once
// The batch routines of the program by name, as the forms are: a menu entry
// runs a routine of another subsystem without knowing its header, and the
// subsystem that owns the routine makes it known when it registers its forms.

#include <QString>
#include <QStringList>
#include <functional>

namespace Rotinas {

using Rotina = std::function<void()>;

// Makes a routine known by name (names compare without regard to case).
void registra(const QString& nome, Rotina rotina);
bool registrada(const QString& nome);
QStringList nomes();

// Runs the routine and returns true; false when no routine has that name.
// Whatever the routine throws reaches the caller.
bool executa(const QString& nome);

}  // namespace Rotinas
