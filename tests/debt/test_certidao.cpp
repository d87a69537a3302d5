// The debt certificate's logic: the debt test of a key (negative, positive,
// positive with the effect of a negative through a kept agreement, whatever
// the order of the rows, also when the agreement took the whole debt), the
// validation code, and the issue: the stored row and its number, and nothing
// stored without the include right.
#include "DividaTeste.h"
#include "ParcelamentoTeste.h"

#include "collection/BaixaParcela.h"
#include "debt/Certidao.h"
#include "support/Sessao.h"

using namespace DividaTeste;

namespace {

const QDate Hoje(2025, 3, 5);

class CertidaoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        Limpa();
        TestDb::limpa({QStringLiteral("TbCertidao"), QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbCodigos")});
        EntraComoAdministradora();
    }
    // One valid instalment of taxpayer 000001 (unit 000777).
    static void Parc(const QString& dam, const QString& parcela, const QDate& venc, const QString& aviso,
                     const QString& negociacao = QString(), const QString& valido = QStringLiteral("S")) {
        Parcela p;
        p.dam = dam;
        p.parcela = parcela;
        p.vencimento = venc;
        p.aviso = aviso;
        p.valido = valido;
        Insere(p);
        if (!negociacao.isEmpty())
            TestDb::executa(QStringLiteral("update TbParcelasDam set Dam_Negociacao = '%1' where Dam = '%2' and Parcela = '%3'")
                                .arg(negociacao, dam, parcela));
    }
    static QString Letra() { return EncontrouDebitos(QStringLiteral("Contribuinte"), QStringLiteral("000001"), Hoje); }
};

TEST_F(CertidaoTeste, NegativaSemParcelasOuSoComVencimentosFuturos) {
    EXPECT_EQ(Letra(), QStringLiteral("N"));
    Parc(QStringLiteral("00000001"), QStringLiteral("01"), Hoje, QStringLiteral("null"));         // due today
    Parc(QStringLiteral("00000001"), QStringLiteral("02"), Hoje.addDays(-9), QStringLiteral("null"), {}, QStringLiteral("N"));
    Parc(QStringLiteral("00000002"), QStringLiteral("01"), Hoje.addDays(-9), QStringLiteral("'0000000001'"));  // paid
    EXPECT_EQ(Letra(), QStringLiteral("N"));
}

TEST_F(CertidaoTeste, PositivaComParcelaVencidaSemAvisoOuAvisoVazio) {
    for (const QString aviso : {QStringLiteral("null"), QStringLiteral("''")}) {
        Limpa();
        Parc(QStringLiteral("00000001"), QStringLiteral("01"), Hoje.addDays(-1), aviso);
        EXPECT_EQ(Letra(), QStringLiteral("P")) << qPrintable(aviso);
        EXPECT_EQ(EncontrouDebitos(QStringLiteral("Imovel"), QStringLiteral("000777"), Hoje), QStringLiteral("P"));
    }
}

TEST_F(CertidaoTeste, AcordoMantidoDaEfeitoDeNegativaEOSeuAtrasoPositiva) {
    const QString acordo = QStringLiteral("00000050");
    // The old instalment settled by the agreement; the agreement's instalments
    // not yet due (its single payment no longer valid: an instalment paid).
    Parc(QStringLiteral("00000001"), QStringLiteral("01"), Hoje.addDays(-90), QStringLiteral("'0000000007'"), acordo);
    Parc(acordo, QStringLiteral("00"), Hoje.addDays(-30), QStringLiteral("null"), {}, QStringLiteral("N"));
    Parc(acordo, QStringLiteral("01"), Hoje.addDays(-30), QStringLiteral("'0000000008'"));
    Parc(acordo, QStringLiteral("02"), Hoje.addDays(10), QStringLiteral("null"));
    EXPECT_EQ(Letra(), QStringLiteral("R"));
    // One agreement instalment overdue without a notice.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Vencimento = '2025-03-04' where Dam = '00000050' and Parcela = '02'"));
    EXPECT_EQ(Letra(), QStringLiteral("P"));
    // Every agreement instalment paid: nothing owed.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Aviso = '0000000009' where Dam = '00000050' and Parcela = '02'"));
    EXPECT_EQ(Letra(), QStringLiteral("N"));
}

TEST_F(CertidaoTeste, PagamentoUnicoDoAcordoEmAbertoPositivaEPagoNegativa) {
    const QString acordo = QStringLiteral("00000050");
    Parc(QStringLiteral("00000001"), QStringLiteral("01"), Hoje.addDays(-90), QStringLiteral("'0000000007'"), acordo);
    Parc(acordo, QStringLiteral("00"), Hoje.addDays(20), QStringLiteral("null"));
    EXPECT_EQ(Letra(), QStringLiteral("P"));
    TestDb::executa(QStringLiteral("update TbParcelasDam set Aviso = '0000000009' where Dam = '00000050'"));
    EXPECT_EQ(Letra(), QStringLiteral("N"));
}

// The property tax of taxpayer 000001, one DAM of three instalments whose
// single payment "00" an agreement settled (left not valid for payment)
// while its instalments "01" to "03", overdue, stayed valid without a notice
// as the carnê issued them: once their DAM is settled they owe nothing, and
// the agreement alone decides, beside any debt outside it.
TEST_F(CertidaoTeste, ParcelasDeDamComUnicaQuitadaNaoSaoDebito) {
    struct Linha { const char* dam; const char* parcela; int dias; const char* aviso; const char* acordo; const char* valido; };
    const QVector<Linha> iptu = {{"00000001", "00", -90, "'0000000007'", "00000050", "N"},
                                 {"00000001", "01", -90, "null", "", "S"},
                                 {"00000001", "02", -60, "null", "", "S"},
                                 {"00000001", "03", -30, "null", "", "S"}};
    struct Caso { const char* nome; QVector<Linha> outras; const char* letra; };
    const Caso casos[] = {
        {"acordo sendo pago",
         {{"00000050", "00", 20, "null", "", "N"}, {"00000050", "01", -10, "'0000000008'", "", "S"},
          {"00000050", "02", 20, "null", "", "S"}},
         "R"},
        {"acordo quitado",
         {{"00000050", "00", 20, "null", "", "N"}, {"00000050", "01", -10, "'0000000008'", "", "S"},
          {"00000050", "02", -1, "'0000000009'", "", "S"}},
         "N"},
        {"parcela do acordo vencida",
         {{"00000050", "00", 20, "null", "", "N"}, {"00000050", "01", -10, "'0000000008'", "", "S"},
          {"00000050", "02", -1, "null", "", "S"}},
         "P"},
        {"dívida vencida fora do acordo",
         {{"00000050", "00", 20, "null", "", "N"}, {"00000050", "01", -10, "'0000000008'", "", "S"},
          {"00000050", "02", 20, "null", "", "S"}, {"00000002", "00", -1, "null", "", "S"}},
         "P"},
        // The single payment of another DAM paid at the cashier: its
        // instalments left valid owe nothing either.
        {"única paga no caixa",
         {{"00000050", "00", 20, "null", "", "N"}, {"00000050", "01", -10, "'0000000008'", "", "S"},
          {"00000050", "02", 20, "null", "", "S"}, {"00000003", "00", -40, "'0000000010'", "", "N"},
          {"00000003", "01", -40, "null", "", "S"}, {"00000003", "02", -10, "''", "", "S"}},
         "R"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Limpa();
        for (const Linha& l : iptu + c.outras)
            Parc(QString::fromLatin1(l.dam), QString::fromLatin1(l.parcela), Hoje.addDays(l.dias), QString::fromLatin1(l.aviso),
                 QString::fromLatin1(l.acordo), QString::fromLatin1(l.valido));
        EXPECT_EQ(Letra(), QString::fromLatin1(c.letra));
        EXPECT_EQ(EncontrouDebitos(QStringLiteral("Imovel"), QStringLiteral("000777"), Hoje), QString::fromLatin1(c.letra));
    }
}

TEST_F(CertidaoTeste, ResultadoNaoDependeDaOrdemDasLinhas) {
    // The agreement-settled row comes first in key order, the overdue one
    // after it: the overdue one still decides.
    const QString acordo = QStringLiteral("00000050");
    Parc(QStringLiteral("00000001"), QStringLiteral("01"), Hoje.addDays(-90), QStringLiteral("'0000000007'"), acordo);
    Parc(acordo, QStringLiteral("01"), Hoje.addDays(10), QStringLiteral("null"));
    Parc(QStringLiteral("00000002"), QStringLiteral("01"), Hoje.addDays(-1), QStringLiteral("null"));
    EXPECT_EQ(Letra(), QStringLiteral("P"));
    EXPECT_EQ(PiorResultado(QStringLiteral("R"), QStringLiteral("N")), QStringLiteral("R"));
    EXPECT_EQ(PiorResultado(QStringLiteral("N"), QStringLiteral("P")), QStringLiteral("P"));
}

TEST_F(CertidaoTeste, CodigoDeValidacao) {
    struct Caso { const char* numero; const char* status; const char* tipo; QDate dia; const char* codigo; };
    const Caso casos[] = {
        {"0000123", "N", "C", QDate(2024, 3, 5), "I0000123N202435-9"},
        {"0000011", "P", "C", QDate(2024, 3, 5), "I0000011P202435-0"},
        {"0000001", "R", "I", QDate(2024, 3, 5), "A0000001R202435-10"},
        {"0000001", "N", "C", QDate(2024, 11, 1), "I0000001N2024111-10"},
        {"0000001", "N", "C", QDate(2024, 1, 11), "I0000001N2024111-10"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FCodValidacao(QString::fromLatin1(c.numero), QString::fromLatin1(c.status), QString::fromLatin1(c.tipo), c.dia),
                  QString::fromLatin1(c.codigo));
}

PedidoCertidao Pedido(const QString& tipo, const QString& chave) {
    PedidoCertidao p;
    p.tipo = tipo;
    p.cnpj = false;
    p.chave = chave;
    p.contribuinte = QStringLiteral("000001");
    p.finalidade = QStringLiteral("LICITAÇÃO");
    p.local = QStringLiteral("ESTACAO1");
    p.usuario = QStringLiteral("001");
    p.diasValidade = 30;
    p.hoje = Hoje;
    p.horario = QStringLiteral("10:11:12");
    return p;
}

TEST_F(CertidaoTeste, EmissaoGravaALinhaNumerada) {
    TestDb::executa(QStringLiteral("insert into TbPessoas (CodPessoa, Nome_Razao, TipoPessoa, CPF) values "
                                   "('000001', 'ANA', '1', '12345678901'), ('000002', 'ANA B', '1', '12345678901')"));
    Parc(QStringLiteral("00000001"), QStringLiteral("01"), Hoje.addDays(-1), QStringLiteral("null"));
    const ResultadoCertidao r = GeraCertidao(Pedido(QStringLiteral("C"), QStringLiteral("12345678901")));
    ASSERT_TRUE(r.sucesso) << qPrintable(r.erro.descricao);
    EXPECT_EQ(r.numero, QStringLiteral("0000001"));
    EXPECT_EQ(r.resultado, QStringLiteral("POSITIVA"));
    EXPECT_EQ(r.validacao, QStringLiteral("I0000001P202535-10"));
    EXPECT_EQ(r.avisos.textos(), QStringList{QStringLiteral("ATENÇÃO. Existem 2 contribuintes com este mesmo CPF/CNPJ")});
    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', Numero, ifnull(CNPJ, '-'), CPF, Contribuinte, Imovel, Tipo, "
                                    "Emissao, Horario, Validade, Resultado, Validacao, Local, Usuario) as L from TbCertidao"),
                     QStringLiteral("L")),
              QStringLiteral("0000001|-|12345678901|000001||C|2025-03-05|10:11:12|2025-04-04|POSITIVA|I0000001P202535-10|"
                             "ESTACAO1|001"));
    // A property certificate: the code in the document column and in Imovel.
    const ResultadoCertidao i = GeraCertidao(Pedido(QStringLiteral("I"), QStringLiteral("000999")));
    ASSERT_TRUE(i.sucesso);
    EXPECT_EQ(i.numero, QStringLiteral("0000002"));
    EXPECT_EQ(i.validacao, QStringLiteral("A0000002N202535-9"));
    EXPECT_EQ(Coluna(QStringLiteral("select concat(CPF, Imovel, Tipo) as L from TbCertidao where Numero = '0000002'"),
                     QStringLiteral("L")),
              QStringLiteral("000999000999I"));
}

