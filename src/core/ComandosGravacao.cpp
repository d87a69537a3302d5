/*
 * Builds the SQL text of saves without running it: one INSERT, UPDATE or DELETE chosen by the edit
 * mode, and one INSERT of many rows. Table and column names pass through NomeSql, values through
 * their own sql(), and the key condition of an alteration or deletion through MontaCondicao, with
 * the exceto columns.
 */
#include "ComandosGravacao.h"

#include "Erros.h"

#include <QStringList>

QString TextoRegistroNaoEncontrado() {
    return QStringLiteral("O registro não foi encontrado: pode ter sido excluído em outra estação.");
}

QString MontaComandoGravacao(ModoEdicao modo, const QString& tabela, const CamposSql& campos,
                             const CamposSql& chave, const CamposSql& exceto) {
    const QString t = NomeSql(tabela);
    // An insert uses only campos; chave and exceto are ignored.
    if (modo == ModoEdicao::Inclusao) {
        QStringList colunas, valores;
        for (const CampoSql& c : campos) {
            colunas << NomeSql(c.coluna);
            valores << c.valor.sql();
        }
        return QStringLiteral("INSERT into ") + t + QStringLiteral(" (") + colunas.join(',') +
               QStringLiteral(")  VALUES (") + valores.join(',') + QStringLiteral(") ");
    }
    if (modo == ModoEdicao::Alteracao) {
        QStringList atribuicoes;
        for (const CampoSql& c : campos) atribuicoes << NomeSql(c.coluna) + '=' + c.valor.sql();
        return QStringLiteral("UPDATE ") + t + QStringLiteral(" set ") + atribuicoes.join(',') +
               QStringLiteral(" where ") + MontaCondicao(chave, exceto);
    }
    if (modo == ModoEdicao::Exclusao)
        return QStringLiteral("DELETE from ") + t + QStringLiteral(" where ") + MontaCondicao(chave, exceto);
    // Nenhum, or any other mode, gives an empty text, which the caller must not run.
    return QString();
}

QString MontaInsercaoMultipla(const QString& tabela, const QVector<CamposSql>& linhas) {
    if (linhas.isEmpty()) return QString();
    QStringList colunas;
    // The first row fixes the column list; e.g. rows (A='1',B='x') and (A='2',B='y') give "(A,B)
    // VALUES ('1','x'),('2','y')".
    for (const CampoSql& c : linhas.first()) colunas << NomeSql(c.coluna);
    QStringList tuplas;
    tuplas.reserve(linhas.size());
    for (const CamposSql& linha : linhas) {
        // A row with another number of columns throws before any text is returned.
        if (linha.size() != colunas.size())
            throw ErroExecucao(ErroComandoBanco, QStringLiteral("Linhas com colunas diferentes em ") + tabela);
        QStringList valores;
        valores.reserve(linha.size());
        const CamposSql& primeira = linhas.first();
        for (int i = 0; i < linha.size(); ++i) {
            // Rows built by one function name their columns with the same texts.
            if (linha.at(i).coluna != primeira.at(i).coluna &&
                linha.at(i).coluna.trimmed().compare(colunas.at(i), Qt::CaseInsensitive) != 0)
                throw ErroExecucao(ErroComandoBanco, QStringLiteral("Linhas com colunas diferentes em ") + tabela);
            valores << linha.at(i).valor.sql();
        }
        tuplas << QLatin1Char('(') + valores.join(',') + QLatin1Char(')');
    }
    return QStringLiteral("INSERT into ") + NomeSql(tabela) + QStringLiteral(" (") + colunas.join(',') +
           QStringLiteral(")  VALUES ") + tuplas.join(',');
}
