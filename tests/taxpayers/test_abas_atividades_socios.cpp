// The firm's activities and partners tabs driven as a clerk does: a key
// looked up, rows included, altered and removed with their refusals, the one
// principal activity and the one manager, the lists with their marks and
// warnings.
#include "AbasTeste.h"

#include "core/Direitos.h"

namespace {

const QString SemPrincipal =
    QStringLiteral("ATENÇÃO! Contribuinte sem a atividade principal selecionada\nO alvará não será emitido!");
const QString SemGerente =
    QStringLiteral("ATENÇÃO! Sociedade sem um Gerente/responsável definido\nO alvará não será emitido para esta empresa!");

class AbaAtividadesTeste : public AbasFirmaTeste {
protected:
    // Looks an activity up and starts its inclusion or alteration.
    void escolhe(const QString& codigo, const char* botao) {
        sai(ctl("CboAtividade"), codigo);
        clica(botao);
    }
    QString atividade(const QString& codigo, const QString& coluna) const {
        return linhaDe(QStringLiteral("select * from TbAtividadeContribuinte where Contribuinte = '000010' and "
                                      "Atividade = '%1'")
                           .arg(codigo),
                       coluna);
    }
};

TEST_F(AbaAtividadesTeste, IncluidasAlteradasERemovidasComAPrincipalUnica) {
    ScriptMensagens msgs;
    // The page of a firm without activities warns, also while only shown.
    carrega(QStringLiteral("000010"));
    EXPECT_FALSE(MolduraHabilitada(ctl("FreAtividades")));
    pagina("CboAtividade");
    EXPECT_EQ(msgs.textos(), QStringList{SemPrincipal});
    EXPECT_EQ(msgs.mostradas[0].icone(), vbCritical);

    alteraFirma();
    EXPECT_TRUE(MolduraHabilitada(ctl("FreAtividades")));
    const auto botoes = {"CmdIncluiAtividade", "CmdAlteraAtividade", "CmdGravaAtividade", "CmdRemoveAtividade",
                         "MskInicioDestaAtividade", "MskTerminoDaAtividade", "ChkPrincipal"};
    EXPECT_EQ(ligadosEntre(botoes), QStringList());

    // A code that is not in the classification: told, and the box emptied.
    pagina("CboAtividade");
    msgs.limpa();
    sai(ctl("CboAtividade"), QStringLiteral("123"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Atividade inexistente!")});
    EXPECT_EQ(combo("CboAtividade")->currentText(), QString());
    EXPECT_EQ(foco(), ctl("CboAtividade"));
    // Digits only, seven at most.
    Digita(ctl("CboAtividade"), QStringLiteral("47x113019"));
    EXPECT_EQ(combo("CboAtividade")->currentText(), QStringLiteral("4711301"));
    combo("CboAtividade")->clearEditText();
    sai(ctl("CboAtividade"), QStringLiteral("4711301"));
    EXPECT_EQ(rotulo("LblDescAtvidade")->text(), QStringLiteral("COMERCIO VAREJISTA DE MERCADORIAS"));
    EXPECT_EQ(ligadosEntre(botoes), QStringList{"CmdIncluiAtividade"});
    EXPECT_EQ(foco(), ctl("CmdIncluiAtividade"));

    // The checks of Grava, in their order; nothing is written by any.
    clica("CmdIncluiAtividade");
    EXPECT_EQ(ligadosEntre(botoes),
              (QStringList{"CmdGravaAtividade", "MskInicioDestaAtividade", "MskTerminoDaAtividade", "ChkPrincipal"}));
    const struct {
        const char* inicio;
        const char* termino;
        const char* mensagem;
        const char* foco;
    } recusas[] = {
        {"", "", "Informe o início da atividade", "MskInicioDestaAtividade"},
        {"31012020", "", "Data de Início de atividade inválida", "MskInicioDestaAtividade"},  // before the firm's start
        {"12", "", "Data de Início de atividade inválida", "MskInicioDestaAtividade"},        // month and year blank
        {"01022020", "3102", "Data de término da atividade inválida", "MskTerminoDaAtividade"},  // not a whole date
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.mensagem);
        msgs.limpa();
        data("MskInicioDestaAtividade", QLatin1String(r.inicio));
        data("MskTerminoDaAtividade", QLatin1String(r.termino));
        clica("CmdGravaAtividade");
        EXPECT_EQ(msgs.textos(), QStringList{QString::fromUtf8(r.mensagem)});
        EXPECT_EQ(foco(), ctl(r.foco));
        EXPECT_TRUE(ctl("CmdGravaAtividade")->isEnabled());
    }
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbAtividadeContribuinte")), 0);

    // A start equal to the firm's start of activities, principal.
    msgs.limpa();
    data("MskInicioDestaAtividade", QStringLiteral("01022020"));
    data("MskTerminoDaAtividade", QString());
    ctl<QCheckBox>("ChkPrincipal")->setChecked(true);
    clica("CmdGravaAtividade");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(atividade(QStringLiteral("4711301"), QStringLiteral("Principal")), QStringLiteral("1"));
    EXPECT_EQ(atividade(QStringLiteral("4711301"), QStringLiteral("Data_Inicio")), QStringLiteral("01/02/2020"));
    EXPECT_EQ(atividade(QStringLiteral("4711301"), QStringLiteral("Data_Termino")), QStringLiteral("<null>"));
    EXPECT_EQ(linhas("LstAtividade"), QStringList{"P 4711301 - COMERCIO VAREJISTA DE MERCADORIAS"});
    EXPECT_EQ(foco(), ctl("CboAtividade"));
    EXPECT_EQ(ligadosEntre(botoes), QStringList());

    // A second principal takes the flag from the first.
    escolhe(QStringLiteral("1091101"), "CmdIncluiAtividade");
    data("MskInicioDestaAtividade", QStringLiteral("01032020"));
    ctl<QCheckBox>("ChkPrincipal")->setChecked(true);
    clica("CmdGravaAtividade");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(atividade(QStringLiteral("4711301"), QStringLiteral("Principal")), QStringLiteral("0"));
    EXPECT_EQ(linhas("LstAtividade"), (QStringList{"P 1091101 - FABRICACAO DE PRODUTOS DE PANIFICACAO",
                                                   "   4711301 - COMERCIO VAREJISTA DE MERCADORIAS"}));

    // Altered: the principal cannot stop; an end before the start is refused;
    // an end equal to the start stops the other activity.
    escolhe(QStringLiteral("1091101"), "CmdAlteraAtividade");
    EXPECT_EQ(caixa("MskInicioDestaAtividade")->displayText(), QStringLiteral("01/03/2020"));
    EXPECT_TRUE(ctl<QCheckBox>("ChkPrincipal")->isChecked());
    data("MskTerminoDaAtividade", QStringLiteral("01042020"));
    clica("CmdGravaAtividade");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Altere a atividade principal antes de paralizá-la!")});
    EXPECT_EQ(msgs.mostradas[0].icone(), vbCritical);
    EXPECT_EQ(atividade(QStringLiteral("1091101"), QStringLiteral("Data_Termino")), QStringLiteral("<null>"));
    msgs.limpa();
    escolhe(QStringLiteral("4711301"), "CmdAlteraAtividade");
    EXPECT_FALSE(ctl<QCheckBox>("ChkPrincipal")->isChecked());
    data("MskTerminoDaAtividade", QStringLiteral("31012020"));
    clica("CmdGravaAtividade");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Data de término da atividade inválida")});
    msgs.limpa();
    data("MskTerminoDaAtividade", QStringLiteral("01022020"));
    clica("CmdGravaAtividade");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(linhas("LstAtividade").last(), QStringLiteral("X 4711301 - COMERCIO VAREJISTA DE MERCADORIAS"));

    // The principal is not removed; another one is, after two questions.
    sai(ctl("CboAtividade"), QStringLiteral("1091101"));
    clica("CmdRemoveAtividade");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Esta é a atividade principal e não pode ser excluída!")});
    EXPECT_TRUE(ctl("CmdRemoveAtividade")->isEnabled());
    msgs.limpa();
    sai(ctl("CboAtividade"), QStringLiteral("4711301"));
    msgs.responde({vbYes, vbYes});
    clica("CmdRemoveAtividade");
    EXPECT_EQ(msgs.textos(), (QStringList{"Confirma a exclusão?", "Confirma a exclusão?"}));
    EXPECT_EQ(msgs.mostradas[1].titulo, QStringLiteral("Cuidado com a Exclusão de Registros!"));
    EXPECT_EQ(msgs.transacaoAberta, (QList<bool>{false, false}));
    EXPECT_EQ(atividade(QStringLiteral("4711301"), QStringLiteral("Atividade")), QStringLiteral("<nenhum>"));
    EXPECT_EQ(linhas("LstAtividade"), QStringList{"P 1091101 - FABRICACAO DE PRODUTOS DE PANIFICACAO"});

    // Unticking the only principal is accepted; the next listing warns.
    msgs.limpa();
    escolhe(QStringLiteral("1091101"), "CmdAlteraAtividade");
    ctl<QCheckBox>("ChkPrincipal")->setChecked(false);
    clica("CmdGravaAtividade");
    EXPECT_EQ(msgs.textos(), QStringList{SemPrincipal});
}

TEST_F(AbaAtividadesTeste, PrincipalDasOutrasSoMudaComALinhaGravada) {
    TestDb::executa(QStringLiteral("insert into TbAtividadeContribuinte values ('000010', '4711301', '2020-02-01', NULL, "
                                   "'1')"));
    // A clerk who may not include: the new principal is refused and the old one stays.
    UsuarioAdmin = QStringLiteral("0");
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar, Incluir, Alterar, Excluir) values "
                                   "('001', 'FrmTbPessoaJuridica', '1', '0', '1', '1')"));
    alteraFirma();
    ScriptMensagens msgs;
    escolhe(QStringLiteral("1091101"), "CmdIncluiAtividade");
    data("MskInicioDestaAtividade", QStringLiteral("01032020"));
    ctl<QCheckBox>("ChkPrincipal")->setChecked(true);
    msgs.limpa();
    clica("CmdGravaAtividade");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("MARIA\nVocê não tem permissão para inclusão nesta tabela.")});
    EXPECT_EQ(atividade(QStringLiteral("4711301"), QStringLiteral("Principal")), QStringLiteral("1"));
    EXPECT_EQ(atividade(QStringLiteral("1091101"), QStringLiteral("Atividade")), QStringLiteral("<nenhum>"));
    // The row stays as typed, to be saved again.
    EXPECT_EQ(caixa("MskInicioDestaAtividade")->displayText(), QStringLiteral("01/03/2020"));
    EXPECT_TRUE(ctl("CmdGravaAtividade")->isEnabled());

    // With the right, both go in one transaction.
    TestDb::executa(QStringLiteral("update TbAlcada set Incluir = '1'"));
    msgs.limpa();
    clica("CmdGravaAtividade");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(atividade(QStringLiteral("4711301"), QStringLiteral("Principal")), QStringLiteral("0"));
    EXPECT_EQ(atividade(QStringLiteral("1091101"), QStringLiteral("Principal")), QStringLiteral("1"));
}

