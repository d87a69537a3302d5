// The declaration form as a clerk uses it: a new declaration typed with its
// parties, unit, bases and rates, saved under the counter's number and
// loaded back with its tax; every check of the save with its message,
// nothing written and the screen kept; a failed write that keeps the screen
// and its mode; the two DAMs issued, their numbers stored in the declaration
// and then printed through the DAM print dialog; refused DAMs that leave the
// declaration without a number; the searches; the two prints to PDF.
#include "ItbiTeste.h"

#include "itbi_invoices/FrmItbiZeva.h"
#include "itbi_invoices/ItbiInvoices.h"

#include "core/Chamador.h"
#include "core/EstadosForm.h"
#include "dam/ChamadaImpressaoDam.h"
#include "core/FormatoSql.h"
#include "dialogs/Dialogs.h"
#include "support/DialogosSimulados.h"
#include "support/ScriptMensagens.h"
#include "support/TesteFormCadastro.h"
#include "support/Digita.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace ItbiTeste;

namespace {

// The DAM print dialog: the DAM and due date it was handed.
struct ImpressaoDamSimulada {
    int aberturas = 0;
    QString dam, vencimento;
};
ImpressaoDamSimulada impressaoDam;

class FrmImpDamSimulado : public Formulario {
public:
    FrmImpDamSimulado() : chamada_(TomaPedido(DialogoImpressaoDam)) {}

protected:
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++impressaoDam.aberturas;
        impressaoDam.dam = chamada_.dam;
        impressaoDam.vencimento = chamada_.vencimento.value_or(QStringLiteral("(nenhum)"));
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    ChamadaImpressaoDam chamada_;
};

const QString Titulo = QStringLiteral("Informações para Apuração do ITBI");

class FrmItbiZevaTeste : public TesteFormCadastro {
protected:
    static void SetUpTestSuite() {
        RegistraFormsDialogs();
        RegistraFormsItbiInvoices();
        Forms::registra(QStringLiteral("FrmPesqPessoa"), [] { return new FrmPesqPessoaSimulado; });
        Forms::registra(QStringLiteral("FrmPesqCCI"), [] { return new FrmPesqCCISimulado; });
        RegistraVisualizadorSimulado();
        Forms::registra(QStringLiteral("FrmImpDam"), [] { return new FrmImpDamSimulado; });
    }

    void SetUp() override {
        PreparaItbi();
        preparaUsuario();
        pesquisaPessoa = {};
        pesquisaImovel = {};
        visualizador = {};
        impressaoDam = {};
        PastaRelatorios = QStringLiteral(QUORVANE_REPORTS_DIR "/");
        RelatorioZeva = s("zeva001.rpt");
        TituloSistema = s("QUORVANE");
        NomePrefeitura = s("PREFEITURA MUNICIPAL DE TESTE");
    }

