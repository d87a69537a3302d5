/*
 * Checks the conversions from typed text to SQL literals and back to screen text. Dates in
 * dd/mm/yyyy or as eight digits become ISO literals, while blank or mask-only input becomes null.
 * Amounts in the 1.234,56 form become plain decimals, and text is quoted with its quotes and
 * backslashes doubled. Input that cannot be converted throws ErroExecucao instead of producing
 * text. FormataData, FormataValor and LeData convert the other way, for the screen.
 */
#include "core/Erros.h"
#include "core/FormatoSql.h"

#include <gtest/gtest.h>

namespace {

// Every blank shape, including an empty mask, spaces, bare separators and a zero time, gives the
// unquoted word null. 29/02 is accepted because 2024 is a leap year.
TEST(FormataDataSql, TextosEDatas) {
    struct Caso { QString entrada; QString esperado; };
    const Caso casos[] = {
        {QStringLiteral("05/03/2024"), QStringLiteral("2024-03-05")},
        {QStringLiteral("05032024"), QStringLiteral("2024-03-05")},
        {QStringLiteral("__/__/____"), QStringLiteral("null")},
        {QString(), QStringLiteral("null")},
        {QStringLiteral("   "), QStringLiteral("null")},
        {QStringLiteral("/  /"), QStringLiteral("null")},
        {QStringLiteral("00:00:00"), QStringLiteral("null")},
        {QStringLiteral("29/02/2024"), QStringLiteral("2024-02-29")},
    };
    // Streams the input after the check, so a failing case names itself.
    for (const auto& c : casos) EXPECT_EQ(FormataDataSql(c.entrada), c.esperado) << qPrintable(c.entrada);
    EXPECT_EQ(FormataDataSql(QDate(2023, 12, 31)), QStringLiteral("2023-12-31"));
    EXPECT_EQ(FormataDataSql(QDate()), QStringLiteral("null"));
    EXPECT_EQ(FormataDataSql(QVariant()), QStringLiteral("null"));
    EXPECT_EQ(FormataDataSql(QVariant(QDate(2024, 1, 2))), QStringLiteral("2024-01-02"));
}

// An impossible day, letters, a two-digit year and day 32 each throw an error numbered
// ErroTiposIncompativeis. ADD_FAILURE catches a case that returns instead of throwing.
TEST(FormataDataSql, DataInvalidaEhErroDeTipo) {
    for (const char* t : {"31/02/2024", "aa/bb/cccc", "5/3/24", "32132024"}) {
        try {
            FormataDataSql(QString::fromLatin1(t));
            ADD_FAILURE() << t;
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero(), ErroTiposIncompativeis) << t;
        }
    }
}

// The report form separates the parts with commas, as yyyy,mm,dd, and gives an empty string rather
// than null for a blank input.
TEST(FormataDataRelatorio, Casos) {
    EXPECT_EQ(FormataDataRelatorio(QStringLiteral("05/03/2024")), QStringLiteral("2024,03,05"));
    EXPECT_EQ(FormataDataRelatorio(QStringLiteral("05032024")), QStringLiteral("2024,03,05"));
    EXPECT_EQ(FormataDataRelatorio(QStringLiteral("__/__/____")), QString());
    EXPECT_EQ(FormataDataRelatorio(QString()), QString());
    EXPECT_EQ(FormataDataRelatorio(QDate(2024, 12, 1)), QStringLiteral("2024,12,01"));
    EXPECT_THROW(FormataDataRelatorio(QStringLiteral("40/01/2024")), ErroExecucao);
}

// Thousands dots are dropped and the decimal comma becomes a point. Blank or mask-only input gives
// "0.00".
TEST(FormataValorSql, Casos) {
    struct Caso { QString entrada; QString esperado; };
    const Caso casos[] = {
        {QStringLiteral("1.234,56"), QStringLiteral("1234.56")},
        {QStringLiteral("0,5"), QStringLiteral("0.5")},
        {QString(), QStringLiteral("0.00")},
        {QStringLiteral("___.___,__"), QStringLiteral("0.00")},
        {QStringLiteral("12.345.678,90"), QStringLiteral("12345678.90")},
        {QStringLiteral("-3,10"), QStringLiteral("-3.10")},
    };
    for (const auto& c : casos) EXPECT_EQ(FormataValorSql(c.entrada), c.esperado) << qPrintable(c.entrada);
    // A Decimal with three places is rounded to two, and 19.985 goes up to 19.99.
    EXPECT_EQ(FormataValorSql(*Decimal::leSql(QStringLiteral("19.985"))), QStringLiteral("19.99"));
    // Only a number ever comes out: anything else is refused, not pasted into SQL.
    EXPECT_THROW(FormataValorSql(QStringLiteral("1,00); DELETE FROM TbDam; --")), ErroExecucao);
    EXPECT_THROW(FormataValorSql(QStringLiteral("abc")), ErroExecucao);
}

// Wraps the text in single quotes after doubling each quote and each backslash. For example,
// backslash-quote becomes quote, two backslashes, two quotes, quote.
TEST(Aspas, EscapaAspaEBarra) {
    EXPECT_EQ(Aspas(QStringLiteral("SANT'ANA")), QStringLiteral("'SANT''ANA'"));
    EXPECT_EQ(Aspas(QStringLiteral("C:\\PASTA\\")), QStringLiteral("'C:\\\\PASTA\\\\'"));
    EXPECT_EQ(Aspas(QStringLiteral("\\'")), QStringLiteral("'\\\\'''"));
    EXPECT_EQ(Aspas(QString()), QStringLiteral("''"));
}

// FormataData gives dd/mm/yyyy, or empty for an invalid date, and 123456 centavos gives
// "1.234,56". LeData accepts eight digits, and its result tests false for a blank mask or an
// impossible date.
TEST(FormatosDeTela, DatasEValores) {
    EXPECT_EQ(FormataData(QDate(2005, 1, 1)), QStringLiteral("01/01/2005"));
    EXPECT_EQ(FormataData(QDate()), QString());
    EXPECT_EQ(FormataValor(Decimal::fromCentavos(123456)), QStringLiteral("1.234,56"));
    EXPECT_EQ(*LeData(QStringLiteral("01012005")), QDate(2005, 1, 1));
    EXPECT_FALSE(LeData(QStringLiteral("__/__/____")));
    EXPECT_FALSE(LeData(QStringLiteral("30/02/2005")));
}

}  // namespace
