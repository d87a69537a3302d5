#include "MotorTributario.h"

#include "core/JanelaPrincipal.h"
#include "core/Rotinas.h"

// The engine has no forms; its batch routines are known by name, so that the
// main window's menu runs them on its progress bar.
void RegistraFormsTaxEngine() {
    Rotinas::registra(QStringLiteral("AtualizaAreaLotes"), [] {
        ProgressoPrincipal progresso;
        AtualizaAreaLotes(progresso.funcao());
    });
    Rotinas::registra(QStringLiteral("AtualizaCadastroTecnico"), [] {
        ProgressoPrincipal progresso;
        AtualizaCadastroTecnico(QString(), progresso.funcao());
    });
}
