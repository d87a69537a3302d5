// The instalment update, the bar code and the two update wrappers against
// the database.
#include "Fixtures.h"

#include "support/ScriptMensagens.h"
#include "support/TestDb.h"
#include "tax_engine/AtualizacaoParcela.h"
#include "tax_engine/AuxiliaresDam.h"
#include "tax_engine/CodigoBarras.h"

#include <gtest/gtest.h>

using namespace Fixture;

namespace {

// Shorthand for exact decimals. It dereferences leSql's result without a check, so the text must
// parse, as "12.50" does.
Decimal d(const char* t) { return *Decimal::leSql(QString::fromLatin1(t)); }
const QString Dam1 = QStringLiteral("00000001");
// The run date of the fixture's cache and the "today" handed to the wrappers. It is 61 days after
// the default due date of 2024-03-10.
const QDate Hoje(2024, 5, 10);

class Atualizacao : public ::testing::Test {
protected:
    // Every test starts from empty tables and the same rows: revenue 101 corrected by the UFM, the
    // January and May values of the UFM and the index, and DAM 00000001 with its instalment 00 of
    // 100.00 due 2024-03-10.
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbReceitas"), QStringLiteral("TbFormulas"), QStringLiteral("TbUFM"),
                       QStringLiteral("TbIndice"), QStringLiteral("TbDam"), QStringLiteral("TbParcelasDam"),
                       QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbLote")});
        contexto.exercicioAtual = QStringLiteral("2024");
        contexto.nomePrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE OUTRO LUGAR");
        contexto.convenioFebraban = QStringLiteral("1234");
        Receita r;  // "101": corrected by the UFM, bands 1-30 (2 %, 1 %) and 31-9999 (10 %, 1 %)
        r.atualizar = QStringLiteral("1");
        insere(r);
        // The UFM goes from 2 in the reference month to 2.5 in May, a 25 % correction. The index
        // goes from 1.1 to 1.21, a 10 % correction.
        ufm(QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("2"));
        ufm(QStringLiteral("2024"), QStringLiteral("05"), QStringLiteral("2.5"));
        indice(QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("1.1"));
        indice(QStringLiteral("2024"), QStringLiteral("05"), QStringLiteral("1.21"));
        insere(Dam());
        insere(Parcela());
    }

    // Passes zero fine and interest rates. For a revenue with no update formula, the stored bands
    // then set both, as the tests below show.
    ResultadoAtualizacao atualiza(const QString& parcela, const QDate& pagamento, const QString& receita = QStringLiteral("101"),
                                  const QString& dam = Dam1) {
        return AtualizaParcela(contexto, receita, dam, parcela, Decimal(), Decimal(), pagamento, QString(), &cache);
    }

    // The engine shows nothing: its warnings come back in the results.
    void TearDown() override { EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|')); }

    // What the session hands the engine; each test sets what it needs.
    ContextoTributario contexto;
    // One cache serves every call of a test. Tables changed mid-test are not reread until
    // cache.esquece() is called, as CacheDaExecucaoNaoRelêAsTabelas checks.
    CacheTributario cache{Hoje};
    // Records any message shown during the test; TearDown fails the test if there is one.
    ScriptMensagens msg;
};

TEST_F(Atualizacao, ExemploCompletoEGravaOCodigoDoValorAtualizado) {
    // Paying on 2024-04-24 is 45 days late. That is the second band: a 10 % fine, and 1 % a month
    // gives 1.5 % interest, both on the corrected 125. This yields 12.50 and 1.875, stored as
    // 1.88, and a net of 100 + 25 + 12.50 + 1.88 = 139.38.
    const ResultadoAtualizacao r = atualiza(QStringLiteral("00"), QDate(2024, 4, 24));
    ASSERT_TRUE(r.atualizada());
    EXPECT_TRUE(r.avisos.vazio()) << qPrintable(r.avisos.textos().join('|'));
    EXPECT_EQ(valorParcela(Dam1, "00", "Aliquota_Multa"), Decimal(10));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Multa"), d("12.50"));
    EXPECT_EQ(valorParcela(Dam1, "00", "Aliquota_Juros"), d("1.50"));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Juros"), d("1.88"));
    EXPECT_EQ(valorParcela(Dam1, "00", "Perc_Atualizacao_Monetaria"), Decimal(25));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Atualizacao_Monetaria"), Decimal(25));
    EXPECT_EQ(campoParcela(Dam1, "00", "Data_Para_Pagamento").toDate(), QDate(2024, 4, 24));
    EXPECT_EQ(r.valores.liquido(), d("139.38"));

    // Coding reads the row just written. The expected value field is 139.38 in cents, and the date
    // field is the new payment date.
    const ResultadoCodigoBarras cb = GeraCodigoBarras(contexto, Dam1, QStringLiteral("00"), &cache);
    ASSERT_TRUE(cb.sucesso);
    const QString codigo = campoParcela(Dam1, "00", "StringBarra").toString();
    EXPECT_EQ(codigo, cb.codigo);
    EXPECT_EQ(codigo.mid(4, 11), QStringLiteral("00000013938"));
    EXPECT_EQ(codigo.mid(19, 8), QStringLiteral("20240424"));
    EXPECT_EQ(codigo.right(17), QStringLiteral("00000000000001000"));
    EXPECT_EQ(campoParcela(Dam1, "00", "StringMostra").toString(), cb.linhaDigitavel);

    // A second pass with the same date gives the same row; asked to re-code,
    // it writes the same code in the same statement.
    TestDb::executa(QStringLiteral("update TbParcelasDam set StringBarra = 'x', StringMostra = 'x'"));
    // The trailing true also asks for the bar code. Both code columns were overwritten with 'x'
    // first, so matching codes afterwards show that this call wrote them.
    const ResultadoAtualizacao r2 = AtualizaParcela(contexto, QStringLiteral("101"), Dam1, QStringLiteral("00"),
                                                    Decimal(), Decimal(), QDate(2024, 4, 24), QString(), &cache, true);
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Juros"), d("1.88"));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Atualizacao_Monetaria"), Decimal(25));
    EXPECT_TRUE(r2.codigoBarras.ok);
    EXPECT_EQ(r2.dataParaPagamento, QDate(2024, 4, 24));
    EXPECT_EQ(campoParcela(Dam1, "00", "StringBarra").toString(), cb.codigo);
    EXPECT_EQ(campoParcela(Dam1, "00", "StringMostra").toString(), cb.linhaDigitavel);

    // Through the wrapper, for today: the code follows the new amounts and date.
    const ResumoAtualizacao resumo = AlteraDataPagamento(contexto, Dam1, true, Hoje, QString(), &cache, true);
    ASSERT_EQ(resumo.atualizadas, 1);
    const QString novo = campoParcela(Dam1, "00", "StringBarra").toString();
    // After the wrapper runs for Hoje, the date field reads 2024-05-10. The stored code equals a
    // fresh GeraCodigoBarras, so it follows the newly written amounts.
    EXPECT_EQ(novo.mid(19, 8), QStringLiteral("20240510"));
    EXPECT_EQ(novo, GeraCodigoBarras(contexto, Dam1, QStringLiteral("00"), &cache).codigo);
}

