// The firm register driven as a clerk does: a firm created, loaded, altered
// and deleted with its partners; the checks of the save in their order; the
// automatic registration number; the CNPJ on leaving its box; the
// establishment taken from a property unit; the accountant.
#include "PessoasTeste.h"

#include "core/Codigos.h"
#include "core/FormatoSql.h"
#include "core/Listas.h"
#include "support/Digita.h"

#include <functional>

namespace {

// Fixture for the firm register: SetUp seeds the code counter and three taxpayers before opening
// the form, the helpers reach its controls by object name, and novaFirma or insereFirma give each
// test a firm that meets the save checks.
class FrmTbPessoaJuridicaTeste : public FormPessoaTeste {
protected:
    void SetUp() override {
        // Seeds are written only after preparaCadastro and before abreForm, so the form opens on a
        // register that already holds them.
        preparaCadastro();
        // Counter '000041' makes the first firm saved in any test get code 000042 (41 + 1), and
        // the next ones 000043 and 000044. The three people, of TipoPessoa 1, 3 and 2, are later
        // used as accountants.
        TestDb::executa({QStringLiteral("update TbCodigos set TbContribuintes = '000041'"),
                         QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao) values "
                                        "('000005', '1', 'CONTADORA MARIA'), ('000006', '3', 'TECNICO AUTONOMO'),"
                                        "('000007', '2', 'ESCRITORIO CONTABIL LTDA')")});
        // Opened last, once all seed data is in place.
        abreForm(QStringLiteral("FrmTbPessoaJuridica"));
    }

    // Typed shortcuts over ctl<T> that find controls by object name, so a renamed control fails
    // here rather than in each assertion.
    QLineEdit* caixa(const char* nome) const { return ctl<QLineEdit>(nome); }
    QComboBox* combo(const char* nome) const { return ctl<QComboBox>(nome); }
    QLabel* rotulo(const char* nome) const { return ctl<QLabel>(nome); }
    // The tab widget whose eight pages AbreComAsAbasDaFirma checks by title and by the frame each
    // one holds.
    QTabWidget* abas() const { return ctl<QTabWidget>("SstabDadosComp"); }

    // A firm that passes every check: Novo, then name, registration, regime and start date.
    void novaFirma(const QString& nome) {
        clica("CmdNovo");
        // An ASSERT inside a void helper only returns from the helper, so a Novo that did not
        // reach insertion mode still leaves the calling test running, with its later checks
        // failing.
        ASSERT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
        // The name is typed key by key through Digita; the other fields are set directly, which
        // skips their leave-the-box handling.
        Digita(ctl("TxtNome_Razao"), nome);
        caixa("MskInscricao_Municipal")->setText(QStringLiteral("1234567"));
        combo("CboRegime_Recolhimento")->setEditText(QStringLiteral("1"));
        caixa("MskInicio_Atividade")->setText(QStringLiteral("01022020"));
        // Accountant 000007 is the type 2 person from SetUp; the accountant warning shown in
        // ContadorPeloCodigoOuPelaPesquisa applies to a firm with a registration, and this one has
        // one.
        combo("CboContador")->setEditText(QStringLiteral("000007"));
    }
    // Inserts a firm straight into TbPessoas, bypassing the form: nature 2062, a registration,
    // regime and start date. When extra is given, %3 adds the CCI and Localizacao columns and %4
    // their values. For example, extra "'000999', '1'" ends the row with ..., '2020-02-01',
    // '000999', '1'. Regime is stored as '1 ' with a trailing space, the same form the form itself
    // saves ("4 ").
    static void insereFirma(const QString& codigo, const QString& nome, const QString& extra = QString()) {
        TestDb::executa(QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, NaturezaJuridica, "
                                       "InscricaoMunicipal, Regime_Recolhimento, DataInicioAtividade%3) values "
                                       "('%1', '2', '%2', '2062', '1234567', '1 ', '2020-02-01'%4)")
                            .arg(codigo, nome, extra.isEmpty() ? QString() : QStringLiteral(", CCI, Localizacao"),
                                 extra.isEmpty() ? QString() : QStringLiteral(", ") + extra));
    }
    // Today's date, in the text form used both by the date labels and by DaPessoa for stored
    // dates, as the Data_Inclusao comparisons require.
    QString hoje() const { return FormataData(QDate::currentDate()); }
};

