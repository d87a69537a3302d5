// The report catalogue register FrmTbRelatorios driven as an administrator
// does: titles typed freely, letters shown as their labels, rows created,
// loaded, altered and deleted in TbListagensVyr, and the refusals.
#include "Dialogs.h"

#include "core/Conexao.h"
#include "core/FormCadastro.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Aparencia.h"
#include "support/Digita.h"
#include "support/PesquisaSimulada.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"
#include "support/TesteFormCadastro.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Title of the row the creation script brings. SetUp deletes every other row, so this is the one
// catalogue row these tests do not insert themselves.
const QString Cdam = QStringLiteral("Certidao da Divida Ativa - CDAM por pessoa");

// One TbListagensVyr row as texts, one member per column read in `linha`. `existe` stays false in
// the default value returned when no row has the title.
struct Linha {
    QString arquivo, ativo, selecao, campo, grupo, tipoCampo, formula, indice;
    bool existe = false;
};

// Reads the row straight from the database, so the tests check what was written rather than what
// the form shows. It returns an empty Linha, with `existe` false, when no row matches.
Linha linha(const QString& titulo) {
    Recordset rs(QStringLiteral("select * from TbListagensVyr where Titulo = '%1'").arg(titulo));
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    if (rs.vazio()) return {};
    return {rs.texto(QStringLiteral("Arquivo")),   rs.texto(QStringLiteral("Ativo")),
            rs.texto(QStringLiteral("Selecao")),   rs.texto(QStringLiteral("Campo")),
            rs.texto(QStringLiteral("Grupo")),     rs.texto(QStringLiteral("TipoCampo")),
            rs.texto(QStringLiteral("FormulaAdicional")), rs.texto(QStringLiteral("IndexParaTitulo")), true};
}

// Counts every catalogue row, so a refused save or a failed insert can be shown to have added
// nothing.
int linhas() { return Recordset(QStringLiteral("select * from TbListagensVyr")).recordCount(); }

class FrmTbRelatoriosTeste : public TesteFormCadastro {
protected:
    static void SetUpTestSuite() {
        RegistraFormsDialogs();
        RegistraPesquisaSimulada();  // the search has no case for this form: nothing chosen
    }

