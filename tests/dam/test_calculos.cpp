// The arithmetic of a DAM and of its due dates: the value from the three
// bases, the value of a stored DAM, the fine and interest of an instalment,
// and the due dates proposed by the fiscal calendar or 30 days apart and
// confirmed on working days.
#include "core/Conexao.h"
#include "core/Globals.h"
#include "dam/ValorDam.h"
#include "dam/Vencimentos.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

Decimal d(const char* t) { return *Decimal::leSql(QString::fromLatin1(t)); }
QString s(const char* t) { return QString::fromUtf8(t); }

QStringList lista(std::initializer_list<const char*> itens) {
    QStringList r;
    for (const char* i : itens) r << s(i);
    return r;
}

EntradaValorDam conjuntos(std::initializer_list<std::array<const char*, 3>> sets, const char* reducao = "0") {
    EntradaValorDam e;
    int i = 0;
    for (const auto& c : sets) {
        e.conjuntos[i].base = d(c[0]);
        e.conjuntos[i].quantidade = d(c[1]);
        e.conjuntos[i].aliquota = d(c[2]);
        ++i;
    }
    e.reducaoBase1 = d(reducao);
    return e;
}

// ---- value

TEST(ValorDam, CadaBaseSegueAMesmaRegra) {
    struct Caso { const char* base; const char* qtd; const char* aliquota; const char* valor; };
    const Caso casos[] = {
        {"1000", "2", "0", "2000"},     // quantity x value
        {"1000", "0", "5", "50"},       // value x rate %
        {"1000", "2", "5", "100"},      // quantity x value x rate %
        {"1000", "0", "0", "0"},        // neither quantity nor rate
        {"0", "2", "5", "0"},           // no value
        {"-10", "2", "0", "0"},         // a negative value
        {"1000", "-1", "5", "0"},       // a negative quantity
        {"333.33", "0", "3", "9.9999"}, // all its decimals kept
    };
    for (const Caso& c : casos)
        for (int posicao = 0; posicao < 3; ++posicao) {
            EntradaValorDam e;
            e.conjuntos[posicao] = {d(c.base), d(c.qtd), d(c.aliquota)};
            EXPECT_EQ(Calcula(e), d(c.valor)) << c.base << ' ' << c.qtd << ' ' << c.aliquota << " base " << posicao + 1;
        }
    EXPECT_EQ(Calcula(conjuntos({{"1000", "2", "0"}, {"1000", "0", "5"}, {"1000", "2", "5"}})), d("2150"));
    EntradaValorDam comFormula = conjuntos({{"1000", "2", "0"}});
    comFormula.formula = s("003");
    EXPECT_EQ(Calcula(comFormula), Decimal(0));
}

TEST(ValorDam, ReducaoDaPrimeiraBase) {
    // 10 % of 1.000,00 is shown as 100,00 and the value is 900,00.
    EXPECT_EQ(ValorReducaoBase(d("1000"), d("10")), d("100"));
    EXPECT_EQ(Calcula(conjuntos({{"1000", "1", "0"}}, "100")), d("900"));
    // A reduction larger than the base leaves nothing of base 1, never less.
    EXPECT_EQ(Calcula(conjuntos({{"100", "1", "0"}, {"50", "1", "0"}}, "150")), d("50"));
    EXPECT_EQ(ValorReducaoBase(d("333.33"), d("12.5")), d("41.67"));
}

TEST(ValorDam, DamGuardadoCalculadoDeNovo) {
    TestDb::limpa({QStringLiteral("TbDam")});
    TestDb::executa(QStringLiteral(
        "insert into TbDam (DAM, Base_De_Calc1, Aliquota_Base_Calc1, Qtde_Base_Calculo1, Base_De_Calc2, "
        "Qtde_Base_Calculo2, PercRedBaseCalculo) values ('00000007', 333.33, 0, 1, 10, 2, 12.5)"));
    // The reduction is 41,66625, not brought to cents as on the screen.
    EXPECT_EQ(CalculaDam(QStringLiteral("00000007")), d("311.66375"));
    EXPECT_FALSE(CalculaDam(QStringLiteral("00000008")));
    EXPECT_EQ(TextoDamNaoCalculado(QStringLiteral("00000008")),
              s("ERRO - DAM 00000008 Não encontrado\rEste DAM não foi calculado corretamente"));
}

