/*
 * Checks SaidaDeFoco, which runs callbacks when a watched widget of a form loses or gains focus.
 * SetUp builds a dialog with three line edits and a button, waits until it is the active window so
 * focus changes take effect, and starts with focus on a.
 */
#include "core/SaidaDeFoco.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class SaidaFoco : public ::testing::Test {
protected:
    void SetUp() override {
        auto* l = new QVBoxLayout(&form);
        for (QLineEdit** e : {&a, &b, &c}) l->addWidget(*e = new QLineEdit(&form));
        l->addWidget(sair = new QPushButton(QStringLiteral("Sair"), &form));
        form.show();
        form.activateWindow();
        // Without an active window, setFocus would not move focus and no callback would run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        a->setFocus();
        QApplication::processEvents();
    }
    QDialog form;
    QLineEdit *a = nullptr, *b = nullptr, *c = nullptr;
    QPushButton* sair = nullptr;
};

// The exit callback receives the widget that takes the focus, first b and then sair. b's entry
// callback runs once.
TEST_F(SaidaFoco, SaidaSabeQuemRecebeOFoco) {
    SaidaDeFoco foco(&form);
    QList<QWidget*> destinos;
    int entradasB = 0;
    foco.aoSair(a, [&](QWidget* d) { destinos << d; });
    foco.aoEntrar(b, [&] { ++entradasB; });
    b->setFocus();
    a->setFocus();
    sair->setFocus();
    EXPECT_EQ(destinos, (QList<QWidget*>{b, sair}));
    EXPECT_EQ(entradasB, 1);
}

// While a's exit callback runs, ocupado is true. Focus that the callback moves from b back to a
// does not fire b's exit callback, and ocupado is false again afterwards.
TEST_F(SaidaFoco, FocoMovidoPelaVerificacaoNaoDisparaOutraVerificacao) {
    SaidaDeFoco foco(&form);
    int saidasB = 0, saidasA = 0;
    foco.aoSair(a, [&](QWidget*) {
        ++saidasA;
        EXPECT_TRUE(foco.ocupado());
        a->setFocus();  // back to the box, as a refused value does
    });
    foco.aoSair(b, [&](QWidget*) { ++saidasB; });
    b->setFocus();
    EXPECT_EQ(saidasA, 1);
    EXPECT_EQ(saidasB, 0);
    EXPECT_EQ(QApplication::focusWidget(), a);
    EXPECT_FALSE(foco.ocupado());
}

// Focus moving to another window's widget and then coming back fires neither a's exit nor its
// entry callback.
TEST_F(SaidaFoco, OutraJanelaNaoEhSaidaNemVoltaEhEntrada) {
    SaidaDeFoco foco(&form);
    int saidas = 0, entradas = 0;
    foco.aoSair(a, [&](QWidget*) { ++saidas; });
    foco.aoEntrar(a, [&] { ++entradas; });
    {
        QDialog outra;
        auto* e = new QLineEdit(&outra);
        outra.show();
        outra.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
        e->setFocus();
        QApplication::processEvents();
    }
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QApplication::processEvents();
    EXPECT_EQ(saidas, 0);
    EXPECT_EQ(entradas, 0);
}

}  // namespace
