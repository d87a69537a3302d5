// The checks of the instalment entry before a posting: the codes typed, the
// DAM's instalments, every refusal with its text, the debt offered (brought
// up to date for today by the tax engine) and the instalment of this notice
// offered for removal.
#include "BaixaTeste.h"

#include "collection/EntradaParcela.h"

using namespace BaixaTeste;

namespace {

class EntradaParcela : public ::testing::Test {
protected:
    void SetUp() override {
        PreparaBaixas();
        PreparaReceitaAtualizavel();
        NovoAviso(Aviso1);
        NovoAviso(Aviso2);
    }
};

TEST_F(EntradaParcela, CodigosDaParcela) {
    const std::pair<const char*, const char*> casos[] = {
        {"única", "00"}, {"ÚNICA", "00"}, {" Única ", "00"}, {"1", "01"}, {"12", "12"}, {"", ""}, {"7A", "7A"},
        {"123", "123"},
    };
    for (const auto& [texto, codigo] : casos) EXPECT_EQ(CodigoParcela(s(texto)), s(codigo)) << texto;
    EXPECT_EQ(TextoParcela(QStringLiteral("00")), s("Única"));
    EXPECT_EQ(TextoParcela(QStringLiteral("03")), QStringLiteral("03"));
}

TEST_F(EntradaParcela, ParcelasDoDamComoALista) {
    const QString dam = NovoDam(3);
    EXPECT_EQ(ParcelasDoDam(dam), (QStringList{s("Única"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}));
    EXPECT_TRUE(ParcelasDoDam(QStringLiteral("00000099")).isEmpty());
}

TEST_F(EntradaParcela, CadaRecusaComSeuTexto) {
    const QString unica = NovoDam(3);
    const QString parcelado = NovoDam(3);
    ASSERT_TRUE(Baixa(Aviso2, unica, "00", "90.00").sucesso);
    ASSERT_TRUE(Baixa(Aviso2, parcelado, "02", "30.00").sucesso);
    struct Caso {
        QString dam;
        const char* parcela;
        ParcelaConferida::Recusa recusa;
        const char* mensagem;
    };
    const Caso casos[] = {
        {unica, "01", ParcelaConferida::Recusa::DamBaixadoEmParcelaUnica, "Este DAM já foi baixado em parcela única."},
        {parcelado, "00", ParcelaConferida::Recusa::DamBaixadoEmParcelas,
         "Este DAM já foi baixado em parcela(s)\rInforme a parcela em aberto, caso exista."},
        {parcelado, "07", ParcelaConferida::Recusa::Inexistente, "Parcela inválida para este documento"},
        {parcelado, "02", ParcelaConferida::Recusa::OutroAviso, "Este DAM já foi baixado em outro Aviso: 0000000002"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(qPrintable(c.dam + '/' + c.parcela));
        const ParcelaConferida r = ConfereParcela(Aviso1, c.dam, s(c.parcela));
        EXPECT_EQ(r.recusa, c.recusa);
        EXPECT_EQ(r.mensagem, s(c.mensagem));
        EXPECT_FALSE(r.aceita());
    }
    // Posted elsewhere, its debt is still shown.
    const ParcelaConferida outro = ConfereParcela(Aviso1, parcelado, QStringLiteral("02"));
    EXPECT_TRUE(outro.temValores());
    EXPECT_EQ(outro.principal, d("30.00"));
    EXPECT_EQ(outro.aviso, Aviso2);
}

TEST_F(EntradaParcela, ParcelaDesteAvisoOfereceOValorPago) {
    const QString dam = NovoDam(3);
    ASSERT_TRUE(Baixa(Aviso1, dam, "01", "29.50").sucesso);
    const ParcelaConferida r = ConfereParcela(Aviso1, dam, QStringLiteral("01"));
    EXPECT_TRUE(r.aceita());
    EXPECT_TRUE(r.nesteAviso);
    EXPECT_EQ(r.valorPago, d("29.50"));
    EXPECT_EQ(r.qtdParcelas, 3);
    // Its neighbour is open: posted nowhere.
    const ParcelaConferida vizinha = ConfereParcela(Aviso1, dam, QStringLiteral("02"));
    EXPECT_TRUE(vizinha.aceita());
    EXPECT_FALSE(vizinha.nesteAviso);
    EXPECT_TRUE(vizinha.aviso.isEmpty());
}

TEST_F(EntradaParcela, DividaSemOQuartoDesconto) {
    // An instalment of a DAM in the single-payment state is not brought up
    // to date, so its stored amounts are the ones offered.
    const QString dam = NovoDam(3);
    TestDb::executa(QStringLiteral("update TbParcelasDam set Valor = 30, Valor_Atualizacao_Monetaria = 1, Valor_Multa = 2, "
                                   "Valor_Juros = 3, Valor_Desconto1 = 0.5, Valor_Desconto2 = 0.25, Valor_Desconto3 = 0.25, "
                                   "Valor_Desconto4 = 4, CDAM = '12345' where Parcela = '02'"));
    const ParcelaConferida r = ConfereParcela(Aviso1, dam, QStringLiteral("02"));
    EXPECT_TRUE(r.aceita());
    EXPECT_EQ(r.valorDivida, d("35.00"));
    EXPECT_EQ(r.descontos, d("1.00"));
    EXPECT_EQ(r.principal, d("30.00"));
    EXPECT_EQ(r.atualizacao, d("1.00"));
    EXPECT_EQ(r.multa, d("2.00"));
    EXPECT_EQ(r.juros, d("3.00"));
    // Inscribed in active debt: a warning, and the instalment may be posted.
    EXPECT_TRUE(r.dividaAtiva);
    EXPECT_EQ(TextosEntrada::DividaAtiva(), s("ATENÇÃO - Este DAM está inscrito em Dívida Ativa"));
}

TEST_F(EntradaParcela, DividaAtualizadaParaHoje) {
    // Due long ago: the check brings the open instalments up to today,
    // whatever the notice's date, and offers the debt with fine and interest.
    const QString dam = NovoDam(1, "90.00", QDate(2025, 3, 10));
    const ParcelaConferida r = ConfereParcela(Aviso1, dam, QStringLiteral("00"));
    ASSERT_TRUE(r.aceita());
    EXPECT_TRUE(r.avisos.vazio()) << qPrintable(r.avisos.textos().join(" | "));
    EXPECT_EQ(DaParcela(dam, QStringLiteral("00"), QStringLiteral("Data_Para_Pagamento")),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(r.multa, d("1.80"));
    EXPECT_GT(r.juros, Decimal(0));
    EXPECT_EQ(r.valorDivida, r.principal + r.atualizacao + r.multa + r.juros - r.descontos);
    EXPECT_EQ(*Decimal::leSql(DaParcela(dam, QStringLiteral("00"), QStringLiteral("Valor_Multa"))), d("1.80"));
}

}  // namespace
