// The territorial zones of each exercise.
#include "FormGeografia.h"
#include "support/Digita.h"

namespace {

// Zones 01 and 02 exist for 2024, and zone 01 for 2023. The zoning uses exercises 2024 and 2022
// and zones 01 and 07, so each list holds two entries. Zone 01 of 2024 has limits, and zone 02 has
// nulls.
class FrmTbZonaTeste : public FormGeografiaTeste {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbZona"), QStringLiteral("TbZoneamento")});
        TestDb::executa({QStringLiteral("insert into TbZona (Exercicio, Zona, Descricao, TestadaMQMinima, AreaTEMaxima) "
                                        "values ('2024','01','CENTRAL',12.5,9999), ('2024','02','NORTE',null,null), "
                                        "('2023','01','ANTIGA',1,1)"),
                         QStringLiteral("insert into TbZoneamento (Exercicio, Zona, Unidade) values "
                                        "('2024','01','000001'), ('2022','07','000002')")});
        preparaUsuario();
        abreForm(QStringLiteral("FrmTbZona"));
        zona = ctl<QComboBox>("CboZona");
        descricao = ctl<QLineEdit>("TxtDescricao");
        grade = ctl<QTableView>("DataGZona");
    }
    void escolhe(const QString& exercicio, const QString& codigoZona) {
        saiCodigo(exercicio);
        sai(zona, codigoZona);
    }
    QString zonaGravada(const char* exercicio, const char* codigoZona, const char* coluna) {
        return Coluna(QStringLiteral("select * from TbZona where Exercicio='%1' and Zona='%2'")
                          .arg(QLatin1String(exercicio), QLatin1String(codigoZona)),
                      QString::fromLatin1(coluna));
    }
    QComboBox* zona = nullptr;
    QLineEdit* descricao = nullptr;
    QTableView* grade = nullptr;
};

TEST_F(FrmTbZonaTeste, ExercicioEZonaDigitados) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Zonas Territoriais"));
    // The lists come from the zoning: only exercises and zones used there.
    EXPECT_EQ(codigo()->count(), 2);
    EXPECT_EQ(zona->count(), 2);
    // The grid stays empty until an exercise is left.
    EXPECT_EQ(LinhasDaGrade(grade), 0);
    EXPECT_TRUE(zona->isEnabled());
    // Before a zone is read, the description is locked and the zone box is open.
    EXPECT_FALSE(descricao->isEnabled());

    codigo()->setFocus();
    Digita(codigo(), QStringLiteral("2024a5"));  // a letter and a fifth digit are dropped
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(pesquisa.aberturas, 0);
    // Leaving the exercise fills the grid with that exercise's zones from TbZona. These are 2024's
    // two zones, not 2023's, and no mode is entered yet.
    Tecla(codigo(), Qt::Key_Tab);
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);  // no zone read yet
    ASSERT_EQ(LinhasDaGrade(grade), 2);
    // Row 1 is zone 02, and its column 2 holds the description.
    EXPECT_EQ(CelulaDaGrade(grade, 1, 2), QStringLiteral("NORTE"));

    // A row of the grid puts its zone in the zone box.
    EscolheLinhaDaGrade(grade, 1);
    EXPECT_EQ(zona->currentText(), QStringLiteral("02"));
}