TEST(ValorDam, MultaEJurosDeUmaParcela) {
    EntradaMultaDam e;
    e.valor = d("100");
    e.vencimento = QDate(2025, 3, 10);
    e.referencia = e.vencimento.addDays(45);
    e.multa = d("2");
    e.juros = d("1");
    EXPECT_EQ(CalculaMultaPura(e), d("103.5"));  // fine 2,00 and interest 1,50
    e.referencia = e.vencimento.addDays(-15);
    EXPECT_EQ(CalculaMultaPura(e), d("101.5"));  // paid early: interest -0,50
    // Rates are taken to four places, halves to the even digit.
    e.referencia = e.vencimento.addDays(1);
    e.juros = d("0.0015");                       // 0,00005 a day: 0,0000 (even)
    e.multa = Decimal(0);
    EXPECT_EQ(CalculaMultaPura(e), d("100"));
    e.juros = d("0.0045");                       // 0,00015: 0,0002
    EXPECT_EQ(CalculaMultaPura(e), d("100.0002"));
    // Corrected by the fiscal unit of the two months; none for the due month
    // is a division by zero, reported to the caller.
    e.juros = Decimal(0);
    e.atualizar = true;
    e.ufmReferencia = d("110");
    e.ufmVencimento = d("100");
    EXPECT_EQ(CalculaMultaPura(e), d("110"));
    e.ufmVencimento = Decimal(0);
    EXPECT_THROW(CalculaMultaPura(e), ErroExecucao);
}

TEST(ValorDam, MultaDaParcelaGuardada) {
    TestDb::limpa({QStringLiteral("TbParcelasDam"), QStringLiteral("TbUFM")});
    TestDb::executa({QStringLiteral("insert into TbParcelasDam (Dam, Parcela, Valor, Vencimento, Data_Para_Pagamento) "
                                    "values ('00000001', '01', 100, '2025-03-10', '2025-04-24'), "
                                    "('00000001', '02', 100, '2025-03-10', null)"),
                     QStringLiteral("insert into TbUFM (Exercicio, Mes, Valor) values ('2025', '03', 50), ('2025', '04', 55)")});
    const QString dam = QStringLiteral("00000001");
    EXPECT_EQ(CalculaMultaDam(dam, QStringLiteral("01"), d("2"), d("1"), false), d("103.5"));
    // Corrected by 55 / 50 before fine and interest: 110 + 2,20 + 1,65.
    EXPECT_EQ(CalculaMultaDam(dam, QStringLiteral("01"), d("2"), d("1"), true), d("113.85"));
    // No payment date: the due date, so neither delay nor correction.
    EXPECT_EQ(CalculaMultaDam(dam, QStringLiteral("02"), d("2"), d("1"), true), d("102"));
    EXPECT_FALSE(CalculaMultaDam(dam, QStringLiteral("03"), d("2"), d("1"), false));
}

// ---- due dates

struct CasoTrintaDias {
    const char* primeiro;
    const char* dia;
    int n;
    RegraVencimentos regra;
    QStringList esperadas;
};