TEST_F(FrmTbPessoaJuridicaTeste, AbreComAsAbasDaFirma) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cadastro de Contribuintes Pessoa Jurídica"));
    // The code list starts empty, although SetUp inserted 000007 with TipoPessoa 2.
    EXPECT_EQ(codigo()->count(), 0);
    navegando();
    cabeNaJanela();
    const QStringList abasEsperadas{"Cad. Municipal", "Contato",   "Atividade(s)", "Qd. Societário",
                                    "Isenção/Imun.",  "Documentos", "Alvarás/Aut.", "Autenticação"};
    ASSERT_EQ(abas()->count(), abasEsperadas.size());
    for (int i = 0; i < abas()->count(); ++i) EXPECT_EQ(abas()->tabText(i), abasEsperadas[i]);
    const char* frames[] = {"FreCadMunicipal", "FreContato", "FreAtividades", "FreSocios",
                            "FreIsencoes",     "FreDocs",    "FreAlvaras",    "FreAutenticacoes"};
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(abas()->widget(i)->isAncestorOf(ctl(frames[i]))) << frames[i];
    for (const char* f : {"FreAtividades", "FreSocios", "FreIsencoes", "FreDocs"}) EXPECT_FALSE(MolduraHabilitada(ctl(f))) << f;
    EXPECT_FALSE(rotulo("Label60")->isVisibleTo(form));  // registration numbers are typed

    QStringList naturezas;
    for (int i = 0; i < combo("CboNaturezaJuridica")->count(); ++i) naturezas << combo("CboNaturezaJuridica")->itemText(i);
    EXPECT_TRUE(naturezas.contains(QStringLiteral("2062-SOCIEDADE EMPRESÁRIA LIMITADA")));
    EXPECT_TRUE(naturezas.contains(QStringLiteral("1244-MUNICÍPIO")));
    for (const QString& n : naturezas) EXPECT_FALSE(n.startsWith(QLatin1Char('4'))) << qPrintable(n);
}

