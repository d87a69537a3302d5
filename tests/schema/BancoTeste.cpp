/*
 * Builds test databases on a MySQL-style server from SQL script files, and turns a database's
 * tables, columns and indexes into sorted text lines so that two databases can be compared by set
 * difference. It also reads per-table checksums and single query values. recria and recriaProprio
 * run their scripts through TestDb's script runner. estrutura, somasDosDados and valorDe read
 * through Recordset on the shared connection, so after rebuilding the test's own database,
 * recriaProprio must run before any of them. Errors become gtest failures in the calling test.
 */
#include "BancoTeste.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "support/TestDb.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace BancoTeste {

// An unreadable file gives a non-fatal failure and an empty string, so the caller goes on with an
// empty script.
QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "não abre " << qPrintable(caminho);
        return QString();
    }
    return QString::fromUtf8(f.readAll());
}

// The directory macros are string literals that the build supplies, so adjacent-literal
// concatenation joins them to the file name at compile time.
QString scriptCriacao() { return leArquivo(QStringLiteral(QUORVANE_SQL_DIR "/criazarn.sql")); }
QString scriptAntigo() { return leArquivo(QStringLiteral(SCHEMA_FIXTURES_DIR "/zarn-5.1.sql")); }

// The prefix drops, creates and selects the database, so the script's unqualified names land in
// it. ASSERT_EQ returns only from this function, which is why callers wrap it in
// ASSERT_NO_FATAL_FAILURE.
void recria(const QString& banco, const QString& script) {
    const QString tudo = QStringLiteral("DROP DATABASE IF EXISTS `%1`;\nCREATE DATABASE `%1` CHARACTER SET utf8mb4 "
                                        "COLLATE utf8mb4_general_ci;\nUSE `%1`;\n")
                             .arg(banco) +
                         script;
    QString erros;
    // A nonzero result from the script runner fails the test and shows whatever text it collected
    // in erros.
    ASSERT_EQ(TestDb::executaScript(QString(), tudo, &erros), 0) << qPrintable(erros);
}

void recriaProprio(const QString& script) {
    recria(TestDb::nome(), script);
    // The database was dropped under the open connection: use the new one.
    const ErroBanco e = Executa(QStringLiteral("USE `") + TestDb::nome() + QLatin1Char('`'));
    ASSERT_FALSE(e.falhou()) << qPrintable(e.descricao);
}

// Each line starts with the lowercased table name, so sorting keeps a table's lines together and
// name case never counts as a difference. Column lines carry the ordinal position, so a reordered
// column shows up as a difference. A missing default prints as <sem>, which keeps it apart from an
// empty-string default.
QStringList estrutura(const QString& banco) {
    QStringList linhas;
    const QString esquema = Aspas(banco);
    Recordset t(QStringLiteral("SELECT LOWER(TABLE_NAME) AS T, ENGINE, TABLE_COLLATION FROM information_schema.TABLES "
                               "WHERE TABLE_SCHEMA = ") + esquema);
    EXPECT_TRUE(t.ok()) << qPrintable(t.erro().descricao);
    for (t.moveFirst(); !t.eof(); t.moveNext())
        linhas << QStringLiteral("%1 tabela %2 %3").arg(t.texto("T"), t.texto("ENGINE"), t.texto("TABLE_COLLATION"));

    Recordset c(QStringLiteral(
        "SELECT LOWER(TABLE_NAME) AS T, ORDINAL_POSITION, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, "
        "COALESCE(COLUMN_DEFAULT, '<sem>') AS PADRAO, COALESCE(COLLATION_NAME, '') AS COLACAO, EXTRA "
        "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ") + esquema);
    EXPECT_TRUE(c.ok()) << qPrintable(c.erro().descricao);
    for (c.moveFirst(); !c.eof(); c.moveNext())
        linhas << QStringLiteral("%1 coluna %2 %3 %4 nula=%5 padrão=%6 %7 %8")
                      .arg(c.texto("T"), c.texto("ORDINAL_POSITION"), c.texto("COLUMN_NAME"), c.texto("COLUMN_TYPE"),
                           c.texto("IS_NULLABLE"), c.texto("PADRAO"), c.texto("COLACAO"), c.texto("EXTRA"));

    Recordset i(QStringLiteral(
        "SELECT LOWER(TABLE_NAME) AS T, INDEX_NAME, NON_UNIQUE, SEQ_IN_INDEX, COLUMN_NAME, "
        "COALESCE(COLLATION, '') AS ORDEM, INDEX_TYPE FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = ") +
                esquema);
    EXPECT_TRUE(i.ok()) << qPrintable(i.erro().descricao);
    for (i.moveFirst(); !i.eof(); i.moveNext())
        linhas << QStringLiteral("%1 índice %2 único=%3 %4:%5 %6 %7")
                      .arg(i.texto("T"), i.texto("INDEX_NAME"), i.texto("NON_UNIQUE") == QLatin1String("0") ? QStringLiteral("sim") : QStringLiteral("não"),
                           i.texto("SEQ_IN_INDEX"), i.texto("COLUMN_NAME"), i.texto("ORDEM"), i.texto("INDEX_TYPE"));
    // Sorting removes any dependence on the order in which information_schema returns rows.
    linhas.sort(Qt::CaseInsensitive);
    return linhas;
}

// Keeps a's order and duplicates, and looks each line up in a hash set built from b.
QStringList falta(const QStringList& a, const QStringList& b) {
    const QSet<QString> emB(b.begin(), b.end());
    QStringList r;
    for (const QString& l : a)
        if (!emB.contains(l)) r << l;
    return r;
}

QStringList somasDosDados() {
    QStringList tabelas;
    Recordset t(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                               "ORDER BY TABLE_NAME"));
    // Backticks around each name keep names that need quoting valid in the statement below.
    for (t.moveFirst(); !t.eof(); t.moveNext()) tabelas << QLatin1Char('`') + t.texto("TABLE_NAME") + QLatin1Char('`');
    QStringList somas;
    // A single CHECKSUM TABLE covers every table of the current database; EXTENDED makes the
    // server read every row instead of using a stored checksum.
    Recordset s(QStringLiteral("CHECKSUM TABLE ") + tabelas.join(QStringLiteral(", ")) + QStringLiteral(" EXTENDED"));
    EXPECT_TRUE(s.ok()) << qPrintable(s.erro().descricao);
    for (s.moveFirst(); !s.eof(); s.moveNext()) somas << s.texto("Table") + QLatin1Char(' ') + s.texto("Checksum");
    return somas;
}

QString valorDe(const QString& sql) {
    Recordset rs;
    if (!rs.abre(sql)) {
        ADD_FAILURE() << qPrintable(sql) << "\n" << qPrintable(rs.erro().descricao);
        return QString();
    }
    // Checked before the null test, so an empty result and a null first value give different
    // markers.
    if (rs.vazio()) return QStringLiteral("<nenhuma linha>");
    // The first field name of the result; QStringList::value gives an empty name when there are no
    // fields.
    const QString campo = rs.campos().value(0);
    return rs.nulo(campo) ? QStringLiteral("<null>") : rs.texto(campo);
}

}  // namespace BancoTeste