TEST(Vencimentos, TrintaDiasNoDiaDoMes) {
    const CasoTrintaDias casos[] = {
        // February is skipped: 31/01 + 30 days falls in March.
        {"31/01/2025", "31", 3, RegraVencimentos::DiaDoMes, lista({"31/01/2025", "31/03/2025", "30/04/2025"})},
        {"10/01/2025", "10", 3, RegraVencimentos::DiaDoMes, lista({"10/01/2025", "10/02/2025", "10/03/2025"})},
        // Two instalments on the same date.
        {"30/01/2025", "30", 3, RegraVencimentos::DiaDoMes, lista({"30/01/2025", "30/03/2025", "30/03/2025"})},
        // The 29th in February of a leap year and of another year.
        {"29/01/2024", "29", 2, RegraVencimentos::DiaDoMes, lista({"29/01/2024", "29/02/2024"})},
        {"29/01/2025", "29", 2, RegraVencimentos::DiaDoMes, lista({"29/01/2025", "28/02/2025"})},
        // No due day: the first date's.
        {"15/05/2025", "", 2, RegraVencimentos::DiaDoMes, lista({"15/05/2025", "15/06/2025"})},
        {"15/05/2025", "__", 2, RegraVencimentos::DiaDoMes, lista({"15/05/2025", "15/06/2025"})},
        // The agreement: 28 February in February, the date itself otherwise.
        {"15/01/2025", "", 4, RegraVencimentos::Parcelamento,
         lista({"15/01/2025", "28/02/2025", "16/03/2025", "15/04/2025"})},
        // Nothing but the first box without a first date, nothing at all
        // for a caller without a rule.
        {"__/__/____", "10", 3, RegraVencimentos::DiaDoMes, lista({"__/__/____"})},
        {"31/02/2025", "10", 3, RegraVencimentos::DiaDoMes, lista({"31/02/2025"})},
        {"10/01/2025", "10", 3, RegraVencimentos::Nenhuma, QStringList()},
    };
    for (const CasoTrintaDias& c : casos)
        EXPECT_EQ(VencimentosTrintaDias(s(c.primeiro), c.n, s(c.dia), c.regra).datas, c.esperadas)
            << c.primeiro << " dia " << c.dia;

    // The 30-day steps fall behind the months: instalments 24 and 25 both
    // fall on 10/12/2026.
    const QStringList longa =
        VencimentosTrintaDias(s("10/01/2025"), 26, s("10"), RegraVencimentos::DiaDoMes).datas;
    ASSERT_EQ(longa.size(), 26);
    EXPECT_EQ(longa.at(23), s("10/12/2026"));
    EXPECT_EQ(longa.at(24), s("10/12/2026"));
    EXPECT_EQ(VencimentosTrintaDias(s("10/01/2025"), 60, s("10"), RegraVencimentos::DiaDoMes).datas.size(),
              MaximoParcelasVencimentos);
}

class VencimentosBanco : public ::testing::Test {
protected:
    void SetUp() override { TestDb::limpa({QStringLiteral("TbCalendarioFAux"), QStringLiteral("TbFeriados")}); }

    static void calendario(const char* grupo, const char* exercicio, int linhas) {
        QStringList valores;
        for (int k = linhas; k >= 1; --k)  // stored out of order
            valores << QStringLiteral("('%1', '%2', '%3', '%4', '01')")
                           .arg(QLatin1String(grupo), QLatin1String(exercicio))
                           .arg(k, 2, 10, QLatin1Char('0'))
                           .arg(QDate(2025, 1, 5).addDays(7 * k).toString(QStringLiteral("yyyy-MM-dd")));
        TestDb::executa(QStringLiteral("insert into TbCalendarioFAux (Grupo, Exercicio, Parcela, Data, MesUFM) values ") +
                        valores.join(QStringLiteral(", ")));
    }
};

TEST_F(VencimentosBanco, CalendarioDoGrupoNoExercicio) {
    calendario("01", "2025", 12);
    calendario("01", "2024", 2);
    calendario("02", "2025", 46);
    PedidoVencimentos p;
    p.quantidade = 3;
    p.grupo = s("01");
    p.exercicio = 2025;
    p.primeiroVencimento = s("10/01/2025");
    p.diaVencimento = s("10");
    p.regra = RegraVencimentos::DiaDoMes;
    // Every dated instalment of the group in the exercise, in instalment order.
    PropostaVencimentos r = PropoeVencimentos(p);
    EXPECT_TRUE(r.doCalendario);
    ASSERT_EQ(r.datas.size(), 12);
    EXPECT_EQ(r.datas.first(), s("12/01/2025"));
    EXPECT_EQ(r.datas.last(), s("30/03/2025"));
    // A calendar of 46 dates is ignored, as is another group: the dates are computed.
    p.grupo = s("02");
    r = PropoeVencimentos(p);
    EXPECT_FALSE(r.doCalendario);
    EXPECT_EQ(r.datas, lista({"10/01/2025", "10/02/2025", "10/03/2025"}));
    p.grupo = s("03");
    EXPECT_FALSE(PropoeVencimentos(p).doCalendario);
}