TEST_F(CertidaoTeste, SemDireitoNadaEGravado) {
    UsuarioAdmin = QStringLiteral("0");
    ExercicioAtual = QString::number(QDate::currentDate().year() - 1);
    const ResultadoCertidao r = GeraCertidao(Pedido(QStringLiteral("C"), QStringLiteral("12345678901")));
    EXPECT_TRUE(r.recusado());
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbCertidao")), 0);
}

// MARIA's whole debt, one DAM of three instalments never paid (only its
// single payment open, overdue since 2024), rolled into an agreement of three
// instalments by the agreement writer; its instalments then paid at the
// cashier. The settlement leaves the old single payment not valid for
// payment: the agreement must still be found through it.
TEST(CertidaoDeAcordo, DividaTodaNumAcordoSendoPagoTemEfeitoDeNegativa) {
    using namespace ParcelamentoTeste;
    Prepara();
    TestDb::limpa({s("TbCertidao")});
    TestDb::executa({s("delete from TbParcelasDam where Dam <> '00000101'"), s("delete from TbDam where DAM <> '00000101'")});
    const QDate hoje = QDate::currentDate();
    const auto letra = [&hoje] { return EncontrouDebitos(s("Contribuinte"), s("000010"), hoje); };
    EXPECT_EQ(letra(), s("P"));

    PedidoParcelamento p;
    p.criterios = Criterios();
    p.criterios.receitas = {s("001")};
    p.calculo = LeDebitosParcelamento(p.criterios);
    ASSERT_EQ(p.calculo.valor.toSql(), s("319.00"));
    p.receita = s("050");
    p.codBaixa = s("001");
    p.conta = s("01");
    p.quantidade = 3;
    p.primeiroVencimento = QDate(hoje.year() + 1, 3, 5);
    for (int k = 0; k < 3; ++k) p.vencimentos << p.primeiroVencimento.addMonths(k);
    p.qtdParcelasValidas = CarregaParcelamento(p.criterios.dono).qtdParcelasValidas;
    const ResultadoParcelamento acordo = ConfirmaParcelamento(p);
    ASSERT_TRUE(acordo.sucesso) << qPrintable(acordo.mensagem + acordo.erro.descricao);
    ASSERT_EQ(Coluna(s("select concat(ValidoParaPagto, Dam_Negociacao) as R from TbParcelasDam where Dam = '00000101' "
                       "and Parcela = '00'"),
                     s("R")),
              s("N") + acordo.dam);
    // Nothing of the agreement paid: its single payment is open.
    EXPECT_EQ(letra(), s("P"));

    const auto paga = [&acordo](const char* parcela) {
        NovoAvisoBaixa n;
        n.conta = s("01");
        n.codBaixa = s("002");
        n.data = QDate::currentDate();
        PedidoBaixa b;
        b.aviso = IncluiAvisoBaixa(n);
        b.dam = acordo.dam;
        b.parcela = s(parcela);
        b.valor = *Decimal::leSql(
            Coluna(s("select Valor from TbParcelasDam where Dam = '%1' and Parcela = '%2'").arg(acordo.dam, s(parcela)),
                   s("Valor")));
        b.dataPagamento = QDate::currentDate();
        const ResultadoBaixa r = RegistraPagamentoParcela(b);
        EXPECT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    };
    // The first instalment paid, the others not yet due: the agreement is kept.
    paga("01");
    EXPECT_EQ(letra(), s("R"));
    PedidoCertidao c;
    c.tipo = s("C");
    c.cnpj = false;
    c.chave = s("12345678909");
    c.contribuinte = s("000010");
    c.finalidade = s("LICITAÇÃO");
    c.hoje = hoje;
    c.horario = s("10:00:00");
    const ResultadoCertidao emitida = GeraCertidao(c);
    ASSERT_TRUE(emitida.sucesso) << qPrintable(emitida.erro.descricao);
    EXPECT_EQ(Coluna(s("select Resultado from TbCertidao"), s("Resultado")), s("POSITIVA COM EFEITO DE NEGATIVA"));
    // The second instalment overdue without payment: positive.
    TestDb::executa(s("update TbParcelasDam set Vencimento = '%1' where Dam = '%2' and Parcela = '02'")
                        .arg(FormataDataSql(hoje.addDays(-1)), acordo.dam));
    EXPECT_EQ(letra(), s("P"));
    // Every instalment paid: nothing owed.
    paga("02");
    paga("03");
    EXPECT_EQ(letra(), s("N"));
}

}  // namespace
