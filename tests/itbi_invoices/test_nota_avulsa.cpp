// The stand-alone invoice without its screen: totals and ISS, the checks of
// a typed invoice, and the save of the invoice with its items and its DAM in
// one transaction, by mode, with the DAM kept when paid or when the act is
// missing and nothing at all written when the DAM is refused.
#include "NotaTeste.h"

#include "dam/DamNotaAvulsa.h"
#include "itbi_invoices/NotaAvulsa.h"

using namespace NotaTeste;

namespace {

// ISS is charged on the total less the reduction, while the base stays the total. In the third
// case, 1000 with 200 reduced at 5% gives (1000 − 200) × 0.05 = 40, with a base of 1000. No items
// gives zeros.
TEST(TotaisNota, TotalBaseEIss) {
    struct Caso { std::vector<const char*> itens; const char* aliquota; const char* reducao; const char* total; const char* iss; };
    const Caso casos[] = {
        {{}, "3", "0", "0", "0"},
        {{"100", "50"}, "3", "0", "150", "4.50"},
        {{"1000"}, "5", "200", "1000", "40"},
        {{"33.33"}, "2.5", "0", "33.33", "0.83"},   // 0,83325 to cents
        {{"10.01", "0.02"}, "5", "0", "10.03", "0.50"},  // 0,5015
    };
    for (const Caso& c : casos) {
        QVector<Decimal> v;
        for (const char* i : c.itens) v << d(i);
        const TotaisNota t = CalculaTotaisNota(v, d(c.aliquota), d(c.reducao));
        EXPECT_EQ(t.total, d(c.total)) << c.total;
        // The base equals the total in every case, with or without a reduction.
        EXPECT_EQ(t.base, d(c.total));
        EXPECT_EQ(t.iss, d(c.iss)) << c.iss;
    }
}

TEST(ConfereNota, CadaRecusaNaOrdem) {
    // A good invoice, with its fields in order: emission, validity, provider, taker, rate,
    // reduction, reduction description and total. Amounts are written as typed, with comma
    // decimals.
    const DigitacaoNota boa{s("05/03/2025"), s("05/05/2025"), s("000010"), s("000001"),
                            s("3,00"),       s("0,00"),       QString(),   s("150,00")};
    // An empty optional means the invoice is accepted.
    EXPECT_FALSE(ConfereNota(boa));
    struct Caso { const char* nome; std::function<void(DigitacaoNota&)> muda; QString texto; const char* controle; };
    // Each case spoils one field of the good invoice, so only that field's rule can refuse it; the
    // refusal gives both the message and the control that takes the focus. Both date errors point
    // at the emission box, and a missing provider or a missing taker both point at the provider
    // combo. A blank provider counts as empty. The above-total case fills a description so that
    // only the amount can be refused.
    const std::vector<Caso> casos = {
        {"emissao vazia", [](DigitacaoNota& x) { x.emissao = s("__/__/____"); }, TextosNota::DataInvalida(), "MskEmissao"},
        {"validade impossivel", [](DigitacaoNota& x) { x.validade = s("31/02/2025"); }, TextosNota::DataInvalida(), "MskEmissao"},
        {"sem prestador", [](DigitacaoNota& x) { x.contribuinte = s("  "); }, TextosNota::DadosSolicitados(), "CboContribuinte"},
        {"sem tomador", [](DigitacaoNota& x) { x.tomador.clear(); }, TextosNota::DadosSolicitados(), "CboContribuinte"},
        {"emissao depois", [](DigitacaoNota& x) { x.emissao = s("06/05/2025"); }, TextosNota::ValidadeIncorreta(), "MskValidade"},
        {"aliquota", [](DigitacaoNota& x) { x.aliquota = s("TRES"); }, TextosNota::AliquotaIncorreta(), "MskAliquota"},
        {"reducao", [](DigitacaoNota& x) { x.reducao = s("ABC"); }, TextosNota::ReducaoIncorreta(), "MskValorReducaoBase"},
        {"sem itens", [](DigitacaoNota& x) { x.total = s("0,00"); }, TextosNota::SemItens(), "MsfgItens"},
        {"total vazio", [](DigitacaoNota& x) { x.total.clear(); }, TextosNota::SemItens(), "MsfgItens"},
        {"reducao acima do total", [](DigitacaoNota& x) { x.reducao = s("150,01"); x.descReducao = s("X"); },
         TextosNota::ReducaoAcimaDoTotal(), "MskValorReducaoBase"},
        {"reducao sem descricao", [](DigitacaoNota& x) { x.reducao = s("10,00"); }, TextosNota::SemDescricaoReducao(),
         "TxtReducaoBase"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh copy for each case, so one case's change never leaks into the next.
        DigitacaoNota x = boa;
        c.muda(x);
        const std::optional<RecusaNota> r = ConfereNota(x);
        // ASSERT stops the case before r is dereferenced when it is empty.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->texto, c.texto);
        EXPECT_EQ(r->controle, QString::fromLatin1(c.controle));
    }
    // Equal dates pass; a reduction of the whole total with its description passes.
    DigitacaoNota x = boa;
    x.validade = x.emissao;
    x.reducao = s("150,00");
    x.descReducao = s("MATERIAL");
    // Validity before emission and a reduction above 150,00 are refused, while equal values pass.
    EXPECT_FALSE(ConfereNota(x));
}

// Prepara runs before each test, so every save starts from the same prepared state. Contador reads
// the invoice number counter.
class GravaNota : public ::testing::Test {
protected:
    void SetUp() override { Prepara(); }

    static NotaAvulsa Nota() { return NotaDeExemplo(); }
    static QString Contador() { return Um(QStringLiteral("select NfAvulsa from TbCodigos")); }
};

TEST_F(GravaNota, NovaComItensIssEDam) {
    const ResultadoNota r = GravaNotaAvulsa(Nota(), ModoEdicao::Inclusao);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    // The first invoice and its DAM take the first numbers, 00001 and 00000001.
    EXPECT_EQ(r.numero, s("00001"));
    EXPECT_EQ(r.dam, s("00000001"));
    EXPECT_TRUE(r.damEmitido);
    EXPECT_TRUE(r.avisos.vazio());
    // Each item reads as its number, description, quantity, unit value and value, for example 2 ×
    // 50.00 = 100.00.
    EXPECT_EQ(Itens(s("00001")), (QStringList{s("1 MANUTENCAO DE VEICULO 2 50.00 100.00"), s("2 PINTURA 1 50.00 50.00")}));
    // An ISS of 7.50 is 5% of the 150.00 base. The inserting user is 001, and the invoice is not
    // cancelled.
    EXPECT_EQ(Um(s("select concat(Dam, ' ', BaseCalculo, ' ', ValorImposto, ' ', ValorINSS, ' ', ValorIRRF, ' ', "
                   "Usuario_Inclusao, ' ', Cancelada) from TbNfAvulsa")),
              s("00000001 150.00 7.50 11.00 15.00 001 0"));
    // A new invoice has no last-alteration date.
    EXPECT_EQ(Um(s("select Data_Ultima_Alteracao is null from TbNfAvulsa")), s("1"));
    // The DAM: the ISS in the header, ISS + INSS + IRRF + fee in the single payment.
    EXPECT_EQ(LinhasDam(r.dam), s("1/1/3"));
    EXPECT_EQ(Um(s("select Valor from TbDam")), s("7.50"));
    // The single payment is 7.50 ISS + 11.00 INSS + 15.00 IRRF + 20.00 fee = 53.50.
    EXPECT_EQ(Um(s("select Valor from TbParcelasDam where Parcela = '00'")), s("53.50"));
    EXPECT_EQ(Um(s("select Observacao from TbDam")), s("NF Avulsa: 00001 Tomador: PREFEITURA DE VILA SERENA"));
}

TEST_F(GravaNota, IssZeroNaoTemDam) {
    NotaAvulsa n = Nota();
    // A zero rate makes the ISS zero.
    n.aliquota = Decimal(0);
    const ResultadoNota r = GravaNotaAvulsa(n, ModoEdicao::Inclusao);
    ASSERT_TRUE(r.sucesso);
    EXPECT_EQ(r.dam, QString());
    EXPECT_FALSE(r.damEmitido);
    EXPECT_EQ(Um(s("select count(*) from TbDam")), s("0"));
    // coalesce turns a null Dam column into empty text, so a null and an empty value both pass.
    EXPECT_EQ(Um(s("select coalesce(Dam, '') from TbNfAvulsa")), QString());
}

// Altered, an invoice with nothing to pay and no DAM stays without one; one
// whose DAM would come to nothing is refused whole, its DAM kept as it was.
TEST_F(GravaNota, AlteracaoSemValorNaoEmiteDamDeZero) {
    // With the act's other revenues blanked and a zero rate, the DAM would have nothing at all to
    // charge.
    TestDb::executa(s("update TbAtosAcoes set Receita2 = null, Receita3 = null, Receita4 = null, Receita5 = null"));
    NotaAvulsa n = Nota();
    n.aliquota = Decimal(0);
    const ResultadoNota nova = GravaNotaAvulsa(n, ModoEdicao::Inclusao);
    ASSERT_TRUE(nova.sucesso);
    // The stored invoice is read again, so the alteration starts from what was written.
    n = *LeNotaAvulsa(nova.numero);
    n.nomeTomador = s("PREFEITURA DE VILA SERENA");
    ResultadoNota r = GravaNotaAvulsa(n, ModoEdicao::Alteracao);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    EXPECT_FALSE(r.damEmitido);
    EXPECT_EQ(Um(s("select count(*) from TbDam")), s("0"));
    EXPECT_EQ(Um(s("select count(*) from TbParcelasDam")), s("0"));
    EXPECT_EQ(Um(s("select coalesce(Dam, '') from TbNfAvulsa")), QString());

    const ResultadoNota comIss = GravaNotaAvulsa(Nota(), ModoEdicao::Inclusao);
    ASSERT_TRUE(comIss.sucesso);
    n = *LeNotaAvulsa(comIss.numero);
    n.aliquota = Decimal(0);
    // Taking the rate to zero on an invoice that already has a DAM is refused whole.
    r = GravaNotaAvulsa(n, ModoEdicao::Alteracao);
    EXPECT_TRUE(r.recusado());
    EXPECT_EQ(r.mensagem, s("Não foi possível gerar o DAM: a NF Avulsa está sem valor.\r"
                            "Informe o valor dos serviços e a alíquota do ISS."));
    EXPECT_EQ(Um(s("select concat(Valor, ' ', DAM) from TbDam")), s("7.50 ") + comIss.dam);
    // The parcel still holds the ISS alone, 7.50, and not the 53.50 of the first test, because the
    // other revenues were blanked at the start.
    EXPECT_EQ(Um(s("select Valor from TbParcelasDam")), s("7.50"));
}

// A refused DAM leaves no invoice, no item and no number drawn: the next
// invoice gets the number the refused one would have had.
TEST_F(GravaNota, DamRecusadoNaoDeixaNadaNemNumero) {
    TestDb::executa(s("delete from TbUFM"));  // the fee is priced in fiscal units
    const ResultadoNota r = GravaNotaAvulsa(Nota(), ModoEdicao::Inclusao);
    // A failed save reports its situation as Recusado and gives its reason in the message.
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(r.situacao, ResultadoGravacao::Recusado);
    EXPECT_TRUE(r.recusado());
    EXPECT_FALSE(r.mensagem.isEmpty());
    EXPECT_EQ(Um(s("select count(*) from TbNfAvulsa")), s("0"));
    EXPECT_EQ(Um(s("select count(*) from TbNfAvulsaItens")), s("0"));
    EXPECT_EQ(Um(s("select count(*) from TbDam")), s("0"));
    // The counter holds no value, because the number drawn was rolled back with the rest.
    EXPECT_EQ(Contador(), QString());
    // With a fiscal unit for the current year and month, the fee can be priced again.
    TestDb::executa(QStringLiteral("insert into TbUFM (Exercicio, Mes, Valor) values ('%1', '%2', 10)").arg(Ano(), Mes()));
    EXPECT_EQ(GravaNotaAvulsa(Nota(), ModoEdicao::Inclusao).numero, s("00001"));
}

TEST_F(GravaNota, SemAtoGravaANotaSemDam) {
    // An empty act code counts as no act.
    TestDb::executa(s("update TbEmpresa set AtoNfAvulsa = ''"));
    const ResultadoNota r = GravaNotaAvulsa(Nota(), ModoEdicao::Inclusao);
    ASSERT_TRUE(r.sucesso);
    EXPECT_EQ(r.avisos.textos(), QStringList{TextoAtoNotaAvulsaAusente()});
    EXPECT_EQ(r.dam, QString());
    EXPECT_EQ(Um(s("select count(*) from TbDam")), s("0"));
}

TEST_F(GravaNota, AlteracaoRefazItensEODamComOMesmoNumero) {
    const ResultadoNota nova = GravaNotaAvulsa(Nota(), ModoEdicao::Inclusao);
    NotaAvulsa n = *LeNotaAvulsa(nova.numero);
    // The DAM number is read back together with the invoice.
    EXPECT_EQ(n.dam, nova.dam);
    EXPECT_EQ(n.itens.size(), 2);
    n.itens.removeFirst();
    // The item's own number 7 is not kept: items are stored renumbered from 1, as the expected
    // list below shows.
    n.itens << ItemNota{7, s("LAVAGEM"), 3, d("10"), d("30")};
    n.nomeTomador = s("PREFEITURA DE VILA SERENA");
    CodUsuario = s("002");
    const ResultadoNota r = GravaNotaAvulsa(n, ModoEdicao::Alteracao);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    EXPECT_EQ(r.dam, nova.dam);
    EXPECT_TRUE(r.damEmitido);
    EXPECT_EQ(Itens(nova.numero), (QStringList{s("1 PINTURA 1 50.00 50.00"), s("2 LAVAGEM 3 10.00 30.00")}));
    // An ISS of 4.00 is 5% of the new total, 50 + 30 = 80. The inserting user stays 001, and the
    // altering user is recorded as 002.
    EXPECT_EQ(Um(s("select concat(ValorImposto, ' ', Usuario_Inclusao, ' ', Usuario_Alteracao) from TbNfAvulsa")),
              s("4.00 001 002"));
    EXPECT_EQ(LinhasDam(r.dam), s("1/1/3"));
    EXPECT_EQ(Um(s("select Valor from TbParcelasDam")), s("50.00"));  // 4 + 11 + 15 + 20
    // The DAM is rewritten in place under the same number, not added as a second one.
    EXPECT_EQ(Um(s("select count(*) from TbDam")), s("1"));
}

TEST_F(GravaNota, AlteracaoComDamPagoOuSemAtoMantemODam) {
    const ResultadoNota nova = GravaNotaAvulsa(Nota(), ModoEdicao::Inclusao);
    NotaAvulsa n = *LeNotaAvulsa(nova.numero);
    n.aliquota = d("2");
    // Without the act the unpaid DAM is not deleted: it stays as it was.
    TestDb::executa(s("update TbEmpresa set AtoNfAvulsa = '9999'"));
    ResultadoNota r = GravaNotaAvulsa(n, ModoEdicao::Alteracao);
    ASSERT_TRUE(r.sucesso);
    EXPECT_EQ(r.avisos.textos(), QStringList{TextoAtoNotaAvulsaAusente()});
    EXPECT_FALSE(r.damEmitido);
    EXPECT_EQ(LinhasDam(nova.dam), s("1/1/3"));
    EXPECT_EQ(Um(s("select Valor from TbDam")), s("7.50"));
    // The invoice takes the new ISS, 150 × 2% = 3.00, while its DAM keeps 7.50.
    EXPECT_EQ(Um(s("select concat(Dam, ' ', ValorImposto) from TbNfAvulsa")), s("00000001 3.00"));
    // A paid DAM stays too, with its message; the invoice is rewritten.
    TestDb::executa(s("update TbEmpresa set AtoNfAvulsa = '0001'"));
    // The whole 53.50 is marked as paid.
    TestDb::executa(s("update TbParcelasDam set Valor_Pago = 53.50"));
    n.aliquota = d("4");
    r = GravaNotaAvulsa(n, ModoEdicao::Alteracao);
    ASSERT_TRUE(r.sucesso);
    EXPECT_EQ(r.avisos.textos(), QStringList{TextoDamNotaAvulsaPago()});
    EXPECT_FALSE(r.damEmitido);
    EXPECT_EQ(Um(s("select Valor from TbDam")), s("7.50"));
    // The invoice now shows 150 × 4% = 6.00, while the paid DAM keeps 7.50.
    EXPECT_EQ(Um(s("select ValorImposto from TbNfAvulsa")), s("6.00"));
}

TEST_F(GravaNota, ExclusaoLevaItensEDamMenosOPago) {
    const ResultadoNota a = GravaNotaAvulsa(Nota(), ModoEdicao::Inclusao);
    const ResultadoNota b = GravaNotaAvulsa(Nota(), ModoEdicao::Inclusao);
    // Only b's DAM is marked as paid, and only in part; a's DAM stays unpaid.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Valor_Pago = 1 where Dam = '%1'").arg(b.dam));
    ResultadoNota r = GravaNotaAvulsa(*LeNotaAvulsa(a.numero), ModoEdicao::Exclusao);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    EXPECT_TRUE(r.avisos.vazio());
    // The removed invoice can no longer be read.
    EXPECT_FALSE(LeNotaAvulsa(a.numero));
    EXPECT_EQ(Itens(a.numero), QStringList());
    // An unpaid DAM goes with its invoice, and no row of it remains.
    EXPECT_EQ(LinhasDam(a.dam), s("0/0/0"));
    r = GravaNotaAvulsa(*LeNotaAvulsa(b.numero), ModoEdicao::Exclusao);
    ASSERT_TRUE(r.sucesso);
    EXPECT_EQ(r.avisos.textos(), QStringList{TextoDamNotaAvulsaPago()});
    EXPECT_FALSE(LeNotaAvulsa(b.numero));
    // A DAM with any payment on it stays whole after its invoice is removed.
    EXPECT_EQ(LinhasDam(b.dam), s("1/1/3"));
}

}  // namespace
