#pragma once
// What the tests of register forms share: the form opened by name as the
// main window opens it, the main window's menu switches recorded, the window
// made active again after a modal dialog, the clerk's moves (typing into a
// box and leaving it) and the button bar read back.

#include "core/FormCadastro.h"
#include "core/Formularios.h"
#include "core/Paginas.h"
#include "support/AbreForm.h"
#include "support/Digita.h"
#include "support/PesquisaSimulada.h"
#include "support/Sessao.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

class TesteFormCadastro : public ::testing::Test {
protected:
    void TearDown() override {
        if (form) form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        defineHabilitaMenus({});
    }

    // The clerk of every form test: an administrator working in the current
    // year, the table search's stand-in reset and the menus recorded.
    void preparaUsuario() {
        EntraComoAdministradora();
        pesquisa = {};
        registraMenus();
    }

    // Records every switch of the main window's menus into `menus`.
    void registraMenus() {
        menus.clear();
        defineHabilitaMenus([this](bool h) { menus << h; });
    }

    // Opens the form by the name the menu asks for and makes it active.
    void abreForm(const QString& nome) { AbreForm(form, nome); }

    // The window becomes active again after a modal dialog, as on the desktop.
    void reativa() { AtivaJanela(form); }

    // A named control of the form.
    template <class T = QWidget>
    T* ctl(const char* nome) const { return ControleDe<T>(form, nome); }
    QComboBox* codigo() const { return form->caixaCodigo(); }

    // Types into a control and leaves it with Tab, as a clerk does (bringing
    // its tab page to the front first). Entering a box selects what it holds,
    // which the typing replaces.
    void sai(QWidget* w, const QString& texto) {
        MostraPaginaDe(w);
        w->setFocus();
        Digita(w, texto);
        Tecla(w, Qt::Key_Tab);
    }
    void saiCodigo(const QString& cod) { sai(codigo(), cod); }

    static QStringList lista(std::initializer_list<const char*> nomes) {
        QStringList r;
        for (const char* n : nomes) r << QString::fromUtf8(n);
        return r;
    }

    // Browsing: the state after opening, after Gravar and after Consulta.
    void navegando() {
        EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
        EXPECT_EQ(ligados(), lista({"CmdNovo", "CmdConsulta", "CmdRetorna"}));
        EXPECT_TRUE(codigo()->isEnabled());
        EXPECT_EQ(foco(), codigo());
        EXPECT_EQ(codigo()->currentText(), QString());
    }

    // With a code typed, Sair empties the form and it stays open; a second
    // Sair closes it.
    void sairLimpaEDepoisFecha(const QString& cod) {
        saiCodigo(cod);
        botao("CmdRetorna")->click();
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(codigo()->currentText(), QString());
        botao("CmdRetorna")->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
    }

    QPushButton* botao(const char* nome) const { return form->findChild<QPushButton*>(QString::fromLatin1(nome)); }
    // The form's focused control (also while a dialog it opened is closing).
    QWidget* foco() const { return form->focusWidget(); }

    // The buttons of the bar that are enabled, in the bar's order.
    QStringList ligados() const {
        QStringList r;
        for (const char* b : {"CmdNovo", "CmdEdita", "CmdGrava", "CmdExclui", "CmdLimpa", "CmdConsulta", "CmdPrint",
                              "CmdRetorna"})
            if (auto* p = botao(b); p && p->isEnabled()) r << QString::fromLatin1(b);
        return r;
    }

    QPointer<FormCadastro> form;
    QList<bool> menus;
};
