// The parameters form on the screen: opening, Alterar, Gravar with the
// parameters reloaded at once, the field lookups, the pictures and the
// counters page.
#include "ApoioShell.h"
#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "shell/FrmParametros.h"
#include "shell/Shell.h"
#include "support/Digita.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace ApoioShell;

namespace {

// This title is expected both on the window and on the form's messages.
const QString Titulo = QStringLiteral("Parametros do Sistema");

// This reads one column of the row CodEmpresa=1 as text. "<sem linha>" tells a missing row apart
// from an empty column.
QString coluna(const char* nome) {
    Recordset rs(QStringLiteral("select %1 from TbEmpresa where CodEmpresa=1").arg(QString::fromLatin1(nome)));
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    return rs.vazio() ? QStringLiteral("<sem linha>") : rs.texto(QString::fromLatin1(nome));
}

// The counters table is read without a filter. The column's value is taken from the result, and
// "<sem linha>" is returned when there is no row.
QString contador(const char* nome) {
    Recordset rs(QStringLiteral("select %1 from TbCodigos").arg(QString::fromLatin1(nome)));
    return rs.vazio() ? QStringLiteral("<sem linha>") : rs.texto(QString::fromLatin1(nome));
}

class FrmParametrosTeste : public ::testing::Test {
protected:
    // Forms are registered once for the whole suite.
    static void SetUpTestSuite() { RegistraFormsShell(); }

    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        reconecta();
        // These tables are emptied before every test, so no test sees rows another left behind.
        TestDb::limpa({QStringLiteral("TbEmpresa"), QStringLiteral("TbCodigos"), QStringLiteral("TbReceitas"),
                       QStringLiteral("TbAtosAcoes"), QStringLiteral("TbAlvarasEAutorizacoes"),
                       QStringLiteral("TbMunicipios"), QStringLiteral("TbCodBaixa"), QStringLiteral("TbAlcada")});
        // The revenue register deliberately lacks code 017, which one test stores as IRRF. VILA
        // NOVA exists in two states. The counters row has TbDistrito NULL, TbLogradouro "0012" and
        // NfAvulsa "77".
        TestDb::executa({
            QStringLiteral("insert into TbReceitas (Receita, Descricao, Formula) values ('001', 'IPTU', '005'), "
                           "('002', 'EXPEDIENTE', '002'), ('003', 'ISSQN', '010'), ('004', 'REMOCAO DE LIXO', '004'), "
                           "('005', 'CONSERVACAO', '005'), ('006', 'LIMPEZA', '006'), ('008', 'ITBI', '008'), "
                           "('009', 'ISS AUTONOMOS', '009'), ('018', 'INSS', '018'), ('019', 'IRRF', '019')"),
            QStringLiteral("insert into TbAtosAcoes (Codigo, Descricao) values ('0001', 'CERTIDAO'), "
                           "('0002', 'TAXA ITBI')"),
            QStringLiteral("insert into TbAlvarasEAutorizacoes (Codigo, Descricao) values ('10', 'AIDF'), "
                           "('11', 'ALVARA DE FUNCIONAMENTO')"),
            QStringLiteral("insert into TbMunicipios (CodMunIBGE, Descricao, CodUF, NomeUF, SiglaUF) values "
                           "('00108', 'VILA NOVA', '35', 'São Paulo', 'SP'), ('00205', 'CAMPINAS', '35', "
                           "'São Paulo', 'SP'), ('00301', 'VILA NOVA', '31', 'Minas Gerais', 'MG')"),
            QStringLiteral("insert into TbCodBaixa (CodBaixa, Descricao) values ('005', 'COLETORIA')"),
            QStringLiteral("insert into TbCodigos (TbDistrito, TbLogradouro, NfAvulsa) values (NULL, '0012', '77')"),
        });
        // The session is an administrator working in the current year's exercise. One test moves
        // the exercise to 2019.
        CodUsuario = QStringLiteral("ADM");
        NomeUsuario = NomeOperador = QStringLiteral("ADMINISTRADOR");
        UsuarioAdmin = QStringLiteral("1");
        ExercicioAtual = QString::number(QDate::currentDate().year());
        DialetoSql = QStringLiteral("MYSQL");
        menus.clear();
        // Each call to enable or disable the menus is appended to menus, so a test can check the
        // exact sequence.
        defineHabilitaMenus([this](bool h) { menus << h; });
        // The file chooser is replaced by one returning escolhido. An empty string stands for a
        // cancelled choice.
        FrmParametros::defineEscolhaArquivo([this](QWidget*) { return escolhido; });
    }

    void TearDown() override {
        if (form) form->close();
        processa();
        // The hooks are reset because both lambdas capture this, which is destroyed with the
        // fixture.
        defineHabilitaMenus({});
        FrmParametros::defineEscolhaArquivo({});
    }

