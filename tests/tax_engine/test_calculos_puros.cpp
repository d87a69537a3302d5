// The engine's arithmetic on plain values: bar code and typeable line,
// instalment update, discounts, formulas and rate bands.
#include "core/Erros.h"
#include "tax_engine/Aritmetica.h"
#include "tax_engine/AtualizacaoParcela.h"
#include "tax_engine/CalculoTributo.h"
#include "tax_engine/CodigoBarras.h"
#include "tax_engine/DadosImovel.h"

#include <gtest/gtest.h>

namespace {

// d parses a dotted decimal literal with Decimal::leSql and takes its value with *, so every
// literal passed here must be one that leSql accepts.
Decimal d(const char* t) { return *Decimal::leSql(QString::fromLatin1(t)); }
// s makes a QString from a Latin-1 literal; texts with accented letters, such as "ÚNICA", are
// converted with QString::fromUtf8 instead.
QString s(const char* t) { return QString::fromLatin1(t); }

// Weights 2 and 1 alternate from the rightmost digit, and a product of two digits counts as the
// sum of its digits. The check digit is what brings the total up to the next multiple of 10, and a
// total already ending in 0 gives 0. The last two cases are the first two blocks of a typeable
// line below, with check digits 9 and 0.
TEST(CodigoBarras, Modulo10PesosDoisEUmDaDireita) {
    struct Caso { const char* digitos; int dv; };
    const Caso casos[] = {
        {"0000000000", 0},  // sum 0
        {"5", 9},           // 5x2 = 10 counts 1
        {"19", 0},          // 9x2 = 18 counts 9, plus 1: 10
        {"81600000000", 9},
        {"00224321202", 0},
    };
    // Streaming c.digitos after the expectation labels a failing case with its input.
    for (const auto& c : casos) EXPECT_EQ(Modulo10(s(c.digitos)), c.dv) << c.digitos;
}

// Codes worked out independently; several carry check digits of 0, in the
// general digit (position 4) and in the blocks of the typeable line.
TEST(CodigoBarras, CodigoELinhaDeVariasParcelas) {
    // Each case lists the five inputs of MontaCodigoBarras in call order (value, four-digit
    // agreement code, payment date, DAM, instalment). It then gives the expected 44-digit code and
    // the typeable line.
    struct Caso {
        const char* valor; const char* convenio; QDate data; const char* dam; const char* parcela;
        const char* codigo; const char* linha;
    };
    const Caso casos[] = {
        {"19.99", "1234", QDate(2024, 3, 15), "00001234", "00", "81600000000199912342024031500000000001234000",
         "81600000000-9 19991234202-9 40315000000-4 00001234000-6"},
        {"0.22", "4321", QDate(2025, 1, 31), "12345678", "01", "81600000000002243212025013100000012345678001",
         "81600000000-9 00224321202-0 50131000000-2 12345678001-4"},
        {"104.10", "4321", QDate(2025, 1, 31), "12345678", "02", "81670000001041043212025013100000012345678002",
         "81670000001-0 04104321202-0 50131000000-2 12345678002-2"},
        {"0.22", "4321", QDate(2025, 1, 31), "12345678", "03", "81660000000002243212025013100000012345678003",
         "81660000000-3 00224321202-0 50131000000-2 12345678003-0"},
        // Nothing to pay, and less than nothing, encode eleven zeros.
        {"0", "4321", QDate(2025, 1, 31), "12345678", "00", "81680000000000043212025013100000012345678000",
         "81680000000-1 00004321202-6 50131000000-2 12345678000-6"},
        {"-5.00", "4321", QDate(2025, 1, 31), "12345678", "00", "81680000000000043212025013100000012345678000",
         "81680000000-1 00004321202-6 50131000000-2 12345678000-6"},
        // The largest amount the field holds.
        {"999999999.99", "4321", QDate(2025, 1, 31), "12345678", "99", "81619999999999943212025013100000012345678099",
         "81619999999-5 99994321202-0 50131000000-2 12345678099-8"},
    };
    for (const auto& c : casos) {
        const CodigoBarrasMontado m =
            MontaCodigoBarras({d(c.valor), s(c.convenio), c.data, s(c.dam), s(c.parcela)});
        // ASSERT ends the case on a refusal, so the field checks below never read an empty code;
        // the error text is printed to explain it.
        ASSERT_TRUE(m.ok) << c.valor << ' ' << qPrintable(m.erro);
        EXPECT_EQ(m.codigo, s(c.codigo)) << c.valor;
        EXPECT_EQ(m.linhaDigitavel, s(c.linha)) << c.valor;
        // The 55 characters are four blocks of 11 digits, each followed by a hyphen and its check
        // digit (13 characters each), plus three separating spaces.
        EXPECT_EQ(m.linhaDigitavel.size(), 55);
        // The code is laid out as the general digit at index 3, the value in cents at 4–14, the
        // agreement code at 15–18 and the date at 19–26. The DAM and instalment fill the last 17
        // digits. For the first case, that is 8160 | 00000001999 | 1234 | 20240315.
        EXPECT_EQ(m.codigo.mid(19, 8), c.data.toString(QStringLiteral("yyyyMMdd")));
    }
}

// The value is rounded half up to whole cents before it fills the 11-digit field. For example,
// 19.985 becomes 1999, 19.984999 becomes 1998 and 0.005 becomes 1, while 1234.5 is padded to
// 00000123450.
TEST(CodigoBarras, ValorArredondadoNuncaTruncado) {
    struct Caso { const char* valor; const char* campo; };
    const Caso casos[] = {{"19.99", "00000001999"}, {"19.985", "00000001999"}, {"19.984999", "00000001998"},
                          {"0.005", "00000000001"}, {"1234.5", "00000123450"}};
    for (const auto& c : casos) {
        const CodigoBarrasMontado m =
            MontaCodigoBarras({d(c.valor), s("1234"), QDate(2024, 1, 2), s("1"), s("1")});
        ASSERT_TRUE(m.ok);
        EXPECT_EQ(m.codigo.mid(4, 11), s(c.campo)) << c.valor;
    }
}

// Every refusal must leave ok false and the code empty. Its message must contain the cause's
// fragment and the common "não foi gerado" phrase. The agreement code is refused at 3 or 5 digits,
// with a letter, or empty; the value is refused once it needs a twelfth digit in cents.
TEST(CodigoBarras, RecusaOQueOLeiauteNaoComporta) {
    const QDate data(2024, 1, 2);
    struct Caso { const char* valor; const char* convenio; QDate data; const char* dam; const char* parcela; const char* trecho; };
    const Caso casos[] = {
        {"10", "123", data, "1", "00", "quatro dígitos"},
        {"10", "12345", data, "1", "00", "quatro dígitos"},
        {"10", "12A4", data, "1", "00", "quatro dígitos"},
        {"10", "", data, "1", "00", "quatro dígitos"},
        {"1000000000.00", "1234", data, "1", "00", "excede"},
        {"999999999.995", "1234", data, "1", "00", "excede"},  // rounds up to a twelfth digit
        {"10", "1234", QDate(), "1", "00", "data para pagamento"},
        {"10", "1234", data, "123456789012345", "00", "não cabe"},
        {"10", "1234", data, "1", "ÚNICA", "não cabe"},
    };
    for (const auto& c : casos) {
        // The instalment text is read as UTF-8 because one case, "ÚNICA", has an accented letter.
        const CodigoBarrasMontado m = MontaCodigoBarras({d(c.valor), s(c.convenio), c.data, s(c.dam),
                                                         QString::fromUtf8(c.parcela)});
        EXPECT_FALSE(m.ok) << c.valor << ' ' << c.convenio;
        EXPECT_TRUE(m.codigo.isEmpty());
        EXPECT_TRUE(m.erro.contains(QString::fromUtf8(c.trecho))) << qPrintable(m.erro);
        EXPECT_TRUE(m.erro.contains(QStringLiteral("não foi gerado")));
    }
}

// RazaoArredondada(a, b, c, places) computes a × b / c and rounds it only at the end.
TEST(Aritmetica, ArredondaUmaSoVez) {
    // 1 / 200.0000001 is 0.0049999999975: rounding first to 8 places would
    // give 0.005 and then a cent.
    EXPECT_EQ(RazaoArredondada(Decimal(1), Decimal(1), d("200.0000001"), 2), Decimal());
    // 100 × 0.5 / 2 is exactly 25, so rounding changes nothing.
    EXPECT_EQ(RazaoArredondada(Decimal(100), d("0.5"), Decimal(2), 2), Decimal(25));
    // A zero divisor throws ErroExecucao instead of giving a result; a zero denominator does the
    // same in ProdutoArredondado below.
    EXPECT_THROW(RazaoArredondada(Decimal(1), Decimal(1), Decimal(), 2), ErroExecucao);
    EXPECT_THROW(ProdutoArredondado(Decimal(1), Decimal(1), 1, 0, 2), ErroExecucao);
    // 33.33 x 2 % = 0.6666 -> 0.67; negative halves go away from zero.
    EXPECT_EQ(ProdutoArredondado(d("33.33"), Decimal(2), 1, 100, 2), d("0.67"));
    // -0.5 × 1 × 1 / 100 is -0.005, which rounds away from zero to -0.01 rather than to 0.
    EXPECT_EQ(ProdutoArredondado(d("-0.5"), Decimal(1), 1, 100, 2), d("-0.01"));
    // 45 days at 1 % per 30 days on 125: 1.875 -> 1.88.
    EXPECT_EQ(ProdutoArredondado(Decimal(125), Decimal(1), 45, 3000, 2), d("1.88"));
}

// faixa builds a band that counts: days inicio to fim of delay, with fine and interest rates. A
// default FaixaAtraso has informada false, and the cases below show such a band being skipped
// whatever its limits and rates.
FaixaAtraso faixa(int ini, int fim, const char* multa, const char* juros) {
    FaixaAtraso f;
    f.informada = true;
    f.inicio = ini;
    f.fim = fim;
    f.multa = d(multa);
    f.juros = d(juros);
    return f;
}

// In exemplo, 100 falls due on 2024-03-10 and is paid on 2024-04-24, 45 days late. The index goes
// from 2 to 2.5, which is 25 % correction. The bands are 1–30 (2 % fine, 1 % interest) and 31–9999
// (10 %, 1 %), and the third is off.
EntradaAtualizacao exemplo() {
    EntradaAtualizacao e;
    e.valor = Decimal(100);
    e.vencimento = QDate(2024, 3, 10);
    e.pagamento = QDate(2024, 4, 24);
    e.faixas = {faixa(1, 30, "2", "1"), faixa(31, 9999, "10", "1"), FaixaAtraso()};
    e.corrige = true;
    e.valorReferencia = Decimal(2);
    e.valorAtual = d("2.5");
    return e;
}

// 45 days falls in band 31–9999, so the fine is 10 % of the corrected 125, which is 12.5. The
// interest rate is 1 % × 45 / 30 = 1.5 %, and 1.5 % of 125 is 1.875.
TEST(AtualizacaoParcela, ExemploDasFaixas) {
    const CalculoAtualizacao c = CalculaAtualizacao(exemplo());
    EXPECT_EQ(c.atraso, 45);
    EXPECT_EQ(c.percCorrecao, Decimal(25));
    EXPECT_EQ(c.valorCorrecao, Decimal(25));
    EXPECT_EQ(c.aliquotaMulta, Decimal(10));
    EXPECT_EQ(c.valorMulta, d("12.5"));
    EXPECT_EQ(c.aliquotaJuros, d("1.5"));
    EXPECT_EQ(c.valorJuros, d("1.88"));  // 1.875 stored to the cent
}

// Fine and interest are charged on the value plus the correction as
// computed; only the stored amounts are rounded, each once.
TEST(AtualizacaoParcela, MultaSobreACorrecaoNaoArredondada) {
    // Each case gives the value, the reference and current index, the days late and the expected
    // correction, fine and interest. In the third case, 11.22 × (0.98 − 1) / 1 gives −0.2244,
    // stored as −0.22; the fine is 10 % of 10.9956, which is 1.09956, stored as 1.10.
    struct Caso { const char* valor; const char* referencia; const char* atual; int dias; const char* correcao;
                  const char* multa; const char* juros; };
    const Caso casos[] = {
        // 11.19 x 3.15 / 3 = 11.7495: 2 % is 0.23499, a fine of 0.23 (0.24 on 11.19 + 0.56).
        {"11.19", "3.00", "3.15", 14, "0.56", "0.23", "0.05"},
        // 11.11 + 0.5555 for 45 days at 1 % a month: 0.1749825, interest 0.17 (0.18 on 11.67).
        {"11.11", "3.00", "3.15", 45, "0.56", "1.17", "0.17"},
        // A negative correction the same way: 11.22 - 0.2244 gives 0.16 (0.17 on 11.00).
        {"11.22", "1", "0.98", 45, "-0.22", "1.10", "0.16"},
    };
    for (const auto& c : casos) {
        EntradaAtualizacao e = exemplo();
        e.valor = d(c.valor);
        e.valorReferencia = d(c.referencia);
        e.valorAtual = d(c.atual);
        // The payment date is placed c.dias after the due date, so c.dias is the delay that picks
        // the band.
        e.pagamento = e.vencimento.addDays(c.dias);
        const CalculoAtualizacao r = CalculaAtualizacao(e);
        // The stored correction is rounded separately (0.5555 becomes 0.56), while the fine and
        // interest use the unrounded base.
        EXPECT_EQ(r.valorCorrecao, d(c.correcao)) << c.valor;
        EXPECT_EQ(r.valorMulta, d(c.multa)) << c.valor;
        EXPECT_EQ(r.valorJuros, d(c.juros)) << c.valor;
    }
}

// The cases pin how the band is chosen. Payment on or before the due date counts as day 0. A day
// shared by two bands goes to the later band, and a later band overrides an earlier one that also
// covers the day. Beyond every band, nothing is charged, and an uninformed band is skipped.
TEST(AtualizacaoParcela, LeiautesDeFaixas) {
    struct Caso {
        const char* nome;
        std::array<FaixaAtraso, 3> faixas;
        QDate pagamento;
        const char* multa; const char* valorMulta; const char* juros; const char* valorJuros;
    };
    const QDate venc(2024, 3, 10);
    // Interest is the band's monthly rate × days / 30, kept to 8 places. At day 10 with 1 %, that
    // is 0.33333333 %, and 0.33333333 % of 125 is 0.4166…, stored as 0.42. At day 0 the rate is 0
    // even inside a band.
    const Caso casos[] = {
        {"em dia, faixa a partir do dia 0", {faixa(0, 10, "2", "1"), FaixaAtraso(), FaixaAtraso()}, venc,
         "2", "2.50", "0", "0"},
        {"em dia, sem faixa no dia 0", {faixa(1, 10, "2", "1"), FaixaAtraso(), FaixaAtraso()}, venc,
         "0", "0", "0", "0"},
        {"pago antes do vencimento", {faixa(0, 10, "2", "1"), FaixaAtraso(), FaixaAtraso()}, venc.addDays(-5),
         "2", "2.50", "0", "0"},
        {"fim da 1 e início da 2: vale a 2", {faixa(1, 30, "2", "1"), faixa(30, 60, "5", "2"), FaixaAtraso()},
         venc.addDays(30), "5", "6.25", "2", "2.50"},
        {"faixa posterior sobrepõe anterior", {faixa(1, 60, "2", "1"), FaixaAtraso(), faixa(0, 9999, "7", "3")},
         venc.addDays(10), "7", "8.75", "1", "1.25"},
        {"além de todas", {faixa(1, 30, "2", "1"), faixa(31, 60, "5", "2"), FaixaAtraso()}, venc.addDays(61),
         "0", "0", "0", "0"},
        {"faixa com limite nulo não vale", {faixa(1, 30, "2", "1"), FaixaAtraso{false, 0, 9999, d("9"), d("9")},
         FaixaAtraso()}, venc.addDays(10), "2", "2.50", "0.33333333", "0.42"},
    };
    for (const auto& c : casos) {
        EntradaAtualizacao e = exemplo();  // correction of 25 %: base 125
        e.faixas = c.faixas;
        e.pagamento = c.pagamento;
        const CalculoAtualizacao r = CalculaAtualizacao(e);
        EXPECT_EQ(r.aliquotaMulta, d(c.multa)) << c.nome;
        EXPECT_EQ(r.valorMulta, d(c.valorMulta)) << c.nome;
        EXPECT_EQ(r.aliquotaJuros, d(c.juros)) << c.nome;
        EXPECT_EQ(r.valorJuros, d(c.valorJuros)) << c.nome;
        // The correction of 25 stays the same in every layout; only the fine and interest depend
        // on the bands.
        EXPECT_EQ(r.valorCorrecao, Decimal(25)) << c.nome;
    }
}

// On the Formula008 path, the fine and monthly interest rates come from the input rather than the
// bands. Both still apply to the corrected 125: 2 % gives 2.50, and 1 × 45 / 30 = 1.5 % gives
// 1.88.
TEST(AtualizacaoParcela, CaminhosDaFormulaECorrecao) {
    // Formula "008": the rates passed in, on the corrected value.
    EntradaAtualizacao e = exemplo();
    e.caminho = CaminhoAtualizacao::Formula008;
    e.aliquotaMulta = Decimal(2);
    e.aliquotaJuros = Decimal(1);
    CalculoAtualizacao r = CalculaAtualizacao(e);
    EXPECT_EQ(r.valorCorrecao, Decimal(25));
    EXPECT_EQ(r.aliquotaMulta, Decimal(2));
    EXPECT_EQ(r.valorMulta, d("2.50"));
    EXPECT_EQ(r.aliquotaJuros, d("1.5"));
    EXPECT_EQ(r.valorJuros, d("1.88"));
    // ... and with the rates 0 the callers pass, the correction alone.
    e.aliquotaMulta = e.aliquotaJuros = Decimal();
    r = CalculaAtualizacao(e);
    EXPECT_EQ(r.valorCorrecao, Decimal(25));
    EXPECT_TRUE(r.valorMulta.isZero() && r.valorJuros.isZero() && r.aliquotaJuros.isZero());

    // Another internal formula, or an external one: nothing at all.
    for (auto caminho : {CaminhoAtualizacao::FormulaSemCalculo, CaminhoAtualizacao::FormulaExterna}) {
        // Both paths clear the correction as well, unlike Formula008 with zero rates.
        e.caminho = caminho;
        r = CalculaAtualizacao(e);
        EXPECT_TRUE(r.valorCorrecao.isZero() && r.percCorrecao.isZero() && r.valorMulta.isZero() && r.valorJuros.isZero());
    }

    // No correction: fine and interest on the value alone.
    e = exemplo();
    // Without correction the base is 100: the fine is 10 % = 10, and interest is 1.5 % = 1.50.
    e.corrige = false;
    r = CalculaAtualizacao(e);
    EXPECT_TRUE(r.valorCorrecao.isZero());
    EXPECT_EQ(r.valorMulta, Decimal(10));
    EXPECT_EQ(r.valorJuros, d("1.50"));

    // A falling index corrects downwards; an odd ratio rounds once, to the cent.
    e = exemplo();
    e.valorReferencia = d("1.2345");
    e.valorAtual = d("1.1111");
    r = CalculaAtualizacao(e);
    EXPECT_EQ(r.valorCorrecao, d("-10.00"));      // 100 x -0.1234 / 1.2345 = -9.99595...
    // The correction percentage is kept to 8 places, while the amount is rounded to cents from the
    // unrounded ratio.
    EXPECT_EQ(r.percCorrecao, d("-9.99594978"));
    e.valor = d("33.33");
    e.valorReferencia = Decimal(3);
    e.valorAtual = Decimal(4);
    r = CalculaAtualizacao(e);
    // 33.33 × (4 − 3) / 3 is 11.11 exactly.
    EXPECT_EQ(r.valorCorrecao, d("11.11"));
    EXPECT_EQ(r.percCorrecao, d("33.33333333"));

    // Due date missing for the calculation: no delay.
    e = exemplo();
    e.vencimento = QDate();
    // Without a due date the delay is 0 rather than an error.
    EXPECT_EQ(CalculaAtualizacao(e).atraso, 0);
}

// The results are indexed 0 for the due-date discount (10 % of 250 = 25), 1 for the wall (5 % =
// 12.50, needs temMuro) and 2 for the sidewalk (needs temPasseio). Index 3 is punctuality (3 % =
// 7.50, needs comImovel and adimplente). Paying on the due date itself still counts as on time.
TEST(AtualizacaoParcela, Descontos) {
    EntradaDescontos e;
    e.valor = d("250.00");
    e.hoje = QDate(2024, 5, 10);
    e.vencimento = QDate(2024, 5, 10);
    e.percVencto = Decimal(10);
    e.percMuro = Decimal(5);
    e.percCalcada = d("2.5");
    e.percAdimplencia = Decimal(3);
    e.temMuro = true;
    e.comImovel = true;
    e.adimplente = true;
    auto r = CalculaDescontos(e);
    EXPECT_EQ(r[0], Decimal(25));
    EXPECT_EQ(r[1], d("12.50"));
    EXPECT_EQ(r[2], Decimal());     // no sidewalk
    EXPECT_EQ(r[3], d("7.50"));

    // After the due date only the punctuality discount stays.
    e.vencimento = QDate(2024, 5, 9);
    // temPasseio is now true, yet the sidewalk discount stays 0 because the payment is late.
    e.temPasseio = true;
    r = CalculaDescontos(e);
    EXPECT_TRUE(r[0].isZero() && r[1].isZero() && r[2].isZero());
    EXPECT_EQ(r[3], d("7.50"));

    // Without a unit there is no punctuality discount.
    e.comImovel = false;
    EXPECT_TRUE(CalculaDescontos(e)[3].isZero());
}

// liquido is valor + correcao + multa + juros − the four discounts. Here that is 100 − 5 + 2 +
// 0.10 − 110 = −12.90, and the bar code writes eleven zeros for it.
TEST(AtualizacaoParcela, LiquidoPodeSerNegativoEOCodigoUsaZero) {
    ValoresParcela v;
    v.valor = Decimal(100);
    v.correcao = d("-5.00");
    v.multa = Decimal(2);
    v.juros = d("0.10");
    v.descontos = {Decimal(50), Decimal(30), Decimal(20), Decimal(10)};
    EXPECT_EQ(v.liquido(), d("-12.90"));
    const CodigoBarrasMontado m = MontaCodigoBarras({v.liquido(), s("1234"), QDate(2024, 1, 2), s("1"), s("0")});
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(m.codigo.mid(4, 11), s("00000000000"));
}

// CalculaFormulaSimples receives the UFM 3.5, the multiplier 3 and three calculation sets. For
// "002", each set's first field times its second is summed: 10 × 3 + 5 × 2 = 40. For "003", each
// set's first field times its third is divided by 100: 200 × 5 / 100 = 10.
TEST(CalculoTributo, FormulasSimples) {
    const ConjuntoCalculo zero{};
    struct Caso { const char* formula; std::array<ConjuntoCalculo, 3> c; const char* esperado; };
    const Caso casos[] = {
        {"002", {ConjuntoCalculo{Decimal(10), Decimal(3), {}}, ConjuntoCalculo{Decimal(5), Decimal(2), {}}, zero}, "40"},
        {"003", {ConjuntoCalculo{Decimal(200), {}, Decimal(5)}, zero, zero}, "10"},
        {"003", {ConjuntoCalculo{d("123.45"), {}, d("2.5")}, ConjuntoCalculo{d("0.01"), {}, Decimal(1)}, zero},
         "3.08635"},  // 3.08625 + 0.0001: every decimal kept
        {"004", {ConjuntoCalculo{Decimal(100), Decimal(2), Decimal(10)}, zero, zero}, "20"},
        {"005", {ConjuntoCalculo{Decimal(1000), {}, Decimal(2)}, zero, zero}, "20"},
        {"005", {ConjuntoCalculo{Decimal(), {}, Decimal(2)}, zero, zero}, "0"},
        {"001", {zero, zero, zero}, "10.5"},  // UFM 3.5 x 3
        {"008", {ConjuntoCalculo{Decimal(10), Decimal(3), Decimal(5)}, zero, zero}, "0"},
        {"011", {ConjuntoCalculo{Decimal(10), Decimal(3), Decimal(5)}, zero, zero}, "0"},
    };
    // "004" gives 100 × 2 × 10 / 100 = 20 and "005" gives 1000 × 2 / 100 = 20. Formulas "008" and
    // "011" give 0 here whatever the sets hold.
    for (const auto& c : casos)
        EXPECT_EQ(CalculaFormulaSimples(s(c.formula), d("3.5"), Decimal(3), c.c), d(c.esperado)) << c.formula;
}

TEST(CalculoTributo, IluminacaoPublica) {
    struct Caso { int ano; bool residencial; const char* valor; };
    const Caso casos[] = {{2016, true, "24.00"}, {2000, false, "36.00"}, {2017, true, "32.27"},
                          {2017, false, "44.98"}, {2018, false, "68.88"}, {2019, true, "47.76"},
                          {2020, true, "49.20"}, {2025, false, "73.92"}};
    // Each case pins the amount for one year and kind of use; both 2000 and 2016 are checked below
    // the first listed change.
    for (const auto& c : casos) EXPECT_EQ(TaxaIluminacaoPublica(c.ano, c.residencial), d(c.valor)) << c.ano;
}

// The upper limits of the bands are inclusive: 5000 is taxed at 0.7 and 5000.01 at 1.0 when the
// land is unbuilt. Built residential land gives 0.4 at 35000 and 0.5 at 35000.01.
TEST(DadosImovel, AliquotaPelasFaixasDoValorTotal) {
    struct Caso { bool naoEdificado; bool residencial; const char* total; const char* aliquota; };
    const Caso casos[] = {
        {true, false, "5000", "0.7"},      {true, true, "5000.01", "1.0"},  {true, false, "20000", "1.0"},
        {true, false, "20000.01", "1.5"},  {false, true, "10000", "0.3"},   {false, true, "35000", "0.4"},
        {false, true, "35000.01", "0.5"},  {false, false, "15000", "0.4"},  {false, false, "50000", "0.5"},
        {false, false, "50000.01", "0.6"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AliquotaPorFaixa(c.naoEdificado, c.residencial, d(c.total)), d(c.aliquota)) << c.total;
}

// The price comes from the first band whose score limit is at or above the score. A score of 20
// and the limit 25 itself both give 200, and 25.01 gives 300. Above the last limit, or with no
// bands, there is no price.
TEST(DadosImovel, FaixaDePontuacao) {
    const QVector<FaixaPontuacao> faixas{{Decimal(15), Decimal(100)}, {Decimal(25), Decimal(200)}, {Decimal(40), Decimal(300)}};
    EXPECT_EQ(PrecoPorPontuacao(faixas, Decimal(20)), std::optional<Decimal>(Decimal(200)));
    EXPECT_EQ(PrecoPorPontuacao(faixas, Decimal(25)), std::optional<Decimal>(Decimal(200)));
    EXPECT_EQ(PrecoPorPontuacao(faixas, d("25.01")), std::optional<Decimal>(Decimal(300)));
    EXPECT_FALSE(PrecoPorPontuacao(faixas, Decimal(41)));
    EXPECT_FALSE(PrecoPorPontuacao({}, Decimal(1)));
}

}  // namespace
