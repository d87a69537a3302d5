// The writer of the DAM record against the database: a document is written
// whole (header, lines, single payment, instalments with their bar codes) or
// not at all; it is altered with its instalments made again or split again,
// never touching paid ones; it is deleted with everything that hangs on it.
#include "DamTeste.h"

#include "core/Erros.h"
#include "dam/BaixaDam.h"
#include "dam/GravacaoDam.h"

using namespace DamTeste;

namespace {

// Tests the DAM writer functions against a test database: inclusion, alteration in its Refaz and
// Redivide modes, deletion, the revenue-line and instalment-date editors, removal of one
// instalment, reversal of a posting, and the pure split RateiaParcelas. Every fixture test starts
// from Prepara, after which the counter reads "<nenhum>", so the first number drawn is Dam1.
// Documento builds one standard document that each case then bends, Grava writes it and requires
// success, and the checks read the rows back through Linhas, DoCabecalho, DaParcela, Coluna and
// Contador. Some steps change shared state that later steps of the same test rely on:
// ExercicioAtual, ConvenioFebraban, the user's rights and temporary triggers.
const QString Dam1 = QStringLiteral("00000001");

// Builds a complete document for the given total split into n instalments. The vencimentos list
// gets one date per instalment only when n > 1, so a single-payment document carries none. The
// header exercise is read from ExercicioAtual at call time, so a document built before that global
// changes keeps the earlier value.
DocumentoDam Documento(const char* valor, int n = 1) {
    DocumentoDam doc;
    CabecalhoDam& c = doc.cabecalho;
    c.contribuinte = QStringLiteral("000010");
    c.imovel = QStringLiteral("000020");
    c.exercicio = ExercicioAtual;
    c.receita = QStringLiteral("005");
    c.mesRef = QStringLiteral("03");
    c.anoRef = QStringLiteral("2025");
    c.qtdParcelas = n;
    c.valor = d(valor);
    c.diaVencimento = QStringLiteral("10");
    c.dataLancamento = QDate(2025, 3, 1);
    c.periodoInicial = QDate(2025, 3, 1);
    c.periodoFinal = QDate(2025, 3, 1);
    // The single base line carries the whole total as its value.
    c.bases[0] = {d(valor), QStringLiteral("VALOR DO SERVIÇO"), Decimal(0), Decimal(1)};
    c.percRedBaseCalculo = d("12.3456");
    c.observacao = QStringLiteral("OBSERVAÇÃO D'ÁGUA");
    c.dataVencimento = QDate(2025, 3, 10);
    // For n = 3 this gives 10/03, 10/04 and 10/05 of 2025. The "n > 1" test stops the loop at once
    // for a single payment.
    for (int k = 1; k <= n && n > 1; ++k) doc.parcelas.vencimentos << QDate(2025, 3, 10).addMonths(k - 1);
    doc.parcelas.exercicio = QStringLiteral("2025");
    // With this flag set, APagar keeps the unadjusted share. In
    // VariasParcelasAUltimaLevaADiferenca, instalment 03 stores Valor 33.34 but APagar 33.33.
    doc.parcelas.aPagarPelaCota = true;  // as the individual DAM
    return doc;
}

LinhaReceitaDam Linha(const char* receita, const char* valor) {
    LinhaReceitaDam l;
    l.receita = s(receita);
    l.valor = d(valor);
    return l;
}

// Takes the document by value. IncluiDam writes the drawn number into this copy, which the check
// on r.dam relies on, while the caller's document keeps its own dam field.
QString Grava(DocumentoDam doc) {
    const ResultadoDam r = IncluiDam(doc);
    EXPECT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    EXPECT_EQ(r.dam, doc.cabecalho.dam);
    return r.dam;
}

// SetUp resets the database through Prepara before each TEST_F. Rateio is a plain TEST and uses no
// database.
class GravacaoDam : public ::testing::Test {
protected:
    void SetUp() override { Prepara(); }
};

// RateiaParcelas rounds each share to cents. Under DiferencaNaUltima it adds only a shortfall to
// the last share and never takes back an excess.
TEST(Rateio, ValorDivididoNasParcelas) {
    struct Caso { const char* total; int n; RateioParcelas regra; std::vector<const char*> valores; };
    // Traces: 100/3 gives 33.33 × 3 = 99.99, so the last share gets 33.34. 200/3 gives 66.67 × 3 =
    // 200.01, and the excess 0.01 stays. 0.10/7 gives 0.01 × 7 = 0.07, so the last share takes
    // 0.04. 0.05/6 rounds each share up to 0.01, and 1000.01/2 rounds 500.005 to 500.01. A single
    // instalment gives an empty list.
    const Caso casos[] = {
        {"100", 3, RateioParcelas::DiferencaNaUltima, {"33.33", "33.33", "33.34"}},
        {"200", 3, RateioParcelas::DiferencaNaUltima, {"66.67", "66.67", "66.67"}},  // the excess stays
        {"100", 3, RateioParcelas::SemAjuste, {"33.33", "33.33", "33.33"}},
        {"10", 7, RateioParcelas::DiferencaNaUltima, {"1.43", "1.43", "1.43", "1.43", "1.43", "1.43", "1.43"}},
        {"0.10", 7, RateioParcelas::DiferencaNaUltima, {"0.01", "0.01", "0.01", "0.01", "0.01", "0.01", "0.04"}},
        {"0.05", 6, RateioParcelas::DiferencaNaUltima, {"0.01", "0.01", "0.01", "0.01", "0.01", "0.01"}},
        {"1000.01", 2, RateioParcelas::DiferencaNaUltima, {"500.01", "500.01"}},
        {"99.99", 4, RateioParcelas::DiferencaNaUltima, {"25.00", "25.00", "25.00", "25.00"}},
        {"100", 1, RateioParcelas::DiferencaNaUltima, {}},
    };
    for (const Caso& c : casos) {
        QVector<Decimal> esperados;
        for (const char* v : c.valores) esperados << d(v);
        // The total and count are streamed so a failing case can be told apart in the loop.
        EXPECT_EQ(RateiaParcelas(d(c.total), c.n, c.regra), esperados) << c.total << " / " << c.n;
    }
}

TEST_F(GravacaoDam, UmaParcelaSoAUnica) {
    // The counter is empty after Prepara, so the first drawn number is 00000001, and Contador then
    // holds that last number drawn.
    const QString dam = Grava(Documento("150.00"));
    EXPECT_EQ(dam, Dam1);
    EXPECT_EQ(Contador(), Dam1);
    // Reads as header/instalment/revenue-line rows. A single payment stores only its row "00".
    EXPECT_EQ(Linhas(dam), QStringLiteral("1/1/0"));
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Valor")), QStringLiteral("150.00"));
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Qtd_Parcelas")), QStringLiteral("1"));
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Pagou_Parcela")), QStringLiteral("0"));
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("SimulacaoLancamento")), QStringLiteral("N"));
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("PercRedBaseCalculo")), QStringLiteral("12.3456"));
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Observacao")), QStringLiteral("OBSERVAÇÃO D'ÁGUA"));
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Data_Vencto")), QStringLiteral("10/03/2025"));
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Usuario_Inclusao")), CodUsuario);
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Data_Inclusao")), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // concat joins the columns of the one instalment row so a single comparison checks them all.
    const QString ordem = QStringLiteral("select concat(Parcela, ' ', Valor, ' ', APagar, ' ', ValidoParaPagto, ' ', "
                                         "Vencimento, ' ', Data_Para_Pagamento, ' ', Valor_pago, ' ', Exercicio, ' ', "
                                         "Mes_Cotacao, Ano_Cotacao, ' ', SimulacaoLancamento) as L from TbParcelasDam");
    // Mes_Cotacao and Ano_Cotacao come from the header's mesRef "03" and anoRef "2025".
    // Data_Para_Pagamento starts equal to the due date, Valor_pago is 0.00, and the single payment
    // is the one valid for payment ("S").
    EXPECT_EQ(Coluna(ordem, QStringLiteral("L")), QStringLiteral("00 150.00 150.00 S 2025-03-10 2025-03-10 0.00 2025 032025 N"));
    // The bar code of the single payment encodes its full value and its due date.
    ConfereCodigoBarras(dam, QStringLiteral("00"), d("150"), QDate(2025, 3, 10));
    // The next DAM takes the next number.
    EXPECT_EQ(Grava(Documento("1.00")), QStringLiteral("00000002"));
}

