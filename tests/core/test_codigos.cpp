/*
 * Tests the code counters kept in TbCodigos, where GeraCodigo reads one column, adds one, writes
 * the result back and returns it left-padded with zeros to a minimum width. The check digit and
 * the municipal inscription are built on top of that counter. The fixture empties TbCodigos before
 * each test, and contador reads a stored value back directly. One test starts two child processes
 * that draw from the same column at once and checks that no code is handed out twice.
 */
#include "core/Codigos.h"
#include "core/Conexao.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Returns the text of the column in the first row, or a marker when the table has no row, so a
// missing row shows as its own value in a failed expectation.
QString contador(const QString& coluna) {
    Recordset rs(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM TbCodigos"));
    return rs.vazio() ? QStringLiteral("<sem linha>") : rs.texto(coluna);
}

class Codigos : public ::testing::Test {
protected:
    void SetUp() override { TestDb::limpa({QStringLiteral("TbCodigos")}); }
};

TEST_F(Codigos, TabelaVaziaCriaALinha) {
    // With no row, the first call creates it and returns 1 padded to width 2. The second call
    // reads that row back and gives "02", still one row.
    EXPECT_EQ(GeraCodigo(QStringLiteral("TbDistrito"), 2), QStringLiteral("01"));
    EXPECT_EQ(GeraCodigo(QStringLiteral("TbDistrito"), 2), QStringLiteral("02"));
    EXPECT_EQ(Recordset(QStringLiteral("SELECT * FROM TbCodigos")).recordCount(), 1);
    // Another column of the row just created starts at 1.
    EXPECT_EQ(GeraCodigo(QStringLiteral("TbLote"), 5), QStringLiteral("00001"));
}

TEST_F(Codigos, LarguraEPreenchimento) {
    TestDb::executa(QStringLiteral("INSERT INTO TbCodigos (TbDAM, TbReceita, TbDistrito) VALUES ('00001234', '999', '99')"));
    EXPECT_EQ(GeraCodigo(QStringLiteral("TbDAM"), 8), QStringLiteral("00001235"));
    EXPECT_EQ(contador(QStringLiteral("TbDAM")), QStringLiteral("00001235"));
    // The width is a minimum: 999 plus one is "1000" at width 3, not "000".
    EXPECT_EQ(GeraCodigo(QStringLiteral("TbReceita"), 3), QStringLiteral("1000"));  // never cut
    EXPECT_EQ(GeraCodigo(QStringLiteral("TbDistrito"), 2), QStringLiteral("100"));
    // A NULL column counts as zero, so its first code is 1 padded to ten digits.
    EXPECT_EQ(GeraCodigo(QStringLiteral("TbAvisoBaixa"), 10), QStringLiteral("0000000001"));  // null column
}

TEST_F(Codigos, DuasLinhasLeAUltimaEAtualizaAmbas) {
    TestDb::executa(QStringLiteral("INSERT INTO TbCodigos (TbLote) VALUES ('00007'), ('00010')"));
    // With two rows the value read is the last one's ("00010", not "00007"), and the new value is
    // written to both rows.
    EXPECT_EQ(GeraCodigo(QStringLiteral("TbLote"), 5), QStringLiteral("00011"));
    Recordset rs(QStringLiteral("SELECT TbLote FROM TbCodigos"));
    ASSERT_EQ(rs.recordCount(), 2);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) EXPECT_EQ(rs.texto(QStringLiteral("TbLote")), QStringLiteral("00011"));
}

TEST_F(Codigos, ColunaInexistenteOuInvalidaEhErro) {
    TestDb::executa(QStringLiteral("INSERT INTO TbCodigos (TbLote) VALUES ('1')"));
    EXPECT_THROW(GeraCodigo(QStringLiteral("NaoExiste"), 3), ErroExecucao);
    // A name carrying SQL is refused as a column, and the check below shows the stored counter is
    // still "1", so the text never ran as a statement.
    EXPECT_THROW(GeraCodigo(QStringLiteral("TbLote = '9'; --"), 3), ErroExecucao);
    EXPECT_EQ(contador(QStringLiteral("TbLote")), QStringLiteral("1"));
}

TEST_F(Codigos, DuasEstacoesAoMesmoTempoNuncaRepetem) {
    TestDb::executa(QStringLiteral("INSERT INTO TbCodigos (TbDAM) VALUES ('00000000')"));
    const int porProcesso = 150;
    QProcess a, b;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (QProcess* p : {&a, &b}) {
        p->setProcessEnvironment(env);
        // Each child gets the database name, the column and how many codes to draw, and prints one
        // code per line on its standard output.
        p->start(QStringLiteral(DESENHA_CODIGOS), {TestDb::nome(), QStringLiteral("TbDAM"), QString::number(porProcesso)});
    }
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
    }
    QSet<QString> todos;
    int total = 0;
    for (QProcess* p : {&a, &b}) {
        for (const QByteArray& l : p->readAllStandardOutput().split('\n')) {
            if (l.isEmpty()) continue;
            todos.insert(QString::fromLatin1(l));
            ++total;
        }
    }
    EXPECT_EQ(total, 2 * porProcesso);
    EXPECT_EQ(todos.size(), 2 * porProcesso);  // no code drawn twice
    // Both children together drew 300 codes from zero, so the counter ends at 300 padded to eight
    // digits.
    EXPECT_EQ(contador(QStringLiteral("TbDAM")), QStringLiteral("%1").arg(2 * porProcesso, 8, 10, QChar('0')));
}

TEST(DigitoVerificador, Modulo11) {
    struct Caso { const char* numero; const char* esperado; };
    // Each expected value is the number padded to seven digits followed by its check digit, which
    // is why "1" and "0000001" give the same result.
    const Caso casos[] = {
        {"1", "00000019"},        // 2*10 mod 11 = 9
        {"6", "00000060"},        // r = 10 is written 0
        {"0000001", "00000019"},
        {"1234567", "12345679"},  // 8+14+18+20+20+18+14 = 112; 1120 mod 11 = 9
        {"0", "00000000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalculaDigitoVerificador(QString::fromLatin1(c.numero)), QString::fromLatin1(c.esperado)) << c.numero;
}

TEST_F(Codigos, InscricaoMunicipalComDigito) {
    // The first inscription stores "0000001" in the counter without its digit, and returns it with
    // check digit 9 appended.
    EXPECT_EQ(GeraInscricaoMunicipal(), QStringLiteral("00000019"));
    EXPECT_EQ(contador(QStringLiteral("Inscricao_Municipal")), QStringLiteral("0000001"));
}

}  // namespace