// Revenue 102 corrects by the index and 103 keeps the default "3". Both are paid 15 days late:
// first band, a 2 % fine and 15/30 of 1 % interest.
TEST_F(Atualizacao, CorrecaoPeloIndiceESemCorrecao) {
    Receita porIndice;
    porIndice.receita = QStringLiteral("102");
    porIndice.atualizar = QStringLiteral("2");
    insere(porIndice);
    Receita semCorrecao;
    semCorrecao.receita = QStringLiteral("103");
    insere(semCorrecao);
    Parcela p;
    p.parcela = QStringLiteral("01");
    // Instalment 01 is a second row of the same DAM, so the two cases write to different rows.
    insere(p);

    (void)atualiza(QStringLiteral("00"), QDate(2024, 3, 25), QStringLiteral("102"));  // 15 days
    EXPECT_EQ(valorParcela(Dam1, "00", "Perc_Atualizacao_Monetaria"), Decimal(10));  // 1.21 / 1.1
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Atualizacao_Monetaria"), Decimal(10));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Multa"), d("2.20"));   // 2 % of 110
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Juros"), d("0.55"));   // 0.5 % of 110

    (void)atualiza(QStringLiteral("01"), QDate(2024, 3, 25), QStringLiteral("103"));
    // With no correction the base stays 100: a fine of 2 and interest of 0.50.
    EXPECT_EQ(valorParcela(Dam1, "01", "Valor_Atualizacao_Monetaria"), Decimal());
    EXPECT_EQ(valorParcela(Dam1, "01", "Valor_Multa"), Decimal(2));
    EXPECT_EQ(valorParcela(Dam1, "01", "Valor_Juros"), d("0.50"));
}

TEST_F(Atualizacao, FormulasDeAtualizacao) {
    formula(QStringLiteral("008"), QStringLiteral("0"));
    formula(QStringLiteral("011"), QStringLiteral("0"));
    formula(QStringLiteral("600"), QStringLiteral("1"));
    struct Caso { const char* receita; const char* formula; };
    const Caso casos[] = {{"201", "008"}, {"202", "011"}, {"203", "600"}};
    for (const auto& c : casos) {
        Receita r;
        r.receita = QString::fromLatin1(c.receita);
        r.formulaAtu = QString::fromLatin1(c.formula);
        r.atualizar = QStringLiteral("1");
        insere(r);
    }

    // "008" with rates given: correction, then fine and interest on the corrected value.
    ResultadoAtualizacao r = AtualizaParcela(contexto, QStringLiteral("201"), Dam1, QStringLiteral("00"), Decimal(2),
                                             Decimal(1), QDate(2024, 4, 24), QString(), &cache);
    ASSERT_TRUE(r.atualizada());
    // The given rate of 1 a month over 45 days gives 1.5. The fine is the given 2 % of 125 = 2.50,
    // not the band's 10 %.
    EXPECT_EQ(r.calculo.aliquotaJuros, d("1.5"));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Atualizacao_Monetaria"), Decimal(25));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Multa"), d("2.50"));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Juros"), d("1.88"));
    // ... and through the wrapper, which passes rates 0: the correction alone.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Receita = '201'"));
    // Moving the instalment to revenue 201 makes the wrapper run formula 008 with its zero rates,
    // leaving only the correction.
    EXPECT_TRUE(AlteraDataPagamento(contexto, Dam1, true, Hoje, QString(), &cache).avisos.vazio());
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Atualizacao_Monetaria"), Decimal(25));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Multa"), Decimal());
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Juros"), Decimal());

    // Another internal formula computes nothing, silently; an external one
    // says so. Both overwrite what the row held.
    for (const char* receita : {"202", "203"}) {
        // Nonzero values are set first, so zeros afterwards prove the row was overwritten and not
        // just left alone.
        TestDb::executa(QStringLiteral("update TbParcelasDam set Valor_Multa = 5, Valor_Atualizacao_Monetaria = 5"));
        r = atualiza(QStringLiteral("00"), QDate(2024, 4, 24), QString::fromLatin1(receita));
        EXPECT_TRUE(r.atualizada());
        EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Multa"), Decimal()) << receita;
        EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Atualizacao_Monetaria"), Decimal()) << receita;
        // Only revenue 203, whose formula 600 was inserted with Interna "1", is expected to warn.
        if (QByteArray(receita) == "203") {
            ASSERT_EQ(r.avisos.tamanho(), 1);
            EXPECT_EQ(r.avisos.lista()[0], (Aviso{QStringLiteral("Desenvolver a fórmula externa!"), vbInformation,
                                                  QStringLiteral("Atualiza tributo")}));
        } else {
            EXPECT_TRUE(r.avisos.vazio());
        }
    }
}

