// The fiscal calendar: its groups and their dated instalments.
#include "FormFiscal.h"
#include "support/Digita.h"

namespace {

// Fixture that seeds the calendar tables and opens FrmTbCalendarioF before each test, keeping the
// controls the tests drive. The helpers le, digitaData and LimpaData are the clerk's moves, and
// parcelas and botoesDatas read the stored rows and the button state back.
class FrmTbCalendarioFTeste : public FormFiscalTeste {
protected:
    void SetUp() override {
        // Group 01 gets two 2024 instalments, inserted out of date order, and one 2023 instalment
        // on the same day and month as a 2024 one. TbCodigos holds '02', so the next new group is
        // numbered 03.
        TestDb::limpa({QStringLiteral("TbCalendarioF"), QStringLiteral("TbCalendarioFAux"), QStringLiteral("TbCodigos")});
        TestDb::executa({QStringLiteral("insert into TbCalendarioF values ('01','IPTU 2024','2024'), ('02','ISS','2025')"),
                         QStringLiteral("insert into TbCalendarioFAux values ('01','2024','02','2024-04-10','04'), "
                                        "('01','2024','01','2024-03-10','03'), ('01','2023','01','2023-03-10','03')"),
                         QStringLiteral("insert into TbCodigos (TbCalendarioF) values ('02')")});
        preparaUsuario();
        abre(QStringLiteral("FrmTbCalendarioF"));
        exercicio = ctl<QLineEdit>("MskExercicio");
        descricao = ctl<QLineEdit>("TxtDescricao");
        data = ctl<QLineEdit>("MskData");
        parcela = ctl<QLineEdit>("MskParcela");
        mes = ctl<QComboBox>("CboMes");
        grade = ctl<QTableView>("DataGrid1");
    }
    // A group is read only from both keys: the code box is left first, then the exercise is typed
    // and left with Tab, and that exit triggers the read.
    void le(const QString& grupo, const QString& ano) {
        saiCodigo(grupo);
        exercicio->setFocus();
        exercicio->clear();
        Digita(exercicio, ano);
        Tecla(exercicio, Qt::Key_Tab);
    }
    // Clears the mask and leaves it with Tab, which is when the form checks the date and decides
    // which instalment buttons to enable.
    void digitaData(const QString& d) {
        data->setFocus();
        LimpaData();
        Digita(data, d);
        Tecla(data, Qt::Key_Tab);
    }
    // Besides clearing the text, the cursor is put back at the start of the mask so the next
    // digits fill it from the day onwards.
    void LimpaData() {
        data->clear();
        data->setCursorPosition(0);
    }
    // Counts group 01's instalments of one exercise in the table itself, not in the grid, so a
    // refused save shows up as an unchanged count.
    int parcelas(const char* ano) {
        return ContaLinhas(QStringLiteral("select * from TbCalendarioFAux where Grupo='01' and Exercicio='%1'")
                               .arg(QLatin1String(ano)));
    }
    // Lists the enabled instalment buttons in a fixed order, so one expectation checks the whole
    // button state.
    QStringList botoesDatas() const {
        QStringList r;
        for (const char* b : {"CmdIncluiSoc", "CmdAlteraSoc", "CmdGravaSoc", "CmdRemoveSocio"})
            if (botao(b)->isEnabled()) r << QString::fromLatin1(b);
        return r;
    }
    QLineEdit *exercicio = nullptr, *descricao = nullptr, *data = nullptr, *parcela = nullptr;
    QComboBox* mes = nullptr;
    QTableView* grade = nullptr;
};

TEST_F(FrmTbCalendarioFTeste, GrupoLidoComOExercicio) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Calendário Fiscal do Município"));
    EXPECT_TRUE(exercicio->isEnabled());
    EXPECT_FALSE(data->isEnabled());
    // The month box is filled with twelve entries when the form opens.
    EXPECT_EQ(mes->count(), 12);
    EXPECT_EQ(botoesDatas(), QStringList());

