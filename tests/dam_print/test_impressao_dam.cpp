// DAM printing without its screen: the instalments of a DAM or of a booklet,
// the choice list they give, which instalments a choice reaches (in the
// report's formula and in SQL), the payment days stored only where they
// belong, the amounts brought up to those days with bar codes that carry
// them, the report laid out as a collection slip, and the issue stamp.
#include "ImpressaoTeste.h"

#include "dam/DamNotaAvulsa.h"
#include "dam_print/ImpressaoDam.h"
#include "dam_print/ParcelasImpressao.h"
#include "reports/Relatorio.h"
#include "tax_engine/CacheTributario.h"

#include <QTemporaryDir>

using namespace ImpressaoTeste;

namespace {

ParcelaGrade parcela(const char* dam, const char* numero, std::optional<const char*> pago, bool valido,
                     const QDate& dataPagamento = QDate()) {
    ParcelaGrade p;
    p.dam = QLatin1String(dam);
    p.parcela = QLatin1String(numero);
    p.validoParaPagto = valido;
    if (pago) p.valorPago = d(*pago);
    p.dataPagamento = dataPagamento;
    return p;
}

TEST(EscolhasDeParcelas, ListaEParcelaUnicaPaga) {
    const QDate ontem = QDate::currentDate().addDays(-1);
    struct Caso {
        const char* nome;
        QVector<ParcelaGrade> parcelas;
        QStringList itens;
        bool unicaPaga;
        QStringList quitados = {};
    } casos[] = {
        {"única válida e três parcelas em aberto",
         {parcela("1", "00", "0", true), parcela("1", "01", "0", false), parcela("1", "02", "0", false),
          parcela("1", "03", "0", false)},
         {s("Só Parcelas"), s("Única"), s("01"), s("02"), s("03")},
         false},
        {"única paga e sem validade: a única conta como paga",
         {parcela("1", "00", "120.00", false, ontem), parcela("1", "01", "0", true)},
         {s("Só Parcelas"), s("01")},
         true,
         {s("1")}},
        {"única com valor pago mas ainda válida: é oferecida",
         {parcela("1", "00", "5.00", true), parcela("1", "01", "0", false)},
         {s("Só Parcelas"), s("Única"), s("01")},
         false},
        {"parcela paga e parcela com valor pago nulo ficam fora",
         {parcela("1", "00", std::nullopt, false), parcela("1", "01", "40.00", true, ontem),
          parcela("1", "02", std::nullopt, true), parcela("1", "03", "0", true)},
         {s("Só Parcelas"), s("03")},
         false},
        {"carnê: os números comuns aos DAMs aparecem uma vez",
         {parcela("1", "00", "0", true), parcela("1", "01", "0", false), parcela("1", "02", "0", false),
          parcela("2", "00", "0", true), parcela("2", "01", "0", false), parcela("2", "02", "0", false),
          parcela("2", "03", "0", false)},
         {s("Só Parcelas"), s("Única"), s("01"), s("02"), s("03")},
         false},
        {"carnê com um DAM quitado pela única, antes ou depois do outro: o outro é impresso",
         {parcela("1", "00", "0", true), parcela("1", "01", "0", false), parcela("2", "00", "90.00", false, ontem),
          parcela("2", "01", "0", false)},
         {s("Só Parcelas"), s("Única"), s("01")},
         false,
         {s("2")}},
        {"carnê com um DAM quitado antes do outro",
         {parcela("1", "00", "90.00", false, ontem), parcela("1", "01", "0", false), parcela("2", "00", "0", true),
          parcela("2", "01", "0", false)},
         {s("Só Parcelas"), s("01"), s("Única")},
         false,
         {s("1")}},
        {"carnê com todos os DAMs quitados",
         {parcela("1", "00", "90.00", false, ontem), parcela("2", "00", "30.00", false, ontem)},
         {s("Só Parcelas")},
         true,
         {s("1"), s("2")}},
        {"nenhuma parcela: nenhuma lista", {}, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const EscolhasParcelas e = MontaEscolhas(c.parcelas);
        EXPECT_EQ(e.itens, c.itens);
        EXPECT_EQ(e.unicaPaga, c.unicaPaga);
        EXPECT_EQ(e.damsQuitados, c.quitados);
    }
}

TEST(EscolhasDeParcelas, ParcelasQueCadaEscolhaAlcanca) {
    struct Caso {
        const char* escolha;
        const char* alcancadas;  // of 00 01 02 03
    } casos[] = {
        {"", ""},
        {"Todas", "00 01 02 03"},
        {"todas", "00 01 02 03"},
        {"TODAS", "00 01 02 03"},
        {"Só Parcelas", "01 02 03"},
        {"SÓ PARCELAS", "01 02 03"},
        {"Única", "00"},
        {"única", "00"},
        {"02", "02"},
        {" 02 ", "02"},
        {"2", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escolha);
        const EscolhaParcelas e = EscolhaParcelas::le(s(c.escolha));
        QStringList alcancadas;
        for (const char* p : {"00", "01", "02", "03"})
            if (e.alcanca(QLatin1String(p))) alcancadas << QLatin1String(p);
        EXPECT_EQ(alcancadas.join(' '), QLatin1String(c.alcancadas));
    }
}

TEST(DatasDaGrade, SoParcelasEmAbertoComDataEOPassadoViraHoje) {
    const QDate hoje(2024, 5, 10);
    QVector<LinhaDatas> linhas{
        {parcela("A", "01", "0", true), s("20/05/2024")},
        {parcela("A", "02", "30.00", false, QDate(2024, 4, 1)), s("01/04/2024")},  // paid
        {parcela("A", "03", "0", true), s("02/05/2024")},                           // past
        {parcela("A", "04", "0", true), s("31/02/2024")},                           // not a date
        {parcela("B", "01", "0", true), s("")},
        {parcela("B", "02", "0", true), s("15062024")},
    };
    EXPECT_EQ(DatasDaGrade(linhas, hoje),
              (QVector<DataEscolhida>{{s("A"), s("01"), QDate(2024, 5, 20)},
                                      {s("A"), s("03"), hoje},
                                      {s("B"), s("02"), QDate(2024, 6, 15)}}));
}

class ImpressaoDam : public ::testing::Test {
protected:
    void SetUp() override { Prepara(); }
    QDate hoje = QDate::currentDate();
};

TEST_F(ImpressaoDam, ParcelasDeUmDamEDoCarne) {
    const QString iptu = Emite("001", "300.00", 3, hoje.addDays(10), s("000020"));
    const QString tcl = Emite("005", "60.00", 2, hoje.addDays(10), s("000020"));
    const QString licenca = Emite("010", "90.00", 1, hoje.addDays(10), s("000020"));
    Emite("001", "100.00", 1, hoje.addDays(10), s("000021"));                      // another unit
    Emite("001", "100.00", 1, hoje.addDays(10), s("000020"), QString::number(hoje.year() - 1));  // another year

    auto numeros = [](const QVector<ParcelaGrade>& ps) {
        QStringList r;
        for (const ParcelaGrade& p : ps) r << p.dam.right(2) + ':' + p.parcela;
        return r.join(' ');
    };
    const QVector<ParcelaGrade> um = LeParcelasGrade(OrigemParcelas::doDam(iptu));
    EXPECT_EQ(numeros(um), iptu.right(2) + s(":00 ") + iptu.right(2) + s(":01 ") + iptu.right(2) + s(":02 ") +
                               iptu.right(2) + s(":03"));
    EXPECT_TRUE(um.at(0).validoParaPagto);
    EXPECT_EQ(um.at(2).vencimento, hoje.addDays(10).addMonths(1));
    EXPECT_EQ(um.at(2).dataParaPagamento, hoje.addDays(10).addMonths(1));
    EXPECT_FALSE(um.at(2).paga());

    const auto comTaxas = LeParcelasGrade(OrigemParcelas::doCarne(s("000020"), Ano(), true));
    EXPECT_EQ(comTaxas.size(), 4 + 3);
    for (const ParcelaGrade& p : comTaxas) EXPECT_TRUE(p.dam == iptu || p.dam == tcl) << qPrintable(p.dam);
    // Without the fees the grid lists every DAM of the unit in the exercise.
    const auto semTaxas = LeParcelasGrade(OrigemParcelas::doCarne(s("000020"), Ano(), false));
    EXPECT_EQ(semTaxas.size(), 4 + 3 + 1);
    EXPECT_EQ(semTaxas.last().dam, licenca);

    EXPECT_TRUE(TemDamsCarne(OrigemParcelas::doCarne(s("000020"), Ano(), true)));
    EXPECT_FALSE(TemDamsCarne(OrigemParcelas::doCarne(s("000020"), QString::number(hoje.year() - 2), false)));
    ReceitaIptu = s("002");
    ReceitaTcl = s("003");
    EXPECT_FALSE(TemDamsCarne(OrigemParcelas::doCarne(s("000020"), Ano(), true)));  // only other revenues
    EXPECT_TRUE(TemDamsCarne(OrigemParcelas::doCarne(s("000020"), Ano(), false)));
}

TEST_F(ImpressaoDam, FormulaDeSelecaoECondicaoDeCadaEscolha) {
    PedidoImpressaoDam p;
    p.origem = OrigemParcelas::doDam(s("00000012"));
    struct Caso {
        const char* escolha;
        bool pagas;
        const char* formula;
        const char* condicao;
    } dam[] = {
        {"Todas", false, "{TbParcelasDam.DAM}='00000012' and {TbParcelasDam.Valor_Pago}=0", "x.Dam = '00000012'"},
        {"Todas", true, "{TbParcelasDam.DAM}='00000012'", "x.Dam = '00000012'"},
        {"Só Parcelas", false,
         "{TbParcelasDam.DAM}='00000012' and {TbParcelasDam.Parcela}<>'00' and {TbParcelasDam.Valor_Pago}=0",
         "x.Dam = '00000012' and x.Parcela<>'00'"},
        {"Única", true, "{TbParcelasDam.DAM}='00000012' and {TbParcelasDam.Parcela}='00'",
         "x.Dam = '00000012' and x.Parcela='00'"},
        {"03", false, "{TbParcelasDam.DAM}='00000012' and {TbParcelasDam.Parcela}='03' and {TbParcelasDam.Valor_Pago}=0",
         "x.Dam = '00000012' and x.Parcela='03'"},
        {"0'3", true, "{TbParcelasDam.DAM}='00000012' and {TbParcelasDam.Parcela}='0''3'",
         "x.Dam = '00000012' and x.Parcela='0''3'"},
    };
    for (const Caso& c : dam) {
        SCOPED_TRACE(c.escolha);
        p.escolha = s(c.escolha);
        p.incluiPagas = c.pagas;
        EXPECT_EQ(FormulaSelecaoDam(p), s(c.formula));
        EXPECT_EQ(CondicaoParcelasImpressas(p, s("x")), s(c.condicao));
    }

    p.origem = OrigemParcelas::doCarne(s("000020"), s(" 2024 "), true);
    p.escolha = s("Só Parcelas");
    p.incluiPagas = false;
    EXPECT_EQ(FormulaSelecaoDam(p),
              s("{TbParcelasDam.Imovel}='000020' and {TbParcelasDam.Exercicio}='2024' and "
                "({TbParcelasDam.Receita}='001' or {TbParcelasDam.Receita}='004' or {TbParcelasDam.Receita}='005' or "
                "{TbParcelasDam.Receita}='006') and {TbParcelasDam.Parcela}<>'00' and {TbParcelasDam.Valor_Pago}=0"));
    EXPECT_EQ(CondicaoParcelasImpressas(p, s("x")),
              s("x.Imovel = '000020' and x.Exercicio = '2024' and x.Receita in ('001','004','005','006') and "
                "x.Parcela<>'00'"));
    // Without the fees the report prints the IPTU alone, while the amounts and
    // the stamp reach every revenue of the unit in the exercise.
    p.origem.taxas = false;
    p.escolha = s("Única");
    EXPECT_EQ(FormulaSelecaoDam(p), s("{TbParcelasDam.Imovel}='000020' and {TbParcelasDam.Exercicio}='2024' and "
                                      "{TbParcelasDam.Receita}='001' and {TbParcelasDam.Parcela}='00' and "
                                      "{TbParcelasDam.Valor_Pago}=0"));
    EXPECT_EQ(CondicaoParcelasImpressas(p, s("x")), s("x.Imovel = '000020' and x.Exercicio = '2024' and x.Parcela='00'"));
    // A DAM of the booklet paid in full by its single payment is left out.
    p.damsQuitados = QStringList{s("00000007"), s("00000009")};
    p.escolha = s("Todas");
    EXPECT_EQ(FormulaSelecaoDam(p), s("{TbParcelasDam.Imovel}='000020' and {TbParcelasDam.Exercicio}='2024' and "
                                      "{TbParcelasDam.Receita}='001' and not {TbParcelasDam.DAM} in ['00000007', "
                                      "'00000009'] and {TbParcelasDam.Valor_Pago}=0"));
    EXPECT_EQ(CondicaoParcelasImpressas(p, s("x")), s("x.Imovel = '000020' and x.Exercicio = '2024' and "
                                                      "x.Dam not in ('00000007','00000009')"));
}

// Each payment day goes into its own DAM and instalment, and only while
// the instalment is unpaid: two DAMs of a booklet share their instalment
// numbers, and an instalment paid since the grid was loaded keeps its day.
TEST_F(ImpressaoDam, DatasGravadasSoNaParcelaDaLinhaEEmAberto) {
    const QString a = Emite("001", "300.00", 3, hoje.addDays(5), s("000020"));
    const QString b = Emite("005", "90.00", 3, hoje.addDays(5), s("000020"));
    const QDate diaA = hoje.addDays(40), diaB = hoje.addDays(50);
    const QDate antesB3 = DataDaParcela(b, s("03"), "Data_Para_Pagamento");
    Paga(b, s("03"), "30.00", hoje);  // paid after the grid was loaded
    const DatasGravadas g = GravaDatasPagamento(
        {{a, s("02"), diaA}, {b, s("02"), diaB}, {b, s("03"), diaB}});
    EXPECT_EQ(g.gravadas, 2);
    EXPECT_TRUE(g.avisos.vazio()) << qPrintable(g.avisos.textos().join('|'));
    EXPECT_EQ(DataDaParcela(a, s("02"), "Data_Para_Pagamento"), diaA);
    EXPECT_EQ(DataDaParcela(b, s("02"), "Data_Para_Pagamento"), diaB);
    EXPECT_EQ(DataDaParcela(b, s("03"), "Data_Para_Pagamento"), antesB3);
    EXPECT_EQ(DataDaParcela(a, s("01"), "Data_Para_Pagamento"), hoje.addDays(5));
    // The bar codes of the instalments written carry their new day.
    EXPECT_EQ(DataNoCodigo(DaParcela(a, s("02"), s("StringBarra"))), diaA);
    EXPECT_EQ(DataNoCodigo(DaParcela(b, s("02"), s("StringBarra"))), diaB);
    EXPECT_EQ(DataNoCodigo(DaParcela(b, s("03"), s("StringBarra"))), antesB3);
}

// The amounts are brought up to the payment day before printing, and the bar
// code and typeable line are built from those same amounts: the bank reads
// what the slip shows.
TEST_F(ImpressaoDam, CodigoDeBarrasLevaOValorImpresso) {
    const QString dam = Emite("010", "1000.00", 1, hoje.addDays(-40));  // 40 days overdue
    const QDate pagamento = hoje.addDays(2);
    PedidoImpressaoDam p;
    p.origem = OrigemParcelas::doDam(dam);
    p.escolha = s("Única");
    CacheTributario cache;
    const PreparoImpressao r =
        PreparaParcelasParaImpressao(p, {{dam, s("00"), pagamento}}, true, cache);
    EXPECT_EQ(r.datasGravadas, 1);
    EXPECT_EQ(r.atualizadas, 1);
    const Decimal liquido = LiquidoDaParcela(dam, s("00"));
    EXPECT_EQ(DaParcela(dam, s("00"), s("Valor_Multa")), s("20.00"));
    EXPECT_GT(liquido, d("1020.00"));  // fine and interest for 42 days late
    const QString codigo = DaParcela(dam, s("00"), s("StringBarra"));
    EXPECT_EQ(ValorNoCodigo(codigo), liquido);
    EXPECT_EQ(DataNoCodigo(codigo), pagamento);
    EXPECT_EQ(DaParcela(dam, s("00"), s("StringMostra")).remove(' ').remove('-').left(11), codigo.left(11));
}

TEST_F(ImpressaoDam, CarneAtualizaTudoParaHojeAntesDasDatasEscolhidas) {
    const QString a = Emite("001", "300.00", 3, hoje.addDays(-35), s("000020"));
    TestDb::executa(QStringLiteral("update TbParcelasDam set Data_Para_Pagamento = '2000-01-01' where Dam = '%1'").arg(a));
    PedidoImpressaoDam p;
    p.origem = OrigemParcelas::doCarne(s("000020"), Ano(), true);
    p.escolha = s("Única");
    CacheTributario cache;
    const PreparoImpressao r = PreparaParcelasParaImpressao(p, {}, false, cache);
    EXPECT_EQ(r.atualizadas, 0);
    // The single payment, the only one valid for payment, is brought to today.
    EXPECT_EQ(DataDaParcela(a, s("00"), "Data_Para_Pagamento"), hoje);
    EXPECT_EQ(DataNoCodigo(DaParcela(a, s("00"), s("StringBarra"))), hoje);
    EXPECT_EQ(ValorNoCodigo(DaParcela(a, s("00"), s("StringBarra"))), LiquidoDaParcela(a, s("00")));
    EXPECT_EQ(DataDaParcela(a, s("01"), "Data_Para_Pagamento"), QDate(2000, 1, 1));
}

TEST_F(ImpressaoDam, CarimboDeEmissaoNasParcelasDaEscolha) {
    const QString a = Emite("010", "300.00", 3, hoje.addDays(5));
    const QString b = Emite("010", "50.00", 1, hoje.addDays(5));
    Paga(a, s("01"), "100.00", hoje);
    PedidoImpressaoDam p;
    p.origem = OrigemParcelas::doDam(a);
    p.escolha = s("Só Parcelas");
    EXPECT_EQ(CarimbaEmissao(p, hoje), 3);  // the paid one too, though the report leaves it out
    EXPECT_EQ(DataDaParcela(a, s("01"), "Emissao"), hoje);
    EXPECT_EQ(DaParcela(a, s("00"), s("Emissao")), s("<null>"));
    EXPECT_EQ(DaParcela(b, s("00"), s("Emissao")), s("<null>"));
}

// The DAM report as a collection slip: one page per instalment, with the
// municipality, the taxpayer, the unit, the revenue lines, the due date and
// payment day, the amounts, the typeable line and two bar codes (the
// taxpayer's copy and the bank's stub) that read back as the digits stored.
TEST_F(ImpressaoDam, RelatorioDoDamUmaPaginaPorParcela) {
    const QString dam = Emite("010", "300.00", 3, hoje.addDays(5), s("000020"),
                              Ano(), {{s("099"), d("30.00")}}, s("TAXA DO ALVARA 2024"));
    // The municipality's postcode as an older parameters screen stored it:
    // printed as a CEP is written.
    TestDb::executa(s("update TbEmpresa set CEP = '68-795-000'"));
    PedidoImpressaoDam p;
    p.origem = OrigemParcelas::doDam(dam);
    p.escolha = s("Só Parcelas");
    p.observacao = s("ALVARÁ Nº 12");
    auto r = PreparaRelatorioDam(p);
    EXPECT_EQ(r->nomeArquivo(), s("dam.rpt"));
    EXPECT_EQ(r->textoFormula(8), s(" ALVARÁ Nº 12"));
    EXPECT_EQ(r->textoFormula(17), NomePrefeitura);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("dam.pdf"));
    r->exportaPdf(pdf);
    const QStringList parcelas{s("01"), s("02"), s("03")};
    const QMap<QString, QString> paginas = PaginasPorParcela(pdf, parcelas);
    for (int k = 0; k < parcelas.size(); ++k) {
        const QString& numero = parcelas[k];
        SCOPED_TRACE(qPrintable(numero));
        const QString texto = paginas.value(numero);
        EXPECT_EQ(texto.count(DaParcela(dam, numero, s("StringMostra"))), 2) << qPrintable(texto);  // both copies
        EXPECT_TRUE(texto.contains(NomePrefeitura));
        EXPECT_TRUE(texto.contains(s("PRACA DA MATRIZ, 1 - CENTRO - 68795-000 - (91) 3333-0000"))) << qPrintable(texto);
        EXPECT_TRUE(texto.contains(s("000010 - MARIA DA CONCEIÇÃO")));
        EXPECT_TRUE(texto.contains(s("123.456.789-09")));
        EXPECT_TRUE(texto.contains(s("AVENIDA BRASIL, 120, CASA 2, CENTRO")));
        EXPECT_TRUE(texto.contains(s("010 - TAXA DE LICENCA")));
        EXPECT_TRUE(texto.contains(s("099 EXPEDIENTE 30,00")));
        EXPECT_TRUE(texto.contains(s("Total do lançamento 300,00")));
        EXPECT_TRUE(texto.contains(s("TAXA DO ALVARA 2024 ALVARÁ Nº 12")));
        EXPECT_TRUE(texto.contains(numero + s(" / 03")));
        EXPECT_TRUE(texto.contains(FormataData(hoje.addDays(5).addMonths(k))));
        EXPECT_TRUE(texto.contains(s("R$ 100,00"))) << qPrintable(texto);
        EXPECT_TRUE(texto.contains(s("VIA DO BANCO")));
        EXPECT_FALSE(texto.contains(s("Cota Única")));
    }
    QList<double> razoes;
    EXPECT_EQ(LeituraPdf::CodigosDeBarras(pdf, r->documento(), pasta.path(), &razoes), CodigosGuardados(dam, parcelas, 2));
    for (double razao : razoes) EXPECT_NEAR(razao, 3.0, 0.35);
}

// The DAM of a stand-alone invoice keeps the ISS alone in its header and the
// document's whole value in its single payment: the slip shows the ISS at
// the ISS, each withheld amount and the fee at its own, and the document's
// whole value as the total, as the amount to pay does.
TEST_F(ImpressaoDam, RelatorioDoDamDeNotaAvulsaComAComposicaoDoDocumento) {
    TestDb::executa(
        {s("delete from TbAtosAcoes"), s("delete from TbFormulas"),
         s("insert into TbReceitas (Receita, Descricao, Formula, QuantidadeUFM) values "
           "('050', 'ISS - NOTA FISCAL AVULSA', '', 0), ('051', 'INSS RETIDO', '003', 0), "
           "('052', 'IRRF RETIDO', '003', 0), ('053', 'TAXA DE EXPEDIENTE', '001', 2)"),
         s("insert into TbFormulas (Formula, Descricao, Interna) values ('001', 'UFM', '0'), "
           "('003', 'BASE X ALIQUOTA', '0')"),
         s("update TbUFM set Valor = 26.25"),
         s("insert into TbAtosAcoes (Codigo, Grupo, Descricao, Receita, Receita2, Receita3, Receita4, Receita5, "
           "IgnorarFormula, Valor_Fixo) values ('0001', '001', 'NOTA AVULSA', '050', '051', '', '052', '053', '0', 0)"),
         s("update TbEmpresa set AtoNfAvulsa = '0001'")});
    ReceitaInss = s("051");
    ReceitaIrrf = s("052");
    EntradaDamNotaAvulsa e;
    e.contribuinte = s("000010");
    e.notaFiscal = s("00007");
    e.mesRef = Mes();
    e.anoRef = Ano();
    e.iss = d("122.50");
    e.baseCalculo = d("2450.00");
    e.aliquota = d("5");
    e.emissao = e.validade = hoje;
    e.vencimento = hoje.addDays(10);
    e.inss = d("50.00");
    e.irrf = d("52.50");
    e.tomador = s("PREFEITURA");
    const ResultadoDam r = EmiteDamNotaAvulsa(e);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    // Stored as the invoice's DAM is written: the ISS alone in the header.
    EXPECT_EQ(Coluna(s("select Valor from TbDam"), s("Valor")), s("122.50"));
    EXPECT_EQ(DaParcela(r.dam, s("00"), s("Valor")), s("277.50"));

    PedidoImpressaoDam p;
    p.origem = OrigemParcelas::doDam(r.dam);
    p.escolha = s("Única");
    auto rel = PreparaRelatorioDam(p);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("dam.pdf"));
    rel->exportaPdf(pdf);
    const QList<QStringList> paginas = LeituraPdf::LinhasPdf(pdf);
    ASSERT_EQ(paginas.size(), 1);
    const QStringList linhas = paginas[0];
    for (const char* l : {"050 ISS - NOTA FISCAL AVULSA 122,50", "051 INSS RETIDO 50,00", "052 IRRF RETIDO 52,50",
                          "053 TAXA DE EXPEDIENTE 52,50", "Total do lançamento 277,50"})
        EXPECT_TRUE(linhas.contains(s(l))) << l << "\n" << qPrintable(linhas.join('\n'));
    EXPECT_TRUE(linhas.join('\n').contains(s("R$ 277,50"))) << qPrintable(linhas.join('\n'));
}

