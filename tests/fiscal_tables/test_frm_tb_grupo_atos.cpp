// The groups of acts and the acts and public services.
#include "FormFiscal.h"

namespace {

class FrmTbGrupoAtosAcoesTeste : public FormFiscalTeste {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbGrupoAtosAcoes"), QStringLiteral("TbAtosAcoes"), QStringLiteral("TbAlcada"),
                       QStringLiteral("TbCodigos")});
        TestDb::executa({QStringLiteral("insert into TbGrupoAtosAcoes values ('001','CERTIDÕES'), ('002','Licenças')"),
                         QStringLiteral("insert into TbCodigos (TbGrupoAtosAcoes) values ('002')")});
        preparaUsuario();
        abre(QStringLiteral("FrmTbGrupoAtosAcoes"));
        texto = ctl<QLineEdit>("TxtDescricao");
    }
    QString descricao(const char* grupo) {
        return Coluna(QStringLiteral("select Descricao from TbGrupoAtosAcoes where Grupo='%1'").arg(QLatin1String(grupo)),
                      QStringLiteral("Descricao"));
    }
    QLineEdit* texto = nullptr;
};

TEST_F(FrmTbGrupoAtosAcoesTeste, AberturaCarregaAlteraEFecha) {
    EXPECT_EQ(form->objectName(), QStringLiteral("FrmTbGrupoAtosAcoes"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Grupos de Atos e Serviços Públicos"));
    EXPECT_EQ(NomeFormAtivo, QStringLiteral("FrmTbGrupoAtosAcoes"));
    EXPECT_EQ(codigo()->count(), 2);
    EXPECT_EQ(texto->maxLength(), 80);
    navegando();

    saiCodigo(QStringLiteral("1"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("001"));
    EXPECT_EQ(texto->text(), QStringLiteral("CERTIDÕES"));
    EXPECT_EQ(ModoEdicao, QStringLiteral("A"));
    EXPECT_EQ(foco(), botao("CmdEdita"));
    EXPECT_FALSE(texto->isEnabled());

    botao("CmdEdita")->click();
    EXPECT_EQ(foco(), texto);
    texto->clear();
    Digita(texto, QStringLiteral("certidões e declarações"));
    botao("CmdGrava")->click();
    EXPECT_EQ(descricao("001"), QStringLiteral("CERTIDÕES E DECLARAÇÕES"));
    navegando();

    botao("CmdRetorna")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(menus, (QList<bool>{false, true}));
}

TEST_F(FrmTbGrupoAtosAcoesTeste, NovoGrupoDoContadorEDescricaoObrigatoria) {
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbCritical));
    EXPECT_EQ(ModoEdicao, QStringLiteral("I"));
    EXPECT_EQ(foco(), texto);

    Digita(texto, QStringLiteral("taxas diversas"));
    botao("CmdGrava")->click();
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
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("1"));
    EXPECT_EQ(pesquisa.aberturas, 0);

    botao("CmdConsulta")->click();
    reativa();
    EXPECT_EQ(pesquisa.aberturas, 1);
    EXPECT_EQ(pesquisa.chamador, QStringLiteral("FrmTbGrupoAtosAcoes"));
    navegando();
}

TEST_F(FrmTbGrupoAtosAcoesTeste, ExclusaoComConfirmacaoMesmoComAtosNoGrupo) {
    TestDb::executa(QStringLiteral("insert into TbAtosAcoes (Codigo, Grupo, Descricao) values ('0001','002','ALVARÁ')"));
    ScriptMensagens msgs;
    msgs.responde({vbNo});
    saiCodigo(QStringLiteral("2"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(descricao("002"), QStringLiteral("Licenças"));
    navegando();

    msgs.responde({vbYes});
    saiCodigo(QStringLiteral("2"));
    botao("CmdExclui")->click();
    EXPECT_EQ(descricao("002"), QStringLiteral("<nenhum>"));
    // The act keeps naming the deleted group.
    EXPECT_EQ(Coluna(QStringLiteral("select Grupo from TbAtosAcoes"), QStringLiteral("Grupo")), QStringLiteral("002"));
}

TEST_F(FrmTbGrupoAtosAcoesTeste, GravacaoRecusadaMantemODigitado) {
    UsuarioAdmin = QStringLiteral("0");
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar, Incluir, Alterar, Excluir) "
                                   "values ('001','FrmTbGrupoAtosAcoes','1','0','1','0')"));
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    Digita(texto, QStringLiteral("NOVO GRUPO"));
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("MARIA\nVocê não tem permissão para inclusão nesta tabela."));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbGrupoAtosAcoes")), 2);
    // Nothing typed is lost: the record waits to be saved by someone who may.
    EXPECT_EQ(ModoEdicao, QStringLiteral("I"));
    EXPECT_EQ(texto->text(), QStringLiteral("NOVO GRUPO"));
    EXPECT_TRUE(texto->isEnabled());
    EXPECT_EQ(codigo()->currentText(), QString());
    EXPECT_EQ(ligados(), lista({"CmdGrava", "CmdLimpa", "CmdRetorna"}));

    // Deleting is refused too, and the form goes back to browsing.
    msgs.limpa();
    botao("CmdLimpa")->click();
    botao("CmdRetorna")->click();  // the code box is empty: the form closes
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

}  // namespace
