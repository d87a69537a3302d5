/*
 * GoogleTest cases that drive the district register form through real widget events: typed keys,
 * Tab, Enter, Escape and button clicks. Each case reads the table back to see what was written.
 * Every test starts from districts 07 CENTRO and 08 PORTO, the TbCodigos counter at 08 and the
 * form open. The fixture's helpers wrap the usual moves, such as leaving the code box or going
 * back to browsing, and check the browsing state. ScriptMensagens captures the message boxes and
 * scripts their answers. pesquisa is the search registered by RegistraPesquisaSimulada: it counts
 * its openings, records the table and key it was opened with, and returns its resposta as the
 * chosen code.
 */
#include "core/Conexao.h"
#include "core/Direitos.h"
#include "core/FormCadastro.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "geography/Geography.h"
#include "support/Digita.h"
#include "support/PesquisaSimulada.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"
#include "support/TesteFormCadastro.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {


// A failed query is recorded as a test failure carrying the database's error text, and the test
// goes on with whatever count the recordset gives.
int conta(const QString& sql) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    return rs.recordCount();
}

// No matching row yields the marker <nenhum>, so a deleted or never-written district is told apart
// from one whose description is empty.
QString descricao(const QString& codigo) {
    Recordset rs(QStringLiteral("select Descricao from TbDistrito where Distrito='%1'").arg(codigo));
    return rs.vazio() ? QStringLiteral("<nenhum>") : rs.texto(QStringLiteral("Descricao"));
}

class FrmTbDistritoTeste : public TesteFormCadastro {
protected:
    // Run once per suite. abreForm in each SetUp opens the form by its name, and a letter in the
    // code box opens the registered search, so both must be registered first.
    static void SetUpTestSuite() {
        RegistraFormsGeography();
        RegistraPesquisaSimulada();
    }

    void SetUp() override {
        // TbAlcada is emptied so the rights row written by UsuarioSemDireitoDeIncluir does not
        // reach other tests. The counter set to 08 is why a new district here is saved as 09.
        TestDb::limpa({QStringLiteral("TbDistrito"), QStringLiteral("TbBairro"), QStringLiteral("TbAlcada")});
        TestDb::executa({QStringLiteral("insert into TbDistrito values ('07','CENTRO'), ('08','PORTO')"),
                         QStringLiteral("update TbCodigos set TbDistrito='08'")});
        EntraComoAdministradora();
        // Resets the opening count, key and answer, so each test counts its own searches.
        pesquisa = {};
        // Must come before abre: AberturaEFechamento expects the first recorded menu state, false,
        // to be the one set when the form opens.
        registraMenus();
        abre();
    }

    void abre() {
        abreForm(QStringLiteral("FrmTbDistrito"));
        codigo = form->findChild<QComboBox*>(QStringLiteral("CboCodigo"));
        texto = form->findChild<QLineEdit*>(QStringLiteral("TxtDescricao"));
        // Inside a void helper ASSERT_TRUE ends only this function; the failure is still recorded
        // against the test.
        ASSERT_TRUE(codigo && texto);
    }


    // Back to browsing from a record on view: the search button, cancelled.
    void volta() {
        // With resposta cleared the search returns nothing, which the form takes as a cancel and
        // returns to browsing. If the answer were not cleared, the click would load that code
        // instead. The answer is put back so later searches in the test still get it.
        const QString resposta = pesquisa.resposta;
        pesquisa.resposta.clear();
        botao("CmdConsulta")->click();
        pesquisa.resposta = resposta;
        reativa();
    }

    // Types a code into the code box and leaves it with Tab, as a clerk does.
    void digitaCodigo(const QString& cod) {
        // Focus first so the keys reach the box. The Tab is what makes the form look the code up,
        // e.g. "7" becomes 07 and loads CENTRO.
        codigo->setFocus();
        Digita(codigo, cod);
        Tecla(codigo, Qt::Key_Tab);
    }

