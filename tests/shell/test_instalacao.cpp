// The first installation run against the test server: the database "zarn"
// created by the server's own client from the creation script, the
// configuration file written, the marker removed, and the program started on
// the new database; and every way it can stop with nothing half-made.
#include "ApoioShell.h"
#include "core/Conexao.h"
#include "core/Configuracao.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "schema/VersaoBanco.h"
#include "shell/Inicio.h"
#include "shell/Instalacao.h"
#include "shell/ListaPastas.h"
#include "shell/Shell.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace ApoioShell;

namespace {

const QString Banco = QStringLiteral("zarn");

QString consulta(const QString& sql) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(sql) << "\n" << qPrintable(rs.erro().descricao);
    return rs.vazio() ? QString() : rs.valor(0, rs.campos().first()).toString();
}

bool existeBanco(const QString& nome) {
    return !consulta(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = '%1'").arg(nome))
                .startsWith('0');
}

int tabelas(const QString& banco) {
    return consulta(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = '%1'").arg(banco))
        .toInt();
}

class Instalacao_ : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        RegistraFormsShell();
        reconecta();
        TestDb::executa(QStringLiteral("DROP DATABASE IF EXISTS zarn"));
        Programa::definePasta(pasta.path());
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVANE_SQL_DIR "/criazarn.sql"), Instalacao::ArquivoScript()));
        QFile marcador(Instalacao::ArquivoMarcador());
        ASSERT_TRUE(marcador.open(QIODevice::WriteOnly));
        marcador.close();
        // The client's folder as the user picks it: the one whose "bin" holds it.
        pastaCliente = QFileInfo(QFileInfo(TestDb::cliente()).absolutePath()).absolutePath();
    }
    void TearDown() override {
        if (form) form->close();
        processa();
        FechaConexao();
        reconecta();
        TestDb::executa(QStringLiteral("DROP DATABASE IF EXISTS zarn"));
        Programa::definePasta(QString());
    }

    void abre() {
        form = Forms::carrega(QStringLiteral("frmInstall"));
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(ativa(form));
    }
    template <class T = QWidget>
    T* c(const char* nome) { return Forms::controle<T>(form, QLatin1String(nome)); }

    // Fills the dialog as the user does; an empty folder leaves the list alone.
    void preenche(const QString& senha, const QString& servidor, const QString& pastaMySql) {
        c<QLineEdit>("Txtsenha")->setText(senha);
        c<QLineEdit>("txtServerName")->setText(servidor);
        if (!pastaMySql.isEmpty()) {
            ASSERT_TRUE(ListaPastas::DefinePasta(c<QTreeView>("Dir1"), pastaMySql));
        }
    }
    void ok() { c<QPushButton>("CmdOk")->click(); }
    static bool marcadorPresente() { return QFile::exists(Instalacao::ArquivoMarcador()); }

    QTemporaryDir pasta;
    QString pastaCliente;
    QPointer<QWidget> form;
    ScriptMensagens msg;
};

