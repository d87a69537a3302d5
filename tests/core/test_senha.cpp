/*
 * Checks CodificaSenha, which shifts each character of a six-character text by one amount at even
 * indexes and another at odd ones. Passing false as the second argument decodes.
 * CodificaSenhaCaixa cuts its text to six characters first.
 */
#include "core/Erros.h"
#include "core/Senha.h"

#include <gtest/gtest.h>

namespace {

// Rebuilds the expected code from the two shifts; index 0, 2 and 4 get impar.
QString desloca(const QString& seis, int impar, int par) {
    QString r;
    for (int i = 0; i < seis.size(); ++i) r += QChar(seis[i].unicode() + (i % 2 == 0 ? impar : par));
    return r;
}

TEST(Senha, CodificaComDoisDeslocamentosPorPosicao) {
    const QString c = CodificaSenha(QStringLiteral("ABCDEF"));
    ASSERT_EQ(c.size(), 6);
    // The shift of odd positions differs from the shift of even positions, and both are positive.
    const int impar = c[0].unicode() - 'A';
    // The shifts are read back from the first two characters, so the test holds whatever their
    // values are.
    const int par = c[1].unicode() - 'B';
    EXPECT_GT(impar, 0);
    EXPECT_GT(par, 0);
    EXPECT_NE(impar, par);
    EXPECT_EQ(c, desloca(QStringLiteral("ABCDEF"), impar, par));
}

// A short text is trimmed and padded on the left to six characters, so "  ABC  " codes like "
// ABC". Decoding returns the padded text, not the input.
TEST(Senha, TextoCurtoRecebeBrancosAEsquerda) {
    struct Caso { QString texto; QString preenchido; };
    const Caso casos[] = {
        {QString(), QStringLiteral("      ")},
        {QStringLiteral("ABC"), QStringLiteral("   ABC")},
        {QStringLiteral("  ABC  "), QStringLiteral("   ABC")},
        {QStringLiteral("A B"), QStringLiteral("   A B")},   // an inner blank stays and is shifted
        {QStringLiteral("eaupkb"), QStringLiteral("eaupkb")},
        {QStringLiteral("Ç1"), QStringLiteral("    Ç1")},
    };
    for (const Caso& c : casos) {
        const QString codificada = CodificaSenha(c.texto);
        EXPECT_EQ(codificada.size(), 6) << qPrintable(c.texto);
        EXPECT_EQ(codificada, CodificaSenha(c.preenchido)) << qPrintable(c.texto);
        EXPECT_EQ(CodificaSenha(codificada, false), c.preenchido) << qPrintable(c.texto);
    }
    // Letter case is kept.
    EXPECT_NE(CodificaSenha(QStringLiteral("abc")), CodificaSenha(QStringLiteral("ABC")));
}

TEST(Senha, TodoCaracterImprimivelVaiEVolta) {
    // Printable ASCII and the accented letters of the 8-bit code page.
    for (int c = 33; c <= 240; ++c) {
        const QString t = QString(6, QChar(c));
        EXPECT_EQ(CodificaSenha(CodificaSenha(t), false), t) << c;
    }
}

// Seven or more characters raise error number 5. A character above 8 bits raises an error, as does
// a shift that takes a code below 0 or above 255.
TEST(Senha, TextoLongoOuForaDaFaixaEErroParaOFormulario) {
    try {
        CodificaSenha(QStringLiteral("ABCDEFGH"));
        ADD_FAILURE() << "sete ou mais caracteres deviam ser recusados";
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), 5);
    }
    EXPECT_THROW(CodificaSenha(QStringLiteral("€")), ErroExecucao);             // not an 8-bit character
    EXPECT_THROW(CodificaSenha(QString(6, QChar(3)), false), ErroExecucao);    // decodes below 0
    EXPECT_THROW(CodificaSenha(QString(1, QChar(255))), ErroExecucao);         // encodes above 255
}

TEST(Senha, CaixaCortaEmSeisAntes) {
    EXPECT_EQ(CodificaSenhaCaixa(QStringLiteral("12345678")), CodificaSenha(QStringLiteral("123456")));
    EXPECT_EQ(CodificaSenhaCaixa(QStringLiteral("ABC")), CodificaSenha(QStringLiteral("ABC")));
    // Decoding the box code of "00001234" gives "000012", since only the first six characters were
    // coded.
    EXPECT_EQ(CodificaSenhaCaixa(CodificaSenhaCaixa(QStringLiteral("00001234")), false), QStringLiteral("000012"));
}

}  // namespace
