// The assessment of the services tax and the licence fee per taxpayer,
// without the screen.
#include "ContribuintesTeste.h"

#include "assessment/LancamentoEconomico.h"

using namespace DamTeste;
using namespace Contribuintes;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class LancamentoEconomico : public ::testing::Test {
protected:
    void SetUp() override { Contribuintes::Cria(); }

    // Every firm of regime 2, the given revenues, a single payment.
    PedidoLancamentoEconomico pedido(const char* principal, QStringList acessorias) const {
        PedidoLancamentoEconomico p;
        p.contribuinte = QStringLiteral("0");
        p.regime = s("2 - Valor Estimado");
        p.natureza = s("2 - Pessoa Jurídica");
        p.emissao.receita = QLatin1String(principal);
        p.emissao.acessorias = acessorias;
        for (int i = 0; i < acessorias.size(); ++i) p.emissao.formulas << QString();
        p.emissao.exercicio = p.emissao.referencia = ExercicioAtual;
        p.emissao.mes = QStringLiteral("03");
        p.emissao.vencimento = QDate::currentDate().addDays(30);
        p.emissao.nomeForm = QStringLiteral("FrmLanc");
        return p;
    }
};

// The licence fee by activity with the expediente fee: a taxpayer with a
// principal activity pays by it, one without by its earliest activity (with a
// warning), one without activities only the expediente fee; blank and closed
// registrations are left out, a null one is not.
TEST_F(LancamentoEconomico, TaxaPorAtividadeComESemAtividadePrincipal) {
    int passos = 0, total = 0;
    PedidoLancamentoEconomico p = pedido("601-TLF", {s("301-EXPEDIENTE")});
    p.emissao.formulas = QStringList{QStringLiteral("001-UFM")};
    const ResultadoLancamentoEconomico r = LancaImpIss(p, [&](int atual, int n) {
        passos = atual;
        total = n;
    });
    ASSERT_EQ(r.situacao, SituacaoLancamento::Concluido) << qPrintable(r.mensagem);
    EXPECT_EQ(r.processados, 4);
    EXPECT_EQ(passos, 6);
    EXPECT_EQ(total, 6);
    EXPECT_EQ(damDe("000001"), QStringLiteral("40.00"));
    EXPECT_EQ(damDe("000002"), QStringLiteral("60.00"));
    EXPECT_EQ(damDe("000003"), QStringLiteral("10.00"));
    EXPECT_EQ(damDe("000007"), QStringLiteral("60.00"));
    for (const char* fora : {"000004", "000005", "000006", "000008"}) EXPECT_EQ(damDe(fora), s("<nenhum>")) << fora;
    EXPECT_EQ(linhasDe("000001"), 1);
    EXPECT_EQ(Coluna(QStringLiteral("select R.Formula from TbReceitasDam R join TbDam D on D.DAM = R.DAM "
                                    "where D.Contribuinte = '000001'"),
                     QStringLiteral("Formula")),
              QStringLiteral("001"));
    EXPECT_EQ(damDe("000001", "Imovel"), QString());
    EXPECT_EQ(damDe("000001", "Receita"), QStringLiteral("601"));
    EXPECT_EQ(damDe("000001", "Desc_Base_Calc1"), QStringLiteral("ATIVIDADE"));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam where Contribuinte = '000002'")), 1);
    QStringList textos;
    for (const auto& a : r.avisos.lista()) textos << a.texto;
    EXPECT_TRUE(textos.join('|').contains(s("000002 sem uma atividade principal cadastrada")))
        << qPrintable(textos.join('|'));
    EXPECT_TRUE(textos.join('|').contains(s("000003 sem atividades cadastradas"))) << qPrintable(textos.join('|'));
    EXPECT_EQ(r.valorAtividade->toSql(), QStringLiteral("50.00"));
    EXPECT_EQ(TextosLancamento::TerminoContribuintes(r.processados),
              s("Término do Processamento\r4 contribuintes processados."));

    // Run again: the earlier unpaid DAM of each taxpayer for the period is replaced.
    const ResultadoLancamentoEconomico de_novo = LancaImpIss(p);
    EXPECT_EQ(de_novo.processados, 4);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam where Contribuinte = '000001'")), 1);
}

// The services tax on the declared value with the activity fee as an
// accessory: every taxpayer's tax is 5 % of the value given to the run, the
// activity amount of one taxpayer never becomes the next one's declared value.
TEST_F(LancamentoEconomico, ValorDeclaradoIgualParaCadaContribuinte) {
    PedidoLancamentoEconomico p = pedido("501-ISSQN", {s("601-TLF")});
    p.valorDeclarado = Decimal(1000);
    p.aliquotaPrincipal = Decimal(5);
    const ResultadoLancamentoEconomico r = LancaImpIss(p);
    ASSERT_EQ(r.situacao, SituacaoLancamento::Concluido) << qPrintable(r.mensagem);
    // Only an activity-priced principal has an amount for the value box.
    EXPECT_FALSE(r.valorAtividade);
    EXPECT_EQ(damDe("000001"), QStringLiteral("80.00"));   // 50 + 30
    EXPECT_EQ(damDe("000002"), QStringLiteral("100.00"));  // 50 + 50
    EXPECT_EQ(damDe("000003"), QStringLiteral("50.00"));   // 50, no fee line
    EXPECT_EQ(linhasDe("000003"), 0);
    for (const char* c : {"000001", "000002", "000003", "000007"}) {
        EXPECT_EQ(damDe(c, "Base_De_Calc1"), QStringLiteral("1000.00")) << c;
        EXPECT_EQ(damDe(c, "Aliquota_Base_Calc1"), QStringLiteral("5.00")) << c;
    }
}

// One taxpayer by code, of any kind; nothing selected; a total of zero; a
// revenue given twice among the accessories, or equal to the principal.
TEST_F(LancamentoEconomico, ContribuinteUnicoERecusas) {
    PedidoLancamentoEconomico um = pedido("601-TLF", {});
    um.contribuinte = QStringLiteral("000008");
    um.regime = um.natureza = QString();
    ResultadoLancamentoEconomico r = LancaImpIss(um);
    EXPECT_EQ(r.processados, 1);
    EXPECT_EQ(damDe("000008"), QStringLiteral("30.00"));

    um.contribuinte = QStringLiteral("999999");
    r = LancaImpIss(um);
    EXPECT_EQ(r.situacao, SituacaoLancamento::SemImoveis);
    EXPECT_EQ(r.mensagem, s("Não existem contribuintes que satisfaçam a condição"));

    PedidoLancamentoEconomico zero = pedido("501-ISSQN", {});
    zero.aliquotaPrincipal = Decimal(5);
    r = LancaImpIss(zero);
    EXPECT_EQ(r.processados, 0);
    EXPECT_EQ(TextosLancamento::TerminoContribuintes(0), s("Término do Processamento\r0 contribuinte processado."));

    const int antes = Conta(QStringLiteral("select count(*) from TbDam"));
    for (const QStringList& acessorias : {QStringList{QStringLiteral("301"), QString(), QStringLiteral("301-EXP")},
                                          QStringList{QStringLiteral("601")}}) {
        r = LancaImpIss(pedido("601", acessorias));
        EXPECT_EQ(r.situacao, SituacaoLancamento::Recusado);
        EXPECT_TRUE(r.mensagem.startsWith(s("Receita já aplicada anteriormente"))) << qPrintable(r.mensagem);
    }
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), antes);
}

}  // namespace
