// The cashier's receipt of an instalment: the discount at the desk and its
// ceilings, the amount to receive and the change, the checks of its boxes,
// the authentication file, what the posting form hands it and what "&OK"
// hands back.

#include "FormBaixaTeste.h"

#include "collection/FrmBaixaCaixa.h"
#include "collection/ReciboCaixa.h"
#include "support/JanelaAtiva.h"
#include "core/Chamador.h"
#include "core/Programa.h"
#include "core/Senha.h"
#include "reports/VisualizadorTexto.h"

namespace {

using namespace BaixaTeste;

ValoresRecibo valores(const char* multa, const char* juros, const char* total) {
    ValoresRecibo v;
    v.multa = d(multa);
    v.juros = d(juros);
    v.total = d(total);
    return v;
}

TEST(Recibo, BasesETetosDoDesconto) {
    EXPECT_EQ(LocaisDesconto(valores("1.00", "2.00", "100.00")), (QStringList{s("Multa"), s("Juros"), s("Total")}));
    EXPECT_EQ(LocaisDesconto(valores("0", "0", "100.00")), QStringList{s("Total")});
    EXPECT_TRUE(LocaisDesconto(valores("0", "0", "0")).isEmpty());

    struct Caso {
        const char* local;
        bool reais;
        const char* figura;
        const char* figuraFinal;
        const char* desconto;
    } const casos[] = {
        {"Total", true, "15", "15.00", "15.00"},
        {"MULTA", true, "50", "30.00", "30.00"},   // an amount is at most its base
        {"Multa", false, "50", "50.00", "15.00"},  // a share of a base of 30,00 is not cut to 30
        {"Total", false, "150", "100.00", "100.00"},
        {"Juros", false, "33.333", "33.33", "6.67"},  // 33,333 % of 20,00, to the cent
        {"Outro", true, "5", "0.00", "0.00"},
    };
    const ValoresRecibo v = valores("30.00", "20.00", "100.00");
    for (const Caso& c : casos) {
        const DescontoRecibo r = CalculaDescontoRecibo(v, s(c.local), c.reais, d(c.figura));
        EXPECT_EQ(r.figura.arredonda(2).toSql(), s(c.figuraFinal)) << c.local << ' ' << c.figura;
        EXPECT_EQ(r.desconto.toSql(), s(c.desconto)) << c.local << ' ' << c.figura;
    }
}

TEST(Recibo, AutenticacaoLinhaALinha) {
    const QDateTime momento(QDate(2026, 3, 9), QTime(14, 5, 7));
    const QStringList l = LinhasAutenticacao(s("  PREFEITURA DE VILA SERENA "), s("00012345"), s("01"), momento,
                                             d("1234.5"), s("COLETORIA CENTRAL"), s("007"));
    ASSERT_EQ(l.size(), 17);
    EXPECT_EQ(l.mid(0, 9), (QStringList{s("PREFEITURA DE VILA SERENA"), s("09/03/2026     14:05:07"),
                                        QString(40, QLatin1Char('=')), s("D O C U M E N T O        R E C E B I D O"),
                                        s("DAM    PARC   Tributo      VENCTO"), s("00012345  01"),
                                        s("09032026  14:05:07 R$  1.234,50"), QString(40, QLatin1Char('=')),
                                        CodificaSenhaCaixa(s("00012345")) + s("  COLETORIA CENTRAL 007")}));
    for (int i = 9; i < 17; ++i) EXPECT_EQ(l[i], s(" "));

    EXPECT_EQ(NomeArquivoAutenticacao(s("00012345"), s("01")), s("a0001234501.txt"));
    EXPECT_EQ(NomeArquivoAutenticacao(s("00012345"), s("Única")), s("a000123450.txt"));

    QTemporaryDir dir;
    const QString arquivo = QDir(dir.path()).filePath(s("a.txt"));
    ASSERT_TRUE(GravaAutenticacao(arquivo, {s("A"), s("B")}, nullptr));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("A\r\nB\r\n"));
    QString erro;
    EXPECT_FALSE(GravaAutenticacao(QDir(dir.path()).filePath(s("nao/ha/a.txt")), {s("A")}, &erro));
    EXPECT_FALSE(erro.isEmpty());
}

