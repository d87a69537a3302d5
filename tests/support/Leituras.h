#pragma once
// What a form test reads back: the rows of a grid as the clerk sees them and
// the rows the form wrote into the database.

#include "core/Conexao.h"

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A grid's rows and cells as the clerk sees them.
inline int LinhasDaGrade(const QTableView* grade) { return grade->model()->rowCount(); }
inline QString CelulaDaGrade(const QTableView* grade, int linha, int coluna) {
    return grade->model()->index(linha, coluna).data().toString();
}
inline void EscolheLinhaDaGrade(QTableView* grade, int linha) { grade->setCurrentIndex(grade->model()->index(linha, 0)); }

// Whether the current row of a list (a folder list, whose folders are read in
// the background) is in view once the folders around it have been read.
inline bool AtualEmVista(const QAbstractItemView* lista) {
    auto emVista = [lista] {
        const QModelIndex i = lista->currentIndex();
        return i.isValid() && lista->viewport()->rect().contains(lista->visualRect(i));
    };
    (void)QTest::qWaitFor(emVista, 3000);  // the answer is read below, after the late folders
    QTest::qWait(300);  // what is read later may still push it away
    return emVista();
}

inline int ContaLinhas(const QString& sql) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    return rs.recordCount();
}

// Every row the query gives, its first column.
inline QStringList Lista(const QString& sql) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i) r << rs.texto(i, rs.campos().value(0));
    return r;
}

// One column of the first row, "<nenhum>" when there is no row, "<null>" for a null.
inline QString Coluna(const QString& sql, const QString& coluna) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    if (rs.vazio()) return QStringLiteral("<nenhum>");
    return rs.nulo(coluna) ? QStringLiteral("<null>") : rs.texto(coluna);
}
