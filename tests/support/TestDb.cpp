/*
 * Gives the tests the private server's port, password and client program, read from the
 * environment; a missing one ends the program. prepara prepends a drop and create of the database
 * named by nome to the creation script, runs it through the client, then sets the connection
 * globals and opens the shared connection, which executa and limpa then use. executaScript feeds a
 * script to the client's standard input.
 */
#include "TestDb.h"

#include "core/Conexao.h"
#include "core/Globals.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void aborta(const QString& motivo) {
    std::fprintf(stderr, "TestDb: %s\n", qPrintable(motivo));
    // Ends the whole test program with code 2, not just one test: nothing can run without the
    // server.
    std::exit(2);
}

QString variavel(const char* nome) {
    const QString v = qEnvironmentVariable(nome);
    if (v.isEmpty())
        aborta(QStringLiteral("%1 não definida: rode os testes pelo comando de testes (scripts/test)").arg(nome));
    return v;
}

}  // namespace

namespace TestDb {

int porta() { return variavel("QUORVANE_TEST_PORT").toInt(); }
QString senha() { return variavel("QUORVANE_TEST_PASSWORD"); }

QString cliente() {
    const QString c = qEnvironmentVariable("QUORVANE_TEST_CLIENT");
    if (!c.isEmpty()) return c;
    for (const char* n : {"mariadb", "mysql"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(n));
        if (!p.isEmpty()) return p;
    }
    aborta(QStringLiteral("cliente mariadb não encontrado"));
}

QString nome() {
    QString n = qEnvironmentVariable("QUORVANE_TEST_NAME");
    if (n.isEmpty()) n = QCoreApplication::applicationName();
    // "my-test.x" becomes "t_my_test_x"; the cut to 60 keeps the name within 62 characters.
    n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    return QStringLiteral("t_") + n.left(60);
}

int executaScript(const QString& banco, const QString& script, QString* erros) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password goes to the client through its environment rather than its command line.
    env.insert(QStringLiteral("MYSQL_PWD"), senha());
    p.setProcessEnvironment(env);
    QStringList args{QStringLiteral("--protocol=TCP"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                     QStringLiteral("-P"), QString::number(porta()), QStringLiteral("-u"), QStringLiteral("root"),
                     QStringLiteral("--default-character-set=utf8mb4")};
    // With no database named, the script itself must choose one, as prepara's does with USE.
    if (!banco.isEmpty()) args << banco;
    p.start(cliente(), args);
    if (!p.waitForStarted()) return -1;
    p.write(script.toUtf8());
    p.closeWriteChannel();
    // The wait's result is not checked; a client that crashed gives -1 through its exit status
    // below.
    p.waitForFinished(600000);
    if (erros) *erros = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void prepara() {
    const QString banco = nome();
    QFile f(QStringLiteral(QUORVANE_SQL_DIR "/criazarn.sql"));
    if (!f.open(QIODevice::ReadOnly)) aborta(QStringLiteral("sql/criazarn.sql não encontrado"));
    // Dropping first gives each run an empty database even after an earlier run left one.
    const QString script = QStringLiteral("DROP DATABASE IF EXISTS `%1`;\nCREATE DATABASE `%1` CHARACTER SET utf8mb4 "
                                          "COLLATE utf8mb4_general_ci;\nUSE `%1`;\n")
                               .arg(banco) +
                           QString::fromUtf8(f.readAll());
    QString erros;
    if (executaScript(QString(), script, &erros) != 0) aborta(QStringLiteral("criação do banco falhou: ") + erros);

    DialetoSql = QStringLiteral("MYSQL");
    ServidorBanco = QStringLiteral("127.0.0.1");
    NomeBanco = banco;
    UsuarioBanco = QStringLiteral("root");
    SenhaBanco = senha();
    // Set in this process's environment, so helper programs started by the tests inherit the port.
    qputenv("QUORVANE_PORTA", QByteArray::number(porta()));
    qunsetenv("QUORVANE_SOCKET");
    if (!ConectaBanco(DriversOdbc().first())) aborta(QStringLiteral("conexão falhou: ") + ErroConexao);
}

void executa(const QString& sql) {
    const ErroBanco e = Executa(sql);
    ASSERT_FALSE(e.falhou()) << qPrintable(sql) << "\n" << qPrintable(e.descricao);
}

void executa(const QStringList& sqls) {
    // A failed ASSERT returns only from the inner executa, so later statements still run.
    for (const QString& s : sqls) executa(s);
}

void limpa(const QStringList& tabelas) {
    // With checks off the tables can be emptied in any order despite foreign keys; the failed
    // ASSERT of one DELETE still lets the loop go on and checks come back on.
    Executa(QStringLiteral("SET FOREIGN_KEY_CHECKS=0"));
    for (const QString& t : tabelas) executa(QStringLiteral("DELETE FROM ") + t);
    Executa(QStringLiteral("SET FOREIGN_KEY_CHECKS=1"));
}

}  // namespace TestDb
