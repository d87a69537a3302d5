// The batch path against the single update: the same instalments, brought up
// to date once one by one and once in chunks, end with every column equal,
// on a fixture with every band layout, correction kind, update formula and
// discount, paid and headless instalments, and months without values.
#include "Fixtures.h"

#include "core/FormatoSql.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"
#include "tax_engine/AtualizacaoEmLote.h"
#include "tax_engine/AuxiliaresDam.h"

#include <gtest/gtest.h>

using namespace Fixture;

namespace {

// Hoje stands in for today in every cache and every fixture date, so the results do not move with
// the clock.
const QDate Hoje(2024, 5, 10);
// Unidade is the unit inserted at setup with a lot row; every third DAM and its instalments point
// to it.
const QString Unidade = QStringLiteral("000010");

// lista holds a band's four texts with the start and end days first, then the two rates; "null"
// puts a null in the start limit.
QStringList lista(std::initializer_list<const char*> l) {
    QStringList r;
    for (const char* x : l) r << QString::fromLatin1(x);
    return r;
}

// The database is built once for the suite and snapshotted in TbParcelasOriginais. Each test
// starts from that snapshot. umaAUma keeps the one-by-one result in TbPorLinha for diferencas to
// compare the batch against.
class Lote : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TestDb::limpa({QStringLiteral("TbReceitas"), QStringLiteral("TbFormulas"), QStringLiteral("TbUFM"),
                       QStringLiteral("TbIndice"), QStringLiteral("TbDam"), QStringLiteral("TbParcelasDam"),
                       QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbLote")});
        // Band layouts and correction kinds.
        Receita r;  // "101": by the UFM, bands 1-30 and 31-9999
        // r is reused: each insere writes the fields as they stand, so each later revenue sets all
        // three bands itself.
        r.atualizar = QStringLiteral("1");
        insere(r);
        r.receita = QStringLiteral("102");  // by the index; a band from day 0, overlapping bands
        r.atualizar = QStringLiteral("2");
        r.faixa1 = lista({"0", "10", "2", "0.5"});
        r.faixa2 = lista({"10", "60", "5", "1.5"});
        r.faixa3 = lista({"45", "9999", "12.5", "2"});
        insere(r);
        r.receita = QStringLiteral("103");  // no correction; a band with a null limit never applies
        r.atualizar = QStringLiteral("3");
        r.faixa1 = lista({"1", "9999", "3", "1"});
        r.faixa2 = lista({"null", "9999", "50", "50"});
        r.faixa3 = lista({"0", "0", "0", "0"});
        insere(r);
        // Each of these revenues sets only an update formula. 008 and 011 get formula rows with
        // "0", 600 gets one with "1", and 777 gets none.
        for (const auto& [receita, formula] : {std::pair{"104", "008"}, {"105", "011"}, {"106", "600"}, {"108", "777"}}) {
            Receita f;
            f.receita = QString::fromLatin1(receita);
            f.formulaAtu = QString::fromLatin1(formula);
            f.atualizar = QStringLiteral("1");
            insere(f);
        }
        Fixture::formula(QStringLiteral("008"), QStringLiteral("0"));
        Fixture::formula(QStringLiteral("011"), QStringLiteral("0"));
        Fixture::formula(QStringLiteral("600"), QStringLiteral("1"));
        Receita desc;  // every discount
        desc.receita = QStringLiteral("107");
        desc.atualizar = QStringLiteral("1");
        desc.descVencto = QStringLiteral("10");
        desc.descMuro = QStringLiteral("5");
        desc.descCalcada = QStringLiteral("2.5");
        desc.descAdimplencia = QStringLiteral("3");
        insere(desc);

        // Monthly values: 2023-12 has no index (nothing written), 2023-06 no UFM (taken as 1).
        ufm(QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("3"));
        ufm(QStringLiteral("2024"), QStringLiteral("05"), QStringLiteral("3.15"));
        ufm(QStringLiteral("2023"), QStringLiteral("12"), QStringLiteral("2.9"));
        indice(QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("1.1"));
        indice(QStringLiteral("2024"), QStringLiteral("05"), QStringLiteral("1.1737"));
        indice(QStringLiteral("2023"), QStringLiteral("06"), QStringLiteral("1.0333"));

        TestDb::executa(QStringLiteral("insert into TbLote (Lote, Area, Fecho, Passeio) values ('00010', 300, '1', '1')"));
        TestDb::executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote) values ('000010', '00010')"));

        // DAMs of four kinds of header; instalments of every revenue, due
        // dates around today, stored dates, notices and manual discounts.
        const char* referencias[][2] = {{"2024", "01"}, {"2023", "12"}, {"2023", "06"}, {"2024", "01"}};
        const char* receitas[] = {"101", "102", "103", "104", "105", "106", "107", "107", "108", "999", ""};
        const int prazos[] = {-61, -45, -31, -30, -14, -10, -1, 0, 10};
        const char* valores[] = {"11.19", "0.01", "12345.67", "99.99", "33.33", "1000.00", "11.11", "7.05"};
        // n numbers the instalments across all DAMs, so the modulo choices below vary
        // independently of p.
        int n = 0;
        // 40 DAMs of 4 instalments give 160 rows.
        for (int dam = 1; dam <= 40; ++dam) {
            Dam cab;
            cab.dam = QString::number(dam).rightJustified(8, '0');
            // dam % 4 picks the reference month: 0 and 3 give 2024-01, 1 gives 2023-12 (no index)
            // and 2 gives 2023-06 (no UFM).
            cab.anoRef = QString::fromLatin1(referencias[dam % 4][0]);
            cab.mesRef = QString::fromLatin1(referencias[dam % 4][1]);
            cab.imovel = dam % 3 == 0 ? Unidade : QString();
            // In C++ % keeps the sign of the dividend. For dam 20, −140 % 90 is −50, so the DAM is
            // issued 50 days before Hoje.
            cab.dataLancamento = FormataDataSql(Hoje.addDays(-(dam * 7) % 90));
            // DAMs 5, 18 and 31 (dam % 13 == 5) keep instalments with no header.
            if (dam % 13 != 5) insere(cab);  // some DAMs have no header
            for (int p = 0; p < 4; ++p, ++n) {
                Parcela x;
                x.dam = cab.dam;
                x.parcela = QString::number(p).rightJustified(2, '0');
                // The receitas list includes "999" and "", which match no revenue row.
                x.receita = QString::fromLatin1(receitas[n % 11]);
                x.imovel = cab.imovel;
                x.contribuinte = QStringLiteral("00000") + QString::number(dam % 2 + 1);
                x.valor = QString::fromLatin1(valores[n % 8]);
                // The rows with n % 17 == 3 (3, 20, 37, …) have no due date.
                x.vencimento = n % 17 == 3 ? QString() : FormataDataSql(Hoje.addDays(prazos[n % 9]));
                // The stored date is left empty when n % 5 == 0; otherwise its offset is taken
                // four places along from the due date's offset.
                x.dataPagamento = n % 5 == 0 ? QString() : FormataDataSql(Hoje.addDays(prazos[(n + 4) % 9]));
                x.aviso = n % 19 == 7 ? QStringLiteral("0000000001") : (n % 23 == 4 ? QStringLiteral("abc") : QString());
                x.dataDesconto = n % 6 == 1 ? FormataDataSql(Hoje) : (n % 6 == 2 ? FormataDataSql(Hoje.addDays(-1)) : QString());
                // The manual discount slots get 42, 7.77 and 250 on rows chosen by n % 4, n % 7
                // and n % 9; the second slot is always 0.
                x.descontos = {n % 4 == 0 ? QStringLiteral("42") : QStringLiteral("0"), QStringLiteral("0"),
                               n % 7 == 0 ? QStringLiteral("7.77") : QStringLiteral("0"),
                               n % 9 == 0 ? QStringLiteral("250") : QStringLiteral("0")};
                insere(x);
            }
        }
        // A second unit whose punctuality depends on the order of the run:
        // its overdue instalment nets below 0 until the update drops its
        // discount, and then the later DAM is no longer punctual.
        for (const auto& [dam, lancamento, receita, vencimento, desconto] :
             {std::tuple{"00000091", "2024-01-01", "101", "2023-12-01", "50"},
              std::tuple{"00000092", "2024-02-01", "107", "2024-06-01", "0"}}) {
            Dam cab;
            cab.dam = QString::fromLatin1(dam);
            cab.imovel = QStringLiteral("000020");
            cab.dataLancamento = QString::fromLatin1(lancamento);
            insere(cab);
            Parcela x;
            x.dam = cab.dam;
            x.imovel = cab.imovel;
            x.receita = QString::fromLatin1(receita);
            x.valor = QStringLiteral("10.00");
            // The due date and the stored date are the same, so each instalment is read at its own
            // due date.
            x.vencimento = x.dataPagamento = QString::fromLatin1(vencimento);
            x.descontos[0] = QString::fromLatin1(desconto);
            insere(x);
        }
        // Manual discounts granted on the fine: the update that replaces
        // one takes its component away too.
        TestDb::executa(QStringLiteral("update TbParcelasDam set Tipo_Desconto = '2' where Data_Desconto is not null"));
        // The snapshot is taken after every insert and the Tipo_Desconto update, so restaura
        // brings back this exact state.
        copia(QStringLiteral("TbParcelasOriginais"));
    }