// The booklet: the slips of the unit's IPTU and fee DAMs in the exercise,
// three to a page, each DAM's single payment first; without the fees, the
// IPTU alone.
TEST_F(ImpressaoDam, RelatorioDoCarneTresCanhotosPorPagina) {
    const QString tcl = Emite("005", "60.00", 2, hoje.addDays(5), s("000020"));
    const QString iptu = Emite("001", "300.00", 3, hoje.addDays(5), s("000020"));
    Emite("010", "90.00", 1, hoje.addDays(5), s("000020"));  // not a booklet revenue
    PedidoImpressaoDam p;
    p.origem = OrigemParcelas::doCarne(s("000020"), Ano(), true);
    p.escolha = s("Todas");
    auto r = PreparaRelatorioDam(p);
    EXPECT_EQ(r->nomeArquivo(), s("carne-iptu.rpt"));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("carne.pdf"));
    r->exportaPdf(pdf);
    const QList<QStringList> paginas = LeituraPdf::LinhasPdf(pdf);
    ASSERT_EQ(paginas.size(), 3);
    // IPTU (revenue 001) first, then the fee; within a DAM the single payment first.
    const QList<QPair<QString, QString>> ordem{{iptu, s("00")}, {iptu, s("01")}, {iptu, s("02")}, {iptu, s("03")},
                                               {tcl, s("00")},  {tcl, s("01")},  {tcl, s("02")}};
    QStringList esperados;
    for (int i = 0; i < ordem.size(); ++i) {
        const QString& dam = ordem[i].first;
        const QString& numero = ordem[i].second;
        SCOPED_TRACE(qPrintable(dam + '/' + numero));
        const QString texto = paginas[i / 3].join('\n');
        EXPECT_EQ(texto.count(DaParcela(dam, numero, s("StringMostra"))), 1) << qPrintable(texto);
        EXPECT_TRUE(texto.contains(numero == s("00") ? s("Cota Única") : numero + s(" / 0")));
        EXPECT_TRUE(texto.contains(FormataData(DataDaParcela(dam, numero, "Vencimento"))));
        EXPECT_TRUE(texto.contains(s("R$ ") + LiquidoDaParcela(dam, numero).toBr()));
        esperados << DaParcela(dam, numero, s("StringBarra"));
    }
    EXPECT_EQ(paginas[0].join('\n').count(s("CARNÊ DE IPTU E TAXAS - EXERCÍCIO ") + Ano()), 3);
    EXPECT_TRUE(paginas[0].join('\n').contains(s("Imóvel: 000020 - AVENIDA BRASIL, 120, CASA 2, CENTRO")));
    EXPECT_EQ(LeituraPdf::CodigosDeBarras(pdf, r->documento(), pasta.path()), esperados);

    p.origem.taxas = false;
    r = PreparaRelatorioDam(p);
    EXPECT_EQ(r->documento().quantidadePaginas(), 2);
    int iptuImpressos = 0;
    for (int k = 0; k < r->documento().quantidadePaginas(); ++k)
        for (const QString& t : r->documento().textosPagina(k)) iptuImpressos += t.startsWith(s("Receita: 001 -"));
    EXPECT_EQ(iptuImpressos, 4);
}

}  // namespace
