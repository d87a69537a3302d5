// The firm's exemptions and documents tabs driven as a clerk does: a type
// chosen by its description, rows included, altered and removed, the checks
// of their dates (partly typed dates refused before writing), and the lists
// with their marks and error lines.
#include "AbasTeste.h"

namespace {

class AbaIsencoesDocumentosTeste : public AbasFirmaTeste {
protected:
    QString isencao(const QString& receita, const QString& coluna) const {
        return linhaDe(QStringLiteral("select * from TbIsencao_Imunidade where Contribuinte = '000010' and Receita = '%1'")
                           .arg(receita),
                       coluna);
    }
    QString documento(const QString& tipo, const QString& coluna) const {
        return linhaDe(QStringLiteral("select * from TbDocsContribuinte where Contribuinte = '000010' and Documento = '%1'")
                           .arg(tipo),
                       coluna);
    }
    // One refusal of Grava: the message, its title, the focus, nothing written.
    void recusa(const char* grava, const QString& mensagem, const char* campo, const QString& titulo = QString()) {
        ScriptMensagens msgs;
        clica(grava);
        ASSERT_EQ(msgs.mostradas.size(), 1) << qPrintable(mensagem);
        EXPECT_EQ(msgs.ultima(), mensagem);
        EXPECT_EQ(msgs.mostradas[0].icone(), vbExclamation);
        EXPECT_EQ(msgs.mostradas[0].titulo, titulo);
        EXPECT_EQ(foco(), ctl(campo)) << qPrintable(mensagem);
    }
};

TEST_F(AbaIsencoesDocumentosTeste, IsencoesPorReceita) {
    alteraFirma();
    ScriptMensagens msgs;
    pagina("CboReceita");
    EXPECT_EQ(combo("CboReceita")->count(), 2);
    // A text that is no revenue's description.
    sai(ctl("CboReceita"), QStringLiteral("ITBI"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Receita não cadastrada!")});
    EXPECT_EQ(combo("CboReceita")->currentText(), QString());
    // Completed from the list and looked up.
    sai(ctl("CboReceita"), QStringLiteral("ip"));
    EXPECT_EQ(combo("CboReceita")->currentText(), QStringLiteral("IPTU"));
    EXPECT_EQ(rotulo("LblReceita")->text(), QStringLiteral("001"));
    EXPECT_EQ(foco(), ctl("CmdIncIuisencao"));
    clica("CmdIncIuisencao");
    EXPECT_EQ(foco(), ctl("TxtMotivoIsencao"));

    recusa("CmdGravasencao", QStringLiteral("Informe o início da imunidde/isenção"), "MskInicioImunidade");
    data("MskInicioImunidade", QStringLiteral("31012020"));
    recusa("CmdGravasencao",
           QStringLiteral("Data de inicio da imunidade/insenção inválida \nou menor que a data de início de atividade"),
           "MskInicioImunidade", form->windowTitle());
    data("MskInicioImunidade", QStringLiteral("01022020"));
    data("MskTerminoImunidade", QStringLiteral("3112"));
    recusa("CmdGravasencao", QStringLiteral("Data de término da imunidade/isenção inválida"), "MskTerminoImunidade");
    EXPECT_EQ(isencao(QStringLiteral("001"), QStringLiteral("Receita")), QStringLiteral("<nenhum>"));

    // Neither option ticked is an immunity; an empty end date is null.
    data("MskTerminoImunidade", QString());
    Digita(ctl("TxtMotivoIsencao"), QStringLiteral("processo 12/2020"));
    msgs.limpa();
    clica("CmdGravasencao");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(isencao(QStringLiteral("001"), QStringLiteral("Tipo")), QStringLiteral("1"));
    EXPECT_EQ(isencao(QStringLiteral("001"), QStringLiteral("Motivo")), QStringLiteral("PROCESSO 12/2020"));
    EXPECT_EQ(isencao(QStringLiteral("001"), QStringLiteral("Data_termino")), QStringLiteral("<null>"));
    EXPECT_EQ(linhas("LstReceitasImunidade"), QStringList{"   001 - IPTU"});
    EXPECT_EQ(foco(), ctl("CboReceita"));

    // Altered: the row's values come back; an end before the start is stored as typed.
    sai(ctl("CboReceita"), QStringLiteral("IPTU"));
    EXPECT_FALSE(ctl("CmdIncIuisencao")->isEnabled());
    clica("CmdAlterasencao");
    EXPECT_EQ(caixa("MskInicioImunidade")->displayText(), QStringLiteral("01/02/2020"));
    EXPECT_TRUE(ctl<QRadioButton>("OptISencao_1")->isChecked());
    EXPECT_EQ(ctl<QLineEdit>("TxtMotivoIsencao")->text(), QStringLiteral("PROCESSO 12/2020"));
    ctl<QRadioButton>("OptISencao_0")->setChecked(true);
    data("MskTerminoImunidade", QStringLiteral("01012020"));
    clica("CmdGravasencao");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(isencao(QStringLiteral("001"), QStringLiteral("Tipo")), QStringLiteral("0"));
    EXPECT_EQ(isencao(QStringLiteral("001"), QStringLiteral("Data_termino")), QStringLiteral("01/01/2020"));

    // A revenue deleted from the table is listed with the error text; removal asks twice.
    TestDb::executa(QStringLiteral("insert into TbIsencao_Imunidade (Contribuinte, Receita, Data_Inicio, Tipo) values "
                                   "('000010', '009', '2020-02-01', '1')"));
    sai(ctl("CboReceita"), QStringLiteral("IPTU"));
    msgs.responde({vbYes, vbYes});
    clica("CmdRemoveIsencao");
    EXPECT_EQ(msgs.textos(), (QStringList{"Confirma a exclusão?", "Confirma a exclusão?"}));
    EXPECT_EQ(isencao(QStringLiteral("001"), QStringLiteral("Receita")), QStringLiteral("<nenhum>"));
    EXPECT_EQ(linhas("LstReceitasImunidade"), QStringList{"   009 - ERRO - RECEITA NÃO CADASTRADA!"});
}

TEST_F(AbaIsencoesDocumentosTeste, DocumentosEntreguesComValidade) {
    alteraFirma();
    ScriptMensagens msgs;
    pagina("CboDocumento");
    sai(ctl("CboDocumento"), QStringLiteral("RG"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Documento não cadastrada!")});
    sai(ctl("CboDocumento"), QStringLiteral("CONTRATO SOCIAL"));
    EXPECT_EQ(rotulo("LblDocumento")->text(), QStringLiteral("001"));
    clica("CmdIncluiDocumento");
    EXPECT_EQ(foco(), ctl("TxtObservacoes"));
    recusa("CmdGravaDocumento", QStringLiteral("Informe a data de emissão do documento"), "MskEmissaoDoc");
    data("MskEmissaoDoc", QStringLiteral("1503"));
    recusa("CmdGravaDocumento", QStringLiteral("Informe a data de emissão do documento"), "MskEmissaoDoc");
    // A new document's validity is not held to its issue, but must be a date.
    data("MskEmissaoDoc", QStringLiteral("15032021"));
    data("MskValidadeDoc", QStringLiteral("31"));
    recusa("CmdGravaDocumento", QStringLiteral("Data de validade do documento é inválida"), "MskValidadeDoc");
    data("MskValidadeDoc", QStringLiteral("01012021"));
    msgs.limpa();
    clica("CmdGravaDocumento");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(documento(QStringLiteral("001"), QStringLiteral("Validade")), QStringLiteral("01/01/2021"));
    EXPECT_EQ(linhas("LstDocumentos"), QStringList{"X 001 - CONTRATO SOCIAL"});  // expired

    // Altered: the same dates are refused; a validity equal to the issue, or none, is taken.
    sai(ctl("CboDocumento"), QStringLiteral("CONTRATO SOCIAL"));
    clica("CmdAlteraDocumento");
    EXPECT_EQ(caixa("MskValidadeDoc")->displayText(), QStringLiteral("01/01/2021"));
    recusa("CmdGravaDocumento", QStringLiteral("Data de validade do documento é inválida"), "MskValidadeDoc");
    data("MskValidadeDoc", QStringLiteral("15032021"));
    clica("CmdGravaDocumento");
    EXPECT_EQ(documento(QStringLiteral("001"), QStringLiteral("Validade")), QStringLiteral("15/03/2021"));
    sai(ctl("CboDocumento"), QStringLiteral("CONTRATO SOCIAL"));
    clica("CmdAlteraDocumento");
    data("MskValidadeDoc", QString());
    clica("CmdGravaDocumento");
    EXPECT_EQ(documento(QStringLiteral("001"), QStringLiteral("Validade")), QStringLiteral("<null>"));

    // Valid until today: not expired; a type deleted from the table: the error text.
    TestDb::executa(QStringLiteral("insert into TbDocsContribuinte (Contribuinte, Documento, Emissao, Validade) values "
                                   "('000010', '002', '2021-01-01', CURDATE()), ('000010', '009', '2021-01-01', NULL)"));
    pagina("CboReceita");
    pagina("CboDocumento");
    EXPECT_EQ(linhas("LstDocumentos"), (QStringList{"   001 - CONTRATO SOCIAL", "   002 - ALVARA SANITARIO",
                                                    "   009 - ERRO - DOCUMENTO NÃO CADASTRADO!"}));
}

}  // namespace