TEST_F(GravacaoDam, VariasParcelasAUltimaLevaADiferenca) {
    // Three instalments plus the single payment "00" give four instalment rows.
    const QString dam = Grava(Documento("100.00", 3));
    EXPECT_EQ(Linhas(dam), QStringLiteral("1/4/0"));
    // Only the single payment is valid for payment at issue. The instalments are stored "N", and
    // the last one takes the 0.01 shortfall in Valor while APagar stays at the plain share.
    const QStringList esperadas{QStringLiteral("00 100.00 100.00 S 2025-03-10"), QStringLiteral("01 33.33 33.33 N 2025-03-10"),
                                QStringLiteral("02 33.33 33.33 N 2025-04-10"), QStringLiteral("03 33.34 33.33 N 2025-05-10")};
    Recordset rs(QStringLiteral("select concat(Parcela, ' ', Valor, ' ', APagar, ' ', ValidoParaPagto, ' ', Vencimento) "
                                "as L from TbParcelasDam order by Parcela"));
    QStringList lidas;
    for (int i = 0; i < rs.recordCount(); ++i) lidas << rs.texto(i, QStringLiteral("L"));
    EXPECT_EQ(lidas, esperadas);
    ConfereCodigoBarras(dam, QStringLiteral("00"), d("100"), QDate(2025, 3, 10));
    ConfereCodigoBarras(dam, QStringLiteral("01"), d("33.33"), QDate(2025, 3, 10));
    // The bar code of instalment 03 uses the adjusted Valor 33.34, not APagar.
    ConfereCodigoBarras(dam, QStringLiteral("03"), d("33.34"), QDate(2025, 5, 10));

    // The act DAM's rule: no adjustment.
    DocumentoDam ato = Documento("100.00", 3);
    // SemAjuste leaves the shortfall out, so 03 stays at 33.33.
    ato.parcelas.rateio = RateioParcelas::SemAjuste;
    const QString outro = Grava(ato);
    EXPECT_EQ(DaParcela(outro, QStringLiteral("03"), QStringLiteral("Valor")), QStringLiteral("33.33"));
    // A writer that does not keep the share: the raised value is the amount to pay.
    DocumentoDam semCota = Documento("100.00", 3);
    // With the flag cleared, APagar follows the adjusted value 33.34 instead of the plain share.
    semCota.parcelas.aPagarPelaCota = false;
    const QString quarto = Grava(semCota);
    EXPECT_EQ(DaParcela(quarto, QStringLiteral("03"), QStringLiteral("APagar")), QStringLiteral("33.34"));
    // The single payment may carry more than the header (the invoice DAM).
    DocumentoDam nota = Documento("80.00");
    // parcelas.total overrides the value of the single payment only. The header Valor stays at the
    // document's 80.00.
    nota.parcelas.total = d("95.50");
    const QString terceiro = Grava(nota);
    EXPECT_EQ(DoCabecalho(terceiro, QStringLiteral("Valor")), QStringLiteral("80.00"));
    EXPECT_EQ(DaParcela(terceiro, QStringLiteral("00"), QStringLiteral("Valor")), QStringLiteral("95.50"));
}

TEST_F(GravacaoDam, LinhasDeReceitaComODocumento) {
    DocumentoDam doc = Documento("110.00");
    LinhaReceitaDam expediente = Linha("099", "10");
    expediente.descricaoBase = QStringLiteral("UFM ATUAL");
    // A reduction of 2.5 is stored with four decimals as "2.5000".
    expediente.percReducao = d("2.5");
    // A value of 3.333 is stored rounded to two decimals as "3.33".
    LinhaReceitaDam calculada = Linha("098", "3.333");
    calculada.quantidade = d("1");
    calculada.aliquota = d("5");
    calculada.base = d("66.66");
    calculada.formula = QStringLiteral("003");
    doc.receitas << expediente << calculada;
    const QString dam = Grava(doc);
    // Both revenue lines go in with the document, as the third count shows.
    EXPECT_EQ(Linhas(dam), QStringLiteral("1/1/2"));
    // The expediente line sets no formula, so Formula is stored null and coalesce shows it as "-".
    EXPECT_EQ(Coluna(QStringLiteral("select concat(Valor, ' ', Desc_Base_Calculo, ' ', PercRedBaseCalculo, ' ', "
                                    "coalesce(Formula, '-')) as L from TbReceitasDam where Receita = '099'"),
                     QStringLiteral("L")),
              QStringLiteral("10.00 UFM ATUAL 2.5000 -"));
    EXPECT_EQ(Coluna(QStringLiteral("select concat(Valor, ' ', Base_de_Calculo, ' ', Formula) as L from TbReceitasDam "
                                    "where Receita = '098'"),
                     QStringLiteral("L")),
              QStringLiteral("3.33 66.66 003"));
}

