// What the person registers read besides their own row: the address of a
// property unit by its key, the name behind a taxpayer code, the legal
// natures, the coded lists, and the statement report they print.
#include "taxpayers/Contribuintes.h"
#include "taxpayers/ExtratoPessoa.h"

#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/Globals.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

// Rows are loaded once for the whole suite and every test here only reads them, so a test that
// wrote to these tables would change what the later tests see.
class ContribuintesTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Emptying the six tables first means the codes inserted below are the only ones present,
        // whatever earlier suites left behind.
        TestDb::limpa({QStringLiteral("TbPessoas"), QStringLiteral("TbDistrito"), QStringLiteral("TbBairro"),
                       QStringLiteral("TbLogradouro"), QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria")});
        // The neighbourhood name is padded with spaces so the tests can tell raw fields from
        // trimmed texts, and the doubled quote in the person's name is SQL's escape for one
        // apostrophe.
        TestDb::executa({
            QStringLiteral("insert into TbDistrito values ('01', 'SEDE')"),
            QStringLiteral("insert into TbBairro (CodBairro, Distrito, NomeOficial) values ('001', '01', ' CENTRO '),"
                           " ('002', '02', 'SEM DISTRITO')"),
            QStringLiteral("insert into TbLogradouro (CodLogradouro, Distrito, CodBairro, Descricao) values "
                           "('0001', '01', '001', 'RUA A'), ('0002', '02', '002', 'RUA B')"),
            QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, CodLogradouro, QuadraInterna, Numero) values "
                           "('00001', '01', '001', '0001', '012', '100'), ('00002', '02', '002', '0002', '003', '5')"),
            // 000123 on its lot; 000124 records a street its lot is not on;
            // 000125 lies in a neighbourhood whose district is missing.
            QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Distrito, CodBairro, CodLogradouro, Complemento) "
                           "values ('000123', '00001', '01', '001', '0001', 'FUNDOS'),"
                           " ('000124', '00001', '01', '001', '0009', NULL),"
                           " ('000125', '00002', '02', '002', '0002', NULL)"),
            QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao) values "
                           "('000001', '3', ' ANA D''ÁVILA '), ('000002', '2', NULL)"),
        });
    }
};

// The key is normalised before the lookup: "123" and " 0123 " both reach unit 000123, as the
// stored code shows.
TEST_F(ContribuintesTeste, EnderecoDaUnidadePelaChave) {
    for (const char* codigo : {"000123", "123", " 0123 "}) {
        const auto e = EnderecoDaUnidade(QLatin1String(codigo));
        ASSERT_TRUE(e) << codigo;
        EXPECT_EQ(e->cci, QStringLiteral("000123"));
        // The neighbourhood comes back as stored, spaces included. The two composed texts below
        // trim it, e.g. " CENTRO " becomes "CENTRO".
        EXPECT_EQ(e->bairro, QStringLiteral(" CENTRO "));
        EXPECT_EQ(e->logradouro, QStringLiteral("RUA A"));
        EXPECT_EQ(e->quadraInterna, QStringLiteral("012"));
        EXPECT_EQ(e->numero, QStringLiteral("100"));
        EXPECT_EQ(e->complemento, QStringLiteral("FUNDOS"));
        EXPECT_EQ(TextoEstabelecimento(*e), QStringLiteral("CENTRO RUA A 012 100 FUNDOS"));
        EXPECT_EQ(LogradouroComQuadra(*e), QStringLiteral("RUA A 012"));
    }
    // Each of these gives no address: an empty key; a unit whose street 0009 is not in the street
    // table; a unit whose district 02 is not in the district table; an absent unit; a key with a
    // letter after its digits; and texts carrying SQL or quotes.
    for (const char* codigo : {"", "000124", "000125", "000999", "12A", "123 OR 1=1", "'000123'"})
        EXPECT_FALSE(EnderecoDaUnidade(QLatin1String(codigo))) << codigo;
}

TEST_F(ContribuintesTeste, NomeDoContribuinteDeQualquerTipo) {
    // The stored name is trimmed, and its escaped quote comes back as a single apostrophe.
    EXPECT_EQ(NomeDoContribuinte(QStringLiteral("000001")), std::optional<QString>(QStringLiteral("ANA D'ÁVILA")));
    // A person whose name is NULL is found and gives an empty name, unlike an absent code, which
    // gives no value.
    EXPECT_EQ(NomeDoContribuinte(QStringLiteral("000002")), std::optional<QString>(QString()));
    EXPECT_FALSE(NomeDoContribuinte(QStringLiteral("000003")));
    EXPECT_FALSE(NomeDoContribuinte(QString()));
    EXPECT_FALSE(NomeDoContribuinte(QStringLiteral("' or ''='")));
}