    // TbAlcada is emptied so that the rights row inserted in Recusas does not carry over. The
    // catalogue keeps the Cdam row and gains one full row and one with nulls and an empty file
    // name in group "T", giving the three titles the tests expect.
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbAlcada")});
        // The row the creation script brings stays; two more of our own.
        TestDb::executa({QStringLiteral("delete from TbListagensVyr where Titulo <> '%1'").arg(Cdam),
                         QStringLiteral("insert into TbListagensVyr (Titulo, Arquivo, Ativo, Selecao, Campo, Grupo, "
                                        "TipoCampo, FormulaAdicional, IndexParaTitulo) values "
                                        "('Relação de Contribuintes', 'relcontribuintes.rpt', '1', 'P', "
                                        "'tbpessoas.CodPessoa', 'C', 'C', '{TbPessoas.TipoPessoa} = \"1\"', '3'), "
                                        "('Arquivo perdido', '', '0', null, null, 'T', null, null, null)")});
        EntraComoAdministradora();
        registraMenus();
        abre();
    }

    // Opens the form and caches its title combo. `titulo` points into that instance, so it must be
    // read again after every reopen.
    void abre() {
        abreForm(QStringLiteral("FrmTbRelatorios"));
        titulo = combo("CboCodigo");
    }

    QComboBox* combo(const char* nome) const { return form->findChild<QComboBox*>(QString::fromLatin1(nome)); }
    QLineEdit* arquivo() const { return form->findChild<QLineEdit*>(QStringLiteral("TxtArquivo")); }
    QCheckBox* ativo() const { return form->findChild<QCheckBox*>(QStringLiteral("ChkAtivo")); }
    QPlainTextEdit* formula() const { return form->findChild<QPlainTextEdit*>(QStringLiteral("TxtFormulaAdicional")); }
    QStringList itens(QComboBox* c) const {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
    // The data controls that are enabled.
    QStringList camposLigados() const {
        // The order of this list is fixed, and tests compare the result against expected lists, so
        // it must not be reordered.
        QStringList r;
        for (QWidget* w : QList<QWidget*>{combo("CboGrupo"), combo("CboSelecao"), combo("CboCampo"), combo("CboTipoCampo"),
                                          arquivo(), ativo(), formula(), combo("CboIndexParaTitulo")})
            if (w->isEnabled()) r << w->objectName();
        return r;
    }

    // The Tab that leaves the box is what makes the form look the title up.
    // CarregaPeloTituloComOsRotulosDasLetras shows it loading an existing row into Alteracao, or
    // offering Novo in Inclusao for an unknown title.
    void digitaTitulo(const QString& t) {
        titulo->setFocus();
        Digita(titulo, t);
        Tecla(titulo, Qt::Key_Tab);
    }

    // The browsing state after opening, saving, deleting or giving up: no edit mode, only Novo,
    // Consulta and Retorna enabled, the title box focused and empty, and every data control
    // disabled and blank.
    void navegando() {
        EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
        EXPECT_EQ(ligados(), (QStringList{QStringLiteral("CmdNovo"), QStringLiteral("CmdConsulta"), QStringLiteral("CmdRetorna")}));
        EXPECT_TRUE(titulo->isEnabled());
        EXPECT_EQ(foco(), titulo);
        EXPECT_EQ(titulo->currentText(), QString());
        EXPECT_EQ(camposLigados(), QStringList());
        EXPECT_EQ(arquivo()->text(), QString());
    }

    // A refused or failed save: nothing written, the record stays as typed
    // in its mode, to be corrected or saved again. The clerk then gives up
    // by closing the form, and opens it again.
    void digitacaoMantida(ModoEdicao modo, const QString& arquivoDigitado) {
        EXPECT_EQ(form->modoEdicao(), modo);
        EXPECT_EQ(arquivo()->text(), arquivoDigitado);
        EXPECT_TRUE(arquivo()->isEnabled());
        EXPECT_TRUE(botao("CmdGrava")->isEnabled());
        // The close is flushed so that `abre` builds a new instance, and `titulo` is then read
        // from that new form.
        form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        abre();
        navegando();
    }

    // Valid only for the form opened last by `abre`.
    QComboBox* titulo = nullptr;
};