// Each refused case must leave no row for Dam1 and an untouched counter. Validation therefore runs
// before any number is drawn or any row written.
TEST_F(GravacaoDam, RecusasNaoDeixamNadaNemGastamNumero) {
    struct Caso {
        const char* nome;
        std::function<void(DocumentoDam&)> muda;
        MotivoDam motivo;
        QString mensagem;
    };
    // Each case changes one field of a valid three-instalment document, so the refusal can come
    // only from that field.
    const Caso casos[] = {
        {"sem receita", [](DocumentoDam& d) { d.cabecalho.receita.clear(); }, MotivoDam::ReceitaInvalida,
         s("Informe uma receita valida!")},
        {"receita com letras", [](DocumentoDam& d) { d.cabecalho.receita = s("0A5"); }, MotivoDam::ReceitaInvalida,
         s("Informe uma receita valida!")},
        {"nenhuma parcela", [](DocumentoDam& d) { d.cabecalho.qtdParcelas = 0; }, MotivoDam::QuantidadeParcelas,
         s("Informe a quantidade de parcelas")},
        {"46 parcelas",
         [](DocumentoDam& d) {
             // All 46 dates are given, so only the count exceeds the maximum of 45.
             d.cabecalho.qtdParcelas = 46;
             // The loop appends dates after Documento's three, for a list of 49 that still reaches
             // the count check.
             for (int k = 0; k < 46; ++k) d.parcelas.vencimentos << QDate(2025, 3, 10).addMonths(k);
         },
         MotivoDam::QuantidadeParcelas,
         s("Informe um número menor de parcelas\rA quantidade máxima permitida pelo sistema é de 45 parcelas")},
        {"sem vencimento", [](DocumentoDam& d) { d.cabecalho.dataVencimento = QDate(); }, MotivoDam::Vencimentos,
         s("Informe uma data válida!")},
        {"vencimentos que faltam", [](DocumentoDam& d) { d.parcelas.vencimentos.removeLast(); },
         MotivoDam::Vencimentos, s("Informe o vencimento de cada parcela.")},
        {"vencimento que não é data", [](DocumentoDam& d) { d.parcelas.vencimentos[1] = QDate(); },
         MotivoDam::Vencimentos, s("Informe o vencimento de cada parcela.")},
    };
    for (const Caso& c : casos) {
        DocumentoDam doc = Documento("100.00", 3);
        c.muda(doc);
        // IncluiDam is called directly rather than through Grava, because Grava expects success.
        const ResultadoDam r = IncluiDam(doc);
        EXPECT_TRUE(r.recusado()) << c.nome;
        EXPECT_EQ(r.motivo, c.motivo) << c.nome;
        EXPECT_EQ(r.mensagem, c.mensagem) << c.nome;
        // "0/0/0" shows that no header, instalment or revenue row exists under the first number.
        EXPECT_EQ(Linhas(Dam1), QStringLiteral("0/0/0")) << c.nome;
        // The counter still reads "<nenhum>", so a refusal spends no number.
        EXPECT_EQ(Contador(), QStringLiteral("<nenhum>")) << c.nome;
    }

    // No right to include, and no right while the exercise is not the current one.
    EntraSemDireitos();
    DocumentoDam doc = Documento("100.00", 3);
    // Without rights the refusal text follows a first line that ends in "\r".
    ResultadoDam r = IncluiDam(doc);
    EXPECT_EQ(r.motivo, MotivoDam::SemDireito);
    EXPECT_EQ(r.mensagem, s("JOAO\rVocê não tem alçada para inclusão de DAM"));
    // The three flags are for include, alter and delete, in that order, as the later calls with
    // one flag "0" show.
    DaDireitos("1", "1", "1");
    // With inclusion allowed but ExercicioAtual moved back one year, inclusion is still refused as
    // SemDireito.
    ExercicioAtual = QString::number(QDate::currentDate().year() - 1);
    EXPECT_EQ(IncluiDam(doc).motivo, MotivoDam::SemDireito);
    // recusaInclusao replaces only the text of that refusal. The same document is written later
    // without trouble.
    doc.recusaInclusao = s("Você não tem alçada para gerar este documento");
    EXPECT_EQ(IncluiDam(doc).mensagem, s("JOAO\rVocê não tem alçada para gerar este documento"));
    // No refusal above wrote an instalment row or drew a number.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam")), 0);
    EXPECT_EQ(Contador(), QStringLiteral("<nenhum>"));
    ExercicioAtual = QString::number(QDate::currentDate().year());
    // Once the exercise is current again, the same document gets Dam1, because none of the refused
    // attempts advanced the counter.
    EXPECT_EQ(Grava(doc), Dam1);
}

// Every DAM is updated from the fiscal unit and the index of its reference
// month: a new document or an alteration without a month "01" to "12" and a
// year of four digits is refused, nothing written and no number drawn.
TEST_F(GravacaoDam, SemReferenciaRecusado) {
    // The stored DAM gives both the counter value that must not move and the target of the refused
    // alterations.
    const QString guardado = Grava(Documento("100.00", 3));
    // Refused pairs: an empty month or year, a month without its leading zero or with a leading
    // space, month 00 or 13, a letter in the month, a two-digit year, and year 0000.
    const std::pair<const char*, const char*> referencias[] = {
        {"", "2025"}, {"03", ""}, {"", ""}, {"3", "2025"}, {"13", "2025"}, {"00", "2025"},
        {"0A", "2025"}, {"03", "25"}, {"03", "0000"}, {" 3", "2025"},
    };
    for (const auto& [mes, ano] : referencias) {
        SCOPED_TRACE(std::string("mês '") + mes + "', ano '" + ano + "'");
        DocumentoDam doc = Documento("100.00", 3);
        doc.cabecalho.mesRef = s(mes);
        doc.cabecalho.anoRef = s(ano);
        const ResultadoDam nova = IncluiDam(doc);
        EXPECT_TRUE(nova.recusado());
        EXPECT_EQ(nova.motivo, MotivoDam::SemReferencia);
        EXPECT_EQ(nova.mensagem, s("O DAM está sem referência: informe o mês (01 a 12) e o ano de referência."));
        // The failed inclusion adds no row to TbDam.
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), 1);
        // The failed inclusion draws no number from the counter.
        EXPECT_EQ(Contador(), guardado);
        // The same bad reference is then used as an alteration of the stored DAM.
        doc.cabecalho.dam = guardado;
        for (AlteracaoParcelas modo : {AlteracaoParcelas::Refaz, AlteracaoParcelas::Redivide})
            EXPECT_EQ(AlteraDam(doc, modo).motivo, MotivoDam::SemReferencia);
        // Neither alteration mode wrote the bad reference over the stored month and year.
        EXPECT_EQ(DoCabecalho(guardado, s("MesRef")), s("03"));
        EXPECT_EQ(DoCabecalho(guardado, s("AnoRef")), s("2025"));
    }
    // The limits 01 and 12 are accepted, and 1999 shows that a past four-digit year is valid.
    for (const auto& [mes, ano] : {std::pair{"01", "2025"}, std::pair{"12", "1999"}})
        EXPECT_TRUE(ReferenciaValida(s(mes), s(ano))) << mes << "/" << ano;
}

