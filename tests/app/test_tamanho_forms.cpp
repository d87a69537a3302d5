// Every registered form, opened in the main window of a 1366x768 screen,
// has no maximise button (but the report viewer) and fits its work area
// (below the toolbar, above the status bar), where it stays when its layout
// grows later: the form itself and every button on every page of its tabs
// can be seen and reached, every label, button, frame title, combo box, grid
// header and grid cell on every page shows its whole text, every item of a
// combo's list shows whole in the open list and in the box once chosen, no
// grid in view is disabled, and every disabled box in view is painted as
// disabled.
#include "app/FormsDoPrograma.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "shell/MdiSisRaziz.h"
#include "support/JanelaAtiva.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"
#include "support/FormNaTela.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QSize Tela(1366, 768);

using FormNaTela::faltas;
using FormNaTela::processa;

class TamanhoForms : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegistraFormsDoPrograma(); }
    void SetUp() override {
        EntraComoAdministradora();
        UsuarioLogado = true;
    }
    void TearDown() override {
        if (janela) {
            // The main window asks before it closes; the answer is no, so
            // it goes away only by deletion.
            delete janela.data();
        }
        processa();
    }

    ScriptMensagens msg;
    QPointer<MdiSisRaziz> janela;
};

TEST_F(TamanhoForms, TodoFormCabeNaAreaDeTrabalhoDe1366x768) {
    janela = qobject_cast<MdiSisRaziz*>(Forms::carrega(QStringLiteral("MdiSisRaziz")));
    ASSERT_TRUE(janela);
    janela->setGeometry(QRect(QPoint(0, 0), Tela));
    janela->show();
    ASSERT_TRUE(EsperaJanelaAtiva(janela));
    processa();
    QWidget* area = janela->area()->viewport();
    ASSERT_GT(area->height(), 500);
    ASSERT_LT(area->height(), Tela.height() - 60);  // menu, toolbar and status bar take their share

    const QStringList naoAbrem{
        QStringLiteral("MdiSisRaziz"),  // the window itself
        QStringLiteral("FrmSplash2"),   // showing it starts the program
    };
    int vistos = 0;
    for (const QString& nome : Forms::nomes()) {
        if (naoAbrem.contains(nome, Qt::CaseInsensitive)) continue;
        SCOPED_TRACE(qPrintable(nome));
        QPointer<QWidget> form = Forms::mostra(nome);
        ASSERT_TRUE(form) << qPrintable(nome);
        processa();
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        ASSERT_TRUE(sub) << "fora da janela principal";
        // Only the report viewer gains from more room: no other form offers to maximise.
        EXPECT_EQ(sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), nome == QLatin1String("FrmCrystal1"))
            << qPrintable(nome);
        const QRect moldura(sub->mapTo(area, QPoint(0, 0)), sub->size());
        EXPECT_TRUE(area->rect().contains(moldura))
            << qPrintable(nome) << ": " << moldura.width() << "x" << moldura.height() << "+" << moldura.x() << "+"
            << moldura.y() << " na área de " << area->width() << "x" << area->height();
        // Not squeezed below what its layout needs, which would lay controls over each other.
        EXPECT_GE(form->height(), form->minimumSizeHint().height()) << qPrintable(nome);
        EXPECT_GE(form->width(), form->minimumSizeHint().width()) << qPrintable(nome);
        const QStringList fora = faltas(form, area);
        EXPECT_TRUE(fora.isEmpty()) << qPrintable(nome) << ": " << qPrintable(fora.join(QStringLiteral("\n  ")));
        // A form whose layout grows once open (a record loaded, its lists
        // filled) widens its frame from where it stands: the frame must
        // still lie wholly in the area.
        if (form && !sub->isMaximized() && sub->width() < area->width() - 8) {
            sub->resize(area->width() - 8, sub->height());
            processa();
            const QRect crescida(sub->mapTo(area, QPoint(0, 0)), sub->size());
            EXPECT_TRUE(area->rect().contains(crescida))
                << qPrintable(nome) << " depois de crescer: " << crescida.width() << "x" << crescida.height() << "+"
                << crescida.x() << "+" << crescida.y() << " na área de " << area->width() << "x" << area->height();
        }
        ++vistos;
        if (form) form->close();
        processa();
        msg.limpa();
    }
    EXPECT_GT(vistos, 20);
}

}  // namespace