// Only the aviso "0000000001" keeps the row unchanged; an empty, non-numeric or "0" aviso still
// lets it be updated.
TEST_F(Atualizacao, ParcelaPagaFicaComoEsta) {
    struct Caso { const char* aviso; bool atualiza; };
    const Caso casos[] = {{"0000000001", false}, {"", true}, {"abc", true}, {"0", true}};
    for (const auto& c : casos) {
        // Each round resets Valor_Multa to 0, so a nonzero fine afterwards shows that this round
        // wrote.
        TestDb::executa(QStringLiteral("update TbParcelasDam set Aviso = '") + QString::fromLatin1(c.aviso) +
                        QStringLiteral("', Valor_Multa = 0"));
        const ResultadoAtualizacao r = atualiza(QStringLiteral("00"), QDate(2024, 4, 24));
        EXPECT_EQ(r.atualizada(), c.atualiza) << c.aviso;
        EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Multa").isZero(), !c.atualiza) << c.aviso;
    }
}

// The stored fine is charged on the value plus the correction as computed:
// 11.19 corrected by the fiscal unit from 3.00 to 3.15 is 11.7495, and 2 %
// of it stores 0.23 (0.24 would be 2 % of 11.19 + 0.56).
TEST_F(Atualizacao, MultaSobreACorrecaoComoCalculada) {
    TestDb::executa(QStringLiteral("update TbUFM set Valor = 3 where Mes = '01'"));
    TestDb::executa(QStringLiteral("update TbUFM set Valor = 3.15 where Mes = '05'"));
    TestDb::executa(QStringLiteral("update TbParcelasDam set Valor = 11.19"));
    // The interest is 14/30 of 1 % on 11.7495, which is about 0.0548 and is stored as 0.05.
    const ResultadoAtualizacao r = atualiza(QStringLiteral("00"), QDate(2024, 3, 24));  // 14 days: 2 %, 1 %
    ASSERT_TRUE(r.atualizada());
    // 3.15 / 3 is a 5 % correction. 5 % of 11.19 is 0.5595, stored as 0.56.
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Atualizacao_Monetaria"), d("0.56"));
    EXPECT_EQ(valorParcela(Dam1, "00", "Perc_Atualizacao_Monetaria"), Decimal(5));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Multa"), d("0.23"));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Juros"), d("0.05"));
}

TEST_F(Atualizacao, UnicaEhAParcelaZeroZero) {
    // "única" is accepted as instalment "00", and the result reports the number actually used.
    const ResultadoAtualizacao r = atualiza(QStringLiteral("única"), QDate(2024, 4, 24));
    EXPECT_TRUE(r.atualizada());
    EXPECT_EQ(r.parcela, QStringLiteral("00"));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Multa"), d("12.50"));
}

TEST_F(Atualizacao, SemIndiceDoMesDeReferenciaNaoEncerraNemGrava) {
    // Removes the index of January, the DAM's reference month. The wrapper then runs over both
    // instalments, 00 and the 01 inserted next.
    TestDb::executa(QStringLiteral("delete from TbIndice where Mes = '01'"));
    Parcela p;
    p.parcela = QStringLiteral("01");
    insere(p);

    const ResumoAtualizacao resumo = AlteraDataPagamento(contexto, Dam1, true, Hoje, QString(), &cache);
    EXPECT_FALSE(msg.encerrou());
    // One warning for the run, not one per instalment.
    ASSERT_EQ(resumo.avisos.tamanho(), 1) << qPrintable(resumo.avisos.textos().join('|'));
    EXPECT_EQ(resumo.avisos.lista()[0],
              (Aviso{QStringLiteral("Atenção - O Indice de reajuste para o exercício 2024 e mês 01 não existe na tabela "
                                    "de Indice!"),
                     vbCritical, QStringLiteral("Consulta Indice atual")}));
    EXPECT_EQ(resumo.atualizadas, 0);
    ASSERT_EQ(resumo.naoAtualizadas.size(), 2);
    for (const auto& r : resumo.naoAtualizadas) EXPECT_EQ(r.situacao, SituacaoAtualizacao::SemIndiceReferencia);
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Atualizacao_Monetaria"), Decimal());
    // The payment date keeps its stored 2024-03-10: a failed update does not advance it.
    EXPECT_EQ(campoParcela(Dam1, "00", "Data_Para_Pagamento").toDate(), QDate(2024, 3, 10));
}