    ScriptMensagens msgs;
    // The code "1" is padded to "01", but mode stays Nenhum because no exercise has been given
    // yet.
    saiCodigo(QStringLiteral("1"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("01"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);  // nothing read yet
    // Leaving an empty exercise is refused with a message titled like the form, and the focus
    // stays in the box.
    Tecla(exercicio, Qt::Key_Tab);
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe o exercício")});
    EXPECT_EQ(msgs.mostradas[0].titulo, form->windowTitle());
    EXPECT_EQ(foco(), exercicio);

    le(QStringLiteral("01"), QStringLiteral("2024"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(descricao->text(), QStringLiteral("IPTU 2024"));
    ASSERT_EQ(LinhasDaGrade(grade), 2);
    // The grid is ordered by date: 10/03/2024 comes first although it was inserted second. Row 1,
    // column 2 holds the instalment number 02.
    EXPECT_EQ(CelulaDaGrade(grade, 0, 3), QStringLiteral("10/03/2024"));  // by date
    EXPECT_EQ(CelulaDaGrade(grade, 1, 2), QStringLiteral("02"));
    // Once a group is read, its exercise is locked.
    EXPECT_FALSE(exercicio->isEnabled());

    // The group of another exercise is not found.
    botao("CmdConsulta")->click();
    reativa();
    // Consulta opened the simulated search exactly once.
    EXPECT_EQ(pesquisa.aberturas, 1);
    navegando();
    // Group 01 is stored with exercise 2024, so asking for 2023 finds nothing. The form switches
    // to inclusion and offers CmdNovo.
    le(QStringLiteral("01"), QStringLiteral("2023"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(foco(), botao("CmdNovo"));
}

TEST_F(FrmTbCalendarioFTeste, NovoGrupoComOExercicioMostrado) {
    ScriptMensagens msgs;
    // Group 9 does not exist, so the form is in inclusion. CmdNovo then keeps the exercise that
    // was typed.
    le(QStringLiteral("9"), QStringLiteral("2024"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    botao("CmdNovo")->click();
    EXPECT_EQ(exercicio->text(), QStringLiteral("2024"));
    EXPECT_TRUE(exercicio->isEnabled());
    EXPECT_FALSE(data->isEnabled());
    EXPECT_EQ(foco(), descricao);
    // Saving with the description empty is refused.
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});

    Digita(descricao, QStringLiteral("taxas 2026"));
    // Typing the new group's exercise does not read another group over it.
    exercicio->setFocus();
    exercicio->clear();
    Digita(exercicio, QStringLiteral("2026"));
    Tecla(exercicio, Qt::Key_Tab);
    // In inclusion, leaving the exercise box does not look a group up. The mode stays Inclusao,
    // and the description typed in lower case is shown in upper case.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(descricao->text(), QStringLiteral("TAXAS 2026"));
    botao("CmdGrava")->click();
    // The new group takes 03, one past the '02' in TbCodigos, together with the exercise 2026.
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbCalendarioF where Grupo='03'"), QStringLiteral("Descricao")),
              QStringLiteral("TAXAS 2026"));
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbCalendarioF where Grupo='03'"), QStringLiteral("Exercicio")),
              QStringLiteral("2026"));
    navegando();
    // Back in browsing, the exercise box is enabled again and the date box is disabled.
    EXPECT_TRUE(exercicio->isEnabled());
    EXPECT_FALSE(data->isEnabled());
}

TEST_F(FrmTbCalendarioFTeste, ParcelasDoGrupoEmAlteracao) {
    ScriptMensagens msgs;
    le(QStringLiteral("01"), QStringLiteral("2024"));
    // The instalment boxes are enabled only while the group is being edited.
    botao("CmdEdita")->click();
    EXPECT_TRUE(data->isEnabled());
    EXPECT_TRUE(parcela->isEnabled());
    EXPECT_EQ(foco(), descricao);

    // A new date, typed into the empty box after a click in its right half:
    // every key is kept. Only Inclui.
    LimpaData();
    QTest::mouseClick(data, Qt::LeftButton, Qt::NoModifier, QPoint(data->width() * 3 / 4, data->height() / 2));
    ASSERT_EQ(foco(), data);
    // Eight digits fill the mask as day, month and year.
    Digita(data, QStringLiteral("10052024"));
    EXPECT_EQ(data->text(), QStringLiteral("10/05/2024"));
    Tecla(data, Qt::Key_Tab);
    // A date the group does not have in 2024 enables only Inclui, which takes the focus.
    EXPECT_EQ(botoesDatas(), QStringList{QStringLiteral("CmdIncluiSoc")});
    EXPECT_EQ(foco(), botao("CmdIncluiSoc"));
    // Inclui leaves only Grava enabled, enables the month box and moves the focus to the
    // instalment number.
    botao("CmdIncluiSoc")->click();
    EXPECT_EQ(botoesDatas(), QStringList{QStringLiteral("CmdGravaSoc")});
    EXPECT_TRUE(mes->isEnabled());
    EXPECT_EQ(foco(), parcela);
    Digita(parcela, QStringLiteral("3"));
    Tecla(parcela, Qt::Key_Tab);
    // The number "3" is padded to two digits when the box is left.
    EXPECT_EQ(parcela->text(), QStringLiteral("03"));
    LimpaData();
    // With the date cleared, Grava is refused and the focus returns to the date.
    botao("CmdGravaSoc")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe a data da parcela!")});
    EXPECT_EQ(foco(), data);
    msgs.limpa();
    digitaData(QStringLiteral("10052024"));
    // After the date is retyped, Inclui has to be pressed again before Grava.
    botao("CmdIncluiSoc")->click();
    botao("CmdGravaSoc")->click();
    // A missing month is refused with an exclamation icon, and the count stays at 2, so nothing
    // was written.
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe o mês de referência da UFM")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbExclamation));
    EXPECT_EQ(parcelas("2024"), 2);
    sai(mes, QStringLiteral("5"));
    EXPECT_EQ(mes->currentText(), QStringLiteral("05"));
    botao("CmdGravaSoc")->click();
    EXPECT_EQ(parcelas("2024"), 3);
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbCalendarioFAux where Data='2024-05-10'"), QStringLiteral("Parcela")),
              QStringLiteral("03"));
    EXPECT_EQ(LinhasDaGrade(grade), 3);
    // After a save, the date and the month are emptied, the number is kept and no button is
    // enabled.
    EXPECT_EQ(data->displayText(), QStringLiteral("__/__/____"));
    EXPECT_EQ(mes->currentText(), QString());
    EXPECT_EQ(parcela->text(), QStringLiteral("03"));  // the number stays
    EXPECT_EQ(botoesDatas(), QStringList());
    EXPECT_EQ(foco(), data);

    // A date of the group known only in another exercise is new in this one.
    digitaData(QStringLiteral("10032023"));
    EXPECT_EQ(botoesDatas(), QStringList{QStringLiteral("CmdIncluiSoc")});

    // A known date: Altera and Remove.
    digitaData(QStringLiteral("10042024"));
    EXPECT_EQ(botoesDatas(), (QStringList{QStringLiteral("CmdAlteraSoc"), QStringLiteral("CmdRemoveSocio")}));
    EXPECT_EQ(foco(), botao("CmdAlteraSoc"));
    botao("CmdAlteraSoc")->click();
    // Altera loads the stored number and month of the 10/04/2024 instalment.
    EXPECT_EQ(parcela->text(), QStringLiteral("02"));
    EXPECT_EQ(mes->currentText(), QStringLiteral("04"));
    mes->clearEditText();
    sai(mes, QStringLiteral("6"));
    botao("CmdGravaSoc")->click();
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbCalendarioFAux where Data='2024-04-10'"), QStringLiteral("MesUFM")),
              QStringLiteral("06"));
    // The count stays at 3: the alteration updated the row in place.
    EXPECT_EQ(parcelas("2024"), 3);

    // A date that is no day.
    msgs.limpa();
    // 31/04 is no day: a message is shown, no button is enabled and the focus stays on the date.
    digitaData(QStringLiteral("31042024"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe uma data válida!")});
    EXPECT_EQ(botoesDatas(), QStringList());
    EXPECT_EQ(foco(), data);

    // Remove asks, and the writer asks again.
    msgs.limpa();
    // The two Yes answers are used in order: one for the form's question, one for the second
    // question asked before the delete is written.
    msgs.responde({vbYes, vbYes});
    digitaData(QStringLiteral("10032024"));
    botao("CmdRemoveSocio")->click();
    EXPECT_EQ(msgs.textos(), (QStringList{QStringLiteral("Confirma a exclusão?"), QStringLiteral("Confirma a exclusão?")}));
    EXPECT_EQ(msgs.mostradas[0].icone(), 0);
    // Only the 2024 instalment of 10/03 goes; the 2023 instalment of the same day stays.
    EXPECT_EQ(parcelas("2024"), 2);
    EXPECT_EQ(parcelas("2023"), 1);
    EXPECT_EQ(LinhasDaGrade(grade), 2);
    EXPECT_EQ(botoesDatas(), QStringList());

    // The group's own alteration still saves.
    descricao->clear();
    Digita(descricao, QStringLiteral("iptu"));
    botao("CmdGrava")->click();
    // Editing instalments does not block saving the group itself, and the description is stored in
    // upper case.
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbCalendarioF where Grupo='01'"), QStringLiteral("Descricao")),
              QStringLiteral("IPTU"));
    navegando();
    EXPECT_FALSE(data->isEnabled());
}

// The group and its instalments are deleted together or not at all; both
// questions are asked before anything is written.
TEST_F(FrmTbCalendarioFTeste, FalhaAoExcluirParcelasMantemGrupoEParcelas) {
    // The trigger makes every delete on TbCalendarioFAux fail with SQLSTATE 45000, so removing the
    // instalments fails.
    TestDb::executa(QStringLiteral("create trigger TrRecusaParcela before delete on TbCalendarioFAux for each row "
                                   "signal sqlstate '45000' set message_text = 'parcela protegida'"));
    ScriptMensagens msgs;
    msgs.responde({vbYes, vbYes});
    le(QStringLiteral("01"), QStringLiteral("2024"));
    botao("CmdExclui")->click();
    // It is dropped straight after the click, before any ASSERT can end the test and leave the
    // trigger in place.
    TestDb::executa(QStringLiteral("drop trigger TrRecusaParcela"));
    // Three messages: the two confirmations, then the error carrying the trigger's text.
    ASSERT_EQ(msgs.mostradas.size(), 3);
    EXPECT_TRUE(msgs.textos()[2].contains(QStringLiteral("parcela protegida")));
    // Each entry records whether a transaction was open when that message was shown; here none was
    // for any of the three.
    EXPECT_EQ(msgs.transacaoAberta, (QList<bool>{false, false, false}));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCalendarioF where Grupo='01'")), 1);
    EXPECT_EQ(parcelas("2024"), 2);
    EXPECT_EQ(parcelas("2023"), 1);
}

TEST_F(FrmTbCalendarioFTeste, ExclusaoDoGrupoEDasParcelasDoExercicio) {
    ScriptMensagens msgs;
    // Answering No then Yes keeps the group row but removes its 2024 instalments; the 2023
    // instalment is left alone.
    msgs.responde({vbNo, vbYes});
    le(QStringLiteral("01"), QStringLiteral("2024"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), (QStringList{QStringLiteral("Confirma a exclusão?"), QStringLiteral("Confirma a exclusão?")}));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCalendarioF where Grupo='01'")), 1);
    EXPECT_EQ(parcelas("2024"), 0);
    EXPECT_EQ(parcelas("2023"), 1);

    msgs.limpa();
    msgs.responde({vbYes, vbYes});
    le(QStringLiteral("01"), QStringLiteral("2024"));
    botao("CmdExclui")->click();
    // With Yes to both, the group row is deleted and the 2023 instalment still remains.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCalendarioF where Grupo='01'")), 0);
    EXPECT_EQ(parcelas("2023"), 1);
    navegando();
}

}  // namespace
