// The server's command-line tools as the program runs them: found in the
// client folder before the PATH, connected as the shared connection is,
// the password only in their environment, and their outcome read back.
#include "core/FerramentasBanco.h"
#include "core/Processos.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace FerramentasBanco;

namespace {

// Restores an environment variable when the test ends.
class Variavel {
public:
    // Records the old value and whether the variable was set before changing it; a null QByteArray
    // unsets the variable.
    Variavel(const char* nome, const QByteArray& valor) : nome_(nome), antes_(qgetenv(nome)), tinha_(qEnvironmentVariableIsSet(nome)) {
        if (valor.isNull()) qunsetenv(nome);
        else qputenv(nome, valor);
    }
    ~Variavel() {
        // Restores the original state, unsetting the variable if it was not set before, so one
        // test's port, socket or PATH never reaches the next.
        if (tinha_) qputenv(nome_, antes_);
        else qunsetenv(nome_);
    }

private:
    const char* nome_;
    QByteArray antes_;
    bool tinha_;
};

// Creates the parent folders, writes a shell script that exits 0 and marks it executable for the
// owner, so the search finds a runnable file of that name.
void executavel(const QString& arquivo) {
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner);
}

// Expected arguments joined by bars. With no server, the socket protocol is used with no socket
// path. "LocalHost", in any letter case, adds the socket from QUORVANE_SOCKET. An address uses TCP
// with the host and the port from QUORVANE_PORTA. The password never appears.
TEST(FerramentasBanco, ConectaComoAConexaoCompartilhada) {
    struct Caso {
        QString servidor;
        QByteArray socket;
        QString esperado;
    };
    const QString comuns = QStringLiteral("--user=root|--default-character-set=utf8mb4");
    const Caso casos[] = {
        {QString(), QByteArray(), QStringLiteral("--protocol=SOCKET|") + comuns},
        {QStringLiteral("LocalHost"), "/tmp/servidor.sock",
         QStringLiteral("--protocol=SOCKET|--socket=/tmp/servidor.sock|") + comuns},
        {QStringLiteral("127.0.0.1"), "/tmp/servidor.sock",
         QStringLiteral("--protocol=TCP|--host=127.0.0.1|--port=3399|") + comuns},
    };
    Variavel porta("QUORVANE_PORTA", "3399");
    for (const Caso& c : casos) {
        SCOPED_TRACE(qPrintable(c.servidor));
        // Declared inside the loop so the socket variable is restored after each case; the first
        // case's null value unsets it.
        Variavel socket("QUORVANE_SOCKET", c.socket);
        const QStringList args = ArgumentosConexao({c.servidor, QStringLiteral("root"), QStringLiteral("segredo")});
        EXPECT_EQ(args.join('|'), c.esperado);
    }
}

// PATH holds only the second folder, so the fallback is predictable. bin/mysql is found before the
// root mariadb, the root one wins once bin/mysql is removed, and with no folder the PATH copy is
// found. Neither place has a dump tool, so LocalizaDump returns empty.
TEST(FerramentasBanco, ProcuraNaPastaDoClienteAntesDoPath) {
    QTemporaryDir pasta, outra;
    const QString noBin = QDir(pasta.path()).filePath(QStringLiteral("bin/mysql"));
    const QString naRaiz = QDir(pasta.path()).filePath(QStringLiteral("mariadb"));
    executavel(noBin);
    executavel(naRaiz);
    executavel(QDir(outra.path()).filePath(QStringLiteral("mariadb")));
    Variavel path("PATH", outra.path().toLocal8Bit());
    EXPECT_EQ(LocalizaCliente(pasta.path()), noBin);  // "bin" first, whichever name
    ASSERT_TRUE(QFile::remove(noBin));
    EXPECT_EQ(LocalizaCliente(pasta.path()), naRaiz);
    EXPECT_EQ(LocalizaCliente(QString()), QDir(outra.path()).filePath(QStringLiteral("mariadb")));
    EXPECT_EQ(LocalizaDump(pasta.path()), QString());
}

// Needs a real client on the PATH and the test database; the port comes from TestDb.
TEST(FerramentasBanco, ASenhaViajaSoNoAmbiente) {
    const QString cliente = LocalizaCliente(QString());
    ASSERT_FALSE(cliente.isEmpty());
    Variavel porta("QUORVANE_PORTA", QByteArray::number(TestDb::porta()));
    const Acesso acesso{QStringLiteral("127.0.0.1"), QStringLiteral("root"), TestDb::senha()};
    EXPECT_FALSE(ArgumentosConexao(acesso).join(' ').contains(TestDb::senha()));

    ResultadoProcesso r = ExecutaSql(cliente, acesso, TestDb::nome(), QStringLiteral("SELECT DATABASE()"));
    EXPECT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    EXPECT_TRUE(r.saida.contains(TestDb::nome())) << qPrintable(r.saida);

    // A password left in the program's own environment is never used.
    Variavel herdada("MYSQL_PWD", TestDb::senha().toUtf8());
    // With an empty password passed, the client reports "using password: NO" even though MYSQL_PWD
    // holds the right one, so the inherited variable does not reach the tool.
    r = ExecutaSql(cliente, {acesso.servidor, acesso.usuario, QString()}, QString(), QStringLiteral("SELECT 1"));
    EXPECT_FALSE(r.sucesso);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("using password: NO"))) << qPrintable(r.mensagem);
}

TEST(Processos, ResultadoDoQueRodou) {
    QTemporaryDir pasta;
    const QString entrada = QDir(pasta.path()).filePath(QStringLiteral("entrada.txt"));
    QFile f(entrada);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ação\n");
    f.close();

    // cat echoes the given input file, so UTF-8 text goes in and out unchanged, and exit code 0
    // leaves the message empty.
    Processo cat{QStringLiteral("/bin/cat"), {}, {}, {}, entrada, QString()};
    ResultadoProcesso r = ExecutaProcesso(cat);
    EXPECT_TRUE(r.sucesso);
    EXPECT_EQ(r.saida, QStringLiteral("ação\n"));
    EXPECT_EQ(r.mensagem, QString());

    // A nonzero exit with nothing on standard error gives a message built from the exit code.
    Processo sai{QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}, {}, {}, {}, {}};
    r = ExecutaProcesso(sai);
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(r.codigoSaida, 3);
    EXPECT_EQ(r.mensagem, QStringLiteral("O programa terminou com o código 3."));

    // When the program writes to standard error, that text, without its newline, becomes the
    // message instead; the variable added to ambiente reaches the child.
    sai.argumentos = {QStringLiteral("-c"), QStringLiteral("echo \"$QUEM falhou\" >&2; exit 1")};
    sai.ambiente.insert(QStringLiteral("QUEM"), QStringLiteral("ferramenta"));
    EXPECT_EQ(ExecutaProcesso(sai).mensagem, QStringLiteral("ferramenta falhou"));

    // A program that does not exist never starts: iniciou is false, and the message begins with
    // the could-not-run text.
    Processo nenhum{QDir(pasta.path()).filePath(QStringLiteral("nao_existe")), {}, {}, {}, {}, {}};
    r = ExecutaProcesso(nenhum);
    EXPECT_FALSE(r.iniciou);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Não foi possível executar "))) << qPrintable(r.mensagem);
}

}  // namespace
