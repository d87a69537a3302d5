#pragma once
// What the fiscal-table forms share beyond the register flow: they drop a key
// their code box does not take (only the revenue and formula forms search by
// key), and a record the writer refused or could not write stays on the
// screen as typed.

#include "core/Conexao.h"
#include "core/FormCadastro.h"

// A register definition with the fiscal tables' defaults.
DefinicaoCadastro DefinicaoFiscal();

// The rows of a query; a failed query throws ErroExecucao to the form's step.
Recordset LeConsulta(const QString& sql);
