// Building values by survey points, with their value in reais.
#include "FormGeografia.h"

namespace {

class FrmTbM2ConstrucaoTeste : public FormGeografiaTeste {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbM2Construcao"), QStringLiteral("TbUFM")});
        // January and February UFM exist for 2024, only March for 2023, and none for 2022. The
        // bands cover three exercises, so each test can check that a row or a UFM of one year
        // never carries over to another.
        TestDb::executa({QStringLiteral("insert into TbUFM values ('2024','01',3.5), ('2024','02',3.6), ('2023','03',2)"),
                         QStringLiteral("insert into TbM2Construcao values ('2024','01',50,10), ('2024','02',100,20.5), "
                                        "('2023','01',80,15), ('2022','01',10,1)")});
        preparaUsuario();
        abreForm(QStringLiteral("FrmTbM2Construcao"));
        ordem = ctl<QComboBox>("CboOrdem");
        pontos = ctl<QLineEdit>("MskPtos1");
        valor = ctl<QLineEdit>("MskValor");
        reais = ctl<QLabel>("LblValorReal");
        grade = ctl<QTableView>("DataGValorM2");
    }
    // Leaves the code box first and then the order box, the same order a user follows to load one
    // band of one exercise.
    void escolhe(const QString& exercicio, const QString& banda) {
        saiCodigo(exercicio);
        sai(ordem, banda);
    }
    // Reads one column of the stored band through Coluna. The tests expect numbers with a dot and
    // two decimals, and "<nenhum>" when no row matches.
    QString banda(const char* exercicio, const char* numero, const char* coluna) {
        return Coluna(QStringLiteral("select * from TbM2Construcao where Exercicio='%1' and Ordem='%2'")
                          .arg(QLatin1String(exercicio), QLatin1String(numero)),
                      QString::fromLatin1(coluna));
    }
    QComboBox* ordem = nullptr;
    QLineEdit *pontos = nullptr, *valor = nullptr;
    QLabel* reais = nullptr;
    QTableView* grade = nullptr;
};

