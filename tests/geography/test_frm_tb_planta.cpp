// The value map: prices, rates and coefficient per exercise and zone.
#include "FormGeografia.h"

namespace {

class FrmTbPlantaTeste : public FormGeografiaTeste {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbZona"), QStringLiteral("TbPlanta"), QStringLiteral("TbUFM"),
                       QStringLiteral("TbAlcada")});
        // Zone 01 exists only in 2024 and zone 02 only in 2023. UFM exists only for 2024 January
        // and February. Row 2024/01 refers to UFM 2024/02, which exists. Rows 2024/02 and 2023/01
        // refer to months the UFM table lacks.
        TestDb::executa({QStringLiteral("insert into TbZona (Exercicio, Zona, Descricao) values ('2024','01','CENTRAL'), "
                                        "('2023','02','NORTE')"),
                         QStringLiteral("insert into TbUFM (Exercicio, Mes, Valor) values ('2024','01',3.5), "
                                        "('2024','02',3.6)"),
                         QStringLiteral("insert into TbPlanta (Exercicio, Zona, AnoUFM, MesUFM, ValorM2Terreno, "
                                        "ValorM2Edificacao, ValorM2EdfPadrao05, CoeficienteEdificacao) values "
                                        "('2024','01','2024','02',12.5,1234.56,7,1.5), "
                                        "('2024','02','2023','05',1,1,1,1), ('2023','01','2023','01',1,1,1,1)")});
        // Set before the form opens, because the tests see it take effect only on opening. "0"
        // keeps the building price box visible.
        UsaParametroBci = QStringLiteral("0");
        preparaUsuario();
        abre();
    }
    // Reopening also refreshes the zone pointer, since the old widgets go away with the old form.
    void abre() {
        abreForm(QStringLiteral("FrmTbPlanta"));
        zona = ctl<QComboBox>("CboZona");
    }
    void escolhe(const QString& exercicio, const QString& codigoZona) {
        saiCodigo(exercicio);
        sai(zona, codigoZona);
    }
    QLineEdit* msk(const char* nome) { return ctl<QLineEdit>(nome); }
    // Reads one column of the stored map row. "<nenhum>" means no row, and numbers come back with
    // a dot and two decimals.
    QString gravado(const char* exercicio, const char* codigoZona, const char* coluna) {
        return Coluna(QStringLiteral("select * from TbPlanta where Exercicio='%1' and Zona='%2'")
                          .arg(QLatin1String(exercicio), QLatin1String(codigoZona)),
                      QString::fromLatin1(coluna));
    }
    QComboBox* zona = nullptr;
};

TEST_F(FrmTbPlantaTeste, AberturaEListas) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Plantas Genérica de Valores, Alíquotas e Coeficientes"));
    // Each row lists its exercise and its zone; the years of the UFM table; the twelve months.
    EXPECT_EQ(codigo()->count(), 3);
    EXPECT_EQ(zona->count(), 3);
    // Only one year is listed, because all UFM rows are from 2024.
    EXPECT_EQ(ctl<QComboBox>("CboAno")->count(), 1);
    EXPECT_EQ(ctl<QComboBox>("CboMes")->count(), 12);
    EXPECT_TRUE(zona->isEnabled());
    // The value boxes stay disabled until a row is loaded or started. Label12 stays hidden while
    // UsaParametroBci is "0".
    EXPECT_FALSE(msk("MskValorM2Terreno")->isEnabled());
    EXPECT_TRUE(msk("MskValorM2Edificacao")->isVisibleTo(form));
    EXPECT_FALSE(ctl<QLabel>("Label12")->isVisibleTo(form));
    navegando();

    codigo()->setFocus();
    Digita(codigo(), QStringLiteral("20a245"));  // letters and a fifth digit are dropped, no search opens
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(pesquisa.aberturas, 0);
}

