// The instalment agreement as plain logic: the instalment value and its
// rounding against figures worked out by hand, the texts the agreement
// builds, the debts it reads, and the confirmation: notice, settlement and
// agreement DAM written together, or, refused anywhere, nothing at all.
#include "ParcelamentoTeste.h"

#include "collection/BaixaParcela.h"
#include "dam/DamParcelamento.h"
#include "dam/GravacaoDam.h"
#include "dam/Vencimentos.h"

using namespace ParcelamentoTeste;

namespace {

QString Data(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// ---- pure computation

TEST(ValordaParcela, ArredondamentoEQuantidadeComoFeitosAMao) {
    struct Caso {
        const char* debito;
        int pedidas;
        const char* minimo;
        const char* valor;
        int quantidade;
        bool reduzida;
    } casos[] = {
        {"1000.00", 25, "50.00", "50.00", 20, true},     // 1000 / 50 = 20 instalments at most
        {"1000.00", 10, "50.00", "100.00", 10, false},
        {"30.00", 5, "50.00", "30.00", 1, true},         // below the minimum: one instalment
        {"100.00", 3, "10.00", "33.33", 3, false},
        {"100.00", 100, "25.40", "25.00", 4, true},       // the minimum counts as 25
        {"100.00", 100, "25.50", "33.33", 3, true},       // 25,50 counts as 26 (the even one)
        {"96.00", 100, "24.50", "24.00", 4, true},        // 24,50 counts as 24 (the even one), not 25
        {"5000.00", 9, "1000.00", "1000.00", 5, true},
        {"7.00", 9, "0.00", "1.00", 7, true},             // a minimum of 0 counts as 1
        {"100.00", 0, "10.00", "100.00", 1, false},       // a count of 0 counts as 1
        {"100.01", 2, "1.00", "50.00", 2, false},         // 50,005: the half cent to the even cent
        {"100.03", 2, "1.00", "50.02", 2, false},         // 50,015
        {"0.10", 4, "0.00", "0.10", 1, true},             // 0,10 / 1: the count falls to 1
        {"1.10", 4, "0.00", "1.10", 1, true},
        {"572.00", 3, "10.00", "190.67", 3, false},
        {"-20.00", 3, "10.00", "-20.00", 1, true},        // a total below zero allows one instalment
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.debito) + " / " + std::to_string(c.pedidas) + " min " + c.minimo);
        const ValorParcelaAcordo v = ValordaParcela(d(c.debito), c.pedidas, d(c.minimo));
        EXPECT_EQ(v.valor.toSql(), QString::fromLatin1(c.valor));
        EXPECT_EQ(v.quantidade, c.quantidade);
        EXPECT_EQ(v.reduzida, c.reduzida);
    }
    // Half to the even cent or whole, either sign.
    EXPECT_EQ(ArredondaPar(d("0.125"), 2).toSql(3), QStringLiteral("0.120"));
    EXPECT_EQ(ArredondaPar(d("0.135"), 2).toSql(3), QStringLiteral("0.140"));
    EXPECT_EQ(ArredondaPar(d("-0.125"), 2).toSql(3), QStringLiteral("-0.120"));
    EXPECT_EQ(ArredondaPar(d("2.5"), 0).toSql(0), QStringLiteral("2"));
    EXPECT_EQ(ArredondaPar(d("3.5"), 0).toSql(0), QStringLiteral("4"));
    EXPECT_EQ(ArredondaPar(d("3.50000001"), 0).toSql(0), QStringLiteral("4"));
}