TEST_F(AbaAtividadesTeste, PesquisaEAtividadeDeAutonomoDigitada) {
    alteraFirma();
    ScriptMensagens msgs;
    pagina("CboAtividade");
    msgs.limpa();
    // The search offers the firm's activities and writes the chosen code; its lookup follows.
    pesquisaTabela.texto = QStringLiteral("PANIFICACAO");
    clica("CmdPesqAtividade");
    reativa();
    EXPECT_EQ(pesquisaTabela.aberturas, 1);
    EXPECT_EQ(pesquisaTabela.tabela, TabelaPesquisada::AtividadeEmpresa);
    EXPECT_EQ(combo("CboAtividade")->currentText(), QStringLiteral("1091101"));
    EXPECT_EQ(rotulo("LblDescAtvidade")->text(), QStringLiteral("FABRICACAO DE PRODUTOS DE PANIFICACAO"));
    EXPECT_TRUE(ctl("CmdIncluiAtividade")->isEnabled());
    // A code of section Z typed by hand is taken.
    escolhe(QStringLiteral("9999901"), "CmdIncluiAtividade");
    data("MskInicioDestaAtividade", QStringLiteral("01022020"));
    clica("CmdGravaAtividade");
    EXPECT_EQ(atividade(QStringLiteral("9999901"), QStringLiteral("Atividade")), QStringLiteral("9999901"));
    // A code later taken out of the classification is listed with the error text.
    TestDb::executa(QStringLiteral("delete from TbCnae where Codigo_Cnae = '9999901'"));
    msgs.limpa();
    pagina("CboCodigoSocio");
    pagina("CboAtividade");
    EXPECT_EQ(linhas("LstAtividade"), QStringList{"   9999901 - ERRO - FALTA ATIVIDADE NA TABELA!"});
    EXPECT_TRUE(msgs.textos().contains(SemPrincipal));
}