TEST_F(FrmTbPessoaJuridicaTeste, FirmaCriadaCarregadaAlteradaEExcluidaComOsSocios) {
    // Records each message box shown and answers it from the queue given to responde. An empty
    // textos() means no box appeared.
    ScriptMensagens msgs;
    clica("CmdNovo");
    // Novo presets nature 2062, user 001 and today's inclusion date, and puts the focus on the
    // name.
    EXPECT_EQ(combo("CboNaturezaJuridica")->currentText(), QStringLiteral("2062-SOCIEDADE EMPRESÁRIA LIMITADA"));
    EXPECT_EQ(rotulo("lblUsuario_Inclusao")->text(), QStringLiteral("001"));
    EXPECT_EQ(rotulo("lblData_Inclusao")->text(), hoje());
    EXPECT_EQ(foco(), ctl("TxtNome_Razao"));
    for (const char* f : {"FreAtividades", "FreSocios", "FreIsencoes", "FreDocs"}) EXPECT_FALSE(MolduraHabilitada(ctl(f))) << f;

    sai(ctl("TxtNome_Razao"), QStringLiteral("comércio são joão ltda"));
    sai(ctl("TxtFantasia"), QStringLiteral("loja do joão"));
    sai(ctl("MskCnpj"), QStringLiteral("11222333000181"));
    sai(ctl("MskInscricao_Estadual"), QStringLiteral("0012345678"));
    sai(ctl("TxtNumero_Junta_Comercial"), QStringLiteral("jc-99"));
    sai(ctl("MskCep"), QStringLiteral("35000020"));
    // Typing "a" here ends up stored as "AVENIDA".
    sai(ctl("CboTipoLogra"), QStringLiteral("a"));
    sai(ctl("TxtLogradouro"), QStringLiteral("brasil"));
    sai(ctl("TxtNumero"), QStringLiteral("200"));
    sai(ctl("TxtSetor"), QStringLiteral("alto"));
    sai(ctl("TxtCidade"), QStringLiteral("vila serena"));
    sai(ctl("CboUf"), QStringLiteral("mg"));
    sai(ctl("MskInscricao_Municipal"), QStringLiteral("1234567"));
    sai(ctl("MskInicio_Atividade"), QStringLiteral("01022020"));
    // Typing 4 expands to the full item text, yet only "4 " (code plus a space) is stored.
    sai(ctl("CboRegime_Recolhimento"), QStringLiteral("4"));
    EXPECT_EQ(combo("CboRegime_Recolhimento")->currentText(), QStringLiteral("4 - ME - Micro Empresa"));
    EXPECT_FALSE(ctl("CboMotivo_baixa")->isEnabled());  // no closure date
    sai(ctl("TxtTelefones"), QStringLiteral("3333-4444"));
    sai(ctl("TxtEmail"), QStringLiteral("Vendas@Loja.com"));
    // "5" is padded to the six-digit code 000005 and accepted even though that person has
    // TipoPessoa 1.
    sai(ctl("CboContador"), QStringLiteral("5"));
    EXPECT_EQ(combo("CboContador")->currentText(), QStringLiteral("000005"));
    EXPECT_EQ(rotulo("lblContador")->text(), QStringLiteral("CONTADORA MARIA"));  // any kind of taxpayer
    // ASSERT so that a message during filling stops the test before it reads a half-saved record.
    ASSERT_EQ(msgs.textos(), QStringList());
    clica("CmdGrava");
    ASSERT_EQ(msgs.textos(), QStringList());

    // The code follows the last one of any kind.
    const QString c = QStringLiteral("000042");
    // Each pair is a column and its text as DaPessoa returns it, with "<null>" marking NULL. Note
    // that Data_Baixa is NULL while Motivo_Baixa is an empty string, Localizacao is "0" with the
    // box unticked, and Usuario_Alteracao is already set on insertion while Data_Alteracao is not.
    const QList<QPair<const char*, QString>> esperado{
        {"TipoPessoa", "2"},
        {"Nome_Razao", "COMÉRCIO SÃO JOÃO LTDA"},
        {"Fantasia", "LOJA DO JOÃO"},
        {"CNPJ", "11222333000181"},
        {"InscricaoEstadual", "0012345678"},
        {"Numero_Junta_Comercial", "JC-99"},
        {"Cep", "35000020"},
        {"TipoLogra", "AVENIDA"},
        {"Logradouro", "BRASIL"},
        {"Uf", "MG"},
        {"InscricaoMunicipal", "1234567"},
        {"Regime_Recolhimento", "4 "},
        {"DataInicioAtividade", "01/02/2020"},
        {"Data_Baixa", "<null>"},
        {"Motivo_Baixa", ""},
        {"Telefone", "3333-4444"},
        {"Email", "vendas@loja.com"},
        {"Contador_Responsavel", "000005"},
        {"Localizacao", "0"},
        {"NaturezaJuridica", "2062"},
        {"Usuario_Inclusao", "001"},
        {"Data_Inclusao", hoje()},
        {"Usuario_Alteracao", "001"},
        {"Data_Alteracao", "<null>"},
    };
    // The streamed column name tells which of the many comparisons failed.
    for (const auto& [coluna, valor] : esperado) EXPECT_EQ(DaPessoa(c, QLatin1String(coluna)), valor) << coluna;
    // After a save the form is back in navigation, on the first tab.
    navegando();
    EXPECT_EQ(abas()->currentIndex(), 0);

    // "42" is padded to 000042 like the accountant code. The firm loads in Alteracao mode but
    // locked (name disabled), with only four buttons live and the focus on Edita.
    carrega(QStringLiteral("42"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(ligados(), lista({"CmdEdita", "CmdExclui", "CmdConsulta", "CmdRetorna"}));
    EXPECT_EQ(foco(), botao("CmdEdita"));
    // Stored as 14 bare digits, shown through the mask as 11-222-333/0001-81.
    EXPECT_EQ(caixa("MskCnpj")->displayText(), QStringLiteral("11-222-333/0001-81"));
    EXPECT_EQ(combo("CboRegime_Recolhimento")->currentText(), QStringLiteral("4 - ME - Micro Empresa"));
    EXPECT_EQ(combo("CboNaturezaJuridica")->currentText(), QStringLiteral("2062-SOCIEDADE EMPRESÁRIA LIMITADA"));
    EXPECT_EQ(rotulo("LblEstado")->text(), QStringLiteral("Minas Gerais"));
    EXPECT_EQ(rotulo("lblContador")->text(), QStringLiteral("CONTADORA MARIA"));
    EXPECT_EQ(rotulo("lblData_Inclusao")->text(), hoje());
    EXPECT_EQ(rotulo("LblUsuario_Alteracao")->text(), QStringLiteral("001"));
    EXPECT_EQ(rotulo("LblData_Ultima_Alteracao")->text(), QString());
    EXPECT_FALSE(ctl("TxtNome_Razao")->isEnabled());
    for (const char* f : {"FreAtividades", "FreSocios", "FreIsencoes", "FreDocs"}) EXPECT_FALSE(MolduraHabilitada(ctl(f))) << f;

    clica("CmdEdita");
    for (const char* f : {"FreAtividades", "FreSocios", "FreIsencoes", "FreDocs"}) EXPECT_TRUE(MolduraHabilitada(ctl(f))) << f;
    EXPECT_EQ(rotulo("LblData_Ultima_Alteracao")->text(), hoje());
    // Cleared first so the typed text replaces the loaded name instead of joining it.
    caixa("TxtFantasia")->clear();
    Digita(ctl("TxtFantasia"), QStringLiteral("joão & filhos"));
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    // An altered save upper-cases again, sets Data_Alteracao, keeps Data_Inclusao and leaves the
    // regime as "4 ".
    EXPECT_EQ(DaPessoa(c, QStringLiteral("Fantasia")), QStringLiteral("JOÃO & FILHOS"));
    EXPECT_EQ(DaPessoa(c, QStringLiteral("Data_Alteracao")), hoje());
    EXPECT_EQ(DaPessoa(c, QStringLiteral("Data_Inclusao")), hoje());
    EXPECT_EQ(DaPessoa(c, QStringLiteral("Regime_Recolhimento")), QStringLiteral("4 "));

    // Deleted: declined first (the partners stay), then confirmed (they go, another firm's stay).
    TestDb::executa(QStringLiteral("insert into TbSocios (CodPessoa, CodPessoaSocio, Gerente, TipoPessoa) values "
                                   "('000042', '000005', '1', '2'), ('000042', '000006', '0', '2'),"
                                   "('000007', '000005', '1', '2')"));
    // Reloaded so the form is on the firm before Exclui.
    carrega(c);
    // The queued No answers "Confirma a exclusão?".
    msgs.responde({vbNo});
    clica("CmdExclui");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(DaPessoa(c, QStringLiteral("CodPessoa")), c);
    // Declining deletes neither the firm nor its partners.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbSocios where CodPessoa = '000042'")), 2);
    navegando();

    // excluiConfirmando deletes c, answering the confirmation. The lines after it show the
    // partners of 000042 gone and the one partner of 000007 kept.
    excluiConfirmando(c, msgs);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbSocios where CodPessoa = '000042'")), 0);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbSocios where CodPessoa = '000007'")), 1);
}