// The dialog over a real posting form whose instalment was checked, handed
// what the form hands it: the single payment of 90,00 of a DAM due in March
// 2025, so with fine and interest.
class ReciboNoForm : public FormBaixaTeste {
protected:
    void SetUp() override {
        FormBaixaTeste::SetUp();
        ASSERT_TRUE(pasta.isValid());
        Programa::definePasta(pasta.path());
        CodUsuario = s("007");
        dam = NovoDam(3);
        abre();
        ScriptMensagens msg;
        novoAviso();
        entra(dam, "única");
        ASSERT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
        ASSERT_GT(form->MVMulta(), Decimal(0));
        ASSERT_GT(form->MVJuros(), Decimal(0));
        devido = Decimal::leDigitado(valor("LblValorDevido")).value_or(Decimal());
        Entrega::descartaResposta(DialogoRecibo);
        Entrega::deixaPedido(DialogoRecibo, form->pedidoRecibo());
        AbreForm(recibo, s("FrmBaixaCaixa"));
    }
    void TearDown() override {
        if (recibo) recibo->close();
        FormBaixaTeste::TearDown();
    }

    QWidget* rc(const char* nome) const { return ControleProcurado(recibo, nome); }
    QString rv(const char* nome) const { return ValorPrincipal(rc(nome)); }
    // Types into the dialog's box and leaves it with Enter.
    void rdigita(const char* nome, const QString& texto) { EsvaziaEDigita(rc(nome), texto, Qt::Key_Return); }
    QString rfoco() const {
        QWidget* w = recibo->focusWidget();
        while (w && w != recibo && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }

    QTemporaryDir pasta;
    QString dam;
    Decimal devido;
    QPointer<FrmBaixaCaixa> recibo;
};

TEST_F(ReciboNoForm, MostraAParcelaEDaDescontoETroco) {
    EXPECT_EQ(recibo->windowTitle(), s("Recebimento de DAM na Coletoria"));
    EXPECT_EQ(rv("LblNumDam"), dam);
    EXPECT_EQ(rv("LblParcela"), s("00"));
    EXPECT_EQ(rv("LblTotal"), FormataValor(devido));
    EXPECT_EQ(rv("LblValorARec"), FormataValor(devido));
    EXPECT_EQ(rv("MskValorRecebido"), FormataValor(devido));
    EXPECT_EQ(rv("LblValor_Base"), s("90,00"));
    EXPECT_EQ(rv("LblValor_Multa"), FormataValor(form->MVMulta()));
    EXPECT_EQ(rv("CboFormaPg"), s("Dinheiro"));
    EXPECT_EQ(rv("CboTipoDesc"), s("R$"));
    EXPECT_EQ(rv("CboLocalDesconto"), s("Total"));
    auto* locais = qobject_cast<QComboBox*>(rc("CboLocalDesconto"));
    QStringList itens;
    for (int i = 0; i < locais->count(); ++i) itens << locais->itemText(i);
    EXPECT_EQ(itens, (QStringList{s("Multa"), s("Juros"), s("Total")}));
    // The dialog leaves the active-form name to the posting form.

    // 5,00 off the total: amount to receive and amount received follow; no change.
    ScriptMensagens msg;
    rdigita("MskDescontos", s("5"));
    const Decimal aReceber = devido - Decimal(5);
    EXPECT_EQ(rv("LblValorARec"), FormataValor(aReceber));
    EXPECT_EQ(rv("MskValorRecebido"), FormataValor(aReceber));
    EXPECT_EQ(rv("LblResto"), s("0,00"));

    // 150,00 handed over: the change.
    rdigita("MskValorRecebido", s("150,00"));
    EXPECT_EQ(rv("LblResto"), FormataValor(Decimal(150) - aReceber));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));

    // A share of the fine above 100 % is the whole fine.
    auto* tipo = qobject_cast<QComboBox*>(rc("CboTipoDesc"));
    tipo->setCurrentIndex(1);
    locais->setCurrentIndex(0);
    rdigita("MskDescontos", s("150"));
    EXPECT_EQ(rv("MskDescontos"), s("100,00"));
    EXPECT_EQ(rv("LblValorARec"), FormataValor(devido - form->MVMulta()));
}

TEST_F(ReciboNoForm, MenosQueODevidoSoComDescontoEChecagensDasCaixas) {
    ScriptMensagens msg;
    rdigita("MskValorRecebido", s("10,00"));
    EXPECT_EQ(msg.textos(), QStringList{s("Informe o valor do desconto para recebimento a menor")});
    EXPECT_EQ(msg.mostradas.last().titulo, recibo->windowTitle());
    EXPECT_EQ(rfoco(), s("MskDescontos"));

    // Leaving a zero discount locks its kind and base; a figure unlocks them.
    msg.limpa();
    rdigita("MskDescontos", s("abc"));
    EXPECT_EQ(rv("MskDescontos"), s("0,00"));
    EXPECT_FALSE(rc("CboTipoDesc")->isEnabled());
    rdigita("MskDescontos", s("1"));
    EXPECT_TRUE(rc("CboTipoDesc")->isEnabled());

    struct Caso {
        const char* caixa;
        const char* texto;
        const char* mensagem;
    } const casos[] = {
        {"CboFormaPg", "Outros", "Informe a forma de recebimento"},
        {"CboTipoDesc", "R", "Informe o tipo de desconto"},
        {"CboLocalDesconto", "Principal", "Informe o tipo de desconto"},
    };
    for (const Caso& c : casos) {
        msg.limpa();
        rdigita(c.caixa, s(c.texto));
        EXPECT_EQ(msg.textos(), QStringList{s(c.mensagem)}) << c.caixa;
        EXPECT_EQ(rfoco(), s(c.caixa));
        qobject_cast<QComboBox*>(rc(c.caixa))->setCurrentIndex(0);
    }
}

