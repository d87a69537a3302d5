// The accounting closing of a notice: the entries of paid instalments with
// fine, interest and active debt, the extra revenue lines, closing again, and
// a closing that meets a missing revenue or missing parameters leaving
// everything as it was.
#include "BaixaTeste.h"

#include "collection/FechamentoAviso.h"

using namespace BaixaTeste;

namespace {

class Fechamento : public ::testing::Test {
protected:
    void SetUp() override {
        PreparaBaixas();
        TestDb::limpa({QStringLiteral("TbReceitas"), QStringLiteral("TbParametrosCont"), QStringLiteral("TbEscrituracao")});
        ExercicioAtual = QStringLiteral("2026");
        receita("001", "1");
        receita("002", "5");  // "Eventual"
        receita("003", "1");
    }

    static void receita(const char* codigo, const char* periodo) {
        TestDb::executa(QStringLiteral("insert into TbReceitas (Receita, Descricao, Periodo) values ('%1', 'R%1', '%2')")
                            .arg(QLatin1String(codigo), QLatin1String(periodo)));
    }
    // Parameters of a revenue for a year: accounts P<rev>, M<rev>, J<rev>
    // and, unless null, the active-debt account D<rev>.
    static void parametros(const char* rec, const char* ano, const char* separa, bool divida = true) {
        const QString r = QLatin1String(rec);
        TestDb::executa(QStringLiteral("insert into TbParametrosCont (Receita, Exercicio, CodPadrao, DescPadrao, "
                                       "CodDividaAtiva, DescDividaAtiva, SepararJM, CodMulta, DescMulta, CodJuros, DescJuros) "
                                       "values ('%1', '%2', ' P%1 ', 'PADRAO', %3, 'DIVIDA', '%4', 'M%1', 'MULTA', 'J%1', "
                                       "'JUROS')")
                            .arg(r, QLatin1String(ano), divida ? QStringLiteral("'D%1'").arg(r) : QStringLiteral("null"),
                                 QLatin1String(separa)));
    }
    // An instalment posted under the notice; qtd < 0: no DAM header.
    static void parcela(const char* dam, const char* parc, const char* rec, const char* exercicio, const char* vencimento,
                        const char* pago, const char* multa = "0", const char* juros = "0", const char* cdam = nullptr,
                        int qtd = 1, const QString& aviso = Aviso1) {
        if (qtd >= 0)
            TestDb::executa(QStringLiteral("insert ignore into TbDam (DAM, Receita, Qtd_Parcelas) values ('%1', '%2', %3)")
                                .arg(QLatin1String(dam), QLatin1String(rec))
                                .arg(qtd));
        TestDb::executa(QStringLiteral("insert into TbParcelasDam (Dam, Parcela, Receita, Exercicio, Vencimento, Valor, "
                                       "Valor_pago, Valor_Multa, Valor_Juros, CDAM, Aviso) values ('%1', '%2', '%3', '%4', "
                                       "'%5', %6, %6, %7, %8, %9, '%10')")
                            .arg(QLatin1String(dam), QLatin1String(parc), QLatin1String(rec), QLatin1String(exercicio),
                                 QLatin1String(vencimento), QLatin1String(pago), QLatin1String(multa), QLatin1String(juros),
                                 cdam ? QStringLiteral("'%1'").arg(QLatin1String(cdam)) : QStringLiteral("null"))
                            .arg(aviso));
    }
    static ResultadoFechamento fecha(const QDate& data, const QString& aviso = Aviso1) {
        return FechaAvisoBaixa({aviso, QStringLiteral("01"), QStringLiteral("001"), data, true});
    }
    // The notice's entries in order: "revenue account month value", " ; " between them.
    static QString lancamentos(const QString& aviso = Aviso1) {
        return Coluna(QStringLiteral("select ifnull(group_concat(concat_ws(' ', Receita, Codigo_Contabil, MesRef, Valor) "
                                     "order by CodEscrituracao separator ' ; '), '') as L from TbEscrituracao where "
                                     "Aviso = '%1'")
                          .arg(aviso),
                      QStringLiteral("L"));
    }
    static QString carimbo(const QString& aviso = Aviso1) {
        return Coluna(QStringLiteral("select concat(ifnull(DataFechamento, '-'), ' ', ifnull(Usuario_Fechamento, '-')) as C "
                                     "from TbAvisoBaixa where Aviso = '%1'")
                          .arg(aviso),
                      QStringLiteral("C"));
    }
    static QString hoje() { return QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 001"); }
};

TEST_F(Fechamento, LancamentosPorContaComMultaJurosEDividaAtiva) {
    struct Caso {
        const char* nome;
        const char* rec;
        const char* separa;
        bool divida;
        const char* exercicio;
        const char* vencimento;
        const char* multa;
        const char* cdam;
        const char* dataAviso;
        const char* esperado;
    } const casos[] = {
        {"separados", "001", "1", true, "2022", "2022-03-20", "4.00", nullptr, "2022-03-05",
         "001 M001 03 4.00 ; 001 J001 03 6.00 ; 001 P001 3 100.00"},
        {"sem multa", "001", "1", true, "2022", "2022-03-20", "0.00", nullptr, "2022-03-05",
         "001 J001 03 6.00 ; 001 P001 3 104.00"},
        {"juntos", "001", "0", true, "2022", "2022-03-20", "4.00", nullptr, "2022-03-05", "001 P001 3 110.00"},
        {"exercicio anterior vencido", "001", "1", true, "2020", "2020-03-10", "4.00", nullptr, "2022-01-05",
         "001 D001 1 110.00"},
        {"certidao de parcela vencida", "001", "1", true, "2022", "2022-02-10", "4.00", "123", "2022-03-15",
         "001 M001 03 4.00 ; 001 J001 03 6.00 ; 001 P001 3 100.00"},
        {"certidao de parcela a vencer", "001", "1", true, "2022", "2022-04-10", "4.00", "123", "2022-03-15",
         "001 D001 3 110.00"},
        {"eventual", "002", "1", true, "2020", "2020-03-10", "4.00", "123", "2022-01-05",
         "002 M002 01 4.00 ; 002 J002 01 6.00 ; 002 P002 1 100.00"},
        {"sem conta de divida", "001", "1", false, "2020", "2020-03-10", "4.00", nullptr, "2022-01-05",
         "001 M001 01 4.00 ; 001 J001 01 6.00 ; 001 P001 1 100.00"},
    };
    for (const Caso& c : casos) {
        SetUp();
        const QDate data = QDate::fromString(QLatin1String(c.dataAviso), Qt::ISODate);
        NovoAviso(Aviso1, "M", nullptr, c.dataAviso);
        parametros(c.rec, QByteArray::number(data.year()).constData(), c.separa, c.divida);
        parcela("00000001", "00", c.rec, c.exercicio, c.vencimento, "110.00", c.multa, "6.00", c.cdam);
        const ResultadoFechamento r = fecha(data);
        EXPECT_TRUE(r.fechado) << c.nome << ": " << qPrintable(r.mensagem);
        EXPECT_EQ(lancamentos(), QLatin1String(c.esperado)) << c.nome;
        EXPECT_EQ(carimbo(), hoje()) << c.nome;
        EXPECT_EQ(Coluna(QStringLiteral("select concat_ws(' ', count(distinct Exercicio), min(Exercicio), min(AnoRef), "
                                        "min(Conta), min(CodBaixa), min(Data)) as E from TbEscrituracao"),
                         QStringLiteral("E")),
                  QStringLiteral("1 2026 %1 01 001 %2").arg(data.year()).arg(QLatin1String(c.dataAviso)))
            << c.nome;
    }
}

TEST_F(Fechamento, LinhasDeReceitaDoDamESemCabecalho) {
    NovoAviso(Aviso1, "M", nullptr, "2026-03-05");
    parametros("001", "2026", "1");
    parametros("003", "2026", "0");
    // A DAM of one instalment with a line of 20,00: the line gets it whole.
    parcela("00000001", "00", "001", "2026", "2026-03-20", "110.00", "4.00", "6.00");
    // A DAM of three instalments with a line of 10,00: 3,33, 3,33 and 3,34.
    parcela("00000002", "01", "001", "2026", "2026-03-20", "40.00", "0.00", "0.00", nullptr, 3);
    parcela("00000002", "03", "001", "2026", "2026-05-20", "40.00", "0.00", "0.00", nullptr, 3);
    // An instalment whose DAM has no header is closed all the same.
    parcela("00000009", "00", "003", "2026", "2026-03-20", "7.50", "0.00", "0.00", nullptr, -1);
    TestDb::executa({QStringLiteral("insert into TbReceitasDam (DAM, Receita, Valor) values ('00000001', '003', 20)"),
                     QStringLiteral("insert into TbReceitasDam (DAM, Receita, Valor) values ('00000002', '003', 10)")});
    ASSERT_TRUE(fecha(QDate(2026, 3, 5)).fechado);
    EXPECT_EQ(lancamentos(), QStringLiteral("001 M001 03 4.00 ; 001 J001 03 6.00 ; 001 P001 3 80.00 ; 003 P003 3 20.00 ; "
                                            "001 P001 3 36.67 ; 003 P003 3 3.33 ; 001 P001 3 36.66 ; 003 P003 3 3.34 ; "
                                            "003 P003 3 7.50"));
    // Every instalment's entries add up to its payment.
    EXPECT_EQ(Coluna(QStringLiteral("select sum(Valor) as S from TbEscrituracao"), QStringLiteral("S")),
              QStringLiteral("197.50"));

    // Closing again leaves one set, equal to the first.
    const QString primeira = lancamentos();
    ASSERT_TRUE(fecha(QDate(2026, 3, 5)).fechado);
    EXPECT_EQ(lancamentos(), primeira);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbEscrituracao")), 9);
}

TEST_F(Fechamento, SemPostagensCarimbaSemLancamentos) {
    NovoAviso(Aviso1, "M", nullptr, "2026-03-05");
    NovoAviso(Aviso2, "M", nullptr, "2026-03-05");
    parametros("001", "2026", "0");
    parcela("00000001", "00", "001", "2026", "2026-03-20", "10.00", "0", "0", nullptr, 1, Aviso2);
    const ResultadoFechamento r = fecha(QDate(2026, 3, 5));
    EXPECT_TRUE(r.fechado);
    EXPECT_EQ(lancamentos(), QString());
    EXPECT_EQ(carimbo(), hoje());
    EXPECT_EQ(carimbo(Aviso2), QStringLiteral("- -"));
    // A notice that does not exist is told, nothing written.
    const ResultadoFechamento n = fecha(QDate(2026, 3, 5), QStringLiteral("0000000099"));
    EXPECT_FALSE(n.fechado);
    EXPECT_EQ(n.mensagem, TextosBaixa::AvisoInexistente(QStringLiteral("0000000099")));
    EXPECT_FALSE(fecha(QDate()).fechado);
}

TEST_F(Fechamento, ReceitaOuParametrosFaltandoNaoMudaNada) {
    struct Caso {
        const char* nome;
        const char* receitaFalha;
        const char* anoParametros;
        const char* mensagem;
    } const casos[] = {
        {"receita nao cadastrada", "777", "2022",
         "Erro no fechamento do aviso de baixa nº 0000000001\rReceita não cadastrada: 777\rVerifique a tabela de receitas"},
        {"parametros de outro ano", "001", "2021",
         "Erro no fechamento do aviso de baixa nº 0000000001\rParâmetros contábeis não encontrados \rVerifique a tabela "
         "de receitas: 001\rReferência: 2022\rEste Aviso de Baixa não foi fechado"},
    };
    for (const Caso& c : casos) {
        SetUp();
        NovoAviso(Aviso1, "M", nullptr, "2022-03-05");
        parametros("001", c.anoParametros, "0");
        parametros("003", "2022", "0");
        // Earlier entries of the notice, from a closing before it was reopened.
        TestDb::executa(QStringLiteral("insert into TbEscrituracao (Aviso, Receita, Valor) values ('%1', '001', 1)").arg(Aviso1));
        parcela("00000001", "00", "003", "2022", "2022-03-20", "10.00");
        parcela("00000002", "00", "003", "2022", "2022-03-20", "20.00");
        parcela("00000003", "00", c.receitaFalha, "2022", "2022-03-20", "30.00");
        const QString antes = lancamentos();
        const ResultadoFechamento r = fecha(QDate(2022, 3, 5));
        EXPECT_FALSE(r.fechado) << c.nome;
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(lancamentos(), antes) << c.nome;
        EXPECT_EQ(carimbo(), QStringLiteral("- -")) << c.nome;
    }
    // A revenue whose standard account is not filled in is refused too.
    SetUp();
    NovoAviso(Aviso1, "M", nullptr, "2022-03-05");
    parametros("001", "2022", "0");
    TestDb::executa(QStringLiteral("update TbParametrosCont set CodPadrao = null"));
    parcela("00000001", "00", "001", "2022", "2022-03-20", "10.00");
    const ResultadoFechamento r = fecha(QDate(2022, 3, 5));
    EXPECT_EQ(r.mensagem, s("Erro no fechamento do aviso de baixa nº 0000000001\rParâmetros contábeis não encontrados "
                            "para a receita: 001\rVerifique a tabela de receitas"));
    EXPECT_EQ(lancamentos(), QString());
}

}  // namespace
