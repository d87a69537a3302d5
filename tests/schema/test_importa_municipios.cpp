// The import of the national list of municipalities (scripts/importa-municipios).
#include "BancoTeste.h"

#include "support/TestDb.h"

#include <QProcess>
#include <QTemporaryFile>
#include <gtest/gtest.h>

using BancoTeste::valorDe;

namespace {

// Runs the import script as a child process against the test database. The port and database name
// go in as -P and -b, then the caller's options, with the file last. The password goes through
// MYSQL_PWD rather than the command line. Returns the exit code, or -1 without touching saida if
// the script is still running after 60 seconds.
int importa(const QString& arquivo, const QStringList& opcoes, QString* saida) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MYSQL_PWD"), TestDb::senha());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUORVANE_SOURCE_DIR "/scripts/importa-municipios"),
            QStringList{QStringLiteral("-P"), QString::number(TestDb::porta()), QStringLiteral("-b"), TestDb::nome()} +
                opcoes + QStringList{arquivo});
    if (!p.waitForFinished(60000)) return -1;
    *saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode();
}

TEST(ImportaMunicipios, CarregaAPlanilhaDoIbge) {
    // Renames the capital of state 53 so the check below shows that an existing row was
    // overwritten.
    TestDb::executa(QStringLiteral("UPDATE TbMunicipios SET Descricao = 'NOME ANTIGO' WHERE CodUF = '53'"));
    const int antes = valorDe(QStringLiteral("select count(*) from TbMunicipios")).toInt();
    QString saida;
    ASSERT_EQ(importa(QStringLiteral(SCHEMA_FIXTURES_DIR "/municipios.csv"),
                      {QStringLiteral("-c"), QStringLiteral("4"), QStringLiteral("-n"), QStringLiteral("5")}, &saida),
              0)
        << qPrintable(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("4 municípios importados"))) << qPrintable(saida);
    // Two new, two already there (the capitals): updated, not repeated.
    EXPECT_EQ(valorDe(QStringLiteral("select count(*) from TbMunicipios")).toInt(), antes + 2);
    EXPECT_EQ(valorDe(QStringLiteral("select CONCAT(Descricao, '|', NomeUF, '|', SiglaUF) from TbMunicipios "
                                     "where CodUF = '24' and CodMunIBGE = '08409'")),
              QStringLiteral("Olho d'Água do Borges|Rio Grande do Norte|RN"));
    EXPECT_EQ(valorDe(QStringLiteral("select CONCAT(Descricao, '|', SiglaUF) from TbMunicipios where CodUF = '53'")),
              QStringLiteral("Brasília|DF"));
    EXPECT_EQ(valorDe(QStringLiteral("select SiglaUF from TbMunicipios where CodUF = '31' and CodMunIBGE = '00104'")),
              QStringLiteral("MG"));
}

TEST(ImportaMunicipios, EstadoDesconhecidoNaoImportaNada) {
    QTemporaryFile csv;
    ASSERT_TRUE(csv.open());
    // The first row is valid; the second carries a state code the table does not know.
    csv.write("3106705,Contagem\n9900001,Lugar Nenhum\n");
    csv.close();
    const QString antes = valorDe(QStringLiteral("select count(*) from TbMunicipios"));
    QString saida;
    // The script exits with a non-zero code and names the offending code. The unchanged count
    // shows the valid first row was not written either.
    EXPECT_NE(importa(csv.fileName(), {}, &saida), 0);
    EXPECT_TRUE(saida.contains(QStringLiteral("9900001"))) << qPrintable(saida);
    EXPECT_EQ(valorDe(QStringLiteral("select count(*) from TbMunicipios")), antes);
}

}  // namespace