TEST_F(GravacaoDam, FalhaDoBancoNoMeioDesfazTudo) {
    // Seeds the counter so the failed write would draw 00000042.
    TestDb::executa(QStringLiteral("insert into TbCodigos (TbDAM) values ('00000041')"));
    // The trigger fails only for instalment 02, so the write breaks partway, after earlier rows
    // could already have gone in.
    TestDb::executa(QStringLiteral(
        "create trigger FalhaParcela before insert on TbParcelasDam for each row "
        "if new.Parcela = '02' then signal sqlstate '45000' set message_text = 'falha forçada'; end if"));
    // A revenue line is added so the rollback is also checked on TbReceitasDam.
    DocumentoDam doc = Documento("100.00", 3);
    doc.receitas << Linha("099", "10");
    const ResultadoDam r = IncluiDam(doc);
    // Dropped at once, before any check, so the retry below is not blocked by it.
    TestDb::executa(QStringLiteral("drop trigger FalhaParcela"));
    EXPECT_TRUE(r.falhou());
    EXPECT_EQ(r.motivo, MotivoDam::ErroBanco);
    // The database's message text is carried into r.erro.descricao.
    EXPECT_TRUE(r.erro.descricao.contains(QStringLiteral("falha forçada"))) << qPrintable(r.erro.descricao);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), 0);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam")), 0);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbReceitasDam")), 0);
    // The counter update is undone with the rows.
    EXPECT_EQ(Contador(), QStringLiteral("00000041"));  // the number went back
    // A failed inclusion writes no number into the caller's document, so the retry draws a fresh
    // number.
    EXPECT_TRUE(doc.cabecalho.dam.isEmpty());
    // The retry takes the next number after the restored 00000041.
    EXPECT_EQ(Grava(doc), QStringLiteral("00000042"));
}

TEST_F(GravacaoDam, NumeroDadoEUsado) {
    DocumentoDam doc = Documento("100.00");
    // A number already present in the header is used as is.
    doc.cabecalho.dam = QStringLiteral("00000777");
    EXPECT_EQ(Grava(doc), QStringLiteral("00000777"));
    // Using a given number does not draw from the counter.
    EXPECT_EQ(Contador(), QStringLiteral("<nenhum>"));
    // The same number again: the key refuses it and nothing more is written.
    DocumentoDam outro = Documento("50.00", 2);
    // The duplicate is stopped by the table key, so the result is a database failure (falhou), not
    // a refusal.
    outro.cabecalho.dam = QStringLiteral("00000777");
    EXPECT_TRUE(IncluiDam(outro).falhou());
    // No instalment row of the two-instalment duplicate was written under the existing number.
    EXPECT_EQ(Linhas(QStringLiteral("00000777")), QStringLiteral("1/1/0"));
}

TEST_F(GravacaoDam, ConvenioInvalidoGravaSemCodigoEAvisa) {
    // A two-digit agreement code cannot build a bar code.
    ConvenioFebraban = QStringLiteral("12");
    DocumentoDam doc = Documento("100.00", 2);
    const ResultadoDam r = IncluiDam(doc);
    EXPECT_TRUE(r.sucesso);
    // The document is still written, with exactly one warning about the four digits.
    ASSERT_EQ(r.avisos.tamanho(), 1);
    EXPECT_TRUE(r.avisos.textos().first().contains(QStringLiteral("quatro dígitos")));
    // StringBarra is stored null instead of a code.
    EXPECT_EQ(DaParcela(r.dam, QStringLiteral("01"), QStringLiteral("StringBarra")), QStringLiteral("<null>"));
}

// ---- alteration

TEST_F(GravacaoDam, AlteracaoRefazAsParcelas) {
    // Starts from three instalments so the alteration also has to delete instalment 03.
    const QString dam = Grava(Documento("100.00", 3));
    DocumentoDam doc = Documento("150.00", 2);
    doc.cabecalho.dam = dam;
    // The new dates replace the ones generated by Documento.
    doc.parcelas.vencimentos = {QDate(2025, 6, 2), QDate(2025, 7, 2)};
    doc.cabecalho.dataVencimento = QDate(2025, 6, 2);
    const ResultadoDam r = AlteraDam(doc, AlteracaoParcelas::Refaz);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    // No instalment was paid, so the instalments were made again instead of kept.
    EXPECT_FALSE(r.parcelasMantidas);
    // Two instalments plus "00" give three rows, so the old instalment 03 is gone.
    EXPECT_EQ(Linhas(dam), QStringLiteral("1/3/0"));
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Valor")), QStringLiteral("150.00"));
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Qtd_Parcelas")), QStringLiteral("2"));
    EXPECT_EQ(DaParcela(dam, QStringLiteral("02"), QStringLiteral("Vencimento")), QStringLiteral("02/07/2025"));
    // 150.00 split in two gives 75.00 each, with no shortfall.
    EXPECT_EQ(DaParcela(dam, QStringLiteral("02"), QStringLiteral("Valor")), QStringLiteral("75.00"));
    ConfereCodigoBarras(dam, QStringLiteral("00"), d("150"), QDate(2025, 6, 2));
    ConfereCodigoBarras(dam, QStringLiteral("02"), d("75"), QDate(2025, 7, 2));
    // To a single payment.
    doc = Documento("90.00", 1);
    doc.cabecalho.dam = dam;
    EXPECT_TRUE(AlteraDam(doc, AlteracaoParcelas::Refaz).sucesso);
    EXPECT_EQ(Linhas(dam), QStringLiteral("1/1/0"));
}

// An alteration that brings the value to nothing, or leaves nothing once its
// discount comes off, is refused like a new DAM of nothing, and the stored
// document stays as it was.
TEST_F(GravacaoDam, AlteracaoSemValorRecusada) {
    // The stored document is 100.00 in three instalments, and it must survive every refusal.
    const QString dam = Grava(Documento("100.00", 3));
    struct Caso { const char* valor; const char* desconto; };
    // Cases: a zero total, a negative total, a discount equal to the total (100 - 100 = 0), and a
    // discount above it (100 - 120 < 0).
    for (const Caso& c : {Caso{"0", "0"}, Caso{"-20.00", "0"}, Caso{"100.00", "100.00"}, Caso{"100.00", "120.00"}}) {
        SCOPED_TRACE(std::string(c.valor) + " - " + c.desconto);
        // Both alteration modes apply the same value check.
        for (AlteracaoParcelas modo : {AlteracaoParcelas::Refaz, AlteracaoParcelas::Redivide}) {
            DocumentoDam doc = Documento(c.valor, 3);
            doc.cabecalho.dam = dam;
            doc.parcelas.descontoUnica = d(c.desconto);
            const ResultadoDam r = AlteraDam(doc, modo);
            EXPECT_TRUE(r.recusado());
            EXPECT_EQ(r.motivo, MotivoDam::ValorInvalido);
            EXPECT_EQ(r.mensagem, s("O DAM está sem valor: o total a recolher deve ser maior que zero."));
        }
    }
    // After all eight refusals the four instalment rows and the stored values are unchanged.
    EXPECT_EQ(Linhas(dam), QStringLiteral("1/4/0"));
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Valor")), QStringLiteral("100.00"));
    EXPECT_EQ(DaParcela(dam, QStringLiteral("00"), QStringLiteral("Valor")), QStringLiteral("100.00"));
}

