/*
 * Tests the configuration file: GravaConfiguracao writes it into a temporary folder, and
 * LeConfiguracao reads it back into the globals NomeBanco, SenhaBanco, PastaMySql, ServidorBanco
 * and ExtensoesRetorno. ScriptMensagens records each message box instead of showing it, so the
 * tests can check text, title, icon and whether the program was told to close. The fixture points
 * Programa at a fresh folder before every test, so there is no file until a test writes one.
 * Criptografa and Decriptografa with ChaveCifra are also checked on their own, for the bytes the
 * enciphered password can hold.
 */
#include "core/Configuracao.h"
#include "core/Globals.h"
#include "core/Programa.h"
#include "support/ScriptMensagens.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Configuracao : public ::testing::Test {
protected:
    // The globals get known values so each test can tell which ones the reading changed;
    // NomeBanco's value is the one the written file carries back.
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        Programa::definePasta(pasta.path());
        NomeBanco = QStringLiteral("zarn");
        SenhaBanco.clear();
        PastaMySql.clear();
        ServidorBanco.clear();
    }
    // The folder is reset because the QTemporaryDir it pointed to is removed with the fixture.
    void TearDown() override { Programa::definePasta(QString()); }

    // Writes raw bytes, so a test can hand the reader lines the writer never produces; a failed
    // ASSERT here only leaves this helper, not the test.
    void escreve(const QByteArray& conteudo) {
        QFile f(ArquivoConfiguracao());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QByteArray conteudo() {
        QFile f(ArquivoConfiguracao());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir pasta;
    ScriptMensagens msg;
};

TEST_F(Configuracao, GravadoELidoDeVolta) {
    QString senha;
    // The password is passed by reference: an empty one is replaced by the default, and the caller
    // gets that default back.
    ASSERT_TRUE(GravaConfiguracao(senha, QStringLiteral("/usr/bin")));
    EXPECT_EQ(senha, QStringLiteral("KOLT2730562"));  // the caller receives the default

    // The expected layout is a '#' and 63 dashes, CRLF line ends (14 in all), and no server line
    // when ServidorBanco is empty.
    const QByteArray bruto = conteudo();
    EXPECT_TRUE(bruto.startsWith("#" + QByteArray(63, '-') + "\r\n# quorvane.ini\r\n"));
    EXPECT_EQ(bruto.count("\r\n"), 14);
    EXPECT_TRUE(bruto.contains(QStringLiteral("# Arquivo de configuração do Ulmarisco").toLatin1()));
    EXPECT_TRUE(bruto.contains("DATABASE NAME           zarn\r\n"));
    EXPECT_FALSE(bruto.contains("IP SERVIDOR"));

    // Cleared so that "zarn" after the reading can only have come from the file.
    NomeBanco.clear();
    ASSERT_TRUE(LeConfiguracao());
    EXPECT_TRUE(msg.mostradas.isEmpty());
    EXPECT_EQ(ServidorBanco, QStringLiteral("localhost"));
    EXPECT_EQ(NomeBanco, QStringLiteral("zarn"));
    EXPECT_EQ(SenhaBanco, QStringLiteral("KOLT2730562"));
    EXPECT_EQ(PastaMySql, QStringLiteral("/usr/bin"));
    EXPECT_EQ(ExtensoesRetorno[1], QStringLiteral(".RET"));
    EXPECT_EQ(ExtensoesRetorno[2], QStringLiteral(".C00"));
    for (int i = 3; i <= 10; ++i) EXPECT_EQ(ExtensoesRetorno[i], QStringLiteral(".RET"));
}

TEST_F(Configuracao, SenhaDigitadaVoltaIgual) {
    QString senha = QStringLiteral("s3nh@ Forte~!");
    ASSERT_TRUE(GravaConfiguracao(senha, QString()));
    ASSERT_TRUE(LeConfiguracao());
    EXPECT_EQ(SenhaBanco, QStringLiteral("s3nh@ Forte~!"));
}

TEST_F(Configuracao, SenhaQueNaoVoltariaEhRecusada) {
    // Three passwords the file could not give back unchanged: one over 40 characters, one with
    // non-ASCII letters, one with a tab. Each must be refused before anything is written.
    for (const QString& s : {QString(41, 'a'), QStringLiteral("ção"), QStringLiteral("a\tb")}) {
        QString senha = s;
        EXPECT_FALSE(SenhaGravavel(s)) << qPrintable(s);
        EXPECT_FALSE(GravaConfiguracao(senha, QString())) << qPrintable(s);
    }
    EXPECT_FALSE(QFile::exists(ArquivoConfiguracao()));
}

TEST_F(Configuracao, CifraNuncaGeraQuebraNemBrancoNasPontas) {
    // Every printable character, at every key position, enciphers to a byte
    // that the file keeps: no CR, no LF, no blank.
    QString todos;
    // Shifting the printable ASCII range by 0 to 7 leading 'x' puts each character at a different
    // key position on each pass.
    for (int c = 32; c <= 126; ++c) todos += QChar(c);
    for (int desloca = 0; desloca < 8; ++desloca) {
        const QString texto = QString(desloca, 'x') + todos;
        const QString cifrado = Criptografa(texto, ChaveCifra());
        for (QChar c : cifrado) {
            EXPECT_NE(c.unicode(), 10);
            EXPECT_NE(c.unicode(), 13);
            EXPECT_NE(c.unicode(), 32);
        }
        EXPECT_EQ(Decriptografa(cifrado, ChaveCifra()), texto);
    }
    EXPECT_EQ(Criptografa(QString(), ChaveCifra()), QString());
    EXPECT_EQ(Criptografa(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
    // The key repeats from its second character after the first pass.
    const QString longo(20, 'A');
    EXPECT_EQ(Criptografa(longo, ChaveCifra())[8], Criptografa(longo, ChaveCifra())[1]);
    EXPECT_EQ(Criptografa(longo, ChaveCifra())[15], Criptografa(longo, ChaveCifra())[0]);
}

TEST_F(Configuracao, LinhasEstranhas) {
    const QByteArray assinatura = AssinaturaConfiguracao().toLower().toLatin1();
    // In "database name d" the 'd' is at column 15, where values start, so the lowercase key is
    // still read. A line with a bare CR runs into the next one. Index 1 written without a leading
    // zero and index 11 are both ignored, while 03 is taken. A comment that carries the signature
    // in lowercase lets the reading go on.
    escreve("database name d\r\n"
            "IP SERVIDOR=xy\r\n"
            "DNS NAME\r\n"
            "PASTA MYSQL             /primeira\r"
            "PASTA MYSQL             /segunda\r\n"
            "EXTENSAO RETORNO 1      .X01\r\n"
            "EXTENSAO RETORNO 11     .X11\r\n"
            "EXTENSAO RETORNO 03     .C03\r\n"
            "# autor: " + assinatura + " texto livre\r\n"
            "linha qualquer\r\n");
    ASSERT_TRUE(LeConfiguracao());
    EXPECT_FALSE(msg.encerrou());
    EXPECT_EQ(NomeBanco, QStringLiteral("d"));
    EXPECT_EQ(ServidorBanco, QString());          // value before column 15 is cut
    EXPECT_EQ(PastaMySql, QStringLiteral("/segunda"));  // the later line wins
    EXPECT_EQ(ExtensoesRetorno[1], QStringLiteral(".RET"));
    EXPECT_EQ(ExtensoesRetorno[3], QStringLiteral(".C03"));
    EXPECT_EQ(ExtensoesRetorno[10], QStringLiteral(".RET"));
}

TEST_F(Configuracao, SenhaLongaNoArquivoVoltaCortada) {
    const QString longa(50, 'k');
    // The enciphered 50-character password is written directly, a length GravaConfiguracao would
    // refuse; the reader keeps only the first 40.
    escreve("SENHA BANCO             " + Criptografa(longa, ChaveCifra()).toLatin1() + "\r\n");
    ASSERT_TRUE(LeConfiguracao());
    EXPECT_EQ(SenhaBanco, QString(40, 'k'));
}

TEST_F(Configuracao, ArquivoAusenteOuVazio) {
    // When there is no file, the reading returns false with one information message, ServidorBanco
    // falls back to "localhost", and SenhaBanco keeps the value set here.
    SenhaBanco = QStringLiteral("x");
    EXPECT_FALSE(LeConfiguracao());
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.ultima(), QStringLiteral("O arquivo QUORVANE.INI não foi encontrado!\nO sistema utilizará a "
                                           "configuração padrão para acesso aos dados..."));
    EXPECT_EQ(msg.mostradas[0].titulo, QStringLiteral("CARREGANDO PARAMETROS"));
    EXPECT_EQ(msg.mostradas[0].icone(), int(vbInformation));
    EXPECT_EQ(ServidorBanco, QStringLiteral("localhost"));
    EXPECT_EQ(SenhaBanco, QStringLiteral("x"));

    escreve(QByteArray());
    msg.limpa();
    EXPECT_FALSE(LeConfiguracao());
    EXPECT_TRUE(msg.ultima().startsWith(QStringLiteral("O arquivo QUORVANE.INI está vazio!\n")));
}

TEST_F(Configuracao, AssinaturaDeOutroEncerraOPrograma) {
    // A signature line from another system shows a critical message and closes the program before
    // the line after it is applied.
    escreve("# Autor: OUTRO SISTEMA QUALQUER 123\r\nDATABASE NAME           outro\r\n");
    EXPECT_FALSE(LeConfiguracao());
    EXPECT_TRUE(msg.encerrou());
    EXPECT_EQ(msg.ultima(), QStringLiteral("Arquivo de configuração inválido"));
    EXPECT_EQ(msg.mostradas.last().titulo, QStringLiteral("Carga de parâmetros..."));
    EXPECT_EQ(msg.mostradas.last().icone(), int(vbCritical));
    EXPECT_EQ(NomeBanco, QStringLiteral("zarn"));  // stopped before the later line
}

}  // namespace
