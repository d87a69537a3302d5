/*
 * Tests the program's start-up sequence and its main MDI window with gtest. The Inicio_ fixture
 * gives each test a fresh temporary program folder, registers the shell's forms, empties the user
 * and parameter tables and resets the log-in, exercise and title globals. Its TearDown closes any
 * leftover log-in and start-up forms, deletes the main window, clears the folder and reconnects,
 * so no test leaks state into the next. Every message box goes through msg, which records each
 * message's text, style and title, gives scripted answers and records each program-end code; most
 * assertions read it. JanelaPrincipal builds on the fixture to load the main window directly,
 * without running the start-up.
 */
#include "ApoioShell.h"
#include "core/Conexao.h"
#include "core/Configuracao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/JanelaPrincipal.h"
#include "core/Programa.h"
#include "core/Senha.h"
#include "shell/FrmSplash2.h"
#include "shell/Inicio.h"
#include "shell/MdiSisRaziz.h"
#include "shell/MenuPrincipal.h"
#include "shell/Principal.h"
#include "shell/Shell.h"
#include "support/JanelaAtiva.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"
#include "support/Digita.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace ApoioShell;

namespace {

// A form that stands in for one another issue writes: it counts its showings
// and, shown modally, closes itself at once.
class Substituto : public Formulario {
public:
    // The counter belongs to the test; the form only increments it, so the test reads how many
    // times the factory's form was actually shown.
    explicit Substituto(int* mostrado) : mostrado_(mostrado) {}

protected:
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++*mostrado_;
        // The close is posted with a zero delay rather than called here, so it runs after the show
        // has returned, inside whatever modal loop displays the form, and that loop then ends at
        // once.
        if (isModal()) QTimer::singleShot(0, this, &QWidget::close);
    }

private:
    int* mostrado_;
};

class Inicio_ : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary folder must exist before its path becomes the program folder, where the
        // configuration file and the installation marker are looked up.
        ASSERT_TRUE(pasta.isValid());
        RegistraFormsShell();
        Programa::definePasta(pasta.path());
        // An empty TbUsuario puts the log-in on its first-access path, and an empty TbEmpresa
        // means no parameter row unless a test calls parametros().
        TestDb::limpa({QStringLiteral("TbUsuario"), QStringLiteral("TbEmpresa")});
        // The start-up and the log-in fill these globals, so each test starts with no user, no
        // exercise and no title.
        UsuarioLogado = false;
        ExercicioAtual.clear();
        TituloSistema.clear();
    }
    void TearDown() override {
        // A failing assertion can return before these forms close, so they are closed here by
        // name; Forms::instancia gives null when no instance exists.
        for (const char* nome : {"FrmLogin", "FrmSplash2"})
            if (QWidget* w = Forms::instancia(QLatin1String(nome))) w->close();
        // Deleting a null pointer does nothing, so this is harmless when no main window was
        // created.
        delete Forms::instancia(QStringLiteral("MdiSisRaziz"));
        // Pending events and deferred deletions run before the program folder is reset, while the
        // forms can still reach it.
        processa();
        Programa::definePasta(QString());
        // Several tests close the connection on purpose, so the next test gets an open one again.
        reconecta();
    }

    // Runs the start-up without its form and without the minimum time.
    bool inicia(QList<int>* progresso = nullptr) {
        Inicio i;
        // Zero removes the minimum time the start-up form stays on screen, so these tests do not
        // wait for it.
        i.tempoMinimoMs = 0;
        // Each progress value is appended when a list was given; the first test expects 0, 1, 2,
        // 3, 4 and then -1 as the last report.
        i.progresso = [progresso](int v) {
            if (progresso) *progresso << v;
        };
        // The result tells whether the start-up reached the main window; a false result goes with
        // an end code recorded in msg.
        return i.executa();
    }
    // Gives null both when no main window exists and when the instance is not an MdiSisRaziz.
    static MdiSisRaziz* janela() { return qobject_cast<MdiSisRaziz*>(Forms::instancia(QStringLiteral("MdiSisRaziz"))); }
    QByteArray ini() const {
        QFile f(ArquivoConfiguracao());
        // A missing file and an empty file both give an empty array, so tests that need the
        // difference check QFile::exists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A complete parameter row of the municipality of Vila Nova, exercise 2023.
    static void parametros() {
        // Inserts one parameter row with CodEmpresa 1, Municipio 'Vila Nova' and Exercicio '2023'.
        // With it, the version check and the loader raise no messages; the first test omits it and
        // expects both of their messages. The Municipio value shows up in status panel 4 after
        // log-in.
        TestDb::executa(QStringLiteral(
            "INSERT INTO TbEmpresa (CodEmpresa, Municipio, Aparencia, CodigoIPTU, CodigoIissqn, CodigoTcl, CodigoTlp, "
            "CodigoTrl, CodigoItbi, CodigoIissA, Cidade, CodigoINSS, CodigoIRRF, tipoCoordenadas, CodigoExpediente, "
            "ParametroBci, DuplicarNome, DuplicarCPF, DuplicarCNPJ, GerarInscricao, NumeroMaxParcela, "
            "ValorMinimoParcela, Exercicio, CodigoAIDF, RptAlvara, RptDam, RptExtPessoaC, RptExtPessoaR, "
            "RptExtPessoaS, RptExtImovelC, RptExtImovelR, RptExtImovelS, RptCndImovel, RptCND, RptCarneIPTU, "
            "PathRpts, FormatoEndereco, ValidadeCnd, CodFebraban, CodigoAlvara, CodBaixaPgColetoria, "
            "RemembrarLoteComDivida, RptZeva) VALUES (1, 'Vila Nova', '1', '001', '003', '005', '006', '004', "
            "'008', '009', 'VILA NOVA', '018', '019', '1', '002', '0', '0', '0', '0', '1', '45', 1.00, '2023', "
            "'01', 'alvara.rpt', 'dam.rpt', 'pc.rpt', 'pr.rpt', 'ps.rpt', 'ic.rpt', 'ir.rpt', 'is.rpt', 'ci.rpt', "
            "'cp.rpt', 'carne.rpt', 'relatorios/', '1', '30', '9999', '11', '005', '1', 'zeva.rpt')"));
    }

    // Removed when the fixture is destroyed, which happens after TearDown has reset the program
    // folder.
    QTemporaryDir pasta;
    // Records shown messages, scripted answers and end codes for the current test only; tests call
    // limpa() between cases of a loop.
    ScriptMensagens msg;
};