    // The row of a municipality already configured, exercise 2019.
    static void linha() {
        // In this row, Exercicio is 2019 and CEP is stored as "12-345-678". RptCND is blank and
        // RptCndImovel is NULL, so the form's default layouts show. CodigoFormulaIptu is "999", a
        // value no revenue has.
        TestDb::executa(QStringLiteral(
            "insert into TbEmpresa (CodEmpresa, Municipio, Empresa, Estado, Prefeito, Cidade, CEP, Exercicio, "
            "CodigoIPTU, CodigoFormulaIptu, CodigoTrl, CodigoIissqn, CodigoTcl, CodigoTlp, CodigoItbi, CodigoIissA, "
            "CodigoINSS, CodigoIRRF, CodigoExpediente, Aparencia, FormatoEndereco, tipoCoordenadas, RptDam, RptCND, "
            "RptCndImovel, PathRpts, ValorMinimoParcela, NumeroMaxParcela, ValidadeCnd, CodFebraban, DuplicarNome, "
            "DuplicarCPF, DuplicarCNPJ, GerarInscricao, ParametroBci, CodigoAIDF, CodigoAlvara, RptExtPessoaC, "
            "RptExtPessoaR, RptExtPessoaS, RptExtImovelC, RptExtImovelR, RptExtImovelS, RptAlvara, AtoNfAvulsa, "
            "CodMunIBGE, CodBaixaPgColetoria) values (1, 'A', 'VILA NOVA', 'SP', 'FULANO', 'VILA NOVA', "
            "'12-345-678', '2019', '001', '999', '004', '003', '005', '006', '008', '009', '018', '019', '002', "
            "'2', '3', '0', 'dam.rpt', '  ', NULL, 'C:/REL/', 1.50, '45', '30', '9999', '0', '0', '0', '1', '0', "
            "'10', '11', 'pc.rpt', 'pr.rpt', 'ps.rpt', 'ic.rpt', 'ir.rpt', 'is.rpt', 'alvara.rpt', '0001', "
            "'00108', '005')"));
    }

