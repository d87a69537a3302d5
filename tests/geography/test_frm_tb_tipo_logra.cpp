// The street-type register.
#include "FormGeografia.h"

namespace {

// Types 001 RUA and 004 AVENIDA exist. The counter holds 004, so the next type takes 005.
class FrmTbTipoLograTeste : public FormGeografiaTeste {
protected:
    void SetUp() override {
        // TbPessoas is cleared because the tests insert addresses that name a type.
        TestDb::limpa({QStringLiteral("TbTipoLogradouro"), QStringLiteral("TbLogradouro"), QStringLiteral("TbPessoas"),
                       QStringLiteral("TbCodigos")});
        TestDb::executa({QStringLiteral("insert into TbTipoLogradouro values ('001','RUA','R.'), ('004','AVENIDA','AV.')"),
                         QStringLiteral("insert into TbCodigos (TbTipoLogra) values ('004')")});
        preparaUsuario();
        abreForm(QStringLiteral("FrmTbTipoLogra"));
        abreviatura = ctl<QLineEdit>("TxtAbreviatura");
        descricao = ctl<QLineEdit>("TxtDescTipoLogra");
    }
    QString tipo(const QString& codigo, const char* coluna) {
        return Coluna(QStringLiteral("select * from TbTipoLogradouro where TipoLogradouro='%1'").arg(codigo),
                      QString::fromLatin1(coluna));
    }
    QLineEdit *abreviatura = nullptr, *descricao = nullptr;
};

TEST_F(FrmTbTipoLograTeste, CodigoEmitidoEEncontradoComTresDigitos) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Tipos de Logradouros"));
    // Codes are three digits wide, so a typed "5" is matched as "005".
    EXPECT_EQ(form->TamCboCodigo(), 3);
    botao("CmdNovo")->click();
    // Novo puts focus on the abbreviation, the first field.
    EXPECT_EQ(foco(), abreviatura);

    // Both the name and the abbreviation are required.
    ScriptMensagens msgs;
    // The first save has only the abbreviation. The second, after the abbreviation is cleared, has
    // only the description. Each save is refused with the same message, and neither adds a row.
    Digita(abreviatura, QStringLiteral("trav."));
    botao("CmdGrava")->click();
    abreviatura->clear();
    Digita(descricao, QStringLiteral("travessa"));
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), (QStringList{QStringLiteral("Informe os dados solicitados!"),
                                          QStringLiteral("Informe os dados solicitados!")}));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbTipoLogradouro")), 2);

    // With both fields present, the type is saved as 005, one past the counter, with both texts
    // upper-cased.
    Digita(abreviatura, QStringLiteral("trav."));
    botao("CmdGrava")->click();
    EXPECT_EQ(tipo(QStringLiteral("005"), "Descricao"), QStringLiteral("TRAVESSA"));
    EXPECT_EQ(tipo(QStringLiteral("005"), "Abreviatura"), QStringLiteral("TRAV."));
    navegando();

    // The issued code is found again however it is typed.
    saiCodigo(QStringLiteral("5"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("005"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(descricao->text(), QStringLiteral("TRAVESSA"));
    EXPECT_EQ(abreviatura->text(), QStringLiteral("TRAV."));

    // And through the search.
    pesquisa.resposta = QStringLiteral("004");
    botao("CmdConsulta")->click();
    reativa();
    EXPECT_EQ(descricao->text(), QStringLiteral("AVENIDA"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
}

TEST_F(FrmTbTipoLograTeste, AlteracaoNaoMudaEnderecos) {
    // The address names its type by its text "AVENIDA", not by the code 004.
    TestDb::executa(QStringLiteral("insert into TbPessoas (CodPessoa, TipoLogra) values ('000001','AVENIDA')"));
    saiCodigo(QStringLiteral("004"));
    botao("CmdEdita")->click();
    descricao->clear();
    Digita(descricao, QStringLiteral("avenida larga"));
    botao("CmdGrava")->click();
    EXPECT_EQ(tipo(QStringLiteral("004"), "Descricao"), QStringLiteral("AVENIDA LARGA"));
    // Renaming type 004 leaves the address text as it was.
    EXPECT_EQ(Coluna(QStringLiteral("select TipoLogra from TbPessoas"), QStringLiteral("TipoLogra")),
              QStringLiteral("AVENIDA"));
    navegando();
}

TEST_F(FrmTbTipoLograTeste, ExclusaoRecusadaSoPorLogradouro) {
    // Street 0003 refers to type 001 by code. The address refers to AVENIDA only by name.
    TestDb::executa({QStringLiteral("insert into TbLogradouro (CodLogradouro, TipoLogradouro, Descricao) values "
                                    "('0003','001','RUA A')"),
                     QStringLiteral("insert into TbPessoas (CodPessoa, TipoLogra) values ('000001','AVENIDA')")});
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("1"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Este registro está sendo utilizado por outra tabela.\nExclusão não "
                                            "permitida por violar a integridade relacional dos dados!\n"
                                            "Tabela de Logradouros: 0003"));
    // After the refusal, type 001 is still stored.
    EXPECT_EQ(tipo(QStringLiteral("001"), "Descricao"), QStringLiteral("RUA"));

    // An address holds the type's name as text: it keeps nothing.
    msgs.limpa();
    // The first confirmation is answered No and the second Yes. Type 004 is loaded twice so that
    // both answers are used.
    msgs.responde({vbNo, vbYes});
    saiCodigo(QStringLiteral("4"));
    botao("CmdExclui")->click();
    // The No leaves AVENIDA in place.
    EXPECT_EQ(tipo(QStringLiteral("004"), "Descricao"), QStringLiteral("AVENIDA"));
    saiCodigo(QStringLiteral("4"));
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), (QStringList{QStringLiteral("Confirma a exclusão?"), QStringLiteral("Confirma a exclusão?")}));
    // The Yes deletes type 004 even though an address still carries its name.
    EXPECT_EQ(tipo(QStringLiteral("004"), "Descricao"), QStringLiteral("<nenhum>"));
    navegando();
}

}  // namespace
