#pragma once
// The clerk the form tests log in as: user 001, MARIA, an administrator
// working in the current year.

#include "core/Globals.h"

#include <QDate>

inline void EntraComoAdministradora() {
    CodUsuario = QStringLiteral("001");
    NomeOperador = NomeUsuario = QStringLiteral("MARIA");
    UsuarioAdmin = QStringLiteral("1");
    ExercicioAtual = QString::number(QDate::currentDate().year());
}
