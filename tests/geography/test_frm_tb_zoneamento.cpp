// Manual zoning: one unit placed in a zone for an exercise.
#include "FixturesGeografia.h"
#include "FormGeografia.h"

#include "core/Foco.h"
#include "support/Digita.h"

#include <QDate>

namespace {

class FrmTbZoneamentoTeste : public FormGeografiaTeste {
protected:
    void SetUp() override {
        // The exercise, zones, unit, lot, sector, block, street and owner read by the tests below
        // come from CarregaLocalidade.
        CarregaLocalidade();
        preparaUsuario();
        abreForm(QStringLiteral("FrmTbZoneamento"));
        zona = ctl<QComboBox>("CboZona");
        unidade = ctl<QComboBox>("CboCCI");
        motivo = ctl<QLineEdit>("TxtMotivo");
        grade = ctl<QTableView>("DataGUnidades");
    }
    // Exercise, zone and unit typed and left, as a clerk chooses them.
    void escolhe(const QString& exercicio, const QString& codigoZona, const QString& cci) {
        saiCodigo(exercicio);
        sai(zona, codigoZona);
        sai(unidade, cci);
    }
    // Reads one column of the zoning row keyed by exercise and unit. A unit has at most one row
    // per exercise, as the alteration test counts.
    QString colocacao(const char* exercicio, const char* cci, const char* coluna) {
        return Coluna(QStringLiteral("select * from TbZoneamento where Exercicio='%1' and Unidade='%2'")
                          .arg(QLatin1String(exercicio), QLatin1String(cci)),
                      QString::fromLatin1(coluna));
    }
    QComboBox *zona = nullptr, *unidade = nullptr;
    QLineEdit* motivo = nullptr;
    QTableView* grade = nullptr;
};

TEST_F(FrmTbZoneamentoTeste, UnidadeColocadaNaZona) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zoneamento Territorial - Inserção Manual de Imóveis"));
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("2024"));
    // "1" is padded to "01", and the label shows that zone's description, CENTRAL.
    sai(zona, QStringLiteral("1"));
    EXPECT_EQ(zona->currentText(), QStringLiteral("01"));
    EXPECT_EQ(ctl<QLabel>("LblZona")->text(), QStringLiteral("CENTRAL"));
    sai(unidade, QStringLiteral("123"));
    // The unit code is padded to six digits.
    EXPECT_EQ(unidade->currentText(), QStringLiteral("000123"));
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    // The unit's lot gives the location, and the registers its names.
    EXPECT_EQ(ctl<QLineEdit>("TxtLote")->text(), QStringLiteral("00010"));
    EXPECT_EQ(ctl<QLineEdit>("TxtSetor")->text(), QStringLiteral("004"));
    EXPECT_EQ(ctl<QComboBox>("CboDistrito")->currentText(), QStringLiteral("SEDE"));
    EXPECT_EQ(ctl<QComboBox>("CboSetor")->currentText(), QStringLiteral("CENTRO"));
    EXPECT_EQ(ctl<QComboBox>("CboQuadra")->currentText(), QStringLiteral("PRAÇA"));
    EXPECT_EQ(ctl<QComboBox>("CboLogradouro")->currentText(), QStringLiteral("DAS FLORES"));
    // Unit 000123 has no zoning row for 2024, so the form offers Novo.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(foco(), botao("CmdNovo"));

    botao("CmdNovo")->click();
    EXPECT_EQ(foco(), motivo);
    // Novo locks the unit box while the row is entered.
    EXPECT_FALSE(unidade->isEnabled());
    Digita(motivo, QStringLiteral("divisa com a zona norte"));
    botao("CmdGrava")->click();
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    // The location fields shown for the unit are copied into the new zoning row.
    EXPECT_EQ(colocacao("2024", "000123", "Zona"), QStringLiteral("01"));
    EXPECT_EQ(colocacao("2024", "000123", "Distrito"), QStringLiteral("01"));
    EXPECT_EQ(colocacao("2024", "000123", "Setor"), QStringLiteral("004"));
    EXPECT_EQ(colocacao("2024", "000123", "Quadra"), QStringLiteral("100"));
    EXPECT_EQ(colocacao("2024", "000123", "Logradouro"), QStringLiteral("0007"));
    EXPECT_EQ(colocacao("2024", "000123", "Lote"), QStringLiteral("00010"));
    // The justification is stored upper-cased.
    EXPECT_EQ(colocacao("2024", "000123", "Motivo_Insercao_Manual"), QStringLiteral("DIVISA COM A ZONA NORTE"));
    // The code of the user who saved is stored, 001 in these tests. The alteration test shows that
    // it replaces an earlier user's code.
    EXPECT_EQ(colocacao("2024", "000123", "Usu_Insercao_Manual"), QStringLiteral("001"));
    // The stored date is today's, written as dd/MM/yyyy.
    EXPECT_EQ(colocacao("2024", "000123", "Data_Insercao_Manual"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    // Ready for the next unit of the same exercise and zone; the grid lists this one.
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(zona->currentText(), QStringLiteral("01"));
    EXPECT_EQ(unidade->currentText(), QString());
    EXPECT_EQ(foco(), codigo());
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    // After saving, the grid lists the units of the chosen exercise and zone. The new unit is now
    // among them.
    ASSERT_EQ(LinhasDaGrade(grade), 1);
    EXPECT_EQ(CelulaDaGrade(grade, 0, 0), QStringLiteral("000123"));
    EXPECT_EQ(CelulaDaGrade(grade, 0, 2), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(CelulaDaGrade(grade, 0, 3), QStringLiteral("1.234,50"));
    EXPECT_EQ(CelulaDaGrade(grade, 0, 4), QStringLiteral("Apto"));
    EXPECT_EQ(CelulaDaGrade(grade, 0, 5), QStringLiteral("Comercial"));
    EXPECT_EQ(CelulaDaGrade(grade, 0, 6), QStringLiteral("FUNDOS"));
    // The saved unit has been added to the unit box's list.
    EXPECT_GE(unidade->findText(QStringLiteral("000123")), 0);
}

TEST_F(FrmTbZoneamentoTeste, UnidadeJaColocadaMudaDeZona) {
    // Unit 000123 already sits in zone 01 for 2024, placed by user 007. It also has a row for
    // 2023.
    TestDb::executa(QStringLiteral("insert into TbZoneamento (Exercicio, Zona, Unidade, Motivo_Insercao_Manual, "
                                   "Usu_Insercao_Manual) values ('2024','01','000123','ANTES','007'), "
                                   "('2023','01','000123','OUTRO ANO','007')"));
    // A zone defined only for another exercise is accepted.
    escolhe(QStringLiteral("2024"), QStringLiteral("5"), QStringLiteral("000123"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    // Once the unit is found, the zone box shows the zone the unit is in, replacing the typed 5.
    EXPECT_EQ(zona->currentText(), QStringLiteral("01"));  // the zone the unit is in
    EXPECT_EQ(motivo->text(), QStringLiteral("ANTES"));
    EXPECT_EQ(ligados(), lista({"CmdEdita", "CmdExclui", "CmdConsulta", "CmdRetorna"}));
    EXPECT_FALSE(GradeHabilitada(grade));

    botao("CmdEdita")->click();
    EXPECT_EQ(foco(), motivo);
    EXPECT_FALSE(ctl<QLineEdit>("TxtLote")->isEnabled());
    EXPECT_TRUE(zona->isEnabled());
    zona->setFocus();
    zona->clearEditText();
    // Zone 05 is accepted for 2024, and the label takes its description, ANTIGA, from the exercise
    // where it is defined.
    Digita(zona, QStringLiteral("05"));
    motivo->setFocus();
    EXPECT_EQ(ctl<QLabel>("LblZona")->text(), QStringLiteral("ANTIGA"));
    motivo->clear();
    Digita(motivo, QStringLiteral("revisão"));
    botao("CmdGrava")->click();
    // The row is altered in place, so the exercise still holds one row for the unit.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Exercicio='2024' and Unidade='000123'")), 1);
    EXPECT_EQ(colocacao("2024", "000123", "Zona"), QStringLiteral("05"));
    EXPECT_EQ(colocacao("2024", "000123", "Motivo_Insercao_Manual"), QStringLiteral("REVISÃO"));
    EXPECT_EQ(colocacao("2024", "000123", "Usu_Insercao_Manual"), QStringLiteral("001"));
    // The 2023 row is untouched.
    EXPECT_EQ(colocacao("2023", "000123", "Motivo_Insercao_Manual"), QStringLiteral("OUTRO ANO"));

    // Removing asks first and takes only that unit's row of the exercise.
    ScriptMensagens msgs;
    msgs.responde({vbYes});
    // "123" is padded to 000123 and finds the altered row in zone 05.
    escolhe(QStringLiteral("2024"), QStringLiteral("05"), QStringLiteral("123"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(colocacao("2024", "000123", "Zona"), QStringLiteral("<nenhum>"));
    // Only the 2024 row is deleted. The 2023 row stays.
    EXPECT_EQ(colocacao("2023", "000123", "Zona"), QStringLiteral("01"));
}

TEST_F(FrmTbZoneamentoTeste, RecusasDaEscolha) {
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("2024"));
    sai(zona, QStringLiteral("09"));
    // An unknown zone is refused. The message carries the form's title, and focus stays in the
    // zone box.
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Zona não cadastrada")});
    EXPECT_EQ(msgs.mostradas[0].titulo, form->windowTitle());
    EXPECT_EQ(foco(), zona);

    msgs.limpa();
    zona->clearEditText();
    Digita(zona, QStringLiteral("02"));
    // A zone is accepted, but unit 999 does not exist: the refusal keeps focus in the unit box and
    // no mode is entered.
    sai(unidade, QStringLiteral("999"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Unidade Imobiliária não cadastrada")});
    EXPECT_EQ(foco(), unidade);
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);

    // Novo wants the exercise, the zone and the unit.
    msgs.limpa();
    unidade->clearEditText();
    // Novo with no unit is refused, and the zone box is emptied.
    botao("CmdNovo")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados mínimos solicitados")});
    EXPECT_EQ(zona->currentText(), QString());
    // After the refusal, focus goes back to the exercise box.
    EXPECT_EQ(foco(), codigo());
}

TEST_F(FrmTbZoneamentoTeste, SemDonoNaoApareceNaGradeESemLoteNaoAvisa) {
    ScriptMensagens msgs;
    escolhe(QStringLiteral("2024"), QStringLiteral("02"), QStringLiteral("124"));
    botao("CmdNovo")->click();
    botao("CmdGrava")->click();  // an empty justification is accepted
    EXPECT_EQ(colocacao("2024", "000124", "Zona"), QStringLiteral("02"));
    EXPECT_EQ(LinhasDaGrade(grade), 0);  // its owner is not registered

    // A unit whose lot is gone keeps the location fields; only the names are missed.
    msgs.limpa();
    // Unit 129 points at lot 99999, which is not found, so both its block and its street go
    // unnamed. The two messages appear in that order, and the form still enters Inclusao.
    sai(unidade, QStringLiteral("129"));
    EXPECT_EQ(msgs.textos(), (QStringList{QStringLiteral("Quadra Interna não cadastrada!"),
                                          QStringLiteral("Logradouro não cadastrado!")}));
    EXPECT_EQ(ctl<QLineEdit>("TxtLote")->text(), QStringLiteral("99999"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
}

TEST_F(FrmTbZoneamentoTeste, ZonaVaziaLimpaOuFecha) {
    saiCodigo(QStringLiteral("2024"));
    zona->setFocus();
    // Leaving an empty zone box after an exercise clears the exercise and sends focus back to it.
    // The form stays open.
    Tecla(zona, Qt::Key_Tab);
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(codigo()->currentText(), QString());
    EXPECT_EQ(foco(), codigo());

    // With no exercise it closes the form.
    {
        // With the exercise already emptied above, focus moves into the zone box under
        // SuspendeFoco. Only the move out of the zone box to the unit box, with both boxes empty,
        // closes the form.
        SuspendeFoco semPassos;
        zona->setFocus();
    }
    unidade->setFocus();
    // Deferred deletions are processed so that the closed form is actually destroyed before the
    // pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

}  // namespace
