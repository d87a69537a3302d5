// The survey parameters of each exercise.
#include "FormGeografia.h"

#include "core/Foco.h"
#include "geography/ParametrosBci.h"

namespace {

// ItemForaDeSequencia returns the index of the first blank item that has a filled item somewhere
// after it, or -1 when there is none. Empty lists, trailing blanks and fully blank or fully filled
// lists give -1. {"01","","03"} gives 1 and {"","02"} gives 0. A single space counts as blank, so
// the last case gives 2 because of the "08" at the end.
TEST(ItensDoParametro, PreenchidosEmSequencia) {
    const struct {
        QStringList itens;
        // Expected result for the case; -1 means every filled item comes before every blank one.
        int fora;
    } casos[] = {
        {{}, -1},
        {{"01", "02", "", "", "", "", "", ""}, -1},
        {{"", "", "", "", "", "", "", ""}, -1},
        {{"01", "02", "03", "04", "05", "06", "07", "08"}, -1},
        {{"01", "", "03", "", "", "", "", ""}, 1},
        {{"", "02", "", "", "", "", "", ""}, 0},
        {{"01", "02", " ", "", "", "", "", "08"}, 2},
    };
    // The items are printed joined by '|' so a failing case can be told apart from the others.
    for (const auto& c : casos) EXPECT_EQ(ItemForaDeSequencia(c.itens), c.fora) << qPrintable(c.itens.join('|'));
}

class FrmTbParametroBciTeste : public FormGeografiaTeste {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbParametrosBci"), QStringLiteral("TbCodigos")});
        // Parameter 001 has rows for 2024 and 2023, so code and exercise together pick a row. 002
        // is a correction factor with factor type '1'. The 2024 row of 001 has an empty factor
        // type, and its 2023 row has answer type '5'. TbCodigos holds '002', and the first test
        // expects the new parameter to be saved as 003.
        TestDb::executa({QStringLiteral("insert into TbParametrosBci (Parametro_BCI, Exercicio, Descricao, Item1, Desc1, "
                                        "Ptos1, Item2, Desc2, Ptos2, Gera_Pontos, Tipo_Resposta, FatorCorrecao, TipoFator, "
                                        "BaseLegal) values "
                                        "('001','2024','PADRÃO','01','ALTO',30,'02','BAIXO',10,'0','2','0','','LEI 1'), "
                                        "('001','2023','PADRÃO ANTIGO','01','ALTO',20,null,null,0,'1','5','0',null,null), "
                                        "('002','2024','TOPOGRAFIA','01','PLANO',1.2,null,null,0,'1','2','1','1',null)"),
                         QStringLiteral("insert into TbCodigos (TbParametroBci) values ('002')")});
        preparaUsuario();
        abreForm(QStringLiteral("FrmTbParametroBci"));
        exercicio = ctl<QLineEdit>("MskExercicio");
        descricao = ctl<QLineEdit>("TxtDescricao");
        fator = ctl<QCheckBox>("ChkFatorCorrecao");
    }
    // Leaves the code box and then the exercise box, the two parts of the key in that order.
    void le(const QString& parametro, const QString& ano) {
        saiCodigo(parametro);
        sai(exercicio, ano);
    }
    // Builds names such as MskItem1, TxtDesc2 or MskPtos3. findChild returns null when no box has
    // that name.
    QLineEdit* caixa(const char* prefixo, int i) { return form->findChild<QLineEdit*>(QLatin1String(prefixo) + QString::number(i)); }
    QRadioButton* opcao(const char* nome) { return ctl<QRadioButton>(nome); }
    // Reads one column of a stored parameter row. "<nenhum>" means no row and "<null>" means a
    // null column.
    QString parametro(const char* codigoBci, const char* ano, const char* coluna) {
        return Coluna(QStringLiteral("select * from TbParametrosBci where Parametro_BCI='%1' and Exercicio='%2'")
                          .arg(QLatin1String(codigoBci), QLatin1String(ano)),
                      QString::fromLatin1(coluna));
    }
    QLineEdit *exercicio = nullptr, *descricao = nullptr;
    QCheckBox* fator = nullptr;
};