    void SetUp() override {
        contexto.exercicioAtual = QStringLiteral("2024");
        contexto.convenioFebraban = QStringLiteral("1234");
        // restaura runs before each test, so no test sees rows changed by another.
        restaura();
    }

    // A copy of the instalments, with their key.
    static void copia(const QString& tabela) {
        // Any earlier copy is dropped first, so copia can be called again with the same name.
        TestDb::executa(QStringLiteral("drop table if exists ") + tabela);
        TestDb::executa(QStringLiteral("create table ") + tabela + QStringLiteral(" like TbParcelasDam"));
        TestDb::executa(QStringLiteral("insert into ") + tabela + QStringLiteral(" select * from TbParcelasDam"));
    }

    // restaura replaces every row of TbParcelasDam with the snapshot, deleting first so no row is
    // left over or duplicated.
    static void restaura() {
        TestDb::executa(QStringLiteral("delete from TbParcelasDam"));
        TestDb::executa(QStringLiteral("insert into TbParcelasDam select * from TbParcelasOriginais"));
    }

    // The selected instalments updated one by one, in (DAM, instalment)
    // order, as AtualizaParcela does it; their rows kept in TbPorLinha.
    ResumoAtualizacao umaAUma(const QString& condicao, const PedidoAtualizacao& pedido) {
        // A fresh cache for each run keeps the reference run from reusing values cached by the
        // batch run, and the reverse.
        CacheTributario cache(Hoje);
        ResumoAtualizacao resumo;
        const Recordset rs(QStringLiteral("select Dam, Parcela, Receita, Data_Para_Pagamento from TbParcelasDam p where ") +
                           condicao + QStringLiteral(" order by Dam, Parcela"));
        EXPECT_TRUE(rs.ok());
        for (int i = 0; i < rs.recordCount(); ++i) {
            // With dataDeCadaParcela, each instalment uses its own stored date, as the batch does;
            // otherwise every instalment uses the request's date.
            const QDate data = pedido.dataDeCadaParcela ? rs.valor(i, QStringLiteral("Data_Para_Pagamento")).toDate()
                                                        : pedido.dataPagamento;
            const ResultadoAtualizacao r =
                AtualizaParcela(contexto, rs.texto(i, QStringLiteral("Receita")), rs.texto(i, QStringLiteral("Dam")),
                                rs.texto(i, QStringLiteral("Parcela")), Decimal(), Decimal(), data, pedido.imovel,
                                &cache, pedido.recodifica);
            ++resumo.lidas;
            // Each result is counted once: updated, paid, or kept with its situation for situacoes
            // to compare.
            if (r.atualizada()) ++resumo.atualizadas;
            else if (r.situacao == SituacaoAtualizacao::Paga) ++resumo.pagas;
            else resumo.naoAtualizadas << r;
            resumo.avisos.junta(r.avisos);
        }
        // The rows are saved after the loop, so TbPorLinha holds the whole one-by-one result.
        copia(QStringLiteral("TbPorLinha"));
        return resumo;
    }