// With the TbDam header deleted, both instalments stay in the table. Each comes back as
// SemCabecalhoDam with its DAM number, and no warning is raised.
TEST_F(Atualizacao, DamSemCabecalhoNaoApagaAsParcelas) {
    Parcela p;
    p.parcela = QStringLiteral("01");
    insere(p);
    TestDb::executa(QStringLiteral("delete from TbDam"));

    const ResumoAtualizacao resumo =
        AtualizaParcelasEmAberto(contexto, QStringLiteral("000001"), QString(), Hoje, &cache);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbParcelasDam")), 2);
    ASSERT_EQ(resumo.naoAtualizadas.size(), 2);
    for (const auto& r : resumo.naoAtualizadas) {
        EXPECT_EQ(r.situacao, SituacaoAtualizacao::SemCabecalhoDam);
        EXPECT_EQ(r.dam, Dam1);
    }
    EXPECT_FALSE(resumo.completo());
    EXPECT_TRUE(resumo.avisos.vazio());
}

TEST_F(Atualizacao, ValorZeroDeUfmOuIndiceEhFaltante) {
    // The current index stored as 0 is a month not filled in, not a loss of 100 %.
    TestDb::executa(QStringLiteral("update TbIndice set Valor = 0 where Mes = '05'"));
    TestDb::executa(QStringLiteral("update TbIndice set Valor = 1 where Mes = '01'"));
    Receita porIndice;
    porIndice.receita = QStringLiteral("102");
    porIndice.atualizar = QStringLiteral("2");
    insere(porIndice);
    // Paying on the due date itself leaves no fine or interest, so the zero May index is the only
    // thing to notice.
    ResultadoAtualizacao r = atualiza(QStringLiteral("00"), QDate(2024, 3, 10), QStringLiteral("102"));
    EXPECT_TRUE(r.avisos.contem(QStringLiteral("Atenção - O Índice de reajuste para o exercício 2024 e mês 05 não foi informada!")));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Atualizacao_Monetaria"), Decimal());

    // The same for the fiscal unit of the reference month.
    CacheTributario outra(Hoje);
    // A cache of its own is passed below, so these UFM values are read afresh rather than taken
    // from rows the fixture's cache may hold.
    TestDb::executa(QStringLiteral("update TbUFM set Valor = 0 where Mes = '01'"));
    TestDb::executa(QStringLiteral("update TbUFM set Valor = 1 where Mes = '05'"));
    r = AtualizaParcela(contexto, QStringLiteral("101"), Dam1, QStringLiteral("00"), Decimal(), Decimal(),
                        QDate(2024, 3, 10), QString(), &outra);
    // The UFM warning carries a carriage return and then the DAM number.
    EXPECT_TRUE(r.avisos.contem(QStringLiteral("Atenção - A tabela de UFM para o exercício 2024 e mês 01 não existe na "
                                               "tabela de UFM!\rDAM 00000001")));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Atualizacao_Monetaria"), Decimal());
}

// Each missing piece gives its own situation and a single critical warning. Revenue 104 names
// formula 777, which is never inserted.
TEST_F(Atualizacao, MensagensDeReceitaFormulaEParcelaFaltantes) {
    Receita r;
    r.receita = QStringLiteral("104");
    r.formulaAtu = QStringLiteral("777");
    insere(r);
    struct Caso { const char* receita; const char* parcela; SituacaoAtualizacao situacao; const char* texto; const char* titulo; };
    const Caso casos[] = {
        {"999", "00", SituacaoAtualizacao::SemReceita, "Erro - Não existe uma receita com o código '999'", "Calcula Tributo"},
        {"104", "00", SituacaoAtualizacao::SemFormula, "Erro - Não existe uma fórmula com o código '777'", "Calcula Tributo"},
        {"101", "05", SituacaoAtualizacao::SemParcela, "Atenção - Não existe a parcela '05' para DAM número 00000001 !",
         "Atualiza Tributo"},
    };
    for (const auto& c : casos) {
        const ResultadoAtualizacao res = atualiza(QString::fromLatin1(c.parcela), QDate(2024, 4, 24), QString::fromLatin1(c.receita));
        EXPECT_EQ(res.situacao, c.situacao);
        ASSERT_EQ(res.avisos.tamanho(), 1);
        EXPECT_EQ(res.avisos.lista()[0], (Aviso{QString::fromUtf8(c.texto), vbCritical, QString::fromUtf8(c.titulo)}));
    }
    // None of the failing calls wrote a fine to instalment 00.
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Multa"), Decimal());
    // Empty DAM or revenue: nothing at all.
    const ResultadoAtualizacao vazio = atualiza(QStringLiteral("00"), Hoje, QString());
    EXPECT_EQ(vazio.situacao, SituacaoAtualizacao::SemDados);
    EXPECT_TRUE(vazio.avisos.vazio());
}