// A DAM handed without a launch date is launched on the day it was entered,
// never stored without one (the instalment update reads it).
TEST_F(GravacaoDam, SemDataDeLancamentoLancadoNaInclusao) {
    DocumentoDam doc = Documento("100.00");
    // An invalid date stands for "no launch date".
    doc.cabecalho.dataLancamento = QDate();
    const QString hoje = Grava(doc);
    // With no inclusion date either, the launch date is today.
    EXPECT_EQ(DoCabecalho(hoje, QStringLiteral("Data_Lancamento")), Hoje());
    doc = Documento("100.00");
    doc.cabecalho.dataLancamento = QDate();
    // An inclusion date is given, so the launch date becomes that day.
    doc.cabecalho.dataInclusao = QDate(2025, 2, 14);
    const QString antigo = Grava(doc);
    EXPECT_EQ(DoCabecalho(antigo, QStringLiteral("Data_Lancamento")), QStringLiteral("14/02/2025"));
    // An alteration without one keeps to the same rule.
    doc.cabecalho.dam = antigo;
    // The document still has no launch date but keeps its inclusion date, so the alteration stores
    // 14/02/2025 again.
    ASSERT_TRUE(AlteraDam(doc, AlteracaoParcelas::Refaz).sucesso);
    EXPECT_EQ(DoCabecalho(antigo, QStringLiteral("Data_Lancamento")), QStringLiteral("14/02/2025"));
}

TEST_F(GravacaoDam, AlteracaoRedivideOValorMantendoAsDatas) {
    // 100.00 in three instalments: 33.33, 33.33, 33.34.
    const QString dam = Grava(Documento("100.00", 3));
    // Shown on another day: instalment 01 was brought up to date.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Valor_Multa = 2, Valor_Juros = 1.5, Valor_Desconto1 = 0.5, "
                                   "Data_Para_Pagamento = '2025-04-20' where Dam = '00000001' and Parcela = '01'"));
    // Fine, interest and discount on 01 stand for an instalment brought up to date on another day,
    // payable on 20/04.
    DocumentoDam doc = Documento("200.00", 3);
    doc.cabecalho.dam = dam;
    // An empty date list under Redivide keeps each stored due date.
    doc.parcelas.vencimentos.clear();  // the dates stay as they are
    const ResultadoDam r = AlteraDam(doc, AlteracaoParcelas::Redivide);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    EXPECT_EQ(DaParcela(dam, QStringLiteral("00"), QStringLiteral("Valor")), QStringLiteral("200.00"));
    // 200/3 gives 66.67 each, and the 0.01 excess stays, matching the Rateio case.
    for (const char* p : {"01", "02", "03"}) {
        EXPECT_EQ(DaParcela(dam, s(p), QStringLiteral("Valor")), QStringLiteral("66.67")) << p;
        EXPECT_EQ(DaParcela(dam, s(p), QStringLiteral("APagar")), QStringLiteral("66.67")) << p;
    }
    // Instalment 02 keeps its issue due date of 10/04.
    EXPECT_EQ(DaParcela(dam, QStringLiteral("02"), QStringLiteral("Vencimento")), QStringLiteral("10/04/2025"));
    // Each bar code carries the new net amount at the instalment's own payment date.
    ConfereCodigoBarras(dam, QStringLiteral("01"), d("69.67"), QDate(2025, 4, 20));
    // Instalment 03 has no additions, so its bar code carries the bare 66.67 at its due date.
    ConfereCodigoBarras(dam, QStringLiteral("03"), d("66.67"), QDate(2025, 5, 10));

    // Split again, the last instalment takes the shortfall as when issued.
    doc.cabecalho.valor = d("100.00");
    // Split again to 100.00: 33.33, 33.33, and 33.34 with APagar 33.33, as at issue.
    ASSERT_TRUE(AlteraDam(doc, AlteracaoParcelas::Redivide).sucesso);
    EXPECT_EQ(DaParcela(dam, QStringLiteral("02"), QStringLiteral("Valor")), QStringLiteral("33.33"));
    EXPECT_EQ(DaParcela(dam, QStringLiteral("03"), QStringLiteral("Valor")), QStringLiteral("33.34"));
    EXPECT_EQ(DaParcela(dam, QStringLiteral("03"), QStringLiteral("APagar")), QStringLiteral("33.33"));
    ConfereCodigoBarras(dam, QStringLiteral("03"), d("33.34"), QDate(2025, 5, 10));
    // Restores 200.00 so the discount checks below start from shares of 66.67.
    doc.cabecalho.valor = d("200.00");
    ASSERT_TRUE(AlteraDam(doc, AlteracaoParcelas::Redivide).sucesso);

    // The stored discount of an instalment (30,00 on "01") would take its
    // new share whole: the split is refused as a DAM of nothing and the
    // stored document stays as it was, header included.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Valor_Desconto1 = 30 where Dam = '00000001' and "
                                   "Parcela = '01'"));
    // 60/3 = 20.00 and 90/3 = 30.00 are both not above the 30.00 discount on 01, so the share
    // would leave nothing.
    for (const char* valor : {"60.00", "90.00"}) {
        SCOPED_TRACE(valor);
        // The stored fine and interest on 01 do not save the split, since it is refused even at
        // 90.00.
        doc.cabecalho.valor = d(valor);
        const ResultadoDam semValor = AlteraDam(doc, AlteracaoParcelas::Redivide);
        EXPECT_TRUE(semValor.recusado());
        EXPECT_EQ(semValor.motivo, MotivoDam::ValorInvalido);
        EXPECT_EQ(semValor.mensagem, s("O DAM está sem valor: o total a recolher deve ser maior que zero."));
        EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Valor")), QStringLiteral("200.00"));
        EXPECT_EQ(DaParcela(dam, QStringLiteral("01"), QStringLiteral("Valor")), QStringLiteral("66.67"));
    }
    // 90.03/3 = 30.01, one cent above the discount, is accepted.
    doc.cabecalho.valor = d("90.03");  // 30,01 each: above its discount
    ASSERT_TRUE(AlteraDam(doc, AlteracaoParcelas::Redivide).sucesso);
    EXPECT_EQ(DaParcela(dam, QStringLiteral("01"), QStringLiteral("Valor")), QStringLiteral("30.01"));
    // Back to 200.00 so the stored header is known for the count check below.
    doc.cabecalho.valor = d("200.00");
    ASSERT_TRUE(AlteraDam(doc, AlteracaoParcelas::Redivide).sucesso);

    // A count that no longer matches the stored rows cannot be split again.
    DocumentoDam outro = Documento("300.00", 4);
    // Four instalments against three stored rows.
    outro.cabecalho.dam = dam;
    const ResultadoDam recusada = AlteraDam(outro, AlteracaoParcelas::Redivide);
    // The count mismatch is refused before anything is written, so Valor and Qtd_Parcelas keep
    // 200.00 and 3.
    EXPECT_EQ(recusada.motivo, MotivoDam::ParcelasMudaram);
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Valor")), QStringLiteral("200.00"));
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Qtd_Parcelas")), QStringLiteral("3"));
}

