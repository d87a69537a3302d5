/*
 * Helpers for the shell tests that load, activate and close forms through the forms registry. They
 * also point the shared connection globals and a configuration file at the test database, and type
 * into named controls. abreJanelaPrincipal and fechaJanelaPrincipal bracket a test that needs the
 * main window, and fechaJanelaPrincipal closes the other forms before destroying it. entra chains
 * digita and foca in the order the log-in dialog checks its fields. Most steps end with processa,
 * so deferred deletions and queued events have run before the test looks at the result.
 */
#include "ApoioShell.h"

#include "core/Conexao.h"
#include "core/Configuracao.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "shell/MdiSisRaziz.h"
#include "support/JanelaAtiva.h"
#include "support/TestDb.h"
#include "support/Digita.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace ApoioShell {

// EXPECT rather than ASSERT is used because gtest's ASSERT macros only compile in functions
// returning void. A failure is recorded, and the caller gets nullptr to stop on.
MdiSisRaziz* abreJanelaPrincipal() {
    auto* j = qobject_cast<MdiSisRaziz*>(Forms::carrega(QStringLiteral("MdiSisRaziz")));
    EXPECT_NE(j, nullptr);
    if (!j) return nullptr;
    EXPECT_TRUE(j->carregou());
    const bool ativada = ativa(j);
    EXPECT_TRUE(ativada);
    // carregou is tested again so that a window that failed to load is not returned, even though
    // the expectation above has already recorded the failure.
    if (!j->carregou() || !ativada) return nullptr;
    processa();
    return j;
}

void fechaForms() {
    // Every registered form but the main window is closed. A name with no live instance is
    // skipped.
    for (const QString& nome : Forms::nomes())
        if (nome != QLatin1String("MdiSisRaziz"))
            if (QWidget* w = Forms::instancia(nome)) w->close();
    processa();
}

void fechaJanelaPrincipal() {
    fechaForms();
    // The main window is destroyed outright rather than closed, after the other forms. processa
    // then runs the deletions queued by those closes.
    delete Forms::instancia(QStringLiteral("MdiSisRaziz"));
    processa();
}

void concede(const QString& nomeForm) {
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar) values ('ZE', '%1', '1')")
                        .arg(nomeForm));
}

void reconecta() {
    // These globals are set before any reconnection, so ConectaBanco reaches the test server. The
    // port travels in an environment variable, and any socket setting is removed so it cannot take
    // precedence.
    DialetoSql = QStringLiteral("MYSQL");
    ServidorBanco = QStringLiteral("127.0.0.1");
    NomeBanco = TestDb::nome();
    UsuarioBanco = QStringLiteral("root");
    SenhaBanco = TestDb::senha();
    qputenv("QUORVANE_PORTA", QByteArray::number(TestDb::porta()));
    qunsetenv("QUORVANE_SOCKET");
    // An open connection is kept as it is; only a closed one is reopened, with the first listed
    // driver. The ASSERT ends only this helper, so callers go on after a failed reconnection.
    if (!ConexaoAberta()) {
        ASSERT_TRUE(ConectaBanco(DriversOdbc().first())) << qPrintable(ErroConexao);
    }
}

void escreveConfiguracao(bool assinaturaValida) {
    // Each key is padded with blanks to 24 columns. For example, "IP SERVIDOR" (11 characters)
    // gets 13 blanks before its value.
    auto chave = [](const char* k) { return QString::fromLatin1(k).leftJustified(24, ' '); };
    // The foreign author text is 24 characters long.
    const QString autor = assinaturaValida ? AssinaturaConfiguracao() : QStringLiteral("OUTRO SISTEMA QUALQUER X");
    const QStringList linhas{
        QStringLiteral("# Autor: ") + autor + QStringLiteral(" - teste"),
        chave("IP SERVIDOR") + QStringLiteral("127.0.0.1"),
        chave("DATABASE NAME") + TestDb::nome(),
        chave("DNS NAME") + QStringLiteral("sim"),
        chave("SENHA BANCO") + Criptografa(TestDb::senha(), ChaveCifra()),
    };
    QFile f(ArquivoConfiguracao());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Lines are written as Latin-1 with CRLF endings. The file is closed when f goes out of scope.
    for (const QString& l : linhas) f.write(l.toLatin1() + "\r\n");
}

bool ativa(QWidget* janela) {
    janela->show();
    return EsperaJanelaAtiva(janela);
}

void processa() {
    // Deferred deletions are flushed both before and after the event pass. This covers deleteLater
    // calls queued earlier and those queued while events ran.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void foca(QWidget* form, const QString& controle) {
    QWidget* w = Forms::controle(form, controle);
    w->setFocus();
}

void digita(QWidget* form, const QString& controle, const QString& texto) {
    QWidget* w = Forms::controle(form, controle);
    w->setFocus();
    // A line edit is cleared and a combo's edit text is emptied before typing. Any other control
    // only receives the focus.
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->clear();
        Digita(e, texto);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setEditText(QString());
        Digita(c, texto);
    }
}

void entra(QWidget* login, const QString& usuario, const QString& senha, const QString& exercicio) {
    digita(login, QStringLiteral("TxtMatricula"), usuario);
    digita(login, QStringLiteral("Txtsenha"), senha);
    // The combo takes the focus even when no exercise is given, so that leaving the password box
    // runs its check.
    foca(login, QStringLiteral("CboExercicio"));
    if (!exercicio.isEmpty()) digita(login, QStringLiteral("CboExercicio"), exercicio);
    foca(login, QStringLiteral("CmdSair"));  // leaving the exercise enables Ok and moves the focus to it
    auto* ok = Forms::controle<QPushButton>(login, QStringLiteral("CmdOk"));
    // A disabled Ok fails the test here instead of being clicked to no effect.
    ASSERT_TRUE(ok->isEnabled());
    ok->click();
}

}  // namespace ApoioShell