TEST_F(ReciboNoForm, AutenticaEDevolveValorEMeio) {
    ScriptMensagens msg;
    rdigita("MskDescontos", s("2"));
    rdigita("CboFormaPg", s("cheque"));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    const QString aReceber = rv("LblValorARec");

    // The slip is shown in the text viewer, which the test closes.
    QString mostrado;
    QTimer::singleShot(0, [&] {
        if (auto* v = qobject_cast<VisualizadorTexto*>(QApplication::activeModalWidget())) {
            mostrado = v->texto();
            v->accept();
        }
    });
    QTest::mouseClick(qobject_cast<QPushButton*>(rc("CmdAutenticar")), Qt::LeftButton);
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    const QString arquivo = QDir(pasta.path()).filePath(s("a") + dam + s("00.txt"));
    EXPECT_EQ(recibo->arquivoAutenticacao(), arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(s("\r\n"));
    ASSERT_EQ(linhas.size(), 18);  // 17 lines, each ended
    EXPECT_EQ(linhas[5], dam + s("  00"));
    EXPECT_TRUE(linhas[6].endsWith(s(" R$ ") + aReceber.rightJustified(9))) << qPrintable(linhas[6]);
    EXPECT_EQ(linhas[8], CodificaSenhaCaixa(dam) + s("  CAIXA GERAL 007"));
    EXPECT_TRUE(mostrado.startsWith(s("PREFEITURA DE VILA SERENA\n"))) << qPrintable(mostrado);
    for (const char* c : {"CboFormaPg", "MskDescontos", "CboTipoDesc", "CboLocalDesconto", "MskValorRecebido"})
        EXPECT_FALSE(rc(c)->isEnabled()) << c;
    EXPECT_EQ(rfoco(), s("CmdOk"));

    // "&OK" answers with the amount to receive and the means of payment.
    QTest::mouseClick(qobject_cast<QPushButton*>(rc("CmdOk")), Qt::LeftButton);
    EXPECT_FALSE(recibo->isVisible());
    const std::optional<RespostaRecibo> r = Entrega::tomaResposta(DialogoRecibo);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->valor, devido - Decimal(2));
    EXPECT_EQ(FormataValor(r->valor), aReceber);
    EXPECT_EQ(r->meio, s("CH"));
}

TEST_F(ReciboNoForm, ArquivoQueNaoSeCriaEAvisado) {
    Programa::definePasta(QDir(pasta.path()).filePath(s("nao-existe")));
    ScriptMensagens msg;
    QTest::mouseClick(qobject_cast<QPushButton*>(rc("CmdAutenticar")), Qt::LeftButton);
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_TRUE(msg.ultima().startsWith(s("Não foi possível criar o arquivo ") +
                                        QDir(pasta.path()).filePath(s("nao-existe/a") + dam + s("00.txt"))))
        << qPrintable(msg.ultima());
    EXPECT_TRUE(recibo->arquivoAutenticacao().isEmpty());
}

// The dialog shows only what it is handed, with no posting form open, and
// answers with the amount to receive as a figure, not as a text read back.
class ReciboDoPedido : public FormBaixaTeste {};

