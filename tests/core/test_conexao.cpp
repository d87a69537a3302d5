/*
 * Tests the database layer against the test server. Recordset reads rows, Executa and
 * ExecutaComValores write, and Aspas, FormataValorSql and FormataDataSql build literal SQL text.
 * Transactions are covered both through the free functions and through the scoped Transacao guard,
 * along with how the connection string is built and how a reconnect works. The fixture creates
 * TbTesteConexao once per suite and empties it before each test. Tests that change the global
 * connection variables put them back and reconnect before they end, because later tests go on
 * using that connection.
 */
#include "core/Configuracao.h"
#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Programa.h"
#include "core/Transacao.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Conexao : public ::testing::Test {
protected:
    // IF NOT EXISTS lets the suite run again against a database that already has the table; the
    // columns cover a fixed-width key, text, decimal, date, blob, long text and double.
    static void SetUpTestSuite() {
        TestDb::executa(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS TbTesteConexao (Cod CHAR(6) NOT NULL PRIMARY KEY, Nome VARCHAR(60), "
            "Valor DECIMAL(12,2), Quando DATE, Foto MEDIUMBLOB, Obs TEXT, Area DOUBLE)"));
    }
    // Emptied before every test so row counts and key values start from nothing.
    void SetUp() override { TestDb::executa(QStringLiteral("DELETE FROM TbTesteConexao")); }
};

TEST_F(Conexao, TextosAcentosEDecimaisIdaEVolta) {
    // The name holds an apostrophe and a backslash that Aspas must escape; the amount arrives in
    // the Brazilian form "1.234.567,89" and the date as dd/mm/yyyy, and this line adds the quotes
    // around the date.
    TestDb::executa(QStringLiteral("INSERT INTO TbTesteConexao (Cod, Nome, Valor, Quando) VALUES (") +
                    Aspas(QStringLiteral("000001")) + ',' + Aspas(QStringLiteral("JOÃO D'ÁVILA \\ AÇÚCAR")) + ',' +
                    FormataValorSql(QStringLiteral("1.234.567,89")) + ",'" +
                    FormataDataSql(QStringLiteral("05/03/2024")) + "')");
    Recordset rs(QStringLiteral("SELECT * FROM TbTesteConexao WHERE Cod = ") + Aspas(QStringLiteral("000001")));
    ASSERT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    ASSERT_EQ(rs.recordCount(), 1);
    // Column names are looked up regardless of case: "nome" and "VALOR" find Nome and Valor.
    EXPECT_EQ(rs.texto(QStringLiteral("nome")), QStringLiteral("JOÃO D'ÁVILA \\ AÇÚCAR"));
    // 1.234.567,89 is 123456789 centavos.
    EXPECT_EQ(rs.decimal(QStringLiteral("VALOR")), Decimal::fromCentavos(123456789));
    EXPECT_EQ(rs.data(QStringLiteral("Quando")), QDate(2024, 3, 5));
    // Foto was not given in the INSERT, so it reads as null; an unknown column throws instead of
    // giving an empty value.
    EXPECT_TRUE(rs.nulo(QStringLiteral("Foto")));
    EXPECT_THROW(rs.valor(QStringLiteral("NaoExiste")), ErroExecucao);
}