    void abre() {
        // The cast yields null if the shown form is not a FrmParametros.
        form = qobject_cast<FrmParametros*>(Forms::mostra(QStringLiteral("FrmParametros")));
        ASSERT_TRUE(form);
        ASSERT_TRUE(ativa(form));
    }
    template <class T = QWidget>
    T* c(const char* nome) const {
        // findChild searches every descendant of the form by object name. An absent control
        // records a failure that names it.
        T* w = form->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    QString texto(const char* nome) const {
        QWidget* w = c(nome);
        // A masked box is read as displayed, with the mask's literals, so the CEP compares as
        // "12345-678".
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->inputMask().isEmpty() ? e->text() : e->displayText();
        if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->currentText();
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        // "<?>" marks a control of any other type, so a type mismatch shows up in the failure
        // output.
        return QStringLiteral("<?>");
    }
    void clica(const char* botao) {
        auto* b = c<QPushButton>(botao);
        // A disabled button fails the test here, because clicking a disabled QPushButton does
        // nothing.
        ASSERT_TRUE(b->isEnabled()) << botao;
        b->click();
        processa();
    }
    void poe(const char* nome, const QString& valor) {
        QWidget* w = c(nome);
        // poe sets the text without keystrokes or a change of focus. Checks the form runs when a
        // box is left do not fire unless digitaESai is used.
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(valor);
        else if (auto* cb = qobject_cast<QComboBox*>(w)) cb->setEditText(valor);
    }
    // Types into a box and leaves it for another control, as the clerk does.
    void digitaESai(const char* nome, const QString& valor, const char* destino) {
        QWidget* w = c(nome);
        // The focus is given before the text and then moved to destino, so the box's leave check
        // runs. processa lets any message it queues appear.
        w->setFocus();
        poe(nome, valor);
        c(destino)->setFocus();
        processa();
    }

    QTemporaryDir pasta;
    // This is what the replaced file chooser returns.
    QString escolhido;
    QList<bool> menus;
    QPointer<FrmParametros> form;
    ScriptMensagens msg;
};

// An administrator opens the form, alters and saves it; the new parameters
// hold in the running program at once.
TEST_F(FrmParametrosTeste, AdministradorAlteraEGravaEOsParametrosValemNaHora) {
    linha();
    // 017 is not in the revenue register, so opening the form must report it.
    TestDb::executa(QStringLiteral("update TbEmpresa set CodigoIRRF = '017'"));
    abre();
    // Opening disables the menus exactly once.
    EXPECT_EQ(menus, QList<bool>{false});
    EXPECT_EQ(form->windowTitle(), Titulo);
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    // A stored revenue the register lacks is said, and stays as stored.
    EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("Receita não cadastrada")});
    // What the row holds, as the screen shows it.
    EXPECT_EQ(texto("TxtMunicipio"), QStringLiteral("VILA NOVA"));  // Empresa wins over Municipio
    // The state's name comes from the municipality register for the stored SiglaUF "SP".
    EXPECT_EQ(texto("LblEstado"), QStringLiteral("São Paulo"));
    EXPECT_EQ(texto("LblExercicio"), ExercicioAtual);
    // A postcode stored as 12-345-678 is shown as a CEP is written.
    EXPECT_EQ(texto("MskCep"), QStringLiteral("12345-678"));
    EXPECT_EQ(texto("CboIptu"), QStringLiteral("001 - IPTU"));
    EXPECT_EQ(texto("CboFmlIptu"), QStringLiteral("005"));  // the revenue's own formula
    EXPECT_EQ(texto("CboCodigoINSS"), QStringLiteral("018 - INSS"));
    // An unknown revenue is shown bare, as stored, with no description.
    EXPECT_EQ(texto("CboCodigoIRRF"), QStringLiteral("017"));
    EXPECT_EQ(texto("CboAparencia"), QStringLiteral("2 - FLAT"));
    EXPECT_EQ(texto("CboFormatoEndereco"),
              QStringLiteral("3 - Bairro, Quadra Interna, Logradouro, Lote, Cidade, Estado UF, CEP"));
    EXPECT_TRUE(c<QRadioButton>("OptGeo_0")->isChecked());
    EXPECT_EQ(texto("TxtRptCnd"), QStringLiteral("cndp.rpt"));
    EXPECT_EQ(texto("TxtRptCndImovel"), QStringLiteral("cndi.rpt"));
    // The stored 1.50 is shown with a decimal comma.
    EXPECT_EQ(texto("MskValorMinimoParcela"), QStringLiteral("1,50"));
    // Licences and AIDF are shown as "code-description" with no blanks, unlike revenues, which use
    // " - ".
    EXPECT_EQ(texto("CboCodigoAlvara"), QStringLiteral("11-ALVARA DE FUNCIONAMENTO"));
    EXPECT_EQ(texto("CboCodigoAIDF"), QStringLiteral("10-AIDF"));
    EXPECT_EQ(texto("CboAtoNfAvulsa"), QStringLiteral("0001"));  // shown bare
    EXPECT_EQ(texto("LblCodIbge"), QStringLiteral("00108"));
    EXPECT_EQ(texto("TxtLogradouro"), QStringLiteral("0012"));
    EXPECT_EQ(texto("TxtNfAvulsa"), QStringLiteral("77"));
    // Browsing: nothing can be typed, only Alterar and Voltar.
    EXPECT_FALSE(c("TxtPrefeito")->isEnabled());
    EXPECT_FALSE(c("FreCodigos")->isEnabled());
    EXPECT_TRUE(c("CmdEdita")->isEnabled());
    EXPECT_FALSE(c("CmdGrava")->isEnabled());
    EXPECT_TRUE(c("CmdExclui")->isEnabled());

    clica("CmdEdita");
    EXPECT_TRUE(c("TxtPrefeito")->isEnabled());
    // The formula boxes stay disabled because a formula follows its revenue.
    EXPECT_FALSE(c("CboFmlIptu")->isEnabled());
    EXPECT_FALSE(c("CboFmlExpediente")->isEnabled());
    EXPECT_FALSE(c("TxtDistrito")->isEnabled());  // the counters wait for their own Editar
    EXPECT_FALSE(c("CmdEdita")->isEnabled());
    EXPECT_TRUE(c("CmdGrava")->isEnabled());
    EXPECT_EQ(form->focusWidget(), c("TxtMunicipio"));

    // Typed letters arrive in capitals, quote marks as blanks.
    c<QLineEdit>("TxtPrefeito")->clear();
    c("TxtPrefeito")->setFocus();
    Digita(c("TxtPrefeito"), QStringLiteral("zé d'ávila"));
    EXPECT_EQ(texto("TxtPrefeito"), QStringLiteral("ZÉ D ÁVILA"));
    poe("CboUf", QStringLiteral("SP"));
    poe("TxtMunicipio", QStringLiteral("CAMPINAS"));
    poe("TxtRptDam", QStringLiteral("damnovo.rpt"));
    poe("TxtPathRpts", QStringLiteral("D:\\RELAT\\"));
    poe("MskValorMinimoParcela", QStringLiteral("2,75"));
    poe("CboAparencia", QStringLiteral("1"));
    poe("CboIptu", QStringLiteral("003-ISSQN"));
    c<QCheckBox>("ChkDuplicarNome")->setChecked(true);
    c<QRadioButton>("OptGeo_1")->setChecked(true);
    // The tab is moved off page 0 so the check after Gravar can show that saving returns to the
    // first page.
    c<QTabWidget>("SSTab1")->setCurrentIndex(1);
    // Earlier messages are dropped, so only those from Gravar are counted.
    msg.limpa();
    clica("CmdGrava");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));

    // The whole row, in one statement.
    EXPECT_EQ(coluna("Municipio"), QStringLiteral("CAMPINAS"));
    // Empresa is written with the same value as Municipio.
    EXPECT_EQ(coluna("Empresa"), QStringLiteral("CAMPINAS"));
    // This column, never on screen, is written with a fixed text.
    EXPECT_EQ(coluna("Agricultura"), QStringLiteral("Secretaria Municipal de Agricultura"));
    EXPECT_EQ(coluna("Prefeito"), QStringLiteral("ZÉ D ÁVILA"));
    EXPECT_EQ(coluna("Versao"), QStringLiteral("5.2.0"));
    EXPECT_EQ(coluna("Exercicio"), ExercicioAtual);
    EXPECT_EQ(coluna("RptDam"), QStringLiteral("damnovo.rpt"));
    // Backslashes are saved as forward slashes: "D:\RELAT\" becomes "D:/RELAT/".
    EXPECT_EQ(coluna("PathRpts"), QStringLiteral("D:/RELAT/"));
    // The "2,75" typed with a comma is stored as 2.75.
    EXPECT_EQ(coluna("ValorMinimoParcela"), QStringLiteral("2.75"));
    EXPECT_EQ(coluna("CodigoIPTU"), QStringLiteral("003"));
    // The saved formula is still "005", not ISSQN's "010". The IPTU box was set with poe and never
    // left.
    EXPECT_EQ(coluna("CodigoFormulaIptu"), QStringLiteral("005"));
    EXPECT_EQ(coluna("Aparencia"), QStringLiteral("1"));
    EXPECT_EQ(coluna("DuplicarNome"), QStringLiteral("1"));
    EXPECT_EQ(coluna("tipoCoordenadas"), QStringLiteral("1"));
    EXPECT_EQ(coluna("CEP"), QStringLiteral("12345-678"));
    EXPECT_EQ(coluna("CodigoAIDF"), QStringLiteral("10"));
    // The blank stored RptCND is saved as the default layout the form showed.
    EXPECT_EQ(coluna("RptCND"), QStringLiteral("cndp.rpt"));
    // ... and in the shared variables at once.
    EXPECT_EQ(NomePrefeitura, QStringLiteral("PREFEITURA MUNICIPAL DE CAMPINAS"));
    EXPECT_EQ(RelatorioDam, QStringLiteral("damnovo.rpt"));
    EXPECT_EQ(PastaRelatorios, QStringLiteral("D:/RELAT/"));
    // fromCentavos(275) is 2.75, the same amount as the saved parameter.
    EXPECT_EQ(MinimoParcelaUfm, Decimal::fromCentavos(275));
    EXPECT_EQ(ReceitaIptu, QStringLiteral("003"));
    EXPECT_TRUE(PermiteNomeDuplicado);
    EXPECT_EQ(ModeloAparencia, QStringLiteral("1"));
    EXPECT_EQ(SistemaCoordenadas, QStringLiteral("1"));
    // Back to browsing, on the first pages.
    EXPECT_EQ(texto("TxtPathRpts"), QStringLiteral("D:/RELAT/"));
    EXPECT_EQ(c<QTabWidget>("SSTab1")->currentIndex(), 0);
    EXPECT_FALSE(c("TxtPrefeito")->isEnabled());
    EXPECT_FALSE(c("CmdGrava")->isEnabled());
    EXPECT_TRUE(c("CmdEdita")->isEnabled());

    // Voltar closes the form, and the QPointer turns null once the form is deleted.
    clica("CmdRetorna");
    EXPECT_TRUE(form.isNull());
    // Closing re-enables the menus, after the single disable from opening.
    EXPECT_EQ(menus, (QList<bool>{false, true}));
}

