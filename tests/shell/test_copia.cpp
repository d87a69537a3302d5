// The backup run against the test server: the dump of the configured
// database read back into a second database that then equals the first, the
// day's copy replaced only by a good one, and failures told to the user.
#include "ApoioShell.h"
#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "shell/CopiaSeguranca.h"
#include "shell/ListaPastas.h"
#include "shell/Shell.h"
#include "support/Leituras.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace ApoioShell;

namespace {

// This is the name of the second database the dump is restored into. It is dropped in both SetUp
// and TearDown, so no run sees another's copy.
QString copia() { return TestDb::nome() + QStringLiteral("_copia"); }

// Each row becomes its fields joined by "|", in the order rs.campos gives them. For example, a row
// holding tbempresa and 123 becomes "tbempresa|123". A failed query records a failure that shows
// the SQL.
QStringList linhas(const QString& sql) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(sql) << "\n" << qPrintable(rs.erro().descricao);
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i) {
        QStringList campos;
        for (const QString& c : rs.campos()) campos << rs.texto(i, c);
        r << campos.join('|');
    }
    return r;
}

// The layout of a database: every column of every table with its type,
// nullability and default, and its indexes.
QStringList estrutura(const QString& banco) {
    // Both queries are ordered fully, and only table_schema differs between two calls. The lists
    // of two databases therefore compare equal line by line when their layouts match.
    return linhas(QStringLiteral("SELECT table_name, column_name, ordinal_position, column_type, is_nullable, "
                                 "column_default, collation_name FROM information_schema.columns WHERE table_schema = "
                                 "'%1' ORDER BY table_name, ordinal_position")
                      .arg(banco)) +
           linhas(QStringLiteral("SELECT table_name, index_name, seq_in_index, column_name, non_unique FROM "
                                 "information_schema.statistics WHERE table_schema = '%1' ORDER BY table_name, "
                                 "index_name, seq_in_index")
                      .arg(banco));
}

// The contents of every table of a database, one checksum each.
QStringList conteudo(const QString& banco) {
    QStringList r;
    for (const QString& t : linhas(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                                  "table_schema = '%1' ORDER BY table_name")
                                       .arg(banco))) {
        const QStringList c = linhas(QStringLiteral("CHECKSUM TABLE `%1`.`%2`").arg(banco, t));
        // CHECKSUM TABLE returns the qualified table name and then the checksum. section keeps
        // only the checksum, so "TbEmpresa=123456" reads the same for both databases. An empty
        // result gives "TbEmpresa=".
        r << t + '=' + (c.isEmpty() ? QString() : c.first().section('|', 1));
    }
    return r;
}

QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    // An unreadable file yields an empty array rather than a failure. The callers then compare it
    // against the expected content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString& arquivo, const QByteArray& dados) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

class Copia : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary folder is where every backup in this suite is written.
        ASSERT_TRUE(destino.isValid());
        RegistraFormsShell();
        reconecta();
        // PastaMySql is emptied so each test starts without a configured tool folder. One test
        // sets it itself.
        PastaMySql.clear();
        // A copy database left by an interrupted run is dropped before the test starts.
        TestDb::executa(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(copia()));
    }
    void TearDown() override {
        // form is a QPointer, so a form the test already closed and deleted is null and skipped.
        if (form) form->close();
        processa();
        // The connection is restored before the drop, in case the test closed it.
        reconecta();
        TestDb::executa(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(copia()));
    }

    void abre() {
        form = Forms::carrega(QStringLiteral("FrmBackup"));
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(ativa(form));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Cópia de segurança"));
        // The form's folder tree is pointed at the temporary folder, which makes Ok write the copy
        // there.
        ASSERT_TRUE(ListaPastas::DefinePasta(Forms::controle<QTreeView>(form, QStringLiteral("Dir1")), destino.path()));
    }
    void ok() { Forms::controle<QPushButton>(form, QStringLiteral("CmdOk"))->click(); }
    QString arquivoDoDia() const {
        return QDir(destino.path()).filePath(CopiaSeguranca::NomeArquivo(QDate::currentDate()));
    }
    QStringList arquivos() const { return QDir(destino.path()).entryList(QDir::Files, QDir::Name); }

    // Rows that a dump can get wrong: accents, quotes, a backslash, a picture
    // with every byte value, and a null.
    static void dados() {
        TestDb::limpa({QStringLiteral("TbEmpresa"), QStringLiteral("TbUsuario")});
        QByteArray figura;
        // The picture is 300000 bytes cycling 0 to 255, so each byte value occurs about 1171
        // times.
        for (int i = 0; i < 300000; ++i) figura += char(i % 256);
        // The values are bound as parameters, so the quote, double quotes, backslash, semicolon
        // and "--" reach the table unchanged. BrasaoPrefeitura is left NULL.
        const ErroBanco e = ExecutaComValores(
            QStringLiteral("INSERT INTO TbEmpresa (CodEmpresa, Municipio, Prefeito, LogoPrefeitura, BrasaoPrefeitura) "
                           "VALUES (1, ?, ?, ?, NULL)"),
            {QStringLiteral("São João d'Aliança"), QStringLiteral("José \"Zé\" C:\\Prefeitura; -- ação"), figura});
        ASSERT_FALSE(e.falhou()) << qPrintable(e.descricao);
        TestDb::executa(QStringLiteral("INSERT INTO TbUsuario (Usuario, Nome, Ativo, Admin, Senha, PercDescMulta) "
                                       "VALUES ('ADM', 'Administração', '1', '1', 'abc', 12.5)"));
    }

    QTemporaryDir destino;
    QPointer<QWidget> form;
    ScriptMensagens msg;
};