TEST_F(Conexao, ValoresVinculadosEFotoGrande) {
    // About 1.5 MiB of random bytes, with a zero byte forced at position 10, so a blob cut at the
    // first NUL or at a buffer size would not compare equal.
    QByteArray foto(1500 * 1024, Qt::Uninitialized);
    for (int i = 0; i < foto.size(); ++i) foto[i] = char(QRandomGenerator::global()->bounded(256));
    foto[10] = '\0';
    const ErroBanco e = ExecutaComValores(
        QStringLiteral("INSERT INTO TbTesteConexao (Cod, Nome, Valor, Foto) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("000002"), QStringLiteral("MARIA ÇÃO"), QVariant::fromValue(Decimal::fromCentavos(1999)), foto});
    ASSERT_FALSE(e.falhou()) << qPrintable(e.descricao);
    Recordset rs;
    ASSERT_TRUE(rs.abre(QStringLiteral("SELECT * FROM TbTesteConexao WHERE Cod = ?"), {QStringLiteral("000002")}));
    ASSERT_EQ(rs.recordCount(), 1);  // a bound text matches a CHAR(6) column exactly
    EXPECT_EQ(rs.texto(QStringLiteral("Nome")), QStringLiteral("MARIA ÇÃO"));
    // toSql writes the amount with a dot and two decimals: 1999 centavos becomes "19.99".
    EXPECT_EQ(rs.decimal(QStringLiteral("Valor")).toSql(), QStringLiteral("19.99"));
    EXPECT_EQ(rs.bytes(QStringLiteral("Foto")), foto);
}

// An empty text bound is the empty text, not NULL: a comparison with it
// (a report's selection "{Tabela.Campo} <> ''") finds the rows it should,
// and a bound null stays null.
TEST_F(Conexao, TextoVazioVinculadoNaoViraNulo) {
    // The empty QString is bound for Nome and a default QVariant for Obs; the query below tells
    // the two apart.
    ASSERT_FALSE(ExecutaComValores(QStringLiteral("INSERT INTO TbTesteConexao (Cod, Nome, Obs) VALUES (?, ?, ?)"),
                                   {QStringLiteral("000003"), QString(""), QVariant()})
                     .falhou());
    Recordset rs(QStringLiteral("SELECT Nome IS NULL AS NomeNulo, Obs IS NULL AS ObsNula FROM TbTesteConexao"));
    ASSERT_EQ(rs.recordCount(), 1);
    // 0 means Nome is not null; for Obs, 1 means the bound null stayed null.
    EXPECT_EQ(rs.inteiro(QStringLiteral("NomeNulo")), 0);
    EXPECT_EQ(rs.inteiro(QStringLiteral("ObsNula")), 1);
    Recordset diferente;
    // Both comparisons with a bound empty text find the one row; a Nome stored as NULL would match
    // neither.
    ASSERT_TRUE(diferente.abre(QStringLiteral("SELECT Cod FROM TbTesteConexao WHERE Cod <> ?"), {QString("")}));
    EXPECT_EQ(diferente.recordCount(), 1);
    Recordset igual;
    ASSERT_TRUE(igual.abre(QStringLiteral("SELECT Cod FROM TbTesteConexao WHERE Nome = ?"), {QString("")}));
    EXPECT_EQ(igual.recordCount(), 1);
}

// An amount the column cannot hold never reaches the server as a bound value.
TEST_F(Conexao, ValorVinculadoGrandeDemaisRecusadoAntes) {
    const ErroBanco e = ExecutaComValores(QStringLiteral("INSERT INTO TbTesteConexao (Cod, Valor) VALUES (?, ?)"),
                                          {QStringLiteral("000007"), QVariant::fromValue(Decimal(10000000000LL))});
    ASSERT_TRUE(e.falhou());
    EXPECT_EQ(e.numero, ErroEstouro);
    EXPECT_TRUE(e.descricao.contains(QStringLiteral("10.000.000.000,00"))) << qPrintable(e.descricao);
    EXPECT_TRUE(Recordset(QStringLiteral("SELECT * FROM TbTesteConexao")).vazio());
    EXPECT_FALSE(ConexaoPerdida());
}

// A character beyond the Basic Multilingual Plane inside the statement's text
// arrives as its UTF-8 bytes, as it does as a bound value; so do the other
// characters of the same statement. The session is strict and keeps the
// backslash an escape, whatever the server's defaults.
TEST_F(Conexao, EmojiNoTextoDoComandoChegaComoOsSeusBytes) {
    const QString nome = QStringLiteral("🙂 JOSÉ € 𝄞");
    const QByteArray utf8 = QByteArrayLiteral("\xF0\x9F\x99\x82 JOS\xC3\x89 \xE2\x82\xAC \xF0\x9D\x84\x9E");
    // Confirms the expected bytes match the literal, so a hex mismatch below points at the
    // database path.
    ASSERT_EQ(nome.toUtf8(), utf8);
    TestDb::executa(QStringLiteral("INSERT INTO TbTesteConexao (Cod, Nome) VALUES ('000020', ") + Aspas(nome) + ')');
    ASSERT_FALSE(ExecutaComValores(QStringLiteral("INSERT INTO TbTesteConexao (Cod, Nome) VALUES ('000021', ?)"), {nome})
                     .falhou());
    Recordset rs(QStringLiteral("SELECT Cod, HEX(Nome) AS H, Nome FROM TbTesteConexao ORDER BY Cod"));
    ASSERT_EQ(rs.recordCount(), 2);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // Both rows, one written as literal text and one as a bound value, must hold the same
        // UTF-8 bytes and read back as the same text.
        EXPECT_EQ(rs.texto(QStringLiteral("H")), QString::fromLatin1(utf8.toHex().toUpper())) << qPrintable(rs.texto(QStringLiteral("Cod")));
        EXPECT_EQ(rs.texto(QStringLiteral("Nome")), nome);
    }
    // Found again by a condition written with the same character.
    EXPECT_EQ(Recordset(QStringLiteral("SELECT Cod FROM TbTesteConexao WHERE Nome = ") + Aspas(nome)).recordCount(), 2);

    // Reads the session's SQL mode and connection character set to check how the connection was
    // set up.
    Recordset modo(QStringLiteral("SELECT @@SESSION.sql_mode AS M, @@character_set_connection AS C"));
    const QStringList modos = modo.texto(QStringLiteral("M")).split(',');
    EXPECT_TRUE(modos.contains(QStringLiteral("STRICT_ALL_TABLES"))) << qPrintable(modo.texto(QStringLiteral("M")));
    EXPECT_FALSE(modos.contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));
    EXPECT_EQ(modo.texto(QStringLiteral("C")), QStringLiteral("utf8mb4"));

    // Too long for its column: refused in Portuguese, nothing cut.
    const ErroBanco e = Executa(QStringLiteral("UPDATE TbTesteConexao SET Nome = ") + Aspas(QString(61, QChar('x'))) +
                                QStringLiteral(" WHERE Cod = '000020'"));
    ASSERT_TRUE(e.falhou());
    EXPECT_EQ(e.nativo, 1406);
    EXPECT_EQ(e.descricao, QStringLiteral("O texto informado é longo demais para o campo Nome: nada foi gravado."));
    EXPECT_EQ(Recordset(QStringLiteral("SELECT Nome FROM TbTesteConexao WHERE Cod = '000020'")).texto(QStringLiteral("Nome")),
              nome);
}