TEST_F(FrmTbZonaTeste, ExercicioEZonaCompletados) {
    // Short codes are padded on leaving: "7" becomes "0007" and "3" becomes "03".
    sai(codigo(), QStringLiteral("7"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("0007"));
    sai(zona, QStringLiteral("3"));
    EXPECT_EQ(zona->currentText(), QStringLiteral("03"));
    // Zone 03 has no row for exercise 0007, so the form is ready to include one.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
}

TEST_F(FrmTbZonaTeste, ZonaNovaComLimites) {
    escolhe(QStringLiteral("2024"), QStringLiteral("3"));
    EXPECT_EQ(zona->currentText(), QStringLiteral("03"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    // Zone 03 does not exist for 2024, so focus goes to Novo.
    EXPECT_EQ(foco(), botao("CmdNovo"));
    botao("CmdNovo")->click();
    // Novo locks the zone box, so the key cannot move while a row is being entered.
    EXPECT_FALSE(zona->isEnabled());
    EXPECT_EQ(foco(), descricao);
    Digita(descricao, QStringLiteral("zona sul"));
    // The value is typed with a dot for thousands and a comma for decimals, so "1.234,56" is
    // stored as 1234.56.
    Digita(ctl<QLineEdit>("MskTestadaMQMinima"), QStringLiteral("1.234,56"));
    // 9999,99 is accepted here, while the other test refuses "10.000": the whole part stops at
    // four digits.
    Digita(ctl<QLineEdit>("MskAreaTEMaxima"), QStringLiteral("9999,99"));
    ScriptMensagens msgs;
    botao("CmdGrava")->click();
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    EXPECT_EQ(zonaGravada("2024", "03", "Descricao"), QStringLiteral("ZONA SUL"));
    EXPECT_EQ(zonaGravada("2024", "03", "TestadaMQMinima"), QStringLiteral("1234.56"));
    EXPECT_EQ(zonaGravada("2024", "03", "AreaTEMaxima"), QStringLiteral("9999.99"));
    EXPECT_EQ(zonaGravada("2024", "03", "CompTEMinima"), QStringLiteral("0.00"));  // an empty limit
    navegando();
    EXPECT_EQ(LinhasDaGrade(grade), 0);  // the exercise box is empty again
}

TEST_F(FrmTbZonaTeste, LimiteDeQuatroDigitosEChavesObrigatorias) {
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("2025"));
    botao("CmdNovo")->click();  // no zone typed
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    // With no zone typed, Novo is refused and focus goes to the zone box. No mode is entered.
    EXPECT_EQ(foco(), zona);
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);

    msgs.limpa();
    sai(zona, QStringLiteral("04"));
    botao("CmdNovo")->click();
    Digita(descricao, QStringLiteral("LESTE"));
    // "10.000" has five whole digits, one past the four allowed.
    Digita(ctl<QLineEdit>("MskCompMQMaxima"), QStringLiteral("10.000"));
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe um valor válido!")});
    EXPECT_EQ(foco(), ctl<QLineEdit>("MskCompMQMaxima"));
    // The refused value leaves nothing stored. The form stays in Inclusao so the clerk can correct
    // it.
    EXPECT_EQ(zonaGravada("2025", "04", "Zona"), QStringLiteral("<nenhum>"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
}

TEST_F(FrmTbZonaTeste, CarregaAlteraEMudaDeZona) {
    escolhe(QStringLiteral("2024"), QStringLiteral("1"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(descricao->text(), QStringLiteral("CENTRAL"));
    // Stored 12.5 shows as "12,50" and 9999 as "9.999,00". A null limit shows as an empty box.
    EXPECT_EQ(ctl<QLineEdit>("MskTestadaMQMinima")->text(), QStringLiteral("12,50"));
    EXPECT_EQ(ctl<QLineEdit>("MskAreaTEMaxima")->text(), QStringLiteral("9.999,00"));
    EXPECT_EQ(ctl<QLineEdit>("MskCompMQMinima")->text(), QString());
    EXPECT_EQ(ligados(), lista({"CmdEdita", "CmdExclui", "CmdConsulta", "CmdRetorna"}));
    // While a row is loaded, the grid cannot be used to choose another zone.
    EXPECT_FALSE(GradeHabilitada(grade));
    EXPECT_FALSE(zona->isEnabled());

    botao("CmdEdita")->click();
    // Edita reopens the zone box but locks the exercise.
    EXPECT_TRUE(zona->isEnabled());
    EXPECT_FALSE(codigo()->isEnabled());
    EXPECT_EQ(foco(), descricao);
    descricao->clear();
    Digita(descricao, QStringLiteral("centro"));
    botao("CmdGrava")->click();
    EXPECT_EQ(zonaGravada("2024", "01", "Descricao"), QStringLiteral("CENTRO"));
    // The untouched limit keeps its value, and the same zone of 2023 is unchanged.
    EXPECT_EQ(zonaGravada("2024", "01", "TestadaMQMinima"), QStringLiteral("12.50"));
    EXPECT_EQ(zonaGravada("2023", "01", "Descricao"), QStringLiteral("ANTIGA"));

    // During an alteration a zone code not yet used takes the fields typed.
    escolhe(QStringLiteral("2024"), QStringLiteral("02"));
    botao("CmdEdita")->click();
    // The description entered is selected whole: the clerk goes to its end to add to it.
    Tecla(descricao, Qt::Key_End);
    Digita(descricao, QStringLiteral(" II"));
    zona->setFocus();
    // The zone box is emptied and "9" typed, then left. No zone 09 exists for 2024, so the form
    // turns to Inclusao and keeps the fields already typed.
    zona->clearEditText();
    Digita(zona, QStringLiteral("9"));
    descricao->setFocus();
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_TRUE(botao("CmdGrava")->isEnabled());
    botao("CmdGrava")->click();
    // Saving creates zone 09 with the edited description, while zone 02 keeps its own.
    EXPECT_EQ(zonaGravada("2024", "09", "Descricao"), QStringLiteral("NORTE II"));
    EXPECT_EQ(zonaGravada("2024", "02", "Descricao"), QStringLiteral("NORTE"));
}

TEST_F(FrmTbZonaTeste, ExclusaoDeixaOZoneamento) {
    ScriptMensagens msgs;
    msgs.responde({vbYes});
    escolhe(QStringLiteral("2024"), QStringLiteral("01"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(zonaGravada("2024", "01", "Zona"), QStringLiteral("<nenhum>"));
    // Deleting the zone leaves the zoning row that uses it.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Zona='01'")), 1);
    navegando();

    // A zone stored without a description is not deleted before it gets one.
    TestDb::executa(QStringLiteral("update TbZona set Descricao='' where Zona='02'"));
    msgs.limpa();
    escolhe(QStringLiteral("2024"), QStringLiteral("02"));
    botao("CmdExclui")->click();
    // The deletion is refused with the missing-data message, and the row remains.
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(zonaGravada("2024", "02", "Zona"), QStringLiteral("02"));
}

TEST_F(FrmTbZonaTeste, ZonaVaziaNaoDescartaUmaAlteracao) {
    saiCodigo(QStringLiteral("2024"));
    sai(zona, QStringLiteral("02"));
    botao("CmdEdita")->click();
    // The zone box is emptied during an alteration and then left.
    zona->setFocus();
    zona->clearEditText();
    descricao->setFocus();
    // Deferred deletions are processed here, so a close requested by deleteLater would already
    // have taken effect. The form is still alive and still in Alteracao.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);

    // Limpar gives it up, the exercise kept in its box.
    botao("CmdLimpa")->click();
    EXPECT_EQ(descricao->text(), QString());
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    // After Limpar, nothing is being edited, so Grava is disabled.
    EXPECT_FALSE(botao("CmdGrava")->isEnabled());
}

TEST_F(FrmTbZonaTeste, ZonaVaziaFechaOFormularioNaEscolha) {
    saiCodigo(QStringLiteral("2024"));
    grade->setFocus();  // towards the grid: nothing
    ASSERT_FALSE(form.isNull());
    zona->setFocus();
    // Leaving an empty zone box with an exercise chosen and nothing loaded closes the form.
    Tecla(zona, Qt::Key_Tab);
    // The form is only destroyed once deferred deletions run, which is what nulls the guarded
    // pointer checked next.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(menus.last(), true);
}

}  // namespace
