#pragma once
// The walk of a mass run over many rows in blocks taken in key order, so that
// each block can be written in one transaction of its own and the progress
// shown between blocks, with no whole-table result held in memory.

#include <QString>
#include <functional>

// Calls passo for each block of at most `tamanho` rows of `de` (" from ...
// where ...", the rows the run walks), in the order of the key column
// `chave` ("u.CCI"): with the condition that picks the block's keys
// ("u.CCI > '000100' and u.CCI <= '000200'") and the number of rows in it.
// A failed query throws ErroExecucao, and so may passo.
void PercorreEmBlocos(const QString& chave, const QString& de, int tamanho,
                      const std::function<void(const QString& condicao, int linhas)>& passo);
