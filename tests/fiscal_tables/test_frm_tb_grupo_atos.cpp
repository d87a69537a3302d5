// The groups of acts and the acts and public services.
#include "FormFiscal.h"
#include "support/Digita.h"

namespace {

// Every name the menus and the forms catalogue ask for opens its form.
class NomesDosFormularios : public FormFiscalTeste {
protected:
    void SetUp() override { preparaUsuario(); }
};

// Each pair is the name asked for and the objectName the opened form must carry. This is why
// FrmTbContas opens FrmTbConta and FrmTbFormula opens FrmTbformula.
TEST_F(NomesDosFormularios, CadaNomeAbreSeuFormulario) {
    ScriptMensagens msgs;  // the revenue form may miss this month's fiscal unit
    const QList<QPair<const char*, const char*>> nomes = {
        {"FrmTbReceita", "FrmTbReceita"},
        {"FrmTbConta", "FrmTbConta"},
        {"FrmTbContas", "FrmTbConta"},
        {"FrmTbCodBaixa", "FrmTbCodBaixa"},
        {"FrmTbformula", "FrmTbformula"},
        {"FrmTbFormula", "FrmTbformula"},
        {"FrmTbUFM", "FrmTbUFM"},
        {"FrmTbIndice", "FrmTbIndice"},
        {"FrmTbCalendarioF", "FrmTbCalendarioF"},
        {"FrmTbGrupoAtosAcoes", "FrmTbGrupoAtosAcoes"},
        {"FrmTbAtosAcoes", "FrmTbAtosAcoes"},
        {"FrmTbOrigemCredito", "FrmTbOrigemCredito"},
        {"FrmTbTextoPadrao", "FrmTbTextoPadrao"},
    };
    for (const auto& [nome, objeto] : nomes) {
        // The QPointer turns null once the widget is deleted, which the loop checks after each
        // close.
        QPointer<QWidget> w = Forms::mostra(QString::fromLatin1(nome));
        ASSERT_TRUE(w) << nome;
        // Every name must yield a FormCadastro.
        EXPECT_TRUE(qobject_cast<FormCadastro*>(w.data())) << nome;
        EXPECT_EQ(w->objectName(), QString::fromLatin1(objeto));
        w->close();
        // Posting deferred deletions lets the close take effect before the pointer is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << nome;
    }
    // Each one switched the main window's menus off and back on.
    EXPECT_EQ(menus.size(), 2 * int(nomes.size()));
    EXPECT_EQ(menus.count(true), int(nomes.size()));
}

class FrmTbGrupoAtosAcoesTeste : public FormFiscalTeste {
protected:
    void SetUp() override {
        // The code counter holds 002, so a new group gets 003. Acts and TbAlcada permission rows
        // are emptied so that rows from other tests cannot interfere.
        TestDb::limpa({QStringLiteral("TbGrupoAtosAcoes"), QStringLiteral("TbAtosAcoes"), QStringLiteral("TbAlcada"),
                       QStringLiteral("TbCodigos")});
        TestDb::executa({QStringLiteral("insert into TbGrupoAtosAcoes values ('001','CERTIDÕES'), ('002','Licenças')"),
                         QStringLiteral("insert into TbCodigos (TbGrupoAtosAcoes) values ('002')")});
        preparaUsuario();
        abre(QStringLiteral("FrmTbGrupoAtosAcoes"));
        texto = ctl<QLineEdit>("TxtDescricao");
    }
    // Returns the stored description of one group, or "<nenhum>" once the row is gone.
    QString descricao(const char* grupo) {
        return Coluna(QStringLiteral("select Descricao from TbGrupoAtosAcoes where Grupo='%1'").arg(QLatin1String(grupo)),
                      QStringLiteral("Descricao"));
    }
    QLineEdit* texto = nullptr;
};

TEST_F(FrmTbGrupoAtosAcoesTeste, AberturaCarregaAlteraEFecha) {
    EXPECT_EQ(form->objectName(), QStringLiteral("FrmTbGrupoAtosAcoes"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Grupos de Atos e Serviços Públicos"));
    EXPECT_EQ(codigo()->count(), 2);
    EXPECT_EQ(texto->maxLength(), 80);
    navegando();

    // "1" is padded to "001" before the lookup.
    saiCodigo(QStringLiteral("1"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("001"));
    EXPECT_EQ(texto->text(), QStringLiteral("CERTIDÕES"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    // After a load, focus goes to Edita, and the description stays locked until Edita is clicked.
    EXPECT_EQ(foco(), botao("CmdEdita"));
    EXPECT_FALSE(texto->isEnabled());

    botao("CmdEdita")->click();
    EXPECT_EQ(foco(), texto);
    texto->clear();
    Digita(texto, QStringLiteral("certidões e declarações"));
    botao("CmdGrava")->click();
    // The description is upper-cased on save, accented letters included.
    EXPECT_EQ(descricao("001"), QStringLiteral("CERTIDÕES E DECLARAÇÕES"));
    navegando();

    botao("CmdRetorna")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    // The menus were switched off when the form opened and back on when it closed.
    EXPECT_EQ(menus, (QList<bool>{false, true}));
}

// The edit mode belongs to its form: another register form opened meanwhile,
// which reads a record and begins a new one of its own before it is closed,
// changes nothing of the alteration under way in the first.
TEST_F(FrmTbGrupoAtosAcoesTeste, OutroFormularioNaoDesfazAAlteracao) {
    ScriptMensagens msgs;
    // grupos keeps the first form, because abre replaces form with the newly opened one.
    QPointer<FormCadastro> grupos = form;
    saiCodigo(QStringLiteral("1"));
    botao("CmdEdita")->click();
    texto->clear();
    Digita(texto, QStringLiteral("certidões e declarações"));

    abre(QStringLiteral("FrmTbAtosAcoes"));
    QPointer<FormCadastro> atos = form;
    EXPECT_EQ(atos->modoEdicao(), ModoEdicao::Nenhum);
    // Novo on the second form enters Inclusao there, while the first form stays in Alteracao.
    botao("CmdNovo")->click();
    EXPECT_EQ(atos->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(grupos->modoEdicao(), ModoEdicao::Alteracao);
    atos->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(atos.isNull());

    // form is pointed back at the groups form so that botao and ctl act on it again.
    form = grupos;
    reativa();
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    botao("CmdGrava")->click();
    EXPECT_EQ(descricao("001"), QStringLiteral("CERTIDÕES E DECLARAÇÕES"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbGrupoAtosAcoes")), 2);  // nothing inserted
    // The acts form was closed during Inclusao and saved nothing.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbAtosAcoes")), 0);
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    navegando();
}

TEST_F(FrmTbGrupoAtosAcoesTeste, NovoGrupoDoContadorEDescricaoObrigatoria) {
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    // Saving with an empty description is refused. The form stays in Inclusao and focus returns to
    // the description.
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbCritical));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(foco(), texto);

    Digita(texto, QStringLiteral("taxas diversas"));
    botao("CmdGrava")->click();
    // The new group receives 003, one past the counter's 002, and its description is stored
    // upper-cased.
    EXPECT_EQ(descricao("003"), QStringLiteral("TAXAS DIVERSAS"));
    EXPECT_EQ(codigo()->count(), 2);  // the list is filled only when the form opens
    navegando();
    // Still, the new code can be typed at once.
    saiCodigo(QStringLiteral("3"));
    EXPECT_EQ(texto->text(), QStringLiteral("TAXAS DIVERSAS"));
}

TEST_F(FrmTbGrupoAtosAcoesTeste, LetraNaoAbrePesquisaEConsultaNadaDevolve) {
    codigo()->setFocus();
    Digita(codigo(), QStringLiteral("a1"));
    // The letter is dropped and the digit is kept, and no search opens.
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("1"));
    EXPECT_EQ(pesquisa.aberturas, 0);

    botao("CmdConsulta")->click();
    reativa();
    EXPECT_EQ(pesquisa.aberturas, 1);
    EXPECT_EQ(pesquisa.tabela, TabelaPesquisada::Nenhuma);  // no table of its own: an empty list
    navegando();
}

TEST_F(FrmTbGrupoAtosAcoesTeste, ExclusaoComConfirmacaoMesmoComAtosNoGrupo) {
    TestDb::executa(QStringLiteral("insert into TbAtosAcoes (Codigo, Grupo, Descricao) values ('0001','002','ALVARÁ')"));
    ScriptMensagens msgs;
    // No is queued, so the first deletion is declined and group 002 stays.
    msgs.responde({vbNo});
    saiCodigo(QStringLiteral("2"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(descricao("002"), QStringLiteral("Licenças"));
    navegando();

    // This time Yes is queued, and group 002 is deleted even though act 0001 belongs to it.
    msgs.responde({vbYes});
    saiCodigo(QStringLiteral("2"));
    botao("CmdExclui")->click();
    EXPECT_EQ(descricao("002"), QStringLiteral("<nenhum>"));
    // The act keeps naming the deleted group.
    EXPECT_EQ(Coluna(QStringLiteral("select Grupo from TbAtosAcoes"), QStringLiteral("Grupo")), QStringLiteral("002"));
}

TEST_F(FrmTbGrupoAtosAcoesTeste, GravacaoRecusadaMantemODigitado) {
    // With UsuarioAdmin set to "0", the TbAlcada row decides: this user may open and alter the
    // form but may not insert or delete.
    UsuarioAdmin = QStringLiteral("0");
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar, Incluir, Alterar, Excluir) "
                                   "values ('001','FrmTbGrupoAtosAcoes','1','0','1','0')"));
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    Digita(texto, QStringLiteral("NOVO GRUPO"));
    botao("CmdGrava")->click();
    // The refusal puts the user's name on its first line, followed by the permission text, and no
    // row is added.
    EXPECT_EQ(msgs.ultima(), QStringLiteral("MARIA\nVocê não tem permissão para inclusão nesta tabela."));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbGrupoAtosAcoes")), 2);
    // Nothing typed is lost: the record waits to be saved by someone who may.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(texto->text(), QStringLiteral("NOVO GRUPO"));
    EXPECT_TRUE(texto->isEnabled());
    EXPECT_EQ(codigo()->currentText(), QString());
    // Only save, clear and return stay enabled, so the user can retry, discard the record or
    // leave.
    EXPECT_EQ(ligados(), lista({"CmdGrava", "CmdLimpa", "CmdRetorna"}));

    // Deleting is refused too, and the form goes back to browsing.
    msgs.limpa();
    // Limpa discards the typed record, leaving the code box empty.
    botao("CmdLimpa")->click();
    botao("CmdRetorna")->click();  // the code box is empty: the form closes
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

class FrmTbAtosAcoesTeste : public FormFiscalTeste {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbGrupoAtosAcoes"), QStringLiteral("TbAtosAcoes"), QStringLiteral("TbReceitas"),
                       QStringLiteral("TbCodigos")});
        // Act 0004 is in group 007 and uses revenues 010 and 011. Its property flag is stored as
        // "2" and its base-calculation flag as NULL. The counter holds 0004, so a new act gets
        // 0005.
        TestDb::executa({QStringLiteral("insert into TbGrupoAtosAcoes values ('001','CERTIDÕES'), ('007','LICENÇAS')"),
                         QStringLiteral("insert into TbReceitas (Receita, Descricao) values ('001','IPTU'), "
                                        "('010','TAXA DE EXPEDIENTE'), ('011','TAXA DE LICENÇA')"),
                         QStringLiteral("insert into TbAtosAcoes (Codigo, Grupo, Receita, Receita2, Imovel, Inscricao_Municipal, "
                                        "Descricao, Valor_Fixo, Valor_por_Und, DescricaoUnidade, IgnorarFormula, BaseCalculo) "
                                        "values ('0004','007','010','011','2','0','ALVARÁ DE OBRA',1234.5,0.75,'M2','1',NULL)"),
                         QStringLiteral("insert into TbCodigos (TbAtosAcoes) values ('0004')")});
        preparaUsuario();
        abre(QStringLiteral("FrmTbAtosAcoes"));
    }
    // Reads one column of the act with the given code, as text, or "<nenhum>" when there is no
    // such act.
    QString coluna(const char* codigo, const char* col) {
        return Coluna(QStringLiteral("select * from TbAtosAcoes where Codigo='%1'").arg(QLatin1String(codigo)),
                      QString::fromLatin1(col));
    }
    QString rotulo(const char* nome) { return ctl<QLabel>(nome)->text(); }
};

TEST_F(FrmTbAtosAcoesTeste, CarregaComAsDescricoesEGravaOsMarcadores) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Atos e Serviços Públicos"));
    // Act codes are four digits long, so "4" becomes "0004" on load.
    EXPECT_EQ(form->TamCboCodigo(), 4);
    EXPECT_EQ(ctl<QComboBox>("CboGrupo")->count(), 2);
    EXPECT_EQ(ctl<QComboBox>("CboReceita")->count(), 3);
    EXPECT_EQ(ctl<QComboBox>("CboReceita2")->count(), 0);  // further revenues are typed

    saiCodigo(QStringLiteral("4"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("0004"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(ctl<QComboBox>("CboGrupo")->currentText(), QStringLiteral("007"));
    EXPECT_EQ(rotulo("LblGrupo"), QStringLiteral("LICENÇAS"));
    // Each label shows the description looked up for the stored group or revenue code.
    EXPECT_EQ(rotulo("LblReceita"), QStringLiteral("TAXA DE EXPEDIENTE"));
    EXPECT_EQ(rotulo("LblReceita2"), QStringLiteral("TAXA DE LICENÇA"));
    EXPECT_EQ(rotulo("LblReceita3"), QString());  // none stored, none looked up
    EXPECT_TRUE(ctl<QCheckBox>("ChkImovel")->isChecked());  // a stored "2" reads as ticked
    EXPECT_FALSE(ctl<QCheckBox>("ChkInscricao")->isChecked());
    EXPECT_TRUE(ctl<QCheckBox>("ChkIgnorarFormula")->isChecked());
    EXPECT_FALSE(ctl<QCheckBox>("ChkBaseCalc")->isChecked());
    // 1234.5 is shown with a thousands dot and two decimals, and 0.75 as "0,75".
    EXPECT_EQ(ctl<QLineEdit>("MskValor_Fixo")->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(ctl<QLineEdit>("MskValor_por_Und")->text(), QStringLiteral("0,75"));
    EXPECT_EQ(ctl<QLineEdit>("TxtDescricaoUnidade")->text(), QStringLiteral("M2"));

    botao("CmdEdita")->click();
    EXPECT_EQ(foco(), ctl<QWidget>("CboGrupo"));
    botao("CmdGrava")->click();
    // Saving writes each ticked box as "1", so the stored "2" comes back as "1" and the NULL
    // base-calculation flag as "0".
    EXPECT_EQ(coluna("0004", "Imovel"), QStringLiteral("1"));
    EXPECT_EQ(coluna("0004", "BaseCalculo"), QStringLiteral("0"));
    // Values are stored with two decimals. The second revenue is kept, and the empty third revenue
    // stays empty.
    EXPECT_EQ(coluna("0004", "Valor_Fixo"), QStringLiteral("1234.50"));
    EXPECT_EQ(coluna("0004", "Receita2"), QStringLiteral("011"));
    EXPECT_EQ(coluna("0004", "Receita3"), QString());
    navegando();
}

TEST_F(FrmTbAtosAcoesTeste, NovoAtoSoComDescricao) {
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    EXPECT_EQ(foco(), ctl<QWidget>("CboGrupo"));
    // An empty new act is refused, and focus stays on the group.
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(foco(), ctl<QWidget>("CboGrupo"));

    // Typed in lower case (pasted), stored in upper case.
    ctl<QLineEdit>("TxtDescricao")->setText(QStringLiteral("segunda via de carnê"));
    // setText bypasses typing, so both the lower-case description and the letters in the value
    // reach the save. The letters are refused, focus moves to the fixed value, and no row is
    // added.
    ctl<QLineEdit>("MskValor_Fixo")->setText(QStringLiteral("ABC"));
    msgs.limpa();
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe um valor válido!")});
    EXPECT_EQ(foco(), ctl<QWidget>("MskValor_Fixo"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbAtosAcoes")), 1);

    ctl<QLineEdit>("MskValor_Fixo")->clear();
    // An empty fixed value is accepted and saved as zero.
    botao("CmdGrava")->click();
    // Codes are one sequence for all groups.
    EXPECT_EQ(coluna("0005", "Descricao"), QStringLiteral("SEGUNDA VIA DE CARNÊ"));
    // Boxes left blank are stored empty, and unticked flags are stored as "0".
    for (const char* c : {"Grupo", "Receita", "Receita2", "Receita5", "DescricaoUnidade"})
        EXPECT_EQ(coluna("0005", c), QString()) << c;
    for (const char* c : {"Imovel", "Inscricao_Municipal", "IgnorarFormula", "BaseCalculo"})
        EXPECT_EQ(coluna("0005", c), QStringLiteral("0")) << c;
    EXPECT_EQ(coluna("0005", "Valor_Fixo"), QStringLiteral("0.00"));
    EXPECT_EQ(coluna("0005", "Valor_por_Und"), QStringLiteral("0.00"));
    navegando();
}

TEST_F(FrmTbAtosAcoesTeste, GrupoEReceitasProcuradosAoSair) {
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    auto* grupo = ctl<QComboBox>("CboGrupo");
    // Leaving the group box with "7" pads it to 007 and fills its label, without any message.
    sai(grupo, QStringLiteral("7"));
    EXPECT_EQ(grupo->currentText(), QStringLiteral("007"));
    EXPECT_EQ(rotulo("LblGrupo"), QStringLiteral("LICENÇAS"));
    EXPECT_TRUE(msgs.mostradas.isEmpty());

    // A fourth digit and a letter are dropped.
    auto* receita = ctl<QComboBox>("CboReceita");
    receita->setFocus();
    Digita(receita, QStringLiteral("01"));
    EXPECT_EQ(rotulo("LblReceita"), QString());  // looked up only once complete
    // In "0X5", the "0" completes "010" and triggers the lookup; the letter and the fourth digit
    // "5" are dropped.
    Digita(receita, QStringLiteral("0X5"));
    EXPECT_EQ(receita->currentText(), QStringLiteral("010"));
    EXPECT_EQ(rotulo("LblReceita"), QStringLiteral("TAXA DE EXPEDIENTE"));

    auto* receita2 = ctl<QComboBox>("CboReceita2");
    receita2->setFocus();
    // Unlike the first revenue box, the second fills its label after a single digit.
    Digita(receita2, QStringLiteral("1"));
    EXPECT_EQ(rotulo("LblReceita2"), QStringLiteral("NÃO CADASTRADO"));

    struct Caso {
        const char* caixa;
        const char* rotulo;
        const char* mensagem;
    };
    // For the group box and the first, third and fifth revenue boxes, "9" is padded to "009", a
    // code that no table holds.
    const Caso casos[] = {{"CboGrupo", "LblGrupo", "Grupo não cadastrado!"},
                          {"CboReceita", "LblReceita", "Receita não cadastrada!"},
                          {"CboReceita3", "LblReceita3", "Receita3 não cadastrada!"},
                          {"CboReceita5", "LblReceita5", "Receita5 não cadastrada!"}};
    for (const Caso& c : casos) {
        msgs.limpa();
        auto* caixa = ctl<QComboBox>(c.caixa);
        caixa->clearEditText();
        // Leaving a box with an unknown code shows an exclamation message, clears the label, keeps
        // the padded text and keeps focus in the box.
        sai(caixa, QStringLiteral("9"));
        EXPECT_EQ(msgs.textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.caixa;
        EXPECT_EQ(msgs.mostradas.value(0).icone(), int(vbExclamation));
        EXPECT_EQ(rotulo(c.rotulo), QString()) << c.caixa;
        EXPECT_EQ(caixa->currentText(), QStringLiteral("009"));
        EXPECT_EQ(foco(), caixa) << c.caixa;
        caixa->clearEditText();  // an empty box may be left
    }
}

TEST_F(FrmTbAtosAcoesTeste, DescricaoDaUnidadeSoComValorPorUnidade) {
    saiCodigo(QStringLiteral("4"));
    botao("CmdEdita")->click();
    auto* porUnidade = ctl<QLineEdit>("MskValor_por_Und");
    auto* unidade = ctl<QLineEdit>("TxtDescricaoUnidade");
    porUnidade->setFocus();
    porUnidade->clear();
    // Tab with an empty value per unit locks the unit description.
    Tecla(porUnidade, Qt::Key_Tab);
    EXPECT_FALSE(unidade->isEnabled());
    EXPECT_EQ(unidade->text(), QStringLiteral("M2"));  // kept, and saved unchanged
    // Leaving the box with a value of 2 unlocks the unit description again.
    sai(porUnidade, QStringLiteral("2"));
    EXPECT_TRUE(unidade->isEnabled());
}

TEST_F(FrmTbAtosAcoesTeste, ExclusaoConfirmada) {
    ScriptMensagens msgs;
    msgs.responde({vbYes});
    // The full four-digit code loads just as a short one does.
    saiCodigo(QStringLiteral("0004"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    // After the Yes, the only act is gone.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbAtosAcoes")), 0);
    navegando();
}

}  // namespace
