// The legal bases of credits and the standard texts.
#include "FormFiscal.h"
#include "support/Digita.h"

namespace {

class FrmTbOrigemCreditoTeste : public FormFiscalTeste {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbReceitas"), QStringLiteral("TbOrigemCredito")});
        TestDb::executa({QStringLiteral("insert into TbReceitas (Receita, Descricao) values ('007','IPTU'), ('010','ISS')"),
                         QStringLiteral("insert into TbOrigemCredito (Receita, DataInicio, DataFinal, LeiPrincipal, "
                                        "TextoLeiPrincipal, LeiMulta) values ('007','2020-01-01','2020-12-31',"
                                        "'Lei 1/2019, art. 5','Fica instituído o imposto.','Lei 2/2019')")});
        preparaUsuario();
        abre(QStringLiteral("FrmTbOrigemCredito"));
        receita = ctl<QComboBox>("CboReceita");
        inicial = ctl<QLineEdit>("MskDataInicial");
        final_ = ctl<QLineEdit>("MskDataFinal");
        lei = ctl<QLineEdit>("TxtLeiPrincipal");
        texto = ctl<QPlainTextEdit>("TxtTextoLeiPrincipal");
    }
    void periodo(const QString& de, const QString& ate) {
        for (auto [caixa, d] : {std::pair{inicial, de}, std::pair{final_, ate}}) {
            caixa->setFocus();
            caixa->clear();
            caixa->setCursorPosition(0);
            Digita(caixa, d);
        }
        Tecla(final_, Qt::Key_Tab);
    }
    QString coluna(const char* col) {
        return Coluna(QStringLiteral("select * from TbOrigemCredito order by OrigemCredito"), QString::fromLatin1(col));
    }
    QComboBox* receita = nullptr;
    QLineEdit *inicial = nullptr, *final_ = nullptr, *lei = nullptr;
    QPlainTextEdit* texto = nullptr;
};

TEST_F(FrmTbOrigemCreditoTeste, ReceitaPeloCodigo) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Origem dos Créditos Tributários (Amparo legal)"));
    EXPECT_EQ(receita->count(), 2);
    EXPECT_TRUE(inicial->isEnabled());
    EXPECT_FALSE(lei->isEnabled());
    EXPECT_EQ(foco(), receita);

    ScriptMensagens msgs;
    sai(receita, QStringLiteral("7"));
    EXPECT_EQ(receita->currentText(), QStringLiteral("007"));
    EXPECT_EQ(ctl<QLabel>("LblReceita")->text(), QStringLiteral("IPTU"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);  // leaving the revenue reads no basis
    EXPECT_TRUE(msgs.mostradas.isEmpty());

    receita->clearEditText();
    sai(receita, QStringLiteral("9"));
    EXPECT_EQ(msgs.textos(), (QStringList{QStringLiteral("Código inválido!"), QStringLiteral("Receita não Cadastrada")}));
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbCritical));
    EXPECT_EQ(msgs.mostradas[1].icone(), int(vbInformation));
    EXPECT_EQ(receita->currentText(), QString());
    EXPECT_EQ(foco(), receita);

    // Leaving for Sair shows nothing.
    msgs.limpa();
    botao("CmdRetorna")->setFocus();
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

