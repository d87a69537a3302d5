// The neighbourhood register.
#include "FormGeografia.h"
#include "support/Digita.h"

namespace {

// Neighbourhood 012 has a date and a postal code. Neighbourhood 020 has a null date and a postal
// code made of only the mask's literals. The TbCodigos counter holds 020, so the next new code is
// 021.
class FrmTbSetorTeste : public FormGeografiaTeste {
protected:
    void SetUp() override {
        // Streets, blocks and lots are cleared too, because the deletion test inserts rows into
        // all three.
        TestDb::limpa({QStringLiteral("TbBairro"), QStringLiteral("TbDistrito"), QStringLiteral("TbLogradouro"),
                       QStringLiteral("TbQuadraInterna"), QStringLiteral("TbLote"), QStringLiteral("TbCodigos")});
        TestDb::executa({QStringLiteral("insert into TbDistrito values ('01','SEDE'), ('04','PORTO')"),
                         QStringLiteral("insert into TbBairro values ('012','01','2005-03-15','CENTRO','CENTRINHO',"
                                        "'12.345-678'), ('020','04',null,'CAIS','CAIS VELHO','  .   -   ')"),
                         QStringLiteral("insert into TbCodigos (TbBairro) values ('020')")});
        preparaUsuario();
        abreForm(QStringLiteral("FrmTbSetor"));
        distrito = ctl<QComboBox>("CboDistrito");
        data = ctl<QLineEdit>("MskData_Lancamento");
        cep = ctl<QLineEdit>("MskCep_Geral");
        oficial = ctl<QLineEdit>("TxtNomenclatura_Oficial");
        usual = ctl<QLineEdit>("TxtNomenclatura_Usual");
    }

    // Types into a masked box from its first position.
    void digitaMascara(QLineEdit* caixa, const QString& texto) {
        // Focus comes first, then the box is emptied and the cursor set to 0, so the typed digits
        // fill the mask from its first slot. With an empty text the box is left holding just the
        // mask, which is how the date is blanked below.
        caixa->setFocus();
        caixa->clear();
        caixa->setCursorPosition(0);
        Digita(caixa, texto);
    }

    // Returns one column of the neighbourhood row. An absent code reads as "<nenhum>" and a null
    // value as "<null>", as the tests compare.
    QString bairro(const QString& codigo, const char* coluna) {
        return Coluna(QStringLiteral("select * from TbBairro where CodBairro='%1'").arg(codigo), QString::fromLatin1(coluna));
    }

    QComboBox* distrito = nullptr;
    QLineEdit *data = nullptr, *cep = nullptr, *oficial = nullptr, *usual = nullptr;
};

TEST_F(FrmTbSetorTeste, NovoBairroComOCodigoDoContador) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Bairros (Setores)"));
    EXPECT_EQ(form->TamCboCodigo(), 3);
    // The district box lists the two districts inserted into TbDistrito.
    EXPECT_EQ(distrito->count(), 2);
    navegando();

    botao("CmdNovo")->click();
    EXPECT_EQ(foco(), distrito);
    // The district takes two digits and nothing else; no key opens a search.
    Digita(distrito, QStringLiteral("a4"));
    EXPECT_EQ(distrito->currentText(), QStringLiteral("4"));
    EXPECT_EQ(pesquisa.aberturas, 0);
    // Leaving the box pads the single digit: "4" becomes "04".
    Tecla(distrito, Qt::Key_Tab);
    EXPECT_EQ(distrito->currentText(), QStringLiteral("04"));
    distrito->setFocus();
    Tecla(distrito, Qt::Key_End);           // entered, the box is selected whole
    Digita(distrito, QStringLiteral("7"));  // a full box swallows a third digit
    EXPECT_EQ(distrito->currentText(), QStringLiteral("04"));
    // The eight digits 15032005 fill the date mask as 15/03/2005.
    digitaMascara(data, QStringLiteral("15032005"));
    Digita(oficial, QStringLiteral("vila nova"));

    // Both names are required.
    ScriptMensagens msgs;
    // Only the usual name is missing here, yet the refusal still sends focus back to the district,
    // the form's first field. Nothing is stored under 021.
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(foco(), distrito);
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(bairro(QStringLiteral("021"), "CodBairro"), QStringLiteral("<nenhum>"));

    Digita(usual, QStringLiteral("vila"));
    botao("CmdGrava")->click();
    // The second save shows no further message, and the row appears under 021, the counter's 020
    // plus one.
    EXPECT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(bairro(QStringLiteral("021"), "Distrito"), QStringLiteral("04"));
    EXPECT_EQ(bairro(QStringLiteral("021"), "NomeOficial"), QStringLiteral("VILA NOVA"));
    EXPECT_EQ(bairro(QStringLiteral("021"), "NomeUsual"), QStringLiteral("VILA"));
    // The date reads back as dd/MM/yyyy.
    EXPECT_EQ(bairro(QStringLiteral("021"), "DataLancamento"), QStringLiteral("15/03/2005"));
    // An untouched postal code is stored as the empty mask.
    EXPECT_EQ(bairro(QStringLiteral("021"), "CEPGERAL"), QStringLiteral("  .   -   "));
    navegando();
}