class AbaSociosTeste : public AbasFirmaTeste {
protected:
    QString socio(const QString& codigo, const QString& coluna) const {
        return linhaDe(QStringLiteral("select * from TbSocios where CodPessoa = '000010' and CodPessoaSocio = '%1'").arg(codigo),
                       coluna);
    }
    void inclui(const QString& pessoa, const QString& entrada, bool gerente) {
        sai(ctl("CboCodigoSocio"), pessoa);
        clica("CmdIncluiSoc");
        data("MskDtEntradaSoc", entrada);
        ctl<QCheckBox>("ChkGerente")->setChecked(gerente);
        clica("CmdGravaSoc");
    }
};

TEST_F(AbaSociosTeste, SociosDeTodoTipoComUmGerente) {
    ScriptMensagens msgs;
    alteraFirma();
    pagina("CboCodigoSocio");
    EXPECT_EQ(msgs.textos(), QStringList{SemGerente});  // no partner, no manager
    msgs.limpa();
    sai(ctl("CboCodigoSocio"), QStringLiteral("42"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Pessoa inexistente!")});
    EXPECT_EQ(combo("CboCodigoSocio")->currentText(), QString());
    msgs.limpa();
    Digita(ctl("CboCodigoSocio"), QStringLiteral("0a000029"));
    EXPECT_EQ(combo("CboCodigoSocio")->currentText(), QStringLiteral("000002"));
    combo("CboCodigoSocio")->clearEditText();

    // The search offers taxpayers of every kind and writes the chosen one.
    pesquisaPessoa.nome = QStringLiteral("MARIA PEDREIRA");
    clica("CmdPesqSocio");
    reativa();
    EXPECT_EQ(pesquisaPessoa.pessoas, PessoasPesquisadas::Todas);
    EXPECT_EQ(combo("CboCodigoSocio")->currentText(), QStringLiteral("000003"));
    EXPECT_EQ(rotulo("LblNomeSocio")->text(), QStringLiteral("MARIA PEDREIRA"));
    EXPECT_TRUE(ctl("CmdIncluiSoc")->isEnabled());
    combo("CboCodigoSocio")->setFocus();

    // A natural person as manager, an autonomous professional and another firm
    // as partners; each new row gets the next partner code.
    inclui(QStringLiteral("2"), QStringLiteral("01022020"), true);
    EXPECT_EQ(msgs.textos(), QStringList());
    inclui(QStringLiteral("3"), QStringLiteral("15032021"), false);
    inclui(QStringLiteral("11"), QStringLiteral("15032021"), false);
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(socio(QStringLiteral("000002"), QStringLiteral("CodSocio")), QStringLiteral("000001"));
    EXPECT_EQ(socio(QStringLiteral("000003"), QStringLiteral("CodSocio")), QStringLiteral("000002"));
    EXPECT_EQ(socio(QStringLiteral("000011"), QStringLiteral("TipoPessoa")), QStringLiteral("2"));
    EXPECT_EQ(linhas("LstSocios"), (QStringList{"G 000002 - JOSE DA SILVA", "   000003 - MARIA PEDREIRA",
                                                "   000011 - OUTRA FIRMA LTDA"}));

    // An entry before the firm's start is refused; a new manager takes the flag.
    sai(ctl("CboCodigoSocio"), QStringLiteral("3"));
    clica("CmdAlteraSoc");
    data("MskDtEntradaSoc", QStringLiteral("31012020"));
    clica("CmdGravaSoc");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Data de Início da sociedade inválida")});
    msgs.limpa();
    data("MskDtEntradaSoc", QStringLiteral("15032021"));
    ctl<QCheckBox>("ChkGerente")->setChecked(true);
    clica("CmdGravaSoc");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(socio(QStringLiteral("000002"), QStringLiteral("Gerente")), QStringLiteral("0"));
    EXPECT_EQ(socio(QStringLiteral("000003"), QStringLiteral("Gerente")), QStringLiteral("1"));
    EXPECT_EQ(socio(QStringLiteral("000003"), QStringLiteral("CodSocio")), QStringLiteral("000002"));  // kept

    // The manager can neither leave nor be removed.
    sai(ctl("CboCodigoSocio"), QStringLiteral("3"));
    clica("CmdAlteraSoc");
    data("MskDtSaidaSoc", QStringLiteral("01012022"));
    clica("CmdGravaSoc");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Altere o sócio Gerente antes de remover o mesmo da sociedade!")});
    EXPECT_EQ(socio(QStringLiteral("000003"), QStringLiteral("Data_Saida_Socio")), QStringLiteral("<null>"));
    msgs.limpa();
    sai(ctl("CboCodigoSocio"), QStringLiteral("3"));
    clica("CmdRemoveSocio");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Este é o sócio gerente e não pode ser excluído!")});
    // Another partner leaves on the day he entered.
    msgs.limpa();
    sai(ctl("CboCodigoSocio"), QStringLiteral("2"));
    clica("CmdAlteraSoc");
    data("MskDtSaidaSoc", QStringLiteral("01022020"));
    clica("CmdGravaSoc");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(linhas("LstSocios").first(), QStringLiteral("X 000002 - JOSE DA SILVA"));

    // Removed: No at the first question keeps the partner; Yes twice removes it.
    sai(ctl("CboCodigoSocio"), QStringLiteral("11"));
    msgs.responde({vbNo});
    clica("CmdRemoveSocio");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(socio(QStringLiteral("000011"), QStringLiteral("CodPessoaSocio")), QStringLiteral("000011"));
    EXPECT_EQ(foco(), ctl("CboCodigoSocio"));
    msgs.limpa();
    sai(ctl("CboCodigoSocio"), QStringLiteral("11"));
    msgs.responde({vbYes, vbYes});
    clica("CmdRemoveSocio");
    EXPECT_EQ(socio(QStringLiteral("000011"), QStringLiteral("CodPessoaSocio")), QStringLiteral("<nenhum>"));

    // Without a manager the list warns, unless the legal nature is of group "1".
    msgs.limpa();
    sai(ctl("CboCodigoSocio"), QStringLiteral("3"));
    clica("CmdAlteraSoc");
    ctl<QCheckBox>("ChkGerente")->setChecked(false);
    clica("CmdGravaSoc");
    EXPECT_EQ(msgs.textos(), QStringList{SemGerente});
    combo("CboNaturezaJuridica")->setEditText(QStringLiteral("1244"));
    msgs.limpa();
    pagina("CboReceita");
    pagina("CboCodigoSocio");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(linhas("LstSocios").size(), 2);
}

}  // namespace
