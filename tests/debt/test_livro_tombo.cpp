// The inscription in the debt book: pages, lines, inscription and
// certificate numbers, the marks on the instalments and the items' amounts,
// the instalments left out, a run into a book that already has pages, a run
// past a book's last page, and a run refused while another workstation
// inscribes.
#include "DividaTeste.h"

#include "debt/LivroTombo.h"
#include "support/Sessao.h"

#include <QProcess>
#include <functional>
#include <vector>
#include <QThread>

using namespace DividaTeste;

namespace {

ResultadoLivro Gera(const PedidoLivro& p) {
    ResultadoLivro r = GeraLivro(p);
    EXPECT_FALSE(r.falhou()) << qPrintable(r.erro.descricao);
    return r;
}

QString Marcas(const QString& dam, const QString& parcela) {
    return Coluna(QStringLiteral("select concat_ws('|', ifnull(Numero_Livro_Tombo, '-'), ifnull(Pagina_Livro_Tombo, '-'), "
                                 "ifnull(Linha_Livro_Tombo, '-'), ifnull(Data_Inscricao_Divida, '-'), "
                                 "ifnull(Processo_Divida_Ativa, '-'), ifnull(Cdam, '-')) as M from TbParcelasDam "
                                 "where Dam = '%1' and Parcela = '%2'")
                      .arg(dam, parcela),
                  QStringLiteral("M"));
}

QString Item(const QString& dam, const QString& parcela) {
    return Coluna(QStringLiteral("select concat_ws('|', Numero_Livro_Tombo, Pagina, Linha, Numero_Inscricao, "
                                 "Data_Inscricao, Receita, Exercicio, Valor, ValorAtualizacao, ValorMulta, ValorJuros, "
                                 "ValorDescontos, OrigemCredito, Contribuinte, Imovel, CDAM, Situacao, "
                                 "concat('[', Motivo, ']')) as I from TbItensLivroTombo where Dam = '%1' and Parcela = '%2'")
                      .arg(dam, parcela),
                  QStringLiteral("I"));
}

QString Livro(const QString& livro) {
    return Coluna(QStringLiteral("select concat_ws('|', DataInscricao, VenctoInicial, VenctoFinal, QtdPaginas, QtdLinhas, "
                                 "UltimaPagina, UltimaLinha, IgnorouImunes, IgnorouIsentos, SelTodasReceitas, "
                                 "Num_Processo, Usuario) as L from TbLivroTombo where Numero_Livro_Tombo = '%1'")
                      .arg(livro),
                  QStringLiteral("L"));
}

// "DAM/instalment=number" for the instalments "01" to n of a DAM placed from
// the page and line given, with the run's rule (a page carries L + 1 lines).
QString Esperado(const QString& dam, int n, const QString& livro, int pagina, int linha, int linhas = 10) {
    QStringList r;
    for (int k = 1; k <= n; ++k) {
        r << dam + '/' + QString::number(k).rightJustified(2, '0') + '=' + NumeroInscricao(livro, pagina, linha);
        if (linha > linhas) {
            ++pagina;
            linha = 1;
        } else {
            ++linha;
        }
    }
    return r.join(' ');
}

class LivroTombo : public ::testing::Test {
protected:
    void SetUp() override {
        EntraComoAdministradora();  // the run asks the book screen's right itself
        Limpa();
    }
};

TEST_F(LivroTombo, InscricaoGeralNumeraPaginasLinhasECertidoes) {
    InsereDam(QStringLiteral("00000001"), QStringLiteral("000001"), 12);
    InsereDam(QStringLiteral("00000002"), QStringLiteral("000002"), 2);
    InsereDam(QStringLiteral("00000003"), QStringLiteral("000003"), 1, QStringLiteral("002"));
    TestDb::executa(QStringLiteral("insert into TbOrigemCredito (OrigemCredito, Receita, DataInicio, DataFinal) values "
                                   "(3, '001', '2020-01-01', '2023-12-31'), (7, '001', '2024-01-01', '2024-12-31')"));

    const ResultadoLivro r = Gera(PedidoLivroTeste());
    EXPECT_EQ(r.inscritas, 15);
    EXPECT_EQ(r.ultimoLivro, QStringLiteral("0000000001"));
    EXPECT_EQ(r.livrosAbertos, QStringList{QStringLiteral("0000000001")});

    // Eleven lines on page 1, the twelfth on page 2; the second taxpayer on a
    // page of its own; the next revenue's first row goes on the current page.
    EXPECT_EQ(Itens(QStringLiteral("Dam = '00000001'")), Esperado(QStringLiteral("00000001"), 12, QStringLiteral("0000000001"), 1, 1));
    EXPECT_EQ(Itens(QStringLiteral("Dam = '00000002'")),
              QStringLiteral("00000002/01=0000000001.003.01 00000002/02=0000000001.003.02"));
    EXPECT_EQ(Itens(QStringLiteral("Dam = '00000003'")), QStringLiteral("00000003/01=0000000001.003.03"));

    EXPECT_EQ(Marcas(QStringLiteral("00000001"), QStringLiteral("12")),
              QStringLiteral("0000000001|2|1|2024-06-30|123/2024|0000000001.002"));
    EXPECT_EQ(Item(QStringLiteral("00000001"), QStringLiteral("12")),
              QStringLiteral("0000000001|2|1|0000000001.002.01|2024-06-30|001|2024|100.00|1.10|2.20|3.30|0.45|7|"
                             "000001|000777|0000000001.002|0|[]"));
    // No legal basis covers the second revenue: 0.
    EXPECT_EQ(Item(QStringLiteral("00000003"), QStringLiteral("01")).section('|', 12, 12), QStringLiteral("0"));
    EXPECT_EQ(Livro(QStringLiteral("0000000001")),
              QStringLiteral("2024-06-30|2024-01-01|2024-12-31|300|10|3|3|0|0|1|123/2024|FULANO"));
}

TEST_F(LivroTombo, InstalmentsLeftOutAndAnEmptyFirstPage) {
    // Taxpayer 1 immune, so page 1 stays empty; taxpayer 2 has one
    // instalment under a payment notice, one with an empty notice.
    InsereDam(QStringLiteral("00000001"), QStringLiteral("000001"), 2);
    TestDb::executa(QStringLiteral("insert into TbIsencao_Imunidade (Contribuinte, Receita, Data_Inicio, Data_termino, Tipo) "
                                   "values ('000001', '001', '2024-01-01', '2024-12-31', '1'), "
                                   "('000003', '001', '2024-01-01', '2024-12-31', '0')"));
    Parcela a;
    a.dam = QStringLiteral("00000002");
    a.contribuinte = QStringLiteral("000002");
    a.aviso = QStringLiteral("'0000000009'");
    Insere(a);
    a.parcela = QStringLiteral("02");
    a.aviso = QStringLiteral("''");
    Insere(a);
    // Not selected: not valid, paid, another exercise, out of the period.
    a.aviso = QStringLiteral("null");
    int n = 3;
    for (const auto& mexe : std::vector<std::function<void(Parcela&)>>{
             [](Parcela& p) { p.valido = QStringLiteral("N"); },
             [](Parcela& p) { p.valorPago = QStringLiteral("5"); },
             [](Parcela& p) { p.exercicio = QStringLiteral("2023"); },
             [](Parcela& p) { p.vencimento = QDate(2025, 1, 1); }}) {
        Parcela b = a;
        b.parcela = QString::number(n++).rightJustified(2, '0');
        mexe(b);
        Insere(b);
    }
    InsereDam(QStringLiteral("00000003"), QStringLiteral("000003"), 1);  // exempt, but exemptions are not ignored

    PedidoLivro p = PedidoLivroTeste();
    p.ignoraImunes = true;
    const ResultadoLivro r = Gera(p);
    EXPECT_EQ(r.inscritas, 2);
    EXPECT_EQ(Itens(), QStringLiteral("00000002/02=0000000001.002.01 00000003/01=0000000001.003.01"));
    EXPECT_EQ(Marcas(QStringLiteral("00000001"), QStringLiteral("01")), QStringLiteral("-|-|-|-|-|-"));
    EXPECT_EQ(Marcas(QStringLiteral("00000002"), QStringLiteral("01")), QStringLiteral("-|-|-|-|-|-"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbParcelasDam where Numero_Livro_Tombo is not null")), 2);

    // The exemption ignored as well: nothing more of taxpayer 3 (already inscribed).
    p.ignoraIsentos = true;
    const ResultadoLivro r2 = Gera(p);
    EXPECT_EQ(r2.inscritas, 0);
}

// Only what fell due before the inscription date is active debt, in the
// general run and in the individual one: an instalment due on the date
// itself, later that month or in the next year is left as it is, and a run
// that finds nothing else inscribes nothing and says so.
TEST_F(LivroTombo, SoInscreveOQueVenceuAntesDaDataDeInscricao) {
    const QDate inscricao(2024, 12, 13);
    struct Caso {
        const char* dam;
        QDate vencimento;
        bool inscrita;
    };
    const std::vector<Caso> casos{
        {"00000001", QDate(2024, 12, 12), true},   // the day before
        {"00000002", QDate(2024, 12, 13), false},  // on the inscription date
        {"00000003", QDate(2024, 12, 28), false},  // later in the month
        {"00000004", QDate(2025, 1, 10), false},   // in the next year, of the same exercise
    };
    auto insere = [&](bool vencida) {
        for (const Caso& c : casos) {
            if (c.inscrita != vencida) continue;
            Parcela p;
            p.dam = QString::fromLatin1(c.dam);
            p.vencimento = c.vencimento;
            Insere(p);
        }
    };
    for (const bool individual : {false, true}) {
        SCOPED_TRACE(individual ? "individual" : "geral");
        Limpa();
        PedidoLivro p = PedidoLivroTeste();
        p.dataInscricao = inscricao;
        p.vencimentoFinal = QDate(2025, 12, 31);  // the period reaches into the next year
        if (individual) p.contribuinte = QStringLiteral("000001");

        // Nothing overdue yet: nothing inscribed, no book opened, and said so.
        insere(false);
        const ResultadoLivro nada = Gera(p);
        EXPECT_TRUE(nada.sucesso);
        EXPECT_EQ(nada.inscritas, 0);
        EXPECT_EQ(nada.mensagem, TextoNadaInscrito());
        EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbLivroTombo")), 0);

        insere(true);
        const ResultadoLivro r = Gera(p);
        EXPECT_EQ(r.inscritas, 1);
        EXPECT_TRUE(r.mensagem.isEmpty()) << qPrintable(r.mensagem);
        EXPECT_EQ(Itens(), QStringLiteral("00000001/01=0000000001.001.01"));
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.dam);
            const QString marcas = Marcas(QString::fromLatin1(c.dam), QStringLiteral("01"));
            if (c.inscrita)
                EXPECT_EQ(marcas, QStringLiteral("0000000001|1|1|2024-12-13|123/2024|0000000001.001"));
            else
                EXPECT_EQ(marcas, QStringLiteral("-|-|-|-|-|-"));
        }
    }
}

TEST_F(LivroTombo, SegundaInscricaoNoMesmoLivroContinuaDepoisDaUltimaPagina) {
    InsereDam(QStringLiteral("00000001"), QStringLiteral("000001"), 3);
    EXPECT_EQ(Gera(PedidoLivroTeste()).inscritas, 3);

    // An individual run into the same book: after its last page.
    InsereDam(QStringLiteral("00000002"), QStringLiteral("000002"), 2);
    PedidoLivro individual = PedidoLivroTeste();
    individual.contribuinte = QStringLiteral("000002");
    individual.processo = QStringLiteral("200/2024");
    EXPECT_EQ(Gera(individual).inscritas, 2);
    EXPECT_EQ(Itens(QStringLiteral("Dam = '00000002'")),
              QStringLiteral("00000002/01=0000000001.002.01 00000002/02=0000000001.002.02"));
    EXPECT_EQ(Marcas(QStringLiteral("00000002"), QStringLiteral("02")),
              QStringLiteral("0000000001|2|2|2024-06-30|200/2024|0000000001.002"));

    // The same taxpayer again: its instalments are inscribed already.
    EXPECT_EQ(Gera(individual).inscritas, 0);

    // A general run into the same book: page 3 on.
    InsereDam(QStringLiteral("00000003"), QStringLiteral("000003"), 1);
    EXPECT_EQ(Gera(PedidoLivroTeste()).inscritas, 1);
    EXPECT_EQ(Itens(QStringLiteral("Dam = '00000003'")), QStringLiteral("00000003/01=0000000001.003.01"));

    EXPECT_EQ(Coluna(QStringLiteral("select count(*) - count(distinct Numero_Inscricao) as D from TbItensLivroTombo"),
                     QStringLiteral("D")),
              QStringLiteral("0"));
    // The book row: opened once, its last place the last item's.
    EXPECT_EQ(Livro(QStringLiteral("0000000001")).section('|', 5, 6), QStringLiteral("3|1"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbLivroTombo")), 1);
}

TEST_F(LivroTombo, PassarDaUltimaPaginaAbreOProximoLivro) {
    InsereDam(QStringLiteral("00000001"), QStringLiteral("000001"), 6);
    PedidoLivro p = PedidoLivroTeste(QStringLiteral("0000000005"));
    p.qtdPaginas = 2;
    p.qtdLinhas = 1;
    const ResultadoLivro r = Gera(p);
    EXPECT_EQ(r.inscritas, 6);
    EXPECT_EQ(Itens(), QStringLiteral("00000001/01=0000000005.001.01 00000001/02=0000000005.001.02 "
                                      "00000001/03=0000000005.002.01 00000001/04=0000000005.002.02 "
                                      "00000001/05=0000000005.003.01 00000001/06=0000000006.001.01"));
    EXPECT_EQ(r.ultimoLivro, QStringLiteral("0000000006"));
    EXPECT_EQ(r.livrosAbertos, (QStringList{QStringLiteral("0000000005"), QStringLiteral("0000000006")}));
    EXPECT_EQ(Livro(QStringLiteral("0000000006")),
              QStringLiteral("2024-06-30|2024-01-01|2024-12-31|2|1|1|1|0|0|1|123/2024|FULANO"));
    EXPECT_EQ(ProximoLivro(), QStringLiteral("0000000007"));

    // A book that already exists past the limit is passed over as well.
    InsereDam(QStringLiteral("00000002"), QStringLiteral("000002"), 1);
    const ResultadoLivro r2 = Gera(PedidoLivroTeste(QStringLiteral("0000000005")));
    EXPECT_EQ(Itens(QStringLiteral("Dam = '00000002'")), QStringLiteral("00000002/01=0000000006.002.01"));
    EXPECT_EQ(r2.livrosAbertos, QStringList{});
}

TEST_F(LivroTombo, OrigemDoCreditoENumeroDoProximoLivro) {
    EXPECT_EQ(ProximoLivro(), QStringLiteral("0000000001"));
    TestDb::executa(QStringLiteral("insert into TbOrigemCredito (OrigemCredito, Receita, DataInicio, DataFinal) values "
                                   "(3, '001', '2020-01-01', '2023-12-31'), (4, '001', '2023-06-01', '2024-12-31')"));
    EXPECT_EQ(BuscaOrigemCr(QStringLiteral("001"), QDate(2021, 5, 5)), QStringLiteral("3"));
    EXPECT_EQ(BuscaOrigemCr(QStringLiteral("001"), QDate(2023, 12, 31)), QStringLiteral("4"));  // the last wins
    EXPECT_EQ(BuscaOrigemCr(QStringLiteral("001"), QDate(2019, 12, 31)), QString());
    EXPECT_EQ(BuscaOrigemCr(QStringLiteral("002"), QDate(2021, 5, 5)), QString());
    EXPECT_EQ(BuscaOrigemCr(QStringLiteral("001"), QDate()), QString());
}

// A run whose filters match nothing says so; a run without the exercise or
// a revenue is refused before it reads anything.
TEST_F(LivroTombo, RodadaSemNadaAInscreverDizQueNadaFoiInscrito) {
    InsereDam(QStringLiteral("00000001"), QStringLiteral("000001"), 2);
    PedidoLivro p = PedidoLivroTeste();
    p.exercicio = QStringLiteral("1999");
    const ResultadoLivro r = Gera(p);
    EXPECT_TRUE(r.sucesso);
    EXPECT_EQ(r.inscritas, 0);
    EXPECT_EQ(r.mensagem, TextoNadaInscrito());

    struct Caso {
        const char* nome;
        std::function<void(PedidoLivro&)> muda;
        FiltroLivro falta;
    };
    for (const Caso& c : std::vector<Caso>{
             {"sem data de inscricao", [](PedidoLivro& q) { q.dataInscricao = QDate(); }, FiltroLivro::DataInscricao},
             {"exercicio vazio", [](PedidoLivro& q) { q.exercicio = QStringLiteral("  "); }, FiltroLivro::Exercicio},
             {"exercicio nao numerico", [](PedidoLivro& q) { q.exercicio = QStringLiteral("24"); }, FiltroLivro::Exercicio},
             {"sem receitas", [](PedidoLivro& q) { q.receitas.clear(); }, FiltroLivro::Receitas}}) {
        SCOPED_TRACE(c.nome);
        PedidoLivro q = PedidoLivroTeste();
        c.muda(q);
        EXPECT_EQ(FiltroFaltando(q), c.falta);
        const ResultadoLivro recusada = Gera(q);
        EXPECT_TRUE(recusada.recusado());
        EXPECT_EQ(recusada.mensagem, TextoFiltroFaltando(c.falta));
        EXPECT_FALSE(recusada.mensagem.isEmpty());
    }
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbLivroTombo")), 0);
    EXPECT_EQ(Gera(PedidoLivroTeste()).inscritas, 2);
}

// The book keeps ten characters of the process number: a run handed a
// longer one writes nothing; one of ten is kept whole in the book and on
// each instalment, the same on both.
TEST_F(LivroTombo, NumeroDoProcessoGuardadoInteiroOuRecusado) {
    InsereDam(QStringLiteral("00000001"), QStringLiteral("000001"), 2);
    PedidoLivro p = PedidoLivroTeste();
    p.processo = QStringLiteral("PROC-01/2026");
    const ResultadoLivro longo = Gera(p);
    EXPECT_TRUE(longo.recusado());
    EXPECT_EQ(longo.mensagem, TextoProcessoLongo(p.processo));
    EXPECT_EQ(longo.mensagem, QStringLiteral("O número do processo tem no máximo 10 caracteres: \"PROC-01/2026\" tem "
                                             "12. Nada foi inscrito no Livro Tombo."));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbLivroTombo")), 0);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbItensLivroTombo")), 0);
    EXPECT_EQ(Marcas(QStringLiteral("00000001"), QStringLiteral("01")), QStringLiteral("-|-|-|-|-|-"));

