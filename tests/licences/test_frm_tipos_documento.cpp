// The registers of document types and of licence and authorization types
// driven as a clerk does: codes typed as digits, new codes from their
// counters, the validity in days, the last number of a type that numbers its
// documents (kept with six digits), and the records loaded into their boxes.
#include "core/Conexao.h"
#include "core/FormCadastro.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "licences/Licences.h"
#include "support/Digita.h"
#include "support/Leituras.h"
#include "support/PesquisaSimulada.h"
#include "support/ScriptMensagens.h"
#include "support/TesteFormCadastro.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Fixture for both type registers. Each test starts from empty type tables and a fresh counter
// row, then opens its form through the helpers of TesteFormCadastro.
class FormTiposTeste : public TesteFormCadastro {
protected:
    // Runs once per suite, before any test opens a form. It makes the licence forms known by name
    // and swaps in the simulated search, whose open count the first test reads.
    static void SetUpTestSuite() {
        RegistraFormsLicences();
        RegistraPesquisaSimulada();
    }
    void SetUp() override {
        // TbAlcada is cleared along with the type tables, so no rights row from an earlier test
        // limits the user that preparaUsuario sets up.
        TestDb::limpa({QStringLiteral("TbDocumentos"), QStringLiteral("TbAlvarasEAutorizacoes"), QStringLiteral("TbCodigos"),
                       QStringLiteral("TbAlcada")});
        // The counters hold the last code handed out. A new document type therefore gets 004 and
        // then 005, and a new licence type gets 12 and then 13.
        TestDb::executa(QStringLiteral("insert into TbCodigos (TbDocumentos, TbAlvarasEAutorizacoes) values ('003', '11')"));
        preparaUsuario();
    }
    QLineEdit* caixa(const char* nome) const { return ctl<QLineEdit>(nome); }
    // Checks that the button is there and enabled before clicking it. Setting focus first takes
    // focus off the box being edited, as a real click does, so that box's leave handling runs
    // before the click.
    void clica(const char* nome) {
        QPushButton* b = botao(nome);
        // An ASSERT in this void helper leaves only the helper, not the test. The test goes on
        // after a failed click and reports its own checks as well.
        ASSERT_TRUE(b && b->isEnabled()) << nome;
        b->setFocus();
        b->click();
    }
    // Fills table, key and code into the query text and returns one column of that row as text. A
    // null column comes back as "<null>".
    static QString tipo(const QString& tabela, const QString& chave, const QString& codigo, const QString& coluna) {
        return Coluna(QStringLiteral("select * from %1 where %2 = '%3'").arg(tabela, chave, codigo), coluna);
    }
};

