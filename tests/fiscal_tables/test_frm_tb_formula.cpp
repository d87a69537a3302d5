// The calculation formulas and the monthly fiscal unit and index values.
#include "FormFiscal.h"

namespace {

class FrmTbformulaTeste : public FormFiscalTeste {
protected:
    void SetUp() override {
        // Both tables are emptied first, so rows and counter values left by other tests cannot
        // change which code a new formula receives.
        TestDb::limpa({QStringLiteral("TbFormulas"), QStringLiteral("TbCodigos")});
        // Two formulas have reserved codes (005 and 007) and one is above 500 (501). The tests
        // read a stored Interna of "1" as external and "0" as internal, so 005 starts out stored
        // as external although its code is reserved.
        TestDb::executa({QStringLiteral("insert into TbFormulas values ('005','ISS DO MÊS','1','LEI 1','',NULL), "
                                        "('007','IPTU POR PONTOS','0','LEI 2','',NULL), "
                                        "('501','TAXA ESPECIAL','1','','valor * 2',NULL)"),
                         QStringLiteral("insert into TbCodigos (TbFormula) values ('501')")});
        preparaUsuario();
    }
    // Reads one column of the formula row with the given code, as text. The tests expect
    // "<nenhum>" from it once the row has been deleted.
    QString coluna(const char* cod, const char* col) {
        return Coluna(QStringLiteral("select * from TbFormulas where Formula='%1'").arg(QLatin1String(cod)),
                      QString::fromLatin1(col));
    }
    // The two radio buttons share one option group: index 0 is internal and index 1 is external,
    // and checking one unchecks the other.
    QRadioButton* interna() { return ctl<QRadioButton>("OptTipoFormula_0"); }
    QRadioButton* externa() { return ctl<QRadioButton>("OptTipoFormula_1"); }
    QPlainTextEdit* composicao() { return ctl<QPlainTextEdit>("TxtComposicao"); }
};

TEST_F(FrmTbformulaTeste, CargaDeFormulaInternaMarcadaExterna) {
    abre(QStringLiteral("FrmTbFormula"));  // the catalogue's spelling finds it too
    EXPECT_EQ(form->objectName(), QStringLiteral("FrmTbformula"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Fórmulas para Cálculo de Tributos"));
    ScriptMensagens msgs;
    // Typing "7" and leaving the box loads 007, so short codes are padded to three digits before
    // the lookup. An internal formula loads without any message.
    saiCodigo(QStringLiteral("7"));
    EXPECT_EQ(ctl<QLineEdit>("TxtDescricao")->text(), QStringLiteral("IPTU POR PONTOS"));
    EXPECT_TRUE(interna()->isChecked());
    EXPECT_TRUE(msgs.mostradas.isEmpty());

    // A reserved code stored as external turns internal at once.
    botao("CmdConsulta")->click();
    reativa();
    saiCodigo(QStringLiteral("5"));
    // Loading 005 both warns and turns the option to internal, because the code is 500 or lower
    // while its row says external.
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("As fórmulas com código até 500 são para uso interno "
                                                        "(reservadas) e não podem ser alteradas")});
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Atualização de fórmulas"));
    EXPECT_TRUE(interna()->isChecked());
    // In edit mode the composition box stays locked for an internal formula.
    botao("CmdEdita")->click();
    EXPECT_FALSE(composicao()->isEnabled());
    // Saving writes the corrected type "0" and stamps the row with ExercicioAtual.
    botao("CmdGrava")->click();
    EXPECT_EQ(coluna("005", "Interna"), QStringLiteral("0"));
    EXPECT_EQ(coluna("005", "Exercicio"), ExercicioAtual);
}

TEST_F(FrmTbformulaTeste, ExternaSoAcimaDe500EComComposicao) {
    abre(QStringLiteral("FrmTbformula"));
    ScriptMensagens msgs;
    // Code 501 loads as external with its composition, and Edita unlocks the composition box.
    saiCodigo(QStringLiteral("501"));
    EXPECT_TRUE(externa()->isChecked());
    EXPECT_EQ(composicao()->toPlainText(), QStringLiteral("valor * 2"));
    botao("CmdEdita")->click();
    EXPECT_TRUE(composicao()->isEnabled());
    composicao()->setFocus();
    composicao()->selectAll();
    // Three spaces count as an empty composition. The save is refused with a critical message, and
    // focus lands on the description rather than on the composition.
    Digita(composicao(), QStringLiteral("   "));
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe a composição da fórmula!")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbCritical));
    EXPECT_EQ(foco(), ctl<QWidget>("TxtDescricao"));

    // The composition keeps its case and its quote marks; the description does not.
    composicao()->clear();
    composicao()->setFocus();
    Digita(composicao(), QStringLiteral("base * 'taxa'"));
    auto* descricao = ctl<QLineEdit>("TxtDescricao");
    descricao->setFocus();
    descricao->clear();
    Digita(descricao, QStringLiteral("taxa 'b'"));
    botao("CmdGrava")->click();
    EXPECT_EQ(coluna("501", "Composicao"), QStringLiteral("base * 'taxa'"));
    // Worked case: "taxa 'b'" becomes "TAXA  B ". Each single quote turns into a space and the
    // letters are upper-cased, so both strings are eight characters long.
    EXPECT_EQ(coluna("501", "Descricao"), QStringLiteral("TAXA  B "));
    EXPECT_EQ(coluna("501", "Interna"), QStringLiteral("1"));
    navegando();
}

TEST_F(FrmTbformulaTeste, NovaFormulaSemTipoENaoSeExcluiInterna) {
    abre(QStringLiteral("FrmTbformula"));
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    // With the code box empty, "Externa" is refused.
    externa()->click();
    // Exactly one message appears, and the internal option stays checked.
    EXPECT_EQ(msgs.mostradas.size(), 1);
    EXPECT_TRUE(interna()->isChecked());
    // Qt does not uncheck the checked button of an auto-exclusive set through setChecked(false).
    // Auto-exclusivity is switched off for the moment so that both options can be left unchecked.
    interna()->setAutoExclusive(false);
    interna()->setChecked(false);
    interna()->setAutoExclusive(true);
    Digita(ctl<QLineEdit>("TxtDescricao"), QStringLiteral("nova"));
    // A new formula takes its code from the counter in TbCodigos: 501 plus one gives 502.
    botao("CmdGrava")->click();
    // Neither option chosen: stored as external, without a composition and no message.
    EXPECT_EQ(coluna("502", "Interna"), QStringLiteral("1"));
    EXPECT_EQ(coluna("502", "Composicao"), QString());
    // The count staying at one shows that saving raised no message of its own.
    EXPECT_EQ(msgs.mostradas.size(), 1);

    saiCodigo(QStringLiteral("7"));
    // 007 is internal, so the deletion is refused. The message carries the window title as its
    // title, and the row is untouched.
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Fórmulas internas não podem ser excluídas..."));
    EXPECT_EQ(msgs.mostradas.last().titulo, form->windowTitle());
    EXPECT_EQ(coluna("007", "Descricao"), QStringLiteral("IPTU POR PONTOS"));
    // The formula stays on view and can be altered.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(ctl<QLineEdit>("TxtDescricao")->text(), QStringLiteral("IPTU POR PONTOS"));
    EXPECT_TRUE(botao("CmdEdita")->isEnabled());

    // An external one goes to the writer.
    msgs.responde({vbYes});
    botao("CmdConsulta")->click();
    reativa();
    saiCodigo(QStringLiteral("501"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Confirma a exclusão?"));
    // "<nenhum>" is what coluna yields when no row matches, so the row is gone.
    EXPECT_EQ(coluna("501", "Descricao"), QStringLiteral("<nenhum>"));
}

TEST_F(FrmTbformulaTeste, PesquisaPorQualquerTeclaRecusadaESairLimpa) {
    abre(QStringLiteral("FrmTbformula"));
    // The search stub answers "007" whenever it opens, and aberturas counts how many times it
    // opened.
    pesquisa.resposta = QStringLiteral("007");
    codigo()->setFocus();
    // A letter typed into the code box opens the formula search at once, and the code the search
    // returns is loaded.
    Digita(codigo(), QStringLiteral("c"));
    EXPECT_EQ(pesquisa.aberturas, 1);
    EXPECT_EQ(pesquisa.tabela, TabelaPesquisada::Formula);
    EXPECT_EQ(pesquisa.tecla, QString());  // the key is not handed to the search
    EXPECT_EQ(ctl<QLineEdit>("TxtDescricao")->text(), QStringLiteral("IPTU POR PONTOS"));
    reativa();

    // Sair with a code clears the form and stays; the second one closes it.
    botao("CmdRetorna")->click();
    // ASSERT stops the test here if the form was destroyed, since every later step uses it.
    ASSERT_FALSE(form.isNull());
    navegando();
    EXPECT_EQ(ctl<QLineEdit>("TxtDescricao")->text(), QString());

    // A fourth digit typed into a full code opens the search as well.
    pesquisa.resposta.clear();
    codigo()->setFocus();
    // "501" fills the three-digit code, and the fourth character opens the search a second time.
    // With resposta cleared, nothing comes back from it.
    Digita(codigo(), QStringLiteral("5015"));
    EXPECT_EQ(pesquisa.aberturas, 2);
    reativa();
    botao("CmdRetorna")->click();
    // Posting the deferred deletions lets the close take effect before the QPointer is checked for
    // null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

// The fixture is parameterised by form name. The name picks the table: TbUFM for FrmTbUFM and
// TbIndice for any other form. Each row holds an exercise, a month and a value.
class ValorMensalTeste : public FormFiscalTeste, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        tabela = QString::fromLatin1(GetParam()) == QLatin1String("FrmTbUFM") ? QStringLiteral("TbUFM")
                                                                               : QStringLiteral("TbIndice");
        TestDb::limpa({tabela});
        // The rows cover a four-decimal value, a negative value, and exercise '0024', which a
        // typed "24" must reach after padding.
        TestDb::executa(QStringLiteral("insert into %1 values ('2024','01',1.2345), ('2024','02',-3.5), ('0024','07',9)")
                            .arg(tabela));
        preparaUsuario();
        abre(QString::fromLatin1(GetParam()));
        mes = ctl<QComboBox>("CboMes");
        valor = ctl<QLineEdit>("MskValor");
    }
    QString valorDe(const char* exercicio, const char* m) {
        return Coluna(QStringLiteral("select Valor from %1 where Exercicio='%2' and Mes='%3'")
                          .arg(tabela, QLatin1String(exercicio), QLatin1String(m)),
                      QStringLiteral("Valor"));
    }
    // Closing deletes the form, so after reopening, the month and value pointers are fetched again
    // from the new form.
    void reabre() {
        form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        abre(QString::fromLatin1(GetParam()));
        mes = ctl<QComboBox>("CboMes");
        valor = ctl<QLineEdit>("MskValor");
    }
    void le(const QString& exercicio, const QString& m) {
        saiCodigo(exercicio);
        // The month box is emptied first so that the typed month replaces any text left in it.
        mes->clearEditText();
        sai(mes, m);
    }
    QString tabela;
    QComboBox* mes = nullptr;
    QLineEdit* valor = nullptr;
};

TEST_P(ValorMensalTeste, LeituraPeloMes) {
    EXPECT_EQ(form->NomeTabela(), tabela);
    // There are three rows but only two exercises, 2024 and 0024, so the list holds each exercise
    // once.
    EXPECT_EQ(codigo()->count(), 2);  // each exercise once
    EXPECT_EQ(mes->count(), 12);
    EXPECT_TRUE(mes->isEnabled());
    EXPECT_FALSE(valor->isEnabled());

    // Leaving the exercise reads nothing; leaving the month reads the record.
    saiCodigo(QStringLiteral("2024"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    mes->clearEditText();
    sai(mes, QStringLiteral("1"));
    // "1" is padded to "01" before the read.
    EXPECT_EQ(mes->currentText(), QStringLiteral("01"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    // The stored 1.2345 is shown with a decimal comma and four decimal places.
    EXPECT_EQ(valor->text(), QStringLiteral("1,2345"));
    EXPECT_EQ(ligados(), lista({"CmdEdita", "CmdExclui", "CmdConsulta", "CmdRetorna"}));  // Consulta does nothing
    // With a record on view, the month, exercise and value boxes are all locked, which is why each
    // case below reopens the form.
    EXPECT_FALSE(mes->isEnabled());
    EXPECT_FALSE(codigo()->isEnabled());
    EXPECT_FALSE(valor->isEnabled());

    struct Caso {
        const char* exercicio;
        const char* mesDigitado;
        const char* mesLido;
        ModoEdicao modo;
    };
    // Trace of the cases: "24" pads to 0024 and "7" to 07, which matches the row ('0024','07',9),
    // so the mode is Alteracao. 2024/12 and 2024/05 have no row yet, so the mode is Inclusao.
    for (const Caso& c : {Caso{"24", "7", "07", ModoEdicao::Alteracao}, Caso{"2024", "12", "12", ModoEdicao::Inclusao},
                          Caso{"2024", "5", "05", ModoEdicao::Inclusao}}) {
        reabre();  // a record on view is left by saving or closing
        le(QString::fromLatin1(c.exercicio), QString::fromLatin1(c.mesDigitado));
        EXPECT_EQ(mes->currentText(), QString::fromLatin1(c.mesLido)) << c.mesDigitado;
        EXPECT_EQ(form->modoEdicao(), c.modo) << c.mesDigitado;
    }
    // After the last case, which is an Inclusao read, focus rests on Novo.
    EXPECT_EQ(foco(), botao("CmdNovo"));
}

// A month that does not exist is refused where it is typed, instead of
// being read (and saved) as another month.
TEST_P(ValorMensalTeste, MesForaDe01A12Recusado) {
    ScriptMensagens msgs;
    // December gets a row so that the corrected month at the end finds a record.
    TestDb::executa(QStringLiteral("insert into %1 values ('2024','12',3.5)").arg(tabela));
    saiCodigo(QStringLiteral("2024"));
    // "13", "00", "0" and "99" all lie outside 01 to 12. For each one, the typed text stays as it
    // is, focus stays on the month and nothing is read.
    for (const char* ruim : {"13", "00", "0", "99"}) {
        SCOPED_TRACE(ruim);
        msgs.limpa();
        mes->clearEditText();
        sai(mes, QString::fromLatin1(ruim));
        EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe o mês corretamente")});
        EXPECT_EQ(msgs.mostradas.value(0).icone(), int(vbExclamation));
        EXPECT_EQ(foco(), mes);
        EXPECT_EQ(mes->currentText(), QString::fromLatin1(ruim));
        EXPECT_EQ(valor->text(), QString());
        EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    }
    // Corrected, it is read.
    msgs.limpa();
    mes->clearEditText();
    sai(mes, QStringLiteral("12"));
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    // The inserted 3.5 is shown as "3,5000".
    EXPECT_EQ(valor->text(), QStringLiteral("3,5000"));
}

TEST_P(ValorMensalTeste, NovoAlteraEExclui) {
    ScriptMensagens msgs;
    // Novo does nothing without an exercise and a month.
    botao("CmdNovo")->click();
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);

    le(QStringLiteral("2025"), QStringLiteral("3"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    botao("CmdNovo")->click();
    // Novo after reading an empty month moves focus to the value and locks the month box.
    EXPECT_EQ(foco(), valor);
    EXPECT_FALSE(mes->isEnabled());
    // An empty value is refused.
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    Digita(valor, QStringLiteral("1.234,5"));
    botao("CmdLimpa")->click();  // only the value goes
    EXPECT_EQ(valor->text(), QString());
    EXPECT_EQ(mes->currentText(), QStringLiteral("03"));
    // In "1.234,5678" the dot is a thousands separator and the comma is the decimal point, so
    // 1234.5678 is stored.
    Digita(valor, QStringLiteral("1.234,5678"));
    botao("CmdGrava")->click();
    EXPECT_EQ(valorDe("2025", "03"), QStringLiteral("1234.5678"));
    // After saving, the form leaves edit mode, unlocks the month box and moves focus back to the
    // exercise.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    EXPECT_TRUE(mes->isEnabled());
    EXPECT_EQ(foco(), codigo());

    // A value that is no number is refused; dots are thousands separators.
    le(QStringLiteral("2024"), QStringLiteral("02"));
    EXPECT_EQ(valor->text(), QStringLiteral("-3,5000"));
    botao("CmdEdita")->click();
    // Edita unlocks the month box again.
    EXPECT_TRUE(mes->isEnabled());
    valor->clear();
    Digita(valor, QStringLiteral("DOIS"));
    msgs.limpa();
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe um valor válido!")});
    valor->clear();
    // "1.5" loses its dot as a thousands separator and is read as 15, which is stored as 15.0000.
    Digita(valor, QStringLiteral("1.5"));
    botao("CmdGrava")->click();
    EXPECT_EQ(valorDe("2024", "02"), QStringLiteral("15.0000"));

    // The Yes is queued for the confirmation of January's deletion.
    msgs.responde({vbYes});
    le(QStringLiteral("2024"), QStringLiteral("1"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Confirma a exclusão?"));
    EXPECT_EQ(valorDe("2024", "01"), QStringLiteral("<nenhum>"));
    // Only January is deleted; February keeps its saved 15.
    EXPECT_EQ(valorDe("2024", "02"), QStringLiteral("15.0000"));
}

// Every ValorMensalTeste test runs once for each of the two forms.
INSTANTIATE_TEST_SUITE_P(Formularios, ValorMensalTeste, ::testing::Values("FrmTbUFM", "FrmTbIndice"));

}  // namespace