// A stored payment date later than the requested one is kept; an earlier one moves up to it; a
// null one stays null (read back as an invalid QDate).
TEST_F(Atualizacao, DataParaPagamentoSoAvanca) {
    struct Caso { const char* parcela; const char* gravada; QDate esperada; };
    const Caso casos[] = {{"01", nullptr, QDate()}, {"02", "2024-03-01", QDate(2024, 4, 24)},
                          {"03", "2024-04-24", QDate(2024, 4, 24)}, {"04", "2024-05-01", QDate(2024, 5, 1)}};
    for (const auto& c : casos) {
        Parcela p;
        p.parcela = QString::fromLatin1(c.parcela);
        // A null QString makes the fixture write Data_Para_Pagamento as null.
        p.dataPagamento = c.gravada ? QString::fromLatin1(c.gravada) : QString();
        insere(p);
        (void)atualiza(p.parcela, QDate(2024, 4, 24));
        EXPECT_EQ(campoParcela(Dam1, p.parcela, "Data_Para_Pagamento").toDate(), c.esperada) << c.parcela;
    }
}

class Descontos : public Atualizacao {
protected:
    // Adds DAM 00000010 on property 000010, whose lot 00010 has a wall and no sidewalk. It sits
    // under revenue 105, with percentages of 10, 5, 2 and 3 for the due date, wall, sidewalk and
    // punctuality.
    void SetUp() override {
        Atualizacao::SetUp();
        Receita r;
        r.receita = QStringLiteral("105");
        r.descVencto = QStringLiteral("10");
        r.descMuro = QStringLiteral("5");
        r.descCalcada = QStringLiteral("2");
        r.descAdimplencia = QStringLiteral("3");
        insere(r);
        TestDb::executa(QStringLiteral("insert into TbLote (Lote, Area, Fecho, Passeio) values ('00010', 300, '1', '0')"));
        TestDb::executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote) values ('000010', '00010')"));
        Dam dam;
        dam.dam = QStringLiteral("00000010");
        dam.imovel = QStringLiteral("000010");
        dam.receita = QStringLiteral("105");
        insere(dam);
    }
    // Each instalment is due and priced on the same date. It starts with 7.77 in the third
    // discount, so a test can see whether the sidewalk rule overwrote it.
    Parcela parcela(const char* numero, const char* vencimento) {
        Parcela p;
        p.dam = QStringLiteral("00000010");
        p.parcela = QString::fromLatin1(numero);
        p.imovel = QStringLiteral("000010");
        p.receita = QStringLiteral("105");
        p.vencimento = p.dataPagamento = QString::fromLatin1(vencimento);
        p.descontos = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("7.77"), QStringLiteral("0")};
        return p;
    }
    const QString Dam10 = QStringLiteral("00000010");
};

TEST_F(Descontos, SoParaAPrefeituraQueOsConcede) {
    // The fixture's municipality is not PrefeituraComDescontos, so this first run must leave the
    // discount columns as inserted.
    insere(parcela("00", "2024-05-20"));
    // Another municipality: the discount columns are not touched.
    (void)AtualizaParcelasEmAberto(contexto, QString(), QStringLiteral("000010"), Hoje, &cache);
    EXPECT_EQ(valorParcela(Dam10, "00", "Valor_Desconto1"), Decimal());
    EXPECT_EQ(valorParcela(Dam10, "00", "Valor_Desconto3"), d("7.77"));

    contexto.nomePrefeitura = PrefeituraComDescontos;
    const ResumoAtualizacao resumo =
        AtualizaParcelasEmAberto(contexto, QString(), QStringLiteral("000010"), Hoje, &cache);
    EXPECT_EQ(resumo.atualizadas, 1);
    EXPECT_EQ(valorParcela(Dam10, "00", "Valor_Desconto1"), Decimal(10));   // due date not passed
    EXPECT_EQ(valorParcela(Dam10, "00", "Valor_Desconto2"), Decimal(5));    // the lot has a wall
    EXPECT_EQ(valorParcela(Dam10, "00", "Valor_Desconto3"), d("7.77"));     // no sidewalk: a 0 keeps the stored one
    EXPECT_EQ(valorParcela(Dam10, "00", "Valor_Desconto4"), Decimal(3));    // nothing overdue at the issue date

    // Through AlteraDataPagamento there is no unit: no lot or punctuality discount.
    Parcela p = parcela("01", "2024-05-20");
    // Instalment 01 starts with its third discount at 0.
    p.descontos[2] = QStringLiteral("0");
    insere(p);
    // Marking 00 invalid for payment leaves 01 as the only instalment the wrapper updates.
    TestDb::executa(QStringLiteral("update TbParcelasDam set ValidoParaPagto = 'N' where Parcela = '00'"));
    (void)AlteraDataPagamento(contexto, Dam10, true, Hoje, QString(), &cache);
    EXPECT_EQ(valorParcela(Dam10, "01", "Valor_Desconto1"), Decimal(10));
    EXPECT_EQ(valorParcela(Dam10, "01", "Valor_Desconto2"), Decimal());
    EXPECT_EQ(valorParcela(Dam10, "01", "Valor_Desconto4"), Decimal());
}

