#pragma once
// Read-only grids that show the rows of a query, as the register forms list
// the dependent rows of the record on view (the dated instalments of a
// group, the accounting parameters of a revenue).

#include <QString>
#include <QVector>

class QTableWidget;
class Recordset;

struct ColunaGrade {
    QString coluna;  // column of the result
    QString titulo;  // heading
};

// The item data role that marks a cell read from a null.
constexpr int CelulaNula = 0x0100;  // Qt::UserRole

// Replaces the grid's rows by the result's, in the result's order: dates as
// dd/MM/yyyy, everything else as the text read. The grid is read-only and
// selects whole rows; its current row is the first one, set without the
// grid's signals (filling it is not the user choosing a row).
void MostraNaGrade(QTableWidget* grade, const Recordset& rs, const QVector<ColunaGrade>& colunas);

// The text of a cell of the current row ("" when there is none).
QString TextoDaGrade(const QTableWidget* grade, int coluna);
