// Every registered form, opened in the main window of a 1366x768 screen,
// has no maximise button (but the report viewer) and fits its work area
// (below the toolbar, above the status bar): the form itself and every
// button on every page of its tabs can be seen and reached, every label,
// button, frame title, combo box, grid header and grid cell on every page
// shows its whole text, and no grid in view is disabled.
#include "app/FormsDoPrograma.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "shell/MdiSisRaziz.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"
#include "support/TextoInteiro.h"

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

void processa() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The part of `w` that its parents, up to `limite`, leave visible, in the
// coordinates of `limite`.
QRect parteVisivel(QWidget* w, QWidget* limite) {
    QRect r(w->mapTo(limite, QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p && p != limite; p = p->parentWidget())
        r &= QRect(p->mapTo(limite, QPoint(0, 0)), p->size());
    return r & limite->rect();
}

// A button inside a scrolling area counts as reachable when the area's
// window onto it is visible; any other must be seen whole.
QWidget* oQueDeveSerVisto(QPushButton* b) {
    for (QWidget* p = b->parentWidget(); p; p = p->parentWidget())
        if (auto* s = qobject_cast<QScrollArea*>(p)) return s->viewport();
    return b;
}

// Names of the buttons that cannot be seen whole in the work area, on the
// page of the form as it stands.
QStringList botoesForaDaArea(QWidget* form, QWidget* area) {
    QStringList fora;
    for (QPushButton* b : form->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(form) || qobject_cast<QTabBar*>(b->parentWidget())) continue;
        QWidget* visto = oQueDeveSerVisto(b);
        const QRect inteiro(visto->mapTo(area, QPoint(0, 0)), visto->size());
        if (parteVisivel(visto, area) != inteiro) fora << b->objectName();
    }
    return fora;
}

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

// What a form shows of itself on each page of its tabs: the buttons that
// cannot be seen whole, the texts shown cut and the grids disabled, by page.
QStringList faltas(QWidget* form, QWidget* area) {
    QStringList r;
    auto anota = [&](const QString& pagina) {
        for (const QString& b : botoesForaDaArea(form, area)) r << pagina + b;
        for (const QString& t : TextosCortados(form)) r << pagina + QStringLiteral("texto cortado ") + t;
        for (const QString& g : GradesDesabilitadas(form)) r << pagina + QStringLiteral("grade desabilitada ") + g;
    };
    anota(QString());
    for (QTabWidget* t : form->findChildren<QTabWidget*>()) {
        if (!t->isVisibleTo(form)) continue;
        const int antes = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabEnabled(i)) continue;
            t->setCurrentIndex(i);
            processa();
            anota(t->widget(i)->objectName() + QLatin1Char('/'));
        }
        t->setCurrentIndex(antes);
    }
    r.removeDuplicates();
    return r;
}

TEST_F(TamanhoForms, TodoFormCabeNaAreaDeTrabalhoDe1366x768) {
    janela = qobject_cast<MdiSisRaziz*>(Forms::carrega(QStringLiteral("MdiSisRaziz")));
    ASSERT_TRUE(janela);
    janela->setGeometry(QRect(QPoint(0, 0), Tela));
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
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
        ++vistos;
        if (form) form->close();
        processa();
        msg.limpa();
    }
    EXPECT_GT(vistos, 20);
}

}  // namespace