TEST_F(FrmTbPessoaJuridicaTeste, ChecagensDaGravacaoNaOrdem) {
    // Each case is applied on top of a firm from novaFirma, and must produce its message and name
    // the control given; the list follows the order in which the save runs its checks. The
    // optional icon and title are given only for the CNPJ case.
    const QList<RecusaGravacao> casos{
        {"razão social em branco", [this] { caixa("TxtNome_Razao")->setText(QStringLiteral("  ")); },
         QStringLiteral("Informe os dados solicitados!"), "TxtNome_Razao"},
        {"natureza de pessoa física", [this] { combo("CboNaturezaJuridica")->setEditText(QStringLiteral("4081")); },
         QStringLiteral("Cadastre os contribuintes autônomos e pessoas físicas na tela específica!"), "CboNaturezaJuridica"},
        {"natureza inexistente", [this] { combo("CboNaturezaJuridica")->setEditText(QStringLiteral("9999")); },
         QStringLiteral("Informe a natureza jurídica da pessoa!"), "CboNaturezaJuridica"},
        {"sem inscrição", [this] { caixa("MskInscricao_Municipal")->clear(); },
         QStringLiteral("Informe a Inscrição Municipal!"), "MskInscricao_Municipal"},
        {"baixa sem motivo", [this] { caixa("MskData_Baixa")->setText(QStringLiteral("10102023")); },
         QStringLiteral("Informe o motivo da baixa!"), "CboMotivo_baixa"},
        {"inscrito sem regime", [this] { combo("CboRegime_Recolhimento")->clearEditText(); },
         QStringLiteral("Informe o regime de recolhimento!"), "CboRegime_Recolhimento"},
        {"inscrito sem início de atividades", [this] { caixa("MskInicio_Atividade")->clear(); },
         QStringLiteral("Informe a data de início de atividades!"), "MskInicio_Atividade"},
        {"órgão público inscrito sem início de atividades",
         [this] {
             // A public body (1244) that keeps novaFirma's registration. With regime and start
             // date both cleared, only the start-date message comes. Because the regime check
             // comes earlier in the list, this shows the regime is not asked of this nature, while
             // the start date still is.
             combo("CboNaturezaJuridica")->setEditText(QStringLiteral("1244"));
             combo("CboRegime_Recolhimento")->clearEditText();
             caixa("MskInicio_Atividade")->clear();
         },
         QStringLiteral("Informe a data de início de atividades!"), "MskInicio_Atividade"},
        {"CNPJ com dígito errado", [this] { caixa("MskCnpj")->setText(QStringLiteral("11222333000182")); },
         QStringLiteral("CNPJ inválido"), "MskCnpj", vbInformation,
         QStringLiteral("Cadastro de Contribuintes Pessoa Jurídica")},
        {"início de atividades pela metade", [this] { caixa("MskInicio_Atividade")->setText(QStringLiteral("0102")); },
         QStringLiteral("Informe a data de início de atividades!"), "MskInicio_Atividade"},
    };
    // The second argument rebuilds a valid firm before each case, so each refusal comes from that
    // case's change alone.
    confereRecusas(casos, [this] { novaFirma(QStringLiteral("FIRMA")); });
}

TEST_F(FrmTbPessoaJuridicaTeste, ComoAsChecagensDeixamGravar) {
    ScriptMensagens msgs;
    // A public body saves without registration number nor regime.
    clica("CmdNovo");
    // Only the name and nature are set after Novo, with no registration, regime, start date or
    // accountant, and the save still passes.
    Digita(ctl("TxtNome_Razao"), QStringLiteral("CAMARA MUNICIPAL"));
    // Setting the code alone is enough for the combo to show the full item text.
    combo("CboNaturezaJuridica")->setEditText(QStringLiteral("1066"));
    EXPECT_EQ(combo("CboNaturezaJuridica")->currentText(),
              QStringLiteral("1066-ÓRGÃO PÚBLICO DO PODER LEGISLATIVO MUNICIPAL"));
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(DaPessoa(QStringLiteral("000042"), QStringLiteral("NaturezaJuridica")), QStringLiteral("1066"));

    // A reason without a valid closure date is dropped, and the firm saved.
    novaFirma(QStringLiteral("FIRMA SEM BAIXA"));
    // The reason combo is disabled without a closure date, so it is enabled by hand to force in a
    // reason. The save then stores Motivo_Baixa empty for 000043.
    combo("CboMotivo_baixa")->setEnabled(true);
    combo("CboMotivo_baixa")->setEditText(QStringLiteral("2"));
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(DaPessoa(QStringLiteral("000043"), QStringLiteral("Motivo_Baixa")), QString());

    // A closure with its reason.
    novaFirma(QStringLiteral("FIRMA BAIXADA"));
    // A typed closure date enables the reason combo.
    Digita(ctl("MskData_Baixa"), QStringLiteral("10102023"));
    EXPECT_TRUE(ctl("CboMotivo_baixa")->isEnabled());
    sai(ctl("CboMotivo_baixa"), QStringLiteral("2"));
    EXPECT_EQ(combo("CboMotivo_baixa")->currentText(), QStringLiteral("2 - Encerramento"));
    clica("CmdGrava");
    EXPECT_EQ(DaPessoa(QStringLiteral("000044"), QStringLiteral("Data_Baixa")), QStringLiteral("10/10/2023"));
    EXPECT_EQ(DaPessoa(QStringLiteral("000044"), QStringLiteral("Motivo_Baixa")), QStringLiteral("2"));

    // Deleting a firm whose stored data fail a check shows that check and deletes nothing.
    TestDb::executa(QStringLiteral("update TbPessoas set NaturezaJuridica = NULL where CodPessoa = '000044'"));
    msgs.limpa();
    carrega(QStringLiteral("44"));
    clica("CmdExclui");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe a natureza jurídica da pessoa!")});
    EXPECT_EQ(DaPessoa(QStringLiteral("000044"), QStringLiteral("CodPessoa")), QStringLiteral("000044"));
}

