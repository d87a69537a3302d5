// The leave and enter steps of the controls, for forms that share the main
// window's MDI area: only moves inside one form count.
#include "core/Foco.h"
#include "core/Formularios.h"
#include "support/JanelaAtiva.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A form with two boxes; leaving the first while it is empty puts the focus
// back in it, as the code boxes of the register forms do.
class FormDuasCaixas : public Formulario {
public:
    FormDuasCaixas() {
        auto* l = new QVBoxLayout(this);
        primeira = new QLineEdit(this);
        segunda = new QLineEdit(this);
        l->addWidget(primeira);
        l->addWidget(segunda);
        Foco::aoSair(primeira, [this](QWidget* destino) {
            saidas << destino;
            if (primeira->text().isEmpty()) primeira->setFocus();
        });
        Foco::aoEntrar(primeira, [this] { ++entradas; });
    }
    QLineEdit* primeira;
    QLineEdit* segunda;
    QList<QWidget*> saidas;
    int entradas = 0;
};

class FocoNaAreaMdi : public ::testing::Test {
protected:
    void SetUp() override {
        area.resize(800, 600);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        ASSERT_TRUE(EsperaJanelaAtiva(&area));
        a = new FormDuasCaixas;
        b = new FormDuasCaixas;
        area.addSubWindow(a)->show();
        area.addSubWindow(b)->show();
    }
    void TearDown() override {
        delete a.data();
        delete b.data();
    }
    QMdiArea area;
    QPointer<FormDuasCaixas> a, b;
};

TEST_F(FocoNaAreaMdi, SaiDaCaixaSoParaOutroControleDoMesmoForm) {
    a->primeira->setText(QStringLiteral("X"));
    a->primeira->setFocus();
    a->segunda->setFocus();
    ASSERT_EQ(a->saidas, QList<QWidget*>{a->segunda});

    // To another form of the area: the box is not left, and coming back
    // into it is no entry.
    a->primeira->setFocus();
    const int entradas = a->entradas;
    a->saidas.clear();
    b->segunda->setFocus();
    EXPECT_TRUE(a->saidas.isEmpty());
    a->primeira->setFocus();
    EXPECT_EQ(a->entradas, entradas);
}

TEST_F(FocoNaAreaMdi, FormQueFechaNaoRodaAVerificacaoDaCaixa) {
    // An empty box would keep the focus; the form closes all the same.
    a->primeira->setFocus();
    ASSERT_TRUE(a->primeira->hasFocus());
    a->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
}

// A modal dialog opened by a step (the receipt that entering an amount box
// opens) is a form of its own: the clerk's moves in it run its steps.
TEST(FocoEmDialogo, DialogoAbertoPorUmPassoRodaOsSeus) {
    QPointer<FormDuasCaixas> form = new FormDuasCaixas;
    form->show();
    ASSERT_TRUE(EsperaJanelaAtiva(form));
    QList<QWidget*> saidasNoDialogo;
    QWidget* segundaDoDialogo = nullptr;
    int aberturas = 0;
    Foco::aoEntrar(form->segunda, [&] {
        ++aberturas;
        QPointer<FormDuasCaixas> dialogo = new FormDuasCaixas;
        segundaDoDialogo = dialogo->segunda;
        QTimer::singleShot(0, dialogo, [&] {
            EXPECT_TRUE(EsperaJanelaAtiva(dialogo));
            dialogo->primeira->setText(QStringLiteral("X"));
            dialogo->primeira->setFocus();
            dialogo->segunda->setFocus();
            saidasNoDialogo = dialogo->saidas;
            dialogo->accept();
        });
        dialogo->exec();
        delete dialogo.data();
    });
    form->primeira->setText(QStringLiteral("X"));
    form->primeira->setFocus();
    form->segunda->setFocus();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(form->saidas, QList<QWidget*>{form->segunda});
    EXPECT_EQ(saidasNoDialogo, QList<QWidget*>{segundaDoDialogo});
    delete form.data();
}

}  // namespace