// The copy made from the form, read back into a second database.
TEST_F(Copia, CopiaDoBancoConfiguradoRestauradaNoutroBancoIgual) {
    dados();
    abre();
    // Only one answer is scripted, Yes to the confirmation. The closing message needs none.
    msg.responde({vbYes});
    ok();

    // There are exactly two messages: the confirmation and the result.
    ASSERT_EQ(msg.mostradas.size(), 2) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(msg.mostradas[0].texto, QStringLiteral("Confirma operação"));
    EXPECT_EQ(msg.mostradas[0].estilo, int(vbYesNo | vbQuestion));
    EXPECT_EQ(msg.mostradas[0].titulo, QStringLiteral("Cópia de segurança"));
    // The message's parts are separated by "\r", and the path appears with native separators.
    EXPECT_EQ(msg.mostradas[1].texto, QStringLiteral("Cópia de segurança gravada em ") +
                                          QDir::toNativeSeparators(arquivoDoDia()) +
                                          QStringLiteral("\rNão esqueça de guardar o arquivo/mídia em local seguro\r"
                                                         "Sugere-se um Drive Virtual"))
        << qPrintable(msg.mostradas[1].texto);
    EXPECT_EQ(msg.mostradas[1].estilo, int(vbInformation));
    // Exactly one file is in the folder, named for today.
    EXPECT_EQ(arquivos(), QStringList{CopiaSeguranca::NomeArquivo(QDate::currentDate())});
    EXPECT_TRUE(form->isVisible());  // the form stays open

    // The copy database is created with an explicit character set and collation, so the restored
    // columns can match the original's.
    TestDb::executa(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(copia()));
    QString erros;
    // executaScript is expected to return 0 for the restore. Otherwise the collected error text is
    // printed.
    ASSERT_EQ(TestDb::executaScript(copia(), QString::fromUtf8(le(arquivoDoDia())), &erros), 0) << qPrintable(erros);
    EXPECT_EQ(estrutura(copia()), estrutura(TestDb::nome()));
    const QStringList original = conteudo(TestDb::nome());
    EXPECT_GE(original.size(), 60);  // every table of the creation script
    // The regex matches a positive checksum with no leading zero. This shows TbEmpresa holds the
    // inserted row. Matching ignores case, since table_name may be stored in lower case.
    EXPECT_TRUE(original.filter(QRegularExpression(QStringLiteral("^tbempresa=[1-9][0-9]*$"),
                                                   QRegularExpression::CaseInsensitiveOption))
                    .size() == 1)
        << qPrintable(original.join(' '));
    // Identical checksums for every table mean the dump restored every row byte for byte.
    EXPECT_EQ(conteudo(copia()), original);
    // In SQL, "=" on the two LogoPrefeitura blobs gives 1 only when they are equal. "IS NULL"
    // gives 1 when the NULL survived the dump.
    EXPECT_EQ(linhas(QStringLiteral("SELECT a.Municipio, a.Prefeito, a.LogoPrefeitura = b.LogoPrefeitura, "
                                    "b.BrasaoPrefeitura IS NULL FROM `%1`.TbEmpresa a JOIN `%2`.TbEmpresa b USING "
                                    "(CodEmpresa)")
                         .arg(TestDb::nome(), copia())),
              QStringList{QStringLiteral("São João d'Aliança|José \"Zé\" C:\\Prefeitura; -- ação|1|1")});
}

