#pragma once
// The test database: every test program gets a fresh database of its own,
// created from the project's creation script on the private server that the
// test command started, and the shared connection opened on it.

#include <QString>
#include <QStringList>

namespace TestDb {

// Creates (fresh) the database of this test program and opens the shared
// connection on it. Called once by the test main.
void prepara();

// Name of this program's database.
QString nome();

// Empties the given tables (seed rows included: a test that needs the
// parameter or counter row inserts its own).
void limpa(const QStringList& tabelas);

// Runs SQL statements, failing the test on any error.
void executa(const QString& sql);
void executa(const QStringList& sqls);

// Runs a whole SQL script through the database client (DELIMITER, several
// statements); returns the client's exit code and its error output.
int executaScript(const QString& banco, const QString& script, QString* erros = nullptr);

// Port, password and client program of the test server.
int porta();
QString senha();
QString cliente();

}  // namespace TestDb