TEST_F(ReciboDoPedido, MostraOPedidoEResponde) {
    ValoresRecibo v;
    v.principal = d("1000.00");
    v.atualizacao = d("100.50");
    v.multa = d("80.00");
    v.juros = d("64.06");
    v.descontos = d("10.00");
    v.total = d("1234.56");
    Entrega::deixaPedido(DialogoRecibo, PedidoRecibo{s("00012345"), s("01"), v, s("COLETORIA CENTRAL")});
    QPointer<FrmBaixaCaixa> recibo;
    AbreForm(recibo, s("FrmBaixaCaixa"));
    ASSERT_TRUE(recibo);
    struct Caso {
        const char* controle;
        const char* texto;
    } const casos[] = {
        {"LblNumDam", "00012345"}, {"LblParcela", "01"},         {"LblTotal", "1.234,56"},
        {"LblValorARec", "1.234,56"}, {"MskValorRecebido", "1.234,56"}, {"LblValor_Base", "1.000,00"},
        {"LblAtualizacao_Monetaria", "100,50"}, {"LblValor_Multa", "80,00"}, {"LblValor_Juros", "64,06"},
        {"LblValor_Desconto", "10,00"},
    };
    for (const Caso& c : casos) EXPECT_EQ(ValorPrincipal(ControleProcurado(recibo, c.controle)), s(c.texto)) << c.controle;

    // 33,333 % of the interest of 64,06 is 21,35 to the cent.
    ScriptMensagens msg;
    qobject_cast<QComboBox*>(ControleProcurado(recibo, "CboTipoDesc"))->setCurrentIndex(1);
    qobject_cast<QComboBox*>(ControleProcurado(recibo, "CboLocalDesconto"))->setCurrentIndex(1);
    EsvaziaEDigita(ControleProcurado(recibo, "MskDescontos"), s("33,333"), Qt::Key_Return);
    EXPECT_EQ(ValorPrincipal(ControleProcurado(recibo, "LblValorARec")), s("1.213,21"));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    Entrega::descartaResposta(DialogoRecibo);
    QTest::mouseClick(qobject_cast<QPushButton*>(ControleProcurado(recibo, "CmdOk")), Qt::LeftButton);
    const std::optional<RespostaRecibo> r = Entrega::tomaResposta(DialogoRecibo);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->valor, d("1213.21"));
    EXPECT_EQ(r->meio, s("DI"));
}

// The cashier's day on the desk's account with the code described
// "PAGAMENTO": reaching the amount box opens the real dialog, whose answer
// the form posts; the test's steps run on the receipt once it is open and
// active.
class ReciboPeloCaixa : public FormBaixaTeste {};

TEST_F(ReciboPeloCaixa, OValorRecebidoChegaExatoAoAviso) {
    const QString dam = NovoDam(1, "1240.00", QDate::currentDate().addDays(10));
    TestDb::executa(QStringLiteral("insert into TbAvisoBaixa (Aviso, Conta, Data, TipoBaixa, CodBaixa, Qtd_Docs, "
                                   "Usuario_Abertura, UsuarioSupervisor, Data_Inclusao) values "
                                   "('%1', '03', '%2', 'M', '002', 0, '001', 'SUPER', '%2')")
                        .arg(Aviso1, QDate::currentDate().toString(Qt::ISODate)));
    ScriptMensagens msg;
    abre(true);
    mostra(Aviso1);
    ASSERT_EQ(valor("LblTipoBaixa"), s("PAGAMENTO"));

    // Closed without "&OK": nothing comes back.
    bool aberto = false;
    QuandoAbrir<FrmBaixaCaixa>([&](FrmBaixaCaixa* r) {
        aberto = true;
        r->close();
    });
    entra(dam, "única");
    ASSERT_TRUE(aberto);
    EXPECT_EQ(valor("MskValorBaixa"), s("1.240,00"));
    EXPECT_TRUE(form->MTipoRecColetoria().isEmpty());
    // The desktop gives the form back its activation when the dialog closes.
    ASSERT_TRUE(EsperaJanelaAtiva(form));

    // A discount of 5,44 at the desk, paid by cheque.
    PedidoRecibo visto;
    QuandoAbrir<FrmBaixaCaixa>([&](FrmBaixaCaixa* r) {
        visto.dam = ValorPrincipal(ControleProcurado(r, "LblNumDam"));
        visto.valores.total = Decimal::leDigitado(ValorPrincipal(ControleProcurado(r, "LblTotal"))).value_or(Decimal());
        EsvaziaEDigita(ControleProcurado(r, "MskDescontos"), s("5,44"), Qt::Key_Return);
        qobject_cast<QComboBox*>(ControleProcurado(r, "CboFormaPg"))->setCurrentIndex(1);
        QTest::mouseClick(qobject_cast<QPushButton*>(ControleProcurado(r, "CmdOk")), Qt::LeftButton);
    });
    entra(dam, "única");
    ASSERT_TRUE(EsperaJanelaAtiva(form));
    EXPECT_EQ(visto.dam, dam);
    EXPECT_EQ(visto.valores.total, d("1240.00"));
    EXPECT_EQ(valor("MskValorBaixa"), s("1.234,56"));
    EXPECT_EQ(form->MTipoRecColetoria(), s("CH"));
    clica("CmdIncluiParcela");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    EXPECT_EQ(Pagamento(dam, "00"), s("%1|1234.56|%2|M|CH").arg(Aviso1, QDate::currentDate().toString(Qt::ISODate)));
}

}  // namespace