// Without a configuration file, the start-up writes the defaults and reads them back. Each key is
// padded to 24 characters, then its value follows and the line ends in CRLF: "DATABASE NAME" is 13
// characters followed by 11 spaces.
TEST_F(Inicio_, SemConfiguracaoGravaAPadraoELeDeVolta) {
    QList<int> progresso;
    ASSERT_TRUE(inicia(&progresso));
    const QByteArray conteudo = ini();
    EXPECT_TRUE(conteudo.contains("DATABASE NAME           zarn\r\n"));
    EXPECT_TRUE(conteudo.contains("DNS NAME                sim\r\n"));
    // The stored bank password is the default one encrypted with ChaveCifra; the read-back value
    // in SenhaBanco is decrypted again.
    EXPECT_TRUE(conteudo.contains(("SENHA BANCO             " + Criptografa(SenhaPadraoBanco(), ChaveCifra())).toLatin1()));
    EXPECT_TRUE(conteudo.contains("PASTA MYSQL             \r\n"));
    EXPECT_EQ(SenhaBanco, SenhaPadraoBanco());
    EXPECT_EQ(ServidorBanco, QStringLiteral("localhost"));
    EXPECT_EQ(NomeBanco, QStringLiteral("zarn"));
    EXPECT_EQ(DialetoSql, QStringLiteral("MYSQL"));
    EXPECT_EQ(UsuarioBanco, QStringLiteral("root"));
    EXPECT_EQ(TituloSistema, QStringLiteral("Quorvane Versão 5.2.0"));
    // The connection was already open: that counts as success.
    EXPECT_TRUE(ConexaoAberta());
    EXPECT_EQ(progresso, (QList<int>{0, 1, 2, 3, 4, -1}));
    // No parameter row: the version check and the loader say so, and the start-up goes on.
    ASSERT_EQ(msg.mostradas.size(), 2) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(msg.mostradas[0].texto,
              QStringLiteral("Erro na abertura da tabela de configuração. Contacte o administrador do sistema"));
    EXPECT_TRUE(msg.mostradas[1].texto.startsWith(QStringLiteral("Não existe configuração!")));
    ASSERT_NE(janela(), nullptr);
    EXPECT_TRUE(janela()->carregou());
    EXPECT_TRUE(janela()->isVisible());
    EXPECT_FALSE(msg.encerrou());
}

// A zero-byte configuration file gives one warning, the defaults take effect and the file is left
// empty rather than filled in.
TEST_F(Inicio_, ConfiguracaoVaziaAvisaESegue) {
    QFile f(ArquivoConfiguracao());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    parametros();
    ASSERT_TRUE(inicia());
    EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("O arquivo QUORVANE.INI está vazio!\nO sistema utilizará a "
                                                       "configuração padrão para acesso aos dados...")});
    EXPECT_EQ(ServidorBanco, QStringLiteral("localhost"));
    EXPECT_EQ(ini(), QByteArray());  // an empty file is not rewritten
    EXPECT_NE(janela(), nullptr);
}

// The file escreveConfiguracao(false) writes is rejected with one critical message and end code 1.
TEST_F(Inicio_, ConfiguracaoDeOutroAutorEncerra) {
    escreveConfiguracao(false);
    // Giving StringConexao a known value first shows that rejecting the file happens before any
    // connection string is built.
    StringConexao = QStringLiteral("antes");
    EXPECT_FALSE(inicia());
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto, QStringLiteral("Arquivo de configuração inválido"));
    EXPECT_EQ(msg.mostradas[0].estilo, int(vbCritical));
    EXPECT_EQ(msg.encerramentos, QList<int>{1});
    EXPECT_EQ(StringConexao, QStringLiteral("antes"));  // no connection was tried
    EXPECT_EQ(janela(), nullptr);
}

