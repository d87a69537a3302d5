// The version check at start-up: which stored versions bring the upgrade,
// which are left alone, and what the user is told.
#include "BancoTeste.h"

#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Mensagens.h"
#include "core/Programa.h"
#include "schema/VersaoBanco.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using BancoTeste::valorDe;

namespace {

class Versao : public ::testing::Test {
protected:
    void SetUp() override {
        // The cases below hard-code 5.2.0 as the current version, so the fixture stops if the
        // program's version differs.
        ASSERT_EQ(Programa::versao(), QStringLiteral("5.2.0"));
        TestDb::limpa({QStringLiteral("TbReceitas")});
        // A revenue without building type: the upgrade gives it "99", which
        // tells whether the upgrade ran.
        TestDb::executa(QStringLiteral("INSERT INTO TbReceitas (Receita, Descricao) VALUES ('001', 'IPTU')"));
    }
    // Restores the stored version after each test, including cases that leave a newer version in
    // place.
    void TearDown() override { Executa(QStringLiteral("UPDATE TbEmpresa SET Versao = '5.2.0'")); }

    // A null QVariant is written as SQL NULL; any other value is quoted with Aspas.
    static void guardaVersao(const QVariant& versao) {
        TestDb::executa(QStringLiteral("UPDATE TbEmpresa SET Versao = ") +
                        (versao.isNull() ? QStringLiteral("NULL") : Aspas(versao.toString())));
    }
    // The upgrade is the only thing that sets Tipo_Edificacao to "99" on the revenue inserted in
    // SetUp.
    static bool atualizou() {
        return valorDe(QStringLiteral("select Tipo_Edificacao from TbReceitas where Receita = '001'")) ==
               QLatin1String("99");
    }

    // The check shows nothing itself: its warnings are shown here as the
    // start-up shows them.
    Desfecho verifica() {
        const Desfecho d = VerificaVersaoBanco();
        // VerificaVersaoBanco must show nothing itself. Its warnings come back in d.avisos and are
        // shown by MostraAvisos.
        EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
        MostraAvisos(d.avisos);
        return d;
    }

