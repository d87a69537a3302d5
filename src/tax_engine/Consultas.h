#pragma once
// The engine's reads and writes on the shared connection. The engine traps no
// database error of its own: a failed statement becomes ErroExecucao, which
// the calling form shows.

#include "core/Conexao.h"

#include <QString>

namespace Motor {

Recordset consulta(const QString& sql);
// Runs a statement; returns the number of rows changed.
int executa(const QString& sql);

}  // namespace Motor
