#include "Grade.h"

#include "Conexao.h"
#include "FormatoSql.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

void MostraNaGrade(QTableWidget* grade, const Recordset& rs, const QVector<ColunaGrade>& colunas) {
    QStringList titulos;
    for (const ColunaGrade& c : colunas) titulos << c.titulo;
    {
        const QSignalBlocker bloqueio(grade);
        grade->clear();
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setSelectionMode(QAbstractItemView::SingleSelection);
        grade->setColumnCount(colunas.size());
        grade->setHorizontalHeaderLabels(titulos);
        grade->setRowCount(rs.recordCount());
        for (int i = 0; i < rs.recordCount(); ++i) {
            for (int j = 0; j < colunas.size(); ++j) {
                const QVariant v = rs.valor(i, colunas[j].coluna);
                QString texto;
                if (v.typeId() == QMetaType::QDate) texto = FormataData(v.toDate());
                else if (v.typeId() == QMetaType::QDateTime) texto = FormataData(v.toDateTime().date());
                else texto = rs.texto(i, colunas[j].coluna);
                auto* item = new QTableWidgetItem(texto);
                // A null cell is told apart from an empty text.
                if (v.isNull()) item->setData(CelulaNula, true);
                grade->setItem(i, j, item);
            }
        }
        // Filling the grid is no choice of a row.
        if (rs.recordCount() > 0) grade->setCurrentCell(0, 0);
    }
    grade->resizeColumnsToContents();
}

QString TextoDaGrade(const QTableWidget* grade, int coluna) {
    const int linha = grade->currentRow();
    if (linha < 0 || coluna < 0 || coluna >= grade->columnCount()) return QString();
    const QTableWidgetItem* item = grade->item(linha, coluna);
    return item ? item->text() : QString();
}