TEST_F(FrmTbPessoaJuridicaTeste, InscricaoMunicipalAutomatica) {
    // GeraInscricaoAutomatica turns on number drawing, and the counter is set to '0000018'.
    GeraInscricaoAutomatica = true;
    TestDb::executa(QStringLiteral("update TbCodigos set Inscricao_Municipal = '0000018'"));
    form->close();
    // Runs pending deferred deletions, so the closed form is gone before the new one opens with
    // the flag set; Label60 then shows.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    abreForm(QStringLiteral("FrmTbPessoaJuridica"));
    EXPECT_TRUE(rotulo("Label60")->isVisibleTo(form));

    ScriptMensagens msgs;
    clica("CmdNovo");
    // With automatic numbers the registration box cannot be typed in.
    EXPECT_FALSE(ctl("MskInscricao_Municipal")->isEnabled());
    Digita(ctl("TxtNome_Razao"), QStringLiteral("FIRMA NOVA"));
    combo("CboRegime_Recolhimento")->setEditText(QStringLiteral("3"));
    caixa("MskInicio_Atividade")->setText(QStringLiteral("01012024"));
    msgs.responde({vbYes});
    clica("CmdGrava");
    // The accountant is looked up before the number is drawn: no warning.
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.mostradas[0].texto, QStringLiteral("Deseja gerar um número de Inscrição Municipal para este "
                                                       "contribuinte?\rResponda Sim caso este faça parte do cadastro "
                                                       "econômico."));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Inscrição Municipal"));
    // The question is asked while no transaction is open.
    EXPECT_EQ(msgs.transacaoAberta[0], false);
    // The counter 0000018 plus one gives 0000019. The check digit is appended, giving 8 characters
    // (7 + 1).
    const QString numero = CalculaDigitoVerificador(QStringLiteral("0000019"));
    EXPECT_EQ(numero.size(), 8);
    EXPECT_EQ(DaPessoa(QStringLiteral("000042"), QStringLiteral("InscricaoMunicipal")), numero);

    // Answered No: saved without a number.
    msgs.limpa();
    // With No, 000043 is saved with an empty registration, and without regime, start date or
    // accountant, which the checks only ask of registered firms.
    msgs.responde({vbNo});
    clica("CmdNovo");
    Digita(ctl("TxtNome_Razao"), QStringLiteral("FIRMA SEM INSCRICAO"));
    clica("CmdGrava");
    EXPECT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(DaPessoa(QStringLiteral("000043"), QStringLiteral("InscricaoMunicipal")), QString());

    // "(Automático)" draws one for a firm that has none, when it is altered.
    carrega(QStringLiteral("43"));
    // "(Automático)" is disabled while the firm is only viewed and enabled by Edita.
    EXPECT_FALSE(rotulo("Label60")->isEnabled());
    clica("CmdEdita");
    EXPECT_TRUE(rotulo("Label60")->isEnabled());
    msgs.limpa();
    msgs.responde({vbYes});
    QTest::mouseClick(rotulo("Label60"), Qt::LeftButton);
    EXPECT_EQ(msgs.mostradas.size(), 1);
    // The first draw moved the counter to 19, so this one gives 20 plus its digit. SoDigitos
    // strips the mask before comparing. The label is then disabled, so no second number is drawn.
    EXPECT_EQ(SoDigitos(caixa("MskInscricao_Municipal")->displayText()), CalculaDigitoVerificador(QStringLiteral("20")));
    EXPECT_FALSE(rotulo("Label60")->isEnabled());
    // Now registered, the firm needs a regime, a start date and an accountant before it can save.
    combo("CboRegime_Recolhimento")->setEditText(QStringLiteral("3"));
    caixa("MskInicio_Atividade")->setText(QStringLiteral("01012024"));
    combo("CboContador")->setEditText(QStringLiteral("000007"));
    clica("CmdGrava");
    EXPECT_EQ(DaPessoa(QStringLiteral("000043"), QStringLiteral("InscricaoMunicipal")),
              CalculaDigitoVerificador(QStringLiteral("20")));
}

