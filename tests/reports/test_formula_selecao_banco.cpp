// The SQL conditions translated from selection formulas, run on the server:
// they select the rows the formula means, dates compared by day.
#include "reports/FormulaSelecao.h"

#include "core/Conexao.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

// The conditions run on the server select the rows the formula means.
TEST(FormulaSelecao, SelecionaAsLinhasQueAFormulaDiz) {
    // Row 4 leaves Nome, Dia and Momento NULL, so any case that compares those columns drops it.
    // Rows 1 and 2 fall on the same day at different times, which shows that dates are compared by
    // day. The doubled apostrophe stores the name D'AVILA.
    TestDb::executa(QStringList{
        QStringLiteral("DROP TABLE IF EXISTS TstSelecao"),
        QStringLiteral("CREATE TABLE TstSelecao (Id INT PRIMARY KEY, Codigo CHAR(3), Nome VARCHAR(40), Dia DATE, "
                       "Momento DATETIME, Valor DECIMAL(12,2))"),
        QStringLiteral("INSERT INTO TstSelecao VALUES "
                       "(1, '001', 'MARIA', '2024-01-01', '2024-03-05 00:00:00', 0.00),"
                       "(2, '002', 'D''AVILA', '2024-01-31', '2024-03-05 14:30:00', 10.50),"
                       "(3, '007', 'JOSÉ', '2024-02-01', '2024-03-06 00:00:00', 0.00),"
                       "(4, '007', NULL, NULL, NULL, 25.00)"),
    });
    // Each formula is paired with the Ids it should select, in ascending order. Table and field
    // names appear in several letter cases. "<> Date (2024,3,5)" yields only 3 because row 4's
    // NULL Momento matches neither side. An empty list selects nothing.
    const QList<QPair<QString, QList<int>>> casos{
        {"{TstSelecao.Momento} = Date (2024,3,5)", {1, 2}},
        {"{tstselecao.momento} <> Date (2024,3,5)", {3}},
        {"{TstSelecao.Momento} <= Date (2024,3,5)", {1, 2}},
        {"{TstSelecao.Momento} > Date (2024,3,5)", {3}},
        {"{TstSelecao.Dia} in Date (2024,01,01) to Date (2024,01,31)", {1, 2}},
        {"{TstSelecao.Codigo} in [\"001\", \"007\"]", {1, 3, 4}},
        {"{TSTSELECAO.NOME} = 'D''AVILA'", {2}},
        {"{TstSelecao.Nome} = 'JOSÉ'", {3}},
        {"not ({TstSelecao.Codigo}='001' or {TstSelecao.Codigo}='002') and {TstSelecao.Valor} > 10", {4}},
        {"{TstSelecao.Valor}=0.00 or {TstSelecao.Valor} >= 25", {1, 3, 4}},
        {"{TstSelecao.Codigo} in []", {}},
    };
    for (const auto& c : casos) {
        // Tags every failure inside the loop with the formula being checked.
        SCOPED_TRACE(c.first.toStdString());
        // The condition's text and the values it refers to come back separately; both are handed
        // to abre below.
        const CondicaoSql cond = TraduzFormulaSelecao(c.first, QStringLiteral("teste.rpt"));
        Recordset rs;
        // ORDER BY Id makes the fetched list directly comparable with the expected ascending Ids.
        ASSERT_TRUE(rs.abre(QStringLiteral("SELECT Id FROM TstSelecao WHERE ") + cond.sql + QStringLiteral(" ORDER BY Id"),
                            cond.valores))
            << rs.erro().descricao.toStdString();
        QList<int> ids;
        for (; !rs.eof(); rs.moveNext()) ids << int(rs.inteiro(QStringLiteral("Id")));
        EXPECT_EQ(ids, c.second);
    }
}

}  // namespace
