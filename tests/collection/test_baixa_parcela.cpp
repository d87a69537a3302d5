// The posting of one instalment under a payment notice, its reversal and the
// closing balances of a cashier day, against the database: the instalment
// row, the DAM's Pagou_Parcela, the validity of the other rows and the
// notice's totals always tell the same story, and a refused or failed
// operation leaves nothing of itself.
#include "BaixaTeste.h"

#include "dam/BaixaDam.h"

#include <cstring>

using namespace BaixaTeste;

namespace {

// Each test starts from emptied DAM, notice and register tables, so the numbers of DAMs and
// notices it creates begin afresh.
class Baixas : public ::testing::Test {
protected:
    void SetUp() override { PreparaBaixas(); }
};

TEST_F(Baixas, ParcelaPassaOdamAoEstadoParcelado) {
    const QString dam = NovoDam(3);
    NovoAviso(Aviso1);
    // A fresh three-instalment DAM reads "0/SNNN": Pagou_Parcela is "0", only the single-payment
    // row 00 is valid, and rows 01 to 03 are not.
    ASSERT_EQ(Situacao(dam), QStringLiteral("0/SNNN"));
    const ResultadoBaixa r = Baixa(Aviso1, dam, "02", "30.00");
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    // Posting instalment 02 flips the validity: row 00 is closed, and rows 01 to 03, 02 included,
    // read valid.
    EXPECT_EQ(Situacao(dam), QStringLiteral("02/NSSS"));
    EXPECT_EQ(Pagamento(dam, "02"), QStringLiteral("0000000001|30.00|2025-04-02|M|"));
    // The other rows keep their empty payment columns; the posting writes only the row it names.
    EXPECT_EQ(Pagamento(dam, "01"), QStringLiteral("<null>|0.00|<null>|<null>|<null>"));
    // The notice's totals and its count of documents follow its postings.
    EXPECT_EQ(Totais(Aviso1), QStringLiteral("30.00 30.00 30.00 1 | 0.00 0.00 0.00"));
}

TEST_F(Baixas, UnicaValeSoParaDamDeUmaParcela) {
    struct Caso {
        int parcelas;
        const char* situacao;
    };
    // With one instalment the single payment stays valid; with four no row is.
    for (const Caso& c : {Caso{1, "00/S"}, Caso{4, "00/NNNNN"}}) {
        // Reset inside the loop so that each case gets DAM and notice numbers of its own.
        PreparaBaixas();
        const QString dam = NovoDam(c.parcelas, "100.00");
        NovoAviso(Aviso1);
        ASSERT_TRUE(Baixa(Aviso1, dam, "00", "100.00").sucesso);
        // Four instalments give five rows, 00 to 04, all invalid once the single payment is
        // posted.
        EXPECT_EQ(Situacao(dam), QLatin1String(c.situacao)) << c.parcelas;
    }
}

TEST_F(Baixas, TotaisDoAvisoSomamAsBaixasEmCentavos) {
    const QString a = NovoDam(1);
    const QString b = NovoDam(2);
    NovoAviso(Aviso1);
    ASSERT_TRUE(Baixa(Aviso1, a, "00", "10.00").sucesso);
    ASSERT_TRUE(Baixa(Aviso1, b, "01", "5.5").sucesso);
    // 10.00 plus 5.5 stored as 5.50 gives 15.50 on all three totals, over two documents.
    EXPECT_EQ(Totais(Aviso1), QStringLiteral("15.50 15.50 15.50 2 | 0.00 0.00 0.00"));
    // An amount beyond the cents is stored half away from zero.
    ASSERT_TRUE(Baixa(Aviso1, b, "02", "0.005").sucesso);
    EXPECT_EQ(Pagamento(b, "02"), QStringLiteral("0000000001|0.01|2025-04-02|M|"));
    // 0.005 rounds to 0.01, so the totals move from 15.50 to 15.51 and the count to 3.
    EXPECT_EQ(Totais(Aviso1), QStringLiteral("15.51 15.51 15.51 3 | 0.00 0.00 0.00"));
}

TEST_F(Baixas, ArquivoDoBancoNaoMexeNosTotaisNemNoMeioDePagamento) {
    const QString dam = NovoDam(3);
    NovoAviso(Aviso1, "E");
    // The means of payment is set beforehand, so the check below shows that an electronic posting
    // leaves it as "CH".
    TestDb::executa(QStringLiteral("update TbParcelasDam set TipoRecColetoria = 'CH' where Parcela = '00'"));
    ASSERT_TRUE(Baixa(Aviso1, dam, "00", "88.10", TiposBaixa::Eletronica).sucesso);
    EXPECT_EQ(Pagamento(dam, "00"), QStringLiteral("0000000001|88.10|2025-04-02|E|CH"));
    EXPECT_EQ(Situacao(dam), QStringLiteral("00/NNNN"));
    // An electronic posting leaves the notice at zero and keeps the 7 documents it was created
    // with.
    EXPECT_EQ(Totais(Aviso1), QStringLiteral("0.00 0.00 0.00 7 | 0.00 0.00 0.00"));
    // A posting by hand under the file's notice totals it; the count stays
    // that of the file's details.
    ASSERT_TRUE(Baixa(Aviso1, NovoDam(1), "00", "10.00").sucesso);
    // The manual posting's totals include the electronic row: 88.10 plus 10.00 gives 98.10.
    EXPECT_EQ(Totais(Aviso1), QStringLiteral("98.10 98.10 98.10 7 | 0.00 0.00 0.00"));
}

TEST_F(Baixas, RecusasNaoDeixamNada) {
    const QString dam = NovoDam(3);
    const QString unica = NovoDam(2);
    NovoAviso(Aviso1);
    NovoAviso(Aviso2);
    NovoAviso(QStringLiteral("0000000003"), "M", "2025-04-05");
    ASSERT_TRUE(Baixa(Aviso2, dam, "01", "30.00").sucesso);
    ASSERT_TRUE(Baixa(Aviso2, unica, "00", "60.00").sucesso);
    // The snapshot taken after the two good postings; every refused case below must leave it
    // unchanged.
    const QString antes = Retrato();

    struct Caso {
        PedidoBaixa pedido;
        MotivoBaixa motivo;
        QString mensagem;
    };
    // A null QDate is what triggers the DataInvalida refusal.
    PedidoBaixa semData = Pedido(Aviso1, dam, "02", "30.00");
    semData.dataPagamento = QDate();
    const Caso casos[] = {
        {Pedido(Aviso1, dam, "01", "30.00"), MotivoBaixa::BaixadaEmOutroAviso,
         s("Este DAM já foi baixado em outro Aviso: 0000000002")},
        // The bank posts nothing twice either, not even under the same notice.
        {Pedido(Aviso2, dam, "01", "30.00", TiposBaixa::Eletronica), MotivoBaixa::BaixadaEmOutroAviso,
         s("Este DAM já foi baixado em outro Aviso: 0000000002")},
        {Pedido(Aviso1, dam, "00", "90.00"), MotivoBaixa::DamBaixadoEmParcelas,
         s("Este DAM já foi baixado em parcela(s)\rInforme a parcela em aberto, caso exista.")},
        {Pedido(Aviso1, unica, "02", "30.00"), MotivoBaixa::DamBaixadoEmParcelaUnica,
         s("Este DAM já foi baixado em parcela única.")},
        {Pedido(Aviso1, dam, "07", "30.00"), MotivoBaixa::ParcelaInexistente, s("Parcela inválida para este documento")},
        {Pedido(Aviso1, QStringLiteral("00000099"), "00", "30.00"), MotivoBaixa::ParcelaInexistente,
         s("Parcela inválida para este documento")},
        {Pedido(QStringLiteral("0000000009"), dam, "02", "30.00"), MotivoBaixa::AvisoInexistente,
         s("O aviso de baixa 0000000009 não está cadastrado.")},
        {Pedido(QStringLiteral("0000000003"), dam, "02", "30.00"), MotivoBaixa::AvisoFechado,
         s("O aviso de baixa 0000000003 está fechado.\rAbra o aviso antes de baixar ou remover parcelas.")},
        {semData, MotivoBaixa::DataInvalida, s("Informe uma data válida!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(qPrintable(c.pedido.aviso + ' ' + c.pedido.dam + '/' + c.pedido.parcela));
        const ResultadoBaixa r = RegistraPagamentoParcela(c.pedido);
        EXPECT_EQ(r.motivo, c.motivo);
        EXPECT_EQ(r.mensagem, c.mensagem);
        // The refusal is checked on its reason and text, and the whole database snapshot shows
        // that nothing of it was written.
        EXPECT_EQ(Retrato(), antes);
    }
    // A refused posting still reports the notice that holds the instalment.
    EXPECT_EQ(Baixa(Aviso1, dam, "01", "30.00").avisoDaParcela, Aviso2);
}

TEST_F(Baixas, MesmoAvisoRegravaAParcela) {
    const QString dam = NovoDam(3);
    NovoAviso(Aviso1);
    ASSERT_TRUE(Baixa(Aviso1, dam, "02", "30.00").sucesso);
    PedidoBaixa p = Pedido(Aviso1, dam, "02", "31.40", TiposBaixa::Manual, "DI");
    p.dataPagamento = QDate(2025, 4, 3);
    ASSERT_TRUE(RegistraPagamentoParcela(p).sucesso);
    EXPECT_EQ(Pagamento(dam, "02"), QStringLiteral("0000000001|31.40|2025-04-03|M|DI"));
    // Posting again under the same notice overwrites the row, so the totals are 31.40 rather than
    // 30.00 plus 31.40, and the count stays 1.
    EXPECT_EQ(Totais(Aviso1), QStringLiteral("31.40 31.40 31.40 1 | 0.00 0.00 0.00"));
    // The same amount and date again is still a posting, not a refusal.
    ASSERT_TRUE(RegistraPagamentoParcela(p).sucesso);
}

TEST_F(Baixas, EstornoVoltaAoEstadoQueAsBaixasRestantesDao) {
    struct Caso {
        const char* descricao;
        std::vector<const char*> baixadas;
        const char* estornada;
        const char* situacao;
        const char* zero = nullptr;  // the instalment posted with 0,00
    };
    // After a reversal, Pagou_Parcela is the highest instalment still posted; with none left the
    // DAM returns to "0/SNNN".
    const Caso casos[] = {
        {"a última de três", {"01", "02", "03"}, "03", "02/NSSS"},
        {"a do meio", {"01", "02", "03"}, "02", "03/NSSS"},
        {"a única parcela baixada", {"01"}, "01", "0/SNNN"},
        {"a única à vista", {"00"}, "00", "0/SNNN"},
        {"uma parcela que não existe", {"01"}, "07", "01/NSSS"},
        // A posting of 0,00 is a posting all the same: the DAM stays in the
        // instalment state and says which instalment is paid.
        {"com outra baixada por zero", {"01", "02"}, "02", "01/NSSS", "01"},
        // The bank may post an instalment of a DAM whose single payment was
        // paid: taking the instalment back leaves the single payment's state.
        {"com a única ainda baixada", {"00", "02"}, "02", "00/NNNN"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // Reset per case so each case starts from a new DAM 1 and notice 1.
        PreparaBaixas();
        const QString dam = NovoDam(3);
        NovoAviso(Aviso1, "E");
        for (const char* p : c.baixadas)
            ASSERT_TRUE(Baixa(Aviso1, dam, p, c.zero && !strcmp(p, c.zero) ? "0" : "30.00", TiposBaixa::Eletronica).sucesso);
        EstornaBaixa(dam, QString::fromLatin1(c.estornada));
        EXPECT_EQ(Situacao(dam), QLatin1String(c.situacao));
        // Instalment 07 has no row, so there is no payment to read back.
        if (QString::fromLatin1(c.estornada) != QLatin1String("07"))
            EXPECT_EQ(Pagamento(dam, c.estornada), QStringLiteral("|0.00|<null>|E|<null>"));
    }
}

TEST_F(Baixas, RemocaoSoDoProprioAvisoEAcertaOsTotais) {
    const QString dam = NovoDam(3);
    NovoAviso(Aviso1);
    NovoAviso(Aviso2);
    ASSERT_TRUE(Baixa(Aviso1, dam, "01", "30.00").sucesso);
    ASSERT_TRUE(Baixa(Aviso1, dam, "02", "31.00").sucesso);
    ASSERT_TRUE(Baixa(Aviso2, dam, "03", "32.00").sucesso);
    const QString antes = Retrato();
    // Instalment 03 is posted under notice 2, so notice 1 may not remove it.
    ResultadoBaixa r = RemoveBaixaDoAviso(Aviso1, dam, QStringLiteral("03"));
    EXPECT_EQ(r.motivo, MotivoBaixa::NaoBaixadaNesteAviso);
    EXPECT_EQ(r.mensagem, s("Esta parcela não está baixada neste aviso."));
    EXPECT_EQ(RemoveBaixaDoAviso(Aviso1, dam, QStringLiteral("09")).motivo, MotivoBaixa::ParcelaInexistente);
    // Neither refusal changed anything.
    EXPECT_EQ(Retrato(), antes);

    r = RemoveBaixaDoAviso(Aviso1, dam, QStringLiteral("02"));
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    EXPECT_EQ(Pagamento(dam, "02"), QStringLiteral("|0.00|<null>|M|"));
    // Instalment 03 is still posted under notice 2, so Pagou_Parcela moves to "03" rather than
    // back to "01".
    EXPECT_EQ(Situacao(dam), QStringLiteral("03/NSSS"));
    // Notice 1 keeps only its 30.00 posting, and its count drops to 1.
    EXPECT_EQ(Totais(Aviso1), QStringLiteral("30.00 30.00 30.00 1 | 0.00 0.00 0.00"));
    EXPECT_EQ(Totais(Aviso2), QStringLiteral("32.00 32.00 32.00 1 | 0.00 0.00 0.00"));
}

TEST_F(Baixas, ExclusaoDoAvisoEstornaTodasAsSuasBaixas) {
    const QString a = NovoDam(3);
    const QString b = NovoDam(1);
    NovoAviso(Aviso1);
    NovoAviso(Aviso2);
    ASSERT_TRUE(Baixa(Aviso1, a, "01", "30.00").sucesso);
    ASSERT_TRUE(Baixa(Aviso2, a, "02", "30.00").sucesso);
    ASSERT_TRUE(Baixa(Aviso1, b, "00", "90.00").sucesso);
    // Deleting notice 1 reverses both of its postings, 01 of a and 00 of b, and leaves notice 2's
    // posting of a/02 alone.
    ASSERT_TRUE(ExcluiAviso(Aviso1).sucesso);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa")), 1);
    EXPECT_EQ(Situacao(a), QStringLiteral("02/NSSS"));
    // Single-instalment DAM b returns to its unpaid state "0/S".
    EXPECT_EQ(Situacao(b), QStringLiteral("0/S"));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam where Aviso = '0000000001'")), 0);
    // Deleted meanwhile at another workstation: told so, nothing else changes.
    const QString antes = Retrato();
    const ResultadoBaixa r = ExcluiAviso(Aviso1);
    EXPECT_EQ(r.motivo, MotivoBaixa::AvisoInexistente);
    EXPECT_EQ(Retrato(), antes);
}

TEST_F(Baixas, FalhaNoMeioDesfazABaixaInteira) {
    const QString dam = NovoDam(3);
    NovoAviso(Aviso1);
    ASSERT_TRUE(Baixa(Aviso1, dam, "01", "30.00").sucesso);
    const QString antes = Retrato();
    // The last step, the notice's totals, fails: the instalment, the DAM and
    // the other rows stay as they were.
    TestDb::executa(QStringLiteral("create trigger FalhaTotais before update on TbAvisoBaixa for each row "
                                   "signal sqlstate '45000' set message_text = 'falha forçada'"));
    const ResultadoBaixa r = Baixa(Aviso1, dam, "02", "30.00");
    const ResultadoBaixa remocao = RemoveBaixaDoAviso(Aviso1, dam, QStringLiteral("01"));
    // Dropped before the checks so that later tests do not inherit it.
    TestDb::executa(QStringLiteral("drop trigger FalhaTotais"));
    EXPECT_TRUE(r.falhou());
    EXPECT_TRUE(r.erro.descricao.contains(QStringLiteral("falha forçada"))) << qPrintable(r.erro.descricao);
    // The error carries a nonzero number along with the server's text.
    EXPECT_NE(r.erro.numero, 0);
    // The error message joins the number and the description with a carriage return.
    EXPECT_EQ(TextosBaixa::ErroGravacao(5, QStringLiteral("x")),
              s("Erro na gravação da baixa: 5\rDescrição do Erro: x"));
    EXPECT_TRUE(remocao.falhou());
    // Both the failed posting and the failed removal left the database exactly as the snapshot saw
    // it.
    EXPECT_EQ(Retrato(), antes);
}

TEST_F(Baixas, ReaberturaDoAviso) {
    NovoAviso(Aviso1, "M", "2025-04-05");
    CodUsuario = QStringLiteral("007");
    ASSERT_TRUE(ReabreAviso(Aviso1).sucesso);
    // Reopening clears DataFechamento and records the current user, "007", as Usuario_Abertura.
    EXPECT_EQ(Coluna(QStringLiteral("select concat(ifnull(DataFechamento, '-'), Usuario_Abertura) as A from TbAvisoBaixa"),
                     QStringLiteral("A")),
              QStringLiteral("-007"));
    EXPECT_EQ(ReabreAviso(Aviso2).motivo, MotivoBaixa::AvisoInexistente);
    // A date of 1900-01-01 and a null date both count as open, and any later date as closed.
    EXPECT_FALSE(AvisoFechado(QDate(1900, 1, 1)));
    EXPECT_FALSE(AvisoFechado(QDate()));
    EXPECT_TRUE(AvisoFechado(QDate(1900, 1, 2)));
}

TEST_F(Baixas, SaldosFinaisDoCaixaPorMeioDePagamento) {
    const QString a = NovoDam(1);
    const QString b = NovoDam(1);
    const QString c = NovoDam(1);
    const QString e = NovoDam(1);
    const QString outro = NovoDam(1);
    NovoAviso(Aviso1);
    NovoAviso(Aviso2);
    // The preset other-means balance and initial cash show what the recalculation keeps: 12.34
    // stays, while the initial 500 is not added to the final cash balance.
    TestDb::executa(QStringLiteral("update TbAvisoBaixa set SaldoFOutros = 12.34, SaldoIDinheiro = 500"));
    ASSERT_TRUE(Baixa(Aviso1, a, "00", "100.00", TiposBaixa::Manual, "DI").sucesso);
    // The lowercase "di" still counts as cash: 100.00 plus 50.00 gives the 150.00 cash balance
    // below.
    ASSERT_TRUE(Baixa(Aviso1, b, "00", "50.00", TiposBaixa::Manual, "di").sucesso);
    ASSERT_TRUE(Baixa(Aviso1, c, "00", "30.00", TiposBaixa::Manual, "CH").sucesso);
    // A receipt without a means of payment counts in no balance.
    ASSERT_TRUE(Baixa(Aviso1, e, "00", "7.00").sucesso);
    ASSERT_TRUE(Baixa(Aviso2, outro, "00", "9.00", TiposBaixa::Manual, "OU").sucesso);
    ASSERT_TRUE(AtualizaSaldosAviso(Aviso1).sucesso);
    // The totals count all four receipts, 100 plus 50 plus 30 plus 7, which is 187.00, but the
    // balances count only those with a means of payment.
    EXPECT_EQ(Totais(Aviso1), QStringLiteral("187.00 187.00 187.00 4 | 150.00 30.00 12.34"));
    // Only notice 1 was recalculated, so notice 2's "OU" receipt of 9.00 is not in its balances.
    EXPECT_EQ(Totais(Aviso2), QStringLiteral("9.00 9.00 9.00 1 | 0.00 0.00 12.34"));
    // An unregistered notice is not refused.
    EXPECT_TRUE(AtualizaSaldosAviso(QStringLiteral("0000000009")).sucesso);
}

}  // namespace