TEST_F(Conexao, TextoLongoComAcentosEColunaDouble) {
    QString longo;
    // 3000 pieces of accented text make a value far longer than a short buffer, held in the TEXT
    // column.
    for (int i = 0; i < 3000; ++i) longo += QStringLiteral("ÇÃO-%1 ").arg(i);
    TestDb::executa(QStringLiteral("INSERT INTO TbTesteConexao (Cod, Obs, Area) VALUES ('000009', ") + Aspas(longo) +
                    QStringLiteral(", 1234.5)"));
    Recordset rs(QStringLiteral("SELECT Obs, Area FROM TbTesteConexao"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.texto(QStringLiteral("Obs")), longo);
    // The DOUBLE 1234.5 is read as a Decimal of 123450 centavos.
    EXPECT_EQ(rs.decimal(QStringLiteral("Area")), Decimal::fromCentavos(123450));
}

TEST_F(Conexao, ErroDoServidorTemNumeroETexto) {
    TestDb::executa(QStringLiteral("INSERT INTO TbTesteConexao (Cod) VALUES ('000003')"));
    // A repeated primary key comes back as ErroComandoBanco with native code 1062 and the server's
    // own text kept in the description.
    const ErroBanco e = Executa(QStringLiteral("INSERT INTO TbTesteConexao (Cod) VALUES ('000003')"));
    ASSERT_TRUE(e.falhou());
    EXPECT_EQ(e.numero, ErroComandoBanco);
    EXPECT_EQ(e.nativo, 1062);
    EXPECT_TRUE(e.descricao.contains(QStringLiteral("Duplicate"))) << qPrintable(e.descricao);

    Recordset rs;
    // A failed query makes abre return false and leaves the server error, 1146 for a missing
    // table, on the recordset.
    EXPECT_FALSE(rs.abre(QStringLiteral("SELECT * FROM TabelaQueNaoExiste")));
    EXPECT_EQ(rs.erro().nativo, 1146);
}

TEST_F(Conexao, TransacaoDesfeitaNaoDeixaNada) {
    ASSERT_FALSE(IniciaTransacao().falhou());
    EXPECT_TRUE(EmTransacao());
    TestDb::executa(QStringLiteral("INSERT INTO TbTesteConexao (Cod) VALUES ('000004')"));
    // After the rollback the INSERT made inside the transaction is gone, and the transaction state
    // is cleared.
    ASSERT_FALSE(DesfazTransacao().falhou());
    EXPECT_FALSE(EmTransacao());
    EXPECT_TRUE(Recordset(QStringLiteral("SELECT * FROM TbTesteConexao")).vazio());

    ASSERT_FALSE(IniciaTransacao().falhou());
    TestDb::executa(QStringLiteral("INSERT INTO TbTesteConexao (Cod) VALUES ('000005')"));
    ASSERT_FALSE(ConfirmaTransacao().falhou());
    EXPECT_EQ(Recordset(QStringLiteral("SELECT * FROM TbTesteConexao")).recordCount(), 1);
}

TEST_F(Conexao, ContagemConhecidaAntesDeLerEPercurso) {
    for (int i = 1; i <= 3; ++i)
        TestDb::executa(QStringLiteral("INSERT INTO TbTesteConexao (Cod, Valor) VALUES ('%1', %2)").arg(i, 6, 10, QChar('0')).arg(i));
    Recordset rs(QStringLiteral("SELECT Cod FROM TbTesteConexao ORDER BY Cod"));
    ASSERT_EQ(rs.recordCount(), 3);
    QStringList vistos;
    // A column named with its table in front ("TbTesteConexao.Cod") is found as well.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) vistos << rs.texto(QStringLiteral("TbTesteConexao.Cod"));
    EXPECT_EQ(vistos, (QStringList{"000001", "000002", "000003"}));
    rs.moveLast();
    EXPECT_EQ(rs.texto(QStringLiteral("Cod")), QStringLiteral("000003"));
}

TEST(StringConexao, MontadaComODriverEAsVariaveis) {
    // The globals are saved first and restored after the checks, because the rest of the run
    // connects with them.
    const QString b = NomeBanco, s = ServidorBanco, u = UsuarioBanco, p = SenhaBanco;
    NomeBanco = QStringLiteral("zarn");
    ServidorBanco = QStringLiteral("servidor");
    UsuarioBanco = QStringLiteral("root");
    SenhaBanco = QStringLiteral("a;b}c=d {e}");
    qputenv("QUORVANE_PORTA", "3306");
    // Each value is put inside braces with every "}" doubled, so "a;b}c=d {e}" becomes "{a;b}}c=d
    // {e}}}"; the ";" and "=" inside it stay part of the password.
    EXPECT_EQ(MontaStringConexao(QStringLiteral("MariaDB ODBC 3.0 Driver")),
              QStringLiteral("driver={MariaDB ODBC 3.0 Driver};database={zarn};server={servidor};port={3306};"
                             "uid={root};password={a;b}}c=d {e}}};option=3;PersistSecurity Info=true;charset=utf8mb4"));
    // "}}" becomes "{", then "}}}}", then "}".
    EXPECT_EQ(ValorOdbc(QStringLiteral("}}")), QStringLiteral("{}}}}}"));
    NomeBanco = b;
    ServidorBanco = s;
    UsuarioBanco = u;
    SenhaBanco = p;
    // Points the port back at the test server before reconnecting.
    qputenv("QUORVANE_PORTA", QByteArray::number(TestDb::porta()));
    EXPECT_TRUE(ConectaBanco(DriversOdbc().first()));  // already open counts as success
}

// A password holding ";", "}", "=", "{" and blanks, kept in the configuration
// file, read back and handed to the program's own connection: the user
// connects, and what follows a ";" in the password never reaches the driver
// as an option (neither a database of its own nor a statement to run at
// connection).
TEST(StringConexao, SenhaComSeparadoresConecta) {
    // At most the forty characters the configuration file keeps.
    const QString senha = QStringLiteral("a;database=mysql;INITSTMT=SET @v=1;} =");
    // The configuration file keeps at most forty characters of password.
    ASSERT_LE(senha.size(), 40);
    // The user name is taken from the test database name, so each test database has its own user.
    const QString usuario = QStringLiteral("hostil_") + TestDb::nome().right(20);
    // Dropping first keeps a user left by an earlier run from making CREATE USER fail.
    TestDb::executa(QStringLiteral("DROP USER IF EXISTS ") + Aspas(usuario) + QStringLiteral("@'127.0.0.1'"));
    TestDb::executa(QStringLiteral("CREATE USER ") + Aspas(usuario) + QStringLiteral("@'127.0.0.1' IDENTIFIED BY ") +
                    Aspas(senha));
    TestDb::executa(QStringLiteral("GRANT ALL ON `") + TestDb::nome() + QStringLiteral("`.* TO ") + Aspas(usuario) +
                    QStringLiteral("@'127.0.0.1'"));

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    Programa::definePasta(pasta.path());
    const QString banco = NomeBanco, usuarioAntes = UsuarioBanco, senhaAntes = SenhaBanco;
    QString gravada = senha;
    ASSERT_TRUE(GravaConfiguracao(gravada, QString()));
    // Cleared so the check below shows the password came from the file just written.
    SenhaBanco.clear();
    ASSERT_TRUE(LeConfiguracao());
    // Moves the program's folder back off the temporary directory before that directory is
    // removed.
    Programa::definePasta(QString());
    EXPECT_EQ(SenhaBanco, senha);
    NomeBanco = banco;
    ServidorBanco = QStringLiteral("127.0.0.1");
    UsuarioBanco = usuario;

    // Closed first because an open connection already counts as success, and the new credentials
    // would never be used.
    FechaConexao();
    const bool conectou = ConectaBanco(DriversOdbc().first());
    EXPECT_TRUE(conectou) << qPrintable(ErroConexao);
    if (conectou) {
        Recordset rs(QStringLiteral("SELECT CURRENT_USER() AS Quem, DATABASE() AS Banco, @v IS NULL AS Limpa, "
                                    "@@character_set_client AS Conjunto"));
        ASSERT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
        EXPECT_EQ(rs.texto(QStringLiteral("Quem")), usuario + QStringLiteral("@127.0.0.1"));
        EXPECT_EQ(rs.texto(QStringLiteral("Banco")), TestDb::nome());
        // Banco equal to the test database shows "database=mysql" was not taken as an option, and
        // a null @v shows the INITSTMT piece never ran.
        EXPECT_EQ(rs.inteiro(QStringLiteral("Limpa")), 1);
        EXPECT_EQ(rs.texto(QStringLiteral("Conjunto")), QStringLiteral("utf8mb4"));
    }

    // Reconnects as the original user so the tests that follow find the usual connection.
    FechaConexao();
    UsuarioBanco = usuarioAntes;
    SenhaBanco = senhaAntes;
    ASSERT_TRUE(ConectaBanco(DriversOdbc().first())) << qPrintable(ErroConexao);
    TestDb::executa(QStringLiteral("DROP USER ") + Aspas(usuario) + QStringLiteral("@'127.0.0.1'"));
}

}  // namespace