TEST_F(GravacaoDam, AlteracaoNuncaTocaParcelaPaga) {
    // Marks 01 as paid with a notice, an amount and a date.
    const QString dam = Grava(Documento("100.00", 3));
    TestDb::executa(QStringLiteral("update TbParcelasDam set Aviso = '0000000005', Valor_pago = 33.33, "
                                   "Data_Pagamento = '2025-03-09' where Dam = '00000001' and Parcela = '01'"));
    // Refaz runs first and Redivide second on the same stored DAM. Each mode keeps the instalments
    // as they were.
    for (AlteracaoParcelas modo : {AlteracaoParcelas::Refaz, AlteracaoParcelas::Redivide}) {
        DocumentoDam doc = Documento("120.00", 2);
        doc.cabecalho.dam = dam;
        // Two instalments are asked for, but the paid instalment keeps the stored three.
        const ResultadoDam r = AlteraDam(doc, modo);
        ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
        // parcelasMantidas reports that the instalments were left alone, and the warning asks for
        // manual changes.
        EXPECT_TRUE(r.parcelasMantidas);
        EXPECT_EQ(r.avisos.textos(), QStringList{s("Altere manualmente os valores das parcelas restantes se for o caso")});
        // Four rows remain, so the request for two instalments did not remove any.
        EXPECT_EQ(Linhas(dam), QStringLiteral("1/4/0"));
        EXPECT_EQ(DaParcela(dam, QStringLiteral("01"), QStringLiteral("Valor_pago")), QStringLiteral("33.33"));
        // The unpaid instalment 03 keeps its issue value too.
        EXPECT_EQ(DaParcela(dam, QStringLiteral("03"), QStringLiteral("Valor")), QStringLiteral("33.34"));
        // The header value is still updated to 120.00.
        EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Valor")), QStringLiteral("120.00"));
        // Pagou_Parcela names the last paid instalment, here "01".
        EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Pagou_Parcela")), QStringLiteral("01"));
    }
}

TEST_F(GravacaoDam, AlteracaoRecusada) {
    const QString dam = Grava(Documento("100.00", 1));
    DocumentoDam doc = Documento("500.00", 1);
    // No DAM has this number.
    doc.cabecalho.dam = QStringLiteral("00000099");
    EXPECT_EQ(AlteraDam(doc, AlteracaoParcelas::Refaz).motivo, MotivoDam::Inexistente);
    doc.cabecalho.dam = dam;
    // The due date is the first thing the Vencimentos check reads, as in the inclusion refusals.
    doc.cabecalho.dataVencimento = QDate();
    EXPECT_EQ(AlteraDam(doc, AlteracaoParcelas::Refaz).motivo, MotivoDam::Vencimentos);
    doc = Documento("500.00", 1);
    doc.cabecalho.dam = dam;
    EntraSemDireitos();
    // Include and delete are allowed, but alter is not.
    DaDireitos("1", "0", "1");
    const ResultadoDam r = AlteraDam(doc, AlteracaoParcelas::Refaz);
    EXPECT_EQ(r.mensagem, s("JOAO\rVocê não tem alçada para alterar DAM"));
    // The refused alteration left the header and the single payment at 100.00.
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Valor")), QStringLiteral("100.00"));
    EXPECT_EQ(DaParcela(dam, QStringLiteral("00"), QStringLiteral("Valor")), QStringLiteral("100.00"));
}

TEST_F(GravacaoDam, PagouParcelaRecalculadoAoAlterar) {
    const QString dam = Grava(Documento("100.00", 3));
    // Only the single payment paid, as the posting marks it: "0" after the save.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Aviso = '0000000005', Valor_pago = 100 where Parcela = '00'"));
    // The header is marked as the payment posting would mark it.
    TestDb::executa(QStringLiteral("update TbDam set Pagou_Parcela = '00'"));
    DocumentoDam doc = Documento("100.00", 3);
    doc.cabecalho.dam = dam;
    EXPECT_TRUE(AlteraDam(doc, AlteracaoParcelas::Refaz).sucesso);
    // After the alteration Pagou_Parcela is recomputed, and a paid single payment alone gives "0",
    // not "00".
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Pagou_Parcela")), QStringLiteral("0"));
}

// ---- deletion

TEST_F(GravacaoDam, ExclusaoLevaTudoDoDocumento) {
    DocumentoDam doc = Documento("100.00", 3);
    // A revenue line is added so deletion is also checked on TbReceitasDam.
    doc.receitas << Linha("099", "10");
    const QString dam = Grava(doc);
    // A second DAM is written to show that deletion touches only its own rows.
    const QString outro = Grava(Documento("50.00"));
    EXPECT_TRUE(ExcluiDam(dam).sucesso);
    // Header, instalments and revenue lines are all gone.
    EXPECT_EQ(Linhas(dam), QStringLiteral("0/0/0"));
    EXPECT_EQ(Linhas(outro), QStringLiteral("1/1/0"));
    // Deleting again finds nothing.
    EXPECT_EQ(ExcluiDam(dam).motivo, MotivoDam::Inexistente);
}

// Each case sets one blocking condition, checks the refusal and undoes the condition before the
// next case.
TEST_F(GravacaoDam, ExclusaoRecusada) {
    const QString dam = Grava(Documento("100.00", 3));
    struct Caso {
        const char* preparo;
        const char* desfaz;
        MotivoDam motivo;
        QString mensagem;
    };
    // A paid instalment gives Pago. A livro tombo row with Situacao "1" gives Ajuizado, and with
    // Situacao "0" gives LivroTombo.
    const Caso casos[] = {
        {"update TbParcelasDam set Aviso = '0000000003', Valor_pago = 33.33 where Parcela = '02'",
         "update TbParcelasDam set Aviso = null, Valor_pago = 0", MotivoDam::Pago,
         s("Existe pagamento - não posso excluir este DAM")},
        {"insert into TbItensLivroTombo (Dam, Parcela, Situacao) values ('00000001', '01', '1')",
         "delete from TbItensLivroTombo", MotivoDam::Ajuizado, s("Atenção, DAM Ajuizado\rNão é possível excluir")},
        {"insert into TbItensLivroTombo (Dam, Parcela, Situacao) values ('00000001', '01', '0')",
         "delete from TbItensLivroTombo", MotivoDam::LivroTombo,
         s("Este registro não pode ser excluído pois consta no LIVRO TOMBO da DÍVIDA ATIVA.\rExclusão não permitida")},
    };
    for (const Caso& c : casos) {
        TestDb::executa(QString::fromLatin1(c.preparo));
        const ResultadoDam r = ExcluiDam(dam);
        EXPECT_EQ(r.motivo, c.motivo);
        EXPECT_EQ(r.mensagem, c.mensagem);
        // Each refusal leaves all four instalment rows.
        EXPECT_EQ(Linhas(dam), QStringLiteral("1/4/0"));
        TestDb::executa(QString::fromLatin1(c.desfaz));
    }
    EntraSemDireitos();
    // Include and alter are allowed, but delete is not.
    DaDireitos("1", "1", "0");
    EXPECT_EQ(ExcluiDam(dam).mensagem, s("JOAO\rVocê não tem alçada para excluir DAM"));
    // A failure after the header went leaves the header where it was.
    EntraComoAdministradora();
    // The trigger fails on every instalment delete.
    TestDb::executa(QStringLiteral("create trigger FalhaExclusao before delete on TbParcelasDam for each row "
                                   "signal sqlstate '45000' set message_text = 'falha forçada'"));
    const ResultadoDam r = ExcluiDam(dam);
    // Dropped before the checks so later tests do not meet it.
    TestDb::executa(QStringLiteral("drop trigger FalhaExclusao"));
    EXPECT_TRUE(r.falhou());
    // The header is back as well, so deletion runs as one unit and the failure undid it.
    EXPECT_EQ(Linhas(dam), QStringLiteral("1/4/0"));
}

