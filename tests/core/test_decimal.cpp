#include "core/Decimal.h"

#include <gtest/gtest.h>

namespace {

Decimal br(const char* t) { return *Decimal::parseBr(QString::fromUtf8(t)); }
Decimal sql(const char* t) { return *Decimal::parseSql(QString::fromUtf8(t)); }

TEST(Decimal, LeTextosBrasileirosESql) {
    EXPECT_EQ(br("1.234,56"), Decimal::fromCentavos(123456));
    EXPECT_EQ(br("0,5"), Decimal::fromCentavos(50));
    EXPECT_EQ(br("-12"), Decimal(-12));
    EXPECT_EQ(br("1.234.567,89"), Decimal::fromCentavos(123456789));
    EXPECT_EQ(sql("1234.56"), Decimal::fromCentavos(123456));
    EXPECT_EQ(sql("-0.01"), Decimal::fromCentavos(-1));
    EXPECT_FALSE(Decimal::parseBr(QStringLiteral("12a")));
    EXPECT_FALSE(Decimal::parseSql(QStringLiteral("")));
    EXPECT_FALSE(Decimal::parseSql(QStringLiteral("1;drop")));
    EXPECT_EQ(Decimal::fromBr(QStringLiteral("___,__")), Decimal());
    EXPECT_EQ(Decimal::fromVariant(QVariant(QStringLiteral("19.99"))), Decimal::fromCentavos(1999));
    EXPECT_EQ(Decimal::fromVariant(QVariant()), Decimal());
}

TEST(Decimal, ArredondaMetadeParaLongeDoZero) {
    struct Caso { const char* valor; int casas; const char* esperado; };
    const Caso casos[] = {
        {"0.005", 2, "0.01"},   {"0.004999", 2, "0.00"}, {"-0.005", 2, "-0.01"}, {"2.675", 2, "2.68"},
        {"1.005", 2, "1.01"},   {"19.985", 2, "19.99"},  {"0.5", 0, "1"},        {"-2.5", 0, "-3"},
        {"123.456789", 4, "123.4568"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(sql(c.valor).arredonda(c.casas).toSql(c.casas), QString::fromLatin1(c.esperado)) << c.valor;
}

TEST(Decimal, OperacoesExatas) {
    // 0.1 + 0.2 is exactly 0.3 here, unlike binary floating point.
    EXPECT_EQ(sql("0.1") + sql("0.2"), sql("0.3"));
    // 1% of 1.234,50 per month for 3 months, rounded to cents once.
    EXPECT_EQ((br("1.234,50") * sql("0.03")).arredonda(2), br("37,04"));
    EXPECT_EQ((Decimal(10) / Decimal(3)).toSql(8), QStringLiteral("3.33333333"));
    EXPECT_EQ((Decimal(2) / Decimal(3)).toSql(8), QStringLiteral("0.66666667"));
    EXPECT_EQ(Decimal(5) / Decimal(), Decimal());
    EXPECT_EQ(sql("-7.5").trunca(0), Decimal(-7));
    EXPECT_EQ(br("19,99").centavos(), 1999);
}

TEST(Decimal, TextosDeSaida) {
    EXPECT_EQ(br("1234567,8").toBr(), QStringLiteral("1.234.567,80"));
    EXPECT_EQ(br("-1234,5").toBr(), QStringLiteral("-1.234,50"));
    EXPECT_EQ(br("999,999").toBr(), QStringLiteral("1.000,00"));
    EXPECT_EQ(Decimal().toSql(), QStringLiteral("0.00"));
    EXPECT_EQ(sql("1.50").toPlain(), QStringLiteral("1.5"));
    EXPECT_EQ(Decimal(3).toPlain(), QStringLiteral("3"));
    EXPECT_EQ(br("99999999,99").toSql(), QStringLiteral("99999999.99"));
}

}  // namespace
