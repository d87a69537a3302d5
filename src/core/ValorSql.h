#pragma once
// Column/value pairs from which the shared routines build their statements.
//
// A ValorSql holds a literal ready to stand in SQL text, and can only be made
// through the quoting helpers (texts through Aspas, dates through
// FormataDataSql, amounts through FormataValorSql), so no typed text ever
// reaches a statement raw. Table and column names are the program's own;
// NomeSql refuses anything that is not a plain name.

#include "Decimal.h"

#include <QDate>
#include <QString>
#include <QVector>

class ValorSql {
public:
    ValorSql() : sql_(QStringLiteral("null")) {}  // SQL null

    static ValorSql texto(const QString& valor);
    // A date typed as dd/MM/yyyy (or ddMMyyyy): null when the text is empty as
    // a date ("", blanks, "__/__/____"); throws ErroExecucao(ErroTiposIncompativeis)
    // for a text that is not a date.
    static ValorSql data(const QString& valor);
    static ValorSql data(const QDate& valor);        // null for an invalid date
    // An amount typed as "1.234,56"; empty gives 0.00; throws for a non-number.
    static ValorSql valor(const QString& valor);
    static ValorSql valor(const Decimal& valor);
    static ValorSql inteiro(long long valor);
    static ValorSql nulo() { return ValorSql(); }

    const QString& sql() const { return sql_; }
    bool ehNulo() const { return sql_ == QLatin1String("null"); }
    bool operator==(const ValorSql& o) const { return sql_ == o.sql_; }

private:
    explicit ValorSql(QString sql) : sql_(std::move(sql)) {}
    QString sql_;
};

struct CampoSql {
    QString coluna;
    ValorSql valor;
};
using CamposSql = QVector<CampoSql>;

// The name trimmed, when it is a plain SQL name ("TbDistrito", "TbLote.Lote");
// anything else throws ErroExecucao(ErroComandoBanco): names never come from
// the keyboard, so this only catches programming errors.
QString NomeSql(const QString& nome);

// "Coluna='valor' and Outra='x'": the condition that picks one record.
// Throws for an empty key, so no statement can ever reach a whole table.
QString MontaCondicao(const CamposSql& chave);
// The same, narrowed to the rows whose columns differ from the values of
// exceto ("Contribuinte='000042' and Atividade<>'0111301'"): the other rows
// of a key.
QString MontaCondicao(const CamposSql& chave, const CamposSql& exceto);

// The value of the named column in the pairs, or nullptr.
const ValorSql* ValorDaColuna(const CamposSql& campos, const QString& coluna);