    // The state after opening, a Limpar, a save, a cancelled search or a refused deletion: only
    // Novo, Consulta and Retorna on, code box empty and focused.
    void navegando() {
        EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
        EXPECT_EQ(ligados(), (QStringList{QStringLiteral("CmdNovo"), QStringLiteral("CmdConsulta"), QStringLiteral("CmdRetorna")}));
        EXPECT_TRUE(codigo->isEnabled());
        EXPECT_EQ(foco(), codigo);
        EXPECT_FALSE(texto->isEnabled());
        EXPECT_EQ(codigo->currentText(), QString());
        EXPECT_EQ(texto->text(), QString());
    }

    // A refused save writes nothing and keeps the record as typed, in its mode.
    void digitacaoMantida(ModoEdicao modo, const QString& digitado) {
        // Checks that the save button is still on, so the clerk can fix the record and press it
        // again.
        EXPECT_EQ(form->modoEdicao(), modo);
        EXPECT_EQ(texto->text(), digitado);
        EXPECT_TRUE(texto->isEnabled());
        EXPECT_TRUE(botao("CmdGrava")->isEnabled());
    }

    QComboBox* codigo = nullptr;
    QLineEdit* texto = nullptr;
};

// A code width of 2 matches the two-digit district codes inserted in SetUp.
TEST_F(FrmTbDistritoTeste, AberturaEFechamento) {
    EXPECT_EQ(form->objectName(), QStringLiteral("FrmTbDistrito"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Distritos"));
    EXPECT_EQ(form->NomeTabela(), QStringLiteral("TbDistrito"));
    EXPECT_EQ(form->TamCboCodigo(), 2);
    EXPECT_EQ(codigo->count(), 2);
    EXPECT_EQ(codigo->itemText(0), QStringLiteral("08"));  // newest first
    EXPECT_EQ(texto->maxLength(), 50);
    navegando();
    EXPECT_EQ(menus, QList<bool>{false});
    botao("CmdRetorna")->click();
    // Retorna leaves the form to be deleted later; processing the posted DeferredDelete events
    // makes that happen now, so the guarded pointer can be seen null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(menus, (QList<bool>{false, true}));
}

TEST_F(FrmTbDistritoTeste, CarregaPeloCodigo) {
    digitaCodigo(QStringLiteral("7"));
    EXPECT_EQ(codigo->currentText(), QStringLiteral("07"));
    EXPECT_EQ(texto->text(), QStringLiteral("CENTRO"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(foco(), botao("CmdEdita"));
    EXPECT_EQ(ligados(), (QStringList{QStringLiteral("CmdNovo"), QStringLiteral("CmdEdita"), QStringLiteral("CmdExclui"),
                                      QStringLiteral("CmdConsulta"), QStringLiteral("CmdRetorna")}));
    EXPECT_FALSE(texto->isEnabled());
    EXPECT_FALSE(codigo->isEnabled());

    // "007" is the same district; a code that does not exist offers Novo.
    volta();
    codigo->setFocus();
    // Set directly rather than typed, since typing is capped at two characters; "007" is still
    // read as district 07.
    codigo->setEditText(QStringLiteral("007"));
    Tecla(codigo, Qt::Key_Tab);
    EXPECT_EQ(codigo->currentText(), QStringLiteral("07"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    volta();
    // "9" is padded to 09, which has no row, so the form turns to inclusion with focus on Novo.
    digitaCodigo(QStringLiteral("9"));
    EXPECT_EQ(codigo->currentText(), QStringLiteral("09"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(foco(), botao("CmdNovo"));
    EXPECT_FALSE(botao("CmdEdita")->isEnabled());
    EXPECT_FALSE(codigo->isEnabled());

    // A full code box swallows the third digit.
    volta();
    codigo->setFocus();
    Digita(codigo, QStringLiteral("123"));
    EXPECT_EQ(codigo->currentText(), QStringLiteral("12"));
}

TEST_F(FrmTbDistritoTeste, NovoRecebeOCodigoDoContador) {
    // "3" becomes 03, which is not found. The saved district still gets 09, the counter's 08 plus
    // one.
    digitaCodigo(QStringLiteral("3"));  // not found: the typed code is not used
    botao("CmdNovo")->click();
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_TRUE(texto->isEnabled());
    EXPECT_FALSE(codigo->isEnabled());
    EXPECT_EQ(foco(), texto);
    EXPECT_EQ(ligados(), (QStringList{QStringLiteral("CmdGrava"), QStringLiteral("CmdLimpa"), QStringLiteral("CmdRetorna")}));

    ScriptMensagens msgs;
    botao("CmdGrava")->click();  // the description is required
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbCritical));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(foco(), texto);

    // The description is saved upper-cased with the apostrophe turned into a space, and the
    // trailing spaces are kept: "vila d'água  " is stored as "VILA D ÁGUA  ".
    Digita(texto, QStringLiteral("vila d'água  "));
    Tecla(texto, Qt::Key_Return);  // Enter from the last field goes to Gravar
    EXPECT_EQ(foco(), botao("CmdGrava"));
    Tecla(botao("CmdGrava"), Qt::Key_Return);  // and presses it

    EXPECT_EQ(descricao(QStringLiteral("09")), QStringLiteral("VILA D ÁGUA  "));
    EXPECT_EQ(descricao(QStringLiteral("03")), QStringLiteral("<nenhum>"));
    // Still just the one earlier message, so the save itself raised none.
    EXPECT_EQ(msgs.mostradas.size(), 1);
    navegando();
    EXPECT_EQ(codigo->count(), 2);  // the list is filled only when the form opens
}

TEST_F(FrmTbDistritoTeste, AlteraELimpa) {
    digitaCodigo(QStringLiteral("08"));
    botao("CmdEdita")->click();
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_TRUE(texto->isEnabled());
    EXPECT_FALSE(codigo->isEnabled());
    EXPECT_EQ(foco(), texto);

    // Limpar gives the alteration up: the code stays in its box, which
    // waits, and nothing is left for Gravar.
    botao("CmdLimpa")->click();
    EXPECT_EQ(texto->text(), QString());
    EXPECT_FALSE(texto->isEnabled());
    EXPECT_EQ(codigo->currentText(), QStringLiteral("08"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    EXPECT_EQ(foco(), codigo);
    EXPECT_EQ(ligados(), (QStringList{QStringLiteral("CmdNovo"), QStringLiteral("CmdConsulta"), QStringLiteral("CmdRetorna")}));
    EXPECT_EQ(descricao(QStringLiteral("08")), QStringLiteral("PORTO"));

    // Leaving the box shows the district again, to be altered anew.
    Tecla(codigo, Qt::Key_Tab);
    EXPECT_EQ(texto->text(), QStringLiteral("PORTO"));
    botao("CmdEdita")->click();
    texto->clear();
    Digita(texto, QStringLiteral("porto novo"));
    botao("CmdGrava")->click();
    EXPECT_EQ(descricao(QStringLiteral("08")), QStringLiteral("PORTO NOVO"));
    // Still two rows, so an alteration rewrites 08 rather than adding a district.
    EXPECT_EQ(conta(QStringLiteral("select * from TbDistrito")), 2);
    navegando();
}

TEST_F(FrmTbDistritoTeste, ExclusaoRecusadaPeloBairroEConfirmada) {
    // Neighbourhood 001 in district 07 is the reference that blocks the deletion; the message
    // names its table and code.
    TestDb::executa(QStringLiteral("insert into TbBairro (CodBairro, Distrito, NomeOficial) values ('001','07','CAMPINA')"));
    ScriptMensagens msgs;
    digitaCodigo(QStringLiteral("07"));
    botao("CmdExclui")->click();
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Este registro está sendo utilizado por outra tabela.\nExclusão não "
                                            "permitida por violar a integridade relacional dos dados!\nTabela de Bairros: 001"));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Exclusão de Registros"));
    EXPECT_EQ(descricao(QStringLiteral("07")), QStringLiteral("CENTRO"));
    navegando();

    msgs.limpa();
    // Answering No to the confirmation leaves district 08 in place. The code is loaded again
    // before each attempt.
    msgs.responde({vbNo});
    digitaCodigo(QStringLiteral("08"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(descricao(QStringLiteral("08")), QStringLiteral("PORTO"));

    msgs.responde({vbYes});
    digitaCodigo(QStringLiteral("08"));
    botao("CmdExclui")->click();
    EXPECT_EQ(descricao(QStringLiteral("08")), QStringLiteral("<nenhum>"));
    navegando();
}

TEST_F(FrmTbDistritoTeste, LetraNaCaixaDeCodigoAbreAPesquisa) {
    // The answer is set before the letter is typed, because the letter opens the search at once.
    pesquisa.resposta = QStringLiteral("07");
    codigo->setFocus();
    // The key is handed to the search upper-cased, "c" as "C", with the district table; the answer
    // 07 then loads CENTRO.
    Digita(codigo, QStringLiteral("c"));
    EXPECT_EQ(pesquisa.aberturas, 1);
    EXPECT_EQ(pesquisa.tabela, TabelaPesquisada::Distrito);
    EXPECT_EQ(pesquisa.tecla, QStringLiteral("C"));
    EXPECT_EQ(texto->text(), QStringLiteral("CENTRO"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);

    // The search button: a cancelled search loads nothing and leaves the form browsing.
    pesquisa.resposta.clear();
    botao("CmdConsulta")->setFocus();
    botao("CmdConsulta")->click();
    EXPECT_EQ(pesquisa.aberturas, 2);
    EXPECT_EQ(pesquisa.tecla, QString());  // the key typed for the last search is not handed to this one
    navegando();

    // A code chosen through the button is loaded.
    pesquisa.resposta = QStringLiteral("08");
    botao("CmdConsulta")->click();
    EXPECT_EQ(texto->text(), QStringLiteral("PORTO"));
    EXPECT_EQ(foco(), botao("CmdEdita"));
}

TEST_F(FrmTbDistritoTeste, EscapeNaCaixaDeCodigoFecha) {
    // The description box is disabled while browsing, so it is enabled here only to let it take
    // focus and receive the Escape.
    texto->setEnabled(true);
    texto->setFocus();
    Tecla(texto, Qt::Key_Escape);  // elsewhere Escape does nothing
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The form must still exist before codigo, one of its children, is used below.
    ASSERT_FALSE(form.isNull());
    codigo->setFocus();
    Tecla(codigo, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(menus.last(), true);
}

TEST_F(FrmTbDistritoTeste, UsuarioSemDireitoDeIncluir) {
    // With UsuarioAdmin at "0" the rights come from TbAlcada. The row for user 001 grants Acessar
    // and Alterar and refuses Incluir and Excluir. Novo still opens the inclusion; the refusal
    // comes only at Gravar.
    UsuarioAdmin = QStringLiteral("0");
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar, Incluir, Alterar, Excluir) "
                                   "values ('001','FrmTbDistrito','1','0','1','0')"));
    EXPECT_TRUE(PermiteAcesso(QStringLiteral("FrmTbDistrito")));
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    Digita(texto, QStringLiteral("NOVO"));
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("MARIA\nVocê não tem permissão para inclusão nesta tabela."));
    EXPECT_EQ(conta(QStringLiteral("select * from TbDistrito")), 2);
    // Refused before a code is drawn: the counter stays.
    EXPECT_EQ(Recordset(QStringLiteral("select TbDistrito from TbCodigos")).texto(QStringLiteral("TbDistrito")),
              QStringLiteral("08"));
    digitacaoMantida(ModoEdicao::Inclusao, QStringLiteral("NOVO"));
}

TEST_F(FrmTbDistritoTeste, ExercicioPassadoNaoAltera) {
    // A session year before the current one refuses the alteration at Gravar, with the same
    // wording as a missing right.
    ExercicioAtual = QString::number(QDate::currentDate().year() - 1);
    ScriptMensagens msgs;
    digitaCodigo(QStringLiteral("07"));
    botao("CmdEdita")->click();
    texto->clear();
    Digita(texto, QStringLiteral("OUTRO"));
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("MARIA\nVocê não tem permissão para alteração nesta tabela."));
    EXPECT_EQ(descricao(QStringLiteral("07")), QStringLiteral("CENTRO"));
    digitacaoMantida(ModoEdicao::Alteracao, QStringLiteral("OUTRO"));
}

}  // namespace
