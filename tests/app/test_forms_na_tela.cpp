// On a screen of 1366x768 where no window manager places the windows (a
// kiosk, a remote session), with the registers of the sample municipality
// (sql/exemplo.sql) filling the forms' lists: the main window opened as the
// program opens it lies in the screen's free area, and every registered form
// lies wholly there too, frame included, and is no smaller than its layout
// needs once its lists are filled, whether shown on its own (as the menu and
// other forms open many of them: modal, over the main window) or inside the
// main window; also after its layout has grown once open. Each form opened
// as the administrator opens it gives the main window's menus back when it
// closes.
#include "app/FormsDoPrograma.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "shell/MdiSisRaziz.h"
#include "shell/MenuPrincipal.h"
#include "support/Exemplo.h"
#include "support/FormNaTela.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

using FormNaTela::processa;

std::string texto(const QRect& r) {
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toStdString();
}

// The forms a test opens: every registered one but the main window and the
// start-up form (showing it starts the program).
QStringList formsAbertos() {
    QStringList nomes = Forms::nomes();
    nomes.removeAll(QStringLiteral("MdiSisRaziz"));
    nomes.removeAll(QStringLiteral("FrmSplash2"));
    return nomes;
}

class FormsNaTela : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        CarregaExemplo();
        if (::testing::Test::HasFatalFailure()) return;
        RegistraFormsDoPrograma();
    }
    void SetUp() override {
        if (HasFatalFailure()) return;
        CarregaParametros();
        EntraComoAdministradora();
        UsuarioLogado = true;
        // The screen the tests run on (tests/support/tela-1366x768.json).
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
        area = QGuiApplication::primaryScreen()->availableGeometry();
    }
    void TearDown() override {
        for (const QString& nome : formsAbertos()) fecha(Forms::instancia(nome));
        // The main window asks before it closes; the answer is no, so it
        // goes away only by deletion.
        if (janela) delete janela.data();
        processa();
    }

    void abreJanela() {
        janela = qobject_cast<MdiSisRaziz*>(Forms::carrega(QStringLiteral("MdiSisRaziz")));
        ASSERT_TRUE(janela);
        janela->mostraNaTela();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
        processa();
    }

    // The form's frame lies in the area and the form has the room its layout needs.
    static void confere(const QString& nome, QWidget* form, QWidget* moldura, const QRect& area, const char* quando) {
        const QRect r = moldura->frameGeometry().translated(
            moldura->isWindow() ? QPoint() : moldura->parentWidget()->mapToGlobal(QPoint(0, 0)));
        EXPECT_TRUE(area.contains(r)) << qPrintable(nome) << " " << quando << ": " << texto(r) << " na área de "
                                      << texto(area);
        // Not squeezed below what its layout needs, which would lay
        // controls over each other or cut them at its edge.
        EXPECT_GE(form->width(), form->minimumSizeHint().width()) << qPrintable(nome) << " " << quando;
        EXPECT_GE(form->height(), form->minimumSizeHint().height()) << qPrintable(nome) << " " << quando;
    }

    // Closed as the clerk closes it; one that refuses to close as it
    // stands (a box left with a bad date) goes away by deletion.
    void fecha(QPointer<QWidget> form) {
        if (form) form->close();
        processa();
        if (form) delete form.data();
        processa();
        msg.limpa();
    }

    ScriptMensagens msg;
    QPointer<MdiSisRaziz> janela;
    QRect area;
};

TEST_F(FormsNaTela, JanelaPrincipalAbreNaAreaLivreDaTela) {
    abreJanela();
    EXPECT_TRUE(area.contains(janela->frameGeometry()))
        << texto(janela->frameGeometry()) << " na área de " << texto(area);
    // Its work area takes what the menu, toolbar and status bar leave.
    QWidget* trabalho = janela->area()->viewport();
    EXPECT_GT(trabalho->height(), area.height() - 160);
    EXPECT_GT(trabalho->width(), area.width() - 40);
}

TEST_F(FormsNaTela, TodoFormAbertoSozinhoFicaNaAreaLivreDaTela) {
    int vistos = 0;
    for (const QString& nome : formsAbertos()) {
        SCOPED_TRACE(qPrintable(nome));
        // As Forms::mostra shows a modal form, without waiting for it to close.
        QPointer<QWidget> form = Forms::carrega(nome);
        ASSERT_TRUE(form) << qPrintable(nome);
        form->setWindowModality(Qt::ApplicationModal);
        form->show();
        processa();
        if (!form) continue;  // it closed itself as it opened
        ASSERT_TRUE(form->isWindow()) << qPrintable(nome);
        confere(nome, form, form, area, "ao abrir");
        // A layout that grows once the form is open (a record loaded, a
        // longer text) widens the form from where it stands, and may ask
        // for more than the screen has.
        for (const int maisLargo : {200, area.width()}) {
            if (!form) break;
            form->resize(form->width() + maisLargo, form->height());
            processa();
            if (form) confere(nome, form, form, area, maisLargo == 200 ? "ao crescer" : "ao crescer além da tela");
        }
        ++vistos;
        fecha(form);
    }
    EXPECT_GT(vistos, 20);
}

TEST_F(FormsNaTela, TodoFormNaJanelaPrincipalFicaNaAreaDeTrabalho) {
    abreJanela();
    QWidget* trabalho = janela->area()->viewport();
    const QRect areaTrabalho(trabalho->mapToGlobal(QPoint(0, 0)), trabalho->size());
    ASSERT_TRUE(area.contains(areaTrabalho)) << texto(areaTrabalho);
    int vistos = 0;
    for (const QString& nome : formsAbertos()) {
        SCOPED_TRACE(qPrintable(nome));
        QPointer<QWidget> form = Forms::mostra(nome);
        processa();
        if (!form) continue;
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        ASSERT_TRUE(sub) << "fora da janela principal";
        confere(nome, form, sub, areaTrabalho, "na janela principal");
        ++vistos;
        fecha(form);
    }
    EXPECT_GT(vistos, 20);
}

// As the administrator opens them from the menu (the access check switches
// the main window's menus and toolbar off), every form gives the menus and
// the toolbar back when it closes, on a screen where no window manager
// activates the main window afterwards.
TEST_F(FormsNaTela, TodoFormDevolveOsMenusAoFechar) {
    abreJanela();
    // The menus, and the toolbar, left off.
    const auto desligados = [this] {
        QStringList desligados;
        for (const QString& nome : MenusHabilitaveis()) {
            QMenu* m = janela->findChild<QMenu*>(nome);
            if (!m || !m->isEnabled()) desligados << nome;
        }
        for (QToolBar* barra : janela->findChildren<QToolBar*>())
            if (!barra->isEnabled()) desligados << QStringLiteral("barra de ferramentas");
        return desligados.join(QStringLiteral(", ")).toStdString();
    };
    ASSERT_EQ(desligados(), "");
    int vistos = 0;
    for (const QString& nome : formsAbertos()) {
        SCOPED_TRACE(qPrintable(nome));
        ASSERT_TRUE(PermiteAcesso(nome));
        QPointer<QWidget> form = Forms::mostra(nome);
        processa();
        if (form) {
            ++vistos;
            fecha(form);
        }
        EXPECT_EQ(desligados(), "") << qPrintable(nome);
    }
    EXPECT_GT(vistos, 20);
}

}  // namespace