// Three instalments carry a manual first discount of 42: one granted today, one granted yesterday,
// and one overdue.
TEST_F(Descontos, DescontoManualDeHojeFicaEVencidoPerdeODesconto) {
    contexto.nomePrefeitura = PrefeituraComDescontos;
    Parcela hoje = parcela("00", "2024-05-20");
    hoje.descontos[0] = QStringLiteral("42");
    hoje.dataDesconto = QStringLiteral("2024-05-10");
    insere(hoje);
    Parcela ontem = parcela("01", "2024-05-20");
    ontem.descontos[0] = QStringLiteral("42");
    ontem.dataDesconto = QStringLiteral("2024-05-09");
    insere(ontem);
    // Due 2024-05-01, before Hoje, so it is overdue on the run date.
    Parcela vencida = parcela("02", "2024-05-01");
    vencida.descontos[0] = QStringLiteral("42");
    insere(vencida);
    // An overdue unpaid instalment of an earlier DAM of the unit, due before
    // this DAM was issued: no punctuality discount.
    Dam antigo;
    // Every DAM here keeps the default issue date 2024-01-15, which is after the 2023-12-01 due
    // date of this old instalment.
    antigo.dam = QStringLiteral("00000009");
    antigo.imovel = QStringLiteral("000010");
    insere(antigo);
    Parcela antiga = parcela("00", "2023-12-01");
    antiga.dam = antigo.dam;
    antiga.receita = QStringLiteral("101");
    insere(antiga);

    // Both manual discounts were granted on the fine.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Tipo_Desconto = '2' where Parcela in ('00', '01')"));

    (void)AtualizaParcelasEmAberto(contexto, QString(), QStringLiteral("000010"), Hoje, &cache);
    // Today's 42 stays. Yesterday's is replaced by the due-date discount of 10.
    EXPECT_EQ(valorParcela(Dam10, "00", "Valor_Desconto1"), Decimal(42));
    EXPECT_EQ(valorParcela(Dam10, "01", "Valor_Desconto1"), Decimal(10));
    // Today's grant keeps its component; yesterday's gave way to the due-date
    // discount, which is on the principal.
    EXPECT_EQ(campoParcela(Dam10, "00", "Tipo_Desconto").toString(), QStringLiteral("2"));
    EXPECT_EQ(campoParcela(Dam10, "01", "Tipo_Desconto").toString(), QStringLiteral("0"));
    (void)AtualizaParcela(contexto, QStringLiteral("105"), Dam10, QStringLiteral("00"), Decimal(), Decimal(), Hoje,
                          QString(), &cache);
    // Updating instalment 00 alone a second time still keeps its type '2'.
    EXPECT_EQ(campoParcela(Dam10, "00", "Tipo_Desconto").toString(), QStringLiteral("2"));
    // The overdue instalment gets neither the due-date discount nor the wall discount.
    EXPECT_EQ(valorParcela(Dam10, "02", "Valor_Desconto1"), Decimal());
    EXPECT_EQ(valorParcela(Dam10, "02", "Valor_Desconto2"), Decimal());
    // The old unpaid debt removes the punctuality discount from every instalment of this DAM.
    for (const char* n : {"00", "01", "02"}) EXPECT_EQ(valorParcela(Dam10, n, "Valor_Desconto4"), Decimal()) << n;
}

TEST_F(Descontos, LiquidoNegativoCodificaZero) {
    contexto.nomePrefeitura = PrefeituraComDescontos;
    // A 100 % due-date discount pushes the net below zero once the other discounts are taken too.
    TestDb::executa(QStringLiteral("update TbReceitas set DescontoVencto = 100 where Receita = '105'"));
    insere(parcela("00", "2024-05-20"));
    const ResumoAtualizacao resumo =
        AtualizaParcelasEmAberto(contexto, QString(), QStringLiteral("000010"), Hoje, &cache);
    ASSERT_EQ(resumo.atualizadas, 1);
    // 100 - 100 - 5 (wall) - 7.77 - 3 (punctuality)
    EXPECT_EQ(Decimal::leSql(Recordset(QStringLiteral(
                  "select Valor + Valor_Atualizacao_Monetaria + Valor_Multa + Valor_Juros - Valor_Desconto1 - "
                  "Valor_Desconto2 - Valor_Desconto3 - Valor_Desconto4 as L from TbParcelasDam where Dam = '00000010'")).valor(QStringLiteral("L"))).value_or(Decimal()),
              d("-15.77"));
    (void)GeraCodigoBarras(contexto, Dam10, QStringLiteral("00"), &cache);
    // The negative net is coded as eleven zeros in the value field.
    EXPECT_EQ(campoParcela(Dam10, "00", "StringBarra").toString().mid(4, 11), QStringLiteral("00000000000"));
}

// SomaDebitosVencidos returns true when the property has nothing overdue on the given date.
TEST_F(Atualizacao, SomaDebitosVencidos) {
    const QString cci = QStringLiteral("000020");
    EXPECT_TRUE(SomaDebitosVencidos(cci, Hoje));  // no DAM at all
    Dam dam;
    dam.dam = QStringLiteral("00000020");
    dam.imovel = cci;
    insere(dam);
    struct Caso { const char* parcela; const char* vencimento; const char* valor; const char* desconto; const char* pago; const char* valido; };
    // Each row is left out for the reason noted beside it, so the result stays true after they are
    // inserted.
    const Caso casos[] = {
        {"01", "2024-05-10", "50", "0", "0", "S"},   // due on the date itself: not overdue
        {"02", "2024-04-01", "50", "0", "50", "S"},  // paid
        {"03", "2024-04-01", "50", "0", "0", "N"},   // not valid for payment
        {"04", "2024-04-01", "30", "30", "0", "S"},  // nets to 0
    };
    for (const auto& c : casos) {
        Parcela p;
        p.dam = dam.dam;
        p.parcela = QString::fromLatin1(c.parcela);
        p.vencimento = QString::fromLatin1(c.vencimento);
        p.valor = QString::fromLatin1(c.valor);
        p.descontos[0] = QString::fromLatin1(c.desconto);
        p.valorPago = QString::fromLatin1(c.pago);
        p.valido = QString::fromLatin1(c.valido);
        insere(p);
    }
    EXPECT_TRUE(SomaDebitosVencidos(cci, Hoje));
    Parcela devida;
    devida.dam = dam.dam;
    devida.parcela = QStringLiteral("05");
    devida.vencimento = QStringLiteral("2024-05-09");
    // One cent due the day before Hoje is enough to make the result false. On 2024-05-09 the same
    // instalment is due that very day, and so is not yet overdue.
    devida.valor = QStringLiteral("0.01");
    insere(devida);
    EXPECT_FALSE(SomaDebitosVencidos(cci, Hoje));
    EXPECT_TRUE(SomaDebitosVencidos(cci, QDate(2024, 5, 9)));
}