TEST_F(FrmTbM2ConstrucaoTeste, NovaBandaComSeuValorEmReais) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de valores do M2 da Construção"));
    EXPECT_FALSE(botao("CmdConsulta")->isVisible());
    saiCodigo(QStringLiteral("2024"));
    // Only the two 2024 bands are listed, and row 1 is band 02. Column 4 multiplies the value by
    // the January UFM: 20,50 × 3,5 = 71,75.
    ASSERT_EQ(LinhasDaGrade(grade), 2);
    EXPECT_EQ(CelulaDaGrade(grade, 1, 2), QStringLiteral("100,00"));
    EXPECT_EQ(CelulaDaGrade(grade, 1, 3), QStringLiteral("20,50"));
    EXPECT_EQ(CelulaDaGrade(grade, 1, 4), QStringLiteral("R$ 71,75"));  // by January's 3,5

    // A bare "3" is padded to "03". There is no 2024/03 row, so the form goes into insertion.
    sai(ordem, QStringLiteral("3"));
    EXPECT_EQ(ordem->currentText(), QStringLiteral("03"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    botao("CmdNovo")->click();
    EXPECT_EQ(foco(), pontos);
    Digita(pontos, QStringLiteral("150"));
    Digita(valor, QStringLiteral("30,5"));
    // The label is recomputed as the value is typed: 30,50 × 3,5 = 106,75. It has no "R$" prefix,
    // unlike the grid cell.
    EXPECT_EQ(reais->text(), QStringLiteral("106,75"));
    ScriptMensagens msgs;
    botao("CmdGrava")->click();
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    // The typed comma decimals come back from the table as dot decimals with two places.
    EXPECT_EQ(banda("2024", "03", "Pontuacao"), QStringLiteral("150.00"));
    EXPECT_EQ(banda("2024", "03", "Valor"), QStringLiteral("30.50"));
    navegando();
}

TEST_F(FrmTbM2ConstrucaoTeste, CarregaAlteraEExclui) {
    escolhe(QStringLiteral("2024"), QStringLiteral("02"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(pontos->text(), QStringLiteral("100,00"));
    EXPECT_EQ(valor->text(), QStringLiteral("20,50"));
    // The label repeats the grid's figure for this band, 20,50 × 3,5 = 71,75.
    EXPECT_EQ(reais->text(), QStringLiteral("71,75"));
    EXPECT_EQ(ligados(), lista({"CmdEdita", "CmdExclui", "CmdConsulta", "CmdRetorna"}));

    botao("CmdEdita")->click();
    EXPECT_EQ(foco(), pontos);
    valor->clear();
    // Emptying the value recomputes the label as zero rather than leaving the old amount.
    EXPECT_EQ(reais->text(), QStringLiteral("0,00"));
    // A blank value is not saved.
    ScriptMensagens msgs;
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbCritical));
    // Only the value is required: the points box left empty is stored as 0.00.
    Digita(valor, QStringLiteral("21"));
    pontos->clear();
    botao("CmdGrava")->click();
    EXPECT_EQ(banda("2024", "02", "Valor"), QStringLiteral("21.00"));
    EXPECT_EQ(banda("2024", "02", "Pontuacao"), QStringLiteral("0.00"));

    msgs.limpa();
    msgs.responde({vbYes});
    // "1" is padded to "01". The deletion removes only 2024/01, and the 2023 band with the same
    // order stays.
    escolhe(QStringLiteral("2024"), QStringLiteral("1"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(banda("2024", "01", "Valor"), QStringLiteral("<nenhum>"));
    EXPECT_EQ(banda("2023", "01", "Valor"), QStringLiteral("15.00"));
}

TEST_F(FrmTbM2ConstrucaoTeste, ExercicioSemUfmNaoTomaADeOutro) {
    saiCodigo(QStringLiteral("2024"));
    // Row 0 is band 01 of 2024: 10 × 3,5 = 35,00.
    EXPECT_EQ(CelulaDaGrade(grade, 0, 4), QStringLiteral("R$ 35,00"));
    codigo()->setFocus();  // back from the order box: the form stays
    codigo()->clearEditText();
    saiCodigo(QStringLiteral("2022"));
    ASSERT_EQ(LinhasDaGrade(grade), 1);
    // No UFM for 2022: no value in reais, not one by the 2024 UFM read before.
    EXPECT_EQ(CelulaDaGrade(grade, 0, 4), QString());

    ScriptMensagens msgs;
    // Loading a band of an exercise without UFM is refused with a warning that names January of
    // that exercise. The form stays in no mode, with only Consulta and Retorna enabled.
    sai(ordem, QStringLiteral("01"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Atenção. Primeiramente deve-se cadastrar o valor da UFM de "
                                                        "Janeiro de 2022 antes de atualizar esta tabela.")});
    EXPECT_EQ(msgs.mostradas[0].titulo, form->windowTitle());
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    EXPECT_EQ(ctl<QLineEdit>("MskValor")->text(), QString());  // nothing loaded
    EXPECT_EQ(ligados(), lista({"CmdConsulta", "CmdRetorna"}));
    EXPECT_EQ(reais->text(), QStringLiteral("0,00"));
}

TEST_F(FrmTbM2ConstrucaoTeste, PrimeiroMesDoExercicioSemJaneiro) {
    // The 2023 band loads even though 2023 has no January UFM, unlike 2022, which has no UFM at
    // all. The only 2023 UFM, March's 2,00, gives 15 × 2,00 = 30,00.
    escolhe(QStringLiteral("2023"), QStringLiteral("01"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(reais->text(), QStringLiteral("30,00"));  // by March's 2,00
    ASSERT_EQ(LinhasDaGrade(grade), 1);
    EXPECT_EQ(CelulaDaGrade(grade, 0, 4), QStringLiteral("R$ 30,00"));
}

TEST_F(FrmTbM2ConstrucaoTeste, OrdemQueNaoENumero) {
    // A letter order is upper-cased and accepted as a new key, and a save with just the value
    // typed stores 5.00.
    escolhe(QStringLiteral("2024"), QStringLiteral("a"));
    EXPECT_EQ(ordem->currentText(), QStringLiteral("A"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    botao("CmdNovo")->click();
    Digita(ctl<QLineEdit>("MskValor"), QStringLiteral("5"));
    botao("CmdGrava")->click();
    EXPECT_EQ(banda("2024", "A", "Valor"), QStringLiteral("5.00"));
}

}  // namespace