    void abre() { abreForm(QStringLiteral("FrmItbiZeva")); }
    FrmItbiZeva* itbi() const { return qobject_cast<FrmItbiZeva*>(form.data()); }
    QString valor(const char* nome) const { return ValorPrincipal(ctl(nome)); }
    QString nomeDoFoco() const {
        QWidget* w = foco();
        while (w && w != form && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }

    // Types into the control (its text selected first, as on entering it)
    // and leaves it with Tab.
    void preenche(const char* nome, const QString& texto) {
        QWidget* w = ctl(nome);
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        else if (auto* c = qobject_cast<QComboBox*>(w)) c->lineEdit()->selectAll();
        Digita(w, texto);
        Tecla(w, Qt::Key_Tab);
    }
    void clica(const char* nome) {
        QPushButton* b = botao(nome);
        ASSERT_TRUE(b && b->isEnabled()) << nome;
        b->click();
    }
    // Presses a button that opens a modal dialog; the form is active again after it.
    void clicaDialogo(const char* nome) {
        clica(nome);
        reativa();
    }

    static QString semBarras(const QDate& d) { return d.toString(QStringLiteral("ddMMyyyy")); }

    // A new declaration typed as a clerk types it: the unit 000020 (whose
    // owner 000010 becomes the seller), buyer 000011, the appraisal of
    // 150.000,00 split into bases of 100.000,00 at 2 % and 50.000,00 at 0,5 %.
    void digitaNova() {
        clica("CmdNovo");
        preenche("CboImovel", s("20"));
        preenche("CboAdquirente", s("11"));
        preenche("MskValorVenal", s("150000"));
        preenche("mskBaseCalculo1", s("100000"));
        preenche("mskBaseCalculo2", s("50000"));
        preenche("MskAliquota", s("2"));
        preenche("MskAliquota2", s("0,5"));
    }
};

TEST_F(FrmItbiZevaTeste, NovaDeclaracaoGravadaCarregadaEAlterada) {
    GuardaDeclaracao("00003", "10", "1", "0", "0");
    abre();
    EXPECT_EQ(form->windowTitle(), Titulo);
    EXPECT_EQ(menus, QList<bool>{false});
    navegando();
    EXPECT_EQ(codigo()->itemText(0), s("00003"));
    EXPECT_EQ(ctl<QComboBox>("CboAdquirente")->itemText(0), s("000012"));
    EXPECT_EQ(ctl<QComboBox>("CboTransmitente")->count(), 3);
    // The lists hold the latest codes; the parties and their names open empty.
    for (const char* c : {"CboAdquirente", "LblNomeAdquirente", "CboTransmitente", "LblNomeTransmitente"})
        EXPECT_EQ(valor(c), QString()) << c;
    for (const char* c : {"CboAdquirente", "MskEmissao", "mskBaseCalculo1", "TxtHistorico", "ChkCancelada"})
        EXPECT_FALSE(ctl(c)->isEnabled()) << c;
    EXPECT_LE(form->minimumSizeHint().width(), 1366);
    EXPECT_LE(form->minimumSizeHint().height(), 640);

    ScriptMensagens msgs;
    clica("CmdNovo");
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(ligados(), lista({"CmdGrava", "CmdLimpa", "CmdRetorna"}));
    EXPECT_FALSE(codigo()->isEnabled());
    EXPECT_EQ(valor("MskEmissao"), Hoje());
    EXPECT_EQ(valor("MskValidade"), FormataData(QDate::currentDate().addDays(30)));
    EXPECT_TRUE(ctl<QRadioButton>("OptSPassivoItbi_1")->isChecked());
    EXPECT_TRUE(ctl<QRadioButton>("OptSPavissoTaxas_1")->isChecked());
    EXPECT_TRUE(ctl<QRadioButton>("OptValorUtilizado_1")->isChecked());
    EXPECT_EQ(valor("CboNatureza"), s("Compra/Venda"));
    for (const char* c : {"TxtDamItbi", "TxtDamTaxa", "MskVencimentoItbi", "MskVencimentoTaxas", "CmdGeraItbi",
                          "CmdGeraTaxa"})
        EXPECT_FALSE(ctl(c)->isEnabled()) << c;
    EXPECT_EQ(nomeDoFoco(), s("MskEmissao"));

    preenche("CboAdquirente", s("11"));
    EXPECT_EQ(valor("CboAdquirente"), s("000011"));
    EXPECT_EQ(valor("LblNomeAdquirente"), s("ANA COMPRADORA"));
    EXPECT_EQ(nomeDoFoco(), s("CboTransmitente"));
    // A seller typed before the unit is taken: there is no owner yet to
    // compare with.
    preenche("CboTransmitente", s("10"));
    EXPECT_EQ(valor("LblNomeTransmitente"), s("JOSE VENDEDOR"));
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_NE(nomeDoFoco(), s("CboTransmitente"));
    // The unit: its title and built area are copied into a new declaration,
    // and its owner becomes the seller.
    ctl<QComboBox>("CboTransmitente")->clearEditText();
    preenche("CboImovel", s("20"));
    EXPECT_EQ(valor("CboImovel"), s("000020"));
    EXPECT_EQ(valor("LblInscricao"), s("01.002.003.004.0005.001"));
    EXPECT_EQ(valor("LblAreaEdificada"), s("85,50"));
    EXPECT_EQ(valor("MskAreaEdificada"), s("85,50"));
    EXPECT_EQ(valor("TxtCartorio"), s("1 OFICIO"));
    EXPECT_EQ(valor("TxtLivro"), s("L-12"));
    EXPECT_EQ(valor("TxtFolha"), s("33V"));
    EXPECT_EQ(valor("CboTransmitente"), s("000010"));
    EXPECT_EQ(valor("LblNomeTransmitente"), s("JOSE VENDEDOR"));
    preenche("MskValorVenal", s("150000"));
    EXPECT_EQ(valor("MskValorVenal"), s("150.000,00"));
    preenche("mskBaseCalculo1", s("100000"));
    preenche("mskBaseCalculo2", s("50000"));
    preenche("MskAliquota", s("2"));
    preenche("MskAliquota2", s("0,5"));
    EXPECT_EQ(valor("LblValorImposto"), s("2.250,00"));
    EXPECT_EQ(itbi()->valorItbi(), d("2250"));
    // Emptying a rate puts 0,00 back at once.
    ctl<QLineEdit>("MskAliquota2")->clear();
    EXPECT_EQ(valor("MskAliquota2"), s("0,00"));
    EXPECT_EQ(valor("LblValorImposto"), s("2.000,00"));
    preenche("MskAliquota2", s("0,5"));
    ctl<QPlainTextEdit>("TxtHistorico")->setFocus();
    Digita(ctl("TxtHistorico"), s("Escritura de 'compra'"));
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));