    p.processo = QStringLiteral("PROC-01/26");
    EXPECT_EQ(Gera(p).inscritas, 2);
    EXPECT_EQ(Livro(QStringLiteral("0000000001")).section('|', 10, 10), p.processo);
    for (const char* parcela : {"01", "02"})
        EXPECT_EQ(Marcas(QStringLiteral("00000001"), QLatin1String(parcela)).section('|', 4, 4), p.processo);
}

TEST_F(LivroTombo, OutraEstacaoInscrevendoRecusaARodada) {
    InsereDam(QStringLiteral("00000001"), QStringLiteral("000001"), 2);
    QProcess outra;
    outra.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    outra.start(QStringLiteral(VENCIDOS_AUXILIAR),
                {TestDb::nome(), QStringLiteral("trava"), QStringLiteral("LivroTombo"), QStringLiteral("3000")});
    ASSERT_TRUE(outra.waitForReadyRead(30000));  // "TRAVADA" once it holds the lock
    const ResultadoLivro r = GeraLivro(PedidoLivroTeste());
    EXPECT_TRUE(r.emUso);
    EXPECT_EQ(r.inscritas, 0);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbItensLivroTombo")), 0);
    ASSERT_TRUE(outra.waitForFinished(30000));
    EXPECT_EQ(Gera(PedidoLivroTeste()).inscritas, 2);
}

}  // namespace