    // Rows of TbParcelasDam that differ in any column from the reference
    // table (TbPorLinha: the one-by-one run), among those of the condition.
    static QStringList diferencas(const QString& referencia = QStringLiteral("TbPorLinha"),
                                  const QString& condicao = QStringLiteral("1 = 1")) {
        // The column list is read from an empty select, so every column of TbParcelasDam takes
        // part in the comparison.
        const QStringList colunas = Recordset(QStringLiteral("select * from TbParcelasDam limit 0")).campos();
        QStringList iguais;
        // <=> is SQL null-safe equality, so two nulls count as equal while a null against a value
        // does not.
        for (const QString& c : colunas) iguais << QStringLiteral("p.%1 <=> l.%1").arg(c);
        // With the left join, a row missing from the reference joins to nulls and fails <=> on
        // Dam, so it is listed.
        const Recordset rs(QStringLiteral("select p.Dam, p.Parcela from TbParcelasDam p left join ") + referencia +
                           QStringLiteral(" l on l.Dam = p.Dam and l.Parcela = p.Parcela where (") + condicao +
                           QStringLiteral(") and not (") + iguais.join(QStringLiteral(" and ")) +
                           QStringLiteral(") order by p.Dam, p.Parcela"));
        EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
        QStringList r;
        for (int i = 0; i < rs.recordCount(); ++i) r << rs.texto(i, QStringLiteral("Dam")) + '/' + rs.texto(i, QStringLiteral("Parcela"));
        // Rows present only in the reference cannot show in the join, so differing row counts add
        // "contagem".
        if (Recordset(QStringLiteral("select count(*) as N from ") + referencia).inteiro(QStringLiteral("N")) !=
            Recordset(QStringLiteral("select count(*) as N from TbParcelasDam")).inteiro(QStringLiteral("N")))
            r << QStringLiteral("contagem");
        return r;
    }

