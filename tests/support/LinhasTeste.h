#pragma once
// Reading rows back in tests: how many a query gives, one column of the
// first, and readable QString failures.

#include "core/Conexao.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline int ContaLinhas(const QString& sql) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    return rs.recordCount();
}

// One column of the first row, "<nenhum>" when there is no row, "<null>" for a null.
inline QString Coluna(const QString& sql, const QString& coluna) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    if (rs.vazio()) return QStringLiteral("<nenhum>");
    return rs.nulo(coluna) ? QStringLiteral("<null>") : rs.texto(coluna);
}