TEST_F(GravacaoDam, ExclusaoDoDamDeParcelamentoDevolveAsParcelasNegociadas) {
    // Only revenue 050 is flagged as an agreement ('1'). The DAM's own revenue 005 is not.
    TestDb::limpa({QStringLiteral("TbReceitas")});
    TestDb::executa(QStringLiteral("insert into TbReceitas (Receita, Descricao, Parcelamento) values "
                                   "('005', 'TAXA', '0'), ('050', 'PARCELAMENTO', '1')"));
    // DAM 1 of three instalments, two of them settled by the agreement under
    // notice 9, which also settled the single payment of DAM 2.
    const QString antigo = Grava(Documento("300.00", 3));
    // DAM 2 is a single payment of 40.00.
    const QString outro = Grava(Documento("40.00"));
    // Notice 9, typed 'M', settles instalments 01 and 02 of DAM 1 and the single payment of DAM 2,
    // all linked to agreement 00000003.
    TestDb::executa(QStringLiteral(
        "update TbParcelasDam set Aviso = '0000000009', Valor_pago = 100, Data_Pagamento = '2025-04-01', "
        "TipoAvisoBaixa = 'M', Dam_Negociacao = '00000003' where (Dam = '00000001' and Parcela in ('01', '02')) "
        "or (Dam = '00000002' and Parcela = '00')"));
    // On DAM 1 the single payment is made invalid and the instalments valid, as after an
    // instalment payment.
    TestDb::executa(QStringLiteral("update TbParcelasDam set ValidoParaPagto = if(Parcela = '00', 'N', 'S') "
                                   "where Dam = '00000001'"));
    // DAM 1 records "02" as its last paid instalment, and DAM 2 records "00".
    TestDb::executa(QStringLiteral("update TbDam set Pagou_Parcela = if(DAM = '00000001', '02', '00')"));
    // Notice 9 covers three documents, while notice 10 is unrelated and must survive.
    TestDb::executa(QStringLiteral("insert into TbAvisoBaixa (Aviso, Qtd_Docs) values ('0000000009', 3), ('0000000010', 1)"));
    DocumentoDam acordo = Documento("240.00", 2);
    // Revenue 050 marks the document as an agreement DAM.
    acordo.cabecalho.receita = QStringLiteral("050");
    const QString dam = Grava(acordo);
    // The two earlier DAMs took 00000001 and 00000002, so the agreement must be 00000003 to match
    // Dam_Negociacao above.
    ASSERT_EQ(dam, QStringLiteral("00000003"));

    ASSERT_TRUE(ExcluiDam(dam).sucesso);
    EXPECT_EQ(Linhas(dam), QStringLiteral("0/0/0"));
    // The settling notice row is removed.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa where Aviso = '0000000009'")), 0);
    // Notice 10 is untouched.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbAvisoBaixa")), 1);
    // No instalment row of any DAM still carries a payment amount, notice or payment date.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam where Valor_pago > 0 or Aviso <> '' or "
                                   "Data_Pagamento is not null")),
              0);
    // The negotiated instalments are valid for payment again; the agreement's
    // number stays on them.
    for (const char* p : {"01", "02"}) {
        // Once the payment is cleared the instalment is payable again, and Dam_Negociacao keeps
        // the agreement number.
        EXPECT_EQ(DaParcela(antigo, s(p), QStringLiteral("ValidoParaPagto")), QStringLiteral("S")) << p;
        EXPECT_EQ(DaParcela(antigo, s(p), QStringLiteral("Dam_Negociacao")), dam) << p;
    }
    // DAM 1's single payment becomes valid again, since no instalment is paid any more.
    EXPECT_EQ(DaParcela(antigo, QStringLiteral("00"), QStringLiteral("ValidoParaPagto")), QStringLiteral("S"));
    // Instalment 03 was never negotiated and ends "N", as an instalment is at issue.
    EXPECT_EQ(DaParcela(antigo, QStringLiteral("03"), QStringLiteral("ValidoParaPagto")), QStringLiteral("N"));
    // Pagou_Parcela is reset on both settled DAMs.
    EXPECT_EQ(DoCabecalho(antigo, QStringLiteral("Pagou_Parcela")), QStringLiteral("0"));
    EXPECT_EQ(DaParcela(outro, QStringLiteral("00"), QStringLiteral("ValidoParaPagto")), QStringLiteral("S"));
    EXPECT_EQ(DoCabecalho(outro, QStringLiteral("Pagou_Parcela")), QStringLiteral("0"));
}

TEST_F(GravacaoDam, EstornoDeUmaBaixa) {
    // 90.00 in three instalments gives 30.00 each.
    const QString dam = Grava(Documento("90.00", 3));
    // All rows are first marked paid under notice 1, with the single payment invalid and the
    // instalments valid.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Aviso = '0000000001', Valor_pago = 30, Data_Pagamento = "
                                   "'2025-03-10', ValidoParaPagto = if(Parcela = '00', 'N', 'S') where Dam = '00000001'"));
    // Clears 00 and 03, so only 01 and 02 stay paid.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Aviso = '', Valor_pago = 0, Data_Pagamento = null "
                                   "where Parcela in ('00', '03')"));
    // Reversing 02 leaves 01 as the last paid instalment.
    EstornaBaixa(dam, QStringLiteral("02"));
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Pagou_Parcela")), QStringLiteral("01"));
    EXPECT_EQ(DaParcela(dam, QStringLiteral("02"), QStringLiteral("Valor_pago")), QStringLiteral("0.00"));
    EXPECT_EQ(DaParcela(dam, QStringLiteral("02"), QStringLiteral("Data_Pagamento")), QStringLiteral("<null>"));
    // The single payment stays invalid while an instalment is still paid.
    EXPECT_EQ(DaParcela(dam, QStringLiteral("00"), QStringLiteral("ValidoParaPagto")), QStringLiteral("N"));
    EXPECT_EQ(DaParcela(dam, QStringLiteral("03"), QStringLiteral("ValidoParaPagto")), QStringLiteral("S"));
    // Reversing the last paid instalment leaves none paid.
    EstornaBaixa(dam, QStringLiteral("01"));
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Pagou_Parcela")), QStringLiteral("0"));
    // With no instalment paid, the single payment is valid again and instalment 01 returns to "N".
    EXPECT_EQ(DaParcela(dam, QStringLiteral("00"), QStringLiteral("ValidoParaPagto")), QStringLiteral("S"));
    EXPECT_EQ(DaParcela(dam, QStringLiteral("01"), QStringLiteral("ValidoParaPagto")), QStringLiteral("N"));
    // EstornaBaixa on an instalment that does not exist leaves every row as it was.
    EstornaBaixa(dam, QStringLiteral("07"));  // no such instalment: nothing
    EXPECT_EQ(UltimaParcelaPaga(dam), QStringLiteral("0"));
}