    // Each unupdated result becomes "dam/parcela:situation number", so two runs compare in order
    // and with their situations.
    static QStringList situacoes(const ResumoAtualizacao& r) {
        QStringList s;
        for (const ResultadoAtualizacao& x : r.naoAtualizadas)
            s << x.dam + '/' + x.parcela + ':' + QString::number(int(x.situacao));
        return s;
    }

    // What the session hands the engine; each test sets what it needs.
    ContextoTributario contexto;
    // msg collects the messages the engine shows; the full run checks that none was shown.
    ScriptMensagens msg;
};

// Each scenario restores the data and runs the one-by-one reference. It restores again and runs
// the batch with the same request. The chunk sizes range from 3 to 5000, which covers one chunk
// holding everything.
TEST_F(Lote, IgualAUmaAUmaEmCadaCenario) {
    struct Cenario {
        const char* nome;
        const char* prefeitura;
        QString condicao;
        QDate data;
        bool dataDeCadaParcela;
        QString imovel;
        bool recodifica;
        int tamanho;
    };
    const QString todas = QStringLiteral("1 = 1");
    const Cenario cenarios[] = {
        {"todas, hoje, sem descontos", "OUTRA", todas, Hoje, false, QString(), false, 7},
        {"todas, data futura, recodificando, um lote só", "OUTRA", todas, QDate(2024, 6, 15), false, QString(), true, 5000},
        {"descontos sem imóvel, data de cada parcela", nullptr, todas, Hoje, true, QString(), true, 3},
        {"descontos com o imóvel (lote e adimplência)", nullptr, QStringLiteral("p.Imovel = '000010'"), Hoje, false,
         Unidade, true, 50},
        {"um contribuinte com o imóvel", nullptr, QStringLiteral("p.Contribuinte = '000001'"), QDate(2024, 7, 1), false,
         Unidade, false, 10},
        {"adimplência que muda durante a execução", nullptr, QStringLiteral("p.Imovel = '000020'"), Hoje, false,
         QStringLiteral("000020"), false, 50},
    };
    for (const Cenario& c : cenarios) {
        SCOPED_TRACE(c.nome);
        // A null prefeitura selects PrefeituraComDescontos, the name the discount scenarios need;
        // "OUTRA" is used in the scenarios named without discounts.
        contexto.nomePrefeitura = c.prefeitura ? QString::fromLatin1(c.prefeitura) : PrefeituraComDescontos;
        PedidoAtualizacao pedido;
        pedido.selecao = SelecaoParcelas::porCondicao(c.condicao);
        pedido.dataPagamento = c.data;
        pedido.dataDeCadaParcela = c.dataDeCadaParcela;
        pedido.imovel = c.imovel;
        pedido.recodifica = c.recodifica;
        pedido.tamanhoLote = c.tamanho;

        restaura();
        const ResumoAtualizacao esperado = umaAUma(c.condicao, pedido);
        // The scenario must update something, or an empty run would compare equal trivially.
        ASSERT_GT(esperado.atualizadas, 0);
        restaura();
        CacheTributario cache(Hoje);
        QList<int> passos;
        // Each progress call must report the total read by the reference run; the steps are
        // collected to check the last one.
        const ResumoAtualizacao lote = AtualizaParcelasEmLote(contexto, pedido, &cache, [&](int a, int t) {
            EXPECT_EQ(t, esperado.lidas);
            passos << a;
        });
        EXPECT_EQ(diferencas(), QStringList()) << c.nome;
        EXPECT_EQ(lote.lidas, esperado.lidas);
        EXPECT_EQ(lote.atualizadas, esperado.atualizadas);
        EXPECT_EQ(lote.pagas, esperado.pagas);
        EXPECT_EQ(situacoes(lote), situacoes(esperado));
        EXPECT_EQ(lote.avisos.lista(), esperado.avisos.lista());
        // value() returns 0 on an empty list, so a run that never reports fails here instead of
        // reading out of range.
        EXPECT_EQ(passos.value(passos.size() - 1), esperado.lidas);
    }
    // The fixture reaches every situation the run can meet.
    restaura();
    contexto.nomePrefeitura = PrefeituraComDescontos;
    PedidoAtualizacao pedido;
    pedido.selecao = SelecaoParcelas::porCondicao(todas);
    pedido.dataPagamento = Hoje;
    CacheTributario cache(Hoje);
    // This run uses the default chunk size and no callback; it is made only to collect every
    // situation reached.
    const ResumoAtualizacao r = AtualizaParcelasEmLote(contexto, pedido, &cache);
    QSet<int> vistas;
    for (const ResultadoAtualizacao& x : r.naoAtualizadas) vistas.insert(int(x.situacao));
    for (SituacaoAtualizacao s : {SituacaoAtualizacao::SemDados, SituacaoAtualizacao::SemReceita, SituacaoAtualizacao::SemFormula,
                                  SituacaoAtualizacao::SemCabecalhoDam, SituacaoAtualizacao::SemIndiceReferencia})
        EXPECT_TRUE(vistas.contains(int(s))) << int(s);
    EXPECT_GT(r.pagas, 0);
    EXPECT_TRUE(msg.mostradas.isEmpty());
}

