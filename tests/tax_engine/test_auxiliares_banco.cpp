// The DAM helpers against the database.
#include "Fixtures.h"

#include "support/ScriptMensagens.h"
#include "support/TestDb.h"
#include "tax_engine/AuxiliaresDam.h"

#include <gtest/gtest.h>

using namespace Fixture;

namespace {

// Reads the literal with the SQL decimal reader and uses its value directly, so each literal
// passed here must be a well-formed number.
Decimal d(const char* t) { return *Decimal::leSql(QString::fromLatin1(t)); }
QString s(const char* t) { return QString::fromUtf8(t); }

class Auxiliares : public ::testing::Test {
protected:
    // Empties the five tables before every test, so rows inserted by one test never change the
    // outcome of another.
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbReceitas"), QStringLiteral("TbDam"), QStringLiteral("TbReceitasDam"),
                       QStringLiteral("TbIsencao_Imunidade"), QStringLiteral("TbItensLivroTombo")});
    }
    // What the session hands the engine; each test sets what it needs.
    ContextoTributario contexto;
    ScriptMensagens msg;
};

TEST_F(Auxiliares, ChecaDamPeriodo) {
    // Periods "2", "4" and "5" give one revenue of each kind the cases below exercise; each gets a
    // DAM numbered "00000" plus its code (e.g. "00000201") on property 000050 for March 2024.
    for (const auto& [rec, periodo] : {std::pair{"201", "2"}, {"202", "4"}, {"203", "5"}}) {
        Receita r;
        r.receita = s(rec);
        r.periodo = s(periodo);
        insere(r);
        Dam dam;
        dam.dam = QStringLiteral("00000") + s(rec);
        dam.receita = s(rec);
        dam.imovel = QStringLiteral("000050");
        dam.anoRef = QStringLiteral("2024");
        dam.mesRef = QStringLiteral("03");
        insere(dam);
    }
    const QString c = QStringLiteral("000001");
    struct Caso { const char* dam; const char* contribuinte; const char* imovel; const char* receita; const char* ano; const char* mes; bool existe; };
    const Caso casos[] = {
        {"", "000001", "", "201", "2024", "03", true},           // monthly: same month and year
        {"", "000001", "", "201", "2024", "04", false},
        {"", "000001", "", "201", "2023", "03", false},
        {"", "000001", "", "202", "2024", "11", true},           // yearly: the year only
        {"", "000001", "", "202", "2025", "03", false},
        {"", "000001", "", "203", "2024", "03", false},          // eventual: never
        {"00000201", "000001", "", "201", "2024", "03", false},  // not its own duplicate
        {"", "", "000050", "201", "2024", "03", true},           // by the property
        {"", "", "000051", "201", "2024", "03", false},
        {"", "000002", "000050", "201", "2024", "03", false},    // the taxpayer wins over the property
        {"", "000001", "", "999", "2024", "03", false},          // unknown revenue
    };
    // The failure message joins revenue, year with month, and the three identifiers, so a failing
    // row of the table can be told apart.
    for (const auto& k : casos)
        EXPECT_EQ(ChecaDamPeriodo(s(k.dam), s(k.contribuinte), s(k.imovel), s(k.receita), s(k.ano), s(k.mes)), k.existe)
            << k.receita << ' ' << k.ano << k.mes << ' ' << k.dam << k.contribuinte << k.imovel;
    Q_UNUSED(c);
}

TEST_F(Auxiliares, AjustaQtdParcelas) {
    // With the unit value 10 passed below, the minimum instalment is 3 × 10 = 30; e.g. total 100
    // asked in 5 gives 100/30 = 3.33, cut to 3, and 89.99 gives 2.99, cut to 2.
    contexto.minimoParcelaUfm = Decimal(3);  // minimum instalment 30
    struct Caso { int qtd; const char* total; int esperado; };
    // Requests already within the minimum stay (2 × 50); totals under 30, or a request of 0, still
    // give 1 instalment.
    const Caso casos[] = {{5, "100", 3}, {2, "100", 2}, {4, "20", 1}, {1, "20", 1}, {3, "90", 3}, {4, "89.99", 2},
                          {0, "100", 1}, {10, "299.99999999", 9}};
    for (const auto& c : casos) {
        // The count is passed by reference and rewritten, so a copy is used and then checked to
        // equal the returned value.
        int qtd = c.qtd;
        EXPECT_EQ(AjustaQtdParcelas(contexto, qtd, d(c.total), Decimal(10)), c.esperado) << c.qtd << ' ' << c.total;
        EXPECT_EQ(qtd, c.esperado);
    }
}

