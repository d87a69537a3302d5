// Postings from other workstations, each a process with its own connection:
// two of them posting the same instalment at the same moment post it once,
// and a workstation killed in the middle of a posting leaves the notice and
// the instalment untouched.
#include "BaixaTeste.h"

#include "core/FormatoSql.h"

#include <QProcess>

using namespace BaixaTeste;

namespace {

void inicia(QProcess& p, const QString& aviso, const QStringList& parcelas, const char* valor = "30.00") {
    p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    p.start(QStringLiteral(BAIXA_AUXILIAR), QStringList{TestDb::nome(), aviso, QString::fromLatin1(valor)} + parcelas);
    ASSERT_TRUE(p.waitForStarted());
}

QStringList termina(QProcess& p) {
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

class BaixaConcorrente : public ::testing::Test {
protected:
    void SetUp() override { PreparaBaixas(); }
    void TearDown() override {
        if (EmTransacao()) DesfazTransacao();
    }
};

TEST_F(BaixaConcorrente, DuasEstacoesNaMesmaParcelaBaixamUmaVez) {
    const QString dam = NovoDam(3);
    NovoAviso(Aviso1);
    NovoAviso(Aviso2);
    // The DAM held here until both workstations are waiting for it, so that
    // they go at the same moment.
    ASSERT_FALSE(IniciaTransacao());
    ASSERT_FALSE(LeConsulta(QStringLiteral("select DAM from TbDam where DAM = ") + Aspas(dam) + QStringLiteral(" for update"))
                     .vazio());
    QProcess a, b;
    inicia(a, Aviso1, {dam + QStringLiteral("/02")});
    inicia(b, Aviso2, {dam + QStringLiteral("/02")});
    ASSERT_TRUE(espera([] { return outrasConexoes(QStringLiteral("select Qtd_Parcelas from TbDam")) == 2; }));
    ASSERT_FALSE(DesfazTransacao());
    const QStringList saidas = termina(a) + termina(b);

    ASSERT_EQ(saidas.size(), 2);
    EXPECT_EQ(saidas.filter(QStringLiteral(" FEITO")).size(), 1) << qPrintable(saidas.join(" | "));
    const QString vencedor = DaParcela(dam, QStringLiteral("02"), QStringLiteral("Aviso"));
    const QString perdedor = vencedor == Aviso1 ? Aviso2 : Aviso1;
    ASSERT_TRUE(vencedor == Aviso1 || vencedor == Aviso2) << qPrintable(vencedor);
    // The one refused was told under which notice the instalment is.
    EXPECT_EQ(saidas.filter(QStringLiteral(" RECUSA ") + vencedor).size(), 1) << qPrintable(saidas.join(" | "));
    EXPECT_EQ(Situacao(dam), QStringLiteral("02/NSSS"));
    EXPECT_EQ(Totais(vencedor), QStringLiteral("30.00 30.00 30.00 1 | 0.00 0.00 0.00"));
    EXPECT_EQ(Totais(perdedor), QStringLiteral("0.00 0.00 0.00 7 | 0.00 0.00 0.00"));
}

TEST_F(BaixaConcorrente, DuasEstacoesNaMesmaListaNuncaBaixamDuasVezes) {
    // Thirty DAMs posted by both workstations at once, in the same order,
    // with nothing to make them wait but each other.
    QStringList parcelas;
    for (int i = 0; i < 30; ++i) parcelas << NovoDam(1) + QStringLiteral("/00");
    NovoAviso(Aviso1);
    NovoAviso(Aviso2);
    QProcess a, b;
    inicia(a, Aviso1, parcelas, "10.00");
    inicia(b, Aviso2, parcelas, "10.00");
    const QStringList saidas = termina(a) + termina(b);
    ASSERT_EQ(saidas.size(), 60);
    EXPECT_EQ(saidas.filter(QStringLiteral(" FEITO")).size(), 30);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam where Aviso in ('%1', '%2')").arg(Aviso1, Aviso2)),
              30);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam where Pagou_Parcela = '00'")), 30);
    // Each notice's totals are the sum of what it holds.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa A where Valor_Aviso <> (select ifnull(sum(Valor_pago), 0) "
                                   "from TbParcelasDam P where P.Aviso = A.Aviso)")),
              0);
    EXPECT_EQ(Coluna(QStringLiteral("select sum(Valor_Aviso) as T from TbAvisoBaixa"), QStringLiteral("T")),
              QStringLiteral("300.00"));
}

TEST_F(BaixaConcorrente, EstacaoDerrubadaNoMeioDaBaixaNaoDeixaNada) {
    const QString dam = NovoDam(3);
    NovoAviso(Aviso1);
    const QString antes = Retrato();
    // The last instalment held here: the workstation writes the instalment
    // it posts and then waits in the middle of the validity switches.
    ASSERT_FALSE(IniciaTransacao());
    ASSERT_FALSE(LeConsulta(QStringLiteral("select Parcela from TbParcelasDam where Dam = ") + Aspas(dam) +
                            QStringLiteral(" and Parcela = '03' for update"))
                     .vazio());
    QProcess p;
    inicia(p, Aviso1, {dam + QStringLiteral("/02")});
    // It has written the instalment and waits in the validity switches,
    // which come after it in the same transaction.
    ASSERT_TRUE(espera([] { return outrasConexoes(QStringLiteral("update TbParcelasDam set ValidoParaPagto")) == 1; }));
    p.kill();
    ASSERT_TRUE(p.waitForFinished());
    ASSERT_FALSE(DesfazTransacao());
    // The server drops the dead workstation's connection and its transaction.
    ASSERT_TRUE(espera([] { return outrasConexoes() == 0; }));
    EXPECT_EQ(Retrato(), antes);

    // Left to finish, the same posting is there whole.
    QProcess inteira;
    inicia(inteira, Aviso1, {dam + QStringLiteral("/02")});
    EXPECT_EQ(termina(inteira), QStringList{dam + QStringLiteral("/02 FEITO ")});
    EXPECT_EQ(Situacao(dam), QStringLiteral("02/NSSS"));
    EXPECT_EQ(Pagamento(dam, "02"), QStringLiteral("0000000001|30.00|2025-04-02|M|"));
    EXPECT_EQ(Totais(Aviso1), QStringLiteral("30.00 30.00 30.00 1 | 0.00 0.00 0.00"));
}

}  // namespace