TEST_F(ContribuintesTeste, NaturezasEListasCodificadas) {
    // A bare code is expanded to "code-description". An already expanded text is kept as it is,
    // text without a leading code gives an empty string, and a code with no entry ("40") is
    // returned unchanged.
    EXPECT_EQ(ExpandeNatureza(QStringLiteral("4081")), QStringLiteral("4081-CONTRIBUINTE INDIVIDUAL"));
    EXPECT_EQ(ExpandeNatureza(QStringLiteral("4081-CONTRIBUINTE INDIVIDUAL")), QStringLiteral("4081-CONTRIBUINTE INDIVIDUAL"));
    EXPECT_EQ(ExpandeNatureza(QStringLiteral("4103")), QStringLiteral("4103-AUTÔNOMO"));
    EXPECT_EQ(ExpandeNatureza(QStringLiteral("CONT")), QString());  // no code
    EXPECT_EQ(ExpandeNatureza(QStringLiteral("40")), QStringLiteral("40"));
    EXPECT_TRUE(NaturezaDeAutonomo(ExpandeNatureza(QStringLiteral("4103"))));
    EXPECT_FALSE(NaturezaDeAutonomo(QStringLiteral("4081-CONTRIBUINTE INDIVIDUAL")));

    // The code is trimmed before matching, so "4 " finds "4 - ...". The lists use different
    // separators (" - " and "-"), and a text that is no code, or an empty one, finds nothing.
    EXPECT_EQ(ItemDoCodigo(ItensRegimeRecolhimento(), QStringLiteral("4 ")), std::optional<QString>(QStringLiteral("4 - ME - Micro Empresa")));
    EXPECT_EQ(ItemDoCodigo(ItensEstadoCivil(), QStringLiteral("5")), std::optional<QString>(QStringLiteral("5-Outros")));
    EXPECT_EQ(ItemDoCodigo(ItensSexo(), QStringLiteral("1")), std::optional<QString>(QStringLiteral("1 - Masculino")));
    EXPECT_FALSE(ItemDoCodigo(ItensSexo(), QStringLiteral("M")));
    EXPECT_FALSE(ItemDoCodigo(ItensMotivoBaixa(), QString()));
    // As prints describe them: without the code and its separator.
    EXPECT_EQ(DescricaoDoCodigo(ItensSexo(), QStringLiteral("1")), QStringLiteral("Masculino"));
    // The description drops the code and whatever separator its list uses, including the form "G)
    // ..." of the schooling list.
    EXPECT_EQ(DescricaoDoCodigo(ItensEstadoCivil(), QStringLiteral("2")), QStringLiteral("Casado(a)"));
    EXPECT_EQ(DescricaoDoCodigo(ItensGrauInstrucao(), QStringLiteral("G")), QStringLiteral("Ensino médio completo"));
    // An unknown code gives an empty description, not an error.
    EXPECT_EQ(DescricaoDoCodigo(ItensMotivoBaixa(), QStringLiteral("9")), QString());
}

// These globals stay set after the test ends, and PreparaExtratoPessoa reads its folder, header
// texts and model names from them.
TEST_F(ContribuintesTeste, ExtratoPeloModeloDosParametros) {
    PastaRelatorios = QStringLiteral(QUORVANE_REPORTS_DIR) + '/';
    NomePrefeitura = QStringLiteral("  PREFEITURA DE VILA SERENA  ");
    TituloSistema = QStringLiteral("Quorvane");
    RelatorioExtratoPessoaSintetico = QStringLiteral("extpessoar01.rpt");
    RelatorioExtratoPessoaAnalitico = QStringLiteral("naoexiste.rpt");
    // "R" picks the synthetic model. Formula 1 is the trimmed municipality name, formula 2 begins
    // with the system title and a space, and the selection restricts the installments to the one
    // taxpayer.
    const auto r = PreparaExtratoPessoa(QStringLiteral("000001"), QStringLiteral("R"));
    EXPECT_EQ(r->nomeArquivo(), QStringLiteral("extpessoar01.rpt"));
    EXPECT_EQ(r->textoFormula(1), QStringLiteral("PREFEITURA DE VILA SERENA"));
    EXPECT_TRUE(r->textoFormula(2).startsWith(QStringLiteral("Quorvane ")));
    EXPECT_EQ(r->selecao(), QStringLiteral("{TbParcelasDam.Contribuinte}='000001'"));
    // "C" asks for the analytic model: its file is the one opened.
    EXPECT_THROW(PreparaExtratoPessoa(QStringLiteral("000001"), QStringLiteral("C")), ErroExecucao);
}

}  // namespace
