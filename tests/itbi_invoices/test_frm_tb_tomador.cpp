// The service-taker register: a taker created with a CNPJ copied from the
// taxpayer register, and refused for a document that is not valid, for a
// document another taker has and for an empty name; a save the writer
// refuses keeps what was typed.
#include "NotaTeste.h"
#include "support/Digita.h"

using namespace NotaTeste;

namespace {

// Each test starts from a taker counter of 000002, so a new taker that is saved is expected under
// code 000003. The CNPJ 11444777000161 and the CPF 52998224725 are expected to belong already to
// takers 000001 and 000002.
class FrmTbTomadorTeste : public FormNota {
protected:
    void SetUp() override {
        FormNota::SetUp();
        TestDb::executa(s("insert into TbCodigos (Tomador) values ('000002')"));
    }
    // Types into a box and leaves it with Tab.
    void sai(const char* nome, const QString& texto) {
        QWidget* c = ctl(nome);
        c->setFocus();
        // A line edit is emptied first, so the typed text replaces what it held; any other widget
        // gets the keys on top of its current text.
        if (auto* e = qobject_cast<QLineEdit*>(c)) {
            e->selectAll();
            e->del();
            // The cursor goes back to the start, so a masked box takes the digits from its first
            // position.
            e->setCursorPosition(0);
        }
        Digita(c, texto);
        // Tab leaves the box, which is where the screen checks and fills what was typed; the tests
        // read the messages right after this call.
        Tecla(c, Qt::Key_Tab);
    }
};

TEST_F(FrmTbTomadorTeste, CriaComOsDadosDoContribuinte) {
    abre("FrmTbTomador");
    EXPECT_EQ(form->windowTitle(), s("Tabela de Tomadores de Serviços (Destinatários)"));
    ScriptMensagens msgs;
    clica("CmdNovo");
    // New puts the CNPJ option in force, so only the CNPJ box takes input.
    EXPECT_EQ(modo(), ModoEdicao::Inclusao);
    EXPECT_TRUE(ctl("MskCnpj")->isEnabled());
    EXPECT_FALSE(ctl("MskCpf")->isEnabled());
    sai("MskCnpj", s("11222333000181"));
    // No message means the CNPJ was accepted and found in the taxpayer register.
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(valor("TxtNome"), s("OFICINA BOA VISTA LTDA"));
    EXPECT_EQ(valor("TxtLogradouro"), s("RUA DAS FLORES"));
    EXPECT_EQ(valor("CboUf"), s("MG"));
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    // The code is the seeded counter 000002 plus one. Tipo 0 goes with the CNPJ, the first option.
    // The city was never checked on screen and still comes from the taxpayer register.
    EXPECT_EQ(Um(s("select concat(Tomador, ' ', Nome, ' ', CNPJ, ' ', Tipo, ' ', Cidade) from TbTomador "
                   "where Tomador = '000003'")),
              s("000003 OFICINA BOA VISTA LTDA 11222333000181 0 VILA SERENA"));
    EXPECT_EQ(modo(), ModoEdicao::Nenhum);
}

TEST_F(FrmTbTomadorTeste, RecusaDocumentoInvalidoOuRepetidoENomeVazio) {
    abre("FrmTbTomador");
    ScriptMensagens msgs;
    clica("CmdNovo");
    // Same base as the accepted 11222333000181, with other check digits.
    sai("MskCnpj", s("11222333000100"));
    EXPECT_EQ(msgs.ultima(), s("CNPJ inválido"));
    // Focus stays in the refused box, so the clerk cannot move past it.
    EXPECT_EQ(nomeDoFoco(), s("MskCnpj"));
    sai("MskCnpj", s("11444777000161"));
    EXPECT_EQ(msgs.ultima(), s("CNPJ já cadastrado anteriormente: 000001"));
    EXPECT_EQ(nomeDoFoco(), s("MskCnpj"));
    // The CPF of another taker, chosen through the other option.
    ctl<QAbstractButton>("OptDoc_1")->click();
    EXPECT_FALSE(ctl("MskCnpj")->isEnabled());
    sai("MskCpf", s("52998224725"));
    EXPECT_EQ(msgs.ultima(), s("CPF já cadastrado anteriormente: 000002"));
    // A save never takes a document that was refused, nor an empty name.
    msgs.limpa();
    clica("CmdGrava");
    // The empty name is reported before the refused document is looked at again.
    EXPECT_EQ(msgs.ultima(), s("Informe os dados solicitados!"));
    sai("TxtNome", s("joão da silva"));
    msgs.limpa();
    clica("CmdGrava");
    // With the name filled, the save checks the document once more and refuses it.
    EXPECT_EQ(msgs.ultima(), s("CPF já cadastrado anteriormente: 000002"));
    EXPECT_EQ(Um(s("select count(*) from TbTomador")), s("2"));
    EXPECT_EQ(modo(), ModoEdicao::Inclusao);
    // The name was typed in lower case and is kept upper-cased.
    EXPECT_EQ(valor("TxtNome"), s("JOÃO DA SILVA"));
}

TEST_F(FrmTbTomadorTeste, GravacaoRecusadaMantemATela) {
    // An operator who is not an administrator, so the writer refuses the insertion after every
    // screen check has passed.
    CodUsuario = s("002");
    NomeOperador = s("JOAO");
    UsuarioAdmin = s("0");
    abre("FrmTbTomador");
    ScriptMensagens msgs;
    clica("CmdNovo");
    sai("MskCnpj", s("11222333000181"));
    clica("CmdGrava");
    // The check uses contains rather than equality, because the message may carry more text around
    // this sentence; the actual text is printed on failure.
    EXPECT_TRUE(msgs.ultima().contains(s("Você não tem permissão para inclusão nesta tabela."))) << qPrintable(msgs.ultima());
    EXPECT_EQ(Um(s("select count(*) from TbTomador")), s("2"));
    // The counter did not move, so no code is drawn for a refused save.
    EXPECT_EQ(Um(s("select Tomador from TbCodigos")), s("000002"));
    EXPECT_EQ(modo(), ModoEdicao::Inclusao);
    EXPECT_EQ(valor("TxtNome"), s("OFICINA BOA VISTA LTDA"));
}

TEST_F(FrmTbTomadorTeste, AlteraComOProprioDocumento) {
    abre("FrmTbTomador");
    ScriptMensagens msgs;
    // Choosing code 1 loads taker 000001 and puts the screen in alteration.
    sai("cboCodigo", s("1"));
    EXPECT_EQ(modo(), ModoEdicao::Alteracao);
    EXPECT_EQ(valor("TxtNome"), s("PREFEITURA DE VILA SERENA"));
    EXPECT_TRUE(ctl<QAbstractButton>("OptDoc_0")->isChecked());
    clica("CmdEdita");
    // The taker's own CNPJ gives no duplicate message, because the check does not count the record
    // being altered.
    sai("MskCnpj", s("11444777000161"));
    EXPECT_EQ(msgs.textos(), QStringList());
    sai("TxtNome", s("prefeitura municipal"));
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(Um(s("select Nome from TbTomador where Tomador = '000001'")), s("PREFEITURA MUNICIPAL"));
}

}  // namespace
