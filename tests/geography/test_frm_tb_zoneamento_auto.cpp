// The automatic zoning screen: the selection and its run.
#include "FixturesGeografia.h"
#include "FormGeografia.h"
#include "geography/Zoneamento.h"

#include "core/Direitos.h"
#include "support/Digita.h"

#include <QProgressBar>

namespace {

// Fixture for the automatic zoning form. SetUp leaves one zoning row (exercise 2024, zone 02, unit
// 000128), and the tests count on it: zone 02 shows it in the grid, and a refused run is proved by
// the row count staying at 1.
class FrmTbZoneamentoAutoTeste : public FormGeografiaTeste {
protected:
    void SetUp() override {
        CarregaLocalidade();
        // Emptied so the only rights row is one a test inserts itself, as
        // ExecutarPedeAlcadaEOsLimites does with Incluir '0'.
        TestDb::limpa({QStringLiteral("TbAlcada")});
        // The one zoning row that exists before any run. AberturaEEscolhaDaZona reads it back in
        // DataGUnidades column 4.
        TestDb::executa(QStringLiteral("insert into TbZoneamento (Exercicio, Zona, Unidade) values ('2024','02','000128')"));
        preparaUsuario();
        abreForm(QStringLiteral("FrmTbZoneamentoAuto"));
        zona = ctl<QComboBox>("CboZona");
    }
    QLineEdit* txt(const char* nome) { return ctl<QLineEdit>(nome); }
    QComboBox* cbo(const char* nome) { return ctl<QComboBox>(nome); }
    // Exercise 2024, zone 01, Novo: the focus on the district.
    void comeca() {
        saiCodigo(QStringLiteral("2024"));
        sai(zona, QStringLiteral("1"));
        botao("CmdNovo")->click();
    }
    QComboBox* zona = nullptr;
};

// Checks the opening state, then the exercise and zone entry: padding, an unknown zone and a known
// one.
TEST_F(FrmTbZoneamentoAutoTeste, AberturaEEscolhaDaZona) {
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Zoneamento Territorial - Inserção Automática de Imóveis nas Zonas Territoriais"));
    EXPECT_TRUE(codigo()->isEnabled());
    EXPECT_TRUE(zona->isEnabled());
    EXPECT_FALSE(txt("TxtDistrito")->isEnabled());
    // At opening only the return button is enabled, so nothing can be run or saved before a zone
    // is chosen.
    EXPECT_EQ(ligados(), lista({"CmdRetorna"}));
    EXPECT_TRUE(ctl<QRadioButton>("OptTipoNumeracao_0")->isChecked());
    EXPECT_TRUE(ctl<QCheckBox>("Check1")->isChecked());

    ScriptMensagens msgs;
    // A short exercise is left-padded to four digits: "24" becomes "0024".
    saiCodigo(QStringLiteral("24"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("0024"));
    codigo()->setFocus();
    codigo()->clearEditText();
    saiCodigo(QStringLiteral("2023"));
    sai(zona, QStringLiteral("01"));  // zone 01 exists for 2024 only
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Zona não cadastrada")});
    // After an unknown zone the focus stays on the zone combo so it can be retyped.
    EXPECT_EQ(foco(), zona);

    codigo()->setFocus();
    codigo()->clearEditText();
    saiCodigo(QStringLiteral("2024"));
    zona->clearEditText();
    // "2" is read as zone 02. Its name fills LblZona, and its single SetUp row fills the grid,
    // with the focus moving to CmdNovo.
    sai(zona, QStringLiteral("2"));
    EXPECT_EQ(ctl<QLabel>("LblZona")->text(), QStringLiteral("NORTE"));
    EXPECT_EQ(LinhasDaGrade(ctl<QTableView>("DataGUnidades")), 1);
    EXPECT_EQ(CelulaDaGrade(ctl<QTableView>("DataGUnidades"), 0, 4), QStringLiteral("000128"));
    EXPECT_EQ(foco(), botao("CmdNovo"));
    // Novo starts the selection. The zone is locked, the final district stays disabled, and Grava
    // stays off until the selection is complete.
    botao("CmdNovo")->click();
    EXPECT_EQ(foco(), txt("TxtDistrito"));
    EXPECT_FALSE(zona->isEnabled());
    EXPECT_FALSE(txt("TxtDistritoF")->isEnabled());
    EXPECT_FALSE(botao("CmdGrava")->isEnabled());
}

// One block of one neighbourhood, run end to end. The test then checks the screen clearing, a
// refused run without parity, a run that keeps its selection, and a lot range with no lots.
TEST_F(FrmTbZoneamentoAutoTeste, UmaQuadraExecutada) {
    comeca();
    // District "1" is padded to "01" and copied to the final district. Its name is shown, and the
    // district combo is locked.
    sai(txt("TxtDistrito"), QStringLiteral("1"));
    EXPECT_EQ(txt("TxtDistrito")->text(), QStringLiteral("01"));
    EXPECT_EQ(txt("TxtDistritoF")->text(), QStringLiteral("01"));
    EXPECT_EQ(cbo("CboDistrito")->currentText(), QStringLiteral("SEDE"));
    EXPECT_FALSE(cbo("CboDistrito")->isEnabled());
    EXPECT_EQ(cbo("CboSetor")->count(), 2);  // the district's neighbourhoods
    sai(txt("TxtSetor"), QStringLiteral("4"));
    EXPECT_EQ(cbo("CboSetor")->currentText(), QStringLiteral("CENTRO"));
    EXPECT_EQ(cbo("CboQuadra")->count(), 2);
    EXPECT_EQ(txt("TxtSetorF")->text(), QStringLiteral("004"));  // the final code follows the initial
    sai(txt("TxtSetorF"), QStringLiteral("4"));
    // Block 100 within neighbourhood 004 shows its name, PRAÇA. The block combo then lists the
    // three blocks numbered 100, and the street combo its two entries.
    sai(txt("TxtQuadra"), QStringLiteral("100"));
    EXPECT_EQ(cbo("CboQuadra")->currentText(), QStringLiteral("PRAÇA"));
    EXPECT_EQ(cbo("CboQuadra")->count(), 3);  // the blocks numbered 100 of every neighbourhood
    EXPECT_EQ(cbo("CboLogradouro")->count(), 2);
    sai(txt("TxtQuadraF"), QStringLiteral("100"));
    // Empty street bounds mean an open range: the initial stays empty and the final becomes
    // "9999".
    sai(txt("TxtLogradouro"), QString());
    sai(txt("TxtLogradouroF"), QString());
    EXPECT_EQ(txt("TxtLogradouro")->text(), QString());
    EXPECT_EQ(txt("TxtLogradouroF")->text(), QStringLiteral("9999"));
    // Leaving the lot and unit bounds empty fills the defaults, 001 to 999.
    for (const char* limite : {"CboLoteInicial", "CboLoteFinal", "CboUndInicial", "CboUndFinal"}) sai(cbo(limite), QString());
    EXPECT_EQ(cbo("CboLoteInicial")->currentText(), QStringLiteral("001"));
    EXPECT_EQ(cbo("CboLoteFinal")->currentText(), QStringLiteral("999"));
    EXPECT_EQ(cbo("CboUndFinal")->currentText(), QStringLiteral("999"));
    EXPECT_TRUE(botao("CmdGrava")->isEnabled());
    // The use typed as a number becomes its entry; the building type left empty "99".
    sai(cbo("CboTipoEdificacao"), QString());
    EXPECT_EQ(cbo("CboTipoEdificacao")->currentText(), QStringLiteral("99"));
    for (const auto& [digitado, uso] : {std::pair{"7", " 7-Saúde"}, std::pair{"10", "10-Templo de qualquer culto"},
                                        std::pair{"13", "99-Todos"}, std::pair{"XY", "99-Todos"}, std::pair{"", "99-Todos"}}) {
        // Cleared so each case is typed into an empty entry.
        cbo("CboUso")->clearEditText();
        sai(cbo("CboUso"), QString::fromUtf8(digitado));
        EXPECT_EQ(cbo("CboUso")->currentText(), QString::fromUtf8(uso)) << digitado;
    }

    ScriptMensagens msgs;
    botao("CmdGrava")->click();
    // The run first lists the lots to check, one with two units and one with none, then reports
    // the end. Three rows are written for zone 01, and the progress bar stops at 3.
    EXPECT_EQ(msgs.textos(), (QStringList{QStringLiteral("Lotes a conferir:\nLote com 2 Unidades: 00011\n"
                                                         "Lote sem Unidade(s): 00015"),
                                          QStringLiteral("Término da operação...")}));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Exercicio='2024' and Zona='01'")), 3);
    EXPECT_EQ(ctl<QProgressBar>("PrgZoneamento")->value(), 3);
    // Then the screen is cleared for the next stretch; the clearing unticks
    // "Limpar" and every numbering option.
    EXPECT_EQ(txt("TxtDistrito")->text(), QString());
    EXPECT_EQ(ctl<QLabel>("LblTeste")->text(), QString());
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    EXPECT_FALSE(ctl<QCheckBox>("Check1")->isChecked());
    for (const char* opcao : {"OptTipoNumeracao_0", "OptTipoNumeracao_1", "OptTipoNumeracao_2"})
        EXPECT_FALSE(ctl<QRadioButton>(opcao)->isChecked()) << opcao;

    // A run now, without a parity chosen, is refused instead of taking the odd lots.
    TestDb::limpa({QStringLiteral("TbZoneamento")});
    // After the clearing, only the exercise (2024) is still filled, so the zone and Novo are
    // entered again.
    sai(zona, QStringLiteral("01"));
    botao("CmdNovo")->click();
    sai(txt("TxtDistrito"), QStringLiteral("01"));
    sai(txt("TxtSetor"), QStringLiteral("004"));
    sai(txt("TxtSetorF"), QStringLiteral("005"));  // two neighbourhoods: every block and street
    for (const char* limite : {"CboLoteInicial", "CboLoteFinal", "CboUndInicial", "CboUndFinal"}) sai(cbo(limite), QString());
    msgs.limpa();
    // Forced on so the click reaches the run's own check of the missing parity.
    botao("CmdGrava")->setEnabled(true);
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento")), 0);
    // With "Limpar" unticked, a later run keeps its selection.
    ctl<QRadioButton>("OptTipoNumeracao_1")->setChecked(true);
    sai(cbo("CboUndFinal"), QStringLiteral("999"));  // the unit range enables the run again
    msgs.limpa();
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Término da operação..."));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento")), 3);  // the even lots' units
    // The selection and the chosen parity survive the run because "Limpar" is now unticked.
    EXPECT_EQ(txt("TxtDistrito")->text(), QStringLiteral("01"));
    EXPECT_TRUE(ctl<QRadioButton>("OptTipoNumeracao_1")->isChecked());

    // A lot range without lots: the run says that nothing was zoned.
    sai(cbo("CboLoteInicial"), QStringLiteral("990"));
    sai(cbo("CboLoteFinal"), QStringLiteral("998"));
    sai(cbo("CboUndFinal"), QStringLiteral("999"));
    msgs.limpa();
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.ultima(), TextoNadaZoneado());
    EXPECT_FALSE(msgs.mostrou(QStringLiteral("Término da operação...")));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento")), 3);
}

