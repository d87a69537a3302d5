// The engine in a program without screens: a plain QCoreApplication, linked
// with the engine and the part of core without widgets only (a message box or
// a form reached from the engine would not even link). Each routine hands
// back the warnings it met, with their texts, icons and titles.
#include "Fixtures.h"

#include "support/TestDb.h"
#include "tax_engine/MotorTributario.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace Fixture;

namespace {

const QDate Hoje(2024, 5, 10);

class SemTelas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(QCoreApplication::instance()->inherits("QGuiApplication"));
        TestDb::limpa({QStringLiteral("TbReceitas"), QStringLiteral("TbFormulas"), QStringLiteral("TbUFM"),
                       QStringLiteral("TbIndice"), QStringLiteral("TbDam"), QStringLiteral("TbParcelasDam"),
                       QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbLote")});
        contexto.exercicioAtual = QStringLiteral("2024");
        contexto.convenioFebraban = QStringLiteral("12");  // not four digits: no bar code
        Receita r;
        r.atualizar = QStringLiteral("1");
        insere(r);
        Receita externa;
        externa.receita = QStringLiteral("102");
        externa.formula = externa.formulaAtu = QStringLiteral("600");
        insere(externa);
        formula(QStringLiteral("600"), QStringLiteral("1"));
        ufm(QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("2"));
        indice(QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("1.1"));
        insere(Dam());
        insere(Parcela());
    }
    // What the session hands the engine; each test sets what it needs.
    ContextoTributario contexto;
    CacheTributario cache{Hoje};
};

TEST_F(SemTelas, AtualizacaoDevolveOsAvisos) {
    ResultadoAtualizacao r = AtualizaParcela(contexto, QStringLiteral("999"), QStringLiteral("00000001"),
                                             QStringLiteral("00"), Decimal(), Decimal(), Hoje, QString(), &cache);
    EXPECT_EQ(r.situacao, SituacaoAtualizacao::SemReceita);
    ASSERT_EQ(r.avisos.tamanho(), 1);
    EXPECT_EQ(r.avisos.lista()[0], (Aviso{QStringLiteral("Erro - Não existe uma receita com o código '999'"), vbCritical,
                                          QStringLiteral("Calcula Tributo")}));

    // No UFM nor index for May: said once for the run, with the DAM; the
    // instalment is still written, and its bar code could not be built.
    r = AtualizaParcela(contexto, QStringLiteral("101"), QStringLiteral("00000001"), QStringLiteral("00"), Decimal(),
                        Decimal(), Hoje, QString(), &cache, true);
    EXPECT_TRUE(r.atualizada());
    EXPECT_EQ(r.avisos.textos(),
              (QStringList{QStringLiteral("Atenção - A tabela de UFM para o exercício 2024  e mês 05 não foi informada!"
                                          "\rDAM 00000001"),
                           QStringLiteral("Atenção - O Índice de reajuste para o exercício 2024 e mês 05 não foi informada!"),
                           QStringLiteral("O código do convênio FEBRABAN (\"12\") deve ter exatamente quatro dígitos. "
                                          "Verifique os parâmetros do sistema.\rO código de barras não foi gerado.")}));
    EXPECT_EQ(r.avisos.lista()[2].estilo, int(vbExclamation));
    r = AtualizaParcela(contexto, QStringLiteral("101"), QStringLiteral("00000001"), QStringLiteral("00"), Decimal(),
                        Decimal(), Hoje, QString(), &cache, true);
    EXPECT_TRUE(r.avisos.vazio());

    // A run gives each warning once, after the run.
    for (const char* n : {"01", "02"}) {
        Parcela p;
        p.parcela = QString::fromLatin1(n);
        p.receita = QStringLiteral("102");
        insere(p);
    }
    CacheTributario outra(Hoje);
    const ResumoAtualizacao resumo =
        AlteraDataPagamento(contexto, QStringLiteral("00000001"), true, Hoje, QString(), &outra);
    EXPECT_EQ(resumo.atualizadas, 3);
    EXPECT_EQ(resumo.avisos.tamanho(), 3);
    EXPECT_TRUE(resumo.avisos.contem(QStringLiteral("Desenvolver a fórmula externa!")));
}

TEST_F(SemTelas, CalculoImovelECodigoDevolvemOsAvisos) {
    const ResultadoTributo t = CalculaTributo(
        contexto,
        PedidoTributo{
            QString(), QString(), QStringLiteral("102"), QStringLiteral("00000001"), {}, QStringLiteral("2024")},
        &cache);
    EXPECT_EQ(t.valor, Decimal::fromCentavos(1));
    EXPECT_TRUE(t.avisos.contem(QStringLiteral("Desenvolver a fórmula externa!")));

    const DadosTributariosImovel d =
        BuscaDadosTributariosImovel(contexto, QStringLiteral("999999"), QStringLiteral("2024"));
    EXPECT_FALSE(d.encontrado);
    EXPECT_EQ(d.avisos.textos(), QStringList{QStringLiteral("ERRO - Código de imóvel 999999 não encontrado!")});

    const ResultadoCodigoBarras c =
        GeraCodigoBarras(contexto, QStringLiteral("00000001"), QStringLiteral("00"), &cache);
    EXPECT_FALSE(c.sucesso);
    ASSERT_EQ(c.avisos.tamanho(), 1);
    EXPECT_EQ(c.avisos.lista()[0].titulo, QStringLiteral("Código de Barras"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    TestDb::prepara();
    return RUN_ALL_TESTS();
}