// The connection is closed and the port is pointed at 1, so every connection attempt fails.
TEST_F(Inicio_, ServidorInacessivelTentaOsQuatroDriversEEncerra) {
    FechaConexao();
    escreveConfiguracao();
    qputenv("QUORVANE_PORTA", "1");  // nothing listens there
    EXPECT_FALSE(inicia());
    ASSERT_EQ(msg.mostradas.size(), 2) << qPrintable(msg.textos().join('|'));
    // The first message is these parts joined by '\r': the failure, the driver error text, the
    // server address and the driver names. It must also quote the DNS name "sim" and must not name
    // a 5.3 driver.
    const QString esperado = QStringList{
        QStringLiteral("Não foi possível estabelecer conexão com o banco de dados!"),
        QStringLiteral("Erro: "),
        ErroConexao,
        QStringLiteral("Sugestão: "),
        QStringLiteral("Verifique se o servidor 127.0.0.1 está ligado ou se um dos drivers ODBC estão instalados nesta "
                       "máquina: "),
        QStringLiteral("MySQL ODBC 5.1 Driver"),
        QStringLiteral("MySQL ODBC 5.2 ANSI Driver"),
        QStringLiteral("MariaDB ODBC 3.0 Driver"),
    }.join('\r');
    EXPECT_TRUE(msg.mostradas[0].texto.startsWith(esperado)) << qPrintable(msg.mostradas[0].texto);
    EXPECT_TRUE(msg.mostradas[0].texto.contains(QStringLiteral("\"sim\"")));
    EXPECT_FALSE(msg.mostradas[0].texto.contains(QStringLiteral("5.3")));
    EXPECT_FALSE(ErroConexao.isEmpty());
    EXPECT_EQ(msg.mostradas[0].estilo, int(vbCritical));
    EXPECT_EQ(msg.mostradas[1].texto,
              QStringLiteral("Preferencialmente, utilize a versão 5.2 ANSI Driver do Conector ODBC ou MariaDB ODBC 3.0 "
                             "Driver, pois as demais ainda não estão 100% homologadas."));
    EXPECT_EQ(msg.mostradas[1].estilo, int(vbCritical));
    EXPECT_EQ(msg.encerramentos, QList<int>{1});
    // The connection string kept is the one for the last driver tried, which shows the attempts
    // ran in order up to the 5.2 ANSI driver.
    EXPECT_TRUE(StringConexao.startsWith(QStringLiteral("driver={MySQL ODBC 5.2 ANSI Driver};")));  // the last tried
    EXPECT_FALSE(ConexaoAberta());
    EXPECT_EQ(janela(), nullptr);
}

// An installserver.bat file in the program folder makes the start-up ask about creating the
// database before it does anything else.
TEST_F(Inicio_, MarcadorDeInstalacaoPerguntaAntesDeTudo) {
    QFile marcador(Programa::caminho(QStringLiteral("installserver.bat")));
    ASSERT_TRUE(marcador.open(QIODevice::WriteOnly));
    marcador.close();
    int instalacoes = 0;
    Forms::registra(QStringLiteral("frmInstall"), [&] { return new Substituto(&instalacoes); });

    // Without a scripted yes, the start-up ends with code 0, shows no installation form and writes
    // no configuration file.
    EXPECT_FALSE(inicia());
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto,
              QStringLiteral("ATENÇÃO. Serão solicitadas informações para que o sistema gere o banco de dados\rCaso "
                             "este computador não seja o servidor onde o MySql esteja instalado, não confirme esta "
                             "operação\rCaso sejam dadas informações erradas (senha, etc.) o banco não será criado e "
                             "uma nova instalação deverá ser feita do início.\rDeseja continuar"));
    EXPECT_EQ(msg.mostradas[0].estilo, int(vbYesNo | vbQuestion));
    EXPECT_EQ(msg.encerramentos, QList<int>{0});
    EXPECT_EQ(instalacoes, 0);
    EXPECT_FALSE(QFile::exists(ArquivoConfiguracao()));

    // Yes: the installation dialog, and the start-up goes on when it comes back.
    msg.limpa();
    msg.responde({vbYes});
    parametros();
    // With yes, frmInstall is shown once; after it returns, the start-up goes on and writes the
    // configuration file.
    EXPECT_TRUE(inicia());
    EXPECT_EQ(instalacoes, 1);
    EXPECT_FALSE(msg.encerrou());
    EXPECT_TRUE(QFile::exists(ArquivoConfiguracao()));
}

