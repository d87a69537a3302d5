// The declaration without its screen: the tax to the cent, the check of the
// bases against the value used, the DAMs that write their numbers into the
// stored declaration in their own transaction (and none for a declaration
// that is not stored), and the two prints written to PDF.
#include "ItbiTeste.h"

#include "itbi_invoices/DeclaracaoItbi.h"
#include "itbi_invoices/ImpressaoItbi.h"

#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "reports/ErrosRelatorio.h"
#include "support/DialogosSimulados.h"

#include <QTemporaryDir>

using namespace ItbiTeste;

namespace {

TEST(ValorItbi, DuasBasesComSuasAliquotasArredondadoAoCentavo) {
    struct Caso {
        const char* base1;
        const char* aliquota1;
        const char* base2;
        const char* aliquota2;
        const char* exato;
        const char* cobrado;
    } casos[] = {
        {"100000", "2", "50000", "0.5", "2250", "2250.00"},
        // 0,0075 is three quarters of a cent: it goes up; a half cent goes away from zero.
        {"0.30", "2.5", "0", "0", "0.0075", "0.01"},
        {"0.10", "5", "0", "0", "0.005", "0.01"},
        {"0.10", "4", "0.10", "0.9", "0.0049", "0.00"},
        // No binary fraction on the way: 3 % of 33,33 is 0,9999.
        {"33.33", "3", "0", "0", "0.9999", "1.00"},
        {"9999999999.99", "10", "0", "0", "999999999.999", "1000000000.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.base1);
        // The braces follow BasesItbi's order, base and rate twice; the fourth case gives 0,004 +
        // 0,0009 = 0,0049, which rounds down to 0,00.
        const BasesItbi b{d(c.base1), d(c.aliquota1), d(c.base2), d(c.aliquota2)};
        EXPECT_EQ(CalculaValorItbi(b), d(c.exato));
        EXPECT_EQ(ValorItbiACobrar(b), d(c.cobrado));
    }
}

// ConfereBasesItbi returns no message when base1 + base2 equals the value picked by ValorUsadoItbi
// (the transaction value for Transacao, the appraised value for Avaliacao), and otherwise the
// message naming that value; one cent off, as 150 against 150,01, is refused.
TEST(ValorItbi, BasesConferemComOValorUsadoAoCentavo) {
    const QString transacao = s("A soma das bases de cálculo não conferem com o valor da transação!");
    const QString venal = s("A soma das bases de cálculo não conferem com o valor venal do imóvel!");
    struct Caso {
        const char* nome;
        const char* base1;
        const char* base2;
        ValorUsadoItbi usado;
        const char* valorTransacao;
        const char* valorVenal;
        std::optional<QString> mensagem;
    } casos[] = {
        {"0,10 + 0,20 = 0,30", "0.10", "0.20", ValorUsadoItbi::Transacao, "0.30", "0", std::nullopt},
        {"transação diferente", "100", "50", ValorUsadoItbi::Transacao, "150.01", "150", transacao},
        {"avaliação confere", "100", "50", ValorUsadoItbi::Avaliacao, "0", "150", std::nullopt},
        // The appraisal compares with the appraised value, even when the transaction value matches.
        {"avaliação ignora a transação", "100", "50", ValorUsadoItbi::Avaliacao, "150", "149.99", venal},
        {"tudo zero", "0", "0", ValorUsadoItbi::Transacao, "0", "0", std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An accepted case fails if any message comes back, since the optional compares equal only
        // when both are empty or both hold the same text.
        EXPECT_EQ(ConfereBasesItbi(d(c.base1), d(c.base2), c.usado, d(c.valorTransacao), d(c.valorVenal)), c.mensagem);
    }
}

// Each test starts from PreparaItbi's register: revenue 060 for ITBI, fee act 0002 and a fiscal
// unit of 10 in the current month.
class DeclaracaoItbiBanco : public ::testing::Test {
protected:
    void SetUp() override { PreparaItbi(); }

    // Builds the request for a DAM of the given type on declaration numero, paid by 000011, with
    // the bases GuardaDeclaracao stores for 00001 in these tests and their tax of 2250,00, due ten
    // days ahead.
    static EntradaDamItbi entrada(TipoDamItbi tipo, const char* numero) {
        EntradaDamItbi e;
        e.tipo = tipo;
        e.declaracao = QLatin1String(numero);
        e.pagador = s("000011");
        e.imovel = s("000020");
        e.nomeAdquirente = s("ANA COMPRADORA");
        e.vencimento = QDate::currentDate().addDays(10);
        e.emissao = QDate::currentDate();
        e.validade = QDate::currentDate().addDays(30);
        e.base1 = d("100000");
        e.aliquota1 = d("2");
        e.base2 = d("50000");
        e.aliquota2 = d("0.5");
        e.valorItbi = d("2250.00");
        e.complemento = MarcaDamNaDeclaracao(e.declaracao, tipo, e.vencimento);
        return e;
    }
};

TEST_F(DeclaracaoItbiBanco, CadaDamGravaSeuNumeroNaDeclaracao) {
    GuardaDeclaracao("00001", "100000", "2", "50000", "0.5");
    const ResultadoDam itbi = EmiteDamItbi(entrada(TipoDamItbi::Itbi, "00001"));
    ASSERT_TRUE(itbi.sucesso) << qPrintable(itbi.mensagem);
    const ResultadoDam taxa = EmiteDamItbi(entrada(TipoDamItbi::Taxas, "00001"));
    ASSERT_TRUE(taxa.sucesso) << qPrintable(taxa.mensagem);
    const QString vencimento = FormataData(QDate::currentDate().addDays(10));
    EXPECT_EQ(DaDeclaracao(s("00001"), s("DamItbi")), itbi.dam);
    EXPECT_EQ(DaDeclaracao(s("00001"), s("VenctoItbi")), vencimento);
    EXPECT_EQ(DaDeclaracao(s("00001"), s("DamTaxas")), taxa.dam);
    EXPECT_EQ(DaDeclaracao(s("00001"), s("VenctoTaxas")), vencimento);
    EXPECT_EQ(DoDam(itbi.dam, s("Valor")), s("2250.00"));
    // The fee DAM adds the act's revenues: 061 at 3 UFM of 10,00 gives 30 and 053 at 2 UFM gives
    // 20, so 50,00 in all, while valorPrincipal holds only the 30 of the first revenue.
    EXPECT_EQ(DoDam(taxa.dam, s("Valor")), s("50.00"));
    EXPECT_EQ(taxa.valorPrincipal, d("30"));
}

TEST_F(DeclaracaoItbiBanco, DeclaracaoNaoGravadaNaoRecebeDam) {
    // The declaration 00002 does not exist: the DAM is not written either,
    // and its number goes back to the counter.
    GuardaDeclaracao("00001", "100000", "2", "50000", "0.5");
    for (TipoDamItbi tipo : {TipoDamItbi::Itbi, TipoDamItbi::Taxas}) {
        const ResultadoDam r = EmiteDamItbi(entrada(tipo, "00002"));
        EXPECT_TRUE(r.recusado());
        EXPECT_EQ(r.motivo, MotivoDam::Complemento);
        EXPECT_EQ(r.mensagem, s("Grave a ZEVA antes de gerar o DAM!"));
    }
    EXPECT_EQ(Conta(s("select count(*) from TbDam")), 0);
    EXPECT_EQ(Conta(s("select count(*) from TbParcelasDam")), 0);
    EXPECT_EQ(Conta(s("select count(*) from TbReceitasDam")), 0);
    // Neither DAM column of the stored 00001 was touched by the refusals.
    EXPECT_EQ(Conta(s("select count(*) from TbItbi where DamItbi is not null or DamTaxas is not null")), 0);
    // The next DAM that is written takes the first number.
    const ResultadoDam r = EmiteDamItbi(entrada(TipoDamItbi::Itbi, "00001"));
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    // The refused attempts kept no number, so the first DAM written is still 00000001.
    EXPECT_EQ(r.dam, s("00000001"));
}

TEST_F(DeclaracaoItbiBanco, DamRecusadoDeixaADeclaracaoSemNumero) {
    GuardaDeclaracao("00001", "100000", "2", "50000", "0.5");
    EntradaDamItbi semPagador = entrada(TipoDamItbi::Itbi, "00001");
    semPagador.pagador.clear();
    EXPECT_EQ(EmiteDamItbi(semPagador).mensagem, s("Informe quem irá pagar o ITBI!"));
    TestDb::executa(s("update TbEmpresa set AtoTaxaITBI = null"));
    // With no fee act named in TbEmpresa the fee DAM is refused as AtoInexistente.
    EXPECT_EQ(EmiteDamItbi(entrada(TipoDamItbi::Taxas, "00001")).motivo, MotivoDam::AtoInexistente);
    EXPECT_EQ(DaDeclaracao(s("00001"), s("DamItbi")), s("<null>"));
    EXPECT_EQ(DaDeclaracao(s("00001"), s("DamTaxas")), s("<null>"));
    EXPECT_EQ(Conta(s("select count(*) from TbDam")), 0);
    // No DAM under the first number exists after the two refusals.
    EXPECT_FALSE(DamCadastrado(s("00000001")));
}

// ---- the prints

QStringList Texto(Relatorio& r) {
    // The folder lives for the whole run and each export overwrites the same relatorio.pdf, so the
    // lines read are those of the last report exported.
    static QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(s("relatorio.pdf"));
    r.exportaPdf(pdf);
    return LinhasDoPdf(pdf);
}

// True when any one line holds the text; a text split across two lines is not found.
bool Contem(const QStringList& linhas, const QString& trecho) {
    for (const QString& l : linhas)
        if (l.contains(trecho)) return true;
    return false;
}

class ImpressosItbi : public DeclaracaoItbiBanco {
protected:
    // The base SetUp runs first so the register exists; the report folder, the ZEVA file and the
    // names printed in the headers are set after it.
    void SetUp() override {
        DeclaracaoItbiBanco::SetUp();
        PastaRelatorios = QStringLiteral(QUORVANE_REPORTS_DIR "/");
        RelatorioZeva = s("zeva001.rpt");
        TituloSistema = s("QUORVANE");
        NomePrefeitura = s("PREFEITURA MUNICIPAL DE TESTE");
    }
};

TEST_F(ImpressosItbi, ZevaDaDeclaracaoGravada) {
    GuardaDeclaracao("00001", "100000", "2", "50000", "0.5");
    GuardaDeclaracao("00002", "10", "1", "0", "0");
    // The second argument is the fee the report prints: formula field 8 shows it as 30,00 and the
    // line of the inspection fee repeats it.
    const std::unique_ptr<Relatorio> r = PreparaZeva(s("00001"), d("30"));
    EXPECT_EQ(r->textoFormula(8), s("30,00"));
    EXPECT_TRUE(r->textoFormula(12).startsWith(s("QUORVANE ")));
    const QStringList linhas = Texto(*r);
    EXPECT_TRUE(Contem(linhas, s("Nº ZEVA: 00001"))) << qPrintable(linhas.join('\n'));
    // Only the declaration asked for is selected, though 00002 is stored too.
    EXPECT_FALSE(Contem(linhas, s("Nº ZEVA: 00002")));
    EXPECT_TRUE(Contem(linhas, s("Adquirente: 000011 - ANA COMPRADORA")));
    EXPECT_TRUE(Contem(linhas, s("Transmitente: 000010 - JOSE VENDEDOR")));
    EXPECT_TRUE(Contem(linhas, s("Valor do ITBI: 2.250,00")));
    EXPECT_TRUE(Contem(linhas, s("Taxa de vistoria: 30,00")));
    EXPECT_TRUE(Contem(linhas, s("Base de cálculo 2: 50.000,00")));
    EXPECT_TRUE(Contem(linhas, s("QUORVANE")));
}

TEST_F(ImpressosItbi, EspelhoDoLoteDaUnidade) {
    const std::unique_ptr<Relatorio> r = PreparaEspelhoBci(s("000020"));
    // The sheet is selected by the lot of unit 000020, lot 00007, not by the unit itself.
    EXPECT_EQ(r->selecao(), s("{TbLote.Lote}='00007'"));
    const QStringList linhas = Texto(*r);
    EXPECT_TRUE(Contem(linhas, s("Lote: 00007"))) << qPrintable(linhas.join('\n'));
    EXPECT_TRUE(Contem(linhas, s("000010 - JOSE VENDEDOR")));
    EXPECT_TRUE(Contem(linhas, s("85,50")));
    // A unit that does not exist selects an empty lot: the sheet shows no lot.
    const std::unique_ptr<Relatorio> vazio = PreparaEspelhoBci(s("999999"));
    // An unknown unit finds no lot and the selection is left with an empty lot code.
    EXPECT_EQ(vazio->selecao(), s("{TbLote.Lote}=''"));
    EXPECT_FALSE(Contem(Texto(*vazio), s("Lote: 00007")));
}

TEST_F(ImpressosItbi, ArquivoDaZevaFaltando) {
    RelatorioZeva = s("nao-existe.rpt");
    // A missing report file must throw ErroExecucao; reaching FAIL means the report opened.
    try {
        (void)PreparaZeva(s("00001"), Decimal(0));
        FAIL() << "o relatório abriu";
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), ErroArquivoRelatorio);
        // TextoErroZeva joins the error number, the description, the context and the report's full
        // path with carriage returns.
        EXPECT_EQ(TextoErroZeva(e.numero(), e.descricao()),
                  s("Ocorreu o erro 20507\r") + e.descricao() + s("\r Tentando emitir a ZEVA\rReport: ") +
                      PastaRelatorios + s("nao-existe.rpt"));
    }
}

}  // namespace
