// The unit documents without their screens: the selection formulas, the
// reports laid out for a lot, and the booklet's refusals and update.
#include "DocumentosTeste.h"

#include "reports/ProtocoloRelatorio.h"
#include "units/DocumentosUnidade.h"

#include <gtest/gtest.h>

namespace {

using namespace DocumentosTeste;

QString texto(Relatorio& r) {
    QStringList t;
    for (int i = 0; i < r.documento().quantidadePaginas(); ++i) t << r.documento().textosPagina(i);
    return t.join('\n');
}

class DocumentosUnidadeTeste : public ::testing::Test {
protected:
    // Prepara runs before each test rather than once per suite, because the tests here emit DAMs
    // and rewrite instalments that a later test must not see.
    void SetUp() override { DocumentosTeste::Prepara(); }
};

// A lot formula gains the three exercise filters only when an exercise is given. The booklet
// formula ties the unit and exercise to five revenues, listed in this order: 001, 004, 005, 007
// and 006.
TEST_F(DocumentosUnidadeTeste, FormulasDeSelecao) {
    EXPECT_EQ(FormulaBic(s("00012"), s("2024")),
              s("{TbLote.Lote}='00012' AND {tbzoneamento.Exercicio} = '2024' and {tbzona.Exercicio} = '2024' and "
                "{tbplanta.Exercicio} = '2024'"));
    EXPECT_EQ(FormulaBic(s("00012")), s("{TbLote.Lote}='00012'"));
    // A null lot is not refused; it still yields a formula, quoting an empty value.
    EXPECT_EQ(FormulaLote(QString()), s("{TbLote.Lote}=''"));
    EXPECT_EQ(FormulaCarne(s("000123"), s("2024")),
              s("{TbParcelasDam.Imovel}='000123' and {TbParcelasDam.Exercicio}='2024' and ({TbParcelasDam.Receita}='001' "
                "or {TbParcelasDam.Receita}='004' or {TbParcelasDam.Receita}='005' or {TbParcelasDam.Receita}='007' or "
                "{TbParcelasDam.Receita}='006')"));
}

// The bulletin for this year must show the current zone name and land price, the chosen survey
// answer and the owner. The old zone name and the unchosen answer must not appear.
TEST_F(DocumentosUnidadeTeste, BoletimCertidaoEDeclaracaoDoLote) {
    auto bic = PreparaBic(s("00001"), Ano());
    EXPECT_EQ(bic->nomeArquivo(), s("bci_padrao.rpt"));
    EXPECT_EQ(bic->selecao(), FormulaBic(s("00001"), Ano()));
    const QString b = texto(*bic);
    EXPECT_TRUE(b.contains(s("Lote: 00001"))) << qPrintable(b);
    EXPECT_TRUE(b.contains(s("CCI: 000020")));
    EXPECT_TRUE(b.contains(s("CCI: 000021")));
    EXPECT_TRUE(b.contains(s("Zona: 01 - NORTE")));
    EXPECT_FALSE(b.contains(s("NORTE ANTIGA")));
    EXPECT_TRUE(b.contains(s("25,50")));                           // the land price of this year's map
    EXPECT_TRUE(b.contains(s("LAJE")));                            // the survey answer chosen
    EXPECT_FALSE(b.contains(s("TELHA")));
    EXPECT_TRUE(b.contains(s("000010 - MARIA DA CONCEIÇÃO")));
    EXPECT_TRUE(b.contains(TituloRelatorio()));

    // Without an exercise (the ITBI form's print) each unit comes once,
    // whatever exercises it was zoned in.
    const QString itbi = texto(*PreparaBic(s("00001")));
    // A unit zoned in several exercises would repeat if the exercise filters were dropped without
    // collapsing rows, so exactly one occurrence is required here.
    EXPECT_EQ(itbi.count(s("CCI: 000020")), 1) << qPrintable(itbi);
    EXPECT_FALSE(itbi.contains(s("LAJE")));

    // The certificate and the declaration share every check except their title, so each report is
    // paired with its own title.
    for (const auto& [relatorio, titulo] :
         {std::pair{PreparaCertidaoCadastro(s("00001")), s("CERTIDÃO DE CADASTRO IMOBILIÁRIO")},
          std::pair{PreparaDeclaracaoCadastro(s("00001")), s("DECLARAÇÃO DE CADASTRO IMOBILIÁRIO")}}) {
        // Both select by lot alone, with no exercise filter.
        EXPECT_EQ(relatorio->selecao(), s("{TbLote.Lote}='00001'"));
        const QString t = texto(*relatorio);
        EXPECT_TRUE(t.contains(titulo)) << qPrintable(t);
        EXPECT_TRUE(t.contains(s("000020")));
        EXPECT_TRUE(t.contains(s("000010 - MARIA DA CONCEIÇÃO")));
        EXPECT_TRUE(t.contains(s("AVENIDA BRASIL")));
    }
    EXPECT_EQ(PreparaCertidaoCadastro(s("00001"))->nomeArquivo(), s("certidao-cadastro.rpt"));
    EXPECT_EQ(PreparaDeclaracaoCadastro(s("00001"))->nomeArquivo(), s("declaracao-cadastro.rpt"));
    // An empty lot label selects nothing, and the report still opens.
    EXPECT_EQ(PreparaCertidaoCadastro(QString())->documento().quantidadePaginas(), 1);
}

// Unit 000020 has IPTU only in the previous exercise, and 000021 has none at all. Both must get
// the same refusal, flagged as neither overdue nor successful.
TEST_F(DocumentosUnidadeTeste, CarneSemIptuNoExercicio) {
    Emite("001", "300.00", 1, QDate::currentDate(), s("000020"), AnoPassado());
    for (const char* cci : {"000020", "000021"}) {
        const ResultadoCarne r = PreparaCarneDoCadastro(s(cci), Ano());
        EXPECT_EQ(r.mensagem, s("Não existe IPTU lançado para este imóvel no exercício ") + Ano()) << cci;
        EXPECT_FALSE(r.vencido);
        EXPECT_FALSE(r.sucesso);
    }
}

// The fee is overdue because it fell due yesterday, so the whole booklet is refused and names that
// DAM. The IPTU instalment that fell due 40 days ago must keep its fine and bar code untouched.
TEST_F(DocumentosUnidadeTeste, CarneRecusaDamVencidoSemTocarAsParcelas) {
    const QString iptu = Emite("001", "300.00", 3, QDate::currentDate(), s("000020"));
    const QString taxa = Emite("004", "60.00", 1, QDate::currentDate().addDays(-1), s("000020"));
    TestDb::executa(s("update TbParcelasDam set Vencimento = '%1' where Dam = '%2' and Parcela = '01'")
                        .arg(QDate::currentDate().addDays(-40).toString(Qt::ISODate), iptu));
    // The bar code is read before the call, so the later equality proves the refusal rewrote
    // nothing.
    const QString codigo = DaParcela(iptu, s("01"), s("StringBarra"));

    const ResultadoCarne r = PreparaCarneDoCadastro(s("000020"), Ano());
    EXPECT_TRUE(r.vencido);
    EXPECT_EQ(r.mensagem, s("O DAM está vencido. Utilize a rotina de impressão normal de DAMs\rDAM nº: ") + taxa);
    EXPECT_EQ(DaParcela(iptu, s("01"), s("Valor_Multa")), s("0.00"));
    EXPECT_EQ(DaParcela(iptu, s("01"), s("StringBarra")), codigo);
}

TEST_F(DocumentosUnidadeTeste, CarneAtualizaAsParcelasEmAbertoDosDamsDoCarne) {
    // Due today: not overdue. Its first instalment, valid for payment, fell
    // due 40 days ago.
    const QString iptu = Emite("001", "300.00", 3, QDate::currentDate(), s("000020"));
    // The fee falls due in five days, so it is open but not overdue and belongs to the booklet.
    const QString taxa = Emite("004", "60.00", 2, QDate::currentDate().addDays(5), s("000020"));
    // A DAM of another revenue of the unit, overdue: not the booklet's.
    const QString outro = Emite("099", "10.00", 1, QDate::currentDate().addDays(-30), s("000020"));
    // Marking instalment 01 valid for payment is what lets it be brought up to date despite its
    // old due date.
    TestDb::executa(s("update TbParcelasDam set Vencimento = '%1', ValidoParaPagto = 'S' where Dam = '%2' and "
                      "Parcela = '01'")
                        .arg(QDate::currentDate().addDays(-40).toString(Qt::ISODate), iptu));

    const ResultadoCarne r = PreparaCarneDoCadastro(s("000020"), Ano());
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem + r.erro.descricao);
    EXPECT_EQ(r.exercicio, Ano());
    // Only the two booklet revenues are listed, in emission order. The revenue-099 DAM is left
    // out.
    EXPECT_EQ(r.dams, (QStringList{iptu, taxa}));
    EXPECT_EQ(r.atualizadas, 3);  // the single payments and the valid instalment
    EXPECT_NE(DaParcela(iptu, s("01"), s("Valor_Multa")), s("0.00"));
    // The bar code carries the amount brought up to date.
    EXPECT_EQ(ValorNoCodigo(DaParcela(iptu, s("01"), s("StringBarra"))), LiquidoDaParcela(iptu, s("01")));
    // A single payment is stored as instalment 00. The foreign overdue DAM must still have no
    // fine.
    EXPECT_EQ(DaParcela(outro, s("00"), s("Valor_Multa")), s("0.00"));