// Each case makes the frmInstall factory throw ErroExecucao with a given number. For
// ErroObjetoAberto there is no message and the start-up continues. For 52 the error is shown and
// the start-up continues. For 10060 the error is shown and the program ends with code 1.
TEST_F(Inicio_, ErroNumPassoPeloNumero) {
    QFile marcador(Programa::caminho(QStringLiteral("installserver.bat")));
    ASSERT_TRUE(marcador.open(QIODevice::WriteOnly));
    marcador.close();
    parametros();
    struct Caso { int numero; bool mensagem; bool segue; };
    const Caso casos[] = {{ErroObjetoAberto, false, true}, {52, true, true}, {10060, true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        // The main window from the previous case is deleted, so janela() shows only what this run
        // created.
        delete Forms::instancia(QStringLiteral("MdiSisRaziz"));
        msg.limpa();
        msg.responde({vbYes});
        Forms::registra(QStringLiteral("frmInstall"), [n = c.numero]() -> QWidget* {
            throw ErroExecucao(n, QStringLiteral("Falha de teste"));
        });
        EXPECT_EQ(inicia(), c.segue);
        const QString texto = QStringLiteral("Erro na abertura do banco de dados.\rCertifique-se que o servidor esteja "
                                             "funcionando!\rFalha de teste - ") +
                              QString::number(c.numero);
        // The first message is always the installation question; the error text, ending in " - "
        // and the number, comes second when it is shown.
        EXPECT_EQ(msg.mostradas.size(), c.mensagem ? 2 : 1);
        if (c.mensagem) {
            EXPECT_EQ(msg.mostradas.value(1).texto, texto);
            EXPECT_EQ(msg.mostradas.value(1).estilo, int(vbCritical));
        }
        EXPECT_EQ(msg.encerramentos, c.segue ? QList<int>{} : QList<int>{1});
        EXPECT_EQ(janela() != nullptr, c.segue);
    }
}

// The whole start-up as the program runs it: the start-up form on screen,
// at least two seconds, the main window, the first access, ADM with the
// password the message shows, and the main window with its panels filled.
TEST_F(Inicio_, PrimeiroAcessoDoInicioAJanelaPrincipal) {
    parametros();
    // The connection is closed and a configuration is written, so the start-up opens the
    // connection from the file itself.
    FechaConexao();
    escreveConfiguracao();
    QElapsedTimer relogio;
    relogio.start();
    qint64 loginAbriu = -1;
    // When the log-in form opens, the callback records the elapsed time and finds the generated
    // password in a "Senha: ..." message. It then logs in as ADM with that password; the last
    // matching message wins.
    QuandoAbrir(QStringLiteral("FrmLogin"), [&](QWidget* login) {
        loginAbriu = relogio.elapsed();
        const QRegularExpression senha(QStringLiteral("Senha: (\\S+)"));
        QString s;
        for (const auto& m : msg.mostradas)
            if (auto r = senha.match(m.texto); r.hasMatch()) s = r.captured(1);
        ASSERT_FALSE(s.isEmpty()) << qPrintable(msg.textos().join('|'));
        entra(login, QStringLiteral("ADM"), s);
    });
    // Showing the start-up form, not just loading it, is what starts the start-up sequence.
    Forms::mostra(QStringLiteral("FrmSplash2"));
    while (!UsuarioLogado && relogio.elapsed() < 10000 && !msg.encerrou()) QTest::qWait(20);
    processa();

    ASSERT_TRUE(UsuarioLogado) << qPrintable(msg.textos().join('|'));
    EXPECT_GE(loginAbriu, 2000);  // the start-up form stayed at least two seconds
    EXPECT_FALSE(msg.encerrou());
    EXPECT_EQ(Forms::instancia(QStringLiteral("FrmSplash2")), nullptr);  // closed by the main window
    ASSERT_NE(janela(), nullptr);
    EXPECT_TRUE(janela()->isVisible());
    EXPECT_EQ(janela()->windowTitle(), QStringLiteral("Quorvane Versão 5.2.0"));
    EXPECT_EQ(TextoPainelStatus(3), QStringLiteral(" ADM "));
    EXPECT_EQ(TextoPainelStatus(4), QStringLiteral(" PREFEITURA MUNICIPAL DE VILA NOVA  "));
    EXPECT_EQ(TextoPainelStatus(5), QStringLiteral(" ") + NomeDaEstacao() + QStringLiteral("  "));
    // The exercise expected is the current year, not the '2023' stored in the parameter row.
    const QString ano = QString::number(QDate::currentDate().year());
    EXPECT_EQ(ExercicioAtual, ano);
    EXPECT_EQ(TextoPainelStatus(6), QStringLiteral(" Exercício: ") + ano + QStringLiteral("  "));
    EXPECT_TRUE(janela()->acao(QStringLiteral("MnuArquivo"))->isEnabled());
    EXPECT_EQ(msg.textos().first(), QStringLiteral("Este é o primeiro acesso com controle por usuário!!"));
}

TEST_F(Inicio_, TeclaFechaOFormDeInicioEOInicioSegue) {
    parametros();
    escreveConfiguracao();
    // Marking a user as logged in keeps the main window from opening the log-in form in this test.
    UsuarioLogado = true;  // no log-in in this test
    auto* splash = qobject_cast<FrmSplash2*>(Forms::mostra(QStringLiteral("FrmSplash2")));
    ASSERT_NE(splash, nullptr);
    // The guard becomes null if the start-up form is deleted, so the check after the loop works
    // whether it was deleted or only hidden.
    QPointer<FrmSplash2> guarda(splash);
    ASSERT_TRUE(EsperaJanelaAtiva(splash));
    // The key is sent only after the form is active, so it reaches the start-up form and not
    // another window.
    Tecla(splash, Qt::Key_A);
    QElapsedTimer relogio;
    relogio.start();
    while (!janela() && relogio.elapsed() < 10000) QTest::qWait(20);
    EXPECT_TRUE(guarda.isNull() || !guarda->isVisible());
    ASSERT_NE(janela(), nullptr);
    EXPECT_TRUE(janela()->carregou());
}

// ---- the main window

class JanelaPrincipal : public Inicio_ {
protected:
    MdiSisRaziz* abre() {
        // Forms::carrega loads the window without the start-up sequence. EXPECT is used instead of
        // ASSERT because gtest allows ASSERT only in functions returning void.
        auto* j = qobject_cast<MdiSisRaziz*>(Forms::carrega(QStringLiteral("MdiSisRaziz")));
        EXPECT_NE(j, nullptr);
        return j;
    }
    void fecha() {
        // Each test or loop case deletes the window, so the next abre() builds a new one.
        delete Forms::instancia(QStringLiteral("MdiSisRaziz"));
        processa();
    }
};

TEST_F(JanelaPrincipal, FormatoDeDataExigido) {
    const QString primeira = QStringLiteral("Ajuste as configurações regionais de seu computador no painel de controle.\r"
                                            "A data deve possuir o formado dd/mm/aaaa");
    const QString segunda = QStringLiteral("Ajuste as configurações regionais de seu computador no painel de controle.\r"
                                           "O separador de data deve ser /.\rA data deve possuir o formado dd/mm/aaaa");
    const QPair<QString, QString> casos[] = {
        {QStringLiteral("1/1/2005"), primeira},  {QStringLiteral("01/1/2005"), QString()},
        {QStringLiteral("01-01-2005"), segunda}, {QStringLiteral("2005/01/01"), primeira},
        {QStringLiteral("01/01/2005"), QString()},
    };
    // Worked cases: "1/1/2005" and "2005/01/01" give the format message, "01-01-2005" gives the
    // separator message as well, and "01/1/2005" passes. A one-digit month is therefore accepted
    // where a one-digit day is not.
    for (const auto& c : casos) EXPECT_EQ(VerificaFormatoData(c.first), c.second) << qPrintable(c.first);
    // The format the program itself writes passes.
    EXPECT_EQ(VerificaFormatoData(FormataData(QDate(2005, 1, 1))), QString());
}

TEST_F(JanelaPrincipal, PaineisMenusEBarra) {
    // The title, municipality and exercise are set directly, since no start-up runs to fill them.
    TituloSistema = QStringLiteral("Quorvane Versão 5.2.0");
    NomePrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE SERRA");
    ExercicioAtual = QStringLiteral("2022");
    MdiSisRaziz* j = abre();
    ASSERT_TRUE(j->carregou());
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(j->windowTitle(), TituloSistema);
    EXPECT_EQ(NomeEstacao, NomeDaEstacao());
    EXPECT_EQ(TextoPainelStatus(1), QString());  // no keyboard lights on this platform
    EXPECT_EQ(TextoPainelStatus(2), QString());
    // Before any log-in, panel 3 shows only the label. The other panels wrap their text as one
    // leading space, the text and two trailing spaces.
    EXPECT_EQ(TextoPainelStatus(3), QStringLiteral("Usuário:"));
    EXPECT_EQ(TextoPainelStatus(4), QStringLiteral(" PREFEITURA MUNICIPAL DE SERRA  "));
    EXPECT_EQ(TextoPainelStatus(5), QStringLiteral(" ") + NomeEstacao + QStringLiteral("  "));
    EXPECT_EQ(TextoPainelStatus(6), QStringLiteral(" Exercício: 2022  "));
    EscrevePainelStatus(3, QStringLiteral(" CX1 "));
    EXPECT_EQ(TextoPainelStatus(3), QStringLiteral(" CX1 "));

    QProgressBar* barra = BarraProgressoPrincipal();
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->objectName(), QStringLiteral("ProgressBar1"));
    // The progress bar exists but stays hidden relative to the main window until something shows
    // it.
    EXPECT_FALSE(barra->isVisibleTo(j));

    // Every menu and entry is there, whether its form is written yet or not.
    ASSERT_NE(j->acao(QStringLiteral("MnuLogOff")), nullptr);
    ASSERT_NE(j->acao(QStringLiteral("MnuSair")), nullptr);
    EXPECT_EQ(j->acao(QStringLiteral("MnuLogOff"))->text(), QStringLiteral("Muda Operador"));
    EXPECT_EQ(j->acao(QStringLiteral("MnuArquivo"))->text(), QStringLiteral("&Atualizações"));
    for (const char* m : {"MnuArquivo", "MnuRelatórios", "MnuConsultas", "MnuUtilitários", "MnuAjuda"})
        EXPECT_TRUE(j->acao(QString::fromUtf8(m))->isVisible()) << m;
    ASSERT_NE(j->acao(QStringLiteral("MnuBkp")), nullptr);
    EXPECT_TRUE(j->acao(QStringLiteral("MnuBkp"))->isEnabled());
    QAction* sair = j->acao(QStringLiteral("Sair"));
    ASSERT_NE(sair, nullptr);
    EXPECT_EQ(sair->toolTip(), QStringLiteral("Sair do Programa"));
    auto* barraFerramentas = j->findChild<QToolBar*>(QStringLiteral("ToolBarMenu"));
    ASSERT_NE(barraFerramentas, nullptr);
    // Counts the toolbar's actions, separators included.
    EXPECT_EQ(barraFerramentas->actions().size(), 17);  // twelve buttons and five separators

    // Disabling covers the four working menus, the MnuArquivo action and the whole toolbar, while
    // the help menu stays enabled.
    HabilitaMenus(false);
    for (const char* m : {"MnuArquivo", "MnuRelatórios", "MnuConsultas", "MnuUtilitários"})
        EXPECT_FALSE(j->findChild<QMenu*>(QString::fromUtf8(m))->isEnabled()) << m;
    EXPECT_FALSE(j->acao(QStringLiteral("MnuArquivo"))->isEnabled());
    EXPECT_FALSE(barraFerramentas->isEnabled());
    EXPECT_TRUE(j->findChild<QMenu*>(QStringLiteral("MnuAjuda"))->isEnabled());
    HabilitaMenus(true);
    EXPECT_TRUE(j->acao(QStringLiteral("MnuArquivo"))->isEnabled());
    EXPECT_TRUE(barraFerramentas->isEnabled());
}