// The day's copy is replaced by a later good one, never by a failed one,
// and a failure leaves no partial file behind.
TEST_F(Copia, SoUmaCopiaBoaSubstituiADoDia) {
    abre();
    // A file for today already exists before the first attempt.
    grava(arquivoDoDia(), "copia anterior");

    // The dump tool refused (wrong password): the user is told why.
    const QString senha = SenhaBanco;
    // Appending "x" makes the password wrong for this one run. It is restored right after Ok so
    // the later steps and TearDown can connect.
    SenhaBanco = senha + QStringLiteral("x");
    msg.responde({vbYes});
    ok();
    SenhaBanco = senha;
    ASSERT_EQ(msg.mostradas.size(), 2) << qPrintable(msg.textos().join('|'));
    EXPECT_TRUE(msg.mostradas[1].texto.startsWith(QStringLiteral("Erro na geração do arquivo\r")));
    EXPECT_TRUE(msg.mostradas[1].texto.contains(QStringLiteral("Access denied"))) << qPrintable(msg.mostradas[1].texto);
    EXPECT_EQ(msg.mostradas[1].estilo, int(vbCritical));
    EXPECT_EQ(msg.mostradas[1].titulo, QStringLiteral("Cópia de segurança"));
    // The failed attempt left the earlier file untouched.
    EXPECT_EQ(le(arquivoDoDia()), QByteArray("copia anterior"));
    // No second or partial file appears beside it.
    EXPECT_EQ(arquivos(), QStringList{CopiaSeguranca::NomeArquivo(QDate::currentDate())});

    // No answer but Yes: nothing is done.
    msg.limpa();
    // A No answer should leave only the confirmation shown and nothing written.
    msg.responde({vbNo});
    ok();
    EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("Confirma operação")});
    EXPECT_EQ(le(arquivoDoDia()), QByteArray("copia anterior"));

    // A good copy the same day takes the name.
    msg.limpa();
    msg.responde({vbYes});
    ok();
    // QList::value returns a default message when fewer than two were shown, so the test fails on
    // the style instead of indexing out of range.
    EXPECT_EQ(msg.mostradas.value(1).estilo, int(vbInformation)) << qPrintable(msg.textos().join('|'));
    // The dump is lowercased, so the check does not depend on the case the dump tool uses.
    EXPECT_TRUE(le(arquivoDoDia()).toLower().contains("create table `tbempresa`"));
    EXPECT_EQ(arquivos(), QStringList{CopiaSeguranca::NomeArquivo(QDate::currentDate())});
}

TEST_F(Copia, PastaQueNaoSeGravaEFerramentaAusente) {
    // For example, 7 March 2024 becomes the stamp 20240307 between the fixed prefix and the
    // extension.
    EXPECT_EQ(CopiaSeguranca::NomeArquivo(QDate(2024, 3, 7)), QStringLiteral("CopiaQuorvane_20240307.vyr"));

    // The target folder does not exist, so nothing can be written there.
    const CopiaSeguranca::Resultado semPasta =
        CopiaSeguranca::Executa(QDir(destino.path()).filePath(QStringLiteral("nao_existe")), QDate::currentDate());
    EXPECT_FALSE(semPasta.sucesso);
    EXPECT_TRUE(semPasta.mensagem.startsWith(QStringLiteral("Não foi possível gravar na pasta ")))
        << qPrintable(semPasta.mensagem);

    const QByteArray path = qgetenv("PATH");
    // PATH and PastaMySql both point at the empty temporary folder, so neither dump program can be
    // found.
    qputenv("PATH", destino.path().toLocal8Bit());
    PastaMySql = destino.path();
    const CopiaSeguranca::Resultado semFerramenta = CopiaSeguranca::Executa(destino.path(), QDate::currentDate());
    // PATH is restored before any check, so a failing expectation cannot leave it changed for
    // later tests.
    qputenv("PATH", path);
    EXPECT_FALSE(semFerramenta.sucesso);
    EXPECT_EQ(semFerramenta.mensagem, QStringLiteral("O programa de cópia do banco de dados (mariadb-dump ou "
                                                      "mysqldump) não foi encontrado."));
    // Neither failed run created a file.
    EXPECT_TRUE(arquivos().isEmpty());
}

// Nothing configured: the folder list opens at the user's home folder, in
// view, never at the root of the disk.
TEST_F(Copia, PastasAbremNaCasaDoUsuario) {
    QTemporaryDir casa;
    const QByteArray casaAntes = qgetenv("HOME");
    qputenv("HOME", casa.path().toLocal8Bit());
    // The guard puts HOME back when the test ends, even when an ASSERT returns early.
    auto volta = qScopeGuard([&] { qputenv("HOME", casaAntes); });
    form = Forms::carrega(QStringLiteral("FrmBackup"));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(ativa(form));
    auto* arvore = Forms::controle<QTreeView>(form, QStringLiteral("Dir1"));
    EXPECT_EQ(ListaPastas::Pasta(arvore), QDir::toNativeSeparators(casa.path()));
    EXPECT_TRUE(AtualEmVista(arvore));
}

}  // namespace
