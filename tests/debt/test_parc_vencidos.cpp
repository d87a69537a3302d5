// The overdue listing's work table: the limit date, which instalments of a
// DAM are listed by what it has paid, the split of inscribed amounts, the
// years and revenues chosen; and two workstations rebuilding it at once.
#include "DividaTeste.h"

#include "debt/ParcVencidos.h"

#include <QProcess>
#include <QRegularExpression>

using namespace DividaTeste;

namespace {

const QDate Hoje(2025, 1, 1);

PedidoVencidos Pedido(int dias = 60) {
    PedidoVencidos p;
    p.anoInicial = p.anoFinal = 2024;
    p.dias = dias;
    p.receitas = {QStringLiteral("001 - IPTU - IMPOSTO PREDIAL")};
    p.hoje = Hoje;
    return p;
}

ResultadoVencidos Busca(const PedidoVencidos& p) {
    const auto trava = TravaListagemVencidos();
    const ResultadoVencidos r = BuscaParVencidos(p, *trava);
    EXPECT_FALSE(r.falhou()) << qPrintable(r.erro.descricao);
    return r;
}

// "DAM/instalment" of every row, in order.
QString Linhas() {
    return Coluna(QStringLiteral("select ifnull(group_concat(concat(Dam, '/', Parcela) order by Dam, Parcela "
                                 "separator ' '), '') as L from TbParVencidos"),
                  QStringLiteral("L"));
}

Parcela Vencida(const char* dam, const char* parcela, const char* pagou = "0") {
    Parcela p;
    p.dam = QString::fromLatin1(dam);
    p.parcela = QString::fromLatin1(parcela);
    p.pagouParcela = QString::fromLatin1(pagou);
    p.vencimento = QDate(2024, 6, 10);
    return p;
}

class ParcVencidos : public ::testing::Test {
protected:
    void SetUp() override { Limpa(); }
};

TEST_F(ParcVencidos, DataLimiteEDiasDeAtraso) {
    EXPECT_EQ(DataLimiteVencidos(Hoje, 60), QDate(2024, 11, 2));
    Parcela a = Vencida("00000001", "00");
    a.vencimento = QDate(2024, 11, 2);  // exactly 60 days ago
    Insere(a);
    a.parcela = QStringLiteral("01");
    a.vencimento = QDate(2024, 11, 3);  // 59 days
    Insere(a);
    EXPECT_EQ(Busca(Pedido()).linhas, 1);
    EXPECT_EQ(Linhas(), QStringLiteral("00000001/00"));
    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', Contribuinte, Imovel, Vencimento, Valor, ValorNInscrito, "
                                    "ValorInscrito, QtdDiasAtrazo, Receita) as L from TbParVencidos"),
                     QStringLiteral("L")),
              QStringLiteral("000001|000777|2024-11-02|100.00|100.0000|0.0000|60|001"));
    // With 59 days both are listed; with 0, everything due up to today.
    EXPECT_EQ(Busca(Pedido(59)).linhas, 2);
    EXPECT_EQ(Busca(Pedido(0)).linhas, 2);
}

TEST_F(ParcVencidos, OQueODamPagouEscolheAsParcelas) {
    // Nothing paid: the rows valid for payment, so the single payment and
    // not also the instalments that would replace it.
    Insere(Vencida("00000001", "00"));
    Parcela n = Vencida("00000001", "01");
    n.valido = QStringLiteral("N");
    Insere(n);
    // Unknown (null): as nothing paid.
    Insere(Vencida("00000002", "01", "null"));
    // The single payment paid: nothing, though an instalment is open.
    Insere(Vencida("00000003", "01", "00"));
    // Some instalment paid: only the valid ones.
    Parcela v = Vencida("00000004", "00", "01");
    v.valido = QStringLiteral("N");
    Insere(v);
    Insere(Vencida("00000004", "02", "01"));
    // A null paid amount does not qualify; a paid one neither.
    Parcela pago = Vencida("00000005", "01");
    pago.valorPago = QStringLiteral("null");
    Insere(pago);
    pago.parcela = QStringLiteral("02");
    pago.valorPago = QStringLiteral("10");
    Insere(pago);
    EXPECT_EQ(Busca(Pedido()).linhas, 3);
    EXPECT_EQ(Linhas(), QStringLiteral("00000001/00 00000002/01 00000004/02"));

    PedidoVencidos p = Pedido();
    p.somenteQuemPagou = true;
    EXPECT_EQ(Busca(p).linhas, 1);
    EXPECT_EQ(Linhas(), QStringLiteral("00000004/02"));
}

