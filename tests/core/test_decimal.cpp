/*
 * Tests Decimal, the exact decimal used for amounts, and the SQL formatting built on it.
 * leDigitado reads text as a user types it in Brazilian format, and leSql reads SQL text or a
 * column value. Both return an empty optional for text they cannot read. Rounding takes halves
 * away from zero. Overflow and division by zero are thrown as ErroExecucao, with ErroEstouro or
 * ErroDivisaoPorZero as the number, and never come back as a wrong value. FormataValorSql and
 * ValorSql::valor add the range of a DECIMAL(12,2) column on top of Decimal's own limit.
 */
#include "core/Decimal.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/ValorSql.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Shorthands for literals: br takes a comma as the decimal mark and dots as thousands; sql takes a
// dot as the decimal mark.
Decimal br(const char* t) { return *Decimal::leDigitado(QString::fromUtf8(t)); }
Decimal sql(const char* t) { return *Decimal::leSql(QString::fromUtf8(t)); }

TEST(Decimal, LeTextosBrasileirosESql) {
    EXPECT_EQ(br("1.234,56"), Decimal::fromCentavos(123456));
    EXPECT_EQ(br("0,5"), Decimal::fromCentavos(50));
    EXPECT_EQ(br("-12"), Decimal(-12));
    EXPECT_EQ(br("1.234.567,89"), Decimal::fromCentavos(123456789));
    EXPECT_EQ(sql("1234.56"), Decimal::fromCentavos(123456));
    EXPECT_EQ(sql("-0.01"), Decimal::fromCentavos(-1));
    EXPECT_FALSE(Decimal::leDigitado(QStringLiteral("12a")));
    EXPECT_FALSE(Decimal::leSql(QStringLiteral("")));
    EXPECT_FALSE(Decimal::leSql(QStringLiteral("1;drop")));
    EXPECT_EQ(Decimal::leDigitado(QStringLiteral("___,__")).value_or(Decimal()), Decimal());
    EXPECT_EQ(Decimal::leSql(QVariant(QStringLiteral("19.99"))).value_or(Decimal()), Decimal::fromCentavos(1999));
    EXPECT_EQ(Decimal::leSql(QVariant()).value_or(Decimal()), Decimal());
}

// Typed text: what a box may hold while the user types, and what is refused.
TEST(Decimal, LeDigitadoComoOUsuarioDigita) {
    struct Caso { const char* texto; const char* esperado; };  // nullptr: nothing read
    const Caso casos[] = {
        {" 1.234,56 ", "1234.56"}, {"150,", "150"},        {"(5,00)", "-5"},       {"1 234,5", "1234.5"},
        {"12,5_", "12.5"},         {"", nullptr},          {"   ", nullptr},       {"_", nullptr},
        {"__.___,__", nullptr},    {"_1,5", nullptr},      {",", nullptr},        {"1,2,3", nullptr},
        {"1e5", nullptr},          {"99.999.999.999,00", nullptr},                {"92.000.000.000,00", "92000000000"},
    };
    for (const auto& c : casos) {
        const auto d = Decimal::leDigitado(QString::fromUtf8(c.texto));
        if (!c.esperado) EXPECT_FALSE(d) << c.texto;
        else EXPECT_EQ(d.value_or(Decimal(-1)), sql(c.esperado)) << c.texto;
    }
}

// A value from SQL or a column, as each kind of column arrives.
TEST(Decimal, LeSqlDeCadaTipoDeColuna) {
    // Integers, doubles and strings are each read: 0.1 as a double comes out as exactly 0.1,
    // strings are trimmed, and exponent and Brazilian text are accepted. Null, empty, "nan" and
    // "1.2.3" give nothing.
    struct Caso { QVariant valor; const char* esperado; };  // nullptr: nothing read
    const Caso casos[] = {
        {QVariant(42), "42"},
        {QVariant(qlonglong(-7)), "-7"},
        {QVariant(0.1), "0.1"},
        {QVariant(QStringLiteral(" 1234.5 ")), "1234.5"},
        {QVariant(QStringLiteral("1.5e+06")), "1500000"},
        {QVariant(QStringLiteral("1.234,56")), "1234.56"},
        {QVariant(), nullptr},
        {QVariant(QString()), nullptr},
        {QVariant(QStringLiteral("abc")), nullptr},
        {QVariant(QStringLiteral("nan")), nullptr},
        {QVariant(QStringLiteral("1.2.3")), nullptr},
    };
    for (const auto& c : casos) {
        const auto d = Decimal::leSql(c.valor);
        if (!c.esperado) EXPECT_FALSE(d) << c.valor.toString().toStdString();
        else EXPECT_EQ(d.value_or(Decimal(-1)), sql(c.esperado)) << c.valor.toString().toStdString();
    }
}

