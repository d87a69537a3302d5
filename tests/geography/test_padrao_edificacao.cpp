// The building standard of the units by their built area: the run against the
// database and its screen.
#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Mensagens.h"
#include "geography/Geography.h"
#include "geography/PadraoEdificacao.h"
#include "support/Leituras.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

std::array<FaixaPadrao, 5> Faixas(std::initializer_list<std::pair<const char*, const char*>> linhas) {
    std::array<FaixaPadrao, 5> f;
    size_t n = 0;
    for (const auto& [de, ate] : linhas) f[n++] = FaixaPadrao::DosTextos(QString::fromLatin1(de), QString::fromLatin1(ate));
    return f;
}

TEST(PadraoDaArea, FaixasSobrepostasEBordas) {
    struct Caso {
        std::array<FaixaPadrao, 5> faixas;
        const char* area;
        int padrao;
    };
    const auto encostadas = Faixas({{"0", "100"}, {"100", "200"}});
    const auto comVao = Faixas({{"0", "100"}, {"101", "200"}});
    const auto soTresECinco = Faixas({{"", ""}, {"1", "2"}, {"0", "50"}, {"", "9"}, {"1.000,00", "2.000"}});
    const Caso casos[] = {
        {encostadas, "100", 2},    // a shared edge: the higher range decides
        {encostadas, "50", 1},     {encostadas, "0", 1},     {encostadas, "200", 2}, {encostadas, "200.01", 0},
        {comVao, "100.5", 0},      // in the gap between two ranges
        {soTresECinco, "1.5", 3},  // in ranges 2 and 3: the higher decides
        {soTresECinco, "1500", 5}, {soTresECinco, "9", 3},  // range 4 lacks its lower end
        {soTresECinco, "60", 0},
    };
    for (const Caso& c : casos) {
        const Decimal area = *Decimal::leSql(QString::fromLatin1(c.area));
        EXPECT_EQ(PadraoDaArea(c.faixas, area), c.padrao) << c.area;
    }
    // A range with an empty or non-numeric end takes no part.
    EXPECT_FALSE(FaixaPadrao::DosTextos(QStringLiteral("10"), QStringLiteral("")).participa());
    EXPECT_FALSE(FaixaPadrao::DosTextos(QStringLiteral("ABC"), QStringLiteral("20")).participa());
    EXPECT_TRUE(FaixaPadrao::DosTextos(QStringLiteral("1.234,5"), QStringLiteral("2000")).participa());
}

class PadraoEdificacao : public ::testing::Test {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbCadastro_Tecnico_Imovel")});
        TestDb::executa(
            {QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, AreaEdificada) values ('000001','00001',0), "
                            "('000002','00001',50), ('000003','00002',100), ('000004','00002',100.50), "
                            "('000005','00003',null), ('000006','00003',250), ('000007','00004',-1)"),
             // Unit 2 had standard "não se aplica" (item 5) for 2024; rows of
             // another exercise, another parameter, and of units the run
             // leaves alone must stay.
             QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, Selecionado) "
                            "values ('000002','001','2024','5','S'), ('000002','001','2024','0','N'), "
                            "('000002','001','2023','3','S'), ('000002','002','2024','1','S'), "
                            "('000005','001','2024','5','S'), ('000006','001','2024','2','S'), "
                            "('000007','001','2024','1','S')")});
    }
    // "0N 1S 2N 3N 4N": the unit's items of parameter 001 for the exercise.
    static QString Itens(const char* cci, const char* exercicio = "2024") {
        const Recordset rs(QStringLiteral("select Item, Selecionado from TbCadastro_Tecnico_Imovel where Imovel='%1' "
                                          "and Parametro_BCI='001' and Exercicio='%2' order by Item")
                               .arg(QLatin1String(cci), QLatin1String(exercicio)));
        QStringList r;
        for (int i = 0; i < rs.recordCount(); ++i)
            r << rs.texto(i, QStringLiteral("Item")) + rs.texto(i, QStringLiteral("Selecionado"));
        return r.join(' ');
    }
};