TEST_F(FormTiposTeste, TiposDeDocumento) {
    abreForm(QStringLiteral("FrmTbDocumentos"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Documentos para o Cadastro Econômico"));
    navegando();
    ScriptMensagens msgs;
    // A letter is ignored (no search), whatever was typed before it.
    Digita(codigo(), QStringLiteral("a"));
    EXPECT_EQ(codigo()->currentText(), QString());
    // The simulated search counts how often it is opened. Zero shows the letter never triggered a
    // search.
    EXPECT_EQ(pesquisa.aberturas, 0);

    // CmdNovo takes the next code from the TbDocumentos counter: 003 becomes 004, the code checked
    // after saving.
    clica("CmdNovo");
    sai(ctl("TxtDescricao"), QStringLiteral("contrato social"));
    sai(ctl("TxtBaseLegal"), QStringLiteral("lei 10/2001"));
    // Only the digits are typed. The mask shows them as 01/01/2020 when the record is loaded
    // again.
    sai(ctl("MskData_Inicio"), QStringLiteral("01012020"));
    sai(ctl("MskValidade"), QStringLiteral("1234"));  // three digits at most
    // "1234" loses its fourth digit and keeps "123".
    EXPECT_EQ(caixa("MskValidade")->text(), QStringLiteral("123"));
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    // The description was typed in lowercase and is stored in uppercase; the legal basis is shown
    // the same way when loaded.
    EXPECT_EQ(tipo("TbDocumentos", "Documento", "004", "Descricao"), QStringLiteral("CONTRATO SOCIAL"));
    EXPECT_EQ(tipo("TbDocumentos", "Documento", "004", "Validade"), QStringLiteral("123"));
    // The end date was never typed, so it stays null rather than being stored as an empty date.
    EXPECT_EQ(tipo("TbDocumentos", "Documento", "004", "Data_Termino"), QStringLiteral("<null>"));

    // An empty validity is 0; "4" loads type 004 with every column in its box.
    clica("CmdNovo");
    sai(ctl("TxtDescricao"), QStringLiteral("rg"));
    clica("CmdGrava");
    // The second new type gets 005. Its validity box was left untouched, and it is stored as 0.
    EXPECT_EQ(tipo("TbDocumentos", "Documento", "005", "Validade"), QStringLiteral("0"));
    // Leaving the code box with "4" pads it to "004", loads that record and puts the form in
    // Alteracao mode.
    saiCodigo(QStringLiteral("4"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("004"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(caixa("TxtDescricao")->text(), QStringLiteral("CONTRATO SOCIAL"));
    EXPECT_EQ(caixa("TxtBaseLegal")->text(), QStringLiteral("LEI 10/2001"));
    EXPECT_EQ(caixa("MskData_Inicio")->displayText(), QStringLiteral("01/01/2020"));
    EXPECT_EQ(caixa("MskValidade")->text(), QStringLiteral("123"));

    // Deleted after the question, even while delivered documents name it.
    msgs.responde({vbYes});
    clica("CmdExclui");
    // Exactly one message is shown, the confirmation, so the delete raised no other warning.
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbDocumentos where Documento = '004'")), 0);
}

TEST_F(FormTiposTeste, TiposDeAlvaraComUltimoNumero) {
    abreForm(QStringLiteral("FrmTbAlvarasEAutorizacoes"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Alvarás e Autorizações"));
    navegando();
    ScriptMensagens msgs;
    clica("CmdNovo");
    // On a new record the last-number box stays disabled until ChkGeraNumero is checked, which the
    // next lines do.
    EXPECT_FALSE(ctl("MskUltimoNumero")->isEnabled());
    EXPECT_FALSE(ctl<QCheckBox>("ChkGeraNumero")->isChecked());
    sai(ctl("TxtDescricao"), QStringLiteral("alvara de funcionamento"));
    // "10000" is typed here but stored as 9999, the value checked after the save.
    sai(ctl("MskValidade"), QStringLiteral("10000"));
    ctl<QCheckBox>("ChkGeraNumero")->click();
    EXPECT_TRUE(ctl("MskUltimoNumero")->isEnabled());
    clica("CmdGrava");
    // With numbering checked and no last number typed, saving is refused. The refusal is an
    // information message titled with the form's caption, focus goes back to the box, and the form
    // stays in Inclusao.
    ASSERT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe o último número impresso")});
    EXPECT_EQ(msgs.mostradas[0].icone(), vbInformation);
    EXPECT_EQ(msgs.mostradas[0].titulo, form->windowTitle());
    EXPECT_EQ(foco(), ctl("MskUltimoNumero"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);

    // Six digits are kept whole: numbering goes on after 9999.
    sai(ctl("MskUltimoNumero"), QStringLiteral("123456"));
    EXPECT_EQ(caixa("MskUltimoNumero")->text(), QStringLiteral("123456"));
    sai(ctl("TxtNomeRPT"), QStringLiteral("alvara.rpt"));
    // Clears the recorded messages, so the next check sees only what the second save shows.
    msgs.limpa();
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    // The counter stood at 11, so the first licence type saved gets code 12.
    const QString c = QStringLiteral("12");
    EXPECT_EQ(tipo("TbAlvarasEAutorizacoes", "Codigo", c, "UltimoNumero"), QStringLiteral("123456"));
    EXPECT_EQ(tipo("TbAlvarasEAutorizacoes", "Codigo", c, "Validade"), QStringLiteral("9999"));
    EXPECT_EQ(tipo("TbAlvarasEAutorizacoes", "Codigo", c, "GeraNumero"), QStringLiteral("1"));
    // ExigeQtd was never checked, so it is stored as 0 while GeraNumero is stored as 1.
    EXPECT_EQ(tipo("TbAlvarasEAutorizacoes", "Codigo", c, "ExigeQtd"), QStringLiteral("0"));

    // A last number of 45 is shown with six digits once the box is left.
    clica("CmdNovo");
    sai(ctl("TxtDescricao"), QStringLiteral("aidf"));
    ctl<QCheckBox>("ChkExigeQtd")->click();
    ctl<QCheckBox>("ChkGeraNumero")->click();
    // Leaving the box pads 45 to six digits for display, yet the stored value is the plain 45.
    sai(ctl("MskUltimoNumero"), QStringLiteral("45"));
    EXPECT_EQ(caixa("MskUltimoNumero")->text(), QStringLiteral("000045"));
    clica("CmdGrava");
    EXPECT_EQ(tipo("TbAlvarasEAutorizacoes", "Codigo", "13", "UltimoNumero"), QStringLiteral("45"));

    // "1" loads type 01 with every column in its box; Alterar offers the last number.
    TestDb::executa(QStringLiteral("insert into TbAlvarasEAutorizacoes values ('01', 'LICENCA', 'LEI 1', '2020-01-01', "
                                   "'2030-12-31', 365, '1', '0', 7, 'lic.rpt')"));
    saiCodigo(QStringLiteral("1"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("01"));
    EXPECT_EQ(caixa("TxtDescricao")->text(), QStringLiteral("LICENCA"));
    EXPECT_EQ(caixa("TxtBaseLegal")->text(), QStringLiteral("LEI 1"));
    EXPECT_EQ(caixa("MskData_Termino")->displayText(), QStringLiteral("31/12/2030"));
    EXPECT_EQ(caixa("MskValidade")->text(), QStringLiteral("365"));
    // A loaded last number is shown as stored, "7". Padding happens only when the box is left.
    EXPECT_EQ(caixa("MskUltimoNumero")->text(), QStringLiteral("7"));
    EXPECT_EQ(caixa("TxtNomeRPT")->text(), QStringLiteral("lic.rpt"));
    EXPECT_TRUE(ctl<QCheckBox>("ChkExigeQtd")->isChecked());
    EXPECT_FALSE(ctl<QCheckBox>("ChkGeraNumero")->isChecked());
    // CmdEdita enables the last-number box even though this record's ChkGeraNumero is unchecked.
    clica("CmdEdita");
    EXPECT_TRUE(ctl("MskUltimoNumero")->isEnabled());
}

}  // namespace