TEST(Decimal, ArredondaMetadeParaLongeDoZero) {
    struct Caso { const char* valor; int casas; const char* esperado; };
    // 2.675 and 1.005 go up, where binary doubles would land just below the half and round down;
    // -2.5 at zero places goes to -3.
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
    // The eighth place is rounded (…67), not cut; trunca, on the other hand, cuts toward zero, so
    // -7.5 gives -7.
    EXPECT_EQ((Decimal(2) / Decimal(3)).toSql(8), QStringLiteral("0.66666667"));
    EXPECT_EQ(sql("-7.5").trunca(0), Decimal(-7));
    EXPECT_EQ(br("19,99").centavos(), 1999);
}

TEST(Decimal, TextosDeSaida) {
    // toBr groups thousands with dots and always shows two places, rounding first: 999,999 gives
    // 1.000,00. toPlain drops trailing zeros.
    EXPECT_EQ(br("1234567,8").toBr(), QStringLiteral("1.234.567,80"));
    EXPECT_EQ(br("-1234,5").toBr(), QStringLiteral("-1.234,50"));
    EXPECT_EQ(br("999,999").toBr(), QStringLiteral("1.000,00"));
    EXPECT_EQ(Decimal().toSql(), QStringLiteral("0.00"));
    EXPECT_EQ(sql("1.50").toPlain(), QStringLiteral("1.5"));
    EXPECT_EQ(Decimal(3).toPlain(), QStringLiteral("3"));
    EXPECT_EQ(br("99999999,99").toSql(), QStringLiteral("99999999.99"));
}

// The error number a call throws, 0 when it does not throw.
template <class F>
int erroDe(F&& f) {
    try {
        f();
    } catch (const ErroExecucao& e) {
        EXPECT_FALSE(e.descricao().isEmpty());
        return e.numero();
    }
    return 0;
}

// 50 billion doubled overflows while 46 billion doubled (92 billion) does not, so Decimal's limit
// lies between 92 and 100 billion; Decimal(100000000000) and fromCentavos(10^13), both 100
// billion, throw as well.
TEST(Decimal, EstouroEDivisaoPorZeroSaoErrosNuncaNumerosTrocados) {
    const Decimal cinquentaBilhoes = br("50.000.000.000,00");
    struct Caso { const char* nome; std::function<void()> conta; int erro; };
    const Caso casos[] = {
        {"texto sem fim", [] { Decimal::leSql(QString(40, '9')); }, ErroEstouro},
        {"negativo grande demais", [] { Decimal::leSql(QStringLiteral("-99999999999")); }, ErroEstouro},
        {"do banco", [] { Decimal::leSql(QStringLiteral("99999999999.00")); }, ErroEstouro},
        {"do banco em texto brasileiro", [] { Decimal::leSql(QStringLiteral("99.999.999.999,00")); }, ErroEstouro},
        {"soma", [&] { (void)(cinquentaBilhoes + cinquentaBilhoes); }, ErroEstouro},
        {"soma acumulada", [&] { Decimal d = cinquentaBilhoes; d += cinquentaBilhoes; }, ErroEstouro},
        {"diferença", [&] { (void)(-cinquentaBilhoes - cinquentaBilhoes); }, ErroEstouro},
        {"produto", [&] { (void)(cinquentaBilhoes * Decimal(2)); }, ErroEstouro},
        {"quociente", [&] { (void)(cinquentaBilhoes / sql("0.5")); }, ErroEstouro},
        {"inteiro", [] { Decimal(100000000000LL); }, ErroEstouro},
        {"centavos", [] { Decimal::fromCentavos(10000000000000LL); }, ErroEstouro},
        {"divisão por zero", [] { (void)(Decimal(5) / Decimal()); }, ErroDivisaoPorZero},
        {"divisão acumulada por zero", [] { Decimal d(5); d /= Decimal(); }, ErroDivisaoPorZero},
    };
    for (const auto& c : casos) EXPECT_EQ(erroDe(c.conta), c.erro) << c.nome;
    // Just inside the range nothing throws.
    EXPECT_EQ((br("46.000.000.000,00") + br("46.000.000.000,00")).toBr(), QStringLiteral("92.000.000.000,00"));
    EXPECT_EQ(*Decimal::leDigitado(QStringLiteral("-92.000.000.000,00")), -br("92.000.000.000,00"));
    EXPECT_EQ(Decimal(92000000000LL), br("92.000.000.000"));
}