TEST_F(PadraoEdificacao, CadaUnidadeComOPadraoDaSuaArea) {
    PedidoPadrao p;
    p.exercicio = QStringLiteral("2024");
    p.faixas = Faixas({{"0", "100"}, {"100", "200"}});
    QList<QPair<int, int>> passos;
    const ResultadoPadrao r = AjustaPadraoPelaArea(p, [&](int f, int t) { passos << qMakePair(f, t); }, 2);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.erro.descricao);
    EXPECT_EQ(r.lidas, 5);  // the null and the negative areas are not read
    EXPECT_EQ(r.ajustadas, 4);
    EXPECT_EQ(Itens("000001"), QStringLiteral("0S 1N 2N 3N 4N"));  // an area of 0
    // Exactly five rows: the old item 5 is gone.
    EXPECT_EQ(Itens("000002"), QStringLiteral("0S 1N 2N 3N 4N"));
    EXPECT_EQ(Itens("000003"), QStringLiteral("0N 1S 2N 3N 4N"));  // on the shared edge
    EXPECT_EQ(Itens("000004"), QStringLiteral("0N 1S 2N 3N 4N"));
    // Out of every range, a null or a negative area: left as they were.
    EXPECT_EQ(Itens("000005"), QStringLiteral("5S"));
    EXPECT_EQ(Itens("000006"), QStringLiteral("2S"));
    EXPECT_EQ(Itens("000007"), QStringLiteral("1S"));
    // Other exercises and parameters are untouched.
    EXPECT_EQ(Itens("000002", "2023"), QStringLiteral("3S"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCadastro_Tecnico_Imovel where Parametro_BCI='002'")), 1);
    // Progress in blocks of two units, up to the total.
    ASSERT_FALSE(passos.isEmpty());
    EXPECT_EQ(passos.first(), qMakePair(0, 5));
    EXPECT_EQ(passos.last(), qMakePair(5, 5));
    EXPECT_EQ(passos.size(), 4);

    // The same run again leaves the same rows.
    ASSERT_TRUE(AjustaPadraoPelaArea(p).sucesso);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCadastro_Tecnico_Imovel where Parametro_BCI='001' and "
                                         "Exercicio='2024'")),
              4 * 5 + 3);
}

TEST_F(PadraoEdificacao, ExercicioQueNaoENumeroNadaFaz) {
    PedidoPadrao p;
    p.faixas = Faixas({{"0", "1000"}});
    for (const char* ex : {"", "20A4", " "}) {
        p.exercicio = QString::fromLatin1(ex);
        const ResultadoPadrao r = AjustaPadraoPelaArea(p);
        EXPECT_TRUE(r.recusado()) << ex;
    }
    EXPECT_EQ(Itens("000001"), QString());
    // No range: every unit is walked, nothing is written.
    p.exercicio = QStringLiteral("2025");
    p.faixas = Faixas({{"1", ""}});
    const ResultadoPadrao r = AjustaPadraoPelaArea(p);
    EXPECT_TRUE(r.sucesso);
    EXPECT_EQ(r.lidas, 5);
    EXPECT_EQ(r.ajustadas, 0);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCadastro_Tecnico_Imovel where Exercicio='2025'")), 0);
}

TEST_F(PadraoEdificacao, TelaPerguntaExecutaEFicaSemOk) {
    RegistraFormsGeography();
    QPointer<QWidget> form = Forms::mostra(QStringLiteral("FrmManuPdImovel"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Determina o padrão do imóvel"));
    auto* ok = form->findChild<QPushButton*>(QStringLiteral("CmdConfirma"));
    auto* barra = form->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    EXPECT_FALSE(barra->isVisibleTo(form));
    form->findChild<QComboBox*>(QStringLiteral("CboCodigo"))->setEditText(QStringLiteral("2024"));
    form->findChild<QLineEdit*>(QStringLiteral("MskValorM2EdfP03"))->setText(QStringLiteral("40"));
    form->findChild<QLineEdit*>(QStringLiteral("MskValorM2EdfP03F"))->setText(QStringLiteral("60"));

    ScriptMensagens msgs;
    msgs.responde({vbNo});
    ok->click();  // declined: nothing written, Ok still there
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.mostradas[0].texto,
              QStringLiteral("Atualizar dados dos imóveis com base nestas informações\nConfirma"));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Determina o padrão do imóvel"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(Itens("000002"), QStringLiteral("0N 5S"));

    msgs.limpa();
    msgs.responde({vbYes});
    ok->click();
    EXPECT_EQ(msgs.mostradas.size(), 1);  // no closing message
    EXPECT_EQ(Itens("000002"), QStringLiteral("0N 1N 2S 3N 4N"));
    EXPECT_EQ(Itens("000001"), QString());
    EXPECT_FALSE(ok->isEnabled());  // a second run needs the screen opened again
    EXPECT_FALSE(barra->isVisibleTo(form));
    form->close();
}

}  // namespace