namespace {

// Counts the rows of the test table through a fresh Recordset.
int contaLinhas() {
    Recordset rs(QStringLiteral("SELECT COUNT(*) AS n FROM TbTesteConexao"));
    return int(rs.inteiro(QStringLiteral("n")));
}

}  // namespace

// The scoped guard: rolled back unless confirmed, joined when one is open.
TEST_F(Conexao, TransacaoDesfeitaSemConfirmarEAninhada) {
    {
        // A guard opened with no transaction running owns one, and leaving the block without
        // confirma rolls it back.
        Transacao t;
        ASSERT_FALSE(t.erro().falhou());
        ASSERT_TRUE(t.propria());
        TestDb::executa(QStringLiteral("INSERT INTO TbTesteConexao (Cod) VALUES ('000010')"));
    }
    EXPECT_FALSE(EmTransacao());
    EXPECT_EQ(contaLinhas(), 0);
    {
        Transacao externa;
        {
            // Inside an open transaction the guard joins it; its confirma does not commit, and the
            // outer guard's confirma does.
            Transacao interna;
            EXPECT_FALSE(interna.propria());
            TestDb::executa(QStringLiteral("INSERT INTO TbTesteConexao (Cod) VALUES ('000011')"));
            EXPECT_FALSE(interna.confirma().falhou());
            EXPECT_TRUE(EmTransacao());  // the outer guard still owns it
        }
        EXPECT_FALSE(externa.confirma().falhou());
    }
    EXPECT_EQ(contaLinhas(), 1);
    try {
        // Unwinding through the exception destroys the unconfirmed guard, so row 000012 is rolled
        // back and the count stays at 1.
        Transacao t;
        TestDb::executa(QStringLiteral("INSERT INTO TbTesteConexao (Cod) VALUES ('000012')"));
        throw ErroExecucao(ErroGeralBanco, QStringLiteral("falha forçada"));
    } catch (const ErroExecucao&) {
    }
    EXPECT_EQ(contaLinhas(), 1);
}

// The same text saved and read back in many fresh processes: a fault that
// depends on what a process happens to hold in memory, or on how it sets up
// its connection, shows in some of them even when it never shows twice in one.
TEST(IdaEVolta, TextoComAspasBarraCuringasEAcentosEmProcessosNovos) {
    // Starts from one known district, so every child process sees the same data.
    TestDb::executa(QStringLiteral("delete from TbDistrito"));
    TestDb::executa(QStringLiteral("insert into TbDistrito values ('01', 'CENTRO')"));
    const int processos = 40;
    QStringList falhas;
    for (int i = 0; i < processos; ++i) {
        QProcess p;
        // Each child gets the database name and returns a nonzero code, or ends abnormally, when
        // what it read back differs from what it saved.
        p.start(QStringLiteral(IDA_E_VOLTA), {TestDb::nome()});
        ASSERT_TRUE(p.waitForFinished(60000));
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            falhas << QString::fromUtf8(p.readAllStandardError()).trimmed();
    }
    // Collects every failing child's error output, so the message shows how many of the forty
    // failed and why.
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " de " << processos << ": " << qPrintable(falhas.join(" | "));
}
