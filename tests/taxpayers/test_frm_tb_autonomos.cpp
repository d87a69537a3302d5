// The autonomous-professional register driven as a clerk does: a
// professional created, loaded, altered and deleted, with the save's
// refusals; a natural person taken over and a firm not found; the
// documents, activities and exemptions of the professional on its tabs,
// documents refused while the professional has no code; the automatic
// registration number; the statement, registration sheet and newest
// operating licence printed to PDF.
#include "AbasTeste.h"

#include "core/Codigos.h"
#include "core/FormatoSql.h"
#include "core/Listas.h"
#include "support/TextoInteiro.h"
#include "support/Digita.h"

#include <QTabWidget>

namespace {

// The firm form that the base class opens is swapped for the autonomous-professional form, and the
// shared tab helpers are reused on it.
class FrmTbAutonomosTeste : public AbasFirmaTeste {
protected:
    // The base class opens the firm form first, so this setup closes it.
    void SetUp() override {
        AbasFirmaTeste::SetUp();
        form->close();
        // Flushing deferred deletes destroys the closed form before another opens, so control
        // lookups cannot find the old widgets.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // With the code counter at 000041 a new professional becomes 000042. A start of activity
        // of 01/02/2020 for 000003 lets the tab tests use that date as a start that is not too
        // early.
        TestDb::executa({QStringLiteral("update TbCodigos set TbContribuintes = '000041'"),
                         QStringLiteral("update TbPessoas set DataInicioAtividade = '2020-02-01' where CodPessoa = '000003'")});
        abreForm(QStringLiteral("FrmTbAutonomos"));
    }
    QTabWidget* abas() const { return ctl<QTabWidget>("SstabDadosComp"); }
    // Today in the same format the form shows and the database reads return, so results can be
    // compared as text.
    QString hoje() const { return FormataData(QDate::currentDate()); }
    // Printed output is checked as one text built from the viewer's lines.
    QString impresso() const { return visualizador.linhas.join(QLatin1Char('\n')); }
    // The item is chosen by its exact text, so the strings passed must match the list entries as
    // they stand.
    void imprime(const char* item) {
        combo("CboImprimir")->setCurrentIndex(combo("CboImprimir")->findText(QString::fromUtf8(item)));
        clica("CmdImprimir");
    }
    // A professional that passes every check: Novo and a name.
    void novoAutonomo(const QString& nome) {
        // Every save-refusal case starts from here: Novo puts the form into inclusion mode, and
        // the typed name is the only field a valid save needs.
        clica("CmdNovo");
        ASSERT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
        Digita(ctl("TxtNome_Razao"), nome);
    }
};

TEST_F(FrmTbAutonomosTeste, AbreComAsAbasDoAutonomo) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cadastro de Contribuintes Autônomos"));
    navegando();
    cabeNaJanela();
    // Tab order matters elsewhere: the documents test expects Documentos at index 3.
    const QStringList esperadas{"&Cadastro Municipal", "C&ontato", "At&ividade(s)", "&Documentos", "Isenção/I&munidade"};
    ASSERT_EQ(abas()->count(), esperadas.size());
    const char* frames[] = {"FreDadosEconomicos", "FreDadosContato", "FreAtividades", "FreDocs", "FreIsencoes"};
    for (int i = 0; i < abas()->count(); ++i) {
        EXPECT_EQ(abas()->tabText(i), esperadas[i]);
        EXPECT_TRUE(abas()->widget(i)->isAncestorOf(ctl(frames[i]))) << frames[i];
    }
    // The code list: autonomous professionals only.
    ASSERT_EQ(codigo()->count(), 1);
    EXPECT_EQ(codigo()->itemText(0), QStringLiteral("000003"));
    EXPECT_EQ(combo("CboGrauInstrucao")->count(), 12);
    EXPECT_EQ(combo("CboImprimir")->count(), 5);
    // The licence number box exists but stays hidden. The print test reads the printed number from
    // it.
    EXPECT_FALSE(ctl("TxtNumeroAlvara")->isVisibleTo(form));
}

