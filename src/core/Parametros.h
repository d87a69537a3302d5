#pragma once
// Loading of the system parameter row (TbEmpresa, CodEmpresa = 1) into the
// shared variables, at start-up and after each save of the parameters.

#include "Conexao.h"

// Loads the parameters. Never fails to its caller: every error is shown and
// loading goes on. Returns the row it read (empty when none), for callers
// that want further columns of it.
Recordset CarregaParametros();
