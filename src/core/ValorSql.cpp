/*
 * Builds the literals and key conditions of the shared statements. Each factory passes its input
 * through one formatting helper and keeps the resulting text. MontaCondicao joins checked column
 * names with those texts into a where clause, and ValorDaColuna looks a value up among the same
 * pairs.
 */
#include "ValorSql.h"

#include "Erros.h"
#include "FormatoSql.h"

#include <QRegularExpression>

ValorSql ValorSql::texto(const QString& valor) { return ValorSql(Aspas(valor)); }

ValorSql ValorSql::data(const QString& valor) {
    const QString d = FormataDataSql(valor);
    // FormataDataSql gives the bare word null for a blank date, and that must become the unquoted
    // SQL null rather than the quoted text 'null'.
    return d == QLatin1String("null") ? ValorSql() : ValorSql(Aspas(d));
}

ValorSql ValorSql::data(const QDate& valor) {
    return valor.isValid() ? ValorSql(Aspas(FormataDataSql(valor))) : ValorSql();
}

ValorSql ValorSql::valor(const QString& valor) { return ValorSql(FormataValorSql(valor)); }

ValorSql ValorSql::valor(const Decimal& valor) { return ValorSql(FormataValorSql(valor)); }

ValorSql ValorSql::inteiro(long long valor) { return ValorSql(QString::number(valor)); }

QString NomeSql(const QString& nome) {
    // Accepts one name or one table.column: "TbLote.Lote" passes, while "a.b.c", "1Tb" or "Tb
    // Lote" throw.
    static const QRegularExpression valido(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    const QString n = nome.trimmed();
    // Blanks around the name are trimmed before the match, but the message quotes the name as it
    // was given.
    if (!valido.match(n).hasMatch())
        throw ErroExecucao(ErroComandoBanco, QStringLiteral("Nome de tabela ou coluna inválido: \"%1\"").arg(nome));
    return n;
}

QString MontaCondicao(const CamposSql& chave) {
    if (chave.isEmpty())
        throw ErroExecucao(ErroComandoBanco, QStringLiteral("Registro sem chave: nenhuma condição para o comando."));
    QStringList partes;
    for (const CampoSql& c : chave) {
        const QString col = NomeSql(c.coluna);
        // A null key value becomes "is null", since "=null" never matches a row in SQL.
        partes << (c.valor.ehNulo() ? col + QStringLiteral(" is null") : col + '=' + c.valor.sql());
    }
    return partes.join(QStringLiteral(" and "));
}

QString MontaCondicao(const CamposSql& chave, const CamposSql& exceto) {
    QString condicao = MontaCondicao(chave);
    for (const CampoSql& c : exceto) {
        const QString col = NomeSql(c.coluna);
        condicao += QStringLiteral(" and ") +
                    (c.valor.ehNulo() ? col + QStringLiteral(" is not null") : col + QStringLiteral("<>") + c.valor.sql());
    }
    return condicao;
}

const ValorSql* ValorDaColuna(const CamposSql& campos, const QString& coluna) {
    for (const CampoSql& c : campos)
        if (c.coluna.trimmed().compare(coluna.trimmed(), Qt::CaseInsensitive) == 0) return &c.valor;
    return nullptr;
}