// A DAM of 300,00 with nothing paid, as issued: the single payment valid,
// its three instalments of 100,00 not. The listing totals the debt once.
TEST_F(ParcVencidos, DamSemPagamentoTotalizaADividaUmaVez) {
    Parcela unica = Vencida("00000001", "00");
    unica.valor = QStringLiteral("300.00");
    Insere(unica);
    for (const char* k : {"01", "02", "03"}) {
        Parcela p = Vencida("00000001", k);
        p.valido = QStringLiteral("N");
        Insere(p);
    }
    EXPECT_EQ(Busca(Pedido()).linhas, 1);
    EXPECT_EQ(Coluna(QStringLiteral("select concat(count(*), ' ', sum(Valor), ' ', sum(ValorNInscrito)) as L "
                                    "from TbParVencidos"),
                     QStringLiteral("L")),
              QStringLiteral("1 300.00 300.0000"));
}

TEST_F(ParcVencidos, InscritosAnosEReceitas) {
    Parcela a = Vencida("00000001", "01");
    a.livro = QStringLiteral("'0000000001'");
    Insere(a);
    a.parcela = QStringLiteral("02");
    a.livro = QStringLiteral("''");  // an empty book number is not an inscription
    Insere(a);
    Parcela outroAno = Vencida("00000002", "01");
    outroAno.anoRef = QStringLiteral("2023");
    Insere(outroAno);
    Parcela outraReceita = Vencida("00000003", "01");
    outraReceita.receita = QStringLiteral("002");
    Insere(outraReceita);

    EXPECT_EQ(Busca(Pedido()).linhas, 2);
    EXPECT_EQ(Coluna(QStringLiteral("select group_concat(concat(Parcela, ':', ValorInscrito, '/', "
                                    "ValorNInscrito) order by Parcela) as L from TbParVencidos"),
                     QStringLiteral("L")),
              QStringLiteral("01:100.0000/0.0000,02:0.0000/100.0000"));

    PedidoVencidos p = Pedido();
    p.anoInicial = 2023;
    p.receitas << QStringLiteral("002 - TLP - TAXA DE LIXO");
    EXPECT_EQ(Busca(p).linhas, 4);
    // No revenue chosen: the table is emptied and nothing is listed.
    p.receitas.clear();
    EXPECT_EQ(Busca(p).linhas, 0);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbParVencidos")), 0);
}

QProcess* Lista(QObject* dono, int ms) {
    auto* p = new QProcess(dono);
    p->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    p->start(QStringLiteral(VENCIDOS_AUXILIAR), {TestDb::nome(), QStringLiteral("lista"), QString::number(ms)});
    EXPECT_TRUE(p->waitForStarted());
    return p;
}

QString Saida(QProcess* p) {
    EXPECT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
    return QString::fromLatin1(p->readAllStandardOutput()).trimmed();
}

TEST_F(ParcVencidos, DuasEstacoesReconstruindoAoMesmoTempo) {
    for (int k = 1; k <= 30; ++k)
        Insere(Vencida(QString::number(k).rightJustified(8, '0').toLatin1().constData(), "01"));

    // This workstation holds the listing (as while printing): the other is
    // told it is in use, and the rows here stay as they are.
    {
        const auto trava = TravaListagemVencidos();
        ASSERT_TRUE(trava->obtida());
        EXPECT_EQ(BuscaParVencidos(Pedido(), *trava).linhas, 30);
        TestDb::executa(QStringLiteral("delete from TbParVencidos where Dam > '00000010'"));
        QObject dono;
        EXPECT_EQ(Saida(Lista(&dono, 0)), QStringLiteral("EM USO"));
        EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbParVencidos")), 10);
    }

    // Two at once: each either rebuilds whole or is told it is in use; the
    // table never holds a row twice.
    QObject dono;
    QProcess* a = Lista(&dono, 1500);
    QProcess* b = Lista(&dono, 1500);
    const QStringList saidas{Saida(a), Saida(b)};
    EXPECT_GE(saidas.filter(QStringLiteral("FEITO 30")).size(), 1) << qPrintable(saidas.join(" | "));
    EXPECT_EQ(saidas.filter(QRegularExpression(QStringLiteral("^(FEITO 30|EM USO)$"))).size(), 2)
        << qPrintable(saidas.join(" | "));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbParVencidos")), 30);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select distinct Dam, Parcela from TbParVencidos")), 30);
    // Free again once both ended.
    EXPECT_EQ(Busca(Pedido()).linhas, 30);
}

}  // namespace