TEST_F(JanelaPrincipal, FiguraDaLinhaDeParametros) {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");

    // The cases are: no parameter row, a NULL column, an empty array, a valid 40x30 PNG made in
    // memory, and bytes that are not an image. Only the last one should give a message.
    struct Caso { const char* nome; bool linha; QVariant bytes; bool figura; bool mensagem; };
    const Caso casos[] = {
        {"sem linha", false, {}, false, false},
        {"coluna nula", true, QVariant(QMetaType::fromType<QByteArray>()), false, false},
        {"coluna vazia", true, QByteArray(), false, false},
        {"figura", true, png, true, false},
        {"não é figura", true, QByteArray("isto não é uma figura"), false, true},
    };
    TituloSistema = QStringLiteral("Quorvane Versão 5.2.0");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The table is emptied in each case, so "sem linha" really has no row.
        TestDb::limpa({QStringLiteral("TbEmpresa")});
        if (c.linha) {
            parametros();
            // The bytes go through the ? placeholder rather than into the SQL text, so the binary
            // PNG data needs no quoting.
            ASSERT_FALSE(ExecutaComValores(QStringLiteral("UPDATE TbEmpresa SET ImagemMdiVyr = ?"), {c.bytes}).falhou());
        }
        msg.limpa();
        MdiSisRaziz* j = abre();
        EXPECT_TRUE(j->carregou());  // a picture never stops the load
        EXPECT_EQ(!j->area()->figura().isNull(), c.figura);
        if (c.figura) {
            EXPECT_EQ(j->area()->figura().size(), QSize(40, 30));
        }
        if (c.mensagem) {
            ASSERT_EQ(msg.mostradas.size(), 1);
            EXPECT_TRUE(msg.mostradas[0].texto.startsWith(QStringLiteral("Erro ao recuperar a imagem: \r")));
            EXPECT_EQ(msg.mostradas[0].estilo, int(vbInformation));
            // The failure is reported as an information message under the system title, and
            // loading goes on.
            EXPECT_EQ(msg.mostradas[0].titulo, TituloSistema);
        } else {
            EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
        }
        fecha();
    }
}