    clica("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    navegando();
    EXPECT_GE(codigo()->findText(s("00001")), 0);
    const QString n = s("00001");
    const QStringList esperado{
        s("Adquirente=000011"), s("Transmitente=000010"), s("Imovel=000020"), s("Emissao=") + Hoje(),
        s("Validade=") + FormataData(QDate::currentDate().addDays(30)), s("Cancelada=0"), s("DamItbi="),
        s("VenctoItbi=<null>"), s("DamTaxas="), s("VenctoTaxas=<null>"), s("Natureza=Compra/Venda"),
        s("Historico=Escritura de 'compra'"), s("AreaEdificada=85.50"), s("ValorVenal=150000.00"),
        s("DataAvaliacao=<null>"), s("ValorUsado=1"), s("TransfNaBaixa=0"), s("TransfDebitos=0"), s("SPassivoItbi=1"),
        s("SPassivoTaxas=1"), s("Cartorio=1 OFICIO"), s("Livro=L-12"), s("Folha=33V"), s("Usuario_Inclusao=MARIA"),
        s("Data_Inclusao=") + Hoje(), s("Aliquota=2.00"), s("Usuario_Alteracao="), s("Data_Ultima_Alteracao=<null>"),
        s("ValorTransacao=0.00"), s("Aliquota2=0.50"), s("BaseCalculo1=100000.00"), s("BaseCalculo2=50000.00")};
    QStringList lido;
    for (const QString& par : esperado) {
        const QString coluna = par.section('=', 0, 0);
        lido << coluna + '=' + DaDeclaracao(n, coluna);
    }
    EXPECT_EQ(lido, esperado);

    // Loaded back: the tax recomputed, everything disabled, the DAMs to issue.
    saiCodigo(s("1"));
    EXPECT_EQ(valor("cboCodigo"), n);
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(ligados(), lista({"CmdEdita", "CmdExclui", "CmdConsulta", "CmdPrint", "CmdRetorna"}));
    EXPECT_EQ(valor("LblNomeAdquirente"), s("ANA COMPRADORA"));
    EXPECT_EQ(valor("MskValorVenal"), s("150.000,00"));
    EXPECT_EQ(valor("LblValorImposto"), s("2.250,00"));
    EXPECT_EQ(valor("LblInscricao"), s("01.002.003.004.0005.001"));
    EXPECT_TRUE(ctl<QRadioButton>("OptValorUtilizado_1")->isChecked());
    EXPECT_EQ(botao("CmdGeraItbi")->text(), s("Gera"));
    EXPECT_EQ(botao("CmdGeraTaxa")->text(), s("Gera"));
    for (const char* c : {"cboCodigo", "CboAdquirente", "MskAliquota", "TxtDamItbi"})
        EXPECT_FALSE(ctl(c)->isEnabled()) << c;

    // Altered by a clerk with a long name: stamped, the inclusion kept.
    NomeUsuario = s("MARIA APARECIDA DOS SANTOS");
    clica("CmdEdita");
    EXPECT_EQ(ligados(), lista({"CmdGrava", "CmdLimpa", "CmdRetorna"}));
    EXPECT_FALSE(ctl("TxtDamItbi")->isEnabled());
    EXPECT_TRUE(ctl("CmdGeraItbi")->isEnabled());
    EXPECT_TRUE(ctl("MskVencimentoItbi")->isEnabled());
    preenche("TxtAvaliador", s("PEDRO"));
    clica("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(DaDeclaracao(n, s("Avaliador")), s("PEDRO"));
    EXPECT_EQ(DaDeclaracao(n, s("Usuario_Alteracao")), s("MARIA APARE"));
    EXPECT_EQ(DaDeclaracao(n, s("Data_Ultima_Alteracao")), Hoje());
    EXPECT_EQ(DaDeclaracao(n, s("Usuario_Inclusao")), s("MARIA"));
    EXPECT_EQ(DaDeclaracao(n, s("BaseCalculo2")), s("50000.00"));
    EXPECT_EQ(Conta(s("select count(*) from TbItbi")), 2);
}

TEST_F(FrmItbiZevaTeste, RecusasDaGravacaoNaoGravamEMantemATela) {
    struct Caso {
        const char* nome;
        std::function<void()> falha;
        QString mensagem;
        int icone;
        const char* foco;  // "" when the focus stays where it was
    };
    const auto limpa = [this](const char* nome) {
        return [this, nome] { ctl<QLineEdit>(nome)->clear(); };
    };
    const std::vector<Caso> casos{
        {"emissão vazia", limpa("MskEmissao"), s("Informe uma data válida!"), vbCritical, "MskEmissao"},
        {"validade vazia", limpa("MskValidade"), s("Informe uma data válida!"), vbCritical, "MskEmissao"},
        {"sem transmitente", [this] { ctl<QComboBox>("CboTransmitente")->clearEditText(); },
         s("Informe os dados solicitados!"), vbCritical, "CboAdquirente"},
        {"validade antes da emissão",
         [this] { ctl<QLineEdit>("MskValidade")->setText(FormataData(QDate::currentDate().addDays(-1))); },
         s("Informe uma data de validade correta!"), vbCritical, "MskValidade"},
        {"bases contra o valor venal", [this] { preenche("MskValorVenal", s("150000,01")); },
         s("A soma das bases de cálculo não conferem com o valor venal do imóvel!"), vbInformation, ""},
        {"bases contra a transação",
         [this] {
             ctl<QRadioButton>("OptValorUtilizado_0")->click();
             preenche("MskValorTransacao", s("149999,99"));
         },
         s("A soma das bases de cálculo não conferem com o valor da transação!"), vbInformation, ""},
        {"DAM que não existe", [this] { ctl<QLineEdit>("TxtDamItbi")->setText(s("00000099")); },
         s("DAM não cadastrado!"), vbInformation, ""},
        {"data de avaliação inválida", [this] { ctl<QLineEdit>("MskDataAvaliacao")->setText(s("31/02/2026")); },
         s("Informe uma data válida!"), vbExclamation, "MskDataAvaliacao"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        abre();
        digitaNova();
        ScriptMensagens msgs;
        c.falha();
        const QString antes = nomeDoFoco();
        const QString adquirente = valor("CboAdquirente");
        clica("CmdGrava");
        ASSERT_EQ(msgs.textos(), QStringList{c.mensagem});
        EXPECT_EQ(msgs.mostradas.first().icone(), c.icone);
        EXPECT_EQ(nomeDoFoco(), *c.foco ? QLatin1String(c.foco) : antes);
        if (c.icone != vbExclamation) EXPECT_EQ(msgs.mostradas.first().titulo, Titulo);
        if (c.icone == vbInformation && QString(c.nome).startsWith(s("bases")))
            EXPECT_EQ(valor("LblValorImposto"), s("0,00"));
        // Nothing written, no number drawn, the screen and its mode as they were.
        EXPECT_EQ(Conta(s("select count(*) from TbItbi")), 0);
        EXPECT_EQ(Conta(s("select count(*) from TbCodigos where NumControleItbi is not null")), 0);
        EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
        EXPECT_EQ(valor("CboAdquirente"), adquirente);
        EXPECT_EQ(valor("TxtCartorio"), s("1 OFICIO"));
        EXPECT_TRUE(botao("CmdGrava")->isEnabled());
        form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FrmItbiZevaTeste, GravacaoQueFalhaMantemATelaEOModo) {
    // Another workstation stored 00001 while the counter says 00000: the
    // insert fails on the key and the typed declaration stays to be saved again.
    GuardaDeclaracao("00001", "10", "1", "0", "0");
    TestDb::executa(s("insert into TbCodigos (NumControleItbi) values ('00000')"));
    abre();
    digitaNova();
    ScriptMensagens msgs;
    clica("CmdGrava");
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_TRUE(msgs.ultima().contains(s("Duplicate"))) << qPrintable(msgs.ultima());
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(valor("cboCodigo"), QString());
    EXPECT_EQ(valor("CboAdquirente"), s("000011"));
    EXPECT_EQ(valor("LblValorImposto"), s("2.250,00"));
    EXPECT_EQ(DaDeclaracao(s("00001"), s("BaseCalculo1")), s("10.00"));
    // Saved again, it takes the next number.
    msgs.limpa();
    clica("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(DaDeclaracao(s("00002"), s("BaseCalculo1")), s("100000.00"));
}

TEST_F(FrmItbiZevaTeste, OsDoisDamsGravamSeusNumerosEImprimem) {
    GuardaDeclaracao("00001", "100000", "2", "50000", "0.5");
    abre();
    ScriptMensagens msgs;
    saiCodigo(s("1"));
    EXPECT_EQ(valor("LblValorImposto"), s("2.250,00"));
    clica("CmdEdita");
    // Without a due date nothing is issued.
    clica("CmdGeraItbi");
    EXPECT_EQ(msgs.textos(), QStringList{s(" Informe uma data válida ! ")});
    EXPECT_EQ(nomeDoFoco(), s("MskVencimentoItbi"));
    EXPECT_EQ(Conta(s("select count(*) from TbDam")), 0);
    msgs.limpa();

    const QDate vencimento = DiaUtil(QDate::currentDate().addDays(10));
    preenche("MskVencimentoItbi", semBarras(vencimento));
    clica("CmdGeraItbi");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    const QString damItbi = s("00000001");
    EXPECT_EQ(valor("TxtDamItbi"), damItbi);
    EXPECT_EQ(botao("CmdGeraItbi")->text(), s("Emite"));
    EXPECT_EQ(DaDeclaracao(s("00001"), s("DamItbi")), damItbi);
    EXPECT_EQ(DaDeclaracao(s("00001"), s("VenctoItbi")), FormataData(vencimento));
    EXPECT_EQ(DoDam(damItbi, s("Valor")), s("2250.00"));
    EXPECT_EQ(DoDam(damItbi, s("Receita")), s("060"));
    // The seller pays the tax (SPassivoItbi "1").
    EXPECT_EQ(DoDam(damItbi, s("Contribuinte")), s("000010"));
    EXPECT_EQ(DoDam(damItbi, s("Observacao")), s("Ref. ITBI apurado conforme Guia nº 00001 Adquirente: ANA COMPRADORA"));
    EXPECT_EQ(DaParcela(damItbi, s("APagar")), s("2250.00"));
    EXPECT_EQ(Conta(s("select count(*) from TbReceitasDam where DAM = '00000001'")), 0);

    preenche("MskVencimentoTaxas", semBarras(vencimento));
    clica("CmdGeraTaxa");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    const QString damTaxa = s("00000002");
    EXPECT_EQ(valor("TxtDamTaxa"), damTaxa);
    EXPECT_EQ(DaDeclaracao(s("00001"), s("DamTaxas")), damTaxa);
    // The fee: 3 UFM of 10,00 and a line of 2 UFM, charged to the buyer (SPassivoTaxas "0").
    EXPECT_EQ(DoDam(damTaxa, s("Valor")), s("50.00"));
    EXPECT_EQ(DoDam(damTaxa, s("Contribuinte")), s("000011"));
    EXPECT_EQ(itbi()->valorTaxa(s("00001")), d("30"));
    EXPECT_EQ(itbi()->valorTaxa(s("00002")), Decimal(0));

    // The next press prints, through the DAM print dialog.
    clicaDialogo("CmdGeraItbi");
    EXPECT_EQ(impressaoDam.aberturas, 1);
    EXPECT_EQ(impressaoDam.dam, damItbi);
    EXPECT_EQ(impressaoDam.vencimento, FormataData(vencimento));
    clicaDialogo("CmdGeraTaxa");
    EXPECT_EQ(impressaoDam.dam, damTaxa);

    // Saved, then loaded: both buttons print.
    clica("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    saiCodigo(s("1"));
    EXPECT_EQ(ligados(), lista({"CmdEdita", "CmdExclui", "CmdConsulta", "CmdPrint", "CmdRetorna"}));
    EXPECT_EQ(botao("CmdGeraItbi")->text(), s("Emite"));
    EXPECT_EQ(botao("CmdGeraTaxa")->text(), s("Emite"));
    EXPECT_TRUE(botao("CmdGeraItbi")->isEnabled());

    // The declaration printed: the fee issued from this form in field 8.
    clicaDialogo("CmdPrint");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_EQ(visualizador.chamador, s("FrmItbiZeva"));
    const QString zeva = visualizador.linhas.join('\n');
    EXPECT_TRUE(zeva.contains(s("Nº ZEVA: 00001"))) << qPrintable(zeva);
    EXPECT_TRUE(zeva.contains(s("Valor do ITBI: 2.250,00")));
    EXPECT_TRUE(zeva.contains(s("Taxa de vistoria: 30,00")));
    EXPECT_TRUE(zeva.contains(s("DAM do ITBI: 00000001")));
    // The register sheet of the unit's lot.
    clicaDialogo("CmdEspelho");
    EXPECT_EQ(visualizador.aberturas, 2);
    const QString bci = visualizador.linhas.join('\n');
    EXPECT_TRUE(bci.contains(s("Lote: 00007"))) << qPrintable(bci);
    EXPECT_TRUE(bci.contains(s("000010 - JOSE VENDEDOR")));
}

TEST_F(FrmItbiZevaTeste, DamRecusadoDeixaADeclaracaoSemNumero) {
    GuardaDeclaracao("00001", "100000", "2", "50000", "0.5");
    abre();
    ScriptMensagens msgs;
    saiCodigo(s("1"));
    clica("CmdEdita");
    const QDate vencimento = DiaUtil(QDate::currentDate().addDays(10));
    preenche("MskVencimentoItbi", semBarras(vencimento));
    preenche("MskVencimentoTaxas", semBarras(vencimento));

    ReceitaItbi.clear();
    clica("CmdGeraItbi");
    TestDb::executa(s("update TbEmpresa set AtoTaxaITBI = null"));
    clica("CmdGeraTaxa");
    EXPECT_EQ(msgs.textos(), (QStringList{s("Não foi possível gerar o DAM. Entre na parametrização do Sistema e Informe o "
                                            "Código da Receita de ITBI"),
                                          s("Não foi possível gerar o DAM. Entre na parametrização do Sistema e Informe o "
                                            "ATO que está relacionado as taxas para emissão do ITBI")}));
    EXPECT_EQ(msgs.mostradas.value(0).icone(), vbInformation);
    EXPECT_EQ(msgs.mostradas.value(0).titulo, Titulo);
    EXPECT_EQ(valor("TxtDamItbi"), QString());
    EXPECT_EQ(valor("TxtDamTaxa"), QString());
    // The buttons still issue: the clerk may try again once the parameters are set.
    EXPECT_EQ(botao("CmdGeraItbi")->text(), s("Gera"));
    EXPECT_EQ(botao("CmdGeraTaxa")->text(), s("Gera"));
    EXPECT_EQ(DaDeclaracao(s("00001"), s("DamItbi")), s("<null>"));
    EXPECT_EQ(DaDeclaracao(s("00001"), s("DamTaxas")), s("<null>"));
    EXPECT_EQ(Conta(s("select count(*) from TbDam")), 0);
    EXPECT_EQ(Conta(s("select count(*) from TbCodigos where TbDAM is not null")), 0);

    // Nobody to pay: the buyer pays and the buyer's box is empty.
    msgs.limpa();
    ReceitaItbi = s("060");
    ctl<QRadioButton>("OptSPassivoItbi_0")->click();
    ctl<QComboBox>("CboAdquirente")->clearEditText();
    clica("CmdGeraItbi");
    EXPECT_EQ(msgs.textos(), QStringList{s("Informe quem irá pagar o ITBI!")});
    EXPECT_EQ(msgs.mostradas.value(0).icone(), vbCritical);
    EXPECT_EQ(DaDeclaracao(s("00001"), s("DamItbi")), s("<null>"));

    // With the buyer back the same button issues.
    msgs.limpa();
    preenche("CboAdquirente", s("11"));
    clica("CmdGeraItbi");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(DaDeclaracao(s("00001"), s("DamItbi")), s("00000001"));
    EXPECT_EQ(DoDam(s("00000001"), s("Contribuinte")), s("000011"));

    // Printing needs the print right of the individual DAM form.
    msgs.limpa();
    UsuarioAdmin = s("0");
    CodUsuario = s("002");
    clica("CmdGeraItbi");
    EXPECT_EQ(msgs.textos(), QStringList{s("Você não tem alçada para imprimir DAM")});
    EXPECT_EQ(impressaoDam.aberturas, 0);
}

TEST_F(FrmItbiZevaTeste, PartesImovelEPesquisas) {
    abre();
    ScriptMensagens msgs;
    clica("CmdNovo");
    // A code no taxpayer has is emptied as soon as its sixth digit is typed.
    preenche("CboAdquirente", s("999999"));
    EXPECT_EQ(msgs.textos(), (QStringList{s("Contribuinte não cadastrado!"), s("Informe o contribuinte")}));
    EXPECT_EQ(valor("CboAdquirente"), QString());
    EXPECT_EQ(nomeDoFoco(), s("CboAdquirente"));
    msgs.limpa();
    // A closed firm is warned about and accepted.
    preenche("CboAdquirente", s("12"));
    EXPECT_EQ(msgs.textos(), QStringList{s("ATENÇÃO - Este Contribuinte não está ativo\nMotivo: 2")});
    EXPECT_EQ(msgs.mostradas.value(0).titulo, s("Busca Dados do Contribuinte"));
    EXPECT_EQ(valor("LblNomeAdquirente"), s("FIRMA ENCERRADA"));
    msgs.limpa();
    // The seller cannot be the buyer.
    preenche("CboTransmitente", s("12"));
    EXPECT_EQ(msgs.textos(), QStringList{s("Informe o adquirente corretamente")});
    EXPECT_EQ(nomeDoFoco(), s("CboAdquirente"));
    msgs.limpa();

    // The buyer from the taxpayer search.
    pesquisaPessoa.nome = s("ANA COMPRADORA");
    clicaDialogo("CmdConsultaAd");
    EXPECT_EQ(pesquisaPessoa.pessoas, PessoasPesquisadas::Todas);
    EXPECT_EQ(valor("CboAdquirente"), s("000011"));
    EXPECT_EQ(valor("LblNomeAdquirente"), s("ANA COMPRADORA"));
    EXPECT_EQ(nomeDoFoco(), s("CboTransmitente"));
    // The seller from the same search, by its own button.
    pesquisaPessoa.nome = s("JOSE VENDEDOR");
    clicaDialogo("CmdConsultaTr");
    EXPECT_EQ(valor("CboTransmitente"), s("000010"));
    EXPECT_EQ(valor("LblNomeTransmitente"), s("JOSE VENDEDOR"));
    EXPECT_EQ(valor("CboAdquirente"), s("000011"));

    // With no unit on the screen the seller chosen is not compared with an owner.
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));

    // A unit that does not exist is emptied at once; the empty box is asked for.
    preenche("CboImovel", s("55"));
    EXPECT_EQ(msgs.textos(), QStringList{s("Informe o imóvel")});
    EXPECT_EQ(valor("CboImovel"), QString());
    EXPECT_EQ(nomeDoFoco(), s("CboImovel"));
    msgs.limpa();
    // The unit from the property search: its owner becomes the seller.
    ctl<QComboBox>("CboTransmitente")->clearEditText();
    pesquisaImovel.celulas = QStringList{s("CENTRO"), s("RUA A"), s("003"), s("004"), s("000020")};
    clicaDialogo("CmPesImovel");
    EXPECT_EQ(pesquisaImovel.aberturas, 1);
    EXPECT_EQ(valor("CboImovel"), s("000020"));
    EXPECT_EQ(valor("CboTransmitente"), s("000010"));
    EXPECT_EQ(valor("TxtCartorio"), s("1 OFICIO"));
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));

    // A due date on a Saturday moves to the Monday after when left.
    QDate sabado = QDate::currentDate().addDays(7);
    while (sabado.dayOfWeek() != 6) sabado = sabado.addDays(1);
    ctl("MskVencimentoItbi")->setEnabled(true);
    preenche("MskVencimentoItbi", semBarras(sabado));
    EXPECT_EQ(valor("MskVencimentoItbi"), FormataData(sabado.addDays(2)));
    preenche("MskVencimentoItbi", s("31022030"));
    EXPECT_EQ(msgs.textos(), QStringList{s(" Informe uma data válida ! ")});
    EXPECT_EQ(nomeDoFoco(), s("MskVencimentoItbi"));
}

// The seller typed or chosen in the taxpayer search is checked alike: with no
// unit on the screen it is taken as it is; with a unit, one who does not own
// it is warned about once and sent back to the box, and let through when the
// box is left again; the owner put in by the unit is taken without a word.
TEST_F(FrmItbiZevaTeste, VendedorDigitadoOuPesquisadoConfereComODonoDoImovel) {
    TestDb::executa(QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, CPF) values "
                                   "('000013', '1', 'RUI TERCEIRO', '39053344705')"));
    const QString NaoPertence = s("ATENÇÃO - Este imóvel não pertecente ao contribuinte em questão!");
    for (const bool pesquisado : {false, true}) {
        SCOPED_TRACE(pesquisado ? "pesquisado" : "digitado");
        abre();
        ScriptMensagens msgs;
        auto vendedor = [&](const char* codigo, const char* nome) {
            if (!pesquisado) {
                preenche("CboTransmitente", s(codigo));
                return;
            }
            pesquisaPessoa.nome = s(nome);
            clicaDialogo("CmdConsultaTr");
            EXPECT_EQ(pesquisaPessoa.pessoas, PessoasPesquisadas::Todas);
        };
        clica("CmdNovo");
        preenche("CboAdquirente", s("11"));
        vendedor("10", "JOSE VENDEDOR");
        EXPECT_EQ(valor("CboTransmitente"), s("000010"));
        EXPECT_EQ(valor("LblNomeTransmitente"), s("JOSE VENDEDOR"));
        EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));

        // The unit of 000010, who stays the seller.
        preenche("CboImovel", s("20"));
        EXPECT_EQ(valor("CboTransmitente"), s("000010"));
        EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));

        // Another seller does not own it.
        vendedor("13", "RUI TERCEIRO");
        EXPECT_EQ(valor("CboTransmitente"), s("000013"));
        EXPECT_EQ(valor("LblNomeTransmitente"), s("RUI TERCEIRO"));
        EXPECT_EQ(msgs.textos(), QStringList{NaoPertence});
        EXPECT_EQ(msgs.mostradas.value(0).titulo, s("ATENÇÃO"));
        EXPECT_EQ(nomeDoFoco(), s("CboTransmitente"));
        Tecla(foco(), Qt::Key_Tab);
        EXPECT_EQ(msgs.mostradas.size(), 1);
        EXPECT_NE(nomeDoFoco(), s("CboTransmitente"));
        form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FrmItbiZevaTeste, ImpressaoDaZevaSemRelatorioOuSemArquivo) {
    GuardaDeclaracao("00001", "100000", "2", "50000", "0.5");
    abre();
    ScriptMensagens msgs;
    saiCodigo(s("1"));
    RelatorioZeva.clear();
    clica("CmdPrint");
    EXPECT_EQ(msgs.textos(), QStringList{s("Formulário para impressão não cadastrado nos parâmetros do sistema.\n"
                                           "Favor verificar com o responsável")});
    msgs.limpa();
    RelatorioZeva = s("falta.rpt");
    clica("CmdPrint");
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_TRUE(msgs.mostradas.first().texto.startsWith(s("Ocorreu o erro 20507\r")));
    EXPECT_TRUE(msgs.mostradas.first().texto.endsWith(s("\r Tentando emitir a ZEVA\rReport: ") + PastaRelatorios +
                                                      s("falta.rpt")));
    EXPECT_EQ(msgs.mostradas.first().icone(), vbCritical);
    EXPECT_EQ(visualizador.aberturas, 0);
    // No register sheet without a unit.
    msgs.limpa();
    form->findChild<QComboBox*>(s("CboImovel"))->setEditText(QString());
    clica("CmdEspelho");
    EXPECT_EQ(visualizador.aberturas, 0);
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

}  // namespace