TEST(TextosParcelamento, ReceitasSelecaoDoTermoEObservacaoDoAviso) {
    EXPECT_EQ(PegaReceita({s("001"), s("002")}, false), s("a.Receita='001' or a.Receita='002' "));
    EXPECT_EQ(PegaReceita({s("001"), s("002")}, true), s(" \"001\", \"002\""));
    EXPECT_EQ(PegaReceita({}, false), QString());
    EXPECT_EQ(PegaReceita({}, true), QString());
    EXPECT_EQ(CodigosReceitas({s("001-IMPOSTO PREDIAL"), s("015-TAXA")}), (QStringList{s("001"), s("015")}));

    CriteriosParcelamento c;
    c.dataInicial = QDate(2019, 1, 1);
    c.dataFinal = QDate(2020, 12, 31);
    c.receitas = {s("001"), s("015")};
    const QString periodo = s(" and {tbparcelasdam.Vencimento} >= Date (2019,01,01) and {tbparcelasdam.Vencimento} "
                              "<= Date (2020,12,31) and {tbparcelasdam.ValidoParaPagto}='S' and "
                              "{TbParcelasDam.Valor_Pago}=0");
    const QString receitas = s(" and {TbParcelasDam.Receita} in [\"001\", \"015\"]");
    struct Caso {
        const char* contribuinte;
        const char* imovel;
        QString selecao;
    } casos[] = {
        {"000010", "", s("{TbParcelasDam.Contribuinte}='000010'") + periodo + receitas},
        {"000010", "000020", s("{TbParcelasDam.Contribuinte}='000010'") + periodo + s(" and {TbParcelasDam.Imovel}='000020'") + receitas},
        {"0", "000020", s("{TbParcelasDam.Imovel}='000020'") + periodo + receitas},
        {"", "000020", s("{TbParcelasDam.Imovel}='000020'") + periodo + receitas},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.contribuinte) + "/" + k.imovel);
        c.dono = {s(k.contribuinte), s(k.imovel)};
        EXPECT_EQ(SelecaoTermo(c), k.selecao);
    }
    EXPECT_EQ(ObservacaoAvisoParcelamento(c),
              s("PARCELAMENTO DE DÉBITOS DO PERÍODO DE 01/01/2019 A 31/12/2020. RECEITAS  \"001\", \"015\". "));
}

// The term states the instalments as the agreement DAM will hold them: their
// total is the debt confessed, and a last one that takes the cents is told
// apart from the others.
TEST(ParcelasDoTermo, TotalEODebitoEAUltimaParcelaDita) {
    struct Caso {
        const char* debito;
        int quantidade;
        const char* texto;
    } casos[] = {
        {"816.31", 3, "03 parcela(s), sendo 02 de R$ 272,10 e a última de R$ 272,11"},
        {"816.30", 3, "03 parcela(s) de R$ 272,10"},
        {"100.00", 3, "03 parcela(s), sendo 02 de R$ 33,33 e a última de R$ 33,34"},
        {"100.00", 6, "06 parcela(s), sendo 05 de R$ 16,67 e a última de R$ 16,65"},  // the last one gives back
        {"1000.00", 5, "05 parcela(s) de R$ 200,00"},
        {"10.00", 7, "07 parcela(s), sendo 06 de R$ 1,43 e a última de R$ 1,42"},
        {"12345.67", 12, "12 parcela(s), sendo 11 de R$ 1.028,81 e a última de R$ 1.028,76"},
        {"1234.57", 1, "01 parcela(s) de R$ 1.234,57"},
        {"90.00", 0, "01 parcela(s) de R$ 90,00"},  // no count: the single payment
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.debito) + " / " + std::to_string(c.quantidade));
        const ParcelasTermo t = ParcelasDoTermo(d(c.debito), c.quantidade);
        // Each amount stays on the line of its "R$".
        EXPECT_EQ(TextoParcelasTermo(t), s(c.texto).replace(s("R$ "), s("R$\u00a0")));
        EXPECT_EQ(t.total, d(c.debito));
        // What the DAM will hold adds up to the debt, its last one as stated.
        const QVector<Decimal> valores = ValoresParcelasAcordo(d(c.debito), c.quantidade);
        if (c.quantidade < 2) {
            EXPECT_TRUE(valores.isEmpty());
            continue;
        }
        ASSERT_EQ(valores.size(), c.quantidade);
        Decimal soma;
        for (const Decimal& v : valores) soma += v;
        EXPECT_EQ(soma, d(c.debito));
        EXPECT_EQ(valores.first(), t.parcela);
        EXPECT_EQ(valores.last(), t.ultima);
    }
}

// ---- against the database

class Parcelamento : public ::testing::Test {
protected:
    void SetUp() override { Prepara(); }

