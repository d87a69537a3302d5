/*
 * Finds the database client and dump programs and runs them. Each run starts from processo, which
 * takes the connection options from ArgumentosConexao and puts the password into MYSQL_PWD.
 * ExecutaSql, ExecutaScript and GeraDump then add their own options and hand the Processo to
 * ExecutaProcesso. Localiza tries the client folder's bin, then the folder itself, then the PATH.
 */
#include "FerramentasBanco.h"

#include "Conexao.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace FerramentasBanco {

namespace {

// An empty folder gives an empty result, so a blank pastaMySql skips both folder passes. A name
// that is a directory or is not executable is passed over.
QString executavel(const QString& pasta, const QString& nome) {
    if (pasta.isEmpty()) return QString();
    const QFileInfo f(QDir(pasta).filePath(nome));
    return f.isFile() && f.isExecutable() ? f.absoluteFilePath() : QString();
}

Processo processo(const QString& programa, const Acesso& acesso) {
    Processo p;
    p.programa = programa;
    p.argumentos = ArgumentosConexao(acesso);
    // An empty password is no password; an inherited one is never used.
    if (acesso.senha.isEmpty()) p.semAmbiente << QStringLiteral("MYSQL_PWD");
    else p.ambiente.insert(QStringLiteral("MYSQL_PWD"), acesso.senha);
    return p;
}

}  // namespace

QString PastaBin(const QString& pastaMySql) {
    // cleanPath removes doubled separators, so "C:/db/" gives "C:/db/bin".
    return pastaMySql.isEmpty() ? QString() : QDir::cleanPath(QDir(pastaMySql).filePath(QStringLiteral("bin")));
}

QString Localiza(const QStringList& nomes, const QString& pastaMySql) {
    // Every name is tried in bin, then in the folder, before the PATH is searched. With mysql in
    // bin and mariadb on the PATH, the mysql in bin is returned.
    for (const QString& pasta : {PastaBin(pastaMySql), pastaMySql})
        for (const QString& n : nomes)
            if (const QString c = executavel(pasta, n); !c.isEmpty()) return c;
    for (const QString& n : nomes)
        if (const QString c = QStandardPaths::findExecutable(n); !c.isEmpty()) return c;
    return QString();
}

QString LocalizaCliente(const QString& pastaMySql) {
    return Localiza({QStringLiteral("mariadb"), QStringLiteral("mysql")}, pastaMySql);
}

QString LocalizaDump(const QString& pastaMySql) {
    return Localiza({QStringLiteral("mariadb-dump"), QStringLiteral("mysqldump")}, pastaMySql);
}

QStringList ArgumentosConexao(const Acesso& acesso) {
    // A server that is blank after trimming becomes localhost, so " " takes the socket branch.
    const QString servidor = acesso.servidor.trimmed().isEmpty() ? QStringLiteral("localhost") : acesso.servidor.trimmed();
    QStringList a;
    // As the ODBC connection: "localhost" is the local socket, any other
    // name a TCP connection on the configured port.
    if (servidor.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) {
        a << QStringLiteral("--protocol=SOCKET");
        const QString socket = qEnvironmentVariable("QUORVANE_SOCKET");
        // Without QUORVANE_SOCKET no --socket option is passed, and the tool uses its own default
        // socket.
        if (!socket.isEmpty()) a << QStringLiteral("--socket=") + socket;
    } else {
        a << QStringLiteral("--protocol=TCP") << QStringLiteral("--host=") + servidor
          << QStringLiteral("--port=") + QString::number(PortaBanco());
    }
    a << QStringLiteral("--user=") + acesso.usuario << QStringLiteral("--default-character-set=utf8mb4");
    return a;
}

QString NomeSql(const QString& banco) {
    QString n = banco;
    // Backticks inside the name are doubled so they cannot end the quoting: a`b gives `a``b`.
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

ResultadoProcesso ExecutaSql(const QString& cliente, const Acesso& acesso, const QString& banco, const QString& sql) {
    Processo p = processo(cliente, acesso);
    p.argumentos << QStringLiteral("--batch") << QStringLiteral("--execute=") + sql;
    // An empty banco adds no --database option, so the statements run with no default database.
    if (!banco.isEmpty()) p.argumentos << QStringLiteral("--database=") + banco;
    return ExecutaProcesso(p);
}

ResultadoProcesso ExecutaScript(const QString& cliente, const Acesso& acesso, const QString& banco,
                                const QString& arquivo) {
    Processo p = processo(cliente, acesso);
    p.argumentos << QStringLiteral("--batch") << QStringLiteral("--database=") + banco;
    p.arquivoEntrada = arquivo;
    return ExecutaProcesso(p);
}

ResultadoProcesso GeraDump(const QString& dump, const Acesso& acesso, const QString& banco, const QString& arquivo) {
    Processo p = processo(dump, acesso);
    p.argumentos << QStringLiteral("--lock-all-tables") << QStringLiteral("--net_buffer_length=100k")
                 << QStringLiteral("--hex-blob") << QStringLiteral("--routines")
                 << QStringLiteral("--result-file=") + arquivo << QStringLiteral("--") << banco;
    return ExecutaProcesso(p);
}

}  // namespace FerramentasBanco
