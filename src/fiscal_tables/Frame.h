#pragma once
// What the fiscal-table forms share beyond the register flow: they drop a key
// their code box does not take (only the revenue and formula forms search by
// key).

#include "core/Conexao.h"
#include "core/FormCadastro.h"
#include "core/Grade.h"

// A register definition with the fiscal tables' defaults.
DefinicaoCadastro DefinicaoFiscal();

// The columns of a grid of dated instalments of a due-date group.
const QVector<ModeloGrade::Coluna>& ColunasParcelasCalendario();