TEST_F(FrmTbOrigemCreditoTeste, LeituraPeloPeriodoEAlteracaoDoPeriodo) {
    ScriptMensagens msgs;
    sai(receita, QStringLiteral("007"));
    periodo(QStringLiteral("01012020"), QStringLiteral("31122020"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(lei->text(), QStringLiteral("Lei 1/2019, art. 5"));
    EXPECT_EQ(texto->toPlainText(), QStringLiteral("Fica instituído o imposto."));
    EXPECT_EQ(ctl<QLineEdit>("TxtLeiMulta")->text(), QStringLiteral("Lei 2/2019"));
    EXPECT_EQ(ligados(), lista({"CmdEdita", "CmdExclui", "CmdConsulta", "CmdRetorna"}));
    EXPECT_FALSE(receita->isEnabled());
    EXPECT_FALSE(final_->isEnabled());

    // Excluir and Consulta do nothing.
    botao("CmdExclui")->click();
    botao("CmdConsulta")->click();
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    EXPECT_EQ(pesquisa.aberturas, 0);

    // The period is altered with the texts: the basis read is the one saved.
    botao("CmdEdita")->click();
    EXPECT_EQ(foco(), lei);
    EXPECT_TRUE(final_->isEnabled());
    EXPECT_FALSE(receita->isEnabled());
    final_->setFocus();
    final_->setCursorPosition(6);
    Digita(final_, QStringLiteral("2021"));
    Tecla(final_, Qt::Key_Tab);
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);  // not read again while altered
    ctl<QLineEdit>("TxtLeiJuros")->setFocus();
    Digita(ctl<QLineEdit>("TxtLeiJuros"), QStringLiteral("Lei \"3\"/2020"));
    botao("CmdGrava")->click();
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbOrigemCredito")), 1);
    EXPECT_EQ(coluna("DataFinal"), QStringLiteral("31/12/2021"));
    EXPECT_EQ(coluna("LeiJuros"), QStringLiteral("Lei  3 /2020"));  // case kept, quote marks to blanks
    EXPECT_EQ(coluna("LeiPrincipal"), QStringLiteral("Lei 1/2019, art. 5"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    EXPECT_EQ(foco(), receita);
    EXPECT_TRUE(inicial->isEnabled());
}

TEST_F(FrmTbOrigemCreditoTeste, NovaBaseParaReceitaEPeriodo) {
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados necessários para o cadastro...")});
    EXPECT_EQ(msgs.mostradas[0].titulo, form->windowTitle());
    EXPECT_EQ(foco(), receita);

    sai(receita, QStringLiteral("10"));
    periodo(QStringLiteral("01012021"), QStringLiteral("31122020"));  // an end before the start is accepted
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(foco(), botao("CmdNovo"));
    botao("CmdNovo")->click();
    EXPECT_EQ(foco(), lei);
    EXPECT_FALSE(receita->isEnabled());
    EXPECT_FALSE(inicial->isEnabled());
    EXPECT_EQ(ctl<QLabel>("LblReceita")->text(), QStringLiteral("ISS"));
    EXPECT_EQ(final_->displayText(), QStringLiteral("31/12/2020"));

    msgs.limpa();
    Digita(lei, QStringLiteral("Lei 9/2020"));
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(foco(), lei);

    // Limpar keeps the key of the basis being typed.
    botao("CmdLimpa")->click();
    EXPECT_EQ(lei->text(), QString());
    EXPECT_EQ(receita->currentText(), QStringLiteral("010"));
    EXPECT_EQ(inicial->displayText(), QStringLiteral("01/01/2021"));

    Digita(lei, QStringLiteral("Lei 9/2020"));
    texto->setFocus();
    Digita(texto, QStringLiteral("Texto da lei"));
    Tecla(texto, Qt::Key_Return);  // Enter moves on, also here
    EXPECT_NE(foco(), texto);
    EXPECT_EQ(texto->toPlainText(), QStringLiteral("Texto da lei"));
    botao("CmdGrava")->click();
    Recordset rs(QStringLiteral("select * from TbOrigemCredito where Receita='010'"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.texto(QStringLiteral("TextoLeiPrincipal")), QStringLiteral("Texto da lei"));
    EXPECT_EQ(rs.data(QStringLiteral("DataInicio")), QDate(2021, 1, 1));
    EXPECT_EQ(rs.data(QStringLiteral("DataFinal")), QDate(2020, 12, 31));
    EXPECT_EQ(rs.texto(QStringLiteral("LeiAtualizacao")), QString());

    // Sair with a revenue clears and stays; the second closes.
    sai(receita, QStringLiteral("7"));
    botao("CmdRetorna")->click();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(receita->currentText(), QString());
    EXPECT_EQ(ctl<QLabel>("LblReceita")->text(), QString());
    botao("CmdRetorna")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(menus.last(), true);
}

TEST_F(FrmTbOrigemCreditoTeste, DataImpossivelNoPeriodo) {
    ScriptMensagens msgs;
    sai(receita, QStringLiteral("7"));
    periodo(QStringLiteral("30022020"), QStringLiteral("31122020"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe uma data válida!")});
    EXPECT_EQ(foco(), inicial);
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
}

class FrmTbTextoPadraoTeste : public FormFiscalTeste {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbTextosPadroes"), QStringLiteral("TbFormularios")});
        TestDb::executa(QStringLiteral("insert into TbTextosPadroes values (5,'Termo de parcelamento','01','Normal',"
                                       "'O contribuinte \\'X\\' declara.')"));
        preparaUsuario();
        abre(QStringLiteral("FrmTbTextoPadrao"));
        titulo = ctl<QLineEdit>("TxtTitulo");
        tipo = ctl<QComboBox>("CboTipo");
        texto = ctl<QPlainTextEdit>("TxtTextoPadrao");
    }
    QLineEdit* titulo = nullptr;
    QComboBox* tipo = nullptr;
    QPlainTextEdit* texto = nullptr;
};

TEST_F(FrmTbTextoPadraoTeste, CargaEAlteracaoDoTexto) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Textos Padrões"));
    EXPECT_EQ(ctl<QComboBox>("CboInterpretacao")->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbFormularios where NomeForm='FrmTbTextoPadrao'"),
                     QStringLiteral("DescricaoForm")),
              QStringLiteral("Textos Padrões"));
    EXPECT_EQ(codigo()->itemText(0), QStringLiteral("5"));

    saiCodigo(QStringLiteral("005"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(titulo->text(), QStringLiteral("Termo de parcelamento"));
    EXPECT_EQ(tipo->currentText(), QStringLiteral("01 - Parcelamento"));
    EXPECT_EQ(texto->toPlainText(), QStringLiteral("O contribuinte 'X' declara."));
    EXPECT_FALSE(botao("CmdNovo")->isEnabled());

    botao("CmdEdita")->click();
    EXPECT_EQ(foco(), texto);
    texto->moveCursor(QTextCursor::End);
    Tecla(texto, Qt::Key_Return);  // a new line, inside the text
    Digita(texto, QStringLiteral("Assina \"Y\"."));
    EXPECT_EQ(foco(), texto);
    titulo->setFocus();
    Tecla(titulo, Qt::Key_End);  // entered, the title is selected whole
    Digita(titulo, QStringLiteral(" 'a'"));
    botao("CmdGrava")->click();
    Recordset rs(QStringLiteral("select * from TbTextosPadroes"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.texto(QStringLiteral("TextoPadrao")), QStringLiteral("O contribuinte 'X' declara.\nAssina \"Y\"."));
    EXPECT_EQ(rs.texto(QStringLiteral("TituloTexto")), QStringLiteral("Termo de parcelamento  a "));
    EXPECT_EQ(rs.texto(QStringLiteral("TipoUso")), QStringLiteral("01"));
    navegando();
}

TEST_F(FrmTbTextoPadraoTeste, NovoTextoNumeradoPeloBancoETipoValidado) {
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("9"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(foco(), botao("CmdNovo"));
    botao("CmdNovo")->click();
    EXPECT_EQ(foco(), titulo);
    EXPECT_FALSE(codigo()->isEnabled());
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(foco(), titulo);

    Digita(titulo, QStringLiteral("Carta de cobrança"));
    sai(tipo, QStringLiteral("07"));
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Tipo inválido"));
    EXPECT_EQ(msgs.mostradas.last().titulo, QStringLiteral("Textos Padrões"));
    EXPECT_EQ(foco(), tipo);
    tipo->clearEditText();
    Digita(tipo, QStringLiteral("05"));
    EXPECT_EQ(tipo->currentText(), QStringLiteral("05 - Cobrança"));
    texto->setFocus();
    Digita(texto, QStringLiteral("Prezado contribuinte"));
    botao("CmdGrava")->click();
    Recordset rs(QStringLiteral("select * from TbTextosPadroes where CodTextoPadrao <> 5"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.inteiro(QStringLiteral("CodTextoPadrao")), 6);  // the database's number, not the one typed
    EXPECT_EQ(rs.texto(QStringLiteral("TituloTexto")), QStringLiteral("Carta de cobrança"));
    EXPECT_EQ(rs.texto(QStringLiteral("TipoUso")), QStringLiteral("05"));
    navegando();

    // Excluir does nothing; Sair clears and then closes.
    saiCodigo(QStringLiteral("5"));
    botao("CmdExclui")->click();
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbTextosPadroes")), 2);
    botao("CmdRetorna")->click();
    ASSERT_FALSE(form.isNull());
    navegando();
    EXPECT_EQ(titulo->text(), QString());
}

}  // namespace