TEST_F(VencimentosBanco, ConfirmadosEmDiasUteis) {
    TestDb::executa(QStringLiteral("insert into TbFeriados (Data, Descricao) values ('2025-04-18', 'PAIXAO'), "
                                   "('2025-04-21', 'TIRADENTES')"));
    // Saturday and Sunday move to Monday; a holiday, and a weekend that ends
    // on one, to the day after it; a working day stays.
    ConfirmacaoVencimentos c =
        ConfirmaVencimentos(lista({"05/04/2025", "06/04/2025", "18/04/2025", "19/04/2025", "22/04/2025"}), 5);
    EXPECT_TRUE(c.confirmado);
    EXPECT_EQ(c.vencimentos, (QVector<QDate>{QDate(2025, 4, 7), QDate(2025, 4, 7), QDate(2025, 4, 22),
                                             QDate(2025, 4, 22), QDate(2025, 4, 22)}));
    // Only the first N boxes count.
    EXPECT_TRUE(ConfirmaVencimentos(lista({"07/04/2025", "__/__/____"}), 1).confirmado);
    // The first box that is not a date stops the confirmation.
    for (const char* ruim : {"31/02/2025", "__/__/____", "3_/04/2025", ""}) {
        c = ConfirmaVencimentos(lista({"07/04/2025", ruim, "09/04/2025"}), 3);
        EXPECT_FALSE(c.confirmado) << ruim;
        EXPECT_EQ(c.caixaInvalida, 1);
        EXPECT_EQ(c.mensagem, s("A data ") + s(ruim) + s(" não é válida!"));
        EXPECT_EQ(c.vencimentos.size(), 1);
    }
}

TEST(Vencimentos, CaixaDeixada) {
    EXPECT_EQ(ConfereVencimentoDigitado(s("10/02/2025"), s("10/03/2025"), false), SaidaVencimento::Aceita);
    EXPECT_EQ(ConfereVencimentoDigitado(s("10/03/2025"), s("10/03/2025"), false), SaidaVencimento::Aceita);
    EXPECT_EQ(ConfereVencimentoDigitado(s("11/03/2025"), s("10/03/2025"), false), SaidaVencimento::MenorQueAnterior);
    EXPECT_EQ(ConfereVencimentoDigitado(s("11/03/2025"), s("10/03/2025"), true), SaidaVencimento::Aceita);
    EXPECT_EQ(ConfereVencimentoDigitado(s("__/__/____"), s("10/03/2025"), false), SaidaVencimento::Aceita);
    EXPECT_EQ(ConfereVencimentoDigitado(s("10/02/2025"), s("30/02/2025"), false), SaidaVencimento::NaoEData);
    EXPECT_EQ(TextoVencimentoMenorQueAnterior(s("11/03/2025")),
              s("Informe uma data maior que a data anterior: 11/03/2025"));
}

TEST(Vencimentos, LimiteDaQuantidade) {
    const int guardado = MaxParcelas;
    for (const auto& [parametro, limite] : {std::pair{0, 45}, {12, 12}, {45, 45}, {60, 45}}) {
        MaxParcelas = parametro;
        EXPECT_EQ(LimiteParcelas(), limite) << parametro;
    }
    MaxParcelas = guardado;
    EXPECT_EQ(TextoQuantidadeParcelasAcimaDoLimite(45),
              s("Informe um número menor de parcelas\rA quantidade máxima permitida pelo sistema é de 45 parcelas"));
}

}  // namespace