TEST_F(Auxiliares, TemIsencao) {
    // Revenue 101 is exempt (type 0) from January to June 2024; 102 lacks a start date and 103
    // lacks an end date.
    TestDb::executa(QStringLiteral(
        "insert into TbIsencao_Imunidade (Contribuinte, Receita, Tipo, Data_Inicio, Data_Termino) values "
        "('000001', '101', '0', '2024-01-01', '2024-06-30'), ('000001', '102', '1', null, '2030-01-01'), "
        "('000001', '103', '1', '2020-01-01', null)"));
    struct Caso { const char* receita; QDate data; const char* tipo; bool isento; };
    // The first three cases show both ends of the range are inclusive; the fourth shows the type
    // must match; 102 and 103 show a missing date gives no exemption on 2024-03-01.
    const Caso casos[] = {
        {"101", QDate(2024, 6, 30), "0", true},  {"101", QDate(2024, 1, 1), "0", true},
        {"101", QDate(2024, 7, 1), "0", false},  {"101", QDate(2024, 3, 1), "1", false},
        {"102", QDate(2024, 3, 1), "1", false},  {"103", QDate(2024, 3, 1), "1", false},
        {"104", QDate(2024, 3, 1), "0", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TemIsencao(QStringLiteral("000001"), s(c.receita), c.data, s(c.tipo)), c.isento) << c.receita << ' ' << c.tipo;
}

TEST_F(Auxiliares, SomaReceitasDamComLinhaDeReceitaApagada) {
    Receita r;
    r.receita = QStringLiteral("102");
    insere(r);
    // Revenue 199 has no TbReceitas row, yet the sum 12.34 + 5.66 = 18 and the two returned lines
    // show such a line is still counted.
    TestDb::executa(QStringLiteral(
        "insert into TbReceitasDam (DAM, Receita, Valor, Qtde_Base_Calculo, Aliquota_Base_Calculo, Base_De_Calculo, "
        "Desc_Base_Calculo) values ('00000001', '102', 12.34, 1, 2, 617, 'BASE'), ('00000001', '199', 5.66, 0, 0, 0, '')"));
    Recordset linhas;
    EXPECT_EQ(SomaReceitasDam(QStringLiteral("00000001"), &linhas), Decimal(18));
    ASSERT_EQ(linhas.recordCount(), 2);
    for (const char* coluna : {"Receita", "DescReceita", "Valor", "Qtde_Base_Calculo", "Aliquota_Base_Calculo",
                               "Base_De_Calculo", "Desc_Base_Calculo"})
        EXPECT_TRUE(linhas.temCampo(s(coluna))) << coluna;
    // The description comes from the inserted revenue row, not from TbReceitasDam.
    EXPECT_EQ(linhas.texto(0, QStringLiteral("DescReceita")), QStringLiteral("RECEITA 102"));
    // A DAM without lines sums to zero and leaves the recordset empty, replacing the earlier rows.
    EXPECT_EQ(SomaReceitasDam(QStringLiteral("00000002"), &linhas), Decimal());
    EXPECT_TRUE(linhas.vazio());
}

TEST_F(Auxiliares, ChecaLivroTombo) {
    // DAM 00000001 has items in situations 0 and 2, and 00000002 one item in situation 1; only the
    // latter is reported, and a DAM with no items is not.
    TestDb::executa(QStringLiteral("insert into TbItensLivroTombo (Dam, Parcela, CDAM, Situacao) values "
                                   "('00000001', '01', '1', '0'), ('00000001', '02', '2', '2'), ('00000002', '01', '3', '1')"));
    EXPECT_FALSE(ChecaLivroTombo(QStringLiteral("00000001")));
    EXPECT_TRUE(ChecaLivroTombo(QStringLiteral("00000002")));
    EXPECT_FALSE(ChecaLivroTombo(QStringLiteral("00000003")));
}

}  // namespace