TEST_F(Lote, PorListaComoAUmaAUma) {
    contexto.nomePrefeitura = QStringLiteral("OUTRA");
    // The batch is expected to update 00000004 for "ÚNICA", while the reference condition names
    // that instalment '00'.
    const QList<QPair<QString, QString>> pedidas{
        {QStringLiteral("00000004"), QStringLiteral("ÚNICA")}, {QStringLiteral("00000001"), QStringLiteral("02")},
        {QStringLiteral("00000001"), QStringLiteral("02")},  // twice: updated once
        {QStringLiteral("00000001"), QStringLiteral("09")},  // no such instalment
        {QStringLiteral("00000005"), QStringLiteral("01")},  // no header
        {QStringLiteral("00000099"), QStringLiteral("01")}};  // nothing at all
    PedidoAtualizacao pedido;
    pedido.selecao = SelecaoParcelas::porLista(pedidas);
    pedido.dataPagamento = Hoje;
    pedido.tamanhoLote = 2;
    const QString condicao = QStringLiteral("(p.Dam, p.Parcela) in (('00000004', '00'), ('00000001', '02'), "
                                            "('00000005', '01'))");
    (void)umaAUma(condicao, pedido);
    restaura();
    CacheTributario cache(Hoje);
    const ResumoAtualizacao r = AtualizaParcelasEmLote(contexto, pedido, &cache);
    EXPECT_EQ(diferencas(), QStringList());
    // Six pairs were requested and the duplicate is read once, so five are read.
    EXPECT_EQ(r.lidas, 5);
    EXPECT_EQ(r.atualizadas, 1);
    // 00000001/02 lacks the index of its reference month.
    EXPECT_EQ(situacoes(r), (QStringList{QStringLiteral("00000001/02:7"), QStringLiteral("00000001/09:6"),
                                         QStringLiteral("00000005/01:5"), QStringLiteral("00000099/01:5")}));
    EXPECT_TRUE(r.avisos.contem(QStringLiteral("Atenção - Não existe a parcela '09' para DAM número 00000001 !")));
}