TEST_F(FrmTbPessoaJuridicaTeste, CnpjConferidoAoSairDaCaixa) {
    insereFirma(QStringLiteral("000030"), QStringLiteral("OUTRA FIRMA"));
    TestDb::executa(QStringLiteral("update TbPessoas set CNPJ = '11222333000181' where CodPessoa = '000030'"));
    ScriptMensagens msgs;
    novaFirma(QStringLiteral("FIRMA"));
    // Leaving the box with a bad check digit gives an information box with the form's title, and
    // keeps the focus in the box.
    sai(ctl("MskCnpj"), QStringLiteral("11222333000182"));
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.mostradas[0].texto, QStringLiteral("CNPJ inválido"));
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbInformation));
    EXPECT_EQ(msgs.mostradas[0].titulo, form->windowTitle());
    EXPECT_EQ(foco(), ctl("MskCnpj"));

    caixa("MskCnpj")->clear();
    sai(ctl("MskCnpj"), QStringLiteral("11222333000181"));
    // A duplicate CNPJ names the holder 000030 and refuses it outright; the focus stays.
    EXPECT_EQ(msgs.ultima(), QStringLiteral("ATENÇÃO - Já existe registro cadastrado com este mesmo dado: 000030\n"
                                            "Duplicação não permitida!"));
    EXPECT_EQ(foco(), ctl("MskCnpj"));

    // The name of another taxpayer is always asked about.
    msgs.limpa();
    msgs.responde({vbNo});
    caixa("TxtNome_Razao")->clear();
    // Typed in lower case, the name still matches 000005's upper-case record. The answer No keeps
    // the focus in the name box.
    sai(ctl("TxtNome_Razao"), QStringLiteral("contadora maria"));
    EXPECT_EQ(msgs.ultima(), QStringLiteral("ATENÇÃO - Já existe registro cadastrado com este mesmo dado: 000005\n"
                                            "Deseja continuar assim mesmo ?"));
    EXPECT_EQ(foco(), ctl("TxtNome_Razao"));
}

