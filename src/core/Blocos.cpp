/*
 * Walks the rows in key order by asking the server, each turn, for the least key, greatest key and
 * count of the next `tamanho` keys above the last key already handed out. From these it builds the
 * block's condition for passo; only that last key is carried from turn to turn, so no result set
 * outlives a block.
 */
#include "Blocos.h"

#include "Conexao.h"
#include "FormatoSql.h"

void PercorreEmBlocos(const QString& chave, const QString& de, int tamanho,
                      const std::function<void(const BlocoDeChaves& bloco)>& passo) {
    QString depois;  // the last key of the block before ("" before the first)
    for (;;) {
        // The block query takes at least one row even for a tamanho of 0 or less; e.g. tamanho 100
        // over keys 000001 to 000250 gives blocks ending at 000100, 000200 and 000250, and the
        // fourth query counts 0, which ends the walk.
        const Recordset b = LeConsulta(QStringLiteral("select min(k) as De, max(k) as Ate, count(*) as n from "
                                                      "(select ") +
                                       chave + QStringLiteral(" as k") + de + QStringLiteral(" and ") + chave +
                                       QStringLiteral(" > ") + Aspas(depois) + QStringLiteral(" order by ") + chave +
                                       QStringLiteral(" limit ") + QString::number(qMax(1, tamanho)) +
                                       QStringLiteral(") b"));
        const int n = int(b.inteiro(QStringLiteral("n")));
        if (n == 0) return;
        BlocoDeChaves bloco;
        bloco.primeira = b.texto(QStringLiteral("De"));
        bloco.ultima = b.texto(QStringLiteral("Ate"));
        bloco.linhas = n;
        bloco.condicao = chave + QStringLiteral(" > ") + Aspas(depois) + QStringLiteral(" and ") + chave +
                         QStringLiteral(" <= ") + Aspas(bloco.ultima);
        passo(bloco);
        // Moving past the last key handed out is what lets the walk end; an exception from passo
        // leaves the loop at once.
        depois = bloco.ultima;
    }
}

void PercorreEmBlocos(const QString& chave, const QString& de, int tamanho,
                      const std::function<void(const QString& condicao, int linhas)>& passo) {
    PercorreEmBlocos(chave, de, tamanho, [&passo](const BlocoDeChaves& b) { passo(b.condicao, b.linhas); });
}
