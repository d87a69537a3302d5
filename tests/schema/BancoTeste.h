#pragma once
// Helpers of the schema tests: databases made from a script, and the layout
// of a database as comparable lines.

#include <QString>
#include <QStringList>

namespace BancoTeste {

// Text of a file of the project.
QString leArquivo(const QString& caminho);
QString scriptCriacao();   // sql/criazarn.sql
QString scriptAntigo();    // the older database of the fixtures

// Makes `banco` anew from the script; fails the test on an error.
void recria(const QString& banco, const QString& script);
// Makes the test program's own database anew from the script and points the
// shared connection at it again.
void recriaProprio(const QString& script);

// The layout of a database, one line per table, column, key and index part,
// each naming the table, so that two databases compare line by line.
QStringList estrutura(const QString& banco);
// The lines of `a` missing from `b`, for the failure messages.
QStringList falta(const QStringList& a, const QStringList& b);
// One checksum line per table of the connected database.
QStringList somasDosDados();

// The first column of the first row of a query on the shared connection;
// "<null>" for null, "<nenhuma linha>" without rows.
QString valorDe(const QString& sql);

}  // namespace BancoTeste
