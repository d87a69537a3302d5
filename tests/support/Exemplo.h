#pragma once
// The sample municipality (sql/exemplo.sql) put into the test database once,
// as scripts/exemplo puts it: through the database client, into a database
// just made by the creation script. For a suite's SetUpTestSuite.

#include "support/TestDb.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline void CarregaExemplo() {
    QFile f(QStringLiteral(QUORVANE_SQL_DIR "/exemplo.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "sql/exemplo.sql não existe";
    QString erros;
    ASSERT_EQ(TestDb::executaScript(TestDb::nome(), QString::fromUtf8(f.readAll()), &erros), 0) << qPrintable(erros);
}
