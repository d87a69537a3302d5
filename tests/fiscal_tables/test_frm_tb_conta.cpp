// The bank and cash accounts and the posting codes.
#include "FormFiscal.h"
#include "support/Digita.h"

namespace {

// Fixture that seeds banks, two accounts and the code counter, but does not open the form, since
// the tests open it by different names.
class FrmTbContaTeste : public FormFiscalTeste {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbContas"), QStringLiteral("TbInstituicaoFin"), QStringLiteral("TbCodBaixa"),
                       QStringLiteral("TbCodigos")});
        // Account 02 has a null cash flag, a stored bank name that differs from the current one, a
        // blocking date, no start date and the value 2.5. Account 01 points to bank 999, which is
        // not in the bank table.
        TestDb::executa({QStringLiteral("insert into TbInstituicaoFin values ('341','ITAÚ UNIBANCO'), "
                                        "('001','BANCO DO BRASIL SA')"),
                         QStringLiteral("insert into TbContas values ('01','CAIXA DA COLETORIA','1','999','COLETORIA',"
                                        "'1','PREFEITURA - CAIXA','','','','','',NULL,NULL,0), "
                                        "('02','ARRECADAÇÃO BB',NULL,'001','1234-5','998877','NOME ANTIGO','CENTRO',"
                                        "'JOÃO','3333-4444','123456','654321','2024-02-01',NULL,2.5)"),
                         QStringLiteral("insert into TbCodigos (TbContas) values ('02')")});
        preparaUsuario();
    }
    // Reads one stored column of an account. The expectations below read a null as "<null>" and a
    // missing row as "<nenhum>".
    QString coluna(const char* conta, const char* col) {
        return Coluna(QStringLiteral("select * from TbContas where Conta='%1'").arg(QLatin1String(conta)),
                      QString::fromLatin1(col));
    }
    QLabel* banco() { return ctl<QLabel>("LblNome_Banco"); }
};