// ---- the line and instalment editors

TEST_F(GravacaoDam, LinhaDeReceitaGravadaAlteradaERemovida) {
    const QString dam = Grava(Documento("100.00"));
    LinhaReceitaDam linha = Linha("099", "45");
    linha.aliquota = d("5");
    linha.base = d("1000");
    linha.descricaoBase = QStringLiteral("BASE");
    linha.percReducao = d("10");
    // Inclusion of a line under an existing DAM.
    EXPECT_TRUE(GravaReceitaDam(dam, linha, ModoEdicao::Inclusao).sucesso);
    linha.valor = d("50");
    linha.percReducao = Decimal(0);
    // Alteration rewrites the same line, matched by its revenue code.
    EXPECT_TRUE(GravaReceitaDam(dam, linha, ModoEdicao::Alteracao).sucesso);
    EXPECT_EQ(Coluna(QStringLiteral("select concat(Valor, ' ', PercRedBaseCalculo) as L from TbReceitasDam"),
                     QStringLiteral("L")),
              QStringLiteral("50.00 0.0000"));
    // Including the same revenue twice is a database failure, not a refusal.
    EXPECT_TRUE(GravaReceitaDam(dam, linha, ModoEdicao::Inclusao).falhou());  // already there
    linha.receita = QStringLiteral("098");
    // Altering a line that does not exist is refused as Inexistente.
    EXPECT_EQ(GravaReceitaDam(dam, linha, ModoEdicao::Alteracao).motivo, MotivoDam::Inexistente);
    // A line under a DAM that does not exist is refused the same way.
    EXPECT_EQ(GravaReceitaDam(QStringLiteral("00000099"), linha, ModoEdicao::Inclusao).motivo, MotivoDam::Inexistente);

    EntraSemDireitos();
    // Only alter is allowed: include and delete are not.
    DaDireitos("0", "1", "0");
    EXPECT_EQ(GravaReceitaDam(dam, linha, ModoEdicao::Inclusao).mensagem,
              s("JOAO\rVocê não tem permissão para inclusão nesta tabela."));
    // Deletion without the right is refused with an empty message.
    const ResultadoDam calado = ExcluiReceitaDam(dam, QStringLiteral("099"));
    EXPECT_EQ(calado.motivo, MotivoDam::SemDireito);
    EXPECT_TRUE(calado.mensagem.isEmpty());
    // The line is still there after the silent refusal.
    EXPECT_EQ(Linhas(dam), QStringLiteral("1/1/1"));
    EntraComoAdministradora();
    EXPECT_TRUE(ExcluiReceitaDam(dam, QStringLiteral("099")).sucesso);
    EXPECT_EQ(Linhas(dam), QStringLiteral("1/1/0"));
}

TEST_F(GravacaoDam, DatasDeUmaParcela) {
    const QString dam = Grava(Documento("100.00", 3));
    // Keeps the bar code so the date change can be shown not to touch it.
    const QString codigo = DaParcela(dam, QStringLiteral("02"), QStringLiteral("StringBarra"));
    // Sets the due date to 01/08 and the payment date to 05/08 of an existing instalment.
    ASSERT_TRUE(GravaDatasParcela(dam, QStringLiteral("02"), QDate(2025, 8, 1), QDate(2025, 8, 5), ModoEdicao::Alteracao)
                    .sucesso);
    EXPECT_EQ(DaParcela(dam, QStringLiteral("02"), QStringLiteral("Vencimento")), QStringLiteral("01/08/2025"));
    EXPECT_EQ(DaParcela(dam, QStringLiteral("02"), QStringLiteral("Data_Para_Pagamento")), QStringLiteral("05/08/2025"));
    // The bar code and value stay as issued and are not rebuilt for the new dates.
    EXPECT_EQ(DaParcela(dam, QStringLiteral("02"), QStringLiteral("StringBarra")), codigo);
    EXPECT_EQ(DaParcela(dam, QStringLiteral("02"), QStringLiteral("Valor")), QStringLiteral("33.33"));
    // A new instalment number holds only its dates.
    ASSERT_TRUE(GravaDatasParcela(dam, QStringLiteral("05"), QDate(2025, 9, 1), QDate(), ModoEdicao::Inclusao).sucesso);
    // The new instalment 05 has no payment date, because an invalid date was passed.
    EXPECT_EQ(DaParcela(dam, QStringLiteral("05"), QStringLiteral("Data_Para_Pagamento")), QStringLiteral("<null>"));
    // A new instalment starts as not valid for payment.
    EXPECT_EQ(DaParcela(dam, QStringLiteral("05"), QStringLiteral("ValidoParaPagto")), QStringLiteral("N"));
    // Adding an instalment does not change the header count.
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Qtd_Parcelas")), QStringLiteral("3"));
    // Altering an instalment number that does not exist is refused.
    EXPECT_EQ(GravaDatasParcela(dam, QStringLiteral("07"), QDate(2025, 9, 1), QDate(), ModoEdicao::Alteracao).motivo,
              MotivoDam::Inexistente);
    // A name that is not an instalment number is refused the same way.
    EXPECT_EQ(GravaDatasParcela(dam, QStringLiteral("ÚNICA"), QDate(2025, 9, 1), QDate(), ModoEdicao::Alteracao).motivo,
              MotivoDam::Inexistente);
}

TEST_F(GravacaoDam, RemocaoDeUmaParcela) {
    const QString dam = Grava(Documento("100.00", 3));
    // Marks 01 as paid under notice 4.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Aviso = '0000000004', Valor_pago = 33.33 where Parcela = '01'"));
    const ResultadoDam paga = RemoveParcelaDam(dam, QStringLiteral("01"));
    EXPECT_EQ(paga.motivo, MotivoDam::Pago);
    // The refusal text names the notice that paid the instalment.
    EXPECT_EQ(paga.mensagem, s("Parcela já baixada. Aviso: 0000000004"));
    EntraSemDireitos();
    // With no rights at all, removal is refused with an empty message and nothing is removed.
    EXPECT_TRUE(RemoveParcelaDam(dam, QStringLiteral("02")).mensagem.isEmpty());
    EXPECT_EQ(Linhas(dam), QStringLiteral("1/4/0"));
    EntraComoAdministradora();
    EXPECT_TRUE(RemoveParcelaDam(dam, QStringLiteral("02")).sucesso);
    // One instalment row is gone.
    EXPECT_EQ(Linhas(dam), QStringLiteral("1/3/0"));
    // The header still says three instalments after the removal.
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Qtd_Parcelas")), QStringLiteral("3"));
    // Removing the same instalment again is refused as Inexistente.
    EXPECT_EQ(RemoveParcelaDam(dam, QStringLiteral("02")).motivo, MotivoDam::Inexistente);
}

}  // namespace