// The state's name beside the UF box is shown whole, the longest too.
TEST_F(FrmTbAutonomosTeste, NomeDoEstadoInteiroAoLadoDaUf) {
    // For each state abbreviation the label must hold the full name after the box is left with
    // Tab.
    clica("CmdNovo");
    QComboBox* uf = combo("CboUf");
    for (const QString& sigla : SiglasUF()) {
        uf->setFocus();
        uf->setEditText(sigla);
        Tecla(uf, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(ctl<QLabel>("LblEstado")->text(), NomeUF(sigla));
        // TextosCortados reports clipped texts prefixed by their control name, so any entry
        // starting with LblEstado means the name did not fit.
        for (const QString& cortado : TextosCortados(form))
            EXPECT_FALSE(cortado.startsWith(QLatin1String("LblEstado"))) << qPrintable(cortado);
    }
}

TEST_F(FrmTbAutonomosTeste, AutonomoCriadoCarregadoAlteradoEExcluido) {
    ScriptMensagens msgs;
    // An absent code leaves the form ready for inclusion, with focus on Novo.
    carrega(QStringLiteral("99"));  // not found: Novo is offered
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(foco(), botao("CmdNovo"));
    clica("CmdNovo");
    // A new professional starts with regime 3 and the current user and date.
    EXPECT_EQ(combo("CboRegime_Recolhimento")->currentText(), QStringLiteral("3 - Valor Fixo"));
    EXPECT_EQ(rotulo("lblUsuario_Inclusao")->text(), QStringLiteral("001"));
    EXPECT_EQ(rotulo("lblData_Inclusao")->text(), hoje());
    // During inclusion only the documents tab is usable. Activities and exemptions stay disabled
    // until the professional exists.
    EXPECT_TRUE(MolduraHabilitada(ctl("FreDocs")));
    for (const char* f : {"FreAtividades", "FreIsencoes"}) EXPECT_FALSE(MolduraHabilitada(ctl(f))) << f;
    EXPECT_FALSE(ctl("CboImprimir")->isEnabled());

    // The values are typed in lower case. The checks below show them stored in upper case, except
    // the e-mail, which is stored in lower case.
    sai(ctl("TxtNome_Razao"), QStringLiteral("joão pedreiro"));
    sai(ctl("TxtNome_Mae"), QStringLiteral("maria"));
    sai(ctl("MskCpf"), QStringLiteral("12345678901"));  // check digits are not this form's concern
    sai(ctl("MskRg"), QStringLiteral("998877"));
    sai(ctl("TxtOrgao_Emissor"), QStringLiteral("ssp"));
    sai(ctl("CboUfOrgao_Emissor"), QStringLiteral("mg"));
    // Typing only the code completes to the matching list item, e.g. "2" becomes "2 - Feminino".
    sai(ctl("CboSexo"), QStringLiteral("2"));
    EXPECT_EQ(combo("CboSexo")->currentText(), QStringLiteral("2 - Feminino"));
    sai(ctl("CboEstado_Civil"), QStringLiteral("2"));
    EXPECT_EQ(combo("CboEstado_Civil")->currentText(), QStringLiteral("2-Casado(a)"));
    sai(ctl("TxtLogradouro"), QStringLiteral("rua das flores"));
    sai(ctl("CboUf"), QStringLiteral("mg"));
    EXPECT_EQ(rotulo("LblEstado")->text(), QStringLiteral("Minas Gerais"));
    sai(ctl("MskInicio_Atividade"), QStringLiteral("01032021"));
    sai(ctl("CboRegime_Recolhimento"), QStringLiteral("5"));
    EXPECT_EQ(combo("CboRegime_Recolhimento")->currentText(), QStringLiteral("5 - EPP - Empresa de Pequeno Porte"));
    sai(ctl("CboGrauInstrucao"), QStringLiteral("f"));
    EXPECT_EQ(combo("CboGrauInstrucao")->currentText(), QStringLiteral("F) Ensino médio incompleto"));
    sai(ctl("TxtEmail"), QStringLiteral("Joao@Mail.com"));
    ASSERT_EQ(msgs.textos(), QStringList());
    clica("CmdGrava");
    ASSERT_EQ(msgs.textos(), QStringList());

    // The code follows the last one of any kind; the professional's constants.
    const QString c = QStringLiteral("000042");
    // These are the values written on insert: type 3, nature 4103, location 0, an empty dismissal
    // reason (not NULL), the including user as the altering user, and no alteration date.
    const QList<QPair<const char*, QString>> esperado{
        {"TipoPessoa", "3"},      {"NaturezaJuridica", "4103"}, {"Nome_Razao", "JOÃO PEDREIRO"},
        {"NomeMae", "MARIA"},     {"CPF", "12345678901"},       {"RG", "998877"},
        {"OrgaoEmissoRG", "SSP"}, {"UfOrgao_Emissor", "MG"},    {"Sexo", "2"},
        {"EstadoCivil", "2"},     {"Regime_Recolhimento", "5"}, {"Escolaridade", "F"},
        {"Email", "joao@mail.com"}, {"DataInicioAtividade", "01/03/2021"}, {"Data_Baixa", "<null>"},
        {"Motivo_Baixa", ""},     {"Localizacao", "0"},         {"Usuario_Inclusao", "001"},
        {"Data_Inclusao", hoje()}, {"Usuario_Alteracao", "001"}, {"Data_Alteracao", "<null>"}};
    for (const auto& [coluna, valor] : esperado) EXPECT_EQ(DaPessoa(c, QLatin1String(coluna)), valor) << coluna;
    navegando();

    // "42" is padded to 000042 and loads in alteration mode, with only the four navigation buttons
    // enabled and the fields locked until Edita.
    carrega(QStringLiteral("42"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(ligados(), lista({"CmdEdita", "CmdExclui", "CmdConsulta", "CmdRetorna"}));
    // The CPF is shown through its mask, e.g. 12345678901 as "123 456 789-01".
    EXPECT_EQ(caixa("MskCpf")->displayText(), QStringLiteral("123 456 789-01"));
    EXPECT_EQ(combo("CboGrauInstrucao")->currentText(), QStringLiteral("F) Ensino médio incompleto"));
    EXPECT_EQ(combo("CboSexo")->currentText(), QStringLiteral("2 - Feminino"));
    EXPECT_EQ(rotulo("LblUsuario_Alteracao")->text(), QStringLiteral("001"));
    EXPECT_EQ(rotulo("LblData_Ultima_Alteracao")->text(), QString());
    EXPECT_TRUE(ctl("CboImprimir")->isEnabled());
    EXPECT_FALSE(ctl("TxtNome_Razao")->isEnabled());

    // Alterar offers the regime again from the fixed value.
    clica("CmdEdita");
    // The stored regime was 5, yet editing shows 3 again, and the next save writes 3.
    EXPECT_EQ(combo("CboRegime_Recolhimento")->currentText(), QStringLiteral("3 - Valor Fixo"));
    for (const char* f : {"FreAtividades", "FreIsencoes", "FreDocs"}) EXPECT_TRUE(MolduraHabilitada(ctl(f))) << f;
    EXPECT_EQ(foco(), ctl("TxtNome_Razao"));
    // Editing fills in today's alteration date before saving, and the save then stores it while
    // the inclusion date is kept.
    EXPECT_EQ(rotulo("LblData_Ultima_Alteracao")->text(), hoje());
    caixa("TxtNome_Mae")->clear();
    Digita(ctl("TxtNome_Mae"), QStringLiteral("ana"));
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(DaPessoa(c, QStringLiteral("NomeMae")), QStringLiteral("ANA"));
    EXPECT_EQ(DaPessoa(c, QStringLiteral("Regime_Recolhimento")), QStringLiteral("3"));
    EXPECT_EQ(DaPessoa(c, QStringLiteral("Data_Alteracao")), hoje());
    EXPECT_EQ(DaPessoa(c, QStringLiteral("Data_Inclusao")), hoje());

    // Deleted with its delivered documents.
    TestDb::executa(QStringLiteral("insert into TbDocsContribuinte (Contribuinte, Documento, Emissao) values "
                                   "('000042', '001', '2024-01-01')"));
    // Deleting the person also deletes the documents filed under its code.
    excluiConfirmando(c, msgs);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbDocsContribuinte where Contribuinte = '000042'")), 0);
}

// Each case is applied to a fresh, otherwise valid professional. The save must show the message,
// with the given icon and title where they are stated, and focus the field. A name of spaces
// counts as empty, 31/02 is impossible, and a half-typed date is refused.
TEST_F(FrmTbAutonomosTeste, RecusasDaGravacao) {
    const QList<RecusaGravacao> casos{
        {"nome em branco", [this] { caixa("TxtNome_Razao")->setText(QStringLiteral("  ")); },
         QStringLiteral("Informe os dados solicitados!"), "TxtNome_Razao"},
        {"início de atividades impossível", [this] { caixa("MskInicio_Atividade")->setText(QStringLiteral("31022020")); },
         QStringLiteral("Informe uma data válida!"), "MskInicio_Atividade", vbExclamation,
         QStringLiteral("Cadastro de Contribuintes Autônomos")},
        {"baixa pela metade", [this] { caixa("MskData_Baixa")->setText(QStringLiteral("0102")); },
         QStringLiteral("Informe uma data válida!"), "MskData_Baixa", vbExclamation,
         QStringLiteral("Cadastro de Contribuintes Autônomos")},
    };
    confereRecusas(casos, [this] { novoAutonomo(QStringLiteral("AUTONOMO")); });

    // Deleting a professional whose name is empty is refused the same way.
    TestDb::executa(QStringLiteral("update TbPessoas set Nome_Razao = '' where CodPessoa = '000003'"));
    ScriptMensagens msgs;
    carrega(QStringLiteral("3"));
    clica("CmdExclui");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    EXPECT_EQ(DaPessoa(QStringLiteral("000003"), QStringLiteral("CodPessoa")), QStringLiteral("000003"));
}

TEST_F(FrmTbAutonomosTeste, PessoaFisicaVemParaOCadastroEFirmaNao) {
    ScriptMensagens msgs;
    // A firm's code is not loaded, so the form stays in inclusion mode with empty fields.
    carrega(QStringLiteral("10"));  // a firm
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(foco(), botao("CmdNovo"));
    EXPECT_EQ(caixa("TxtNome_Razao")->text(), QString());

    carrega(QStringLiteral("2"));  // a natural person
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(caixa("TxtNome_Razao")->text(), QStringLiteral("JOSE DA SILVA"));
    clica("CmdEdita");
    // Saving a loaded natural person turns the same row into a professional: type 3 and nature
    // 4103, and no second row is inserted.
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(DaPessoa(QStringLiteral("000002"), QStringLiteral("TipoPessoa")), QStringLiteral("3"));
    EXPECT_EQ(DaPessoa(QStringLiteral("000002"), QStringLiteral("NaturezaJuridica")), QStringLiteral("4103"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbPessoas where CodPessoa = '000002'")), 1);
}

TEST_F(FrmTbAutonomosTeste, InscricaoAutomaticaSoParaQuemSeraGravado) {
    // With automatic registration the field is locked and the number is drawn from the counter at
    // save. For example, 0000018 gives 19 with its check digit.
    GeraInscricaoAutomatica = true;
    TestDb::executa(QStringLiteral("update TbCodigos set Inscricao_Municipal = '0000018'"));
    ScriptMensagens msgs;
    novoAutonomo(QStringLiteral("NOVO AUTONOMO"));
    EXPECT_FALSE(ctl("MskInscricao_Municipal")->isEnabled());
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(DaPessoa(QStringLiteral("000042"), QStringLiteral("InscricaoMunicipal")),
              CalculaDigitoVerificador(QStringLiteral("19")));

    // A professional without a number gets one when altered, but not when deleted.
    carrega(QStringLiteral("3"));
    clica("CmdEdita");
    clica("CmdGrava");
    EXPECT_EQ(DaPessoa(QStringLiteral("000003"), QStringLiteral("InscricaoMunicipal")),
              CalculaDigitoVerificador(QStringLiteral("20")));
    TestDb::executa(QStringLiteral("update TbPessoas set InscricaoMunicipal = NULL where CodPessoa = '000003'"));
    // Deleting a professional without a number draws none, so the counter stays at 0000020.
    excluiConfirmando(QStringLiteral("000003"), msgs);
    EXPECT_EQ(Coluna(QStringLiteral("select Inscricao_Municipal from TbCodigos"), QStringLiteral("Inscricao_Municipal")),
              QStringLiteral("0000020"));
}

TEST_F(FrmTbAutonomosTeste, DocumentosSoComOAutonomoGravado) {
    ScriptMensagens msgs;
    // While a new professional is typed, a document has no code to be filed under.
    carrega(QStringLiteral("77"));
    clica("CmdNovo");
    Digita(ctl("TxtNome_Razao"), QStringLiteral("NOVO"));
    pagina("CboDocumento");
    sai(ctl("CboDocumento"), QStringLiteral("CONTRATO SOCIAL"));
    clica("CmdIncluiDocumento");
    data("MskEmissaoDoc", QStringLiteral("15032021"));
    clica("CmdGravaDocumento");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Grave primeiro o cadastro do contribuinte.")});
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbDocsContribuinte")), 0);

    // Once saved and altered: a document added, marked when expired, and removed.
    alteraFirma(QStringLiteral("000003"));
    msgs.limpa();
    pagina("CboDocumento");
    EXPECT_EQ(abas()->currentIndex(), 3);
    sai(ctl("CboDocumento"), QStringLiteral("ALVARA SANITARIO"));
    clica("CmdIncluiDocumento");
    data("MskEmissaoDoc", QStringLiteral("15032021"));
    // Yesterday is typed as bare digits, the way the mask takes it, and gives an expired document
    // marked "X".
    data("MskValidadeDoc", FormataData(QDate::currentDate().addDays(-1)).remove('/'));
    clica("CmdGravaDocumento");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(linhas("LstDocumentos"), QStringList{"X 002 - ALVARA SANITARIO"});
    sai(ctl("CboDocumento"), QStringLiteral("ALVARA SANITARIO"));
    // Removal asks for confirmation twice, and both answers must be Yes before the row is deleted.
    msgs.responde({vbYes, vbYes});
    clica("CmdRemoveDocumento");
    EXPECT_EQ(msgs.textos(), (QStringList{QStringLiteral("Confirma a exclusão?"), QStringLiteral("Confirma a exclusão?")}));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbDocsContribuinte")), 0);
    EXPECT_EQ(linhas("LstDocumentos"), QStringList());
}

TEST_F(FrmTbAutonomosTeste, AtividadeEIsencaoDoAutonomo) {
    alteraFirma(QStringLiteral("000003"));
    ScriptMensagens msgs;
    pagina("CboAtividade");
    // Opening the activities tab of a professional without a principal activity shows the warning
    // once.
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("ATENÇÃO! Contribuinte sem a atividade principal selecionada\n"
                                                        "O alvará não será emitido!")});
    msgs.limpa();
    // Leaving the code for a button does not look it up.
    ctl("CboAtividade")->setFocus();
    Digita(ctl("CboAtividade"), QStringLiteral("9999901"));
    clica("CmdRetorna");
    EXPECT_EQ(rotulo("LblDescAtvidade")->text(), QString());
    alteraFirma(QStringLiteral("000003"));
    msgs.limpa();
    pagina("CboAtividade");
    msgs.limpa();
    // Leaving the box normally looks the code up and shows its description.
    sai(ctl("CboAtividade"), QStringLiteral("9999901"));
    EXPECT_EQ(rotulo("LblDescAtvidade")->text(), QStringLiteral("PEDREIRO"));
    clica("CmdIncluiAtividade");
    data("MskInicioDestaAtividade", QStringLiteral("01022020"));
    // Ticking the box as principal gives the line its "P" mark.
    ctl<QCheckBox>("ChkPrincipal")->setChecked(true);
    clica("CmdGravaAtividade");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(linhas("LstAtividade"), QStringList{"P 9999901 - PEDREIRO"});

    pagina("CboReceita");
    sai(ctl("CboReceita"), QStringLiteral("IPTU"));
    clica("CmdIncIuisencao");
    // This start equals the professional's start of activity set in SetUp, so it is accepted. With
    // no option chosen the row is stored with Tipo 1.
    data("MskInicioImunidade", QStringLiteral("01022020"));
    clica("CmdGravasencao");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(linhas("LstReceitasImunidade"), QStringList{"   001 - IPTU"});
    EXPECT_EQ(Coluna(QStringLiteral("select Tipo from TbIsencao_Imunidade where Contribuinte = '000003'"),
                     QStringLiteral("Tipo")),
              QStringLiteral("1"));
}

// Without a licence the print is refused with the form's title, and the viewer is not opened.
TEST_F(FrmTbAutonomosTeste, ImpressosDoAutonomo) {
    ScriptMensagens msgs;
    carrega(QStringLiteral("3"));
    imprime("3 - Alvará de Funcionamento");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Não existe alvará para emitir")});
    EXPECT_EQ(msgs.mostradas[0].titulo, form->windowTitle());
    EXPECT_EQ(visualizador.aberturas, 0);

    // The newest licence of the operating-licence type; another type's document of a higher
    // number, and of the same number, is left out.
    TestDb::executa(QStringLiteral("insert into TbAlvarasContrib (Contribuinte, CodigoDoc, NumeroDoc, Emissao, Validade, "
                                   "Horario) values ('000003', '11', '000007', '2023-01-02', '2023-12-31', NULL),"
                                   " ('000003', '11', '000012', '2024-01-02', '2024-12-31', '8H AS 18H'),"
                                   " ('000003', '20', '000013', '2024-01-02', '2024-12-31', NULL),"
                                   " ('000003', '20', '000012', '2024-02-02', '2025-06-30', NULL)"));
    msgs.limpa();
    // The print uses the highest number of the operating-licence type, 000012. Type 20's rows are
    // ignored even at a higher number, or at the same number with a later validity.
    imprime("3 - Alvará de Funcionamento");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(visualizador.chamador, QStringLiteral("FrmTbAutonomos"));
    EXPECT_EQ(ctl<QLineEdit>("TxtNumeroAlvara")->text(), QStringLiteral("000012"));
    EXPECT_TRUE(impresso().contains(QStringLiteral("Nº 000012"))) << qPrintable(impresso());
    EXPECT_TRUE(impresso().contains(QStringLiteral("Válido até: 31/12/2024")));
    EXPECT_FALSE(impresso().contains(QStringLiteral("30/06/2025")));
    EXPECT_TRUE(impresso().contains(QStringLiteral("Horário de funcionamento: 8H AS 18H")));

    // The registration sheet also prints a licence validity line.
    imprime("2 - Espelho da FIC");
    EXPECT_TRUE(impresso().contains(QStringLiteral("MARIA PEDREIRA"))) << qPrintable(impresso());
    EXPECT_TRUE(visualizador.linhas.contains(QStringLiteral("Validade do alvará:")));

    imprime("1 - Extrado de Tributos");
    EXPECT_EQ(msgs.textos(), QStringList());
    // Each of the three successful prints so far opened the viewer once.
    EXPECT_EQ(visualizador.aberturas, 3);

    // The certificates print nothing; the negative one needs a CPF when CPFs may repeat.
    PermiteCpfDuplicado = true;
    // Neither certificate opens the viewer, and the negative certificate shows the CPF message
    // once duplicate CPFs are allowed.
    imprime("4 - Certidão de Baixa");
    imprime("5 - Certidão Negativa");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Para emissão da certidão, o contribuinte deve possuir um CPF")});
    EXPECT_EQ(visualizador.aberturas, 3);
}

}  // namespace
