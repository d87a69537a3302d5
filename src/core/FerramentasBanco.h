#pragma once
// The database server's command-line tools, run directly and waited for: the
// client (mariadb or mysql) that runs a script and the dump tool (mariadb-dump
// or mysqldump) that copies a database. They reach the server as the shared
// connection does (the server, QUORVANE_PORTA, QUORVANE_SOCKET) and get the
// password through their environment, never on their command line.

#include "Processos.h"

#include <QString>
#include <QStringList>

namespace FerramentasBanco {

// Where the tools are looked for in the client folder: its "bin" subfolder.
QString PastaBin(const QString& pastaMySql);

// The first of the programs found in the client folder's "bin", then in the
// folder itself, then on the PATH; empty when none is found.
QString Localiza(const QStringList& nomes, const QString& pastaMySql);
QString LocalizaCliente(const QString& pastaMySql);   // mariadb, mysql
QString LocalizaDump(const QString& pastaMySql);      // mariadb-dump, mysqldump

// Where a tool connects: the server ("localhost" when none is set, which
// means the local socket, as for the connection), its user and password.
struct Acesso {
    QString servidor;
    QString usuario;
    QString senha;
};

// The connection options of a tool: on "localhost" the local socket
// (QUORVANE_SOCKET when set), elsewhere TCP on PortaBanco(); the user; texts
// in utf8mb4.
QStringList ArgumentosConexao(const Acesso& acesso);

// Runs SQL statements given as text through the client (on no database when
// banco is empty).
ResultadoProcesso ExecutaSql(const QString& cliente, const Acesso& acesso, const QString& banco, const QString& sql);
// Runs a script file through the client on the database.
ResultadoProcesso ExecutaScript(const QString& cliente, const Acesso& acesso, const QString& banco,
                                const QString& arquivo);
// Dumps the database into the file: its tables, rows (pictures in
// hexadecimal) and routines, all tables locked meanwhile. The dump makes no
// database of its own, so it can be read back into a database of any name.
ResultadoProcesso GeraDump(const QString& dump, const Acesso& acesso, const QString& banco, const QString& arquivo);

// A database name quoted for SQL text (`name`).
QString NomeSql(const QString& banco);

}  // namespace FerramentasBanco