// The whole installation through the dialog, then the program started on
// the database it created.
TEST_F(Instalacao_, CriaOBancoGravaAConfiguracaoEOProgramaAbreNele) {
    abre();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Instalação Inicial do Sistema"));
    preenche(TestDb::senha(), QStringLiteral("servidor"), pastaCliente);
    EXPECT_EQ(c<QLabel>("lblPath")->text(), QDir::toNativeSeparators(pastaCliente));
    msg.responde({vbYes});
    ok();

    ASSERT_EQ(msg.mostradas.size(), 2) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(msg.mostradas[0].texto, QStringLiteral("Confirma "));
    EXPECT_EQ(msg.mostradas[0].estilo, int(vbYesNo | vbQuestion));
    EXPECT_EQ(msg.mostradas[0].titulo, QStringLiteral("Confirmação dos dados informados"));
    EXPECT_EQ(msg.mostradas[1].texto,
              QStringLiteral("O sistema será fechado para término da instalação.\rChame o programa novamente."));
    EXPECT_EQ(msg.mostradas[1].estilo, int(vbInformation));
    EXPECT_EQ(msg.encerramentos, QList<int>{0});
    EXPECT_FALSE(marcadorPresente());
    EXPECT_TRUE(QFile::exists(Instalacao::ArquivoScript()));
    EXPECT_EQ(tabelas(Banco), tabelas(TestDb::nome()));

    // The next start reads the file the installation wrote...
    msg.limpa();
    NomeBanco.clear();
    SenhaBanco.clear();
    ASSERT_TRUE(LeConfiguracao());
    EXPECT_EQ(NomeBanco, Banco);
    EXPECT_EQ(SenhaBanco, TestDb::senha());
    EXPECT_EQ(PastaMySql, QDir::toNativeSeparators(pastaCliente));
    EXPECT_EQ(ServidorBanco, QStringLiteral("localhost"));  // the server name typed is not kept

    // ...and opens, checks and loads the new database. The private test
    // server listens on TCP only, so the connection goes to its address.
    FechaConexao();
    ServidorBanco = QStringLiteral("127.0.0.1");
    ASSERT_TRUE(ConectaBanco(DriversOdbc().first())) << qPrintable(ErroConexao);
    EXPECT_EQ(consulta(QStringLiteral("SELECT DATABASE()")), Banco);
    EXPECT_NO_THROW(VerificaVersaoBanco());
    CarregaParametros();
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(consulta(QStringLiteral("SELECT Versao FROM TbEmpresa WHERE CodEmpresa = 1")), Programa::versao());
}

// From the start-up: the marker brings up the dialog, which ends the program
// once the database is made.
TEST_F(Instalacao_, OMarcadorAbreOInstaladorNoInicio) {
    msg.responde({vbYes, vbYes});
    bool abriu = false;
    QuandoAbrir(QStringLiteral("frmInstall"), [&](QWidget* w) {
        abriu = true;
        form = w;
        preenche(TestDb::senha(), QStringLiteral("servidor"), pastaCliente);
        ok();
    });
    Inicio inicio;
    inicio.tempoMinimoMs = 0;
    EXPECT_FALSE(inicio.executa());
    EXPECT_TRUE(abriu);
    EXPECT_EQ(msg.encerramentos, QList<int>{0});
    EXPECT_FALSE(marcadorPresente());
    EXPECT_TRUE(QFile::exists(ArquivoConfiguracao()));
    EXPECT_TRUE(existeBanco(Banco));
}

// Every failure of the creation ends the program with the marker in place,
// no configuration file and no database left half-made.
TEST_F(Instalacao_, FalhasEncerramComOMarcadorENadaPelaMetade) {
    struct Caso {
        const char* nome;
        std::function<void(Instalacao_&)> prepara;
        QString senha;
        bool semCliente;
        const char* trecho;   // in the message
        bool bancoFica;       // a database that was there before stays, with its rows
    };
    const QString errada = TestDb::senha() + QStringLiteral("x");
    const Caso casos[] = {
        {"senha errada", [](Instalacao_&) {}, errada, false, "Access denied", false},
        {"banco já existe",
         [](Instalacao_&) {
             TestDb::executa({QStringLiteral("CREATE DATABASE zarn"), QStringLiteral("CREATE TABLE zarn.Guarda (n INT)"),
                              QStringLiteral("INSERT INTO zarn.Guarda VALUES (7)")});
         },
         TestDb::senha(), false, "database exists", true},
        {"script com erro",
         [](Instalacao_&) {
             QFile f(Instalacao::ArquivoScript());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("CREATE TABLE TbPrimeira (n INT);\nCREATE TABLE TbSegunda (n INT;\n");
         },
         TestDb::senha(), false, "ERROR 1064", false},
        {"sem script", [](Instalacao_&) { ASSERT_TRUE(QFile::remove(Instalacao::ArquivoScript())); }, TestDb::senha(),
         false, "criazarn.sql", false},
        {"sem cliente", [](Instalacao_&) {}, TestDb::senha(), true, "Erro. Não existe a pasta ", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TestDb::executa(QStringLiteral("DROP DATABASE IF EXISTS zarn"));
        if (!QFile::exists(Instalacao::ArquivoScript())) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVANE_SQL_DIR "/criazarn.sql"), Instalacao::ArquivoScript()));
        }
        caso.prepara(*this);
        msg.limpa();
        msg.responde({vbYes});
        abre();
        QTemporaryDir vazia;
        const QByteArray path = qgetenv("PATH");
        if (caso.semCliente) qputenv("PATH", vazia.path().toLocal8Bit());
        preenche(caso.senha, QStringLiteral("servidor"), caso.semCliente ? vazia.path() : pastaCliente);
        ok();
        qputenv("PATH", path);

        ASSERT_EQ(msg.mostradas.size(), 2) << qPrintable(msg.textos().join('|'));
        const MensagemMostrada& m = msg.mostradas[1];
        EXPECT_TRUE(m.texto.contains(QString::fromUtf8(caso.trecho))) << qPrintable(m.texto);
        if (caso.semCliente) {
            EXPECT_EQ(m.texto, QStringLiteral("Erro. Não existe a pasta ") +
                                   QDir::toNativeSeparators(QDir(vazia.path()).filePath(QStringLiteral("bin"))));
            EXPECT_EQ(m.estilo, int(vbInformation));
        } else {
            EXPECT_TRUE(m.texto.startsWith(QStringLiteral(
                "Ocorreu o seguinte erro durante a tentativa de criação do banco de dados: \r")));
            EXPECT_EQ(m.estilo, int(vbCritical));
        }
        EXPECT_EQ(m.titulo, QStringLiteral("Instalação Inicial do Sistema"));
        EXPECT_EQ(msg.encerramentos, QList<int>{1});
        EXPECT_TRUE(marcadorPresente());
        EXPECT_FALSE(QFile::exists(ArquivoConfiguracao()));
        EXPECT_EQ(existeBanco(Banco), caso.bancoFica);
        if (caso.bancoFica) {
            EXPECT_EQ(consulta(QStringLiteral("SELECT n FROM zarn.Guarda")), QStringLiteral("7"));
        }
        processa();
    }
}