TEST_F(Atualizacao, CacheDaExecucaoNaoRelêAsTabelas) {
    (void)atualiza(QStringLiteral("00"), QDate(2024, 4, 24));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Multa"), d("12.50"));
    // A run keeps what it read: the band and the UFM changed meanwhile are
    // seen only once the run forgets its rows.
    TestDb::executa(QStringLiteral("update TbReceitas set Aliquota_Multa_F2 = 20"));
    TestDb::executa(QStringLiteral("update TbUFM set Valor = 4 where Mes = '05'"));
    (void)atualiza(QStringLiteral("00"), QDate(2024, 4, 24));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Multa"), d("12.50"));
    cache.esquece();
    (void)atualiza(QStringLiteral("00"), QDate(2024, 4, 24));
    // After esquece, the UFM goes from 2 to 4, a 100 % correction on a base of 200. The new 20 %
    // band then gives a fine of 40.
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Atualizacao_Monetaria"), Decimal(100));
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Multa"), Decimal(40));
}

TEST_F(Atualizacao, AlteraDataPagamentoDeUmaParcelaAtualizaTodasAsAbertas) {
    struct Nova { const char* parcela; const char* valido; const char* pago; };
    for (const Nova& n : {Nova{"01", "S", "0"}, Nova{"02", "S", "0"}, Nova{"03", "N", "0"}}) {
        Parcela p;
        p.parcela = QString::fromLatin1(n.parcela);
        p.valido = QString::fromLatin1(n.valido);
        p.valorPago = QString::fromLatin1(n.pago);
        insere(p);
    }
    // A null Valor_pago on 00 excludes it, just as being invalid excludes 03, which leaves lidas
    // at 2.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Valor_pago = null where Parcela = '00'"));

    const ResumoAtualizacao resumo =
        AlteraDataPagamento(contexto, Dam1, false, QDate(2024, 4, 24), QStringLiteral("01"), &cache);
    EXPECT_EQ(resumo.lidas, 2);
    // With the switch off, only the named instalment 01 gets the new date. 02 is updated at its
    // own stored date.
    EXPECT_EQ(campoParcela(Dam1, "01", "Data_Para_Pagamento").toDate(), QDate(2024, 4, 24));
    EXPECT_EQ(campoParcela(Dam1, "02", "Data_Para_Pagamento").toDate(), QDate(2024, 3, 10));
    EXPECT_EQ(valorParcela(Dam1, "01", "Aliquota_Multa"), Decimal(10));      // 45 days
    // 02 is paid on its own due date, so it has no fine, yet its correction is still 25.
    EXPECT_EQ(valorParcela(Dam1, "02", "Aliquota_Multa"), Decimal());        // paid on its own date
    EXPECT_EQ(valorParcela(Dam1, "02", "Valor_Atualizacao_Monetaria"), Decimal(25));
    EXPECT_EQ(valorParcela(Dam1, "03", "Valor_Atualizacao_Monetaria"), Decimal());  // not valid
    EXPECT_EQ(valorParcela(Dam1, "00", "Valor_Atualizacao_Monetaria"), Decimal());  // Valor_pago null

    // With the switch on every open instalment is updated for today.
    (void)AlteraDataPagamento(contexto, Dam1, true, Hoje, QString(), &cache);
    EXPECT_EQ(campoParcela(Dam1, "02", "Data_Para_Pagamento").toDate(), Hoje);
    // 2024-03-10 to 2024-05-10 is 61 days, which falls in the second band.
    EXPECT_EQ(valorParcela(Dam1, "02", "Aliquota_Multa"), Decimal(10));      // 61 days
}

TEST_F(Atualizacao, AtualizaParcelasEmAbertoEscolheContribuinteOuImovel) {
    // Taxpayer "0" with no property reads nothing.
    EXPECT_EQ(AtualizaParcelasEmAberto(contexto, QStringLiteral("0"), QString(), Hoje, &cache).lidas, 0);
    Parcela outro;
    outro.parcela = QStringLiteral("01");
    outro.contribuinte = QStringLiteral("000002");
    outro.imovel = QStringLiteral("000030");
    insere(outro);
    QList<QPair<int, int>> passos;
    const ResumoAtualizacao r =
        AtualizaParcelasEmAberto(contexto, QStringLiteral("000001"), QStringLiteral("000030"), Hoje, &cache,
                                 [&](int a, int t) { passos << qMakePair(a, t); });
    // Given both a taxpayer and a property, one instalment is read, and the progress callback runs
    // once with 1 and 1.
    EXPECT_EQ(r.lidas, 1);
    EXPECT_EQ(passos, (QList<QPair<int, int>>{{1, 1}}));
    // With the property alone, instalment 01 is read and gets the 25 % correction.
    EXPECT_EQ(AtualizaParcelasEmAberto(contexto, QStringLiteral("0"), QStringLiteral("000030"), Hoje, &cache).lidas, 1);
    EXPECT_EQ(valorParcela(Dam1, "01", "Valor_Atualizacao_Monetaria"), Decimal(25));
}

