// The street register.
#include "FormGeografia.h"
#include "support/Digita.h"

namespace {

// SetUp inserts neighbourhood 012 in district 01 and 020 in district 04, street types 001 RUA and
// 004 AVENIDA, and streets 0007 and 0008. TbCodigos is left with one row at 0042, so a new street
// is saved as 0043. TbLote starts empty, so only a lot a test adds can block a deletion.
class FrmTbLogradouroTeste : public FormGeografiaTeste {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbLogradouro"), QStringLiteral("TbBairro"), QStringLiteral("TbTipoLogradouro"),
                       QStringLiteral("TbLote"), QStringLiteral("TbCodigos")});
        // Neighbourhood 012 is stored as " CENTRO " with spaces, yet its label shows CENTRO.
        // Street 0008's CEP holds only the mask's punctuation, and it already has a former name.
        TestDb::executa({QStringLiteral("insert into TbBairro (CodBairro, Distrito, NomeOficial) values "
                                        "('012','01',' CENTRO '), ('020','04','CAIS')"),
                         QStringLiteral("insert into TbTipoLogradouro values ('001','RUA','R.'), ('004','AVENIDA','AV.')"),
                         QStringLiteral("insert into TbLogradouro values ('0007','01','012','001','DAS FLORES','',"
                                        "'12.345-678'), ('0008','01','012','004','BRASIL','DO IMPERADOR','  .   -   ')"),
                         QStringLiteral("insert into TbCodigos (TbLogradouro) values ('0042')")});
        preparaUsuario();
        abreForm(QStringLiteral("FrmTbLogradouro"));
        bairro = ctl<QComboBox>("CboBairro");
        tipo = ctl<QComboBox>("CboTipoLogra");
        nomeBairro = ctl<QLabel>("LblBairro");
        cep = ctl<QLineEdit>("MskCep");
        nome = ctl<QLineEdit>("TxtDescricao");
        antigo = ctl<QLineEdit>("TxtDescricaoAntiga");
    }
    // Reads one column of a street by code. For a code with no row the result is <nenhum>, which
    // the deletion and refusal checks rely on.
    QString rua(const QString& codigo, const char* coluna) {
        return Coluna(QStringLiteral("select * from TbLogradouro where CodLogradouro='%1'").arg(codigo),
                      QString::fromLatin1(coluna));
    }
    QComboBox *bairro = nullptr, *tipo = nullptr;
    QLabel* nomeBairro = nullptr;
    QLineEdit *cep = nullptr, *nome = nullptr, *antigo = nullptr;
};

TEST_F(FrmTbLogradouroTeste, NovoLogradouroComBairroETipo) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Logradouros "));
    // A code width of 4 matches the four-digit street codes.
    EXPECT_EQ(form->TamCboCodigo(), 4);
    EXPECT_EQ(tipo->count(), 2);
    botao("CmdNovo")->click();
    EXPECT_EQ(foco(), bairro);
    Digita(bairro, QStringLiteral("01"));
    EXPECT_EQ(nomeBairro->text(), QString());
    Digita(bairro, QStringLiteral("2"));  // looked up at the third digit
    EXPECT_EQ(nomeBairro->text(), QStringLiteral("CENTRO"));
    Tecla(bairro, Qt::Key_Tab);
    EXPECT_EQ(foco(), tipo);
    Digita(tipo, QStringLiteral("av"));  // completed from the list
    EXPECT_EQ(tipo->currentText(), QStringLiteral("AVENIDA"));
    Tecla(tipo, Qt::Key_Tab);
    // The cursor goes to the start of the mask so the eight digits fill it from the left and are
    // saved as 87.654-321.
    cep->setCursorPosition(0);
    Digita(cep, QStringLiteral("87654321"));
    Digita(nome, QStringLiteral("rio branco"));

    ScriptMensagens msgs;
    botao("CmdGrava")->click();
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    // 0043 is the counter's 0042 plus one.
    EXPECT_EQ(rua(QStringLiteral("0043"), "Distrito"), QStringLiteral("01"));
    EXPECT_EQ(rua(QStringLiteral("0043"), "CodBairro"), QStringLiteral("012"));
    EXPECT_EQ(rua(QStringLiteral("0043"), "TipoLogradouro"), QStringLiteral("004"));
    EXPECT_EQ(rua(QStringLiteral("0043"), "Descricao"), QStringLiteral("RIO BRANCO"));
    EXPECT_EQ(rua(QStringLiteral("0043"), "DescricaoAntiga"), QString());  // an inclusion never fills it
    EXPECT_EQ(rua(QStringLiteral("0043"), "CEP"), QStringLiteral("87.654-321"));
    navegando();

    // Loaded back: the type's description, the neighbourhood's name.
    saiCodigo(QStringLiteral("43"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("0043"));
    EXPECT_EQ(bairro->currentText(), QStringLiteral("012"));
    EXPECT_EQ(nomeBairro->text(), QStringLiteral("CENTRO"));
    EXPECT_EQ(tipo->currentText(), QStringLiteral("AVENIDA"));
    EXPECT_EQ(cep->displayText(), QStringLiteral("87.654-321"));
}