TEST_F(FrmParametrosTeste, SemLinhaAssumePadroesEAGravacaoInsere) {
    // No linha() call here, so TbEmpresa is empty when the form opens.
    abre();
    // At least two messages are required; further ones may follow.
    ASSERT_GE(msg.mostradas.size(), 2);
    EXPECT_EQ(msg.mostradas[0].texto,
              QStringLiteral("Não existe configuração!\rO sistema irá assumir uma configuração padrão..."));
    EXPECT_EQ(msg.mostradas[0].titulo, Titulo);
    EXPECT_EQ(msg.mostradas[1].texto, QStringLiteral("UF inválida"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_FALSE(c("CmdExclui")->isEnabled());
    EXPECT_EQ(texto("TxtMunicipio"), QString());  // wiped by the state's list
    EXPECT_EQ(texto("TxtBairroP"), QStringLiteral("NOME DO BAIRRO"));
    // With no row, the IPTU revenue appears as a bare code.
    EXPECT_EQ(texto("CboIptu"), QStringLiteral("001"));
    EXPECT_EQ(texto("CboAgua"), QString());
    EXPECT_EQ(texto("MskCep"), QStringLiteral("00000-000"));
    EXPECT_EQ(texto("CboCodigoAlvara"), QStringLiteral("11-ALVARA DE FUNCIONAMENTO"));
    EXPECT_EQ(texto("CboAparencia"), QStringLiteral("1 - 3D"));
    EXPECT_TRUE(c<QCheckBox>("ChkGerarInscricao")->isChecked());
    // Every layout the defaults propose is one the program ships; the
    // licence's "alvara001.rpt" is the licence layout itself.
    for (const char* caixa : {"TxtRptAlvara", "TxtCarneIptu", "TxtRptDam", "TxtRptExtPessoaC", "TxtRptExtPessoaR",
                              "TxtRptExtPessoaS", "TxtRptExtImovelC", "TxtRptExtImovelR", "TxtRptExtImovelS",
                              "txtRptZeva"}) {
        const QString arquivo = texto(caixa);
        EXPECT_FALSE(arquivo.isEmpty()) << caixa;
        // QUORVANE_REPORTS_DIR is joined to "/" by string literal concatenation. Each proposed
        // layout must be a non-empty name of an existing file there.
        EXPECT_TRUE(QFile::exists(QStringLiteral(QUORVANE_REPORTS_DIR "/") + arquivo)) << caixa << " " << qPrintable(arquivo);
    }
    EXPECT_EQ(texto("TxtRptAlvara"), QStringLiteral("alvara001.rpt"));
    const auto conteudo = [](const char* nome) {
        QFile f(QStringLiteral(QUORVANE_REPORTS_DIR "/") + QLatin1String(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_FALSE(conteudo("alvara.rpt").isEmpty());
    // The two files must hold the same bytes.
    EXPECT_EQ(conteudo("alvara001.rpt"), conteudo("alvara.rpt"));

    clica("CmdEdita");
    poe("CboUf", QStringLiteral("SP"));
    poe("TxtMunicipio", QStringLiteral("VILA NOVA"));
    poe("MskValidadeCnd", QStringLiteral("30"));  // the defaults leave it for the clerk
    msg.limpa();
    clica("CmdGrava");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    // The first save inserts the row with CodEmpresa 1.
    EXPECT_EQ(Recordset(QStringLiteral("select CodEmpresa from TbEmpresa")).texto(QStringLiteral("CodEmpresa")),
              QStringLiteral("1"));
    EXPECT_EQ(coluna("Municipio"), QStringLiteral("VILA NOVA"));
    EXPECT_EQ(NomePrefeitura, QStringLiteral("PREFEITURA MUNICIPAL DE VILA NOVA"));

    // A second save in the same opening alters the row it has just inserted.
    clica("CmdEdita");
    poe("TxtPrefeito", QStringLiteral("CICLANO"));
    clica("CmdGrava");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(coluna("Prefeito"), QStringLiteral("CICLANO"));
    // A single row shows that the second save altered the row instead of inserting another.
    EXPECT_EQ(Recordset(QStringLiteral("select * from TbEmpresa")).recordCount(), 1);
}

TEST_F(FrmParametrosTeste, EnterPassaAoControleDaPaginaSeguinte) {
    linha();
    abre();
    clica("CmdEdita");
    c("TxtTelefone")->setFocus();
    // Return in the last box of a page moves on to the next page's first box. Here that is the
    // IPTU revenue on SSTab1 page 1, with SSTabPara at its first page.
    Tecla(c("TxtTelefone"), Qt::Key_Return);
    processa();
    EXPECT_EQ(form->focusWidget(), c("CboIptu"));
    EXPECT_EQ(c<QTabWidget>("SSTab1")->currentIndex(), 1);
    EXPECT_EQ(c<QTabWidget>("SSTabPara")->currentIndex(), 0);
}

TEST_F(FrmParametrosTeste, MunicipioEmBrancoNaoGrava) {
    linha();
    abre();
    clica("CmdEdita");
    // A municipality of blanks counts as empty.
    poe("TxtMunicipio", QStringLiteral("   "));
    poe("TxtPrefeito", QStringLiteral("OUTRO"));
    msg.limpa();
    clica("CmdGrava");
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto, QStringLiteral("Informe os dados solicitados!"));
    EXPECT_EQ(msg.mostradas[0].icone(), int(vbCritical));
    // The refused save left the stored Prefeito unchanged.
    EXPECT_EQ(coluna("Prefeito"), QStringLiteral("FULANO"));
    // The form stays in editing and hands the focus back to the municipality.
    EXPECT_TRUE(c("CmdGrava")->isEnabled());
    EXPECT_EQ(form->focusWidget(), c("TxtMunicipio"));
}

TEST_F(FrmParametrosTeste, ForaDoExercicioCorrenteNadaSeGravaMasOFormVoltaANavegar) {
    linha();
    // The session's exercise is set to 2019, no longer the current year.
    ExercicioAtual = QStringLiteral("2019");
    abre();
    clica("CmdEdita");
    poe("TxtPrefeito", QStringLiteral("OUTRO"));
    msg.limpa();
    clica("CmdGrava");
    // The refusal starts with the operator's name and a line break.
    EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("ADMINISTRADOR\nVocê não tem permissão para alteração nesta tabela.")});
    EXPECT_EQ(coluna("Prefeito"), QStringLiteral("FULANO"));
    EXPECT_TRUE(c("CmdEdita")->isEnabled());
    // Even refused, the save returns the form to browsing.
    EXPECT_FALSE(c("CmdGrava")->isEnabled());
}

TEST_F(FrmParametrosTeste, FigurasEscolhidasSaoGravadasNaGravacao) {
    linha();
    QImage img(24, 16, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    const QString png = pasta.filePath(QStringLiteral("brasao.png"));
    ASSERT_TRUE(img.save(png, "PNG"));
    QFile lido(png);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    const QByteArray bytes = lido.readAll();
    const QString texto = pasta.filePath(QStringLiteral("nota.jpg"));
    QFile t(texto);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    // The file has a picture's extension but text content, so the refusal cannot rest on the name
    // alone.
    t.write("isto não é uma figura");
    t.close();

    abre();
    clica("CmdEdita");
    // Cancelled: nothing changes.
    escolhido.clear();
    form->escolheFoto(2);
    EXPECT_TRUE(c<QLabel>("ImgBrasao")->pixmap().isNull());
    // A file that is not a picture is refused at once.
    escolhido = texto;
    form->escolheFoto(3);
    // The file that is not a picture draws a single message.
    EXPECT_EQ(msg.textos().size(), 1);
    EXPECT_TRUE(c<QLabel>("ImgLogomarca")->pixmap().isNull());
    // Chosen: shown at once, stored only at the save.
    escolhido = png;
    // A click on the picture opens the chooser, which returns the PNG.
    QTest::mouseClick(c("ImgBrasao"), Qt::LeftButton);
    EXPECT_EQ(c<QLabel>("ImgBrasao")->pixmap().size(), QSize(24, 16));
    // Nothing is stored before Gravar.
    EXPECT_EQ(coluna("BrasaoPrefeitura"), QString());
    msg.limpa();
    clica("CmdGrava");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    Recordset rs(QStringLiteral("select BrasaoPrefeitura, LogoPrefeitura from TbEmpresa"));
    // The file's bytes are stored exactly as read, not re-encoded.
    EXPECT_EQ(rs.bytes(QStringLiteral("BrasaoPrefeitura")), bytes);
    // The picture never chosen stays NULL.
    EXPECT_TRUE(rs.nulo(QStringLiteral("LogoPrefeitura")));
    // The form is closed and its deletion processed before it is opened again.
    form->close();
    processa();

    // Read back as bytes when the form opens again.
    abre();
    EXPECT_EQ(c<QLabel>("ImgBrasao")->pixmap().size(), QSize(24, 16));
    EXPECT_TRUE(c<QLabel>("imgLogo")->pixmap().isNull());
}

TEST_F(FrmParametrosTeste, CodigosDeAtosEDeAlvarasAoSair) {
    linha();
    abre();
    clica("CmdEdita");
    const QString invalido = QStringLiteral("Código inválido");
    struct Caso {
        const char* caixa;
        const char* digitado;
        int mensagens;
        const char* fica;          // the box afterwards
        bool focoVolta;
    };
    // "AB" in the ITBI box draws two messages and empties the box. In the NfAvulsa box it draws
    // one message, is kept, and takes the focus back. The known "0002" gains its description,
    // while the unknown "0009" is emptied. An empty AIDF is refused, and an empty licence is
    // accepted.
    const Caso casos[] = {
        {"CboAtoTaxaITBI", "AB", 2, "", false},
        {"CboAtoNfAvulsa", "AB", 1, "AB", true},
        {"CboAtoNfAvulsa", "0002", 0, "0002-TAXA ITBI", false},
        {"CboAtoNfAvulsa", "0009", 1, "", true},
        {"CboCodigoAIDF", "", 1, "", false},
        {"CboCodigoAlvara", "", 0, "", false},
        {"CboCodigoAlvara", "1X", 1, "1X", true},
        {"CboCodigoAlvara", "10", 0, "10-AIDF", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.caixa) + " " + k.digitado);
        msg.limpa();
        // Leaving each box for TxtPastaBancos runs its check.
        digitaESai(k.caixa, QString::fromLatin1(k.digitado), "TxtPastaBancos");
        EXPECT_EQ(msg.mostradas.size(), k.mensagens) << qPrintable(msg.textos().join('|'));
        for (const auto& m : msg.mostradas) {
            EXPECT_EQ(m.texto, invalido);
            EXPECT_EQ(m.titulo, Titulo);
        }
        EXPECT_EQ(texto(k.caixa), QString::fromLatin1(k.fica));
        EXPECT_EQ(form->focusWidget() == c(k.caixa), k.focoVolta);
    }
    // Leaving for Voltar says nothing.
    msg.limpa();
    c("CboAtoNfAvulsa")->setFocus();
    // poe sets the text without leaving the box. Only the move to Voltar that follows is a leave.
    poe("CboAtoNfAvulsa", QStringLiteral("ZZ"));
    c("CmdRetorna")->setFocus();
    processa();
    EXPECT_TRUE(msg.mostradas.isEmpty());
}

TEST_F(FrmParametrosTeste, ReceitasEstadosMunicipiosECodigoDeBaixa) {
    linha();
    abre();
    clica("CmdEdita");
    // A revenue: one or two characters stay as typed; an unknown code is refused
    // and takes the focus back; a known one shows its description and formula.
    msg.limpa();
    // Two characters are kept as typed, with no lookup.
    digitaESai("CboTrl", QStringLiteral("01"), "TxtPrefeito");
    EXPECT_TRUE(msg.mostradas.isEmpty());
    EXPECT_EQ(texto("CboTrl"), QStringLiteral("01"));
    digitaESai("CboTrl", QStringLiteral("999"), "TxtPrefeito");
    EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("Receita não cadastrada")});
    EXPECT_EQ(form->focusWidget(), c("CboTrl"));
    // Only the leading code of the typed text is used. The box is rewritten as "code -
    // description", and the formula follows the revenue.
    digitaESai("CboTrl", QStringLiteral("004-REMOCAO DE LIXO"), "TxtPrefeito");
    EXPECT_EQ(texto("CboTrl"), QStringLiteral("004 - REMOCAO DE LIXO"));
    EXPECT_EQ(texto("CboFmlTrl"), QStringLiteral("004"));

    // The state's municipalities, by name; one letter only clears.
    msg.limpa();
    // A single letter only clears the municipality list.
    poe("CboUf", QStringLiteral("S"));
    EXPECT_EQ(c<QComboBox>("TxtMunicipio")->count(), 0);
    poe("CboUf", QStringLiteral("SP"));
    auto* municipios = c<QComboBox>("TxtMunicipio");
    // SP has two municipalities, listed by name, so CAMPINAS comes before VILA NOVA.
    ASSERT_EQ(municipios->count(), 2);
    EXPECT_EQ(municipios->itemText(0), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(texto("TxtMunicipio"), QString());
    EXPECT_TRUE(msg.mostradas.isEmpty());
    poe("CboUf", QStringLiteral("XX"));
    EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("UF inválida")});
    // The municipality's IBGE code and city; a name in two states keeps the last.
    msg.limpa();
    poe("CboUf", QStringLiteral("SP"));
    // CAMPINAS in SP carries IBGE code 00205.
    digitaESai("TxtMunicipio", QStringLiteral("CAMPINAS"), "TxtPrefeito");
    EXPECT_EQ(texto("LblCodIbge"), QStringLiteral("00205"));
    EXPECT_EQ(texto("TxtCidade"), QStringLiteral("CAMPINAS"));
    digitaESai("TxtMunicipio", QStringLiteral(""), "TxtPrefeito");
    EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("Informe o muncípio onde o sistema está instalado")});

    // The cashier's posting code: zero-filled and checked.
    struct Caso { const char* digitado; const char* fica; int mensagens; };
    // "5" is zero-filled to "005", which the register holds. "7" becomes "007", which it lacks, so
    // the box is emptied and one message appears. "A" is kept, and one message appears.
    const Caso casos[] = {{"5", "005", 0}, {"7", "", 1}, {"A", "A", 1}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.digitado);
        msg.limpa();
        digitaESai("TxtCodBaixaPgColetoria", QString::fromLatin1(k.digitado), "TxtPastaBancos");
        EXPECT_EQ(texto("TxtCodBaixaPgColetoria"), QString::fromLatin1(k.fica));
        EXPECT_EQ(msg.mostradas.size(), k.mensagens);
    }
}

