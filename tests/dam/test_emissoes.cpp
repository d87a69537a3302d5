// The DAM writers other forms call, against the database: the stand-alone
// invoice DAM, the two DAMs of an ITBI declaration, the agreement DAM and the
// DAM of a cancelled agreement. Each writes a whole document whose
// instalments add up to its value and carry valid bar codes, with the
// caller's own marks in the same transaction; each refusal or failure leaves
// nothing behind (not even a drawn number) and says why.
#include "DamTeste.h"

#include "core/FormatoSql.h"
#include "core/GravaRegistro.h"
#include "dam/DamAto.h"
#include "dam/DamItbi.h"
#include "dam/DamNotaAvulsa.h"
#include "dam/DamParcelamento.h"
#include "dam/GravacaoDam.h"

using namespace DamTeste;

namespace {

// Returns the current year as text. Tests compare it with AnoRef and Ano_Cotacao, which follow the
// issue date rather than the document's own reference.
QString Ano() { return QString::number(QDate::currentDate().year()); }
// Returns the current month zero-padded to two digits, so March gives "03". Concatenated with
// Ano() it matches MesRef+AnoRef and Mes_Cotacao+Ano_Cotacao.
QString Mes() { return QStringLiteral("%1").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')); }

// The rows of the DAM as "Parcela Valor APagar ValidoParaPagto".
QStringList Parcelas(const QString& dam) {
    // Instalment numbers are two-digit text, so "order by Parcela" puts the single payment "00"
    // first, then "01", "02" and so on. Each row reads like "00 86.00 86.00 S", so one list
    // comparison checks value, amount to pay and payability together.
    return Lista(QStringLiteral("select concat(Parcela, ' ', Valor, ' ', APagar, ' ', ValidoParaPagto) from "
                                "TbParcelasDam where Dam = '%1' order by Parcela")
                     .arg(dam));
}

// The instalments "01" onwards add up to row "00" and every row's bar code
// is valid for its net amount and payment date.
void ConfereDocumento(const QString& dam) {
    // Tags every failure below with the DAM number, so when a test checks several documents a
    // failing row shows which one it belongs to.
    SCOPED_TRACE(qPrintable(dam));
    Recordset rs(QStringLiteral("select Parcela, Valor, Valor_Desconto2, Data_Para_Pagamento from TbParcelasDam "
                                "where Dam = '%1' order by Parcela")
                     .arg(dam));
    // ASSERT leaves the function on an empty result. A document with no rows then fails instead of
    // passing with two zero sums.
    ASSERT_FALSE(rs.vazio());
    Decimal unica, soma;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString parcela = rs.texto(i, QStringLiteral("Parcela"));
        // A null or unreadable Valor becomes the default Decimal, so a bad row surfaces as a sum
        // mismatch or bar code failure rather than an exception.
        const Decimal valor = Decimal::leSql(rs.valor(i, QStringLiteral("Valor"))).value_or(Decimal());
        // Row "00" is the single payment and is kept apart; rows "01" onwards are the instalments
        // and are summed to compare with it.
        if (parcela == QLatin1String("00")) unica = valor;
        else soma = soma + valor;
        // The bar code is checked against the net amount, Valor minus Valor_Desconto2. For the
        // agreement with discounts of 5,00 and 2,50, the single payment of 100,00 gives 92,50.
        ConfereCodigoBarras(dam, parcela, valor - Decimal::leSql(rs.valor(i, QStringLiteral("Valor_Desconto2"))).value_or(Decimal()),
                            rs.valor(i, QStringLiteral("Data_Para_Pagamento")).toDate());
    }
    // Only documents with instalments are compared. A single-payment document has just row "00",
    // so soma would stay zero and never equal unica.
    if (rs.recordCount() > 1) EXPECT_EQ(soma, unica);
}

// Nothing of any DAM and no number drawn.
void NadaFicou() {
    // Any header row counts here. This only holds because each case starts from SetUp, and the
    // fixtures in this file write no TbDam rows.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), 0);
    // The prefix keeps the fixture rows of DAMs 00009000 and 00001234 out of the count, while
    // numbers drawn in these tests, such as 00000001, match it.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam where Dam like '0000000%'")), 0);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbReceitasDam")), 0);
    // The counter must read "<nenhum>". A refused or failed issue must therefore not keep the
    // number it may have drawn.
    EXPECT_EQ(Contador(), QStringLiteral("<nenhum>"));
}

// Each test starts from the tables SetUp rebuilds. Loops over cases call SetUp again so that every
// case starts afresh.
class Emissoes : public ::testing::Test {
protected:
    // This can be called several times in one test. limpa empties the listed tables before the
    // inserts, so a repeated call does not duplicate keys, and changes a case made (deleted UFM,
    // altered acts, emptied parameters) are undone.
    void SetUp() override {
        Prepara();
        TestDb::limpa({QStringLiteral("TbReceitas"), QStringLiteral("TbFormulas"), QStringLiteral("TbUFM"),
                       QStringLiteral("TbIndice"), QStringLiteral("TbAtosAcoes"), QStringLiteral("TbEmpresa"),
                       QStringLiteral("TbNfAvulsa"), QStringLiteral("TbItbi"), QStringLiteral("TbUndImobiliaria"),
                       QStringLiteral("TbFeriados")});
        // Creates act 0001, the act of the stand-alone invoice. Later tests alter or delete it by
        // that code.
        CriaAtoNotaAvulsa();
        // Revenue 061 has formula 001 and 3 UFM, which gives the fee's 30,00. Revenue 070 is
        // marked for agreements and 071 for active debt. Act 0002, the ITBI fee act, adds revenue
        // 053. Act 0003 ignores the formula and takes a fixed value of 2. Unit 000020 belongs to
        // taxpayer 000010, which the agreement by unit charges.
        TestDb::executa(
            {QStringLiteral("insert into TbReceitas (Receita, Descricao, Sigla, Formula, QuantidadeUFM, Parcelamento, "
                            "Divida_Ativa) values "
                            "('060', 'ITBI', 'ITBI', '', 0, '0', '0'), "
                            "('061', 'TAXA DE VISTORIA', 'VIST', '001', 3, '0', '0'), "
                            "('070', 'PARCELAMENTO', 'PARC', '', 0, '1', '0'), "
                            "('071', 'DIVIDA ATIVA', 'DA', '', 0, '0', '1')"),
             QStringLiteral("insert into TbAtosAcoes (Codigo, Grupo, Descricao, Receita, Receita2, Receita3, Receita4, "
                            "Receita5, IgnorarFormula, Valor_Fixo) values "
                            "('0002', '001', 'VISTORIA ITBI', '061', '053', '', '', '', '0', 0), "
                            "('0003', '001', 'VISTORIA FIXA', '061', '', '', '', '', '1', 2)"),
             QStringLiteral("update TbEmpresa set AtoTaxaITBI = '0002'"),
             QStringLiteral("insert into TbUndImobiliaria (CCI, CodPessoa) values ('000020', '000010')")});
        // ReceitaItbi is shared state that one refusal case clears. Resetting it here keeps that
        // change from reaching later cases.
        ReceitaItbi = QStringLiteral("060");
    }

    // A change to a good input that makes the issue refused (or failed, for
    // MotivoDam::ErroBanco, whose text contains the mensagem).
    template <class E>
    struct Recusa {
        // Label passed to SCOPED_TRACE, so a failure names its case.
        const char* nome;
        // Runs after the good input is built. It may change fields, replace the whole input, or
        // change the database.
        std::function<void(E&)> prepara;
        // The reason expected in the outcome. MotivoDam::ErroBanco selects the failure checks
        // instead of the refusal checks.
        MotivoDam motivo;
        // Compared in full with r.mensagem for a refusal, but only looked for inside
        // r.erro.descricao for a database failure.
        QString mensagem;
    };