TEST(Decimal, LimitesDaColunaAntesDoSql) {
    // The largest amount of a DECIMAL(12,2) column, and its negative, pass.
    const Decimal maior = br("9.999.999.999,99");
    EXPECT_EQ(FormataValorSql(maior), QStringLiteral("9999999999.99"));
    EXPECT_EQ(FormataValorSql(-maior), QStringLiteral("-9999999999.99"));
    EXPECT_EQ(FormataValorSql(QStringLiteral("9.999.999.999,99")), QStringLiteral("9999999999.99"));
    // With Decimal::Casas places the extra digits are written in full, here eight places.
    EXPECT_EQ(FormataValorSql(sql("9999999999.994"), Decimal::Casas), QStringLiteral("9999999999.99400000"));
    EXPECT_EQ(ValorSql::valor(-maior).sql(), QStringLiteral("-9999999999.99"));
    // A cent more, or what rounds to it, is refused whichever way it goes.
    const Decimal demais = br("10.000.000.000,00");
    EXPECT_EQ(erroDe([&] { FormataValorSql(demais); }), ErroEstouro);
    EXPECT_EQ(erroDe([&] { FormataValorSql(-demais); }), ErroEstouro);
    EXPECT_EQ(erroDe([&] { FormataValorSql(sql("9999999999.995")); }), ErroEstouro);
    EXPECT_EQ(erroDe([&] { FormataValorSql(sql("9999999999.995"), Decimal::Casas); }), ErroEstouro);
    EXPECT_EQ(erroDe([] { FormataValorSql(QStringLiteral("10.000.000.000,00")); }), ErroEstouro);
    EXPECT_EQ(erroDe([] { FormataValorSql(QStringLiteral("99.999.999.999,00")); }), ErroEstouro);
    EXPECT_EQ(erroDe([&] { ValorSql::valor(demais); }), ErroEstouro);
    EXPECT_EQ(erroDe([] { ValorSql::valor(QStringLiteral("10000000000")); }), ErroEstouro);
    // The places typed go through as typed.
    EXPECT_EQ(FormataValorSql(QStringLiteral("1,2345")), QStringLiteral("1.2345"));
    EXPECT_EQ(FormataValorSql(QStringLiteral("(5)")), QStringLiteral("-5"));
}

TEST(Decimal, NegativosEMetades) {
    struct Caso { const char* valor; const char* cents; };
    // Halves go away from zero, on either side.
    const Caso casos[] = {{"-0.005", "-0.01"}, {"-0.0049", "0.00"}, {"-1.125", "-1.13"}, {"1.125", "1.13"},
                          {"-9999999999.985", "-9999999999.99"}, {"0.015", "0.02"}};
    for (const auto& c : casos) EXPECT_EQ(sql(c.valor).toSql(2), QString::fromLatin1(c.cents)) << c.valor;
    // centavos rounds in the same way: -1.125 gives -113.
    EXPECT_EQ(sql("-1.125").centavos(), -113);
    EXPECT_EQ((Decimal(-10) / Decimal(3)).toSql(8), QStringLiteral("-3.33333333"));
    EXPECT_EQ((Decimal(-2) / Decimal(3)).toSql(8), QStringLiteral("-0.66666667"));
    EXPECT_EQ(sql("-0.5") * sql("0.01"), sql("-0.005"));
    EXPECT_EQ(abs(br("-1.234,56")), br("1.234,56"));
    EXPECT_EQ(br("-1.234,56").toBr(), QStringLiteral("-1.234,56"));
    // A negative amount that rounds to zero is shown without a minus sign.
    EXPECT_EQ(br("-0,001").toBr(), QStringLiteral("0,00"));
}

}  // namespace
