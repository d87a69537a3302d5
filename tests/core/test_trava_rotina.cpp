// Claims of the runs one workstation at a time may do: held while the
// holder's connection lives, free once it is gone or released, one winner
// among workstations claiming at once, the holder's signs of life never lost
// to their claims, and a claim from another node of a cluster kept only while
// it shows signs of life.
#include "core/Conexao.h"
#include "core/Globals.h"
#include "core/Transacao.h"
#include "core/TravaRotina.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class TravasRotina : public ::testing::Test {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbTravas")});
        NomeEstacao = QStringLiteral("ESTACAO-TESTE");
        CodUsuario = QStringLiteral("TESTE");
    }

    // Another workstation that claims the run and holds it for ms.
    static std::unique_ptr<QProcess> outraEstacao(const QString& nome, const QString& estacao, int ms) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(TRAVA_AUXILIAR), {TestDb::nome(), nome, estacao, QString::number(ms)});
        return p;
    }

    static void esperaObtida(QProcess& p) {
        ASSERT_TRUE(p.waitForReadyRead(30000)) << p.readAllStandardError().constData();
        ASSERT_EQ(p.readLine().trimmed(), QByteArray("OBTIDA"));
    }

    // Pretends the claim was made on another node, its last sign of life
    // the given seconds ago.
    static void vindaDeOutroNo(const QString& nome, int segundos) {
        TestDb::executa(QStringLiteral("insert into TbTravas (Nome, Estacao, Usuario, No, Conexao, Desde, Sinal) "
                                       "values ('%1', 'LONGE', 'OUTRO', 'outro-no:3306', 1, now(), "
                                       "now() - interval %2 second)")
                            .arg(nome)
                            .arg(segundos));
    }
};

TEST_F(TravasRotina, OutraEstacaoViva_EmUso_AteTerminar) {
    auto outra = outraEstacao(QStringLiteral("LivroTombo"), QStringLiteral("CAIXA-2"), 1500);
    ASSERT_NO_FATAL_FAILURE(esperaObtida(*outra));
    {
        TravaRotina trava(QStringLiteral("LivroTombo"));
        ASSERT_FALSE(trava.erro()) << qPrintable(trava.erro().descricao);
        EXPECT_FALSE(trava.obtida());
        EXPECT_EQ(trava.detentor(), QStringLiteral("CAIXA-2 (AUX)"));
        // Another run is not held by it.
        TravaRotina outraRotina(QStringLiteral("ParVencidos"));
        EXPECT_TRUE(outraRotina.obtida());
    }
    ASSERT_TRUE(outra->waitForFinished(30000));
    TravaRotina trava(QStringLiteral("LivroTombo"));
    EXPECT_TRUE(trava.obtida());
}

TEST_F(TravasRotina, EstacaoMorta_NaoSeguraNada) {
    auto outra = outraEstacao(QStringLiteral("LancamentoIptu"), QStringLiteral("CAIXA-2"), 60000);
    ASSERT_NO_FATAL_FAILURE(esperaObtida(*outra));
    outra->kill();
    ASSERT_TRUE(outra->waitForFinished(30000));
    // The server notices the dropped connection at once or within moments.
    bool obtida = false;
    for (int i = 0; i < 50 && !obtida; ++i) {
        TravaRotina trava(QStringLiteral("LancamentoIptu"));
        ASSERT_FALSE(trava.erro()) << qPrintable(trava.erro().descricao);
        obtida = trava.obtida();
        if (!obtida) QThread::msleep(100);
    }
    EXPECT_TRUE(obtida);
}

TEST_F(TravasRotina, LiberadaOuFimDoEscopo_FicaLivre_EMesmaConexaoNaoObtemDuasVezes) {
    {
        TravaRotina trava(QStringLiteral("LivroTombo"));
        ASSERT_TRUE(trava.obtida());
        EXPECT_TRUE(trava.renova());
        TravaRotina outraVez(QStringLiteral("LivroTombo"));
        EXPECT_FALSE(outraVez.obtida());
        EXPECT_EQ(outraVez.detentor(), QStringLiteral("ESTACAO-TESTE (TESTE)"));
        trava.libera();
        EXPECT_FALSE(trava.renova());
        TravaRotina depois(QStringLiteral("LivroTombo"));
        EXPECT_TRUE(depois.obtida());
    }
    auto outra = outraEstacao(QStringLiteral("LivroTombo"), QStringLiteral("CAIXA-3"), 0);
    ASSERT_NO_FATAL_FAILURE(esperaObtida(*outra));
    outra->waitForFinished(30000);
}

TEST_F(TravasRotina, DentroDeTransacao_Recusada) {
    Transacao t;
    TravaRotina trava(QStringLiteral("LivroTombo"));
    EXPECT_TRUE(trava.erro());
    EXPECT_FALSE(trava.obtida());
}

TEST_F(TravasRotina, ReservaDeOutroNo_ValeEnquantoDaSinal) {
    vindaDeOutroNo(QStringLiteral("Recente"), 5);
    vindaDeOutroNo(QStringLiteral("Abandonada"), TravaRotina::SegundosSemSinal + 5);
    TravaRotina recente(QStringLiteral("Recente"));
    EXPECT_FALSE(recente.obtida());
    EXPECT_EQ(recente.detentor(), QStringLiteral("LONGE (OUTRO)"));
    TravaRotina abandonada(QStringLiteral("Abandonada"));
    EXPECT_TRUE(abandonada.obtida());
}

TEST_F(TravasRotina, VariasEstacoesAoMesmoTempo_UmaSoObtem) {
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int i = 0; i < 6; ++i)
        estacoes.push_back(outraEstacao(QStringLiteral("LancamentoIptu"), QStringLiteral("E%1").arg(i), 3000));
    int obtidas = 0, emUso = 0;
    for (auto& p : estacoes) {
        ASSERT_TRUE(p->waitForFinished(60000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        const QByteArray saida = p->readAllStandardOutput();
        if (saida.startsWith("OBTIDA")) ++obtidas;
        if (saida.startsWith("EM USO E")) ++emUso;
    }
    EXPECT_EQ(obtidas, 1);
    EXPECT_EQ(emUso, 5);
}

// The holder of a run keeps showing signs of life while other workstations
// claim the same run again and again: none of its renewals is lost to
// their claims (a lost one would stop the holder's run as if its connection
// had dropped).
TEST_F(TravasRotina, RenovacaoNaoSePerdeComOutrasEstacoesPedindo) {
    TravaRotina trava(QStringLiteral("LancamentoIptu"));
    ASSERT_TRUE(trava.obtida());
    int perdidas = 0, renovacoes = 0;
    for (int rodada = 0; rodada < 5; ++rodada) {
        std::vector<std::unique_ptr<QProcess>> estacoes;
        for (int i = 0; i < 8; ++i)
            estacoes.push_back(outraEstacao(QStringLiteral("LancamentoIptu"), QStringLiteral("E%1").arg(i), 0));
        bool pedindo = true;
        while (pedindo) {
            ++renovacoes;
            if (!trava.renova()) ++perdidas;
            pedindo = false;
            for (auto& p : estacoes) pedindo = pedindo || p->state() != QProcess::NotRunning;
            QCoreApplication::processEvents();
        }
        for (auto& p : estacoes) {
            ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
            EXPECT_TRUE(p->readAllStandardOutput().startsWith("EM USO ESTACAO-TESTE"));
        }
    }
    EXPECT_EQ(perdidas, 0) << "de " << renovacoes << " renovações";
    EXPECT_TRUE(trava.renova());
}

}  // namespace