// The counters page: Editar after Alterar, Gravar writes the single counter
// row whatever it holds, and the parameters can still be saved afterwards.
TEST_F(FrmParametrosTeste, ContadoresEditadosEGravados) {
    linha();
    abre();
    clica("CmdEdita");
    // Editar for the counters is only reachable after Alterar, hence the two clicks.
    clica("CmdEditaCod");
    EXPECT_TRUE(c("FreCodigos")->isEnabled());
    EXPECT_EQ(form->focusWidget(), c("TxtDistrito"));
    EXPECT_EQ(c<QTabWidget>("SSTabPara")->currentWidget(), c("PaginaCodigos"));
    // A box takes as many characters as its counter's codes have.
    auto* distrito = c<QLineEdit>("TxtDistrito");
    // The text is selected so the typed keys replace it. The third digit of "123" is dropped,
    // because the district box takes two characters.
    distrito->selectAll();
    Digita(distrito, QStringLiteral("123"));
    EXPECT_EQ(distrito->text(), QStringLiteral("12"));
    poe("TxtDistrito", QStringLiteral("09"));
    poe("txtDam", QStringLiteral("00000500"));
    // Leaving the licence counter zero-fills it to six places: "123" becomes "000123".
    digitaESai("txtAlvaraFuncionamento", QStringLiteral("123"), "TxtDistrito");
    EXPECT_EQ(texto("txtAlvaraFuncionamento"), QStringLiteral("000123"));
    poe("TxtPrefeito", QStringLiteral("BELTRANO"));
    msg.limpa();
    // The button's object name is spelled "CmdGRavaCod".
    clica("CmdGRavaCod");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(contador("TbDistrito"), QStringLiteral("09"));
    EXPECT_EQ(contador("TbDAM"), QStringLiteral("00000500"));
    EXPECT_EQ(contador("AlvaraFuncionamento"), QStringLiteral("000123"));
    // A counter not touched keeps its stored value.
    EXPECT_EQ(contador("TbLogradouro"), QStringLiteral("0012"));
    EXPECT_FALSE(c("FreCodigos")->isEnabled());
    // The altered parameters are not lost.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    clica("CmdGrava");
    EXPECT_EQ(coluna("Prefeito"), QStringLiteral("BELTRANO"));

    // A double click on the page shows the stored counters again.
    poe("TxtDistrito", QStringLiteral("55"));
    // The double click reloads the stored counters, replacing the "55" set without saving.
    QTest::mouseDClick(c("PaginaCodigos"), Qt::LeftButton);
    processa();
    EXPECT_EQ(texto("TxtDistrito"), QStringLiteral("09"));
}