// SugereCopiaSeguranca is checked against the week of Monday, 4 March 2024. It suggests on Monday,
// Wednesday and Friday but not on Tuesday or Sunday. This happens only when the server is
// "localhost" in any case, empty, or exactly the station name. "estacao1" does not match
// "ESTACAO1", and an IP address never matches.
TEST_F(JanelaPrincipal, CopiaDeSegurancaSugeridaNoServidorEmDiasAlternados) {
    const QDate segunda(2024, 3, 4), terca(2024, 3, 5), quarta(2024, 3, 6), sexta(2024, 3, 8), domingo(2024, 3, 10);
    struct Caso { QString servidor; QDate dia; bool sugere; };
    const Caso casos[] = {
        {QStringLiteral("localhost"), segunda, true}, {QStringLiteral("LocalHost"), quarta, true},
        {QString(), sexta, true},                     {QStringLiteral("ESTACAO1"), segunda, true},
        {QStringLiteral("estacao1"), segunda, false}, {QStringLiteral("10.0.0.5"), segunda, false},
        {QStringLiteral("localhost"), terca, false},  {QStringLiteral("localhost"), domingo, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SugereCopiaSeguranca(c.servidor, QStringLiteral("ESTACAO1"), c.dia), c.sugere)
            << qPrintable(c.servidor) << " " << qPrintable(c.dia.toString());
}

TEST_F(JanelaPrincipal, SairComESemACopiaDeSeguranca) {
    int copias = 0;
    // Each case holds the injected day, whether a FrmBackup factory returns a form, the admin
    // flag, the scripted answer, whether the question is expected and how many backup forms should
    // open.
    struct Caso { const char* nome; QDate dia; bool registrada; QString admin; int resposta; bool pergunta; int abertas; };
    const Caso casos[] = {
        {"segunda, sim", QDate(2024, 3, 4), true, QStringLiteral("1"), vbYes, true, 1},
        {"segunda, não", QDate(2024, 3, 4), true, QStringLiteral("1"), vbNo, true, 0},
        {"terça", QDate(2024, 3, 5), true, QStringLiteral("1"), vbYes, false, 0},
        {"sem o formulário de cópia", QDate(2024, 3, 4), false, QStringLiteral("1"), vbYes, true, 0},
        {"sem direito à cópia", QDate(2024, 3, 4), true, QStringLiteral("0"), vbYes, true, 0},
    };
    TituloSistema = QStringLiteral("Quorvane Versão 5.2.0");
    UsuarioLogado = true;
    CodUsuario = QStringLiteral("ZE");
    NomeUsuario = QStringLiteral("ZE");
    // TbAlcada is emptied, so when the admin flag is "0" the access check refuses the backup form.
    TestDb::limpa({QStringLiteral("TbAlcada")});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        copias = 0;
        UsuarioAdmin = c.admin;
        if (c.registrada)
            Forms::registra(QStringLiteral("FrmBackup"), [&] { return new Substituto(&copias); });
        else
            Forms::registra(QStringLiteral("FrmBackup"), [] { return nullptr; });
        // Each exit closes the connection, so the next case reconnects first.
        reconecta();
        msg.limpa();
        msg.responde({c.resposta});
        MdiSisRaziz* j = abre();
        EXPECT_NE(j->acao(QStringLiteral("MnuBkp")), nullptr);
        // The server is set to localhost, so the suggestion depends only on the injected day.
        ServidorBanco = QStringLiteral("localhost");
        // The window takes its date from this function, so each case fixes the weekday.
        j->hoje = [d = c.dia] { return d; };
        j->acao(QStringLiteral("MnuSair"))->trigger();
        if (c.pergunta) {
            ASSERT_GE(msg.mostradas.size(), 1);
            EXPECT_EQ(msg.mostradas[0].texto, QStringLiteral("ATENÇÃO - Sugere-se realizar cópia de segurança dos "
                                                             "dados\rDeseja abrir a função de Cópia de Segurança agora?"));
            EXPECT_EQ(msg.mostradas[0].estilo, int(vbYesNo | vbQuestion));
            EXPECT_EQ(msg.mostradas[0].titulo, TituloSistema);
            EXPECT_EQ(msg.respostas[0], c.resposta);
        } else {
            EXPECT_TRUE(msg.mostradas.isEmpty());
        }
        // Without the right, the access check's own refusal and no backup;
        // without the form, the message that names it.
        EXPECT_EQ(msg.mostradas.size(), c.admin == QLatin1String("0") || !c.registrada ? 2 : int(c.pergunta));
        if (c.admin == QLatin1String("0")) {
            EXPECT_EQ(msg.mostradas.value(1).texto, QStringLiteral("ZE\rEste formulário não está cadastrado para você."));
        }
        if (!c.registrada) {
            EXPECT_EQ(msg.mostradas.value(1).texto, TextoFormularioAusente(QStringLiteral("FrmBackup")));
        }
        EXPECT_EQ(copias, c.abertas);
        // Leaving always ends the program with code 0 and closes the connection, whatever happened
        // with the backup.
        EXPECT_EQ(msg.encerramentos, QList<int>{0});
        EXPECT_FALSE(ConexaoAberta());
        fecha();
    }
    // The factory that captured the local counter is replaced, so nothing registered still refers
    // to it after the test returns.
    Forms::registra(QStringLiteral("FrmBackup"), [] { return nullptr; });

    // The toolbar button runs the same command.
    reconecta();
    msg.limpa();
    MdiSisRaziz* j = abre();
    // Tuesday means no backup question, so triggering the toolbar Sair action must lead straight
    // to end code 0.
    j->hoje = [] { return QDate(2024, 3, 5); };
    j->acao(QStringLiteral("Sair"))->trigger();
    EXPECT_EQ(msg.encerramentos, QList<int>{0});
}