// The warning label, the lists loaded on opening and the menu toggling. Voltar with an empty title
// closes the form.
TEST_F(FrmTbRelatoriosTeste, AberturaListasEFechamento) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Relatórios"));
    EXPECT_EQ(form->NomeTabela(), QStringLiteral("TbListagensVyr"));
    EXPECT_EQ(form->TamCboCodigo(), 60);
    auto* aviso = form->findChild<QLabel*>(QStringLiteral("Label8"));
    ASSERT_TRUE(aviso);
    EXPECT_TRUE(aviso->text().startsWith(QStringLiteral("Esta rotina deve ser feita somente por usuários experientes")));
    // It points to the system's own report definitions, the only ones it reads.
    EXPECT_TRUE(aviso->text().contains(QStringLiteral("pasta relatorios"))) << qPrintable(aviso->text());
    EXPECT_TRUE(aviso->text().contains(QStringLiteral("FORMATO.md")));
    EXPECT_FALSE(aviso->text().contains(QStringLiteral("Crystal")));
    EXPECT_EQ(aviso->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Titles in title order, and one title field number per catalogue row.
    EXPECT_EQ(itens(titulo), (QStringList{QStringLiteral("Arquivo perdido"), Cdam, QStringLiteral("Relação de Contribuintes")}));
    EXPECT_EQ(itens(combo("CboIndexParaTitulo")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(itens(combo("CboSelecao")), (QStringList{QStringLiteral("P -  Periodo/Intervalo"), QStringLiteral("C - Contribuinte"),
                                                       QStringLiteral("I - Imovel "), QStringLiteral("G - Codigo")}));
    // Eight group entries, of which C, I, T and U appear in other tests.
    EXPECT_EQ(combo("CboGrupo")->count(), 8);
    EXPECT_EQ(combo("CboCampo")->count(), 0);
    EXPECT_EQ(arquivo()->maxLength(), 40);
    navegando();
    // `menus` records each change of menu state: false once the form opens, and true appended when
    // it closes.
    EXPECT_EQ(menus, QList<bool>{false});

    botao("CmdRetorna")->click();  // with no title Voltar closes
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(menus, (QList<bool>{false, true}));
}

// Loading a row shows each stored letter as its label, such as "P - Periodo / Intervalo", rather
// than as the list entry's text. Null columns leave their boxes empty.
TEST_F(FrmTbRelatoriosTeste, CarregaPeloTituloComOsRotulosDasLetras) {
    digitaTitulo(QStringLiteral("Relação de Contribuintes"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(foco(), botao("CmdEdita"));
    EXPECT_EQ(ligados(), (QStringList{QStringLiteral("CmdNovo"), QStringLiteral("CmdEdita"), QStringLiteral("CmdExclui"),
                                      QStringLiteral("CmdConsulta"), QStringLiteral("CmdRetorna")}));
    EXPECT_EQ(arquivo()->text(), QStringLiteral("relcontribuintes.rpt"));
    EXPECT_EQ(combo("CboGrupo")->currentText(), QStringLiteral("C - Contribuintes"));
    EXPECT_TRUE(ativo()->isChecked());
    // The label, not the list entry "P -  Periodo/Intervalo".
    EXPECT_EQ(combo("CboSelecao")->currentText(), QStringLiteral("P - Periodo / Intervalo"));
    EXPECT_EQ(combo("CboTipoCampo")->currentText(), QStringLiteral("C - Caracter"));
    EXPECT_EQ(combo("CboCampo")->currentText(), QStringLiteral("tbpessoas.CodPessoa"));
    EXPECT_EQ(formula()->toPlainText(), QStringLiteral("{TbPessoas.TipoPessoa} = \"1\""));
    EXPECT_EQ(combo("CboIndexParaTitulo")->currentText(), QStringLiteral("3"));
    EXPECT_FALSE(titulo->isEnabled());
    EXPECT_EQ(camposLigados(), QStringList());

    // Nulls clear the boxes; an inactive row is unticked.
    botao("CmdConsulta")->click();  // the search closed without a choice: back to browsing
    reativa();
    digitaTitulo(QStringLiteral("Arquivo perdido"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(combo("CboGrupo")->currentText(), QStringLiteral("T - Tabelas"));
    EXPECT_FALSE(ativo()->isChecked());
    EXPECT_EQ(combo("CboSelecao")->currentText(), QString());
    EXPECT_EQ(combo("CboCampo")->currentText(), QString());
    EXPECT_EQ(formula()->toPlainText(), QString());

    // A title not in the catalogue offers Novo.
    botao("CmdConsulta")->click();
    reativa();
    // An unknown title puts the form in Inclusao with Novo focused, and the text stays as typed.
    digitaTitulo(QStringLiteral("relação de contribuintes 2"));
    EXPECT_EQ(titulo->currentText(), QStringLiteral("relação de contribuintes 2"));  // letters as typed
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(foco(), botao("CmdNovo"));
    EXPECT_FALSE(botao("CmdEdita")->isEnabled());
}

// A full insert: letters are typed into the combos, then the stored letters are read back, along
// with the trimmed field and the formula with its apostrophes replaced.
TEST_F(FrmTbRelatoriosTeste, NovaListagemComLetrasEFormula) {
    digitaTitulo(QStringLiteral("Lançamentos d'Período"));
    EXPECT_EQ(titulo->currentText(), QStringLiteral("Lançamentos d Período"));  // the apostrophe became a blank
    botao("CmdNovo")->click();
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(ligados(), (QStringList{QStringLiteral("CmdGrava"), QStringLiteral("CmdLimpa"), QStringLiteral("CmdRetorna")}));
    EXPECT_FALSE(titulo->isEnabled());
    EXPECT_EQ(camposLigados().size(), 8);
    EXPECT_EQ(foco(), combo("CboGrupo"));

    // Typing a letter picks the entry starting with it and stores only that letter ("U") in Grupo.
    Digita(combo("CboGrupo"), QStringLiteral("u"));
    EXPECT_EQ(combo("CboGrupo")->currentText(), QStringLiteral("U - Tributação"));
    combo("CboSelecao")->setCurrentIndex(0);  // chosen from the list
    EXPECT_EQ(combo("CboSelecao")->currentText(), QStringLiteral("P - Periodo / Intervalo"));
    combo("CboTipoCampo")->setFocus();
    Digita(combo("CboTipoCampo"), QStringLiteral("x"));  // no such type
    EXPECT_EQ(combo("CboTipoCampo")->currentText(), QString());
    Digita(combo("CboTipoCampo"), QStringLiteral("d"));
    EXPECT_EQ(combo("CboTipoCampo")->currentText(), QStringLiteral("D - Data"));
    combo("CboCampo")->setFocus();
    // The surrounding blanks are dropped before saving, and the row holds "TbDam.Data_Lancamento".
    // Compare the file name in AlteraSemMudarOTitulo, whose leading blank is kept.
    Digita(combo("CboCampo"), QStringLiteral("  TbDam.Data_Lancamento "));
    arquivo()->setFocus();
    // The focused control takes CorFoco as its background and gives it up when focus moves on.
    EXPECT_EQ(arquivo()->palette().color(QPalette::Base), CorFoco());
    Digita(arquivo(), QStringLiteral("rellancamentos.rpt"));
    ativo()->setChecked(true);
    formula()->setFocus();
    EXPECT_NE(arquivo()->palette().color(QPalette::Base), CorFoco());
    // Each apostrophe becomes a blank, and then the ends are trimmed. For example, `= 'x'  `
    // becomes `=  x   ` and is saved as `=  x`, with two blanks between = and x: the typed blank
    // and the one left by the first apostrophe.
    Digita(formula(), QStringLiteral("{TbDam.Receita} = \"001\" or {TbDam.Receita} = 'x'  "));
    combo("CboIndexParaTitulo")->setFocus();
    Digita(combo("CboIndexParaTitulo"), QStringLiteral("3"));

    ScriptMensagens msgs;
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.mostradas.size(), 0) << qPrintable(msgs.ultima());
    const Linha l = linha(QStringLiteral("Lançamentos d Período"));
    ASSERT_TRUE(l.existe);
    EXPECT_EQ(l.arquivo, QStringLiteral("rellancamentos.rpt"));
    EXPECT_EQ(l.ativo, QStringLiteral("1"));
    EXPECT_EQ(l.grupo, QStringLiteral("U"));
    EXPECT_EQ(l.selecao, QStringLiteral("P"));
    EXPECT_EQ(l.tipoCampo, QStringLiteral("D"));
    EXPECT_EQ(l.campo, QStringLiteral("TbDam.Data_Lancamento"));
    // Letters and double quotes as typed; the apostrophe a blank; trimmed.
    EXPECT_EQ(l.formula, QStringLiteral("{TbDam.Receita} = \"001\" or {TbDam.Receita} =  x"));
    EXPECT_EQ(l.indice, QStringLiteral("3"));
    navegando();
    // After a save both lists are read again, so the new title and a fourth title field number
    // appear.
    EXPECT_EQ(titulo->count(), 4);  // the lists are read again
    EXPECT_EQ(combo("CboIndexParaTitulo")->count(), 4);
}

// A blank file name refuses the save and keeps the mode and focus. It also refuses the deletion of
// an existing row whose file is empty.
TEST_F(FrmTbRelatoriosTeste, ArquivoObrigatorioAteNaExclusao) {
    digitaTitulo(QStringLiteral("Sem arquivo"));
    botao("CmdNovo")->click();
    Digita(combo("CboGrupo"), QStringLiteral("c"));
    ScriptMensagens msgs;
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbCritical));
    EXPECT_EQ(msgs.mostradas[0].titulo, QString());
    EXPECT_EQ(foco(), combo("CboGrupo"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_FALSE(linha(QStringLiteral("Sem arquivo")).existe);

    // A row without a file name cannot be deleted either.
    botao("CmdRetorna")->click();  // a title stands: Voltar clears and stays
    ASSERT_FALSE(form.isNull());
    navegando();
    msgs.limpa();
    // vbYes is queued, yet only the refusal is shown. The file check comes before the confirmation
    // is asked, so the row survives without any question.
    msgs.responde({vbYes});
    digitaTitulo(QStringLiteral("Arquivo perdido"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_TRUE(linha(QStringLiteral("Arquivo perdido")).existe);
}

TEST_F(FrmTbRelatoriosTeste, AlteraSemMudarOTitulo) {
    digitaTitulo(QStringLiteral("Relação de Contribuintes"));
    botao("CmdEdita")->click();
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_FALSE(titulo->isEnabled());
    EXPECT_EQ(foco(), combo("CboGrupo"));
    // The text is selected so that typing "I" replaces the group instead of adding to it.
    combo("CboGrupo")->lineEdit()->selectAll();
    Digita(combo("CboGrupo"), QStringLiteral("I"));
    arquivo()->clear();
    Digita(arquivo(), QStringLiteral(" relimoveis.rpt"));
    formula()->clear();
    ativo()->setChecked(false);
    botao("CmdGrava")->click();
    const Linha l = linha(QStringLiteral("Relação de Contribuintes"));
    EXPECT_EQ(l.grupo, QStringLiteral("I"));
    EXPECT_EQ(l.arquivo, QStringLiteral(" relimoveis.rpt"));  // the file name as typed
    EXPECT_EQ(l.ativo, QStringLiteral("0"));
    EXPECT_EQ(l.formula, QString());
    // Selecao was not touched and keeps its "P". The row count of 3 shows the save altered the row
    // rather than adding one.
    EXPECT_EQ(l.selecao, QStringLiteral("P"));
    EXPECT_EQ(linhas(), 3);
    navegando();
}

// Answering No leaves the row and returns to browsing. Answering Yes deletes it, and the title
// list is read again without it.
TEST_F(FrmTbRelatoriosTeste, ExclusaoPedeConfirmacao) {
    ScriptMensagens msgs;
    msgs.responde({vbNo});
    digitaTitulo(QStringLiteral("Relação de Contribuintes"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_TRUE(linha(QStringLiteral("Relação de Contribuintes")).existe);
    navegando();

    msgs.responde({vbYes});
    digitaTitulo(QStringLiteral("Relação de Contribuintes"));
    botao("CmdExclui")->click();
    EXPECT_FALSE(linha(QStringLiteral("Relação de Contribuintes")).existe);
    EXPECT_EQ(itens(titulo), (QStringList{QStringLiteral("Arquivo perdido"), Cdam}));
    navegando();
}

// Three refusals, each leaving the typing in place: inclusion in a past exercise even for an
// administrator, alteration without the Alterar right, and a second row for an existing title
// refused by the database.
TEST_F(FrmTbRelatoriosTeste, Recusas) {
    ScriptMensagens msgs;
    // A working exercise other than this year refuses administrators too.
    ExercicioAtual = QString::number(QDate::currentDate().year() - 1);
    digitaTitulo(QStringLiteral("Nova"));
    botao("CmdNovo")->click();
    Digita(arquivo(), QStringLiteral("x.rpt"));
    botao("CmdGrava")->click();
    // The refusal names the logged-in user on the first line, then the operation refused.
    EXPECT_EQ(msgs.ultima(), QStringLiteral("MARIA\nVocê não tem permissão para inclusão nesta tabela."));
    EXPECT_FALSE(linha(QStringLiteral("Nova")).existe);
    digitacaoMantida(ModoEdicao::Inclusao, QStringLiteral("x.rpt"));

    // Without the right to alter under this form's name.
    ExercicioAtual = QString::number(QDate::currentDate().year());
    // The user loses administrator status, and the TbAlcada row grants access, inclusion and
    // deletion for this form but not alteration, so only the save of an edit is refused.
    UsuarioAdmin = QStringLiteral("0");
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar, Incluir, Alterar, Excluir) "
                                   "values ('001','FrmTbRelatorios','1','1','0','1')"));
    msgs.limpa();
    digitaTitulo(QStringLiteral("Relação de Contribuintes"));
    botao("CmdEdita")->click();
    // Digita adds to the loaded text, so the box holds "relcontribuintes.rptx", as the check after
    // the refusal expects.
    Digita(arquivo(), QStringLiteral("x"));
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("MARIA\nVocê não tem permissão para alteração nesta tabela."));
    EXPECT_EQ(linha(QStringLiteral("Relação de Contribuintes")).arquivo, QStringLiteral("relcontribuintes.rpt"));
    digitacaoMantida(ModoEdicao::Alteracao, QStringLiteral("relcontribuintes.rptx"));

    // Novo after an existing title: the database keeps one row per title.
    msgs.limpa();
    // Novo is offered even for a title already stored. The duplicate is stopped by the database,
    // whose error comes back with its own prefix, while the stored row and the count of 3 stay
    // unchanged.
    digitaTitulo(QStringLiteral("Relação de Contribuintes"));
    botao("CmdNovo")->click();
    Digita(arquivo(), QStringLiteral("outro.rpt"));
    botao("CmdGrava")->click();
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_TRUE(msgs.ultima().startsWith(QStringLiteral("Messagem do Banco de Dados: "))) << qPrintable(msgs.ultima());
    EXPECT_EQ(linha(QStringLiteral("Relação de Contribuintes")).arquivo, QStringLiteral("relcontribuintes.rpt"));
    EXPECT_EQ(linhas(), 3);
    digitacaoMantida(ModoEdicao::Inclusao, QStringLiteral("outro.rpt"));
}

// The title is the row's key: an empty one is refused, a numeric one is zero-filled, and it is
// capped at 60 characters. Escape in the title box closes the form.
TEST_F(FrmTbRelatoriosTeste, TituloChaveDaLinha) {
    ScriptMensagens msgs;
    // A row without a title could never be loaded again.
    titulo->setFocus();
    // Novo with an empty title is refused and leaves the form browsing with its data controls
    // disabled.
    botao("CmdNovo")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    EXPECT_EQ(foco(), titulo);
    EXPECT_EQ(camposLigados(), QStringList());

    // A title that reads as a number is filled with zeros to 60 digits.
    digitaTitulo(QStringLiteral("2005"));
    // Worked example: "2005" has 4 digits, so 56 zeros are prefixed to fill the 60 of
    // TamCboCodigo, and the row is saved under that padded text.
    EXPECT_EQ(titulo->currentText(), QString(56, '0') + QStringLiteral("2005"));
    botao("CmdNovo")->click();
    Digita(arquivo(), QStringLiteral("tabufm.rpt"));
    botao("CmdGrava")->click();
    EXPECT_TRUE(linha(QString(56, '0') + QStringLiteral("2005")).existe);

    // The 61st character is refused.
    titulo->setFocus();
    // 58 "a" plus "bcd" makes 61 characters. The "d" is refused, so the box keeps 60.
    Digita(titulo, QString(58, 'a') + QStringLiteral("bcd"));
    EXPECT_EQ(titulo->currentText(), QString(58, 'a') + QStringLiteral("bc"));

    // Escape in the title box closes the form.
    Tecla(titulo, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

}  // namespace