TEST_F(FrmParametrosTeste, AtualizarContadoresPelosRegistros) {
    linha();
    TestDb::limpa({QStringLiteral("TbBairro")});
    // As text, "99" sorts above "100". The expected "100" below therefore shows the highest code
    // is found numerically.
    TestDb::executa(QStringLiteral("insert into TbBairro (CodBairro) values ('99'), ('100')"));
    abre();
    clica("CmdEdita");
    clica("CmdEditaCod");
    msg.limpa();
    // No skips the update, yet "Operação Concluída" is still shown.
    msg.responde({vbNo});
    clica("CmdBusca");
    EXPECT_EQ(msg.textos(), (QStringList{QStringLiteral("É importante que ninguém esteja utilizando o sistema!\n"
                                                        "Confirma esta operação"),
                                         QStringLiteral("Operação Concluída")}));
    EXPECT_EQ(msg.mostradas[0].titulo, QStringLiteral("Acerta códigos!"));
    // The bairro counter was not set in SetUp's row, and No left it unchanged.
    EXPECT_EQ(contador("TbBairro"), QString());

    msg.limpa();
    msg.responde({vbYes});
    clica("CmdBusca");
    EXPECT_EQ(msg.textos().size(), 2) << qPrintable(msg.textos().join('|'));
    // The highest code, 100, is zero-padded to ten places: "0000000100".
    EXPECT_EQ(contador("TbBairro"), QStringLiteral("0000000100"));
    EXPECT_EQ(texto("TxtBairro"), QStringLiteral("0000000100"));
    // The boxes on the page are reloaded from the rewritten row.
    EXPECT_EQ(texto("TxtSetor"), QStringLiteral("0000000100"));
}

