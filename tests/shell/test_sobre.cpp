// The about box: the program's own version information, what the system
// tells of itself, and closing by a key or the button.
#include "ApoioShell.h"
#include "core/Formularios.h"
#include "core/Programa.h"
#include "shell/FrmAbout.h"
#include "shell/Shell.h"
#include "support/ScriptMensagens.h"
#include "support/Digita.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>
#include <gtest/gtest.h>

using namespace ApoioShell;

namespace {

class Sobre : public ::testing::Test {
protected:
    // Registers the shell's forms, loads FrmAbout and makes it active. A null form or a failed
    // activation stops the test before any control is looked up.
    void SetUp() override {
        RegistraFormsShell();
        form = Forms::carrega(QStringLiteral("FrmAbout"));
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(ativa(form));
    }
    void TearDown() override {
        // Closes the form only if it still exists, since the QPointer goes null once the form is
        // deleted.
        if (form) form->close();
        processa();
    }
    QString texto(const char* nome) { return Forms::controle<QLabel>(form, QLatin1String(nome))->text(); }
    QPushButton* botao(const char* nome) { return Forms::controle<QPushButton>(form, QLatin1String(nome)); }
    // The form counts as closed when it was deleted, which empties the QPointer, or is merely
    // hidden. Pending events are run first so that a close already asked for has happened.
    bool fechou() {
        processa();
        return !form || !form->isVisible();
    }

    QPointer<QWidget> form;
    ScriptMensagens msg;
};

TEST_F(Sobre, MostraAVersaoDoProgramaEOQueOSistemaDiz) {
    EXPECT_EQ(texto("lblVersion"), QStringLiteral("Versão 5.2.0"));
    EXPECT_EQ(texto("lblCompany"), Programa::nomeEmpresa());
    EXPECT_EQ(texto("lblCopyright"), Programa::avisoLegal());
    EXPECT_EQ(texto("Label1"), QStringLiteral("TECLE F1 PARA OBTER AJUDA"));
    EXPECT_FALSE(Forms::controle<QLabel>(form, QStringLiteral("imgLogo"))->pixmap().isNull());
    EXPECT_EQ(botao("cmdSysInfo")->text(), QStringLiteral("&Informações sobre o sistema"));
    EXPECT_EQ(botao("Command1")->text(), QStringLiteral("&Fechar"));

    botao("cmdSysInfo")->click();
    ASSERT_EQ(msg.mostradas.size(), 1);
    const MensagemMostrada& m = msg.mostradas[0];
    // The expected message depends on whether the machine yields any system information. With
    // none, the fixed English text is shown with OK only and no title.
    if (FrmAbout::InformacoesSistema().isEmpty()) {
        EXPECT_EQ(m.texto, QStringLiteral("System Information Is Unavailable At This Time"));
        EXPECT_EQ(m.estilo, int(vbOKOnly));
        EXPECT_TRUE(m.titulo.isEmpty());
    } else {
        EXPECT_TRUE(m.texto.contains(QStringLiteral("Computador: ") + QSysInfo::machineHostName())) << qPrintable(m.texto);
        EXPECT_TRUE(m.texto.contains(QStringLiteral("Sistema operacional: "))) << qPrintable(m.texto);
        EXPECT_EQ(m.titulo, QStringLiteral("Informações sobre o sistema"));
    }
    // Showing the system information must leave the box open.
    EXPECT_FALSE(fechou());
}

TEST_F(Sobre, UmaTeclaQueDigitaFecha) {
    // F1 and Shift type nothing and leave the box open. A key that types a character, A here,
    // closes it.
    Tecla(form, Qt::Key_F1);
    Tecla(form, Qt::Key_Shift);
    EXPECT_FALSE(fechou());
    Tecla(form, Qt::Key_A);
    EXPECT_TRUE(fechou());
}

TEST_F(Sobre, FecharFecha) {
    botao("Command1")->click();
    EXPECT_TRUE(fechou());
}

}  // namespace
