#pragma once
// The connection of a helper program that a test starts in a process of its
// own: the test's server (QUORVANE_PORTA, inherited), the database named on
// its command line, root with the test password.

#include "core/Conexao.h"
#include "core/Globals.h"

#include <QString>
#include <cstdio>

inline bool ConectaProgramaAuxiliar(const QString& banco) {
    ServidorBanco = QStringLiteral("127.0.0.1");
    NomeBanco = banco;
    UsuarioBanco = QStringLiteral("root");
    SenhaBanco = qEnvironmentVariable("QUORVANE_TEST_PASSWORD");
    if (ConectaBanco(DriversOdbc().first())) return true;
    std::fprintf(stderr, "conexão: %s\n", qPrintable(ErroConexao));
    return false;
}