TEST_F(FrmParametrosTeste, SemLinhaDeContadoresOFormOfereceCriarEFecha) {
    linha();
    TestDb::limpa({QStringLiteral("TbCodigos")});
    const QString falta = QStringLiteral("ERRO GERAL - Não encontrei os registros de códigos\nO sistema irá tentar "
                                         "gerá-los automaticamente");
    const QString pergunta = QStringLiteral("É importante que ninguém esteja utilizando o sistema!\nConfirma esta operação");
    // No: asked once, and the form closes.
    msg.responde({vbOK, vbNo});
    form = qobject_cast<FrmParametros*>(Forms::mostra(QStringLiteral("FrmParametros")));
    processa();
    // Without the counters row, the form closes on its own.
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(msg.textos(), (QStringList{falta, pergunta}));
    EXPECT_EQ(msg.mostradas[0].titulo, QStringLiteral("Consulta Codigos"));
    EXPECT_EQ(msg.mostradas[0].icone(), int(vbCritical));
    // After No, no counters row was created.
    EXPECT_EQ(Recordset(QStringLiteral("select * from TbCodigos")).recordCount(), 0);

    // Yes: the row is created and filled, and the form closes.
    msg.limpa();
    msg.responde({vbOK, vbYes});
    form = qobject_cast<FrmParametros*>(Forms::mostra(QStringLiteral("FrmParametros")));
    processa();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(msg.textos(), (QStringList{falta, pergunta, QStringLiteral("Operação Concluída")}));
    // The register's highest licence code, 11, is padded to ten places.
    EXPECT_EQ(contador("TbAlvarasEAutorizacoes"), QStringLiteral("0000000011"));
}

}  // namespace