TEST_F(FrmTbContaTeste, AberturaPelosDoisNomesECarga) {
    abre(QStringLiteral("FrmTbConta"));
    // Asking for the catalogue name FrmTbContas returns the instance already opened as FrmTbConta.
    EXPECT_EQ(Forms::mostra(QStringLiteral("FrmTbContas")), form.data());  // the catalogue's name: the same form
    EXPECT_EQ(form->objectName(), QStringLiteral("FrmTbConta"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Contas"));
    auto* bancos = ctl<QComboBox>("CboNumero_Banco");
    ASSERT_EQ(bancos->count(), 2);
    // The banks are ordered by name, so BANCO DO BRASIL (001) comes before ITAÚ (341).
    EXPECT_EQ(bancos->itemText(0), QStringLiteral("001"));  // by the banks' names
    EXPECT_EQ(codigo()->count(), 2);
    navegando();

    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("2"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(ctl<QLineEdit>("TxtDescricao")->text(), QStringLiteral("ARRECADAÇÃO BB"));
    EXPECT_FALSE(ctl<QCheckBox>("ChkConta_Caixa")->isChecked());  // a null reads as "0"
    EXPECT_EQ(bancos->currentText(), QStringLiteral("001"));
    // The label shows the bank's current name from TbInstituicaoFin, not the name stored with the
    // account.
    EXPECT_EQ(banco()->text(), QStringLiteral("BANCO DO BRASIL SA"));  // today's name, not the stored one
    EXPECT_EQ(ctl<QLineEdit>("TxtNome_Agencia")->text(), QStringLiteral("CENTRO"));
    EXPECT_EQ(ctl<QLineEdit>("TxtConvenio_Cobranca")->text(), QStringLiteral("654321"));
    EXPECT_EQ(ctl<QLineEdit>("MskDataBloqueio")->displayText(), QStringLiteral("01/02/2024"));
    EXPECT_EQ(ctl<QLineEdit>("MskDataInicio")->displayText(), QStringLiteral("__/__/____"));
    // The value 2.5 is shown with a comma and two decimals.
    EXPECT_EQ(ctl<QLineEdit>("MskValorPorDocumento")->text(), QStringLiteral("2,50"));
    EXPECT_TRUE(msgs.mostradas.isEmpty());

    // Alteration: every column rewritten, the shown bank name included.
    botao("CmdEdita")->click();
    ctl<QCheckBox>("ChkConta_Caixa")->setChecked(true);
    botao("CmdGrava")->click();
    EXPECT_EQ(coluna("02", "ContaCaixa"), QStringLiteral("1"));
    // Saving stores the current bank name in place of the old one.
    EXPECT_EQ(coluna("02", "NomeBanco"), QStringLiteral("BANCO DO BRASIL SA"));
    EXPECT_EQ(coluna("02", "DataBloqueio"), QStringLiteral("01/02/2024"));
    // An empty date mask is stored as null.
    EXPECT_EQ(coluna("02", "InicioOperacao"), QStringLiteral("<null>"));
    EXPECT_EQ(coluna("02", "ValorPorDocumento"), QStringLiteral("2.50"));
    navegando();
}

TEST_F(FrmTbContaTeste, BancoPeloNumero) {
    TestDb::limpa({QStringLiteral("TbInstituicaoFin")});
    abre(QStringLiteral("FrmTbConta"));
    auto* bancos = ctl<QComboBox>("CboNumero_Banco");
    // Even with TbInstituicaoFin emptied, the combo still offers three numbers, and the third is
    // 237.
    ASSERT_EQ(bancos->count(), 3);
    EXPECT_EQ(bancos->itemText(2), QStringLiteral("237"));

    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    struct Caso {
        const char* digitado;
        const char* numero;
        const char* nome;
    };
    // Each typed number is padded to three digits, and the label shows the name for that number.
    for (const Caso& c : {Caso{"1", "001", "Banco do Brasil"}, Caso{"104", "104", "Caixa Econômica Federal"},
                          Caso{"999", "999", "PREFEITURA - CAIXA"}}) {
        bancos->clearEditText();
        sai(bancos, QString::fromLatin1(c.digitado));
        EXPECT_EQ(bancos->currentText(), QString::fromLatin1(c.numero));
        EXPECT_EQ(banco()->text(), QString::fromUtf8(c.nome));
    }
    EXPECT_TRUE(msgs.mostradas.isEmpty());

    // Digits only, three at most.
    bancos->clearEditText();
    bancos->setFocus();
    Digita(bancos, QStringLiteral("5A556"));
    // The letter is dropped and only three digits are kept, so "5A556" becomes 555.
    EXPECT_EQ(bancos->currentText(), QStringLiteral("555"));
    Tecla(bancos, Qt::Key_Tab);
    // An unknown number shows BANCO NÃO CADASTRADO, gives a message with no icon and keeps the
    // focus on the combo.
    EXPECT_EQ(banco()->text(), QStringLiteral("BANCO NÃO CADASTRADO"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe um banco válido!")});
    EXPECT_EQ(msgs.mostradas[0].icone(), 0);
    EXPECT_EQ(foco(), bancos);

    // Not a refusal of the save: the account is stored with that name.
    Digita(ctl<QLineEdit>("TxtDescricao"), QStringLiteral("conta nova"));
    botao("CmdGrava")->click();
    // The account still saves as code 03, with defaults for the fields left blank: cash flag "0",
    // a null date and value 0.00.
    EXPECT_EQ(coluna("03", "Descricao"), QStringLiteral("CONTA NOVA"));
    EXPECT_EQ(coluna("03", "NumeroBanco"), QStringLiteral("555"));
    EXPECT_EQ(coluna("03", "NomeBanco"), QStringLiteral("BANCO NÃO CADASTRADO"));
    EXPECT_EQ(coluna("03", "ContaCaixa"), QStringLiteral("0"));
    EXPECT_EQ(coluna("03", "DataBloqueio"), QStringLiteral("<null>"));
    EXPECT_EQ(coluna("03", "ValorPorDocumento"), QStringLiteral("0.00"));
}

TEST_F(FrmTbContaTeste, RecusasDaGravacao) {
    abre(QStringLiteral("FrmTbConta"));
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    // An empty description is refused first, and the focus goes to it.
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(foco(), ctl<QWidget>("TxtDescricao"));

    // A date that is no day is refused before a code is drawn, and stays typed.
    msgs.limpa();
    Digita(ctl<QLineEdit>("TxtDescricao"), QStringLiteral("CAIXA 2"));
    auto* bloqueio = ctl<QLineEdit>("MskDataBloqueio");
    bloqueio->setFocus();
    bloqueio->setCursorPosition(0);
    Digita(bloqueio, QStringLiteral("31022024"));
    auto* valor = ctl<QLineEdit>("MskValorPorDocumento");
    // The value is typed with Brazilian separators: dot for thousands, comma for decimals.
    valor->setText(QStringLiteral("1.234,56"));
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe uma data válida!")});
    EXPECT_EQ(foco(), bloqueio);
    EXPECT_EQ(bloqueio->displayText(), QStringLiteral("31/02/2024"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    // TbCodigos still holds '02', so the refused save used up no code.
    EXPECT_EQ(Coluna(QStringLiteral("select TbContas from TbCodigos"), QStringLiteral("TbContas")), QStringLiteral("02"));

    bloqueio->setCursorPosition(0);
    // Typing over the day turns 31/02 into 28/02, and the second save goes through.
    Digita(bloqueio, QStringLiteral("28"));
    botao("CmdGrava")->click();
    EXPECT_EQ(coluna("03", "DataBloqueio"), QStringLiteral("28/02/2024"));
    // "1.234,56" is stored as 1234.56.
    EXPECT_EQ(coluna("03", "ValorPorDocumento"), QStringLiteral("1234.56"));
}

TEST_F(FrmTbContaTeste, ConsultaSoRecomecaEExclusaoSemVerificarCodigos) {
    // This baixa code refers to account 02, which the test deletes later.
    TestDb::executa(QStringLiteral("insert into TbCodBaixa values ('001','PAGAMENTO','', NULL,'02')"));
    abre(QStringLiteral("FrmTbConta"));
    codigo()->setFocus();
    Digita(codigo(), QStringLiteral("X"));
    // Junk typed before the real code does not stop the read of account 02.
    saiCodigo(QStringLiteral("2"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    botao("CmdConsulta")->click();
    // The accounts have no search, so Consulta only clears the form and goes back to browsing.
    EXPECT_EQ(pesquisa.aberturas, 0);  // the accounts have no search
    navegando();
    EXPECT_EQ(ctl<QLineEdit>("TxtDescricao")->text(), QString());

    ScriptMensagens msgs;
    msgs.responde({vbYes});
    saiCodigo(QStringLiteral("02"));
    // Only one confirmation is asked, and account 02 is deleted although TbCodBaixa still refers
    // to it.
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(coluna("02", "Descricao"), QStringLiteral("<nenhum>"));
    navegando();
}

// Fixture with accounts 01 and 05. Baixa code 002 points to account 09, which does not exist, and
// TbCodigos holds '002'.
class FrmTbCodBaixaTeste : public FormFiscalTeste {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbContas"), QStringLiteral("TbCodBaixa"), QStringLiteral("TbCodigos")});
        TestDb::executa({QStringLiteral("insert into TbContas (Conta, Descricao) values ('01','CAIXA'), ('05','BANCO')"),
                         QStringLiteral("insert into TbCodBaixa values ('001','PAGAMENTO','LEI 10/2001','2020-05-04','05'), "
                                        "('002','COLETORIA','', NULL,'09')"),
                         QStringLiteral("insert into TbCodigos (TbCodBaixa) values ('002')")});
        preparaUsuario();
        abre(QStringLiteral("FrmTbCodBaixa"));
        conta = ctl<QComboBox>("CboConta");
    }
    // Reads one stored column of a baixa code, in the same way as the accounts' helper.
    QString coluna(const char* cod, const char* col) {
        return Coluna(QStringLiteral("select * from TbCodBaixa where CodBaixa='%1'").arg(QLatin1String(cod)),
                      QString::fromLatin1(col));
    }
    QComboBox* conta = nullptr;
};

TEST_F(FrmTbCodBaixaTeste, CargaComAContaEContaApagada) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Códigos de Baixa"));
    EXPECT_EQ(conta->count(), 2);
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("1"));
    EXPECT_EQ(ctl<QLineEdit>("TxtDescricao")->text(), QStringLiteral("PAGAMENTO"));
    EXPECT_EQ(ctl<QLineEdit>("TxtBaseLegal")->text(), QStringLiteral("LEI 10/2001"));
    EXPECT_EQ(ctl<QLineEdit>("MskData")->displayText(), QStringLiteral("04/05/2020"));
    EXPECT_EQ(conta->currentText(), QStringLiteral("05"));
    // The label shows the description of the chosen account.
    EXPECT_EQ(ctl<QLabel>("LblConta")->text(), QStringLiteral("BANCO"));
    EXPECT_TRUE(msgs.mostradas.isEmpty());

    // Altered: a new legal basis and another account.
    botao("CmdEdita")->click();
    auto* base = ctl<QLineEdit>("TxtBaseLegal");
    base->clear();
    Digita(base, QStringLiteral("lei 22/2010"));
    conta->clearEditText();
    // "1" is padded to "01", and the label changes to that account's description.
    sai(conta, QStringLiteral("1"));
    EXPECT_EQ(ctl<QLabel>("LblConta")->text(), QStringLiteral("CAIXA"));
    botao("CmdGrava")->click();
    EXPECT_EQ(coluna("001", "BaseLegal"), QStringLiteral("LEI 22/2010"));
    EXPECT_EQ(coluna("001", "ContaPadrao"), QStringLiteral("01"));
    // The date is kept untouched through the alteration.
    EXPECT_EQ(coluna("001", "Data"), QStringLiteral("04/05/2020"));
    navegando();

    // The default account of code 002 was deleted since.
    saiCodigo(QStringLiteral("2"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Conta não cadastrada")});
    EXPECT_EQ(msgs.mostradas[0].titulo, form->windowTitle());
    EXPECT_EQ(conta->currentText(), QString());
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
}

TEST_F(FrmTbCodBaixaTeste, NovoCodigoComContaEDataVazia) {
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    Digita(ctl<QLineEdit>("TxtDescricao"), QStringLiteral("baixa manual"));
    // An unknown account is refused with one message, emptied, and the focus kept on the combo.
    sai(conta, QStringLiteral("7"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Conta não cadastrada")});  // once
    EXPECT_EQ(conta->currentText(), QString());
    EXPECT_EQ(foco(), conta);
    sai(conta, QStringLiteral("5"));
    EXPECT_EQ(conta->currentText(), QStringLiteral("05"));
    EXPECT_EQ(ctl<QLabel>("LblConta")->text(), QStringLiteral("BANCO"));
    // The valid account afterwards adds no message.
    EXPECT_EQ(msgs.mostradas.size(), 1);

    botao("CmdGrava")->click();
    // The new code is 003, one past TbCodigos' '002', and the empty date is stored as null.
    EXPECT_EQ(coluna("003", "Descricao"), QStringLiteral("BAIXA MANUAL"));
    EXPECT_EQ(coluna("003", "Data"), QStringLiteral("<null>"));
    EXPECT_EQ(coluna("003", "ContaPadrao"), QStringLiteral("05"));
    navegando();

    // Without an account the code stores an empty one.
    botao("CmdNovo")->click();
    Digita(ctl<QLineEdit>("TxtDescricao"), QStringLiteral("outra"));
    botao("CmdGrava")->click();
    // With no account chosen, an empty string is stored, not a null.
    EXPECT_EQ(coluna("004", "ContaPadrao"), QString());
}

TEST_F(FrmTbCodBaixaTeste, RecusasEExclusao) {
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    auto* data = ctl<QLineEdit>("MskData");
    data->setFocus();
    data->setCursorPosition(0);
    // Only four digits of the date are typed.
    Digita(data, QStringLiteral("3113"));
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    Digita(ctl<QLineEdit>("TxtDescricao"), QStringLiteral("X"));
    msgs.limpa();
    botao("CmdGrava")->click();
    // Once the description is filled, the same incomplete date is refused, and no row is added.
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe uma data válida!")});
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCodBaixa")), 2);

    // A code still used elsewhere is deleted after the confirmation.
    botao("CmdLimpa")->click();
    // Limpa then Retorna closes the form, which is gone once the deferred deletions run.
    botao("CmdRetorna")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(form.isNull());
    abre(QStringLiteral("FrmTbCodBaixa"));
    msgs.limpa();
    msgs.responde({vbYes});
    saiCodigo(QStringLiteral("1"));
    // Code 001 asks a single question before its row goes.
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(coluna("001", "Descricao"), QStringLiteral("<nenhum>"));
}

}  // namespace