    ScriptMensagens msg;
};

TEST_F(Versao, DecideSeAtualiza) {
    struct Caso {
        QVariant guardada;
        bool atualiza;
        QString versaoDepois;
        bool avisa;
    };
    const QVariant nula;
    const Caso casos[] = {
        {QStringLiteral("5.2.0"), false, QStringLiteral("5.2.0"), false},
        {QStringLiteral("  5.2.0  "), false, QStringLiteral("  5.2.0  "), false},  // blanks do not count
        {QStringLiteral("5.1.9"), true, QStringLiteral("5.2.0"), false},
        {QStringLiteral("5.1.10"), true, QStringLiteral("5.2.0"), false},
        {QStringLiteral("4.9"), true, QStringLiteral("5.2.0"), false},
        {QStringLiteral("05.2.0"), true, QStringLiteral("5.2.0"), false},            // another text
        {QString(""), true, QStringLiteral("5.2.0"), false},
        {nula, true, QStringLiteral("5.2.0"), false},
        {QStringLiteral("versão antiga"), true, QStringLiteral("5.2.0"), false},
        // Written by a newer program: left as it is, with a warning.
        {QStringLiteral("5.2.1"), false, QStringLiteral("5.2.1"), true},
        {QStringLiteral("5.10.0"), false, QStringLiteral("5.10.0"), true},
        {QStringLiteral("6.0"), false, QStringLiteral("6.0"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardada.isNull() ? std::string("null") : c.guardada.toString().toStdString());
        // The marker is cleared before each case, so an earlier case's upgrade cannot count for
        // this one.
        TestDb::executa(QStringLiteral("UPDATE TbReceitas SET Tipo_Edificacao = NULL"));
        guardaVersao(c.guardada);
        msg.limpa();
        // sucesso is false only when the stored version is newer than the program's.
        EXPECT_EQ(verifica().sucesso, !c.avisa);
        EXPECT_EQ(atualizou(), c.atualiza);
        // A version that equals the program's once its blanks are ignored is kept byte for byte,
        // blanks included. "05.2.0" differs as text and is replaced.
        EXPECT_EQ(valorDe(QStringLiteral("select Versao from TbEmpresa where CodEmpresa = 1")), c.versaoDepois);
        if (c.avisa) {
            // A newer version produces exactly one message, with an exclamation icon, that names
            // the stored version.
            ASSERT_EQ(msg.mostradas.size(), 1);
            EXPECT_TRUE(msg.mostrou(c.guardada.toString()));
            EXPECT_TRUE(msg.mostrou(QStringLiteral("mais nova")));
            EXPECT_EQ(msg.mostradas[0].icone(), int(vbExclamation));
        } else {
            EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
        }
    }
}

TEST_F(Versao, SemLinhaDeParametrosAvisaENaoAtualiza) {
    // Copies the parameter row aside so the table can be emptied and its row restored at the end.
    TestDb::executa(QStringLiteral("CREATE TABLE TbEmpresaGuardada AS SELECT * FROM TbEmpresa"));
    TestDb::executa(QStringLiteral("DELETE FROM TbEmpresa"));
    EXPECT_FALSE(verifica().sucesso);
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto,
              QStringLiteral("Erro na abertura da tabela de configuração. Contacte o administrador do sistema"));
    EXPECT_EQ(msg.mostradas[0].titulo, QStringLiteral("Quorvan"));
    EXPECT_EQ(msg.mostradas[0].icone(), int(vbCritical));
    EXPECT_FALSE(atualizou());
    EXPECT_EQ(valorDe(QStringLiteral("select count(*) from TbEmpresa")), QStringLiteral("0"));
    TestDb::executa(QStringLiteral("INSERT INTO TbEmpresa SELECT * FROM TbEmpresaGuardada"));
    TestDb::executa(QStringLiteral("DROP TABLE TbEmpresaGuardada"));
}

TEST_F(Versao, VersaoIlegivelPassaOErroAoChamador) {
    TestDb::executa(QStringLiteral("RENAME TABLE TbEmpresa TO TbEmpresaGuardada"));
    // With TbEmpresa renamed the read fails, and the error reaches the caller as ErroExecucao
    // instead of being shown.
    EXPECT_THROW(VerificaVersaoBanco(), ErroExecucao);
    TestDb::executa(QStringLiteral("RENAME TABLE TbEmpresaGuardada TO TbEmpresa"));
    EXPECT_TRUE(msg.mostradas.isEmpty());
    EXPECT_FALSE(atualizou());
}

// Parts are compared as numbers (10 is greater than 9), missing parts count as zero, blanks are
// ignored, and a part that is not a number (such as "x") or an empty string compares as zero.
TEST(ComparacaoDeVersoes, NumeroPorNumero) {
    EXPECT_EQ(ComparaVersoes(QStringLiteral("5.2.0"), QStringLiteral("5.2.0")), 0);
    EXPECT_EQ(ComparaVersoes(QStringLiteral("5.2"), QStringLiteral("5.2.0")), 0);
    EXPECT_EQ(ComparaVersoes(QStringLiteral("5.10.0"), QStringLiteral("5.9.9")), 1);
    EXPECT_EQ(ComparaVersoes(QStringLiteral("5.1.9"), QStringLiteral("5.2.0")), -1);
    EXPECT_EQ(ComparaVersoes(QStringLiteral(" 5.2.1 "), QStringLiteral("5.2.0")), 1);
    EXPECT_EQ(ComparaVersoes(QStringLiteral("5.2.x"), QStringLiteral("5.2.0")), 0);
    EXPECT_EQ(ComparaVersoes(QString(), QStringLiteral("5.2.0")), 0);
}

}  // namespace