class CodigoBarrasBanco : public Atualizacao {
protected:
    // Rows of DAM 12345678 payable on 2025-01-31 by default; passing nullptr leaves the payment
    // date null.
    void inserePronta(const char* parcela, const char* valor, const char* data = "2025-01-31") {
        Parcela p;
        p.dam = QStringLiteral("12345678");
        p.parcela = QString::fromLatin1(parcela);
        p.valor = QString::fromLatin1(valor);
        p.dataPagamento = data ? QString::fromLatin1(data) : QString();
        insere(p);
    }
};

TEST_F(CodigoBarrasBanco, GravaCodigoELinhaDeCadaParcela) {
    contexto.convenioFebraban = QStringLiteral("4321");
    // Instalments 01 and 03 share a value and a date, so their expected codes differ only where
    // the instalment number enters.
    inserePronta("01", "0.22");
    inserePronta("02", "104.10");
    inserePronta("03", "0.22");
    struct Caso { const char* parcela; const char* codigo; const char* linha; };
    const Caso casos[] = {
        {"01", "81600000000002243212025013100000012345678001", "81600000000-9 00224321202-0 50131000000-2 12345678001-4"},
        {"02", "81670000001041043212025013100000012345678002", "81670000001-0 04104321202-0 50131000000-2 12345678002-2"},
        {"03", "81660000000002243212025013100000012345678003", "81660000000-3 00224321202-0 50131000000-2 12345678003-0"},
    };
    for (const auto& c : casos) {
        const ResultadoCodigoBarras r =
            GeraCodigoBarras(contexto, QStringLiteral("12345678"), QString::fromLatin1(c.parcela), &cache);
        EXPECT_TRUE(r.sucesso);
        EXPECT_EQ(campoParcela(QStringLiteral("12345678"), c.parcela, "StringBarra").toString(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(campoParcela(QStringLiteral("12345678"), c.parcela, "StringMostra").toString(), QString::fromLatin1(c.linha));
    }
    // An instalment that does not exist is skipped silently.
    const ResultadoCodigoBarras r =
        GeraCodigoBarras(contexto, QStringLiteral("12345678"), QStringLiteral("09"), &cache);
    // A missing instalment reports encontrada false and raises no warning.
    EXPECT_FALSE(r.encontrada);
    EXPECT_TRUE(r.avisos.vazio());
}

TEST_F(CodigoBarrasBanco, SemCodigoQuandoNaoCabeNoLeiaute) {
    inserePronta("01", "10.00");
    inserePronta("02", "10.00");
    inserePronta("03", "1000000000.00");
    inserePronta("04", "10.00", nullptr);
    // The 'antigo' mark lets the final count show that no row was overwritten.
    TestDb::executa(QStringLiteral("update TbParcelasDam set StringBarra = 'antigo' where Dam = '12345678'"));

    // A wrong agreement code: nothing written, and one warning for the run.
    contexto.convenioFebraban = QStringLiteral("123");
    // The warnings of both calls are joined; the joined list must hold exactly one.
    Avisos avisos;
    for (const char* p : {"01", "02"}) {
        const ResultadoCodigoBarras r =
            GeraCodigoBarras(contexto, QStringLiteral("12345678"), QString::fromLatin1(p), &cache);
        EXPECT_FALSE(r.sucesso);
        avisos.junta(r.avisos);
    }
    ASSERT_EQ(avisos.tamanho(), 1);
    EXPECT_TRUE(avisos.lista()[0].texto.contains(QStringLiteral("quatro dígitos")));
    EXPECT_TRUE(avisos.lista()[0].texto.contains(QStringLiteral("O código de barras não foi gerado.")));
    EXPECT_EQ(avisos.lista()[0].estilo, int(vbExclamation));
    EXPECT_EQ(avisos.lista()[0].titulo, QStringLiteral("Código de Barras"));

    contexto.convenioFebraban = QStringLiteral("1234");
    // With a valid agreement, 1,000,000,000.00 does not fit the layout. The warning shows the
    // amount in Brazilian format.
    const ResultadoCodigoBarras grande =
        GeraCodigoBarras(contexto, QStringLiteral("12345678"), QStringLiteral("03"), &cache);
    EXPECT_FALSE(grande.sucesso);
    EXPECT_TRUE(grande.avisos.contem(QStringLiteral("1.000.000.000,00")));
    // Instalment 04 has no payment date, so no code is made.
    const ResultadoCodigoBarras semData =
        GeraCodigoBarras(contexto, QStringLiteral("12345678"), QStringLiteral("04"), &cache);
    EXPECT_FALSE(semData.sucesso);
    EXPECT_TRUE(semData.avisos.contem(QStringLiteral("data para pagamento")));
    // All four rows still hold 'antigo'.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbParcelasDam where Dam = '12345678' and StringBarra = 'antigo'")), 4);
}

}  // namespace