    // Each case from a fresh start: the outcome says why, and nothing of any
    // DAM nor a drawn number is left; apos runs checks of the caller's own rows.
    template <class E>
    void confereRecusas(const std::vector<Recusa<E>>& casos, const std::function<E()>& entrada,
                        ResultadoDam (*emite)(const E&), const std::function<void()>& apos = {}) {
        // Each case runs the whole sequence: reset, build, alter, issue, check the outcome, check
        // that nothing was left.
        for (const Recusa<E>& c : casos) {
            SCOPED_TRACE(c.nome);
            // Resets the database before every case, because a case such as a deleted UFM or a
            // created trigger would otherwise leak into the next one.
            SetUp();
            // The input is built after the reset, because entrada may insert fixture rows (the
            // negotiated instalments, the overdue agreement) that the reset would otherwise erase.
            E e = entrada();
            // prepara runs last, so it can overwrite whatever entrada set, even the whole input.
            c.prepara(e);
            const ResultadoDam r = emite(e);
            // A database error is a failure, not a refusal. The two are told apart by falhou() and
            // checked in different fields.
            const bool falha = c.motivo == MotivoDam::ErroBanco;
            EXPECT_FALSE(r.sucesso);
            EXPECT_EQ(r.falhou(), falha);
            EXPECT_EQ(r.motivo, c.motivo);
            // Only containment is checked, since the case gives just a fragment such as the
            // trigger's message or the missing column's name.
            if (falha) EXPECT_TRUE(r.erro.descricao.contains(c.mensagem)) << qPrintable(r.erro.descricao);
            else EXPECT_EQ(r.mensagem, c.mensagem);
            // Runs for every case, refusal or failure alike. Neither may leave a header, an
            // instalment, a revenue line or a drawn number.
            NadaFicou();
            // Runs after the general checks, so it can both tidy up (drop a trigger) and assert
            // that the caller's own rows were untouched.
            if (apos) apos();
        }
    }
};

// ---- the split

TEST(RateioExato, AsParcelasSomamOValor) {
    // total is the amount split, n the number of instalments, valores the exact shares expected in
    // order.
    struct Caso { const char* total; int n; std::vector<const char*> valores; };
    // Each share is the total divided by n, rounded to cents, and the last share takes what is
    // left. 100 / 3 gives 33.33 twice and 100 - 66.66 = 33.34. 200 / 3 gives 66.67 twice and 200 -
    // 133.34 = 66.66. For 0.05 / 7 a share of 0.01 would leave 0.05 - 0.06 = -0.01 for the last,
    // so the shares drop to 0.00.
    const Caso casos[] = {
        {"100", 3, {"33.33", "33.33", "33.34"}},
        {"200", 3, {"66.67", "66.67", "66.66"}},  // the excess taken off the last
        {"100", 6, {"16.67", "16.67", "16.67", "16.67", "16.67", "16.65"}},
        {"1000.01", 2, {"500.01", "500.00"}},
        {"0.10", 7, {"0.01", "0.01", "0.01", "0.01", "0.01", "0.01", "0.04"}},
        // Shares rounded up would leave the last one below zero.
        {"0.05", 7, {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.05"}},
        {"0.04", 3, {"0.01", "0.01", "0.02"}},
    };
    for (const Caso& c : casos) {
        QVector<Decimal> esperados;
        Decimal soma;
        for (const char* v : c.valores) esperados << d(v);
        // RateioParcelas::Exato is the mode that puts the rounding difference on the last
        // instalment.
        const QVector<Decimal> r = RateiaParcelas(d(c.total), c.n, RateioParcelas::Exato);
        for (const Decimal& v : r) soma = soma + v;
        // Compares the whole vector, so both the shares and their order are checked, not just the
        // sum.
        EXPECT_EQ(r, esperados) << c.total << " / " << c.n;
        // Checked separately from the vector, so a case with a wrong share that still adds up
        // fails on one line only.
        EXPECT_EQ(soma, d(c.total)) << c.total << " / " << c.n;
    }
}

// The individual DAM of taxpayer 000010 and revenue 050 of the value given,
// due today, as its form hands it.
DocumentoDam DamAvulso(const char* valor) {
    // Only the header is filled; tests that need instalments or a discount set doc.parcelas
    // themselves.
    DocumentoDam doc;
    CabecalhoDam& c = doc.cabecalho;
    c.contribuinte = QStringLiteral("000010");
    c.exercicio = ExercicioAtual;
    c.receita = QStringLiteral("050");
    c.mesRef = Mes();
    c.anoRef = Ano();
    // Taken as text through d, so cases can pass values such as "0.004" or "-10.00".
    c.valor = d(valor);
    c.dataVencimento = QDate::currentDate();
    return doc;
}

// ---- stand-alone invoice

EntradaDamNotaAvulsa Nota() {
    // A fixed good invoice, with literal dates, so the header dates and reference can be checked
    // as fixed text.
    EntradaDamNotaAvulsa e;
    e.contribuinte = QStringLiteral("000010");
    e.notaFiscal = QStringLiteral("00042");
    e.mesRef = QStringLiteral("03");
    e.anoRef = QStringLiteral("2025");
    e.iss = d("40.00");
    e.baseCalculo = d("1000.00");
    // A rate of 5 on a base of 1000,00 with a reduction of 200,00 gives PercRedBaseCalculo 200 /
    // 1000 = 20.0000.
    e.aliquota = d("5");
    e.reducaoBase = d("200.00");
    e.vencimento = QDate(2025, 4, 10);
    e.emissao = QDate(2025, 3, 5);
    e.validade = QDate(2025, 6, 5);
    e.inss = d("11.00");
    e.irrf = d("15.00");
    // Padded with spaces; Observacao shows it trimmed as "Tomador: PREFEITURA".
    e.tomador = QStringLiteral("  PREFEITURA  ");
    e.dataInclusao = QDate(2025, 3, 5);
    e.usuarioInclusao = QStringLiteral("003");
    return e;
}

TEST_F(Emissoes, NotaAvulsaComRetencoesETaxa) {
    // The invoice row must exist, or the complement's update by NumeroNF has no row to change.
    TestDb::executa(QStringLiteral("insert into TbNfAvulsa (NumeroNF) values ('00042')"));
    EntradaDamNotaAvulsa e = Nota();
    // The invoice form writes the DAM's number into the invoice in the same transaction.
    e.complemento = [](const QString& dam) {
        // An Alteracao sets the columns of the first list on the rows matching the second list. It
        // runs inside the DAM's transaction through ExecutaOperacoesDam.
        return ExecutaOperacoesDam({{QStringLiteral("TbNfAvulsa"), ModoEdicao::Alteracao,
                                     {{QStringLiteral("Dam"), ValorSql::texto(dam)}},
                                     {{QStringLiteral("NumeroNF"), ValorSql::texto(QStringLiteral("00042"))}}}});
    };
    // First issue after the reset, so the counter gives the first number.
    const ResultadoDam r = EmiteDamNotaAvulsa(e);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    const QString dam = r.dam;
    EXPECT_EQ(dam, QStringLiteral("00000001"));
    EXPECT_EQ(Coluna(QStringLiteral("select Dam from TbNfAvulsa"), QStringLiteral("Dam")), dam);
    // The header holds the ISS alone; the single payment the ISS, INSS, IRRF and the fee (2 UFM of 10,00).
    EXPECT_EQ(Linhas(dam), QStringLiteral("1/1/3"));
    EXPECT_EQ(DoCabecalho(dam, s("Valor")), s("40.00"));
    EXPECT_EQ(r.total, d("86.00"));
    EXPECT_EQ(Parcelas(dam), QStringList{s("00 86.00 86.00 S")});
    EXPECT_EQ(Lista(QStringLiteral("select concat(Receita, ' ', Valor) from TbReceitasDam order by Receita")),
              (QStringList{s("051 11.00"), s("052 15.00"), s("053 20.00")}));
    EXPECT_EQ(DoCabecalho(dam, s("Receita")), s("050"));
    EXPECT_EQ(DoCabecalho(dam, s("Imovel")), QString());
    EXPECT_EQ(DoCabecalho(dam, s("MesRef")) + DoCabecalho(dam, s("AnoRef")), s("032025"));
    EXPECT_EQ(DoCabecalho(dam, s("Qtd_Parcelas")), s("1"));
    EXPECT_EQ(DoCabecalho(dam, s("Dia_Vencimento")), s("10"));
    EXPECT_EQ(DoCabecalho(dam, s("Periodo_Inicial")), s("05/03/2025"));
    EXPECT_EQ(DoCabecalho(dam, s("Periodo_Final")), s("05/06/2025"));
    EXPECT_EQ(DoCabecalho(dam, s("Base_De_Calc1")), s("1000.00"));
    EXPECT_EQ(DoCabecalho(dam, s("Aliquota_Base_Calc1")), s("5.00"));
    // 200,00 of reduction over a base of 1000,00, stored with four decimals.
    EXPECT_EQ(DoCabecalho(dam, s("PercRedBaseCalculo")), s("20.0000"));
    EXPECT_EQ(DoCabecalho(dam, s("Observacao")), s("NF Avulsa: 00042 Tomador: PREFEITURA"));
    EXPECT_EQ(DoCabecalho(dam, s("Usuario_Inclusao")), s("003"));
    EXPECT_EQ(DoCabecalho(dam, s("Data_Inclusao")), s("05/03/2025"));
    EXPECT_EQ(DoCabecalho(dam, s("Usuario_Alteracao")), QString());
    EXPECT_EQ(DaParcela(dam, s("00"), s("Usuario_Alteracao")), QString());
    // The quotation month and year follow the issue date, not the invoice's reference 03/2025.
    EXPECT_EQ(DaParcela(dam, s("00"), s("Mes_Cotacao")) + DaParcela(dam, s("00"), s("Ano_Cotacao")), Mes() + Ano());
    // 10/04/2025 falls on a Thursday, so the due date is kept as given.
    EXPECT_EQ(DaParcela(dam, s("00"), s("Vencimento")), s("10/04/2025"));
    ConfereDocumento(dam);

    // Issued again under its number after an alteration: the old unpaid DAM is replaced.
    e = Nota();
    // Giving the existing number makes the writer reissue under it instead of drawing a new one.
    e.dam = dam;
    // An ISS of 50,00 with the same 46,00 of lines gives 96,00.
    e.iss = d("50.00");
    // An invalid date asks the writer to choose the due date itself.
    e.vencimento = QDate();
    e.usuarioAlteracao = QStringLiteral("004");
    const ResultadoDam de_novo = EmiteDamNotaAvulsa(e);
    ASSERT_TRUE(de_novo.sucesso) << qPrintable(de_novo.mensagem);
    EXPECT_EQ(de_novo.dam, dam);
    // The counter still holds the first number, so reissuing drew none.
    EXPECT_EQ(Contador(), dam);
    EXPECT_EQ(Linhas(dam), QStringLiteral("1/1/3"));
    EXPECT_EQ(Parcelas(dam), QStringList{s("00 96.00 96.00 S")});
    EXPECT_EQ(DoCabecalho(dam, s("Usuario_Alteracao")), s("004"));
    // No due date: tomorrow, moved to a working day.
    QDate amanha = QDate::currentDate().addDays(1);
    while (amanha.dayOfWeek() > 5) amanha = amanha.addDays(1);
    EXPECT_EQ(de_novo.vencimento, amanha);
    EXPECT_EQ(DoCabecalho(dam, s("Data_Vencto")), FormataData(amanha));
    ConfereDocumento(dam);

    // Once paid it is never replaced.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Valor_pago = 96 where Dam = '%1'").arg(dam));
    e.iss = d("70.00");
    const ResultadoDam pago = EmiteDamNotaAvulsa(e);
    EXPECT_TRUE(pago.recusado());
    EXPECT_EQ(pago.motivo, MotivoDam::Pago);
    EXPECT_EQ(pago.mensagem, s("Atenção - O Dam referente a esta NF já foi baixado/pago!"));
    // The refused reissue left the paid rows exactly as they were.
    EXPECT_EQ(Parcelas(dam), QStringList{s("00 96.00 96.00 S")});
}

TEST_F(Emissoes, NotaAvulsaSemAjusteNemLinhas) {
    // An act without further revenues: the single payment is the ISS; no reduction gives 0 %.
    TestDb::executa(QStringLiteral("update TbAtosAcoes set Receita2 = null, Receita3 = null, Receita4 = null, "
                                   "Receita5 = null where Codigo = '0001'"));
    EntradaDamNotaAvulsa e = Nota();
    // With no reduction, PercRedBaseCalculo comes out as 0 rather than being left empty.
    e.reducaoBase = Decimal(0);
    const ResultadoDam r = EmiteDamNotaAvulsa(e);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    // No revenue lines are written when the act has none.
    EXPECT_EQ(Linhas(r.dam), QStringLiteral("1/1/0"));
    EXPECT_EQ(Parcelas(r.dam), QStringList{s("00 40.00 40.00 S")});
    EXPECT_EQ(DoCabecalho(r.dam, s("PercRedBaseCalculo")), s("0.0000"));
}

TEST_F(Emissoes, NotaAvulsaRecusadaNaoDeixaNada) {
    using E = EntradaDamNotaAvulsa;
    const QString semAto = s("Não foi possível gerar o DAM. Entre na parametrização do Sistema e Informe o ATO que "
                             "está relacionado a emissão de NF Avulsa");
    // The act can be missing in three ways, all reported as AtoInexistente with the same text: an
    // empty parameter, the act deleted, or an unknown code given by the caller. The message of the
    // case without rights begins with the name of the user EntraSemDireitos logs in.
    confereRecusas<E>(
        {{"parâmetro vazio", [](E&) { TestDb::executa(QStringLiteral("update TbEmpresa set AtoNfAvulsa = ''")); },
          MotivoDam::AtoInexistente, semAto},
         {"ato inexistente", [](E&) { TestDb::executa(QStringLiteral("delete from TbAtosAcoes where Codigo = '0001'")); },
          MotivoDam::AtoInexistente, semAto},
         {"ato dado inexistente", [](E& e) { e.ato = QStringLiteral("0099"); }, MotivoDam::AtoInexistente, semAto},
         {"receita do ato inválida",
          [](E&) { TestDb::executa(QStringLiteral("update TbAtosAcoes set Receita = '' where Codigo = '0001'")); },
          MotivoDam::ReceitaInvalida, s("Informe uma receita valida!")},
         {"sem a UFM do mês", [](E&) { TestDb::executa(QStringLiteral("delete from TbUFM")); }, MotivoDam::SemUfm,
          s("Não existe a UFM da referência atual cadastrada\rAvise ao administrador do sistema")},
         {"sem direito", [](E&) { EntraSemDireitos(); }, MotivoDam::SemDireito,
          s("JOAO\rVocê não tem permissão para inclusão nesta tabela.")}},
        Nota, EmiteDamNotaAvulsa);
}

// ---- ITBI declaration

EntradaDamItbi Itbi(TipoDamItbi tipo) {
    // A fixed declaration whose fields feed both DAMs; each test picks the type and changes what
    // it needs.
    EntradaDamItbi e;
    e.tipo = tipo;
    e.declaracao = QStringLiteral("00007");
    e.pagador = QStringLiteral("000011");
    e.imovel = QStringLiteral("000020");
    // Padded with spaces; the Observacao shows "Adquirente: JOSE COMPRADOR" trimmed.
    e.nomeAdquirente = QStringLiteral(" JOSE COMPRADOR ");
    e.vencimento = QDate(2026, 1, 3);  // a Saturday
    e.emissao = QDate(2025, 12, 20);
    e.validade = QDate(2026, 1, 20);
    // 100000 at 2 % gives 2000,00 and 50000 at 0.5 % gives 250,00, which sum to the valorItbi of
    // 2250,00.
    e.base1 = d("100000");
    e.aliquota1 = d("2");
    e.base2 = d("50000");
    e.aliquota2 = d("0.5");
    e.valorItbi = d("2250.00");
    e.dataInclusao = QDate(2025, 12, 20);
    // Longer than the 11-character user column, so the stored name is cut.
    e.usuarioInclusao = QStringLiteral("MARIA APARECIDA DOS SANTOS");
    return e;
}

TEST_F(Emissoes, DamDoItbiEDaTaxa) {
    // The declaration row must exist for the complement's update by NumControle to find it.
    TestDb::executa(QStringLiteral("insert into TbItbi (NumControle) values ('00007')"));
    // The declaration form writes the number and due date of each DAM into the declaration.
    auto marca = [](const char* colunaDam, const char* colunaVencto) {
        return [=](const QString& dam) {
            return ExecutaOperacoesDam({{QStringLiteral("TbItbi"), ModoEdicao::Alteracao,
                                         {{QString::fromLatin1(colunaDam), ValorSql::texto(dam)},
                                          {QString::fromLatin1(colunaVencto), ValorSql::data(QDate(2026, 1, 3))}},
                                         {{QStringLiteral("NumControle"), ValorSql::texto(QStringLiteral("00007"))}}}});
        };
    };
    // The fee is charged to 000010 while the tax below goes to 000011, showing each DAM takes its
    // own payer.
    EntradaDamItbi taxa = Itbi(TipoDamItbi::Taxas);
    taxa.pagador = QStringLiteral("000010");
    taxa.complemento = marca("DamTaxas", "VenctoTaxas");
    // Issued first, so the fee DAM gets 00000001 and the tax 00000002.
    const ResultadoDam t = EmiteDamItbi(taxa);
    ASSERT_TRUE(t.sucesso) << qPrintable(t.mensagem);
    EntradaDamItbi imposto = Itbi(TipoDamItbi::Itbi);
    imposto.complemento = marca("DamItbi", "VenctoItbi");
    const ResultadoDam i = EmiteDamItbi(imposto);
    ASSERT_TRUE(i.sucesso) << qPrintable(i.mensagem);
    EXPECT_EQ(t.dam, s("00000001"));
    EXPECT_EQ(i.dam, s("00000002"));
    EXPECT_EQ(Lista(QStringLiteral("select concat(DamItbi, ' ', VenctoItbi, ' ', DamTaxas, ' ', VenctoTaxas) from TbItbi")),
              QStringList{s("00000002 2026-01-03 00000001 2026-01-03")});

    // The fee: the act's main revenue by its formula (3 UFM) and a line of the fee revenue (2 UFM).
    EXPECT_EQ(t.valorPrincipal, d("30.00"));
    EXPECT_EQ(Linhas(t.dam), s("1/1/1"));
    EXPECT_EQ(DoCabecalho(t.dam, s("Valor")), s("50.00"));
    EXPECT_EQ(Parcelas(t.dam), QStringList{s("00 50.00 50.00 S")});
    EXPECT_EQ(DoCabecalho(t.dam, s("Receita")), s("061"));
    EXPECT_EQ(DoCabecalho(t.dam, s("Contribuinte")), s("000010"));
    EXPECT_EQ(DoCabecalho(t.dam, s("Observacao")),
              s("Ref. Taxa Vistoria p/ ITBI conforme Guia nº 00007 Adquirente: JOSE COMPRADOR"));
    // The tax: its own value, no line, charged to the seller; the buyer still named.
    EXPECT_EQ(Linhas(i.dam), s("1/1/0"));
    EXPECT_EQ(Parcelas(i.dam), QStringList{s("00 2250.00 2250.00 S")});
    EXPECT_EQ(DoCabecalho(i.dam, s("Contribuinte")), s("000011"));
    EXPECT_EQ(DaParcela(i.dam, s("00"), s("Contribuinte")), s("000011"));
    EXPECT_EQ(DoCabecalho(i.dam, s("Imovel")), s("000020"));
    EXPECT_EQ(DoCabecalho(i.dam, s("Observacao")), s("Ref. ITBI apurado conforme Guia nº 00007 Adquirente: JOSE COMPRADOR"));
    // The header keeps the Saturday; the payment falls on the Monday.
    EXPECT_EQ(DoCabecalho(i.dam, s("Data_Vencto")), s("03/01/2026"));
    EXPECT_EQ(DoCabecalho(i.dam, s("Dia_Vencimento")), s("03"));
    EXPECT_EQ(DoCabecalho(i.dam, s("MesRef")) + DoCabecalho(i.dam, s("AnoRef")), s("012026"));
    EXPECT_EQ(DaParcela(i.dam, s("00"), s("Vencimento")), s("05/01/2026"));
    EXPECT_EQ(DaParcela(i.dam, s("00"), s("Data_Para_Pagamento")), s("05/01/2026"));
    // The result reports the moved date, 05/01/2026, not the Saturday the caller gave.
    EXPECT_EQ(i.vencimento, QDate(2026, 1, 5));
    // Both bases and rates are stored with two decimals, along with the quantities the writer sets
    // for each base.
    EXPECT_EQ(Lista(QStringLiteral("select concat(Base_De_Calc1, ' ', Aliquota_Base_Calc1, ' ', Qtde_Base_Calculo1, ' ', "
                                   "Base_De_Calc2, ' ', Aliquota_Base_Calc2, ' ', Qtde_Base_Calculo2) from TbDam where "
                                   "DAM = '00000002'")),
              QStringList{s("100000.00 2.00 1.00 50000.00 0.50 0.00")});
    // Users' names are cut to the column's 11 characters.
    EXPECT_EQ(DoCabecalho(i.dam, s("Usuario_Inclusao")), s("MARIA APARE"));
    EXPECT_EQ(DaParcela(i.dam, s("00"), s("Usuario_Inclusao")), s("MARIA APARE"));
    ConfereDocumento(t.dam);
    ConfereDocumento(i.dam);

    // A fee act priced by its fixed value: 2 UFM of 10,00.
    EntradaDamItbi fixa = Itbi(TipoDamItbi::Taxas);
    // Act 0003 ignores the formula and takes its fixed value of 2 UFM, i.e. 20,00.
    fixa.ato = QStringLiteral("0003");
    const ResultadoDam f = EmiteDamItbi(fixa);
    ASSERT_TRUE(f.sucesso) << qPrintable(f.mensagem);
    EXPECT_EQ(Parcelas(f.dam), QStringList{s("00 20.00 20.00 S")});
}

TEST_F(Emissoes, ItbiRecusadoNaoDeixaNada) {
    using E = EntradaDamItbi;
    const QString semAto = s("Não foi possível gerar o DAM. Entre na parametrização do Sistema e Informe o ATO que "
                             "está relacionado as taxas para emissão do ITBI");
    // Forces the fee DAM before applying a change, for cases that only the fee writer reaches.
    // Cases without it run on the tax DAM that the input function returns.
    const auto taxa = [](const std::function<void(E&)>& muda) {
        return [muda](E& e) {
            e.tipo = TipoDamItbi::Taxas;
            muda(e);
        };
    };
    confereRecusas<E>(
        {{"sem receita de ITBI", [](E&) { ReceitaItbi.clear(); }, MotivoDam::AtoInexistente,
          s("Não foi possível gerar o DAM. Entre na parametrização do Sistema e Informe o Código da Receita de ITBI")},
         {"sem ato da taxa",
          taxa([](E&) { TestDb::executa(QStringLiteral("update TbEmpresa set AtoTaxaITBI = null")); }),
          MotivoDam::AtoInexistente, semAto},
         {"ato da taxa inexistente", taxa([](E& e) { e.ato = QStringLiteral("0099"); }), MotivoDam::AtoInexistente,
          semAto},
         {"quem paga o ITBI", [](E& e) { e.pagador = QStringLiteral(" "); }, MotivoDam::SemPagador,
          s("Informe quem irá pagar o ITBI!")},
         {"quem paga a taxa", taxa([](E& e) { e.pagador.clear(); }), MotivoDam::SemPagador,
          s("Informe quem irá pagar a taxa!")},
         {"taxa fixa sem UFM",
          taxa([](E& e) {
              // Even the fixed-value act is refused without the month's UFM, so its value is also
              // in UFM.
              e.ato = QStringLiteral("0003");
              TestDb::executa(QStringLiteral("delete from TbUFM"));
          }),
          MotivoDam::SemUfm, s("Não existe a UFM da referência atual cadastrada\rAvise ao administrador do sistema")},
         {"sem vencimento", [](E& e) { e.vencimento = QDate(); }, MotivoDam::Vencimentos, s("Informe uma data válida!")},
         {"sem direito", taxa([](E&) { EntraSemDireitos(); }), MotivoDam::SemDireito,
          s("JOAO\rVocê não tem permissão para inclusão nesta tabela.")}},
        [] { return Itbi(TipoDamItbi::Itbi); }, EmiteDamItbi);
}

// ---- agreement

// Two overdue instalments of an assessment DAM that the agreement negotiates.
void DebitosNegociados() {
    // Two unpaid instalments of DAM 00009000 whose amounts to pay (55 and 45) add up to the 100,00
    // of the agreement.
    TestDb::executa(QStringLiteral(
        "insert into TbParcelasDam (Dam, Parcela, Valor, APagar, Valor_pago, ValidoParaPagto, Receita) values "
        "('00009000', '01', 40, 55, 0, 'S', '050'), ('00009000', '02', 40, 45, 0, 'S', '050')"));
}

// The agreement form's marks: the notice, the settlement of the negotiated
// instalments (only while unpaid) and the agreement DAM's number on them.
ComplementoDam Liquidacao() {
    // The complement receives the new agreement DAM's number and returns the result of its
    // statements, which the writer treats as refusal or failure.
    return [](const QString& dam) -> std::optional<QString> {
        const QString aviso = QStringLiteral("0000000077");
        // The notice is inserted before the instalments are updated, so a trigger on TbAvisoBaixa
        // fails the first statement.
        QVector<OperacaoGravacao> ops{
            {QStringLiteral("TbAvisoBaixa"), ModoEdicao::Inclusao,
             {{QStringLiteral("Aviso"), ValorSql::texto(aviso)}, {QStringLiteral("TipoBaixa"), ValorSql::texto(QStringLiteral("M"))}},
             {}}};
        // Each update also matches Valor_pago = 0. An instalment paid meanwhile is therefore not
        // found, and the complement reports "registro não foi encontrado".
        for (const char* parcela : {"01", "02"})
            ops.push_back({QStringLiteral("TbParcelasDam"), ModoEdicao::Alteracao,
                           {{QStringLiteral("Aviso"), ValorSql::texto(aviso)},
                            {QStringLiteral("Valor_pago"), ValorSql::valor(Decimal(50))},
                            {QStringLiteral("TipoAvisoBaixa"), ValorSql::texto(QStringLiteral("M"))},
                            {QStringLiteral("Dam_Negociacao"), ValorSql::texto(dam)}},
                           {{QStringLiteral("Dam"), ValorSql::texto(QStringLiteral("00009000"))},
                            {QStringLiteral("Parcela"), ValorSql::texto(QString::fromLatin1(parcela))},
                            {QStringLiteral("Valor_pago"), ValorSql::valor(Decimal(0))}}});
        return ExecutaOperacoesDam(ops);
    };
}

// Builds an agreement of n instalments over the debt, with the period shown in the Observacao.
EntradaDamParcelamento Acordo(const char* debito, int n) {
    EntradaDamParcelamento e;
    e.valorDebito = d(debito);
    e.dataInicial = QDate(2023, 1, 1);
    e.dataFinal = QDate(2024, 12, 31);
    // Given as "code - description"; the header keeps only "070".
    e.receita = QStringLiteral("070 - PARCELAMENTO");
    e.quantidade = n;
    e.primeiroVencimento = QDate(2026, 2, 5);
    // Due dates are listed only for more than one instalment, one month apart from 05/02/2026.
    // With n = 1 the list stays empty and only primeiroVencimento applies.
    for (int k = 0; k < n && n > 1; ++k) e.vencimentos << QDate(2026, 2, 5).addMonths(k);
    e.contribuinte = QStringLiteral("000010");
    return e;
}

TEST_F(Emissoes, ParcelamentoSomaExatamenteODebito) {
    DebitosNegociados();
    EntradaDamParcelamento e = Acordo("100.00", 3);
    // Both discounts go on the single payment: 5,00 + 2,50 = 7,50 in Valor_Desconto2, leaving
    // 92,50 for its bar code.
    e.desconto1 = d("5.00");
    e.desconto2 = d("2.50");
    e.complemento = Liquidacao();
    const ResultadoDam r = EmiteDamParcelamento(e);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    const QString dam = r.dam;
    // The last instalment takes the cent short, in its value and in its
    // amount to pay.
    EXPECT_EQ(Parcelas(dam), (QStringList{s("00 100.00 100.00 S"), s("01 33.33 33.33 N"), s("02 33.33 33.33 N"),
                                          s("03 33.34 33.34 N")}));
    // The discounts of the agreement on the single payment, whose bar code carries 92,50.
    EXPECT_EQ(DaParcela(dam, s("00"), s("Valor_Desconto2")), s("7.50"));
    EXPECT_EQ(DaParcela(dam, s("01"), s("Valor_Desconto2")), s("0.00"));
    ConfereDocumento(dam);
    EXPECT_EQ(DoCabecalho(dam, s("Receita")), s("070"));
    EXPECT_EQ(DoCabecalho(dam, s("Qtd_Parcelas")), s("3"));
    EXPECT_EQ(DoCabecalho(dam, s("Valor")), s("100.00"));
    EXPECT_EQ(DoCabecalho(dam, s("Base_De_Calc1")), s("100.00"));
    // Aliquota_Base_Calc1 holds 100.00 here, alongside a base equal to the debt.
    EXPECT_EQ(DoCabecalho(dam, s("Aliquota_Base_Calc1")), s("100.00"));
    EXPECT_EQ(DoCabecalho(dam, s("Dia_Vencimento")), s("5"));
    EXPECT_EQ(DoCabecalho(dam, s("MesRef")) + DoCabecalho(dam, s("AnoRef")), Mes() + Ano());
    EXPECT_EQ(DoCabecalho(dam, s("Observacao")), s("PARCELAMENTO DE DÉBITOS DO PERÍODO DE 01/01/2023 A 31/12/2024"));
    EXPECT_EQ(DoCabecalho(dam, s("Usuario_Alteracao")), QString());
    // The instalments carry CodUsuario as alterer while the header's alterer stays empty.
    EXPECT_EQ(DaParcela(dam, s("02"), s("Usuario_Alteracao")), CodUsuario);
    // Instalment 03 is due two months after the first, from 05/02/2026 to 05/04/2026.
    EXPECT_EQ(DaParcela(dam, s("03"), s("Vencimento")), s("05/04/2026"));
    EXPECT_EQ(DaParcela(dam, s("00"), s("Vencimento")), s("05/02/2026"));
    // The settlement landed with the DAM.
    EXPECT_EQ(Lista(QStringLiteral("select concat(Parcela, ' ', Aviso, ' ', Dam_Negociacao) from TbParcelasDam where "
                                   "Dam = '00009000' order by Parcela")),
              (QStringList{s("01 0000000077 ") + dam, s("02 0000000077 ") + dam}));
    // A single notice row for both settled instalments.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa")), 1);

    // Six instalments of 16,67 would add up to 100,02: the last one gives the excess back.
    const ResultadoDam seis = EmiteDamParcelamento(Acordo("100.00", 6));
    ASSERT_TRUE(seis.sucesso);
    EXPECT_EQ(DaParcela(seis.dam, s("05"), s("Valor")), s("16.67"));
    EXPECT_EQ(DaParcela(seis.dam, s("06"), s("Valor")), s("16.65"));
    EXPECT_EQ(DaParcela(seis.dam, s("06"), s("APagar")), s("16.65"));
    ConfereDocumento(seis.dam);
    // One instalment: the single payment only.
    const ResultadoDam uma = EmiteDamParcelamento(Acordo("80.00", 1));
    ASSERT_TRUE(uma.sucesso);
    EXPECT_EQ(Parcelas(uma.dam), QStringList{s("00 80.00 80.00 S")});
    EXPECT_EQ(DoCabecalho(uma.dam, s("Qtd_Parcelas")), s("1"));
    // 45 instalments still fit the due dates.
    const ResultadoDam maximo = EmiteDamParcelamento(Acordo("1000.00", 45));
    ASSERT_TRUE(maximo.sucesso) << qPrintable(maximo.mensagem);
    // 45 instalments plus the single payment row give 46 rows.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam where Dam = '%1'").arg(maximo.dam)), 46);
    ConfereDocumento(maximo.dam);
}

// A taxpayer of "0" with a unit makes the writer charge the unit's owner in the header.
TEST_F(Emissoes, ParcelamentoPorImovelCobraODono) {
    EntradaDamParcelamento e = Acordo("90.00", 2);
    e.contribuinte = QStringLiteral("0");
    e.imovel = QStringLiteral("000020");
    const ResultadoDam r = EmiteDamParcelamento(e);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    EXPECT_EQ(DoCabecalho(r.dam, s("Contribuinte")), s("000010"));
    EXPECT_EQ(DoCabecalho(r.dam, s("Imovel")), s("000020"));
    // The instalments keep the taxpayer as given; only the header takes the owner.
    EXPECT_EQ(DaParcela(r.dam, s("01"), s("Contribuinte")), s("0"));
    // A unit that is not registered leaves the header's taxpayer empty.
    e.imovel = QStringLiteral("000099");
    const ResultadoDam sem = EmiteDamParcelamento(e);
    ASSERT_TRUE(sem.sucesso);
    EXPECT_EQ(DoCabecalho(sem.dam, s("Contribuinte")), QString());
}

TEST_F(Emissoes, ParcelamentoRecusadoOuFalhoNaoDeixaNada) {
    using E = EntradaDamParcelamento;
    confereRecusas<E>(
        {{"sem débito", [](E& e) { e.valorDebito.reset(); }, MotivoDam::ValorInvalido,
          s("Não foi possível gerar o DAM de parcelamento: Valor do débito inválido!")},
         {"receita", [](E& e) { e.receita = QStringLiteral("PARC"); }, MotivoDam::ReceitaInvalida,
          s("Informe uma receita valida!")},
         {"46 parcelas",
          [](E& e) {
              // Replaces the whole input. The complement is attached again because Acordo sets
              // none.
              e = Acordo("100.00", 46);
              e.complemento = Liquidacao();
          },
          MotivoDam::QuantidadeParcelas,
          s("Informe um número menor de parcelas\rA quantidade máxima permitida pelo sistema é de 45 parcelas")},
         {"nenhuma parcela", [](E& e) { e.quantidade = 0; }, MotivoDam::QuantidadeParcelas,
          s("Informe a quantidade de parcelas")},
         {"sem direito", [](E&) { EntraSemDireitos(); }, MotivoDam::SemDireito,
          s("JOAO\rVocê não tem permissão para inclusão nesta tabela.")},
         // A negotiated instalment paid meanwhile: the settlement finds no unpaid row.
         {"parcela já paga",
          [](E&) {
              // Instalment 02 now has a paid amount, so the settlement's update, which matches
              // Valor_pago = 0, finds no row.
              TestDb::executa(QStringLiteral("update TbParcelasDam set Valor_pago = 1 where Dam = '00009000' and "
                                             "Parcela = '02'"));
          },
          MotivoDam::Complemento, s("O registro não foi encontrado: pode ter sido excluído em outra estação.")},
         // The caller's statements fail in the database after the DAM's rows were written.
         {"falha nas marcas",
          [](E&) {
              // The trigger makes the notice insert fail with SQLSTATE 45000 and the text "aviso
              // recusado", after the DAM's own rows were written in the same transaction.
              TestDb::executa(QStringLiteral("create trigger FalhaAviso before insert on TbAvisoBaixa for each row "
                                             "signal sqlstate '45000' set message_text = 'aviso recusado'"));
          },
          MotivoDam::ErroBanco, s("aviso recusado")}},
        [] {
            // The negotiated instalments are inserted for every case, so the checks in apos
            // compare against them.
            DebitosNegociados();
            E e = Acordo("100.00", 3);
            e.complemento = Liquidacao();
            return e;
        },
        EmiteDamParcelamento,
        [] {
            // Dropped here, because the trigger would otherwise refuse the notice of the next
            // case.
            TestDb::executa(QStringLiteral("drop trigger if exists FalhaAviso"));
            // The caller's notice and marks were rolled back with the DAM: no notice, no Aviso, no
            // Dam_Negociacao.
            EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa")), 0);
            EXPECT_EQ(Lista(QStringLiteral("select concat(Parcela, ' ', coalesce(Aviso, '-'), ' ', "
                                           "coalesce(Dam_Negociacao, '-')) from TbParcelasDam where Dam = '00009000' "
                                           "order by Parcela")),
                      (QStringList{s("01 - -"), s("02 - -")}));
        });
}

// ---- cancelled agreement

// An agreement DAM 00001234 whose instalments 03 and 04 are overdue; 01 and 02 were paid.
void AcordoAtrasado() {
    // Row "00" is the agreement's single payment and is not payable. 01 and 02 are paid, 03 and 04
    // unpaid, 200,00 in all.
    TestDb::executa(QStringLiteral(
        "insert into TbParcelasDam (Dam, Parcela, Valor, Valor_pago, ValidoParaPagto, Vencimento) values "
        "('00001234', '00', 400, 0, 'N', '2024-11-10'), ('00001234', '01', 100, 100, 'S', '2024-11-10'), "
        "('00001234', '02', 100, 100, 'S', '2024-12-10'), ('00001234', '03', 100, 0, 'S', '2025-01-10'), "
        "('00001234', '04', 100, 0, 'S', '2025-02-10')"));
}

// The value of 200,00 is the two unpaid instalments of 100,00.
EntradaDamDenuncia Denuncia() {
    EntradaDamDenuncia e;
    e.damParcelamento = QStringLiteral("00001234");
    e.contribuinte = QStringLiteral("000010");
    e.valor = d("200.00");
    e.vencimento = QDate(2025, 1, 10);
    // Given as "code-description"; the header keeps only "071".
    e.receita = QStringLiteral("071-DIVIDA ATIVA");
    return e;
}

TEST_F(Emissoes, DenunciaDeParcelamento) {
    AcordoAtrasado();
    EntradaDamDenuncia e = Denuncia();
    // The cancellation form settles the overdue instalments in the same transaction.
    e.complemento = [](const QString&) {
        // Both overdue instalments are set to paid in the DAM's transaction; the rows checked
        // below show it.
        return ExecutaOperacoesDam({{QStringLiteral("TbParcelasDam"), ModoEdicao::Alteracao,
                                     {{QStringLiteral("Valor_pago"), ValorSql::valor(Decimal(100))}},
                                     {{QStringLiteral("Dam"), ValorSql::texto(QStringLiteral("00001234"))},
                                      {QStringLiteral("Parcela"), ValorSql::texto(QStringLiteral("03"))}}},
                                    {QStringLiteral("TbParcelasDam"), ModoEdicao::Alteracao,
                                     {{QStringLiteral("Valor_pago"), ValorSql::valor(Decimal(100))}},
                                     {{QStringLiteral("Dam"), ValorSql::texto(QStringLiteral("00001234"))},
                                      {QStringLiteral("Parcela"), ValorSql::texto(QStringLiteral("04"))}}}});
    };
    const ResultadoDam r = EmiteDamDenuncia(e);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    const QString dam = r.dam;
    EXPECT_EQ(Linhas(dam), s("1/1/0"));
    EXPECT_EQ(Parcelas(dam), QStringList{s("00 200.00 200.00 S")});
    ConfereDocumento(dam);
    // The Observacao ends with a space after the agreement's number, and the comparison keeps it.
    EXPECT_EQ(DoCabecalho(dam, s("Observacao")), s("DENÚNCIA DE PARCELAMENTO DAM 00001234 "));
    // The reference month and year come from the due date 10/01/2025, not from today.
    EXPECT_EQ(DoCabecalho(dam, s("MesRef")) + DoCabecalho(dam, s("AnoRef")), s("012025"));
    // The header takes the current exercise, while the instalment shows 2025, the year of the due
    // date.
    EXPECT_EQ(DoCabecalho(dam, s("Exercicio")), ExercicioAtual);
    EXPECT_EQ(DaParcela(dam, s("00"), s("Exercicio")), s("2025"));
    EXPECT_EQ(DoCabecalho(dam, s("Data_Vencto")), s("10/01/2025"));
    EXPECT_EQ(DoCabecalho(dam, s("Periodo_Inicial")) + DoCabecalho(dam, s("Periodo_Final")), s("10/01/202510/01/2025"));
    EXPECT_EQ(DoCabecalho(dam, s("Dia_Vencimento")), s("10"));
    EXPECT_EQ(DoCabecalho(dam, s("Qtd_Parcelas")), s("1"));
    EXPECT_EQ(DoCabecalho(dam, s("Receita")), s("071"));
    EXPECT_EQ(DoCabecalho(dam, s("Imovel")), QString());
    EXPECT_EQ(DaParcela(dam, s("00"), s("Vencimento")), s("10/01/2025"));
    EXPECT_EQ(DoCabecalho(dam, s("Usuario_Alteracao")), QString());
    // Every row of the agreement, the paid ones too, points to the new DAM; the settlement landed.
    EXPECT_EQ(Lista(QStringLiteral("select concat(Parcela, ' ', Dam_Denuncia, ' ', Valor_pago) from TbParcelasDam "
                                   "where Dam = '00001234' order by Parcela")),
              (QStringList{s("00 ") + dam + s(" 0.00"), s("01 ") + dam + s(" 100.00"), s("02 ") + dam + s(" 100.00"),
                           s("03 ") + dam + s(" 100.00"), s("04 ") + dam + s(" 100.00")}));

    // Cancelled once only.
    const ResultadoDam outra = EmiteDamDenuncia(Denuncia());
    EXPECT_TRUE(outra.recusado());
    EXPECT_EQ(outra.motivo, MotivoDam::Denunciado);
    EXPECT_EQ(outra.mensagem, s("Este parcelamento já foi denunciado. Vide DAM ") + dam);
    // The refusal drew no number and wrote no header: one DAM and the same counter value.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), 1);
    EXPECT_EQ(Contador(), dam);
}

// ---- a DAM of nothing to pay, by every writer

// A document that would come to 0,00 or below is refused by whichever writer
// is asked, saying what is missing: no header, instalment or line is written
// and no number drawn.
TEST_F(Emissoes, DamSemValorRecusadoPorTodosOsEmissores) {
    // The individual DAM, as its form hands it.
    const auto avulso = [](const char* valor) {
        // Wraps IncluiDam, the individual DAM's writer, so every case is a function returning the
        // outcome.
        return [valor] {
            DocumentoDam doc = DamAvulso(valor);
            return IncluiDam(doc);
        };
    };
    // The act DAM of the act given, priced as its form prices it on choosing it.
    const auto ato = [](const char* codigo, const char* quantidade) {
        // Prices the act through PrecificaAto with Decimal(10), and the quantity through
        // ValorPelaQuantidade, which falls back to 0 when it returns no value.
        return [=] {
            EntradaDamAto e;
            e.preco = PrecificaAto(*LeAto(QString::fromLatin1(codigo)), Decimal(10));
            e.valorQuantidade = ValorPelaQuantidade(e.preco, d(quantidade)).value_or(Decimal(0));
            e.contribuinte = QStringLiteral("000010");
            e.vencimento = QDate::currentDate();
            return EmiteDamAto(e);
        };
    };
    // Clears the further revenues of every act, so the invoice's total is its ISS alone.
    const auto semLinhas = [] {
        TestDb::executa(QStringLiteral("update TbAtosAcoes set Receita2 = null, Receita3 = null, Receita4 = null, "
                                       "Receita5 = null"));
    };
    // prepara runs inside the case, after the loop's SetUp, so its database changes apply to that
    // case only.
    const auto nota = [](const char* iss, const std::function<void()>& prepara) {
        return [=] {
            prepara();
            EntradaDamNotaAvulsa e = Nota();
            e.iss = d(iss);
            return EmiteDamNotaAvulsa(e);
        };
    };
    const auto itbi = [](TipoDamItbi tipo, const char* valor, const std::function<void()>& prepara) {
        return [=] {
            prepara();
            EntradaDamItbi e = Itbi(tipo);
            e.valorItbi = d(valor);
            return EmiteDamItbi(e);
        };
    };
    // Inserts the negotiated instalments and attaches the settlement, so a refusal is checked
    // along with the caller's statements.
    const auto acordo = [](const char* debito) {
        return [=] {
            DebitosNegociados();
            EntradaDamParcelamento e = Acordo(debito, 3);
            e.complemento = Liquidacao();
            return EmiteDamParcelamento(e);
        };
    };
    const QString semValor = s("O DAM está sem valor: o total a recolher deve ser maior que zero.");
    const QString atoSemValor = s("Este Ato está sem valor: o total a recolher deve ser maior que zero.\r"
                                  "Solicite ao administrador do sistema a correção deste problema!");
    const QString notaSemValor = s("Não foi possível gerar o DAM: a NF Avulsa está sem valor.\r"
                                   "Informe o valor dos serviços e a alíquota do ISS.");
    const QString itbiSemValor = s("Não foi possível gerar o DAM: o ITBI está sem valor.\r"
                                   "Informe a base de cálculo e a alíquota.");
    const QString debito = s("Não foi possível gerar o DAM de parcelamento: Valor do débito inválido!");
    struct Caso {
        const char* nome;
        std::function<ResultadoDam()> emite;
        QString mensagem;
    };
    // 0.004 rounds to 0,00 and is refused like zero. An ISS of -50,00 plus the 46,00 of lines
    // gives -4,00. The act priced per unit with quantity 0 names the unit in its message.
    const Caso casos[] = {
        {"avulso zerado", avulso("0"), semValor},
        {"avulso de meio centavo", avulso("0.004"), semValor},
        {"avulso negativo", avulso("-10.00"), semValor},
        {"ato fixo de valor zero",
         [&] {
             TestDb::executa(QStringLiteral("update TbAtosAcoes set Valor_Fixo = 0 where Codigo = '0003'"));
             // Act 0003 takes its fixed value, set to 0 just above, so the quantity plays no part.
             return ato("0003", "0")();
         },
         atoSemValor},
        {"ato por unidade sem quantidade",
         [&] {
             // A value per unit of 0.5 with a quantity of 0 gives nothing to pay.
             TestDb::executa(QStringLiteral("update TbAtosAcoes set Valor_Fixo = 0, Valor_por_Und = 0.5, "
                                            "DescricaoUnidade = 'METRO LINEAR' where Codigo = '0003'"));
             return ato("0003", "0")();
         },
         s("Informe a quantidade (METRO LINEAR): o valor deste Ato depende dela.")},
        {"nota sem ISS nem linhas", nota("0", semLinhas), notaSemValor},
        {"nota de ISS negativo", nota("-5.00", semLinhas), notaSemValor},
        {"nota cujas linhas não cobrem o ISS negativo", nota("-50.00", [] {}), notaSemValor},
        {"ITBI zerado", itbi(TipoDamItbi::Itbi, "0", [] {}), itbiSemValor},
        {"ITBI negativo", itbi(TipoDamItbi::Itbi, "-1.00", [] {}), itbiSemValor},
        {"taxa do ITBI sem valor",
         itbi(TipoDamItbi::Taxas, "0",
              [] {
                  // The fee act becomes act 0003 with a fixed value of 0, so the fee DAM has
                  // nothing to charge.
                  TestDb::executa(QStringLiteral("update TbAtosAcoes set Valor_Fixo = 0 where Codigo = '0003'"));
                  TestDb::executa(QStringLiteral("update TbEmpresa set AtoTaxaITBI = '0003'"));
              }),
         s("Não foi possível gerar o DAM: a taxa do ITBI está sem valor.\r"
           "Verifique o ATO das taxas do ITBI nos parâmetros do sistema.")},
        {"acordo de débito zerado", acordo("0"), debito},
        {"acordo de débito negativo", acordo("-100.00"), debito},
    };
    // Each case starts from SetUp, since most of them change acts or parameters.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        const ResultadoDam r = c.emite();
        EXPECT_TRUE(r.recusado());
        // Every kind of zero or negative total is reported as ValorInvalido, each writer with its
        // own message.
        EXPECT_EQ(r.motivo, MotivoDam::ValorInvalido);
        EXPECT_EQ(r.mensagem, c.mensagem);
        NadaFicou();
    }
    // A cent is a DAM.
    SetUp();
    const ResultadoDam centavo = avulso("0.01")();
    ASSERT_TRUE(centavo.sucesso) << qPrintable(centavo.mensagem);
    // 0.01 is the smallest value written, single payment only.
    EXPECT_EQ(Parcelas(centavo.dam), QStringList{s("00 0.01 0.01 S")});
}

// A discount that takes the whole single payment leaves nothing to pay: the
// writers that take a discount refuse it as a DAM of 0,00, before a number is
// drawn; a discount that leaves a cent is a DAM.
TEST_F(Emissoes, DescontoQueLevaTodoOValorRecusado) {
    // The individual DAM of 100,00, in the instalments given, less the discount.
    const auto avulso = [](const char* desconto, int n) {
        // A 100,00 DAM whose single payment has the discount given; n > 1 adds monthly due dates
        // from today.
        return [=] {
            DocumentoDam doc = DamAvulso("100.00");
            doc.cabecalho.qtdParcelas = n;
            for (int k = 0; k < n && n > 1; ++k) doc.parcelas.vencimentos << QDate::currentDate().addMonths(k);
            // Only the single payment carries the discount; the instalments keep their full
            // shares.
            doc.parcelas.descontoUnica = d(desconto);
            return IncluiDam(doc);
        };
    };
    // The agreement of a debt of 100,00 in 3, less its two discounts.
    const auto acordo = [](const char* desconto1, const char* desconto2) {
        return [=] {
            DebitosNegociados();
            EntradaDamParcelamento e = Acordo("100.00", 3);
            e.desconto1 = d(desconto1);
            e.desconto2 = d(desconto2);
            e.complemento = Liquidacao();
            return EmiteDamParcelamento(e);
        };
    };
    const QString semValor = s("O DAM está sem valor: o total a recolher deve ser maior que zero.");
    const QString debito = s("Não foi possível gerar o DAM de parcelamento: Valor do débito inválido!");
    struct Caso {
        const char* nome;
        std::function<ResultadoDam()> emite;
        QString mensagem;  // empty: written, its single payment's bar code carrying 0,01
    };
    // 100,00 less 100,00 and less 150,00 leave nothing. In 3 instalments the single payment is
    // still zeroed, and that alone refuses it. 99,99 leaves 0,01. For the agreement, 60,00 + 40,00
    // = 100,00 leaves nothing, and 90,00 + 9,99 = 99,99 leaves 0,01.
    const Caso casos[] = {
        {"avulso liquido zero", avulso("100.00", 1), semValor},
        {"avulso liquido negativo", avulso("150.00", 1), semValor},
        {"avulso em parcelas com a unica zerada", avulso("100.00", 3), semValor},
        {"avulso de um centavo liquido", avulso("99.99", 1), QString()},
        {"acordo liquido zero", acordo("60.00", "40.00"), debito},
        {"acordo liquido negativo", acordo("150.00", "0"), debito},
        {"acordo de um centavo liquido", acordo("90.00", "9.99"), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        const ResultadoDam r = c.emite();
        // An empty message marks a case expected to succeed.
        if (c.mensagem.isEmpty()) {
            ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
            // The counter holds the number of this DAM, so it drew exactly that number.
            EXPECT_EQ(Contador(), r.dam);
            // Both the individual and the agreement cases hold 99,99 of discount on the single
            // payment.
            EXPECT_EQ(DaParcela(r.dam, s("00"), s("Valor_Desconto2")), s("99.99"));
            // The bar code carries the 0,01 left after the discount, with the payment date read
            // back from the row.
            ConfereCodigoBarras(r.dam, s("00"), d("0.01"),
                                *LeData(DaParcela(r.dam, s("00"), s("Data_Para_Pagamento"))));
            continue;
        }
        // Refused cases are reported as ValorInvalido, with no number drawn.
        EXPECT_TRUE(r.recusado());
        EXPECT_EQ(r.motivo, MotivoDam::ValorInvalido);
        EXPECT_EQ(r.mensagem, c.mensagem);
        NadaFicou();
    }
}

// The checks in apos confirm the overdue agreement got no Dam_Denuncia in any case.
TEST_F(Emissoes, DenunciaRecusadaOuFalhaNaoDeixaNada) {
    using E = EntradaDamDenuncia;
    confereRecusas<E>(
        {{"valor zero", [](E& e) { e.valor = Decimal(0); }, MotivoDam::ValorInvalido,
          s("Não foi possível gerar o DAM de denúncia: Valor do débito inválido!")},
         {"receita", [](E& e) { e.receita.clear(); }, MotivoDam::ReceitaInvalida, s("Informe uma receita valida!")},
         {"sem vencimento", [](E& e) { e.vencimento = QDate(); }, MotivoDam::Vencimentos, s("Informe uma data válida!")},
         {"DAM desconhecido", [](E& e) { e.damParcelamento = QStringLiteral("00005555"); }, MotivoDam::Inexistente,
          s("O DAM 00005555 não está cadastrado.")},
         {"sem direito", [](E&) { EntraSemDireitos(); }, MotivoDam::SemDireito,
          s("JOAO\rVocê não tem permissão para inclusão nesta tabela.")},
         {"marca recusada", [](E& e) { e.complemento = [](const QString&) { return std::optional<QString>(s("não")); }; },
          MotivoDam::Complemento, s("não")},
         {"falha nas marcas",
          [](E& e) {
              // The statement fails in the database, so the outcome is a failure whose description
              // names the missing column, not a refusal.
              e.complemento = [](const QString&) -> std::optional<QString> {
                  ExecutaOuFalha(QStringLiteral("update TbParcelasDam set Coluna_Que_Nao_Existe = 1"));
                  return std::nullopt;
              };
          },
          MotivoDam::ErroBanco, s("Coluna_Que_Nao_Existe")}},
        [] {
            AcordoAtrasado();
            return Denuncia();
        },
        EmiteDamDenuncia,
        [] { EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam where Dam_Denuncia is not null")), 0); });
}

}  // namespace
