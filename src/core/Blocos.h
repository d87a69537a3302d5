#pragma once
// The walk of a mass run over many rows in blocks taken in key order, so that
// each block can be written in one transaction of its own and the progress
// shown between blocks, with no whole-table result held in memory.

#include <QString>
#include <functional>

// One block of the walk.
struct BlocoDeChaves {
    QString condicao;          // picks the block's keys: "u.CCI > '000100' and u.CCI <= '000200'"
    int linhas = 0;            // rows of the walk counted in the block (see below)
    QString primeira, ultima;  // its first and last key, to name the block in a message
};

// Calls passo for each block of at most `tamanho` rows of `de` (" from ...
// where ...", the rows the run walks), in the order of the key column
// `chave` ("u.CCI"). Rows with a null or empty key are not walked. A block
// ends with every row of its last key: when keys repeat, its condition may
// take more rows than the `tamanho` it counted. A failed query throws
// ErroExecucao, and so may passo.
void PercorreEmBlocos(const QString& chave, const QString& de, int tamanho,
                      const std::function<void(const BlocoDeChaves& bloco)>& passo);

// The same, giving the block's condition and its number of rows.
void PercorreEmBlocos(const QString& chave, const QString& de, int tamanho,
                      const std::function<void(const QString& condicao, int linhas)>& passo);