// What is checked before anything is run: each refusal keeps the dialog
// open, puts the focus back in the box, and touches no file.
TEST_F(Instalacao_, DadosQueFaltamOuSenhaQueNaoSeGuarda) {
    struct Caso {
        QString senha, servidor, texto, foco;
    };
    const Caso casos[] = {
        {QString(), QStringLiteral("s"), QStringLiteral("Informe a senha do ROOT MySql"), QStringLiteral("Txtsenha")},
        {QStringLiteral("   "), QStringLiteral("s"), QStringLiteral("Informe a senha do ROOT MySql"),
         QStringLiteral("Txtsenha")},
        {QStringLiteral("senhaçã"), QStringLiteral("s"),
         QStringLiteral("A senha informada não pode ser gravada no arquivo de configuração.\rUse até 40 caracteres, "
                        "sem acentos."),
         QStringLiteral("Txtsenha")},
        {QStringLiteral("x"), QStringLiteral("  "), QStringLiteral("Informe o nome do servidor"),
         QStringLiteral("txtServerName")},
    };
    abre();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(qPrintable(caso.texto));
        msg.limpa();
        c("cmdSair")->setFocus();
        preenche(caso.senha, caso.servidor, QString());
        ok();
        ASSERT_EQ(msg.mostradas.size(), 1);
        EXPECT_EQ(msg.mostradas[0].texto, caso.texto);
        EXPECT_EQ(msg.mostradas[0].estilo, int(vbInformation));
        EXPECT_EQ(msg.mostradas[0].titulo, form->windowTitle());
        EXPECT_EQ(QApplication::focusWidget(), c(qPrintable(caso.foco)));
        EXPECT_FALSE(msg.encerrou());
    }

    // A No to the confirmation goes back to the dialog.
    msg.limpa();
    preenche(TestDb::senha(), QStringLiteral("s"), pastaCliente);
    msg.responde({vbNo});
    ok();
    EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("Confirma ")});
    EXPECT_FALSE(msg.encerrou());
    EXPECT_FALSE(existeBanco(Banco));

    // "Sair" ends the program and leaves every file as it was.
    c<QPushButton>("cmdSair")->click();
    EXPECT_EQ(msg.encerramentos, QList<int>{0});
    EXPECT_TRUE(marcadorPresente());
    EXPECT_TRUE(QFile::exists(Instalacao::ArquivoScript()));
    EXPECT_FALSE(QFile::exists(ArquivoConfiguracao()));
    EXPECT_FALSE(existeBanco(Banco));
}

}  // namespace
