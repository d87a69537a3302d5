// The accounting closing of a notice: the entries of paid instalments with
// fine, interest and active debt, fine and interest as the taxpayer was
// billed them whatever the rules say now, those of the payment day when the
// payment does not cover what a print stored, a discount on the fine or the
// interest coming off that one, the extra revenue lines, closing again, and a
// closing that meets a missing revenue or missing parameters leaving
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
        receita("001", "1", "4");
        receita("002", "5", "4");  // "Eventual"
        receita("003", "1", "0");
    }

    // From the first day late: the fine given, per cent, and interest of 1 %
    // a month.
    static void receita(const char* codigo, const char* periodo, const char* multa) {
        TestDb::executa(QStringLiteral("insert into TbReceitas (Receita, Descricao, Periodo, Atualizar, Faixa_I_1, "
                                       "Faixa_F_1, Aliquota_Multa_F1, Aliquota_Juros_F1) values ('%1', 'R%1', '%2', "
                                       "'0', 1, 99999, %3, 1)")
                            .arg(QLatin1String(codigo), QLatin1String(periodo), QLatin1String(multa)));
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
    // An instalment posted under a notice, with what a print stored.
    struct Postada {
        const char* dam = "00000001";
        const char* parc = "00";
        const char* rec = "001";
        const char* exercicio = "2026";
        const char* vencimento = "2026-03-20";
        const char* valor = "100.00";
        const char* pago = "100.00";
        const char* pagamento = nullptr;  // null: none stored
        const char* cdam = nullptr;
        int qtd = 1;                      // < 0: no DAM header
        QString aviso = Aviso1;
        const char* multa = "0";          // stored by a print
        const char* juros = "0";
        const char* desconto = "0";
        const char* correcao = "0";
        const char* tipoDesconto = "";    // the component of the first discount
        const char* desconto4 = "0";      // the punctuality discount
    };
    static void posta(const Postada& p) {
        auto nulo = [](const char* v) { return v ? QStringLiteral("'%1'").arg(QLatin1String(v)) : QStringLiteral("null"); };
        if (p.qtd >= 0)
            TestDb::executa(QStringLiteral("insert ignore into TbDam (DAM, Receita, Qtd_Parcelas, AnoRef, MesRef) "
                                           "values ('%1', '%2', %3, '2020', '01')")
                                .arg(QLatin1String(p.dam), QLatin1String(p.rec))
                                .arg(p.qtd));
        TestDb::executa(QStringLiteral("insert into TbParcelasDam (Dam, Parcela, Receita, Exercicio, Vencimento, Valor, "
                                       "Valor_pago, Data_Pagamento, Valor_Multa, Valor_Juros, Valor_Desconto1, CDAM, "
                                       "Aviso, Valor_Atualizacao_Monetaria, Tipo_Desconto, Valor_Desconto4) values ('%1', "
                                       "'%2', '%3', '%4', '%5', %6, %7, %8, %9, %10, %11, %12, '%13', %14, '%15', %16)")
                            .arg(QLatin1String(p.dam), QLatin1String(p.parc), QLatin1String(p.rec),
                                 QLatin1String(p.exercicio), QLatin1String(p.vencimento), QLatin1String(p.valor),
                                 QLatin1String(p.pago), nulo(p.pagamento), QLatin1String(p.multa))
                            .arg(QLatin1String(p.juros), QLatin1String(p.desconto), nulo(p.cdam), p.aviso,
                                 QLatin1String(p.correcao), QLatin1String(p.tipoDesconto), QLatin1String(p.desconto4)));
    }
    // The same, paid its whole value unless a value is given.
    static void parcela(const char* dam, const char* parc, const char* rec, const char* exercicio, const char* vencimento,
                        const char* pago, const char* valor = nullptr, const char* cdam = nullptr, int qtd = 1,
                        const QString& aviso = Aviso1) {
        Postada p;
        p.dam = dam;
        p.parc = parc;
        p.rec = rec;
        p.exercicio = exercicio;
        p.vencimento = vencimento;
        p.pago = pago;
        p.valor = valor ? valor : pago;
        p.cdam = cdam;
        p.qtd = qtd;
        p.aviso = aviso;
        posta(p);
    }
    static ResultadoFechamento fecha(const QDate& data, const QString& aviso = Aviso1) {
        return FechaAvisoBaixa({aviso, QStringLiteral("01"), QStringLiteral("001"), data, true});
    }
    // Closes a notice of 09/04/2026 holding the one instalment given, of
    // revenue 001 (fine and interest apart) due 10/03/2026, and checks its
    // entries, which add up to the payment.
    static void fechaEmAbril(Postada p, const char* esperado, const char* nome) {
        NovoAviso(Aviso1, "M", nullptr, "2026-04-09");
        parametros("001", "2026", "1");
        p.vencimento = "2026-03-10";
        posta(p);
        const ResultadoFechamento r = fecha(QDate(2026, 4, 9));
        ASSERT_TRUE(r.sucesso) << nome << ": " << qPrintable(r.mensagem);
        EXPECT_EQ(lancamentos(), QLatin1String(esperado)) << nome;
        EXPECT_EQ(Coluna(QStringLiteral("select sum(Valor) as S from TbEscrituracao"), QStringLiteral("S")),
                  QLatin1String(p.pago))
            << nome;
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

// A value of 100,00 paid on the notice's date: 180 days late gives a fine of
// 4,00 and interest of 6,00 (none of revenue 003), 33 days 4,00 and 1,10, 666
// days 4,00 and 22,20.
TEST_F(Fechamento, LancamentosPorContaComMultaJurosEDividaAtiva) {
    struct Caso {
        const char* nome;
        const char* rec;
        const char* separa;
        bool divida;
        const char* exercicio;
        const char* vencimento;
        const char* pago;
        const char* cdam;
        const char* dataAviso;
        const char* esperado;
    } const casos[] = {
        {"separados", "001", "1", true, "2022", "2021-09-06", "110.00", nullptr, "2022-03-05",
         "001 M001 03 4.00 ; 001 J001 03 6.00 ; 001 P001 3 100.00"},
        {"sem multa", "003", "1", true, "2022", "2021-09-06", "110.00", nullptr, "2022-03-05",
         "003 J003 03 6.00 ; 003 P003 3 104.00"},
        {"juntos", "001", "0", true, "2022", "2021-09-06", "110.00", nullptr, "2022-03-05", "001 P001 3 110.00"},
        {"exercicio anterior vencido", "001", "1", true, "2020", "2020-03-10", "126.20", nullptr, "2022-01-05",
         "001 D001 1 126.20"},
        {"certidao de parcela vencida", "001", "1", true, "2022", "2022-02-10", "105.10", "123", "2022-03-15",
         "001 M001 03 4.00 ; 001 J001 03 1.10 ; 001 P001 3 100.00"},
        {"certidao de parcela a vencer", "001", "1", true, "2022", "2022-04-10", "100.00", "123", "2022-03-15",
         "001 D001 3 100.00"},
        {"eventual", "002", "1", true, "2020", "2020-03-10", "126.20", "123", "2022-01-05",
         "002 M002 01 4.00 ; 002 J002 01 22.20 ; 002 P002 1 100.00"},
        {"sem conta de divida", "001", "1", false, "2020", "2020-03-10", "126.20", nullptr, "2022-01-05",
         "001 M001 01 4.00 ; 001 J001 01 22.20 ; 001 P001 1 100.00"},
    };
    for (const Caso& c : casos) {
        SetUp();
        const QDate data = QDate::fromString(QLatin1String(c.dataAviso), Qt::ISODate);
        NovoAviso(Aviso1, "M", nullptr, c.dataAviso);
        parametros(c.rec, QByteArray::number(data.year()).constData(), c.separa, c.divida);
        parcela("00000001", "00", c.rec, c.exercicio, c.vencimento, c.pago, "100.00", c.cdam);
        const ResultadoFechamento r = fecha(data);
        EXPECT_TRUE(r.sucesso) << c.nome << ": " << qPrintable(r.mensagem);
        EXPECT_EQ(lancamentos(), QLatin1String(c.esperado)) << c.nome;
        EXPECT_EQ(carimbo(), hoje()) << c.nome;
        EXPECT_EQ(Coluna(QStringLiteral("select concat_ws(' ', count(distinct Exercicio), min(Exercicio), min(AnoRef), "
                                        "min(Conta), min(CodBaixa), min(Data)) as E from TbEscrituracao"),
                         QStringLiteral("E")),
                  QStringLiteral("1 2026 %1 01 001 %2").arg(data.year()).arg(QLatin1String(c.dataAviso)))
            << c.nome;
    }
}

// A print stored a fine of 4,00 and interest of 3,00 for a later day. A
// payment that covers them paid them; one that covers less paid the fine and
// interest of the payment day, out of what was paid above the principal; the
// rest is principal, and the entries add up to the payment.
TEST_F(Fechamento, MultaEJurosDoDiaDoPagamento) {
    struct Caso {
        const char* nome;
        const char* pagamento;
        const char* pago;
        const char* desconto;
        const char* esperado;
    } const casos[] = {
        // Before: 4,00, 3,00 and 93,00.
        {"no vencimento pelo valor de face", "2026-03-10", "100.00", "0", "001 P001 4 100.00"},
        {"no vencimento com desconto", "2026-03-10", "95.00", "5.00", "001 P001 4 95.00"},
        // 30 days late: a fine of 4,00 and interest of 1,00 were due.
        {"atrasado pelo devido", "2026-04-09", "105.00", "0",
         "001 M001 04 4.00 ; 001 J001 04 1.00 ; 001 P001 4 100.00"},
        {"atrasado pelo impresso para depois", "2026-04-09", "107.00", "0",
         "001 M001 04 4.00 ; 001 J001 04 3.00 ; 001 P001 4 100.00"},
        {"atrasado pelo valor de face", "2026-04-09", "100.00", "0", "001 P001 4 100.00"},
        {"atrasado pagando parte", "2026-04-09", "102.50", "0",
         "001 M001 04 2.00 ; 001 J001 04 0.50 ; 001 P001 4 100.00"},
    };
    for (const Caso& c : casos) {
        SetUp();
        Postada p;
        p.pagamento = c.pagamento;
        p.pago = c.pago;
        p.desconto = c.desconto;
        p.multa = "4.00";
        p.juros = "3.00";
        fechaEmAbril(p, c.esperado, c.nome);
    }
}

// What the taxpayer was billed is the basis. A print stored a fine of 4,00
// and interest of 6,00 on a value of 100,00 due 10/03/2026, paid 09/04/2026,
// 30 days late, when the rules as they stand give 4,00 and 1,00. The stored
// amounts are booked when what was paid above the principal billed (the value
// with the correction stored, less the discounts) covers them, whatever the
// rules say now or if they are missing; a payment that covers less gets the
// payment day's fine and interest, never above what was paid above the
// principal. Every cent paid is booked once.
TEST_F(Fechamento, MultaEJurosCobradosNaImpressao) {
    struct Caso {
        const char* nome;
        const char* regras;  // run on the revenue after the print
        const char* pago;
        const char* multa;
        const char* juros;
        const char* correcao;
        const char* desconto;
        const char* esperado;
    } const casos[] = {
        // Before: 4,00, 1,00 and 105,00.
        {"cobertura exata", nullptr, "110.00", "4.00", "6.00", "0", "0",
         "001 M001 04 4.00 ; 001 J001 04 6.00 ; 001 P001 4 100.00"},
        // Before: 2,00, 1,00 and 107,00.
        {"regras mudadas desde a impressao", "update TbReceitas set Aliquota_Multa_F1 = 2", "110.00", "4.00", "6.00", "0",
         "0", "001 M001 04 4.00 ; 001 J001 04 6.00 ; 001 P001 4 100.00"},
        // Before: 110,00 of principal.
        {"formula de atualizacao inexistente", "update TbReceitas set FormulaAtu = 'ZZZ'", "110.00", "4.00", "6.00", "0",
         "0", "001 M001 04 4.00 ; 001 J001 04 6.00 ; 001 P001 4 100.00"},
        {"sem faixas de atraso",
         "update TbReceitas set Faixa_I_1 = null, Faixa_F_1 = null, Aliquota_Multa_F1 = null, Aliquota_Juros_F1 = null",
         "110.00", "4.00", "6.00", "0", "0", "001 M001 04 4.00 ; 001 J001 04 6.00 ; 001 P001 4 100.00"},
        // Nothing to recompute from and the stored amounts not covered: all
        // principal.
        {"sem regras pagando menos que o cobrado", "update TbReceitas set FormulaAtu = 'ZZZ'", "105.00", "4.00", "6.00",
         "0", "0", "001 P001 4 105.00"},
        // Before: 4,00, 1,00 and 110,00.
        {"pagamento a maior", nullptr, "115.00", "4.00", "6.00", "0", "0",
         "001 M001 04 4.00 ; 001 J001 04 6.00 ; 001 P001 4 105.00"},
        // Before: 4,00, 1,00 and 101,00.
        {"so juros cobrados", nullptr, "106.00", "0", "6.00", "0", "0", "001 J001 04 6.00 ; 001 P001 4 100.00"},
        // Before: 4,00, 1,00 and 110,00.
        {"correcao cobrada", nullptr, "115.00", "4.00", "6.00", "5.00", "0",
         "001 M001 04 4.00 ; 001 J001 04 6.00 ; 001 P001 4 105.00"},
        // Before: 4,00, 1,00 and 100,00.
        {"desconto cobrado", nullptr, "105.00", "4.00", "6.00", "0", "5.00",
         "001 M001 04 4.00 ; 001 J001 04 6.00 ; 001 P001 4 95.00"},
        // Covering less: the payment day's 4,00 and 1,00, within what was
        // paid above the principal.
        {"acima da face mas menos que o cobrado", nullptr, "105.00", "4.00", "6.00", "0", "0",
         "001 M001 04 4.00 ; 001 J001 04 1.00 ; 001 P001 4 100.00"},
        {"acima da face cobrindo parte do devido no dia", nullptr, "102.50", "4.00", "6.00", "0", "0",
         "001 M001 04 2.00 ; 001 J001 04 0.50 ; 001 P001 4 100.00"},
        {"correcao cobrada paga em parte", nullptr, "112.00", "4.00", "6.00", "5.00", "0",
         "001 M001 04 4.00 ; 001 J001 04 1.00 ; 001 P001 4 107.00"},
        {"pelo valor de face", nullptr, "100.00", "4.00", "6.00", "0", "0", "001 P001 4 100.00"},
        // Nothing stored: the payment day's.
        {"nada cobrado", nullptr, "105.00", "0", "0", "0", "0",
         "001 M001 04 4.00 ; 001 J001 04 1.00 ; 001 P001 4 100.00"},
    };
    for (const Caso& c : casos) {
        SetUp();
        TestDb::executa(QStringLiteral("delete from TbFormulas where Formula = 'ZZZ'"));
        if (c.regras) TestDb::executa(QLatin1String(c.regras));
        Postada p;
        p.pagamento = "2026-04-09";
        p.pago = c.pago;
        p.multa = c.multa;
        p.juros = c.juros;
        p.correcao = c.correcao;
        p.desconto = c.desconto;
        fechaEmAbril(p, c.esperado, c.nome);
    }
}

// A discount granted on the fine or on the interest comes off that one: the
// taxpayer paid that much less of it, and the whole principal. Every other
// discount comes off the principal. A value of 1.000,00 due 10/03/2026 with a
// correction of 250,00, a fine of 25,00 and interest of 18,75 stored by a
// print, paid 09/04/2026 at its net.
TEST_F(Fechamento, DescontoNaParteEmQueFoiConcedido) {
    struct Caso {
        const char* nome;
        const char* desconto;
        const char* tipo;
        const char* desconto4;
        const char* pago;
        const char* esperado;
    } const casos[] = {
        // Before: 25,00, 18,75 and 1.237,50.
        {"na multa", "12.50", "2", "0.00", "1281.25", "001 M001 04 12.50 ; 001 J001 04 18.75 ; 001 P001 4 1250.00"},
        // Before: 25,00, 18,75 and 1.241,25.
        {"nos juros", "8.75", "3", "0.00", "1285.00", "001 M001 04 25.00 ; 001 J001 04 10.00 ; 001 P001 4 1250.00"},
        // Before: 25,00, 18,75 and 1.225,00.
        {"na multa inteira", "25.00", "2", "0.00", "1268.75", "001 J001 04 18.75 ; 001 P001 4 1250.00"},
        {"no principal", "50.00", "1", "0.00", "1243.75", "001 M001 04 25.00 ; 001 J001 04 18.75 ; 001 P001 4 1200.00"},
        {"na atualizacao monetaria", "50.00", "4", "0.00", "1243.75",
         "001 M001 04 25.00 ; 001 J001 04 18.75 ; 001 P001 4 1200.00"},
        {"sem parte indicada", "50.00", "", "0.00", "1243.75",
         "001 M001 04 25.00 ; 001 J001 04 18.75 ; 001 P001 4 1200.00"},
        // Before: 25,00, 18,75 and 1.217,50.
        {"na multa e de pontualidade", "12.50", "2", "20.00", "1261.25",
         "001 M001 04 12.50 ; 001 J001 04 18.75 ; 001 P001 4 1230.00"},
        // Above the fine: the rest comes off the principal. Before: 25,00,
        // 18,75 and 1.220,00.
        {"maior que a multa", "30.00", "2", "0.00", "1263.75", "001 J001 04 18.75 ; 001 P001 4 1245.00"},
    };
    for (const Caso& c : casos) {
        SetUp();
        Postada p;
        p.pagamento = "2026-04-09";
        p.valor = "1000.00";
        p.correcao = "250.00";
        p.multa = "25.00";
        p.juros = "18.75";
        p.desconto = c.desconto;
        p.tipoDesconto = c.tipo;
        p.desconto4 = c.desconto4;
        p.pago = c.pago;
        fechaEmAbril(p, c.esperado, c.nome);
        // The stored amounts stay as they were.
        EXPECT_EQ(Coluna(QStringLiteral("select concat_ws(' ', Valor, Valor_Atualizacao_Monetaria, Valor_Multa, "
                                        "Valor_Juros, Valor_Desconto1, Valor_Desconto4, Tipo_Desconto) as V from "
                                        "TbParcelasDam"),
                         QStringLiteral("V")),
                  QStringLiteral("1000.00 250.00 25.00 18.75 %1 %2 %3")
                      .arg(QLatin1String(c.desconto), QLatin1String(c.desconto4), QLatin1String(c.tipo)))
            << c.nome;
    }
    // Paid less than billed: the payment day's fine (4,00) and interest
    // (1,00), the discount on the fine off the fine. Before: 4,00, 1,00 and
    // 98,00.
    SetUp();
    Postada p;
    p.pagamento = "2026-04-09";
    p.multa = "4.00";
    p.juros = "3.00";
    p.desconto = "2.00";
    p.tipoDesconto = "2";
    p.pago = "103.00";
    fechaEmAbril(p, "001 M001 04 2.00 ; 001 J001 04 1.00 ; 001 P001 4 100.00", "pago a menor com desconto na multa");
}

TEST_F(Fechamento, LinhasDeReceitaDoDamESemCabecalho) {
    NovoAviso(Aviso1, "M", nullptr, "2026-03-05");
    parametros("001", "2026", "1");
    parametros("003", "2026", "0");
    // A DAM of one instalment with a line of 20,00: the line gets it whole.
    // Paid 180 days late: a fine of 4,00 and interest of 6,00.
    parcela("00000001", "00", "001", "2026", "2025-09-06", "110.00", "100.00");
    // A DAM of three instalments with a line of 10,00: 3,33, 3,33 and 3,34.
    parcela("00000002", "01", "001", "2026", "2026-03-20", "40.00", nullptr, nullptr, 3);
    parcela("00000002", "03", "001", "2026", "2026-05-20", "40.00", nullptr, nullptr, 3);
    // An instalment whose DAM has no header is closed all the same.
    parcela("00000009", "00", "003", "2026", "2026-03-20", "7.50", nullptr, nullptr, -1);
    TestDb::executa({QStringLiteral("insert into TbReceitasDam (DAM, Receita, Valor) values ('00000001', '003', 20)"),
                     QStringLiteral("insert into TbReceitasDam (DAM, Receita, Valor) values ('00000002', '003', 10)")});
    ASSERT_TRUE(fecha(QDate(2026, 3, 5)).sucesso);
    EXPECT_EQ(lancamentos(), QStringLiteral("001 M001 03 4.00 ; 001 J001 03 6.00 ; 001 P001 3 80.00 ; 003 P003 3 20.00 ; "
                                            "001 P001 3 36.67 ; 003 P003 3 3.33 ; 001 P001 3 36.66 ; 003 P003 3 3.34 ; "
                                            "003 P003 3 7.50"));
    // Every instalment's entries add up to its payment.
    EXPECT_EQ(Coluna(QStringLiteral("select sum(Valor) as S from TbEscrituracao"), QStringLiteral("S")),
              QStringLiteral("197.50"));

    // Closing again leaves one set, equal to the first.
    const QString primeira = lancamentos();
    ASSERT_TRUE(fecha(QDate(2026, 3, 5)).sucesso);
    EXPECT_EQ(lancamentos(), primeira);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbEscrituracao")), 9);
}

TEST_F(Fechamento, SemPostagensCarimbaSemLancamentos) {
    NovoAviso(Aviso1, "M", nullptr, "2026-03-05");
    NovoAviso(Aviso2, "M", nullptr, "2026-03-05");
    parametros("001", "2026", "0");
    parcela("00000001", "00", "001", "2026", "2026-03-20", "10.00", nullptr, nullptr, 1, Aviso2);
    const ResultadoFechamento r = fecha(QDate(2026, 3, 5));
    EXPECT_TRUE(r.sucesso);
    EXPECT_EQ(lancamentos(), QString());
    EXPECT_EQ(carimbo(), hoje());
    EXPECT_EQ(carimbo(Aviso2), QStringLiteral("- -"));
    // A notice that does not exist is told, nothing written.
    const ResultadoFechamento n = fecha(QDate(2026, 3, 5), QStringLiteral("0000000099"));
    EXPECT_FALSE(n.sucesso);
    EXPECT_EQ(n.mensagem, TextosBaixa::AvisoInexistente(QStringLiteral("0000000099")));
    EXPECT_FALSE(fecha(QDate()).sucesso);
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
        EXPECT_FALSE(r.sucesso) << c.nome;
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
