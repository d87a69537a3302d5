#pragma once
// The record selection formula of a report, as the printing forms write it
// ("{TbLote.Lote}='00012' and {TbParcelasDam.Vencimento} in Date (2024,01,01)
// to Date (2024,12,31)"), turned into a SQL condition whose values travel as
// bound parameters. A formula that cannot be read is refused with a message
// naming the report and the formula: a report printed with a wrong selection
// would be worse than no report.
//
// Understood: {Tabela.Campo} in any letter case; texts between ' or " (a
// doubled quote stands for one quote); numbers; Date (y,m,d); comparisons
// = <> < > <= >=; "in A to B" ranges; "in [a, b, ...]" sets; and, or, not
// (not binds tighter than and, and tighter than or); parentheses.
//
// Dates compare by day whatever the column keeps: "= Date (2024,3,5)" also
// finds a row stamped 2024-03-05 14:30.

#include <QString>
#include <QVariantList>

struct CondicaoSql {
    QString sql;           // "?" where each value goes; empty: no condition
    QVariantList valores;  // QString, QDate, in the order of the "?"
    bool vazia() const { return sql.isEmpty(); }
};

// Translates a selection formula; a blank formula gives an empty condition.
// A formula it cannot read throws ErroExecucao(ErroFormulaRelatorio) whose
// text names the report, quotes the formula and says what was wrong where.
CondicaoSql TraduzFormulaSelecao(const QString& formula, const QString& nomeRelatorio);

// A text as a literal of the formula language, quotes doubled, for forms that
// build a selection from typed or stored values: "{TbPessoas.Nome_Razao}=" +
// AspasFormula("D'AVILA") gives {TbPessoas.Nome_Razao}='D''AVILA'.
QString AspasFormula(const QString& valor);