TEST_F(FrmTbPlantaTeste, CarregaComAUfmDoMes) {
    escolhe(QStringLiteral("2024"), QStringLiteral("1"));
    EXPECT_EQ(zona->currentText(), QStringLiteral("01"));
    EXPECT_EQ(ctl<QLabel>("LblZona")->text(), QStringLiteral("CENTRAL"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(msk("MskValorM2Terreno")->text(), QStringLiteral("12,50"));
    EXPECT_EQ(msk("MskValorM2Edificacao")->text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(msk("MskValorM2EdfP05")->text(), QStringLiteral("7,00"));
    // 3,60 is the UFM of the row's own reference month, 2024/02, not of January.
    EXPECT_EQ(ctl<QLabel>("LblUFM")->text(), QStringLiteral("3,60"));
    EXPECT_EQ(ligados(), lista({"CmdEdita", "CmdExclui", "CmdConsulta", "CmdRetorna"}));
    // Both key boxes are locked once a row is loaded.
    EXPECT_FALSE(zona->isEnabled());
    EXPECT_FALSE(codigo()->isEnabled());

    // Alterar opens the values only; the row is rewritten with the new reference month.
    botao("CmdEdita")->click();
    EXPECT_FALSE(zona->isEnabled());
    EXPECT_FALSE(codigo()->isEnabled());
    EXPECT_EQ(foco(), ctl<QComboBox>("CboMes"));
    ctl<QComboBox>("CboMes")->clearEditText();
    sai(ctl<QComboBox>("CboMes"), QString());
    EXPECT_EQ(ctl<QComboBox>("CboMes")->currentText(), QStringLiteral("01"));  // an empty month is January
    // Leaving the year box looks the UFM up again for 2024/01, which gives 3,50.
    sai(ctl<QComboBox>("CboAno"), QString());  // the UFM of the month is shown again
    EXPECT_EQ(ctl<QLabel>("LblUFM")->text(), QStringLiteral("3,50"));
    // Leaving the box reformats the rate with a thousands dot and two decimals.
    sai(msk("MskAliquotaITUComercial"), QStringLiteral("1234,5"));
    EXPECT_EQ(msk("MskAliquotaITUComercial")->text(), QStringLiteral("1.234,50"));
    ScriptMensagens msgs;
    botao("CmdGrava")->click();
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    EXPECT_EQ(gravado("2024", "01", "MesUFM"), QStringLiteral("01"));
    EXPECT_EQ(gravado("2024", "01", "AliquotaITUComercial"), QStringLiteral("1234.50"));
    // Columns not touched are rewritten with their loaded values.
    EXPECT_EQ(gravado("2024", "01", "ValorM2Edificacao"), QStringLiteral("1234.56"));
    EXPECT_EQ(gravado("2024", "01", "CoeficienteEdificacao"), QStringLiteral("1.50"));
    navegando();
}

TEST_F(FrmTbPlantaTeste, NovaLinhaDeZonaDeOutroExercicio) {
    // A zone registered for another exercise passes. Its row refers to a
    // month the UFM table lacks: the load says so and keeps the values.
    {
        ScriptMensagens msgs;
        // This row refers to UFM 2023/05, which doesn't exist, so the load warns but still fills
        // the boxes.
        escolhe(QStringLiteral("2024"), QStringLiteral("02"));
        EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("UFM inválida!")});
    }
    EXPECT_EQ(ctl<QLabel>("LblZona")->text(), QStringLiteral("NORTE"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(msk("MskValorM2Terreno")->text(), QStringLiteral("1,00"));
    botao("CmdRetorna")->click();
    // Retorna closes the form, and the form becomes null only after deferred deletions run.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    abre();
    // 2025 has no rows. Zone 02 is accepted from 2023, and the form waits for CmdNovo.
    escolhe(QStringLiteral("2025"), QStringLiteral("2"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(foco(), botao("CmdNovo"));
    botao("CmdNovo")->click();
    EXPECT_EQ(ctl<QLabel>("LblZona")->text(), QStringLiteral("NORTE"));
    EXPECT_EQ(foco(), ctl<QComboBox>("CboMes"));
    // "3" is padded to "03" in the month box.
    sai(ctl<QComboBox>("CboMes"), QStringLiteral("3"));
    ScriptMensagens msgs;
    sai(ctl<QComboBox>("CboAno"), QStringLiteral("2024"));  // no UFM for March
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("UFM inválida!")});
    // The invalid UFM sends focus back to the month but doesn't block the save that follows.
    EXPECT_EQ(foco(), ctl<QComboBox>("CboMes"));
    msgs.limpa();
    Digita(msk("MskValorM2Gleba"), QStringLiteral("0,75"));
    botao("CmdGrava")->click();
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    // The reference year and month are stored even though no UFM matches them.
    EXPECT_EQ(gravado("2025", "02", "AnoUFM"), QStringLiteral("2024"));
    EXPECT_EQ(gravado("2025", "02", "MesUFM"), QStringLiteral("03"));
    EXPECT_EQ(gravado("2025", "02", "ValorM2Gleba"), QStringLiteral("0.75"));
    EXPECT_EQ(gravado("2025", "02", "ValorM2Terreno"), QStringLiteral("0.00"));  // an empty box
}

TEST_F(FrmTbPlantaTeste, RecusasDaZonaDoAnoEDasChaves) {
    ScriptMensagens msgs;
    // Zone 09 is in no exercise's zone table, so it is refused, the label is cleared and focus
    // returns to the zone box.
    escolhe(QStringLiteral("2024"), QStringLiteral("09"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Zona não cadastrada")});
    EXPECT_EQ(ctl<QLabel>("LblZona")->text(), QString());
    EXPECT_EQ(foco(), zona);

    // A row without an exercise or a zone is not started.
    msgs.limpa();
    zona->clearEditText();
    codigo()->clearEditText();
    botao("CmdNovo")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);

    // The year of the UFM month is the one thing every save needs.
    msgs.limpa();
    // The 2026 key uses zone 01, known from 2024. CmdNovo starts the row with no reference year
    // set.
    escolhe(QStringLiteral("2026"), QStringLiteral("01"));
    botao("CmdNovo")->click();
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    // Nothing is stored, and the form stays in insertion so the year can still be given.
    EXPECT_EQ(gravado("2026", "01", "Zona"), QStringLiteral("<nenhum>"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
}

TEST_F(FrmTbPlantaTeste, ExclusaoPerguntaEApaga) {
    ScriptMensagens msgs;
    escolhe(QStringLiteral("2023"), QStringLiteral("01"));  // no UFM for its month
    // Drops the UFM warning from the load, so only the confirmation is checked.
    msgs.limpa();
    msgs.responde({vbYes});
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(gravado("2023", "01", "Zona"), QStringLiteral("<nenhum>"));
    navegando();
}

TEST_F(FrmTbPlantaTeste, PrecoPorPontuacaoEscondeAEdificacao) {
    // The form is closed and deleted before the flag changes, because the tests see the flag only
    // when a form opens.
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UsaParametroBci = QStringLiteral("1");
    abre();
    EXPECT_FALSE(msk("MskValorM2Edificacao")->isVisibleTo(form));
    EXPECT_TRUE(ctl<QLabel>("Label12")->isVisibleTo(form));
    EXPECT_EQ(ctl<QLabel>("Label12")->text(), QStringLiteral("Por Pontuação"));
    // The hidden price is kept on alteration.
    escolhe(QStringLiteral("2024"), QStringLiteral("01"));
    botao("CmdEdita")->click();
    ScriptMensagens msgs;
    botao("CmdGrava")->click();
    // The hidden building price is saved with its loaded value.
    EXPECT_EQ(gravado("2024", "01", "ValorM2Edificacao"), QStringLiteral("1234.56"));
    // Sets the flag back to the value SetUp uses.
    UsaParametroBci = QStringLiteral("0");
}

}  // namespace