TEST_F(FrmTbPessoaJuridicaTeste, EstabelecimentoNumaUnidadeDoMunicipio) {
    // Creates property unit 000123 for the search to return.
    criaUnidade(QStringLiteral("000123"), QString());
    ScriptMensagens msgs;
    novaFirma(QStringLiteral("FIRMA LOCALIZADA"));
    EXPECT_TRUE(ctl("CmdImovel")->isEnabled());

    // The search writes the unit and its location; the address is the clerk's while the box is clear.
    QStringList celulas(10);
    celulas[ColBairro] = QStringLiteral("CENTRO ");
    celulas[ColLogradouro] = QStringLiteral("RUA A");
    celulas[ColQuadra] = QStringLiteral("QUADRA DOZE");
    celulas[ColLote] = QStringLiteral("007");
    celulas[ColCci] = QStringLiteral("000123");
    celulas[ColNumero] = QStringLiteral("100");
    pesquisaImovel.celulas = celulas;
    // reativa hands control back to the form after the search window.
    clica("CmdImovel");
    reativa();
    EXPECT_EQ(pesquisaImovel.aberturas, 1);
    EXPECT_EQ(rotulo("LblCodigo_Imovel")->text(), QStringLiteral("000123"));
    // The label joins district, street, quadra, ", " and lot, and keeps the district's trailing
    // space. The correspondence street stays empty until the box is ticked.
    EXPECT_EQ(rotulo("LblEndereco")->text(), QStringLiteral("CENTRO RUA A QUADRA DOZE, 007 "));
    EXPECT_EQ(caixa("TxtLogradouro")->text(), QString());
    EXPECT_EQ(foco(), ctl("MskInscricao_Municipal"));

    // Ticked: the correspondence address becomes the unit's, in the configured municipality.
    ctl<QCheckBox>("ChkLocalizacao")->click();
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_FALSE(ctl("FreEndereco")->isEnabled());
    EXPECT_EQ(caixa("TxtSetor")->text(), QStringLiteral("CENTRO "));
    EXPECT_EQ(caixa("TxtLogradouro")->text(), QStringLiteral("RUA A 012"));
    EXPECT_EQ(caixa("TxtNumero")->text(), QStringLiteral("100"));
    EXPECT_EQ(caixa("TxtComplemento")->text(), QString());
    EXPECT_EQ(caixa("TxtCidade")->text(), QStringLiteral("VILA SERENA"));
    EXPECT_EQ(combo("CboUf")->currentText(), QStringLiteral("MG"));
    EXPECT_EQ(caixa("MskCep")->displayText(), QStringLiteral("35-000-000"));
    EXPECT_EQ(rotulo("LblEstado")->text(), QStringLiteral("Minas Gerais"));
    EXPECT_EQ(rotulo("LblEndereco")->text(), QStringLiteral("CENTRO RUA A 012 100 "));
    combo("CboContador")->setEditText(QStringLiteral("000007"));
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(DaPessoa(QStringLiteral("000042"), QStringLiteral("CCI")), QStringLiteral("000123"));
    // Localizacao is stored as "1" with the box ticked, against "0" in the first test.
    EXPECT_EQ(DaPessoa(QStringLiteral("000042"), QStringLiteral("Localizacao")), QStringLiteral("1"));
    EXPECT_EQ(DaPessoa(QStringLiteral("000042"), QStringLiteral("Logradouro")), QStringLiteral("RUA A 012"));
    EXPECT_EQ(DaPessoa(QStringLiteral("000042"), QStringLiteral("Cep")), QStringLiteral("35000000"));

    // Loaded: the address is the unit's as it is now.
    TestDb::executa(QStringLiteral("update TbLote set Numero = '150' where Lote = '00001'"));
    carrega(QStringLiteral("42"));
    EXPECT_EQ(caixa("TxtNumero")->text(), QStringLiteral("150"));
    EXPECT_EQ(rotulo("LblEndereco")->text(), QStringLiteral("CENTRO RUA A 012 150 "));
    // The unit search is not offered while the firm is only viewed.
    EXPECT_FALSE(ctl("CmdImovel")->isEnabled());

    // Removing the unit: nothing while the firm is only viewed; asked while it is altered.
    ctl<QPushButton>("cmdRemoveCCI")->click();
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(rotulo("LblCodigo_Imovel")->text(), QStringLiteral("000123"));
    clica("CmdEdita");
    // In edit mode it asks; Yes clears the code and address labels.
    msgs.responde({vbYes});
    ctl<QPushButton>("cmdRemoveCCI")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a remoção do endereço do estabelecimento deste cadastro?")});
    EXPECT_EQ(rotulo("LblCodigo_Imovel")->text(), QString());
    EXPECT_EQ(rotulo("LblEndereco")->text(), QString());
    clica("CmdGrava");
    EXPECT_EQ(DaPessoa(QStringLiteral("000042"), QStringLiteral("CCI")), QString());
    // After removal CCI is stored empty, but Localizacao stays "1".
    EXPECT_EQ(DaPessoa(QStringLiteral("000042"), QStringLiteral("Localizacao")), QStringLiteral("1"));

    // A unit that no longer exists is told when the firm is loaded.
    insereFirma(QStringLiteral("000050"), QStringLiteral("FIRMA DE UNIDADE APAGADA"), QStringLiteral("'000999', '1'"));
    msgs.limpa();
    carrega(QStringLiteral("50"));
    // Loading it shows one warning titled "Consulta Imóvel" and still shows the dangling code.
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.mostradas[0].texto, QStringLiteral("O imóvel a que se refere o CCI informado foi excluído da base de dados!"));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Consulta Imóvel"));
    EXPECT_EQ(rotulo("LblCodigo_Imovel")->text(), QStringLiteral("000999"));
}

// Ticked before the search: the unit chosen brings its address at once, as
// the search gives it (the district chosen there, the municipality's state).
TEST_F(FrmTbPessoaJuridicaTeste, EstabelecimentoMarcadoAntesDaPesquisaRecebeOEnderecoDaUnidade) {
    criaUnidade(QStringLiteral("000123"), QString());
    ScriptMensagens msgs;
    novaFirma(QStringLiteral("FIRMA LOCALIZADA"));
    ctl<QCheckBox>("ChkLocalizacao")->click();
    EXPECT_FALSE(ctl("FreEndereco")->isEnabled());
    pesquisaImovel.celulas = CelulasUnidade000123();
    // The search also returns a city, which becomes the firm's city.
    pesquisaImovel.cidade = QStringLiteral("DISTRITO SEDE");
    clica("CmdImovel");
    reativa();
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(rotulo("LblCodigo_Imovel")->text(), QStringLiteral("000123"));
    // Here the address follows the search cells. For example, the street joins street and quadra,
    // the complement joins the cell complement with "Lt. " and the lot, and the district has no
    // trailing space, unlike the unit's stored address used in the test above.
    EXPECT_EQ(rotulo("LblEndereco")->text(), QStringLiteral("CENTRO RUA A QUADRA DOZE, 007 FUNDOS"));
    EXPECT_EQ(caixa("TxtSetor")->text(), QStringLiteral("CENTRO"));
    EXPECT_EQ(caixa("TxtLogradouro")->text(), QStringLiteral("RUA A QUADRA DOZE"));
    EXPECT_EQ(caixa("TxtNumero")->text(), QStringLiteral("100"));
    EXPECT_EQ(caixa("TxtComplemento")->text(), QStringLiteral("FUNDOS Lt. 007"));
    EXPECT_EQ(caixa("TxtCidade")->text(), QStringLiteral("DISTRITO SEDE"));
    EXPECT_EQ(combo("CboUf")->currentText(), QStringLiteral("MG"));
    EXPECT_EQ(caixa("MskCep")->displayText(), QStringLiteral("35-000-100"));
}