    // The agreement of the cases: 3 instalments of revenue 050, posting code
    // 001 on the cash account 01, first due date 05/03 next year.
    PedidoParcelamento Pedido(int quantidade = 3) {
        PedidoParcelamento p;
        p.criterios = Criterios();
        p.calculo = LeDebitosParcelamento(p.criterios);
        p.receita = s("050");
        p.codBaixa = s("001");
        p.conta = s("01");
        p.quantidade = quantidade;
        p.primeiroVencimento = QDate(QDate::currentDate().year() + 1, 3, 5);
        for (int k = 0; k < quantidade && quantidade > 1; ++k) p.vencimentos << p.primeiroVencimento.addMonths(k);
        p.qtdParcelasValidas = CarregaParcelamento(p.criterios.dono).qtdParcelasValidas;
        return p;
    }
};

TEST_F(Parcelamento, CargaECalculoDosDebitos) {
    const CargaParcelamento c = CarregaParcelamento({s("000010"), QString()});
    // One entry per description; every DAM of the owner counts, paid or not.
    EXPECT_EQ(c.receitas, (QStringList{s("001-IMPOSTO PREDIAL"), s("002-TAXA DE LIXO")}));
    EXPECT_EQ(c.qtdParcelasValidas, 8);
    EXPECT_EQ(c.primeiroVencimento, QDate(2024, 1, 10));
    EXPECT_EQ(c.ultimoVencimento, QDate(2025, 1, 10));
    EXPECT_EQ(CarregaParcelamento({s("000099"), QString()}).qtdParcelasValidas, 0);
    EXPECT_EQ(CarregaParcelamento({s("0"), QString()}).qtdParcelasValidas, 0);  // nobody named

    const DebitosParcelamento deb = LeDebitosParcelamento(Criterios());
    QStringList chaves;
    for (const ParcelaNegociada& p : deb.parcelas) chaves << p.dam + '/' + p.parcela + '=' + p.valor.toSql();
    // Paid, noticed, not valid, out of the period, of another revenue or of
    // another taxpayer: left out. A null amount counts as 0.
    EXPECT_EQ(chaves, (QStringList{s("00000101/00=319.00"), s("00000102/02=103.00"), s("00000102/03=100.00"),
                                   s("00000103/00=50.00")}));
    EXPECT_EQ(deb.valor.toSql(), s("572.00"));
    EXPECT_EQ(deb.multa.toSql(), s("8.00"));
    EXPECT_EQ(deb.juros.toSql(), s("4.50"));
    EXPECT_EQ(deb.atualizacao.toSql(), s("10.00"));

    // Both ends of the period count; one revenue only.
    CriteriosParcelamento c2 = Criterios();
    c2.dataInicial = QDate(2024, 3, 10);
    c2.dataFinal = QDate(2024, 4, 10);
    c2.receitas = {s("001")};
    EXPECT_EQ(LeDebitosParcelamento(c2).valor.toSql(), s("203.00"));
    c2.dataFinal = QDate(2024, 4, 9);
    EXPECT_EQ(LeDebitosParcelamento(c2).valor.toSql(), s("103.00"));
    // By the unit of the DAM headers.
    c2 = Criterios();
    c2.dono = {QString(), s("000020")};
    EXPECT_EQ(LeDebitosParcelamento(c2).valor.toSql(), s("642.00"));  // MARIA's and 00000107's, same unit

    EXPECT_TRUE(ReceitasDeNaturezaDiferente({s("001"), s("002")}));
    EXPECT_FALSE(ReceitasDeNaturezaDiferente({s("002"), s("003"), s("999")}));
    EXPECT_EQ(TextosTermo(), QStringList{s("01 - TERMO PADRAO")});
}

