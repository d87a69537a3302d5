// The checks of typed values that need neither a database nor a screen:
// dates, date limits, integers, and the check digits of the CPF and CNPJ.
#include "core/CpfCnpj.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Validacoes.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Each case is checked alone: 29/02 passes only in the leap year 2020. Mask underscores, an empty
// text, day 00 and month 13 fail. One-digit day and month are accepted.
TEST(Validacoes, Datas) {
    struct {
        const char* texto;
        bool valida;
    } casos[] = {
        {"29/02/2020", true}, {"31/02/2020", false}, {"29/02/2021", false}, {"05/13/2020", false},
        {"__/__/____", false}, {"", false},          {"12/_5/2020", false}, {"31/12/1899", true},
        {"00/01/2020", false}, {"1/2/2020", true},
    };
    for (const auto& c : casos) EXPECT_EQ(ValidaData(QString::fromLatin1(c.texto)), c.valida) << c.texto;
    EXPECT_FALSE(ValidaData(QVariant()));

    // Day and month are checked without a year, so 29/02 passes. A blank mask or an empty text
    // counts as nothing typed and passes.
    EXPECT_TRUE(ValidaDiaMes(QStringLiteral("__/__")));
    EXPECT_TRUE(ValidaDiaMes(QString()));
    EXPECT_TRUE(ValidaDiaMes(QStringLiteral("29/02")));
    EXPECT_TRUE(ValidaDiaMes(QStringLiteral("31/04")));  // thirty-day months are not tested
    EXPECT_FALSE(ValidaDiaMes(QStringLiteral("30/02")));
    EXPECT_FALSE(ValidaDiaMes(QStringLiteral("15/13")));
    EXPECT_FALSE(ValidaDiaMes(QStringLiteral("12/_5")));

    // Spaces or the bare mask count as blank; a full date does not.
    EXPECT_TRUE(DataEmBranco(QStringLiteral("  ")));
    EXPECT_TRUE(DataEmBranco(QStringLiteral("__/__/____")));
    EXPECT_FALSE(DataEmBranco(QStringLiteral("01/01/2000")));
}

// With "2" the date must fall on or after the reference: yesterday fails, today and tomorrow pass.
// With "1" it must fall on or before it. A blank date passes either way, and an impossible date
// fails.
TEST(Validacoes, DataLimite) {
    const QDate hoje = QDate::currentDate();
    const QString ontem = FormataData(hoje.addDays(-1)), amanha = FormataData(hoje.addDays(1)), hj = FormataData(hoje);
    EXPECT_FALSE(ValidaDataLimite(ontem, hoje, QStringLiteral("2")));
    EXPECT_TRUE(ValidaDataLimite(hj, hoje, QStringLiteral("2")));
    EXPECT_TRUE(ValidaDataLimite(amanha, hoje, QStringLiteral("2")));
    EXPECT_FALSE(ValidaDataLimite(amanha, hoje, QStringLiteral("1")));
    EXPECT_TRUE(ValidaDataLimite(hj, hj, QStringLiteral("1")));
    EXPECT_TRUE(ValidaDataLimite(QStringLiteral("__/__/____"), hoje, QStringLiteral("2")));
    EXPECT_TRUE(ValidaDataLimite(QStringLiteral("01/01/9999"), hoje, QStringLiteral("2")));
    EXPECT_FALSE(ValidaDataLimite(QStringLiteral("31/02/9999"), hoje, QStringLiteral("2")));
    // An empty reference sets no lower bound, and every date lies after it.
    EXPECT_TRUE(ValidaDataLimite(hj, QStringLiteral("__/__/____"), QStringLiteral("2")));
    // With no reference, "1" fails even for today, and a half-typed date fails under "2".
    EXPECT_TRUE(ValidaDataLimite(hj, QString(), QStringLiteral("2")));
    EXPECT_FALSE(ValidaDataLimite(hj, QString(), QStringLiteral("1")));
    EXPECT_FALSE(ValidaDataLimite(QStringLiteral("12/__/____"), QString(), QStringLiteral("2")));
}

// 12.5 gives 12, 13,5 gives 14, and anything above 9999, typed or numeric, becomes 9999. The
// result is also written back into the QVariant passed in, which the second check reads.
TEST(Validacoes, ValorInteiro) {
    struct {
        QVariant entrada;
        int saida;
    } casos[] = {
        {QVariant(), 0},          {QString(), 0},       {QStringLiteral("0"), 0},  {QStringLiteral("12.5"), 12},
        {QStringLiteral("13,5"), 14}, {QStringLiteral("10000"), 9999}, {123456, 9999}, {QStringLiteral("-5"), -5},
    };
    for (auto& c : casos) {
        QVariant v = c.entrada;
        EXPECT_EQ(ValorInteiro(v), c.saida) << qPrintable(c.entrada.toString());
        EXPECT_EQ(v.toInt(), c.saida);
    }
    // A text that is not a number throws instead of giving 0.
    QVariant texto(QStringLiteral("ABC"));
    EXPECT_THROW(ValorInteiro(texto), ErroExecucao);
}

// ValidaCPF takes only 11 digits and ValidaCNPJ 14 or 8. Punctuated forms fail both. All zeros or
// all ones pass as a CPF, but all zeros fail as a CNPJ. Changing the last check digit by one makes
// each number fail.
TEST(CpfCnpj, DigitosVerificadores) {
    struct {
        const char* numero;
        bool cpf, cnpj;
    } casos[] = {
        {"52998224725", true, false},      {"52998224724", false, false},   {"00000000000", true, false},
        {"11111111111", true, false},      {"529.982.247-25", false, false}, {"11222333000181", false, true},
        {"11222333000182", false, false},  {"00000000000000", false, false}, {"11.222.333/0001-81", false, false},
        {"12345674", false, true},         {"12345675", false, false},      {"", false, false},
        {"1122233300018A", false, false},  {"0000000000019A", false, false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ValidaCPF(QString::fromLatin1(c.numero)), c.cpf) << c.numero;
        EXPECT_EQ(ValidaCNPJ(QString::fromLatin1(c.numero)), c.cnpj) << c.numero;
    }
    // A letter counts as 0: a CNPJ whose last check digit is 0 takes a letter there.
    EXPECT_TRUE(ValidaCNPJ(QStringLiteral("11222333001820")));
    // The same CNPJ with X in place of its final 0 passes, while A in place of 1 fails.
    EXPECT_TRUE(ValidaCNPJ(QStringLiteral("1122233300182X")));
    // A CPF whose first check digit computes to 10 or 11 expects 0.
    EXPECT_TRUE(ValidaCPF(QStringLiteral("12345678909")));
}

}  // namespace
