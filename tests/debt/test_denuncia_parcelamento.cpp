// The cancellation of a defaulted agreement, against the database: the
// 60-day rule on dates, the loading of an agreement and its refusals, one
// cancellation written whole (new DAM, marks, notice, settlement), and every
// refusal or failure leaving nothing behind, including an instalment paid
// between loading and processing.
#include "DenunciaTeste.h"

#include "debt/DenunciaParcelamento.h"

#include "core/EstiloMensagem.h"

using namespace DenunciaTeste;

namespace {

// Builds one agreement instalment relative to Hoje(): diasAtraso is how many days before today it
// fell due, so 60 gives Hoje().addDays(-60) and -10 gives a date ten days ahead. INT_MIN stands
// for no due date and yields an invalid QDate. A null valor gives Decimal(0). A null pago leaves
// valorPago as ParcelaAcordo sets it by default, which is how the "pago nulo" case is built.
ParcelaAcordo Linha(const char* parcela, int diasAtraso, const char* valor = "100.00", const char* pago = "0",
                    const char* valido = "S", const char* aviso = "") {
    ParcelaAcordo p;
    p.parcela = QString::fromLatin1(parcela);
    p.vencimento = diasAtraso == INT_MIN ? QDate() : Hoje().addDays(-diasAtraso);
    p.valor = valor ? d(valor) : Decimal(0);
    if (pago) p.valorPago = d(pago);
    p.validoParaPagto = QString::fromLatin1(valido);
    p.aviso = QString::fromLatin1(aviso);
    return p;
}

TEST(RegraDenuncia, AgrupaAsParcelasVencidasHaSessentaDiasOuMais) {
    // Worked through: from 1 March 2024, 29 days back reaches 1 February (2024 is a leap year) and
    // 31 more reach 1 January, so the cut-off is exactly 60 days earlier.
    EXPECT_EQ(DataCorteDenuncia(QDate(2024, 3, 1)), QDate(2024, 1, 1));  // 60 calendar days, across February
    // Each case pairs one instalment with whether it is grouped against today's cut-off. At
    // exactly 60 days it is grouped and at 59 it is not. Paid, not valid for payment, or already
    // carrying a notice keeps it out even when long overdue. A null value still lets it in.
    struct Caso {
        const char* nome;
        ParcelaAcordo linha;
        bool agrupada;
    } casos[] = {
        {"60 dias", Linha("01", 60), true},
        {"61 dias", Linha("01", 61), true},
        {"59 dias", Linha("01", 59), false},
        {"vence hoje", Linha("01", 0), false},
        {"a vencer", Linha("01", -10), false},
        {"sem vencimento", Linha("01", INT_MIN), false},
        {"paga", Linha("01", 90, "100.00", "100.00"), false},
        {"pago nulo", Linha("01", 90, "100.00", nullptr), false},
        {"não válida", Linha("00", 90, "500.00", "0", "N"), false},
        {"baixada sem valor", Linha("01", 90, "100.00", "0", "S", "0000000009"), false},
        {"valor nulo", Linha("01", 90, nullptr), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cut-off is taken from Hoje() on each pass, so every case is measured against the
        // same date the Linha offsets used.
        EXPECT_EQ(ParcelaAgrupada(c.linha, DataCorteDenuncia(Hoje())), c.agrupada);
    }

    // Worked example of the grouping. 01 is paid and 04 is only 59 days overdue, so both are left
    // out. The sum is 100.10 + 99.95 + 0 (05 has a null value) = 200.05. The due date is the
    // oldest grouped one: 02 at 90 days, not 01 at 150, because 01 is excluded.
    const Agrupamento g =
        AgrupaParcelas({Linha("01", 150, "100.00", "100.00"), Linha("02", 90, "100.10"), Linha("03", 60, "99.95"),
                        Linha("04", 59), Linha("05", 75, nullptr)},
                       Hoje());
    EXPECT_EQ(g.valor, d("200.05"));
    EXPECT_EQ(g.vencimento, Hoje().addDays(-90));
    QStringList agrupadas;
    for (const ParcelaAcordo& p : g.parcelas) agrupadas << p.parcela;
    EXPECT_EQ(agrupadas, (QStringList{s("02"), s("03"), s("05")}));
    // Nothing overdue enough: nothing to group, due today.
    const Agrupamento nada = AgrupaParcelas({Linha("01", 59)}, Hoje());
    EXPECT_TRUE(nada.valor.isZero());
    EXPECT_EQ(nada.vencimento, Hoje());
    EXPECT_TRUE(nada.parcelas.isEmpty());
}

// Runs against the database. TearDown drops the FalhaDenuncia trigger when it exists, so a test
// that stopped on an ASSERT before its own drop leaves no failing trigger for the next test.
class Denuncia : public ::testing::Test {
protected:
    void SetUp() override { Prepara(); }
    void TearDown() override { TestDb::executa(QStringLiteral("drop trigger if exists FalhaDenuncia")); }

    // Rebuilds the processing request from what loading returned. Value and due date are carried
    // over so processing can compare them with a fresh grouping. Receita 071, code 001 and account
    // 01 are the codes the cases below expect to be accepted.
    static PedidoDenuncia Pedido(const CargaDenuncia& c) {
        PedidoDenuncia p;
        p.dam = c.dam;
        p.receita = QStringLiteral("071");
        p.codBaixa = QStringLiteral("001");
        p.conta = QStringLiteral("01");
        p.valor = c.valor;
        p.vencimento = c.vencimento;
        return p;
    }
};

TEST_F(Denuncia, CancelaOAcordoEmUmDamUnicoComAvisoELiquidacao) {
    const QString acordo = Acordo();  // 01 paid; 02 and 03 60 days overdue or more; 04 59 days; 05 not due
    const QString avisoCaixa = Paga(acordo, s("01"));
    const CargaDenuncia c = CarregaDamDenuncia(acordo);
    ASSERT_EQ(c.situacao, CargaDenuncia::Situacao::Carregado) << qPrintable(c.mensagem);
    EXPECT_EQ(c.nomeContribuinte, s("ANA DA SILVA"));
    EXPECT_EQ(c.descricaoReceita, s("PARCELAMENTO"));
    EXPECT_EQ(c.contribuinte, s("000001"));
    // Only 02 and 03 reach 60 days, at 100.00 each, giving 200.00, with 02's date 90 days back as
    // the oldest.
    EXPECT_EQ(c.valor, d("200.00"));
    EXPECT_EQ(c.vencimento, Hoje().addDays(-90));
    EXPECT_EQ(c.parcelas, (QStringList{s("02"), s("03")}));
    EXPECT_TRUE(c.podeProcessar());
    // Loading brought the open instalments up to date for today: the late ones carry their fine.
    EXPECT_EQ(Lista(QStringLiteral("select concat(Parcela, ' ', Valor_Multa) from TbParcelasDam where Dam = '%1' and "
                                   "Parcela > '01' order by Parcela")
                        .arg(acordo)),
              (QStringList{s("02 2.00"), s("03 2.00"), s("04 2.00"), s("05 0.00")}));

    const ResultadoDenuncia r = ProcessaDenuncia(Pedido(c));
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    EXPECT_EQ(r.mensagem, s("Procedimento concluído"));
    const QString novo = r.damNovo;
    const QString aviso = r.aviso;
    // The notice number written for the cancellation is checked to be ten characters long.
    ASSERT_EQ(aviso.size(), 10);
    EXPECT_EQ(r.parcelas, (QStringList{s("02"), s("03")}));

    // The new DAM: the sum of the instalments' own values, due on the oldest of them.
    const QString venc = Tela(Hoje().addDays(-90));
    // The new DAM is a single-payment document: one instalment, nothing paid yet, current
    // exercise. Its observation names the cancelled agreement's DAM.
    EXPECT_EQ(Lista(QStringLiteral("select concat_ws('|', Contribuinte, Receita, Valor, date_format(Data_Vencto, "
                                   "'%d/%m/%Y'), Qtd_Parcelas, Observacao, Pagou_Parcela, Exercicio) from TbDam where DAM = '") +
                    novo + QStringLiteral("'")),
              QStringList{s("000001|071|200.00|") + venc + s("|1|DENÚNCIA DE PARCELAMENTO DAM ") + acordo + s(" |0|") +
                          ExercicioAtual});
    // The new DAM's only row is the single payment "00", valid for payment, with Valor and APagar
    // both 200.00. Its exercise is the year of the due date, not the current exercise used on the
    // DAM itself.
    EXPECT_EQ(Lista(QStringLiteral("select concat_ws('|', Parcela, Valor, APagar, date_format(Vencimento, '%d/%m/%Y'), "
                                   "ValidoParaPagto, Exercicio, Valor_pago) from TbParcelasDam where Dam = '") +
                    novo + QStringLiteral("'")),
              QStringList{s("00|200.00|200.00|") + venc + s("|S|") + QString::number(Hoje().addDays(-90).year()) +
                          s("|0.00")});
    // The notice of the cancellation, for the same amount.
    EXPECT_EQ(Lista(QStringLiteral("select concat_ws('|', Conta, date_format(Data, '%d/%m/%Y'), Valor_Informado, "
                                   "Valor_Conferido, Valor_Aviso, Qtd_Docs, Observacao, TipoBaixa, CodBaixa, "
                                   "Usuario_Inclusao, date_format(Data_Inclusao, '%d/%m/%Y'), coalesce(DataFechamento, "
                                   "'aberto')) from TbAvisoBaixa where Aviso = '") +
                    aviso + QStringLiteral("'")),
              QStringList{s("01|") + Tela(Hoje()) + s("|200.00|200.00|200.00|1|DENÚNCIA DE PARCELAMENTO DAM ") + acordo +
                          s(". |M|001|001|") + Tela(Hoje()) + s("|aberto")});
    // 02 and 03 settled by it with their own values; 01 keeps its payment; 04 and
    // 05 stay open; every row carries the mark; the last instalment paid went up.
    const QString hoje = Tela(Hoje());
    // Each row ends with the new DAM's number, including the not-valid single payment 00 and the
    // still-open 04 and 05. Only 02 and 03 take the cancellation notice; 01 keeps the cashier's
    // notice from before.
    EXPECT_EQ(Parcelas(acordo),
              (QStringList{s("00 - 0.00 - - N ") + novo, s("01 ") + avisoCaixa + s(" 100.00 M ") + hoje + s(" S ") + novo,
                           s("02 ") + aviso + s(" 100.00 M ") + hoje + s(" S ") + novo,
                           s("03 ") + aviso + s(" 100.00 M ") + hoje + s(" S ") + novo, s("04 - 0.00 - - S ") + novo,
                           s("05 - 0.00 - - S ") + novo}));
    // Pagou_Parcela moves from 01 to 03, the highest instalment now settled.
    EXPECT_EQ(Coluna(QStringLiteral("select Pagou_Parcela from TbDam where DAM = '%1'").arg(acordo),
                     QStringLiteral("Pagou_Parcela")),
              s("03"));

    // Cancelled once: loading names the cancellation DAM, processing again is refused.
    const CargaDenuncia de_novo = CarregaDamDenuncia(acordo);
    EXPECT_EQ(de_novo.situacao, CargaDenuncia::Situacao::Denunciado);
    EXPECT_EQ(de_novo.mensagem, s("Este parcelamento já foi denunciado. Vide DAM ") + novo);
    EXPECT_EQ(de_novo.estilo, vbExclamation);
    EXPECT_FALSE(de_novo.podeProcessar());
    // The snapshot taken before the second processing must match the one after, so the refusal
    // writes nothing to the agreement's rows.
    const Retrato antes = Retrato::tira(acordo);
    const ResultadoDenuncia outra = ProcessaDenuncia(Pedido(c));
    EXPECT_TRUE(outra.recusado());
    EXPECT_EQ(outra.motivo, ResultadoDenuncia::Motivo::Denunciado);
    EXPECT_EQ(outra.mensagem, s("Este parcelamento já foi denunciado. Vide DAM ") + novo);
    EXPECT_EQ(Retrato::tira(acordo), antes);
}

// Offsets give 01 at 150 days, 02 at 120, 03 at 90, 04 at 60 and 05 at 10 days overdue. Paying 05
// makes it the last instalment paid before the cancellation.
TEST_F(Denuncia, ParcelaPagaAdiantadaNaoContaEOUltimoPagamentoNaoBaixa) {
    const QString acordo = Acordo({150, 120, 90, 60, 10});
    Paga(acordo, s("01"));
    Paga(acordo, s("03"), "100.00");  // paid although overdue
    Paga(acordo, s("05"));            // paid ahead of time
    TestDb::executa(QStringLiteral("update TbParcelasDam set Valor = null where Dam = '%1' and Parcela = '04'").arg(acordo));
    const CargaDenuncia c = CarregaDamDenuncia(acordo);
    ASSERT_EQ(c.situacao, CargaDenuncia::Situacao::Carregado);
    // 02 alone carries an amount; 04 has none and counts as 0.
    EXPECT_EQ(c.valor, d("100.00"));
    // 02 at 120 days is the oldest unpaid one reaching the cut-off; 01 at 150 is paid.
    EXPECT_EQ(c.vencimento, Hoje().addDays(-120));
    EXPECT_EQ(c.parcelas, (QStringList{s("02"), s("04")}));
    const ResultadoDenuncia r = ProcessaDenuncia(Pedido(c));
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    EXPECT_EQ(Coluna(QStringLiteral("select Valor from TbDam where DAM = '%1'").arg(r.damNovo), QStringLiteral("Valor")),
              s("100.00"));
    // Instalment 04, with a null value, is settled at 0.00, so the notice totals only 02's 100.00.
    EXPECT_EQ(Lista(QStringLiteral("select concat_ws(' ', Parcela, Aviso, Valor_pago) from TbParcelasDam where Aviso = '%1' "
                                   "order by Parcela")
                        .arg(r.aviso)),
              (QStringList{s("02 ") + r.aviso + s(" 100.00"), s("04 ") + r.aviso + s(" 0.00")}));
    EXPECT_EQ(Coluna(QStringLiteral("select Valor_Aviso from TbAvisoBaixa where Aviso = '%1'").arg(r.aviso),
                     QStringLiteral("Valor_Aviso")),
              s("100.00"));
    // Instalment 05 stays the last one paid.
    EXPECT_EQ(Coluna(QStringLiteral("select Pagou_Parcela from TbDam where DAM = '%1'").arg(acordo),
                     QStringLiteral("Pagou_Parcela")),
              s("05"));
}

// Each case rebuilds the data, creates and pays 01 of an agreement, then breaks one condition
// before loading. It checks the load outcome, its message and style, and that a refused agreement
// also fails processing without changing anything.
TEST_F(Denuncia, CarregarRecusaOQueNaoEParcelamentoPago) {
    using S = CargaDenuncia::Situacao;
    struct Caso {
        const char* nome;
        std::function<void(const QString&)> prepara;
        S situacao;
        QString mensagem;
        int estilo;
    };
    // Two lines joined with a carriage return, the separator these messages use, as also seen in
    // the "sem direito" refusal below.
    const QString semPagamento = s("Não houve efetivação do parcelamento, pois não houve pagamento de parcela\r"
                                   "Sugere-se o cancelamento do parcelamento (exclusão do DAM)");
    const std::vector<Caso> casos{
        {"inexistente", [](const QString&) { TestDb::executa(QStringLiteral("delete from TbDam")); }, S::Inexistente,
         s("DAM não existe"), vbExclamation},
        {"sem contribuinte", [](const QString&) { TestDb::executa(QStringLiteral("delete from TbPessoas")); },
         S::SemContribuinte, s("Erro inesperado! Contribuinte não encontrado"), vbCritical},
        {"sem receita", [](const QString&) { TestDb::executa(QStringLiteral("delete from TbReceitas where Receita = '050'")); },
         S::SemReceita, s("Erro inesperado! Receita não encontrada"), vbCritical},
        {"não é parcelamento",
         [](const QString&) { TestDb::executa(QStringLiteral("update TbReceitas set Parcelamento = '0' where Receita = '050'")); },
         S::NaoParcelamento, s("Não se trata de receita de parcelamento"), vbCritical},
        {"nada pago", [](const QString& a) { TestDb::executa(QStringLiteral("update TbDam set Pagou_Parcela = '0' where DAM = '%1'").arg(a)); },
         S::SemPagamento, semPagamento, vbExclamation},
        {"pago nulo", [](const QString& a) { TestDb::executa(QStringLiteral("update TbDam set Pagou_Parcela = null where DAM = '%1'").arg(a)); },
         S::SemPagamento, semPagamento, vbExclamation},
        {"quitado na única", [](const QString& a) { TestDb::executa(QStringLiteral("update TbDam set Pagou_Parcela = '00' where DAM = '%1'").arg(a)); },
         S::QuitadoUnica, QString(), 0},
        {"nada vencido há 60 dias",
         [](const QString& a) {
             // Moves every instalment after 01 to 59 days overdue, one short of the cut-off. The
             // load then succeeds but groups nothing: zero value, due today, and podeProcessar
             // false.
             TestDb::executa(QStringLiteral("update TbParcelasDam set Vencimento = '%1' where Dam = '%2' and Parcela > '01'")
                                 .arg(Sql(Hoje().addDays(-59)), a));
         },
         S::Carregado, QString(), 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Prepara();
        const QString acordo = Acordo();
        Paga(acordo, s("01"));
        k.prepara(acordo);
        const CargaDenuncia c = CarregaDamDenuncia(acordo);
        EXPECT_EQ(c.situacao, k.situacao);
        EXPECT_EQ(c.mensagem, k.mensagem);
        EXPECT_EQ(c.estilo, k.estilo);
        EXPECT_FALSE(c.podeProcessar());
        EXPECT_TRUE(c.valor.isZero());
        // A successful load with nothing grouped gets today as its date, while a debt settled by
        // the single payment comes back with no date at all.
        if (k.situacao == S::Carregado) {
            EXPECT_EQ(c.vencimento, Hoje());
        }
        if (k.situacao == S::QuitadoUnica) {
            EXPECT_FALSE(c.vencimento.isValid());
        }
        // Refused or not, an existing agreement was brought up to date for today.
        if (k.situacao != S::Inexistente && k.situacao != S::SemReceita) {
            EXPECT_EQ(Coluna(QStringLiteral("select Valor_Multa from TbParcelasDam where Dam = '%1' and Parcela = '02'")
                                 .arg(acordo),
                             QStringLiteral("Valor_Multa")),
                      s("2.00"));
        }
        // A refused agreement cannot be processed either: nothing is written.
        if (k.situacao != S::Carregado && k.situacao != S::Inexistente) {
            // Loading gave no usable value or date here, so the request is built by hand with what
            // a normal load of this agreement gives (200.00, 90 days). Processing must still
            // refuse it on its own checks.
            const Retrato antes = Retrato::tira(acordo);
            PedidoDenuncia p;
            p.dam = acordo;
            p.receita = s("071");
            p.codBaixa = s("001");
            p.conta = s("01");
            p.valor = d("200.00");
            p.vencimento = Hoje().addDays(-90);
            EXPECT_FALSE(ProcessaDenuncia(p).sucesso);
            EXPECT_EQ(Retrato::tira(acordo), antes);
        }
    }
}

// Each case loads a valid agreement, spoils one field of the request or the session, and expects a
// refusal with a specific reason and message. No row may be changed and no instalment may carry a
// cancellation mark.
TEST_F(Denuncia, RecusasAntesDeGravarNaoDeixamNada) {
    using M = ResultadoDenuncia::Motivo;
    struct Caso {
        const char* nome;
        std::function<void(PedidoDenuncia&)> prepara;
        M motivo;
        QString mensagem;
    };
    const std::vector<Caso> casos{
        {"sem DAM", [](PedidoDenuncia& p) { p.dam.clear(); }, M::DadosIncompletos,
         s("Informe todos os dados solicitados: Dam, Receita, Código de Baixa e Conta")},
        {"conta com letra", [](PedidoDenuncia& p) { p.conta = s("0A"); }, M::DadosIncompletos,
         s("Informe todos os dados solicitados: Dam, Receita, Código de Baixa e Conta")},
        {"valor zero", [](PedidoDenuncia& p) { p.valor = Decimal(0); }, M::ValorInvalido,
         s("Não foi possível gerar o DAM de denúncia: Valor do débito inválido!")},
        {"receita desconhecida", [](PedidoDenuncia& p) { p.receita = s("999"); }, M::CodigoInvalido, s("Código inválido!")},
        {"código de baixa desconhecido", [](PedidoDenuncia& p) { p.codBaixa = s("999"); }, M::CodigoInvalido,
         s("Código inválido!")},
        {"conta desconhecida", [](PedidoDenuncia& p) { p.conta = s("99"); }, M::ContaInvalida, s("Conta não cadastrada")},
        {"conta que não é caixa", [](PedidoDenuncia& p) { p.conta = s("03"); }, M::ContaInvalida,
         s("Esta conta não pode ser utilizada em baixas manuais")},
        {"sem direito",
         [](PedidoDenuncia&) {
             // This case changes the logged-in user rather than the request, so the rights check
             // is the one that refuses.
             CodUsuario = s("002");
             NomeOperador = NomeUsuario = s("JOAO");
             UsuarioAdmin = s("0");
         },
         M::SemDireito, s("JOAO\rVocê não tem permissão para inclusão nesta tabela.")},
        // What the clerk was shown is no longer what the agreement gives.
        {"outro valor", [](PedidoDenuncia& p) { p.valor = d("300.00"); }, M::Agrupamento, TextosDenuncia::ParcelasMudaram()},
        {"outro vencimento", [](PedidoDenuncia& p) { p.vencimento = Hoje().addDays(-60); }, M::Agrupamento,
         TextosDenuncia::ParcelasMudaram()},
        // Another workstation paid an overdue instalment after the screen was loaded.
        {"paga em outra estação", [](PedidoDenuncia& p) { Paga(p.dam, s("02")); }, M::Agrupamento,
         TextosDenuncia::ParcelasMudaram()},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Prepara();
        const QString acordo = Acordo();
        Paga(acordo, s("01"));
        PedidoDenuncia p = Pedido(CarregaDamDenuncia(acordo));
        k.prepara(p);
        const Retrato antes = Retrato::tira(acordo);
        const ResultadoDenuncia r = ProcessaDenuncia(p);
        EXPECT_TRUE(r.recusado());
        EXPECT_EQ(r.motivo, k.motivo);
        EXPECT_EQ(r.mensagem, k.mensagem);
        EXPECT_EQ(Retrato::tira(acordo), antes);
        // Counted over the whole table, so a mark left on any DAM, not only this agreement, would
        // show.
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam where Dam_Denuncia is not null")), 0);
    }

    // Loaded again, the instalment paid meanwhile is left out and the rest is cancelled.
    const QString acordo = Lista(QStringLiteral("select DAM from TbDam where Receita = '050'")).value(0);
    const CargaDenuncia c = CarregaDamDenuncia(acordo);
    EXPECT_EQ(c.valor, d("100.00"));
    EXPECT_EQ(c.vencimento, Hoje().addDays(-60));
    const ResultadoDenuncia r = ProcessaDenuncia(Pedido(c));
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    EXPECT_EQ(r.parcelas, QStringList{s("03")});
}

// A trigger raises an SQL error at each write step of the cancellation in turn: the notice insert,
// the settlement update, the last-paid update and the new DAM insert. The run must report a
// database failure and leave the agreement exactly as before.
TEST_F(Denuncia, FalhaNoMeioNaoDeixaNadaGravado) {
    struct Caso {
        const char* nome;
        const char* gatilho;
    } casos[] = {
        {"no aviso", "before insert on TbAvisoBaixa for each row"},
        {"na liquidação",
         "before update on TbParcelasDam for each row begin if new.Aviso is not null and old.Aviso is null then"},
        {"no último pagamento", "before update on TbDam for each row begin if new.Pagou_Parcela <> old.Pagou_Parcela then"},
        {"no DAM novo", "before insert on TbDam for each row"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Prepara();
        const QString acordo = Acordo();
        Paga(acordo, s("01"));
        const CargaDenuncia c = CarregaDamDenuncia(acordo);
        const QString gatilho = QString::fromLatin1(k.gatilho);
        const QString sinal = QStringLiteral("signal sqlstate '45000' set message_text = 'falha simulada'");
        // Triggers given as a bare "for each row" get the signal as their whole body. Those ending
        // in "then" are conditional, so the signal is closed with "end if; end", for example
        // turning "... then" into "... then signal ...; end if; end".
        TestDb::executa(QStringLiteral("create trigger FalhaDenuncia ") + gatilho + QLatin1Char(' ') +
                        (gatilho.endsWith(QLatin1String("then")) ? sinal + QStringLiteral("; end if; end") : sinal));
        const Retrato antes = Retrato::tira(acordo);
        const ResultadoDenuncia r = ProcessaDenuncia(Pedido(c));
        // Dropped right after processing and before the checks, so the retry at the end runs
        // without the fault even if an EXPECT fails.
        TestDb::executa(QStringLiteral("drop trigger FalhaDenuncia"));
        EXPECT_TRUE(r.falhou());
        EXPECT_EQ(r.motivo, ResultadoDenuncia::Motivo::ErroBanco);
        EXPECT_TRUE(r.mensagem.startsWith(s("Erro na gravação da baixa: "))) << qPrintable(r.mensagem);
        EXPECT_TRUE(r.mensagem.contains(s("falha simulada"))) << qPrintable(r.mensagem);
        EXPECT_EQ(r.estilo, vbCritical);
        EXPECT_EQ(Retrato::tira(acordo), antes);
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam where Dam_Denuncia is not null")), 0);
        // With the fault gone the same screen goes through.
        EXPECT_TRUE(ProcessaDenuncia(Pedido(c)).sucesso);
    }
}

}  // namespace