TEST_F(FrmTbPessoaJuridicaTeste, ContadorPeloCodigoOuPelaPesquisa) {
    ScriptMensagens msgs;
    novaFirma(QStringLiteral("FIRMA"));
    // Switches to the tab holding the accountant box.
    abas()->setCurrentIndex(1);
    combo("CboContador")->clearEditText();
    // The search button is live only while the focus is in the accountant box.
    EXPECT_FALSE(ctl("CmdPesqContador")->isEnabled());

    sai(ctl("CboContador"), QStringLiteral("6"));
    // "6" pads to 000006, a TipoPessoa 3 person, which is accepted and named.
    EXPECT_EQ(combo("CboContador")->currentText(), QStringLiteral("000006"));
    EXPECT_EQ(rotulo("lblContador")->text(), QStringLiteral("TECNICO AUTONOMO"));
    EXPECT_FALSE(ctl("CmdPesqContador")->isEnabled());

    // A code that is no taxpayer's: a firm with a registration is warned and kept in the box.
    combo("CboContador")->clearEditText();
    // "123" pads to 000123, which is no taxpayer's code. The name stays blank, an exclamation box
    // appears and the focus is kept so the code can be corrected.
    sai(ctl("CboContador"), QStringLiteral("123"));
    EXPECT_EQ(combo("CboContador")->currentText(), QStringLiteral("000123"));
    EXPECT_EQ(rotulo("lblContador")->text(), QString());
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Não foi informado o Contador para esta empresa!")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbExclamation));
    EXPECT_EQ(foco(), ctl("CboContador"));
    // ... a public body is not.
    msgs.limpa();
    // With nature 1244, leaving an empty accountant box by Tab gives no warning.
    combo("CboNaturezaJuridica")->setEditText(QStringLiteral("1244"));
    combo("CboContador")->clearEditText();
    ctl("CboContador")->setFocus();
    Tecla(ctl("CboContador"), Qt::Key_Tab);
    EXPECT_EQ(msgs.textos(), QStringList());

    // The search: from the box to its button nothing is looked up; the firm chosen is written back.
    pesquisaPessoa.nome = QStringLiteral("ESCRITORIO CONTABIL LTDA");
    // Focusing the box enables the search, and moving focus from the box to the button looks
    // nothing up.
    ctl("CboContador")->setFocus();
    EXPECT_TRUE(ctl("CmdPesqContador")->isEnabled());
    clica("CmdPesqContador");
    reativa();
    // The search is asked for legal persons only.
    EXPECT_EQ(pesquisaPessoa.pessoas, PessoasPesquisadas::Juridicas);  // an accountant of the firms
    EXPECT_EQ(combo("CboContador")->currentText(), QStringLiteral("000007"));
    EXPECT_EQ(rotulo("lblContador")->text(), QStringLiteral("ESCRITORIO CONTABIL LTDA"));
    // Checked as a typed code and left: the search is offered again only in the box.
    EXPECT_NE(foco(), ctl("CboContador"));
    EXPECT_FALSE(ctl("CmdPesqContador")->isEnabled());
    EXPECT_EQ(msgs.textos(), QStringList());
    clica("CmdGrava");
    EXPECT_EQ(DaPessoa(QStringLiteral("000042"), QStringLiteral("Contador_Responsavel")), QStringLiteral("000007"));
}

TEST_F(FrmTbPessoaJuridicaTeste, PessoaFisicaNaoEAchadaComoFirmaEExclusaoRecusadaPeloDam) {
    // 000005 is a natural person, so the firm form does not load it. It stays in insertion mode
    // with a blank name and the focus on Novo.
    carrega(QStringLiteral("5"));  // a natural person
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(caixa("TxtNome_Razao")->text(), QString());
    EXPECT_EQ(foco(), botao("CmdNovo"));

    insereFirma(QStringLiteral("000030"), QStringLiteral("FIRMA DEVEDORA"));
    // A DAM referencing 000030, an accountant and a partner are added so the deletion meets a
    // reference.
    TestDb::executa({QStringLiteral("insert into TbDam (DAM, Contribuinte) values ('00000088', '000030')"),
                     QStringLiteral("update TbPessoas set Contador_Responsavel = '000007' where CodPessoa = '000030'"),
                     QStringLiteral("insert into TbSocios (CodPessoa, CodPessoaSocio, Gerente, TipoPessoa) values "
                                    "('000030', '000005', '1', '2')")});
    ScriptMensagens msgs;
    carrega(QStringLiteral("30"));
    EXPECT_EQ(caixa("TxtNome_Razao")->text(), QStringLiteral("FIRMA DEVEDORA"));
    clica("CmdExclui");
    // The refusal names the referencing document 00000088.
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Este registro está sendo utilizado por outra tabela.\n"
                                            "Exclusão não permitida por violar a integridade relacional dos dados!\n"
                                            "Documento de Arrecadação: 00000088"));
    EXPECT_EQ(DaPessoa(QStringLiteral("000030"), QStringLiteral("CodPessoa")), QStringLiteral("000030"));
    // Its partner row remains, so partners are not removed when the deletion is refused.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbSocios where CodPessoa = '000030'")), 1);
    navegando();
}

}  // namespace