TEST_F(FrmTbLogradouroTeste, BairroETipoInvalidosAvisados) {
    botao("CmdNovo")->click();
    ScriptMensagens msgs;
    // The warning comes as soon as the three digits are typed.
    Digita(bairro, QStringLiteral("999"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Bairro/Setor não cadastrado!")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbExclamation));
    // The box then keeps the focus, and the label stays empty, until a known neighbourhood is
    // given.
    Tecla(bairro, Qt::Key_Tab);
    EXPECT_EQ(msgs.mostradas.size(), 2);  // and again when left
    EXPECT_EQ(foco(), bairro);
    EXPECT_EQ(nomeBairro->text(), QString());

    // A type that matches no description is told once, when the box is left.
    msgs.limpa();
    bairro->setEditText(QStringLiteral("020"));
    tipo->setFocus();
    Digita(tipo, QStringLiteral("xy"));
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    // The name box is enabled only so focus can move there; leaving the type box is what raises
    // its check.
    nome->setEnabled(true);
    nome->setFocus();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe um tipo de logradouro válido!")});
    EXPECT_EQ(foco(), tipo);
    // Nor can it be saved.
    msgs.limpa();
    Digita(nome, QStringLiteral("NOVA"));
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe um tipo de logradouro válido!")});
    EXPECT_EQ(rua(QStringLiteral("0043"), "CodLogradouro"), QStringLiteral("<nenhum>"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
}

// The district and type written are those of what the screen shows when the
// street is saved, never those of an earlier lookup.
TEST_F(FrmTbLogradouroTeste, DistritoETipoNuncaDeConsultaAnterior) {
    saiCodigo(QStringLiteral("7"));
    EXPECT_EQ(tipo->currentText(), QStringLiteral("RUA"));
    botao("CmdEdita")->click();
    // Neighbourhood 020 belongs to district 04, so the street loaded in district 01 is written
    // with 04.
    bairro->setEditText(QStringLiteral("020"));
    tipo->setEditText(QStringLiteral("AVENIDA"));
    botao("CmdGrava")->click();
    EXPECT_EQ(rua(QStringLiteral("0007"), "CodBairro"), QStringLiteral("020"));
    EXPECT_EQ(rua(QStringLiteral("0007"), "Distrito"), QStringLiteral("04"));
    EXPECT_EQ(rua(QStringLiteral("0007"), "TipoLogradouro"), QStringLiteral("004"));

    // A neighbourhood emptied after a lookup is refused, not written with
    // the district that lookup found.
    botao("CmdNovo")->click();
    // A lookup of 012 is made first, then the box is emptied, to show that the district found by
    // that lookup is not kept.
    bairro->setEditText(QStringLiteral("012"));
    bairro->setEditText(QString());
    tipo->setEditText(QStringLiteral("RUA"));
    Digita(nome, QStringLiteral("SEM BAIRRO"));
    ScriptMensagens msgs;
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Bairro/Setor não cadastrado!")});
    EXPECT_EQ(foco(), bairro);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbLogradouro")), 2);
    // So is a type emptied after a lookup.
    msgs.limpa();
    bairro->setEditText(QStringLiteral("012"));
    tipo->setEditText(QString());
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe um tipo de logradouro válido!")});
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbLogradouro")), 2);
}

TEST_F(FrmTbLogradouroTeste, NomeAntigoGuardadoNaPrimeiraMudanca) {
    saiCodigo(QStringLiteral("0007"));
    botao("CmdEdita")->click();
    // Clearing the name already copies the saved name, DAS FLORES, into the former-name box, and
    // typing the new one leaves it there.
    nome->clear();
    EXPECT_EQ(antigo->text(), QStringLiteral("DAS FLORES"));
    Digita(nome, QStringLiteral("DAS ROSAS"));
    EXPECT_EQ(antigo->text(), QStringLiteral("DAS FLORES"));
    botao("CmdGrava")->click();
    EXPECT_EQ(rua(QStringLiteral("0007"), "Descricao"), QStringLiteral("DAS ROSAS"));
    EXPECT_EQ(rua(QStringLiteral("0007"), "DescricaoAntiga"), QStringLiteral("DAS FLORES"));

    // A former name already there stays.
    saiCodigo(QStringLiteral("0008"));
    botao("CmdEdita")->click();
    // Street 0008 already has DO IMPERADOR as its former name, so editing the name does not
    // overwrite it.
    Digita(nome, QStringLiteral(" NOVO"));
    EXPECT_EQ(antigo->text(), QStringLiteral("DO IMPERADOR"));

    // Limpar in an edit gives the record up: back to the code box.
    botao("CmdLimpa")->click();
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    EXPECT_EQ(foco(), codigo());
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("0008"));
    EXPECT_EQ(nome->text(), QString());
    EXPECT_EQ(rua(QStringLiteral("0008"), "Descricao"), QStringLiteral("BRASIL"));
}

TEST_F(FrmTbLogradouroTeste, ExclusaoRecusadaPeloLote) {
    // Lot 00005 on street 0007 blocks the deletion; the message ends with that lot's table and
    // number.
    TestDb::executa(QStringLiteral("insert into TbLote (Lote, CodLogradouro) values ('00005','0007')"));
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("7"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Este registro está sendo utilizado por outra tabela.\nExclusão não "
                                            "permitida por violar a integridade relacional dos dados!\n"
                                            "Tabela de Lotes Lt: 00005"));
    EXPECT_EQ(rua(QStringLiteral("0007"), "CodLogradouro"), QStringLiteral("0007"));
    navegando();

    msgs.limpa();
    msgs.responde({vbYes});
    // The search answers 0008, so the button loads that street without typing its code.
    pesquisa.resposta = QStringLiteral("0008");
    botao("CmdConsulta")->click();
    reativa();
    EXPECT_EQ(nome->text(), QStringLiteral("BRASIL"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(rua(QStringLiteral("0008"), "CodLogradouro"), QStringLiteral("<nenhum>"));
    navegando();
}

TEST_F(FrmTbLogradouroTeste, CodigosEsgotadosRecusados) {
    // With the counter at 9999 no four-digit code is left. The save is refused and the counter is
    // left unchanged.
    TestDb::executa(QStringLiteral("update TbCodigos set TbLogradouro='9999'"));
    botao("CmdNovo")->click();
    bairro->setEditText(QStringLiteral("012"));
    tipo->setEditText(QStringLiteral("RUA"));
    Digita(nome, QStringLiteral("ULTIMA"));
    ScriptMensagens msgs;
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Os códigos de logradouro chegaram a 9999: não há código de "
                                                        "quatro dígitos para um novo logradouro.")});
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbLogradouro")), 2);
    EXPECT_EQ(Coluna(QStringLiteral("select TbLogradouro from TbCodigos"), QStringLiteral("TbLogradouro")),
              QStringLiteral("9999"));
    // The form stays in inclusion with what was typed, so the clerk is not sent back to browsing.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
}

}  // namespace