TEST_F(FrmTbSetorTeste, CarregaAlteraESemDataGravaNulo) {
    // "12" is padded to the box's three digits, "012", and the row is read at once into Alteracao.
    saiCodigo(QStringLiteral("12"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("012"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(distrito->currentText(), QStringLiteral("01"));  // the code, not the name
    EXPECT_EQ(oficial->text(), QStringLiteral("CENTRO"));
    EXPECT_EQ(usual->text(), QStringLiteral("CENTRINHO"));
    // The date stored as 2005-03-15 is shown as 15/03/2005.
    EXPECT_EQ(data->displayText(), QStringLiteral("15/03/2005"));
    EXPECT_EQ(cep->displayText(), QStringLiteral("12.345-678"));

    botao("CmdEdita")->click();
    EXPECT_EQ(foco(), distrito);
    // Edita locks the code box, so the key of the row being altered cannot change.
    EXPECT_FALSE(codigo()->isEnabled());
    // An empty date box is saved as null, not as an empty string, as the DataLancamento check
    // below shows.
    digitaMascara(data, QString());
    oficial->clear();
    Digita(oficial, QStringLiteral("centro velho"));
    botao("CmdGrava")->click();
    EXPECT_EQ(bairro(QStringLiteral("012"), "NomeOficial"), QStringLiteral("CENTRO VELHO"));
    EXPECT_EQ(bairro(QStringLiteral("012"), "DataLancamento"), QStringLiteral("<null>"));
    // The postal code was not touched, so it keeps its stored value.
    EXPECT_EQ(bairro(QStringLiteral("012"), "CEPGERAL"), QStringLiteral("12.345-678"));
    navegando();

    // A stored empty postal code comes back as the empty mask.
    saiCodigo(QStringLiteral("020"));
    // Neighbourhood 020's literal-only postal code fills the mask unchanged. Its null date shows
    // the mask's placeholders.
    EXPECT_EQ(cep->displayText(), QStringLiteral("  .   -   "));
    EXPECT_EQ(data->displayText(), QStringLiteral("__/__/____"));
}

TEST_F(FrmTbSetorTeste, DataImpossivelRecusadaAntesDoContador) {
    botao("CmdNovo")->click();
    // 31 February does not exist, so the date is impossible.
    digitaMascara(data, QStringLiteral("31022005"));
    Digita(oficial, QStringLiteral("A"));
    Digita(usual, QStringLiteral("B"));
    ScriptMensagens msgs;
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe uma data válida!")});
    EXPECT_EQ(foco(), data);
    // The date is refused before a code is taken from the counter: TbCodigos still holds 020 and
    // TbBairro still has its two rows.
    EXPECT_EQ(Coluna(QStringLiteral("select TbBairro from TbCodigos"), QStringLiteral("TbBairro")), QStringLiteral("020"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbBairro")), 2);
}

TEST_F(FrmTbSetorTeste, ExclusaoRecusadaSoPorLogradouro) {
    // Two streets refer to neighbourhood 012. Neighbourhood 020 has only a block and a lot.
    TestDb::executa({QStringLiteral("insert into TbLogradouro (CodLogradouro, CodBairro, Descricao) values "
                                    "('0007','012','RUA A'), ('0009','012','RUA B')"),
                     QStringLiteral("insert into TbQuadraInterna values ('100','020','04','QUADRA')"),
                     QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro) values ('00001','04','020')")});
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("012"));
    botao("CmdExclui")->click();
    // Although two streets refer to 012, the message names one of them, 0007.
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Este registro está sendo utilizado por outra tabela.\nExclusão não "
                                            "permitida por violar a integridade relacional dos dados!\n"
                                            "Tabela de Logradouros: 0007"));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Exclusão de Registros"));
    EXPECT_EQ(bairro(QStringLiteral("012"), "CodBairro"), QStringLiteral("012"));
    navegando();

    // Blocks and lots of a neighbourhood do not keep it: only streets do.
    msgs.limpa();
    msgs.responde({vbYes});
    // Deleting 020 only asks for confirmation and then removes it, its block and lot
    // notwithstanding.
    saiCodigo(QStringLiteral("020"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(bairro(QStringLiteral("020"), "CodBairro"), QStringLiteral("<nenhum>"));
    navegando();
}

}  // namespace