TEST_F(Parcelamento, ConfirmaAvisoBaixaEDamNumaSoVez) {
    const PedidoParcelamento p = Pedido(3);
    ASSERT_EQ(p.calculo.valor.toSql(), s("572.00"));
    const ResultadoParcelamento r = ConfirmaParcelamento(p);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem + r.erro.descricao);
    EXPECT_EQ(r.aviso, s("0000000001"));
    EXPECT_EQ(r.dam, s("00000001"));
    const QString hoje = Data(QDate::currentDate());

    // The notice totals what is settled under it, each row at its own amount
    // to pay: 300 + 100 + 0 + 50 (it used to carry the debt of 572,00, with
    // the correction, fine and interest no posting holds).
    EXPECT_EQ(Coluna(s("select concat_ws('|', Conta, Data, Valor_Informado, Valor_Conferido, Valor_Aviso, Qtd_Docs, "
                       "TipoBaixa, CodBaixa, Usuario_Inclusao, Data_Inclusao) as R from TbAvisoBaixa"),
                     s("R")),
              s("01|%1|450.00|450.00|450.00|8|M|001|001|%1").arg(hoje));
    EXPECT_EQ(Coluna(s("select sum(Valor_pago) as S from TbParcelasDam where Aviso = '0000000001' and "
                       "Dam_Negociacao = '00000001'"),
                     s("S")),
              s("450.00"));
    EXPECT_EQ(Coluna(s("select Observacao from TbAvisoBaixa"), s("Observacao")),
              s("PARCELAMENTO DE DÉBITOS DO PERÍODO DE 10/01/2024 A 31/12/2024. RECEITAS  \"001\", \"002\". "));

    // The settled instalments: their own APagar paid (a null one as 0), the
    // validity of their DAM's rows, the highest one settled in Pagou_Parcela.
    auto linha = [](const char* dam, const char* parcela) {
        return Coluna(s("select concat_ws('|', coalesce(Aviso, '-'), Valor_pago, ValidoParaPagto, "
                        "coalesce(TipoAvisoBaixa, '-'), coalesce(Data_Pagamento, '-'), coalesce(Dam_Negociacao, '-')) "
                        "as R from TbParcelasDam where Dam = '%1' and Parcela = '%2'")
                          .arg(s(dam), s(parcela)),
                      s("R"));
    };
    const QString baixada = s("0000000001|%1|%2|M|") + hoje + s("|00000001");
    EXPECT_EQ(linha("00000101", "00"), baixada.arg(s("300.00"), s("N")));
    EXPECT_EQ(linha("00000101", "01"), s("-|0.00|N|-|-|-"));
    EXPECT_EQ(linha("00000102", "00"), s("-|0.00|N|-|-|-"));
    EXPECT_EQ(linha("00000102", "01"), s("0000000071|100.00|S|-|-|-"));  // paid before, untouched
    EXPECT_EQ(linha("00000102", "02"), baixada.arg(s("100.00"), s("S")));  // APagar, not the updated 103,00
    EXPECT_EQ(linha("00000102", "03"), baixada.arg(s("0.00"), s("S")));
    EXPECT_EQ(linha("00000103", "00"), baixada.arg(s("50.00"), s("S")));  // a DAM of one instalment stays valid
    for (const char* dam : {"00000104", "00000105", "00000107"}) EXPECT_EQ(linha(dam, "00"), s("-|0.00|S|-|-|-")) << dam;
    EXPECT_EQ(linha("00000106", "00"), s("0000000072|0.00|S|-|-|-"));
    EXPECT_EQ(Coluna(s("select group_concat(concat(DAM, '=', Pagou_Parcela) order by DAM) as R from TbDam where DAM "
                       "like '0000010%'"),
                     s("R")),
              s("00000101=00,00000102=03,00000103=00,00000104=0,00000105=0,00000106=0,00000107=0"));
    // The amounts of the settled rows stay as they were.
    EXPECT_EQ(Coluna(s("select concat_ws('|', Valor, Valor_Multa, Valor_Juros, Valor_Desconto2, APagar) as R from "
                       "TbParcelasDam where Dam = '00000102' and Parcela = '02'"),
                     s("R")),
              s("100.00|2.00|1.50|0.50|100.00"));

    // The agreement DAM: the debt in the single payment, the three
    // instalments adding up to it exactly.
    EXPECT_EQ(Coluna(s("select concat_ws('|', Contribuinte, Imovel, Receita, Qtd_Parcelas, Valor, Pagou_Parcela) as R "
                       "from TbDam where DAM = '00000001'"),
                     s("R")),
              s("000010||050|3|572.00|0"));
    EXPECT_EQ(Coluna(s("select group_concat(concat(Parcela, ' ', Valor, ' ', ValidoParaPagto) order by Parcela "
                       "separator ', ') as R from TbParcelasDam where Dam = '00000001'"),
                     s("R")),
              s("00 572.00 S, 01 190.67 N, 02 190.67 N, 03 190.66 N"));
    EXPECT_EQ(Coluna(s("select sum(Valor) as R from TbParcelasDam where Dam = '00000001' and Parcela <> '00'"), s("R")),
              s("572.00"));
    EXPECT_EQ(Coluna(s("select Vencimento as R from TbParcelasDam where Dam = '00000001' and Parcela = '03'"), s("R")),
              FormataData(p.primeiroVencimento.addMonths(2)));

    // Confirmed again (another workstation, the same screen): nothing is
    // left to settle, and nothing more is written.
    const QString depois = Retrato();
    const ResultadoParcelamento segunda = ConfirmaParcelamento(p);
    EXPECT_FALSE(segunda.sucesso);
    ASSERT_TRUE(segunda.recusado());
    EXPECT_EQ(segunda.mensagem, TextoParcelasNaoEncontradas());
    EXPECT_EQ(Retrato(), depois);
}