TEST_F(FrmTbParametroBciTeste, NovoParametroComOsItens) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Parâmetros do Boletim de Cadastro de Imóveis"));
    // The exercise box stays disabled until a new row is started, so a loaded row's exercise can't
    // be changed.
    EXPECT_FALSE(exercicio->isEnabled());
    codigo()->setFocus();
    Digita(codigo(), QStringLiteral("x"));  // a letter opens nothing
    // pesquisa.aberturas counts the search windows opened.
    EXPECT_EQ(pesquisa.aberturas, 0);
    EXPECT_EQ(codigo()->currentText(), QString());

    botao("CmdNovo")->click();
    EXPECT_EQ(foco(), descricao);
    EXPECT_TRUE(exercicio->isEnabled());
    Digita(descricao, QStringLiteral("conservação"));
    // The item mask drops the letter, so "1a" is stored as "1".
    Digita(caixa("MskItem", 1), QStringLiteral("1a"));
    Digita(caixa("TxtDesc", 1), QStringLiteral("boa"));
    Digita(caixa("MskPtos", 1), QStringLiteral("12,5"));
    Digita(caixa("MskItem", 2), QStringLiteral("02"));
    Digita(caixa("TxtDesc", 2), QStringLiteral("ruim"));

    // The exercise is part of the key.
    ScriptMensagens msgs;
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe o exercício")});
    // The refusal moves focus to the empty exercise box, and nothing is stored.
    EXPECT_EQ(foco(), exercicio);
    {
        SuspendeFoco semLeitura;  // typed, not left
        Digita(exercicio, QStringLiteral("2025"));
    }
    botao("CmdGrava")->click();
    // Still one message: the second save succeeds without another.
    EXPECT_EQ(msgs.mostradas.size(), 1);
    // The description is stored upper-cased. "12,5" becomes 12.50, and item 2, typed without
    // points, gets 0.00.
    EXPECT_EQ(parametro("003", "2025", "Descricao"), QStringLiteral("CONSERVAÇÃO"));
    EXPECT_EQ(parametro("003", "2025", "Item1"), QStringLiteral("1"));
    EXPECT_EQ(parametro("003", "2025", "Ptos1"), QStringLiteral("12.50"));
    EXPECT_EQ(parametro("003", "2025", "Item2"), QStringLiteral("02"));
    EXPECT_EQ(parametro("003", "2025", "Ptos2"), QStringLiteral("0.00"));
    EXPECT_EQ(parametro("003", "2025", "Item3"), QString());
    // Options never touched.
    EXPECT_EQ(parametro("003", "2025", "Gera_Pontos"), QStringLiteral("0"));
    // An answer type never chosen is stored as "0", and the factor type stays empty.
    EXPECT_EQ(parametro("003", "2025", "Tipo_Resposta"), QStringLiteral("0"));
    EXPECT_EQ(parametro("003", "2025", "FatorCorrecao"), QStringLiteral("0"));
    EXPECT_EQ(parametro("003", "2025", "TipoFator"), QString());
    navegando();

    // "3" is padded to "003". The reloaded points come back with comma decimals.
    le(QStringLiteral("3"), QStringLiteral("2025"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(caixa("MskPtos", 1)->text(), QStringLiteral("12,50"));
    EXPECT_EQ(caixa("MskPtos", 2)->text(), QStringLiteral("0,00"));
}

TEST_F(FrmTbParametroBciTeste, UmaLinhaPorExercicio) {
    // "1" is padded to "001" in the code box.
    le(QStringLiteral("1"), QStringLiteral("2024"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("001"));
    EXPECT_EQ(descricao->text(), QStringLiteral("PADRÃO"));
    EXPECT_EQ(caixa("TxtDesc", 2)->text(), QStringLiteral("BAIXO"));
    EXPECT_EQ(caixa("MskPtos", 1)->text(), QStringLiteral("30,00"));
    EXPECT_EQ(ctl<QLineEdit>("TxtBaseLegal")->text(), QStringLiteral("LEI 1"));
    EXPECT_TRUE(opcao("OptGera_Pontos_0")->isChecked());     // "0": generates points
    EXPECT_TRUE(opcao("OptTipoResposta_2")->isChecked());    // "2": one answer
    EXPECT_FALSE(fator->isChecked());
    // A loaded row keeps its exercise locked, even though its other fields are shown.
    EXPECT_FALSE(exercicio->isEnabled());

    botao("CmdEdita")->click();
    caixa("MskPtos", 2)->clear();
    // The thousands dot and decimal comma are both read: "1.234,5" becomes 1234.50. The 2023 row
    // of the same code is untouched.
    Digita(caixa("MskPtos", 2), QStringLiteral("1.234,5"));
    botao("CmdGrava")->click();
    EXPECT_EQ(parametro("001", "2024", "Ptos2"), QStringLiteral("1234.50"));
    EXPECT_EQ(parametro("001", "2023", "Ptos1"), QStringLiteral("20.00"));

    // Another exercise of the same code: its own row; an unknown answer type
    // shows "Quantidade".
    le(QStringLiteral("001"), QStringLiteral("2023"));
    EXPECT_EQ(descricao->text(), QStringLiteral("PADRÃO ANTIGO"));
    EXPECT_TRUE(opcao("OptGera_Pontos_1")->isChecked());
    EXPECT_TRUE(opcao("OptTipoResposta_0")->isChecked());

    ScriptMensagens msgs;
    msgs.responde({vbYes});
    // The deletion takes only the 2023 row, and the 2024 row with the same code stays.
    botao("CmdExclui")->click();
    EXPECT_EQ(parametro("001", "2023", "Descricao"), QStringLiteral("<nenhum>"));
    EXPECT_EQ(parametro("001", "2024", "Descricao"), QStringLiteral("PADRÃO"));
}

TEST_F(FrmTbParametroBciTeste, FatorDeCorrecaoPedeOValorCorrigido) {
    // Loading a correction factor: the stored options, the factor type chosen.
    le(QStringLiteral("002"), QStringLiteral("2024"));
    EXPECT_TRUE(fator->isChecked());
    EXPECT_TRUE(opcao("OptTipoFator_1")->isChecked());
    EXPECT_TRUE(opcao("OptGera_Pontos_1")->isChecked());
    // A stored empty factor type leaves both options unset.
    botao("CmdRetorna")->click();  // back to the code box
    le(QStringLiteral("001"), QStringLiteral("2024"));
    // An empty stored factor type leaves both options unchecked.
    EXPECT_FALSE(opcao("OptTipoFator_0")->isChecked());
    EXPECT_FALSE(opcao("OptTipoFator_1")->isChecked());

    botao("CmdEdita")->click();
    // The factor-type frame is disabled until the factor box is checked.
    EXPECT_FALSE(ctl<QWidget>("FraTipoFator")->isEnabled());
    // Checking the factor forces "does not generate points" and answer type 2, and locks the
    // answer-type frame.
    fator->click();
    EXPECT_TRUE(opcao("OptGera_Pontos_1")->isChecked());
    EXPECT_TRUE(opcao("OptTipoResposta_2")->isChecked());
    EXPECT_TRUE(ctl<QWidget>("FraTipoFator")->isEnabled());
    EXPECT_FALSE(ctl<QWidget>("FraTipoResposta")->isEnabled());
    opcao("OptGera_Pontos_0")->click();  // a factor never generates points
    EXPECT_TRUE(opcao("OptGera_Pontos_1")->isChecked());

    ScriptMensagens msgs;
    // The save is refused until a factor type is chosen. Focus goes to the first option, and the
    // stored factor stays "0".
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(),
              QStringList{QStringLiteral("Informe em qual valor venal o fator de correção deverá ser aplicado")});
    EXPECT_EQ(msgs.mostradas[0].titulo, form->windowTitle());
    EXPECT_EQ(foco(), opcao("OptTipoFator_0"));
    EXPECT_EQ(parametro("001", "2024", "FatorCorrecao"), QStringLiteral("0"));

    opcao("OptTipoFator_0")->click();
    botao("CmdGrava")->click();
    // With factor type 0 chosen, the forced options are stored together with the factor flag.
    EXPECT_EQ(parametro("001", "2024", "Gera_Pontos"), QStringLiteral("1"));
    EXPECT_EQ(parametro("001", "2024", "Tipo_Resposta"), QStringLiteral("2"));
    EXPECT_EQ(parametro("001", "2024", "FatorCorrecao"), QStringLiteral("1"));
    EXPECT_EQ(parametro("001", "2024", "TipoFator"), QStringLiteral("0"));
}

TEST_F(FrmTbParametroBciTeste, ItemEmBrancoEntrePreenchidosRecusado) {
    // Item 2 is emptied while item 3 is filled, leaving a gap between filled items.
    le(QStringLiteral("1"), QStringLiteral("2024"));
    botao("CmdEdita")->click();
    caixa("MskItem", 2)->clear();
    Digita(caixa("MskItem", 3), QStringLiteral("03"));
    Digita(caixa("TxtDesc", 3), QStringLiteral("MEDIO"));
    ScriptMensagens msgs;
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("O item da linha 2 está em branco e há itens preenchidos depois "
                                                        "dele. Preencha os itens em sequência, sem linhas em branco entre "
                                                        "eles.")});
    EXPECT_EQ(foco(), caixa("MskItem", 2));
    EXPECT_EQ(parametro("001", "2024", "Item2"), QStringLiteral("02"));
    EXPECT_EQ(parametro("001", "2024", "Item3"), QStringLiteral("<null>"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);

    // Once the gap is filled, the same save goes through and item 3 is stored.
    Digita(caixa("MskItem", 2), QStringLiteral("02"));
    botao("CmdGrava")->click();
    EXPECT_EQ(parametro("001", "2024", "Item3"), QStringLiteral("03"));
}

TEST_F(FrmTbParametroBciTeste, SairComCodigoLimpaAntes) {
    // The helper from the base fixture checks leaving the form with code "1" typed in.
    sairLimpaEDepoisFecha(QStringLiteral("1"));
}

}  // namespace