// Two neighbourhoods force the block and street ranges to cover everything: first to last block,
// first street to 9999, both locked. The focus jumps to the initial lot.
TEST_F(FrmTbZoneamentoAutoTeste, BairrosDiferentesTomamTodasAsQuadras) {
    comeca();
    sai(txt("TxtDistrito"), QStringLiteral("01"));
    sai(txt("TxtSetor"), QStringLiteral("004"));
    sai(txt("TxtSetorF"), QStringLiteral("005"));
    EXPECT_EQ(cbo("CboSetorF")->currentText(), QStringLiteral("PORTO"));
    EXPECT_EQ(txt("TxtQuadra")->text(), QStringLiteral("001"));
    EXPECT_EQ(cbo("CboQuadra")->currentText(), QStringLiteral("Da Primeira"));
    EXPECT_EQ(cbo("CboQuadraF")->currentText(), QStringLiteral("Até a Última"));
    EXPECT_EQ(txt("TxtLogradouroF")->text(), QStringLiteral("9999"));
    EXPECT_EQ(cbo("CboLogradouro")->currentText(), QStringLiteral("Do Primeiro"));
    EXPECT_FALSE(txt("TxtQuadra")->isEnabled());
    EXPECT_FALSE(cbo("CboLogradouroF")->isEnabled());
    EXPECT_EQ(foco(), cbo("CboLoteInicial"));
}