TEST_F(Parcelamento, ConfirmacaoRecusadaNaoGravaNada) {
    const int ano = QDate::currentDate().year();
    struct Caso {
        const char* nome;
        std::function<void(PedidoParcelamento&)> prepara;  // after the computation
        QString texto;
        bool falha = false;  // a database error
    };
    const QString recalcule = s("\rCalcule o parcelamento e imprima o termo novamente.");
    const std::vector<Caso> casos{
        {"exercício anterior", [ano](PedidoParcelamento&) { ExercicioAtual = QString::number(ano - 1); },
         s("MARIA\rVocê não tem permissão para inclusão nesta tabela.")},
        {"sem direito de inclusão",
         [](PedidoParcelamento&) {
             CodUsuario = s("002");
             NomeOperador = s("JOAO");
             UsuarioAdmin = s("0");
             TestDb::executa(s("insert into TbAlcada (Usuario, NomeForm, Acessar, Incluir, Alterar, Excluir, Imprimir, "
                               "Outro) values ('002', 'FrmParcelamentos', '1', '0', '1', '1', '1', '1')"));
         },
         s("JOAO\rVocê não tem permissão para inclusão nesta tabela.")},
        {"parcela paga depois do cálculo",
         [](PedidoParcelamento&) {
             TestDb::executa(s("update TbParcelasDam set Aviso = '0000000009', Valor_pago = 103 where Dam = '00000102' "
                               "and Parcela = '02'"));
         },
         TextosBaixa::ParcelaNaoEmAberto(s("00000102"), s("02"), s("0000000009")) + recalcule},
        {"parcela que deixou de ser válida",
         [](PedidoParcelamento&) {
             TestDb::executa(s("update TbParcelasDam set ValidoParaPagto = 'N' where Dam = '00000101' and Parcela = '00'"));
         },
         TextosBaixa::ParcelaNaoEmAberto(s("00000101"), s("00")) + recalcule},
        {"parcela nova no período",
         [](PedidoParcelamento&) { Insere({"00000104", "01", "002", "2024-07-10", "S", "5.00"}); },
         TextoDebitosMudaram()},
        {"débito atualizado depois do cálculo",
         [](PedidoParcelamento&) {
             TestDb::executa(s("update TbParcelasDam set Valor_Multa = 5 where Dam = '00000102' and Parcela = '02'"));
         },
         TextoDebitosMudaram()},
        {"período mudado na tela sem novo cálculo",
         [](PedidoParcelamento& p) { p.criterios.dataFinal = QDate(2024, 4, 30); }, TextoDebitosMudaram()},
        {"nada a parcelar",
         [](PedidoParcelamento& p) {
             p.criterios.dataFinal = QDate(2024, 1, 9);
             p.calculo = LeDebitosParcelamento(p.criterios);
         },
         TextoDebitoParcelamentoInvalido()},
        {"conta que não é de caixa", [](PedidoParcelamento& p) { p.conta = s("02"); },
         s("Esta conta não pode ser utilizada em baixas manuais")},
        {"conta inexistente", [](PedidoParcelamento& p) { p.conta = s("77"); }, s("Conta não cadastrada")},
        {"receita que não é código", [](PedidoParcelamento& p) { p.receita = s("A50"); }, TextosDam::ReceitaInvalida()},
        {"código de baixa inexistente", [](PedidoParcelamento& p) { p.codBaixa = s("999"); },
         s("Código de baixa não cadastrado")},
        {"parcelas demais", [](PedidoParcelamento& p) { p.quantidade = 46; }, TextoQuantidadeParcelasAcimaDoLimite(45)},
        {"vencimentos que faltam", [](PedidoParcelamento& p) { p.vencimentos.removeLast(); },
         s("Informe o vencimento de cada parcela.")},
        // A failure after the DAM and the settlement were written undoes them.
        {"erro do banco na gravação do aviso",
         [](PedidoParcelamento&) {
             TestDb::executa(s("create trigger TrgParcelamentoTeste before insert on TbAvisoBaixa for each row "
                               "signal sqlstate '45000' set message_text = 'aviso recusado'"));
         },
         s("aviso recusado"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Prepara();
        PedidoParcelamento p = Pedido(3);
        c.prepara(p);
        const QString antes = Retrato();
        const ResultadoParcelamento r = ConfirmaParcelamento(p);
        TestDb::executa(s("drop trigger if exists TrgParcelamentoTeste"));
        EntraComoAdministradora();
        EXPECT_FALSE(r.sucesso);
        EXPECT_EQ(r.falhou(), c.falha);
        if (c.falha) EXPECT_TRUE(r.erro.descricao.contains(c.texto)) << qPrintable(r.erro.descricao);
        else EXPECT_EQ(r.mensagem, c.texto);
        EXPECT_EQ(Retrato(), antes);
        EXPECT_EQ(ContaLinhas(s("select 1 from TbDam where DAM < '00000100'")), 0);
    }
}

// The agreement DAM asks for the debt and nothing else: each instalment's
// amount to pay is its value, the last one's cents included, so the amounts
// to pay of the instalments add up to the debt as the single payment's does.
TEST_F(Parcelamento, ValoresAPagarDoAcordoSomamODebito) {
    struct Caso {
        const char* debito;
        int quantidade;
        const char* ultima;  // the last instalment's value and amount to pay
    } casos[] = {
        {"816.31", 3, "272.11"}, {"100.00", 3, "33.34"}, {"100.00", 6, "16.65"},
        {"10.00", 7, "1.42"},    {"12345.67", 12, "1028.76"}, {"80.00", 1, "80.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.debito) + " / " + std::to_string(c.quantidade));
        EntradaDamParcelamento e;
        e.valorDebito = d(c.debito);
        e.dataInicial = QDate(2024, 1, 10);
        e.dataFinal = QDate(2024, 12, 31);
        e.receita = s("050");
        e.quantidade = c.quantidade;
        e.primeiroVencimento = QDate(QDate::currentDate().year() + 1, 3, 5);
        for (int k = 0; k < c.quantidade && c.quantidade > 1; ++k) e.vencimentos << e.primeiroVencimento.addMonths(k);
        e.contribuinte = s("000010");
        const ResultadoDam r = EmiteDamParcelamento(e);
        ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem + r.erro.descricao);
        const QString onde = s(" from TbParcelasDam where Dam = '%1'").arg(r.dam);
        EXPECT_EQ(ContaLinhas(s("select 1") + onde + s(" and APagar <> Valor")), 0);
        EXPECT_EQ(Coluna(s("select APagar") + onde + s(" and Parcela = '00'"), s("APagar")), s(c.debito));
        const QString ultima = c.quantidade > 1 ? QString::number(c.quantidade).rightJustified(2, QLatin1Char('0'))
                                                : s("00");
        EXPECT_EQ(Coluna(s("select APagar") + onde + s(" and Parcela = '%1'").arg(ultima), s("APagar")), s(c.ultima));
        if (c.quantidade > 1)
            EXPECT_EQ(Coluna(s("select sum(APagar) as S") + onde + s(" and Parcela <> '00'"), s("S")), s(c.debito));
    }
}

// The collection's settlement on its own: an instalment posted meanwhile
// refuses the whole settlement; the notice's totals are the caller's.
TEST_F(Parcelamento, LiquidacaoRecusaParcelaQueNaoEstaEmAberto) {
    NovoAvisoBaixa a;
    a.conta = s("01");
    a.codBaixa = s("001");
    a.data = QDate::currentDate();
    a.valor = d("999.99");
    a.qtdDocs = 2;
    a.usuario = s("001");
    const QString aviso = IncluiAvisoBaixa(a);
    const QString antes = Retrato();
    OpcoesLiquidacao acordo;
    acordo.damNegociacao = s("00000001");
    const ResultadoBaixa r = LiquidaParcelas(aviso, {{s("00000103"), s("00")}, {s("00000106"), s("00")}},
                                             QDate::currentDate(), acordo);
    EXPECT_EQ(r.motivo, MotivoBaixa::ParcelaNaoEmAberto);
    EXPECT_EQ(r.mensagem, TextosBaixa::ParcelaNaoEmAberto(s("00000106"), s("00"), s("0000000072")));
    EXPECT_EQ(Retrato(), antes);
    TestDb::executa(s("update TbDam set Pagou_Parcela = null where DAM = '00000103'"));
    const ResultadoBaixa ok = LiquidaParcelas(aviso, {{s("00000103"), s("00")}}, QDate::currentDate());
    EXPECT_TRUE(ok.sucesso) << qPrintable(ok.mensagem);
    EXPECT_EQ(Coluna(s("select Pagou_Parcela from TbDam where DAM = '00000103'"), s("Pagou_Parcela")), s("00"));
    // The notice's totals become what is settled under it.
    EXPECT_EQ(Coluna(s("select concat(Valor_Informado, '|', Valor_Conferido, '|', Valor_Aviso, '|', Qtd_Docs) as R "
                       "from TbAvisoBaixa where Aviso = '%1'").arg(aviso),
                     s("R")),
              s("50.00|50.00|50.00|2"));
    EXPECT_EQ(Coluna(s("select concat(Aviso, '|', Valor_pago, '|', coalesce(Dam_Negociacao, '-')) as R from "
                       "TbParcelasDam where Dam = '00000103'"),
                     s("R")),
              aviso + s("|50.00|-"));

    // A cancellation's settlement: the row's own value, not its amount to
    // pay; the validity left as it is (03 stays not valid); an instalment
    // paid ahead stays the last paid.
    TestDb::executa({s("update TbParcelasDam set APagar = 103 where Dam = '00000102' and Parcela = '02'"),
                     s("update TbParcelasDam set ValidoParaPagto = 'N' where Dam = '00000102' and Parcela = '03'"),
                     s("update TbDam set Pagou_Parcela = '03' where DAM = '00000102'")});
    OpcoesLiquidacao denuncia;
    denuncia.valorPago = ValorLiquidado::Valor;
    denuncia.ajustaValidade = false;
    const ResultadoBaixa d = LiquidaParcelas(aviso, {{s("00000102"), s("02")}}, QDate::currentDate(), denuncia);
    EXPECT_TRUE(d.sucesso) << qPrintable(d.mensagem);
    EXPECT_EQ(Coluna(s("select group_concat(concat_ws(' ', Parcela, coalesce(Aviso, '-'), Valor_pago, ValidoParaPagto) "
                       "order by Parcela separator ', ') as R from TbParcelasDam where Dam = '00000102'"),
                     s("R")),
              s("00 - 0.00 N, 01 0000000071 100.00 S, 02 ") + aviso + s(" 100.00 S, 03 - 0.00 N"));
    EXPECT_EQ(Coluna(s("select Pagou_Parcela from TbDam where DAM = '00000102'"), s("Pagou_Parcela")), s("03"));
}

}  // namespace
