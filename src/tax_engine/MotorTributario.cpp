#include "MotorTributario.h"

#include "core/Rotinas.h"

// The engine has no forms; its batch routines are known by name, so that the
// main window's menu runs them on its progress bar.
void RegistraFormsTaxEngine() {
    Rotinas::registra(QStringLiteral("AtualizaAreaLotes"),
                      [](const Rotinas::Progresso& progresso) { AtualizaAreaLotes(progresso); });
    Rotinas::registra(QStringLiteral("AtualizaCadastroTecnico"),
                      [](const Rotinas::Progresso& progresso) { AtualizaCadastroTecnico(QString(), progresso); });
}