TEST_F(FrmTbZoneamentoAutoTeste, RecusasDaSelecao) {
    comeca();
    ScriptMensagens msgs;
    // A district name that does not exist.
    txt("TxtDistrito")->setFocus();
    cbo("CboDistrito")->setFocus();  // the empty code: choose by name
    // With the code empty, the district is chosen by its name. An unknown name shows a message and
    // keeps the focus on the combo.
    Digita(cbo("CboDistrito"), QStringLiteral("XX"));
    Tecla(cbo("CboDistrito"), Qt::Key_Tab);
    EXPECT_TRUE(msgs.mostrou(QStringLiteral("Distrito não cadastrado")));
    EXPECT_EQ(foco(), cbo("CboDistrito"));
    // A known name fills in its code, "01".
    cbo("CboDistrito")->setEditText(QStringLiteral("SEDE"));
    Tecla(cbo("CboDistrito"), Qt::Key_Tab);
    EXPECT_EQ(txt("TxtDistrito")->text(), QStringLiteral("01"));

    // A neighbourhood of another district, a block of another neighbourhood.
    msgs.limpa();
    // Neighbourhood 030 exists but belongs to another district. The message names the chosen
    // district and the focus stays on the field.
    sai(txt("TxtSetor"), QStringLiteral("030"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Este bairro não pertence ao distrito SEDE")});
    EXPECT_EQ(foco(), txt("TxtSetor"));
    msgs.limpa();
    sai(txt("TxtSetor"), QStringLiteral("005"));
    // The final neighbourhood follows the initial one, as it did for 004.
    EXPECT_EQ(txt("TxtSetorF")->text(), QStringLiteral("005"));
    // A final neighbourhood below the initial one.
    sai(txt("TxtSetorF"), QStringLiteral("004"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("O código deve ser maior ou igual ao inicial")});
    EXPECT_EQ(foco(), txt("TxtSetorF"));
    msgs.limpa();
    sai(txt("TxtSetorF"), QStringLiteral("005"));
    // Block 101 is of another neighbourhood: within this one it is not registered.
    sai(txt("TxtQuadra"), QStringLiteral("101"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Código não cadastrado!")});
    EXPECT_EQ(cbo("CboQuadra")->currentText(), QString());
    txt("TxtQuadra")->clear();
    // A street of another neighbourhood is emptied.
    msgs.limpa();
    sai(txt("TxtQuadra"), QStringLiteral("100"));
    sai(txt("TxtQuadraF"), QStringLiteral("100"));
    // Block 100 of neighbourhood 005 shows its own name, CAIS, unlike PRAÇA under 004.
    EXPECT_EQ(cbo("CboQuadraF")->currentText(), QStringLiteral("CAIS"));
    // Street 7 is outside PORTO. The message names the neighbourhood, the code is emptied, and the
    // focus stays for a new entry.
    sai(txt("TxtLogradouro"), QStringLiteral("7"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Este Logradouro não pertence ao bairro PORTO")});
    EXPECT_EQ(txt("TxtLogradouro")->text(), QString());
    EXPECT_EQ(foco(), txt("TxtLogradouro"));

    // Final bounds below the initial ones.
    msgs.limpa();
    // A final lot below the initial one is refused and keeps the focus. The unit bounds below
    // follow the same rule.
    sai(cbo("CboLoteInicial"), QStringLiteral("10"));
    sai(cbo("CboLoteFinal"), QStringLiteral("5"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("O número deve ser maior ou igual ao inicial...")});
    EXPECT_EQ(foco(), cbo("CboLoteFinal"));
    msgs.limpa();
    // Cleared so "20" replaces the refused "5" instead of being added to it.
    cbo("CboLoteFinal")->clearEditText();
    sai(cbo("CboLoteFinal"), QStringLiteral("20"));
    sai(cbo("CboUndInicial"), QStringLiteral("3"));
    sai(cbo("CboUndFinal"), QStringLiteral("2"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("O número deve ser maior ou igual ao inicial...")});
    EXPECT_EQ(foco(), cbo("CboUndFinal"));
}

// Setting UsuarioAdmin to "0" makes the rights row count. The run is refused while Incluir is '0',
// then reaches the selection check once Incluir is '1'.
TEST_F(FrmTbZoneamentoAutoTeste, ExecutarPedeAlcadaEOsLimites) {
    UsuarioAdmin = QStringLiteral("0");
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar, Incluir) values "
                                   "('001','FrmTbZoneamentoAuto','1','0')"));
    comeca();
    ScriptMensagens msgs;
    // Forced on so the click reaches the rights check without a complete selection.
    botao("CmdGrava")->setEnabled(true);
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("MARIA\n Você não tem alçada para processar esta rotina!")});

    TestDb::executa(QStringLiteral("update TbAlcada set Incluir='1'"));
    msgs.limpa();
    botao("CmdGrava")->click();  // no lot bounds
    // With rights granted, the missing lot bounds stop the run. The focus returns to the district,
    // and only the SetUp row remains.
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(foco(), txt("TxtDistrito"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento")), 1);
}

TEST_F(FrmTbZoneamentoAutoTeste, SairLimpaAntesDeFechar) {
    // A base-class check run with the exercise set to 2024.
    sairLimpaEDepoisFecha(QStringLiteral("2024"));
}

}  // namespace
