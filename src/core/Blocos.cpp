#include "Blocos.h"

#include "Conexao.h"
#include "FormatoSql.h"

void PercorreEmBlocos(const QString& chave, const QString& de, int tamanho,
                      const std::function<void(const QString& condicao, int linhas)>& passo) {
    QString depois;  // the last key of the block before ("" before the first)
    for (;;) {
        const Recordset b = LeConsulta(QStringLiteral("select max(k) as Ate, count(*) as n from (select ") + chave +
                                       QStringLiteral(" as k") + de + QStringLiteral(" and ") + chave +
                                       QStringLiteral(" > ") + Aspas(depois) + QStringLiteral(" order by ") + chave +
                                       QStringLiteral(" limit ") + QString::number(qMax(1, tamanho)) +
                                       QStringLiteral(") b"));
        const int n = int(b.inteiro(QStringLiteral("n")));
        if (n == 0) return;
        const QString ate = b.texto(QStringLiteral("Ate"));
        passo(chave + QStringLiteral(" > ") + Aspas(depois) + QStringLiteral(" and ") + chave + QStringLiteral(" <= ") +
                  Aspas(ate),
              n);
        depois = ate;
    }
}