// A failure in the middle of a chunk's write leaves that chunk as it was;
// the chunks committed before stay.
TEST_F(Lote, FalhaNoLoteDesfazOLoteInteiro) {
    contexto.nomePrefeitura = QStringLiteral("OUTRA");
    PedidoAtualizacao pedido;
    pedido.selecao = SelecaoParcelas::porCondicao(QStringLiteral("p.Receita = '101'"));
    pedido.dataPagamento = Hoje;
    // With chunks of 4, keys 0–3 form the first chunk and keys 4–7 the second, which holds the
    // refused sixth key.
    pedido.tamanhoLote = 4;
    const Recordset chaves(QStringLiteral("select Dam, Parcela from TbParcelasDam where Receita = '101' order by Dam, Parcela"));
    // At least 8 rows are needed so that index 5 exists inside a full second chunk.
    ASSERT_GE(chaves.recordCount(), 8);
    auto chave = [&](int i) {
        return QStringLiteral("('%1', '%2')").arg(chaves.texto(i, QStringLiteral("Dam")), chaves.texto(i, QStringLiteral("Parcela")));
    };
    // The server refuses to change the sixth instalment: the second chunk fails.
    TestDb::executa(QStringLiteral("create trigger TrFalhaForcada before update on TbParcelasDam for each row begin "
                                   "if (new.Dam, new.Parcela) = ") + chave(5) +
                    QStringLiteral(" then signal sqlstate '45000' set message_text = 'falha forçada'; end if; end"));
    CacheTributario cache(Hoje);
    EXPECT_THROW(AtualizaParcelasEmLote(contexto, pedido, &cache), ErroExecucao);
    // EXPECT_THROW does not stop the test, so the trigger is always dropped before the comparisons
    // and before later tests.
    TestDb::executa(QStringLiteral("drop trigger TrFalhaForcada"));
    // No transaction may stay open after the failure.
    EXPECT_FALSE(EmTransacao());
    // The row comparison up to the fourth key selects exactly the first chunk.
    const QString primeiro = QStringLiteral("(p.Dam, p.Parcela) <= ") + chave(3);
    // The first chunk must differ from the originals, which shows that its write was kept, while
    // every later row must equal its original.
    EXPECT_FALSE(diferencas(QStringLiteral("TbParcelasOriginais"), primeiro).isEmpty());  // the first chunk stays
    EXPECT_EQ(diferencas(QStringLiteral("TbParcelasOriginais"), QStringLiteral("not ") + primeiro), QStringList());
}

}  // namespace
