// The main window's entries "Lançamento de DAM Individual/Emissão 2ª Via" and
// "Lançamento de DAM por Ato/Serviço Público" open the individual DAM form
// and the act DAM form, after the access check.
#include "../shell/ApoioShell.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "dam/Dam.h"
#include "dam/FrmDamAto.h"
#include "dam/FrmDamAvulso.h"
#include "shell/MdiSisRaziz.h"
#include "shell/Shell.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"
#include "support/TestDb.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

// Fixture that opens the main window fresh for each test, with the access table TbAlcada emptied
// so that no user holds rights on any form.
class MenuDam : public ::testing::Test {
protected:
    // Form registration runs once for the suite, before any test calls Forms::carrega by name.
    static void SetUpTestSuite() {
        RegistraFormsShell();
        RegistraFormsDam();
    }
    // The order matters: reconnect, clear the rights, log in, then load the main window; the
    // asserts stop the test if the window did not load or activate.
    void SetUp() override {
        ApoioShell::reconecta();
        TestDb::limpa({QStringLiteral("TbAlcada")});
        UsuarioLogado = true;
        j = qobject_cast<MdiSisRaziz*>(Forms::carrega(QStringLiteral("MdiSisRaziz")));
        ASSERT_NE(j, nullptr);
        ASSERT_TRUE(j->carregou());
        ASSERT_TRUE(ApoioShell::ativa(j));
        ApoioShell::processa();
    }
    // The DAM forms are closed before the main window is deleted, so the next SetUp starts without
    // leftover instances.
    void TearDown() override {
        for (const char* nome : {"FrmDamAvulso", "FrmDamAto"})
            if (QWidget* f = Forms::instancia(QString::fromLatin1(nome))) f->close();
        delete Forms::instancia(QStringLiteral("MdiSisRaziz"));
        ApoioShell::processa();
    }
    // Defaults to the individual DAM entry; the label check fails the test if the entry's caption
    // changes.
    void escolhe(const QString& entrada = QStringLiteral("MnuLançamentoIndividual"),
                 const QString& texto = QStringLiteral("Lançamento de DAM Individual/Emissão 2ª Via")) {
        QAction* a = j->acao(entrada);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), texto);
        a->trigger();
        ApoioShell::processa();
    }
    MdiSisRaziz* j = nullptr;
};

TEST_F(MenuDam, EntradaAbreOFormularioComOAcesso) {
    ScriptMensagens msgs;
    // A clerk without the form in his rights is told so, and nothing opens.
    EntraComoAdministradora();
    // With UsuarioAdmin set to "0" and no TbAlcada row, the entry must refuse the form.
    UsuarioAdmin = QStringLiteral("0");
    escolhe();
    EXPECT_FALSE(Forms::instancia(QStringLiteral("FrmDamAvulso")));
    EXPECT_TRUE(msgs.mostrou(QStringLiteral("Este formulário não está cadastrado para você.")));
    // With the access right the form opens, modeless.
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar) values ('001', 'FrmDamAvulso', '1')"));
    // Clearing the recorded messages keeps the refusal from the first choice out of the checks
    // below.
    msgs.limpa();
    escolhe();
    auto* form = qobject_cast<FrmDamAvulso*>(Forms::instancia(QStringLiteral("FrmDamAvulso")));
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->isModal());
    EXPECT_FALSE(msgs.mostrou(QStringLiteral("não está disponível")));
}

TEST_F(MenuDam, EntradaDoAtoAbreOFormularioDoAto) {
    ScriptMensagens msgs;
    EntraComoAdministradora();
    UsuarioAdmin = QStringLiteral("0");
    // The grant is keyed to user '001' and form FrmDamAto; without it the entry would refuse as in
    // the test above.
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar) values ('001', 'FrmDamAto', '1')"));
    escolhe(QStringLiteral("MnuDamAto"), QStringLiteral("Lançamento de DAM por Ato/Serviço Público"));
    auto* form = qobject_cast<FrmDamAto*>(Forms::instancia(QStringLiteral("FrmDamAto")));
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->isModal());
    EXPECT_FALSE(msgs.mostrou(QStringLiteral("não está disponível")));
}

}  // namespace