    // The exercise returned by the check feeds the report, so the two stay in step.
    auto carne = PreparaCarneUnidade(s("000020"), r.exercicio);
    EXPECT_EQ(carne->nomeArquivo(), s("carne-iptu.rpt"));
    EXPECT_EQ(carne->selecao(), FormulaCarne(s("000020"), Ano()));
    const QString t = texto(*carne);
    EXPECT_TRUE(t.contains(iptu)) << qPrintable(t);
    EXPECT_TRUE(t.contains(taxa));
    EXPECT_FALSE(t.contains(outro));
}

// The explorer picks the latest exercise among booklet revenues only. With 2019 (001), 2021 (004)
// and 2022 (099, excluded), it gets 2021. A unit with no DAMs gets an empty string.
TEST_F(DocumentosUnidadeTeste, ExercicioDoCarneDoExplorador) {
    EXPECT_EQ(ExercicioDoCarne(s("000020")), QString());
    EXPECT_EQ(TextoSemCarne(), s("Não existe IPTU lançado para este imóvel em nenhum exercício"));
    Emite("001", "100.00", 1, QDate(2019, 3, 10), s("000020"), s("2019"));
    Emite("004", "100.00", 1, QDate(2021, 3, 10), s("000020"), s("2021"));
    Emite("099", "10.00", 1, QDate(2022, 3, 10), s("000020"), s("2022"));  // not a booklet revenue
    EXPECT_EQ(ExercicioDoCarne(s("000020")), s("2021"));
    EXPECT_EQ(ExercicioDoCarne(s("000021")), QString());
}

}  // namespace