TEST_F(JanelaPrincipal, FecharPerguntaAntes) {
    UsuarioLogado = true;
    MdiSisRaziz* j = abre();
    // The window is made active before closing, so the close goes through its own handling.
    ASSERT_TRUE(ativa(j));
    msg.responde({vbNo});
    // Answering no cancels the close: the window stays visible, the program does not end and the
    // connection stays open.
    j->close();
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto, QStringLiteral("Deseja realmente sair ?"));
    EXPECT_EQ(msg.mostradas[0].estilo, int(vbYesNo | vbQuestion));
    EXPECT_TRUE(j->isVisible());
    EXPECT_FALSE(msg.encerrou());
    EXPECT_TRUE(ConexaoAberta());

    msg.limpa();
    msg.responde({vbYes});
    // Answering yes hides the window, ends the program with code 0 and closes the connection.
    j->close();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(msg.encerramentos, QList<int>{0});
    EXPECT_FALSE(ConexaoAberta());
}

TEST_F(JanelaPrincipal, AtivacaoPedeOLoginEMudaOperadorTrocaUsuarioEExercicio) {
    // Two users are stored with their passwords encoded by CodificaSenha and quoted by Aspas: ADM
    // is an administrator and CX is not.
    TestDb::executa(QStringLiteral("INSERT INTO TbUsuario (Usuario, Nome, Ativo, Admin, Senha) VALUES "
                                   "('ADM', 'ADMINISTRADOR', '1', '1', %1), ('CX', 'CAIXA UM', '1', '0', %2)")
                        .arg(Aspas(CodificaSenha(QStringLiteral("A1"))), Aspas(CodificaSenha(QStringLiteral("C2")))));
    ExercicioAtual = QStringLiteral("2023");
    Forms::carrega(QStringLiteral("FrmSplash2"));  // loaded, not shown: no start-up runs
    MdiSisRaziz* j = abre();
    EXPECT_EQ(TextoPainelStatus(6), QStringLiteral(" Exercício: 2023  "));
    HabilitaMenus(false);

    QuandoAbrir(QStringLiteral("FrmLogin"), [](QWidget* login) { entra(login, QStringLiteral("ADM"), QStringLiteral("A1")); });
    // Activation with nobody logged in opens the log-in form and closes the loaded start-up form.
    // After log-in, panel 3 shows the user and the menus are enabled again.
    j->ativado();
    processa();
    EXPECT_EQ(Forms::instancia(QStringLiteral("FrmSplash2")), nullptr);
    EXPECT_TRUE(UsuarioLogado);
    EXPECT_EQ(TextoPainelStatus(3), QStringLiteral(" ADM "));
    EXPECT_TRUE(j->acao(QStringLiteral("MnuArquivo"))->isEnabled());

    // A second activation with somebody logged in asks nothing.
    j->ativado();
    EXPECT_EQ(Forms::instancia(QStringLiteral("FrmLogin")), nullptr);

    // "Muda Operador": another user and another exercise, both shown.
    QuandoAbrir(QStringLiteral("FrmLogin"), [](QWidget* login) {
        EXPECT_FALSE(UsuarioLogado);
        EXPECT_TRUE(ExercicioAtual.isEmpty());
        entra(login, QStringLiteral("CX"), QStringLiteral("C2"), QStringLiteral("2015"));
    });
    j->acao(QStringLiteral("MnuLogOff"))->trigger();
    processa();
    EXPECT_TRUE(UsuarioLogado);
    EXPECT_EQ(CodUsuario, QStringLiteral("CX"));
    EXPECT_EQ(NomeOperador, QStringLiteral("CAIXA UM"));
    EXPECT_EQ(ExercicioAtual, QStringLiteral("2015"));
    EXPECT_EQ(TextoPainelStatus(3), QStringLiteral(" CX "));
    EXPECT_EQ(TextoPainelStatus(6), QStringLiteral(" Exercício: 2015  "));
    EXPECT_FALSE(msg.encerrou());

    // "Muda Operador" left by Sair ends the program.
    QuandoAbrir(QStringLiteral("FrmLogin"), [](QWidget* login) {
        // Leaving the log-in form through CmdSair instead of logging in ends the program with code
        // 0.
        Forms::controle<QPushButton>(login, QStringLiteral("CmdSair"))->click();
    });
    j->acao(QStringLiteral("MnuLogOff"))->trigger();
    processa();
    EXPECT_FALSE(UsuarioLogado);
    EXPECT_EQ(msg.encerramentos, QList<int>{0});
    // After the end no further log-in is asked.
    j->ativado();
    EXPECT_EQ(Forms::instancia(QStringLiteral("FrmLogin")), nullptr);
}

TEST_F(JanelaPrincipal, FormulariosAbremDentroDaJanela) {
    int mostrado = 0;
    Forms::registra(QStringLiteral("FrmTesteMdi"), [&] { return new Substituto(&mostrado); });
    UsuarioLogado = true;
    MdiSisRaziz* j = abre();
    ASSERT_TRUE(ativa(j));
    // With the main window open, Forms::mostra puts the form inside the MDI area as its only
    // subwindow.
    QPointer<QWidget> f = Forms::mostra(QStringLiteral("FrmTesteMdi"));
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(mostrado, 1);
    ASSERT_EQ(j->area()->subWindowList().size(), 1);
    EXPECT_EQ(j->area()->subWindowList().first()->widget(), f.data());
    // Closing the form deletes it and removes its subwindow, which the QPointer going null
    // confirms after the events run.
    f->close();
    processa();
    EXPECT_TRUE(f.isNull());
    EXPECT_TRUE(j->area()->subWindowList().isEmpty());
}

}  // namespace
