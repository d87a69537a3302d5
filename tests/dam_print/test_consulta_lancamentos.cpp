// What the consultation of assessments reads: the four totals of each
// selection mode, computed exactly from paid, unpaid, overdue, invalid and
// discounted instalments (an amount left empty counts as 0), the DAM list of
// each mode and order, the instalments of a DAM, and the statement's
// selection formula.
#include "ConsultaTeste.h"

#include "dam_print/ConsultaLancamentos.h"
#include "dam_print/Extrato.h"

#include <QElapsedTimer>

using namespace ConsultaTeste;

namespace {

class ConsultaLancamentosTeste : public ::testing::Test {
protected:
    void SetUp() override { Prepara(); }
};

// Collects the text of the named field from every row, in recordset order. An empty recordset
// gives an empty list.
QStringList Coluna0(const Recordset& rs, const char* campo) {
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i) r << rs.texto(i, s(campo));
    return r;
}

TEST_F(ConsultaLancamentosTeste, QuatroTotaisDeCadaModo) {
    DamsDosTotais();
    struct Caso {
        const char* nome;
        SelecaoLancamentos selecao;
        const char* lancado;
        const char* baixado;
        const char* aPagar;
        const char* vencido;
    } casos[] = {
        // 100 paid + 103,45 overdue + 100 due today + 224,99 discounted + 0,10 overdue
        {"contribuinte", {s("000010"), s("")}, "528.54", "100.00", "428.54", "103.55"},
        // the DAMs of the unit, whoever their taxpayer: 00000001 and 00000004
        {"imovel", {s(""), s("000020")}, "353.45", "100.00", "253.45", "153.45"},
        {"imovel com contribuinte 0", {s("0"), s("000020")}, "353.45", "100.00", "253.45", "153.45"},
        {"contribuinte e imovel", {s("000010"), s("000020")}, "303.45", "100.00", "203.45", "103.45"},
        {"outro dono do imovel", {s("000011"), s("000020")}, "50.00", "0", "50.00", "50.00"},
        {"sem lancamentos", {s("000099"), s("")}, "0", "0", "0", "0"},
        {"nada escolhido", {s(""), s("")}, "0", "0", "0", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case reads the four totals at today's date. For 000010, lançado is 528.54 and
        // baixado is 100.00, so aPagar is 528.54 − 100.00 = 428.54. Vencido is 103.55, the 103.45
        // and 0.10 overdue. The unit with taxpayer "0" totals the same as the unit alone.
        const TotaisLancamentos t = SomaLancamentos(c.selecao, QDate::currentDate());
        EXPECT_EQ(t.lancado, d(c.lancado));
        EXPECT_EQ(t.baixado, d(c.baixado));
        EXPECT_EQ(t.aPagar, d(c.aPagar));
        EXPECT_EQ(t.vencido, d(c.vencido));
    }
    // Tomorrow the instalment due today is overdue too.
    EXPECT_EQ(SomaLancamentos({s("000010"), s("")}, QDate::currentDate().addDays(1)).vencido, d("203.55"));
}

TEST_F(ConsultaLancamentosTeste, ListaDeDamsPorModoEOrdem) {
    DamsDosTotais();
    // A DAM whose revenue is not registered is listed all the same.
    Dam("00000005", "000010", "", "777", "2023", "06");
    auto dams = [](const char* c, const char* i, bool reordenar) {
        return Coluna0(LeDamsLancados({s(c), s(i)}, reordenar), "DAM");
    };
    // Without reordering, 000010 lists 5, 1, 2. With reordering, it lists 5, 2, 1. The unit-only
    // and taxpayer "0" selections give the same two DAMs whichever flag is passed.
    EXPECT_EQ(dams("000010", "", false), (QStringList{s("00000005"), s("00000001"), s("00000002")}));
    EXPECT_EQ(dams("000010", "", true), (QStringList{s("00000005"), s("00000002"), s("00000001")}));
    EXPECT_EQ(dams("", "000020", false), (QStringList{s("00000004"), s("00000001")}));
    EXPECT_EQ(dams("0", "000020", true), (QStringList{s("00000004"), s("00000001")}));
    EXPECT_EQ(dams("000010", "000020", false), QStringList{s("00000001")});
    EXPECT_TRUE(dams("", "", false).isEmpty());
    const Recordset rs = LeDamsLancados({s("000010"), s("")}, false);
    // The eight fields come in this order, which callers reading fields by name rely on.
    EXPECT_EQ(rs.campos(), (QStringList{s("DAM"), s("Descricao"), s("AnoRef"), s("MesRef"), s("Imovel"),
                                        s("Data_Lancamento"), s("Qtd_Parcelas"), s("Pagou_Parcela")}));
    EXPECT_EQ(rs.texto(1, s("Descricao")), s("IPTU"));
    EXPECT_EQ(rs.texto(0, s("Descricao")), QString());
}

TEST_F(ConsultaLancamentosTeste, ParcelasDeUmDam) {
    DamsDosTotais();
    const Recordset rs = LeParcelasLancadas(s("00000002"), QString());
    EXPECT_EQ(Coluna0(rs, "Parcela"), (QStringList{s("00"), s("01")}));
    // The row-less read gives 25.01, from the first row, instalment 00. Instalment 01's empty
    // discount comes back as 0.00.
    EXPECT_EQ(rs.decimal(s("Desconto_Total")), d("25.01"));
    EXPECT_EQ(rs.texto(1, s("Desconto_Total")), s("0.00"));  // an empty discount counts as 0
    // With a unit chosen, only the instalments of that unit.
    EXPECT_EQ(LeParcelasLancadas(s("00000001"), s("000020")).recordCount(), 4);
    // A unit that is not the instalments' own, or a DAM that does not exist, gives an empty
    // recordset rather than an error.
    EXPECT_EQ(LeParcelasLancadas(s("00000001"), s("000030")).recordCount(), 0);
    EXPECT_EQ(LeParcelasLancadas(s("999999999"), QString()).recordCount(), 0);
}

// Thousands of instalments of one taxpayer: the list and the totals are one
// query each.
TEST_F(ConsultaLancamentosTeste, MilharesDeParcelasDeUmContribuinte) {
    // Inserts 600 DAMs with codes 00000001 to 00000600, and months i mod 12 + 1 cycling through 01
    // to 12. Each DAM gets 10 instalments of 10.01, all due 2020-01-10, and only instalment 01 is
    // paid. That makes 6000 rows: lançado 6000 × 10.01 = 60060.00, baixado 600 × 10.01 = 6006.00,
    // and the rest, 54054.00, both unpaid and overdue.
    TestDb::executa(
        {s("insert into TbDam (DAM, Contribuinte, Receita, AnoRef, MesRef) "
           "with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
           "select lpad(i, 8, '0'), '000010', '010', '2020', lpad(i mod 12 + 1, 2, '0') from n"),
         s("insert into TbParcelasDam (Dam, Parcela, Contribuinte, Receita, Valor, Vencimento, Valor_pago, "
           "ValidoParaPagto) with recursive p(k) as (select 1 union all select k + 1 from p where k < 10) "
           "select d.DAM, lpad(p.k, 2, '0'), '000010', '010', 10.01, '2020-01-10', "
           "case when p.k = 1 then 10.01 else 0 end, 'S' from TbDam d, p")});
    QElapsedTimer relogio;
    relogio.start();
    const Recordset dams = LeDamsLancados({s("000010"), s("")}, false);
    const TotaisLancamentos t = SomaLancamentos({s("000010"), s("")}, QDate::currentDate());
    // The list and the totals together must finish within 2000 ms, timed as one span.
    EXPECT_LT(relogio.elapsed(), 2000);
    EXPECT_EQ(dams.recordCount(), 600);
    EXPECT_EQ(t.lancado, d("60060.00"));
    EXPECT_EQ(t.baixado, d("6006.00"));
    EXPECT_EQ(t.aPagar, d("54054.00"));
    EXPECT_EQ(t.vencido, d("54054.00"));
}

TEST(FormulaExtrato, SelecaoDoExtrato) {
    // Tipo "C" filters on Contribuinte and "I" on Imovel. The dd/MM/yyyy dates become Date
    // (yyyy,MM,dd). NaoPagos adds Valor_Pago=0 and SomentePagos adds Valor_Pago>0. An empty
    // receitas list drops the Receita clause altogether.
    PedidoExtrato p;
    p.tipo = s("C");
    p.codigo = s("000123");
    p.inicio = s("01/01/2005");
    p.fim = s("31/12/2026");
    p.emissao = EmissaoExtrato::NaoPagos;
    p.receitas = QStringList{s("001"), s("007")};
    EXPECT_EQ(FormulaExtrato(p),
              s("{TbParcelasDam.Contribuinte}='000123' and {tbparcelasdam.Vencimento} in Date (2005,01,01) to Date "
                "(2026,12,31) and {tbparcelasdam.ValidoParaPagto}='S' and {TbParcelasDam.Valor_Pago}=0 and "
                "{tbparcelasdam.Receita} in [\"001\", \"007\"]"));
    p.tipo = s("I");
    p.codigo = s("000020");
    p.emissao = EmissaoExtrato::SomentePagos;
    p.receitas.clear();
    EXPECT_EQ(FormulaExtrato(p),
              s("{TbParcelasDam.Imovel}='000020' and {tbparcelasdam.Vencimento} in Date (2005,01,01) to Date "
                "(2026,12,31) and {tbparcelasdam.ValidoParaPagto}='S' and {TbParcelasDam.Valor_Pago}>0"));
    // PegaReceita quotes one code with a leading space and gives an empty string for no codes.
    EXPECT_EQ(PegaReceita({}), QString());
    EXPECT_EQ(PegaReceita({s("001")}), s(" \"001\""));
}

}  // namespace
