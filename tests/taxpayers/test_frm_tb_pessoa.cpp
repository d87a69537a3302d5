// The natural-person register driven as a clerk does: a person created,
// loaded, altered and deleted; every refusal of the save with its message;
// the CPF and name checks on leaving their boxes; the address taken from a
// property unit; the statement and the registration sheet printed; the
// negative certificate issued on the certificate screen; the deletion checks.
#include "PessoasTeste.h"

#include "core/Aparencia.h"
#include "core/Listas.h"
#include "debt/Debt.h"
#include "support/Digita.h"

#include <QHash>
#include <QImage>
#include <QRadioButton>

#include <functional>

namespace {

class FrmTbPessoaTeste : public FormPessoaTeste {
protected:
    static void SetUpTestSuite() {
        FormPessoaTeste::SetUpTestSuite();
        RegistraFormsDebt();
    }
    // Each test opens FrmTbPessoa only after preparaCadastro has set up the register, so the form
    // reads prepared data when it fills its lists.
    void SetUp() override {
        preparaCadastro();
        abreForm(QStringLiteral("FrmTbPessoa"));
    }

    // A person of the register, by SQL.
    static void inserePessoa(const QString& codigo, const QString& tipo, const QString& nome,
                             const QString& cpf = QString()) {
        // The four values go through one multi-argument arg call, so a value containing %1 or %2
        // is not substituted again. A null cpf gives an empty string in the column, not NULL.
        // Every row gets nature 4081. The tests use tipo 1 for natural persons, 2 for firms and 3
        // for autonomous professionals.
        TestDb::executa(QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, CPF, NaturezaJuridica) "
                                       "values ('%1', '%2', '%3', '%4', '4081')")
                            .arg(codigo, tipo, nome, cpf));
    }

    // Novo, with the name typed: the state every save case starts from.
    void novoComNome(const QString& nome) {
        // A failed ASSERT_EQ below returns from this helper only. The calling test goes on, so its
        // own checks have to catch a Novo that did not open an inclusion.
        clica("CmdNovo");
        ASSERT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
        // The name is typed key by key, so the box's keyboard handling sees it. Tests that must
        // get past that handling call setText instead.
        Digita(ctl("TxtNome_Razao"), nome);
    }

    // Chooses the item of the print menu and presses Ok.
    void imprime(const char* item) {
        auto* menu = ctl<QComboBox>("CboImprimir");
        // findText returns -1 for an item that is not in the menu, and setCurrentIndex(-1) empties
        // the selection. The ASSERT stops the helper before Imprimir is clicked with nothing
        // chosen.
        menu->setCurrentIndex(menu->findText(QString::fromUtf8(item)));
        ASSERT_GE(menu->currentIndex(), 0) << item;
        clica("CmdImprimir");
        // The print may open a viewer or another screen. reativa runs after the click so that the
        // later checks are made against this form.
        reativa();
    }

    QLineEdit* caixa(const char* nome) const { return ctl<QLineEdit>(nome); }
    QComboBox* combo(const char* nome) const { return ctl<QComboBox>(nome); }
    // The register's code counter. The tests read it as "<null>" while no code has been drawn, and
    // as the last code handed out once a save has taken one.
    QString contador() const { return Coluna(QStringLiteral("select TbContribuintes from TbCodigos"), QStringLiteral("TbContribuintes")); }
};

TEST_F(FrmTbPessoaTeste, AbreSemListaDeCodigosComAsNaturezasDePessoaFisica) {
    EXPECT_EQ(form->objectName(), QStringLiteral("FrmTbPessoa"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cadastro de Contribuintes Pessoa Física"));
    EXPECT_EQ(form->NomeTabela(), QStringLiteral("TbPessoas"));
    // Six characters, matching codes such as 000001 that the tests load from a short number such
    // as "1".
    EXPECT_EQ(form->TamCboCodigo(), 6);
    EXPECT_TRUE(form->definicao().tabelaGrande);
    EXPECT_EQ(codigo()->count(), 0);  // the register is too large for a list
    navegando();
    EXPECT_EQ(foco(), codigo());
    // A single entry, false: while navigating, no menu of this form is enabled.
    EXPECT_EQ(menus, QList<bool>{false});
    cabeNaJanela();

    QStringList naturezas;
    for (int i = 0; i < combo("CboNaturezaJuridica")->count(); ++i) naturezas << combo("CboNaturezaJuridica")->itemText(i);
    EXPECT_TRUE(naturezas.contains(QStringLiteral("4081-CONTRIBUINTE INDIVIDUAL")));
    EXPECT_TRUE(naturezas.contains(QStringLiteral("4120-PRODUTOR RURAL (PESSOA FÍSICA)")));
    // Only natures whose code starts with 4 are offered. 4103 is left out because the save refuses
    // it with a pointer to the autonomous professionals' screen, as a later test shows.
    for (const QString& n : naturezas) {
        EXPECT_TRUE(n.startsWith(QLatin1Char('4'))) << qPrintable(n);
        EXPECT_FALSE(n.startsWith(QLatin1String("4103"))) << "the autonomous professionals' nature";
    }
    // Counts of the street-type and state lists as the prepared register provides them.
    EXPECT_EQ(combo("CboTipoLogra")->count(), 2);
    EXPECT_EQ(combo("CboUf")->count(), 27);
    // While navigating, every data field and the print controls stay closed until Novo or Edita.
    for (const char* c : {"TxtNome_Razao", "CboNaturezaJuridica", "MskCpf", "ChkLocalizacao", "CmdImovel", "CboImprimir",
                          "CmdImprimir"})
        EXPECT_FALSE(ctl(c)->isEnabled()) << c;
}

TEST_F(FrmTbPessoaTeste, NovoSoComONomeGravaPessoaFisicaComNaturezaPadrao) {
    clica("CmdNovo");
    // Novo preselects the default nature 4081, so a person can be saved with nothing typed but the
    // name.
    EXPECT_EQ(combo("CboNaturezaJuridica")->currentText(), QStringLiteral("4081-CONTRIBUINTE INDIVIDUAL"));
    EXPECT_EQ(foco(), ctl("TxtNome_Razao"));
    EXPECT_EQ(ligados(), lista({"CmdGrava", "CmdLimpa", "CmdRetorna"}));
    EXPECT_FALSE(codigo()->isEnabled());
    EXPECT_EQ(contador(), QStringLiteral("<null>"));  // no code drawn on Novo

    ScriptMensagens msgs;
    Digita(ctl("TxtNome_Razao"), QStringLiteral("ana"));
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    // The code 000001 is drawn at the save, not at Novo. The name typed as "ana" is stored
    // uppercased.
    EXPECT_EQ(DaPessoa(QStringLiteral("000001"), QStringLiteral("Nome_Razao")), QStringLiteral("ANA"));
    EXPECT_EQ(DaPessoa(QStringLiteral("000001"), QStringLiteral("TipoPessoa")), QStringLiteral("1"));
    EXPECT_EQ(DaPessoa(QStringLiteral("000001"), QStringLiteral("NaturezaJuridica")), QStringLiteral("4081"));
    EXPECT_EQ(DaPessoa(QStringLiteral("000001"), QStringLiteral("DataNascimento")), QStringLiteral("<null>"));
    // Localizacao is 0 because the box for taking the address from a property unit was never
    // ticked.
    EXPECT_EQ(DaPessoa(QStringLiteral("000001"), QStringLiteral("Localizacao")), QStringLiteral("0"));
    // A natural person's row carries no audit data.
    for (const char* c : {"Usuario_Inclusao", "Data_Inclusao", "Usuario_Alteracao", "Data_Alteracao"})
        EXPECT_EQ(DaPessoa(QStringLiteral("000001"), QLatin1String(c)), QStringLiteral("<null>")) << c;
    // After the save the counter holds the code just given, so the next person would get the next
    // code.
    EXPECT_EQ(contador(), QStringLiteral("000001"));
    navegando();
    EXPECT_EQ(foco(), codigo());
}

TEST_F(FrmTbPessoaTeste, CriadaCarregadaAlteradaEExcluida) {
    ScriptMensagens msgs;
    clica("CmdNovo");
    sai(ctl("TxtNome_Razao"), QStringLiteral("josé d'ávila"));  // the quote mark becomes a blank
    sai(ctl("TxtNome_Mae"), QStringLiteral("maria"));
    // Each value is typed into its box and the box is left, so the checks run on leaving, as they
    // do for a clerk.
    sai(ctl("MskCpf"), QStringLiteral("11144477735"));
    sai(ctl("MskData_Nascimento"), QStringLiteral("05031980"));
    // Typing only the code "2" into these combos picks the item that starts with it, as the texts
    // checked below show.
    sai(ctl("CboEstado_Civil"), QStringLiteral("2"));
    sai(ctl("CboSexo"), QStringLiteral("2"));
    sai(ctl("MskRg"), QStringLiteral("1234567"));
    sai(ctl("TxtOrgao_Emissor"), QStringLiteral("ssp"));
    sai(ctl("CboUfOrgao_Emissor"), QStringLiteral("mg"));
    sai(ctl("MskCep"), QStringLiteral("35000010"));
    sai(ctl("CboTipoLogra"), QStringLiteral("r"));
    sai(ctl("TxtLogradouro"), QStringLiteral("das flores"));
    sai(ctl("TxtNumero"), QStringLiteral("10a"));
    sai(ctl("TxtComplemento"), QStringLiteral("casa 2"));
    sai(ctl("TxtSetor"), QStringLiteral("centro"));
    sai(ctl("TxtCidade"), QStringLiteral("vila serena"));
    sai(ctl("CboUf"), QStringLiteral("sp"));
    sai(ctl("TxtCaixa_Postal"), QStringLiteral("12"));
    sai(ctl("TxtTelefones"), QStringLiteral("(31) 3333-4444"));
    sai(ctl("TxtFax"), QStringLiteral("3333-5555"));
    sai(ctl("TxtCelular"), QStringLiteral("99998888"));
    sai(ctl("TxtEmail"), QStringLiteral("Jose.D'Avila@Exemplo.com"));
    // Leaving the issuing-body state box fills its label with the state's full name. The address
    // state label is compared against NomeUF instead of a literal.
    EXPECT_EQ(ctl<QLabel>("LblUfOrgao_Emissor")->text(), QStringLiteral("Minas Gerais"));
    EXPECT_EQ(ctl<QLabel>("LblEstado")->text(), NomeUF(QStringLiteral("SP")));
    EXPECT_EQ(combo("CboEstado_Civil")->currentText(), QStringLiteral("2-Casado(a)"));
    EXPECT_EQ(combo("CboSexo")->currentText(), QStringLiteral("2 - Feminino"));
    EXPECT_EQ(msgs.textos(), QStringList());
    clica("CmdGrava");
    ASSERT_EQ(msgs.textos(), QStringList());

    const QString c = QStringLiteral("000001");
    // What the save made of the typed text. Letters are uppercased, but the e-mail is lowercased
    // whole and keeps its quote mark, which the name lost. "r" became RUA. The typed date comes
    // back as dd/MM/yyyy. The unit code CCI is an empty string.
    const QList<QPair<const char*, const char*>> esperado{
        {"TipoPessoa", "1"},           {"Nome_Razao", "JOSÉ D ÁVILA"}, {"NomeMae", "MARIA"},
        {"CPF", "11144477735"},        {"DataNascimento", "05/03/1980"}, {"EstadoCivil", "2"},
        {"Sexo", "2"},                 {"RG", "1234567"},              {"OrgaoEmissoRG", "SSP"},
        {"UfOrgao_Emissor", "MG"},     {"Cep", "35000010"},            {"TipoLogra", "RUA"},
        {"Logradouro", "DAS FLORES"},  {"Numero", "10A"},              {"Complemento", "CASA 2"},
        {"Bairro", "CENTRO"},          {"Cidade", "VILA SERENA"},      {"Uf", "SP"},
        {"Caixa_Postal", "12"},        {"Telefone", "(31) 3333-4444"}, {"Fax", "3333-5555"},
        {"Celular", "99998888"},       {"Email", "jose.d'avila@exemplo.com"},
        {"NaturezaJuridica", "4081"},  {"CCI", ""},                    {"Localizacao", "0"},
    };
    for (const auto& [coluna, valor] : esperado) {
        EXPECT_EQ(DaPessoa(c, QLatin1String(coluna)), QString::fromUtf8(valor)) << coluna;
    }

    // Loaded again: every stored code shown as its list item.
    carrega(QStringLiteral("1"));
    EXPECT_EQ(codigo()->currentText(), c);
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(ligados(), lista({"CmdEdita", "CmdExclui", "CmdConsulta", "CmdRetorna"}));
    EXPECT_EQ(caixa("TxtNome_Razao")->text(), QStringLiteral("JOSÉ D ÁVILA"));
    // The stored digits are shown through the masks: the CPF as 111 444 777-35 and the CEP as
    // 35-000-010.
    EXPECT_EQ(caixa("MskCpf")->displayText(), QStringLiteral("111 444 777-35"));
    EXPECT_EQ(caixa("MskData_Nascimento")->displayText(), QStringLiteral("05/03/1980"));
    EXPECT_EQ(caixa("MskCep")->displayText(), QStringLiteral("35-000-010"));
    EXPECT_EQ(combo("CboEstado_Civil")->currentText(), QStringLiteral("2-Casado(a)"));
    EXPECT_EQ(combo("CboSexo")->currentText(), QStringLiteral("2 - Feminino"));
    EXPECT_EQ(combo("CboNaturezaJuridica")->currentText(), QStringLiteral("4081-CONTRIBUINTE INDIVIDUAL"));
    EXPECT_EQ(ctl<QLabel>("LblEstado")->text(), NomeUF(QStringLiteral("SP")));
    EXPECT_EQ(ctl<QLabel>("LblUfOrgao_Emissor")->text(), QStringLiteral("Minas Gerais"));
    EXPECT_EQ(caixa("TxtEmail")->text(), QStringLiteral("jose.d'avila@exemplo.com"));
    EXPECT_FALSE(ctl("TxtNome_Razao")->isEnabled());
    EXPECT_TRUE(ctl("CmdImprimir")->isEnabled());

    // Altered: the name and the legal nature typed as its code. The audit
    // columns another register wrote stay as they were.
    TestDb::executa(QStringLiteral("update TbPessoas set Usuario_Inclusao = '007', Data_Alteracao = '2024-01-02'"));
    clica("CmdEdita");
    EXPECT_EQ(foco(), ctl("TxtNome_Razao"));
    caixa("TxtNome_Razao")->clear();
    Digita(ctl("TxtNome_Razao"), QStringLiteral("josé de ávila"));
    // The combo's text is emptied first. Typing the code 4120 then selects the item that starts
    // with it.
    combo("CboNaturezaJuridica")->clearEditText();
    Digita(ctl("CboNaturezaJuridica"), QStringLiteral("4120"));
    EXPECT_EQ(combo("CboNaturezaJuridica")->currentText(), QStringLiteral("4120-PRODUTOR RURAL (PESSOA FÍSICA)"));
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(DaPessoa(c, QStringLiteral("Nome_Razao")), QStringLiteral("JOSÉ DE ÁVILA"));
    EXPECT_EQ(DaPessoa(c, QStringLiteral("NaturezaJuridica")), QStringLiteral("4120"));
    EXPECT_EQ(DaPessoa(c, QStringLiteral("CPF")), QStringLiteral("11144477735"));
    // Both audit values survive the save. Data_Alteracao is read back as 02/01/2024, the
    // dd/MM/yyyy form in which DaPessoa returns dates.
    EXPECT_EQ(DaPessoa(c, QStringLiteral("Usuario_Inclusao")), QStringLiteral("007"));
    EXPECT_EQ(DaPessoa(c, QStringLiteral("Data_Alteracao")), QStringLiteral("02/01/2024"));
    // Still one row: the alteration updated the person and inserted nothing.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbPessoas")), 1);
    navegando();

    // Deleted after the question; its delivered documents and certificates go with it.
    TestDb::executa({QStringLiteral("insert into TbDocsContribuinte (Contribuinte, Documento) values ('000001', '001')"),
                     QStringLiteral("insert into TbCertidao (Numero, Contribuinte) values ('0000001', '000001')")});
    excluiConfirmando(c, msgs);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbDocsContribuinte")), 0);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCertidao")), 0);
}

// Every refusal of the save: its message and icon, the field that gets the
// focus, nothing written, no code drawn, the screen as typed.
TEST_F(FrmTbPessoaTeste, CadaRecusaDaGravacaoMantemODigitado) {
    // Each case gives a label, the action that spoils the form, the expected message, the field
    // that must get the focus, and optionally an icon and a window title.
    const QList<RecusaGravacao> casos{
        {"nome em branco", [this] { caixa("TxtNome_Razao")->setText(QStringLiteral("   ")); },
         QStringLiteral("Informe os dados solicitados!"), "TxtNome_Razao"},
        {"nascimento inexistente", [this] { Digita(ctl("MskData_Nascimento"), QStringLiteral("31021990")); },
         QStringLiteral("Data de nascimento maior que a data atual ou inválida"), "MskData_Nascimento"},
        {"nascimento futuro",
         [this] {
             // Tomorrow is computed when the test runs, so the case stays a future date whatever
             // the day.
             Digita(ctl("MskData_Nascimento"), QDate::currentDate().addDays(1).toString(QStringLiteral("ddMMyyyy")));
         },
         QStringLiteral("Data de nascimento maior que a data atual ou inválida"), "MskData_Nascimento"},
        {"nascimento pela metade", [this] { Digita(ctl("MskData_Nascimento"), QStringLiteral("12")); },
         QStringLiteral("Data de nascimento maior que a data atual ou inválida"), "MskData_Nascimento"},
        {"natureza de autônomo", [this] { combo("CboNaturezaJuridica")->setEditText(QStringLiteral("4103")); },
         QStringLiteral("Cadastre os autônomos na tela específica!"), "CboNaturezaJuridica"},
        {"CPF com dígito errado", [this] { caixa("MskCpf")->setText(QStringLiteral("11144477736")); },
         QStringLiteral("CPF inválido"), "MskCpf", vbInformation, QStringLiteral("Cadastro de Contribuintes Pessoa Física")},
    };
    // Every case is tried from the same start: Novo with FULANO typed.
    confereRecusas(casos, [this] { novoComNome(QStringLiteral("FULANO")); });
    EXPECT_EQ(caixa("TxtNome_Razao")->text(), QStringLiteral("FULANO"));  // as typed

    // Without the default nature in the register, the nature is asked for.
    TestDb::executa(QStringLiteral("delete from TbNaturezaJ where Codigo = '4081'"));
    carrega(QStringLiteral("000009"));
    novoComNome(QStringLiteral("FULANO"));
    ScriptMensagens msgs;
    clica("CmdGrava");
    // The nature row is put back right after the click, ahead of the expectations.
    TestDb::executa(QStringLiteral("insert into TbNaturezaJ values ('4081', 'Contribuinte Individual', '4')"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe a natureza jurídica da pessoa!")});
    EXPECT_EQ(foco(), ctl("CboNaturezaJuridica"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbPessoas")), 0);
}

TEST_F(FrmTbPessoaTeste, UsuarioSemDireitoDeIncluirNemDeExcluir) {
    // With UsuarioAdmin at "0", the user's rights come from TbAlcada.
    UsuarioAdmin = QStringLiteral("0");
    // User 001 may open and alter people here but may not include or delete them.
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar, Incluir, Alterar, Excluir) "
                                   "values ('001', 'FrmTbPessoa', '1', '0', '1', '0')"));
    ScriptMensagens msgs;
    novoComNome(QStringLiteral("FULANO"));
    clica("CmdGrava");
    // The refusal starts with a line holding the user's name, followed by the reason.
    EXPECT_EQ(msgs.ultima(), QStringLiteral("MARIA\nVocê não tem permissão para inclusão nesta tabela."));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbPessoas")), 0);
    // The refused save draws no code and writes nothing. The form stays in inclusion with the
    // typed name, so nothing is lost.
    EXPECT_EQ(contador(), QStringLiteral("<null>"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(caixa("TxtNome_Razao")->text(), QStringLiteral("FULANO"));

    inserePessoa(QStringLiteral("000004"), QStringLiteral("1"), QStringLiteral("BELTRANO"));
    carrega(QStringLiteral("4"));
    msgs.limpa();
    clica("CmdExclui");
    EXPECT_EQ(msgs.ultima(), QStringLiteral("MARIA\nVocê não tem permissão para exclusão nesta tabela."));
    EXPECT_EQ(DaPessoa(QStringLiteral("000004"), QStringLiteral("Nome_Razao")), QStringLiteral("BELTRANO"));
}

TEST_F(FrmTbPessoaTeste, CpfConferidoAoSairDaCaixa) {
    // A person of type 3 already holding the CPF 52998224725. It is used below to show that the
    // duplicate check looks across every kind of person.
    inserePessoa(QStringLiteral("000050"), QStringLiteral("3"), QStringLiteral("AUTONOMO"), QStringLiteral("52998224725"));
    novoComNome(QStringLiteral("FULANO"));
    ScriptMensagens msgs;

    // A CPF with a wrong check digit gives exactly one message, and the focus is kept in the CPF
    // box.
    sai(ctl("MskCpf"), QStringLiteral("11144477736"));
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.mostradas[0].texto, QStringLiteral("CPF inválido"));
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbInformation));
    EXPECT_EQ(msgs.mostradas[0].titulo, form->windowTitle());
    EXPECT_EQ(foco(), ctl("MskCpf"));

    // Leaving for Limpar, Voltar or the name box does not check.
    msgs.limpa();
    // Leaving the CPF box for Limpar, Voltar or the name box shows no message, so the clerk can
    // abandon a bad CPF.
    for (const char* destino : {"CmdLimpa", "CmdRetorna", "TxtNome_Razao"}) {
        ctl("MskCpf")->setFocus();
        ctl(destino)->setFocus();
        EXPECT_EQ(foco(), ctl(destino));
    }
    EXPECT_EQ(msgs.textos(), QStringList());

    // The CPF of an autonomous professional is a duplicate (any kind counts).
    caixa("MskCpf")->clear();
    sai(ctl("MskCpf"), QStringLiteral("52998224725"));
    // The message names the code of the row that already holds the CPF, here 000050, the type 3
    // person.
    EXPECT_EQ(msgs.ultima(), QStringLiteral("ATENÇÃO - Já existe registro cadastrado com este mesmo dado: 000050\n"
                                            "Duplicação não permitida!"));
    EXPECT_EQ(msgs.mostradas.last().titulo, QStringLiteral("Duplicidade de Dados não Autorizada"));
    EXPECT_EQ(foco(), ctl("MskCpf"));

    // Allowed by the parameter: asked, No keeps the clerk in the box, Yes goes on.
    PermiteCpfDuplicado = true;
    msgs.limpa();
    // responde queues the answer the next question gets. No keeps the focus in the CPF box.
    msgs.responde({vbNo});
    // Tab leaves the box again, so the check runs again for each answer.
    Tecla(ctl("MskCpf"), Qt::Key_Tab);
    EXPECT_EQ(msgs.ultima(), QStringLiteral("ATENÇÃO - Já existe registro cadastrado com este mesmo dado: 000050\n"
                                            "Deseja continuar assim mesmo ?"));
    EXPECT_EQ(foco(), ctl("MskCpf"));
    msgs.responde({vbYes});
    Tecla(ctl("MskCpf"), Qt::Key_Tab);
    EXPECT_NE(foco(), ctl("MskCpf"));
    clica("CmdGrava");
    // Two rows now share the CPF: the type 3 person and the new one.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbPessoas where CPF = '52998224725'")), 2);
}

TEST_F(FrmTbPessoaTeste, NomeRepetidoConferidoAoSairMenosParaUmBotao) {
    // A firm (tipo 2) named FULANO. The name typed as "fulano" below is compared after
    // uppercasing, and across kinds of person.
    inserePessoa(QStringLiteral("000007"), QStringLiteral("2"), QStringLiteral("FULANO"));
    ScriptMensagens msgs;
    clica("CmdNovo");
    sai(ctl("TxtNome_Razao"), QStringLiteral("fulano"));
    EXPECT_EQ(msgs.ultima(), QStringLiteral("ATENÇÃO - Já existe registro cadastrado com este mesmo dado: 000007\n"
                                            "Duplicação não permitida!"));
    EXPECT_EQ(foco(), ctl("TxtNome_Razao"));

    // Straight to Gravar from the name box: no check, as the clerk chose.
    msgs.limpa();
    // Going straight from the name box to Gravar skips the duplicate check. A second FULANO is
    // saved with no message.
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbPessoas where Nome_Razao = 'FULANO'")), 2);
}

TEST_F(FrmTbPessoaTeste, NomesComApostrofoAcentoEBarraGravadosComoDigitados) {
    // The name holds a quote mark, backslashes, accents, and the percent and underscore
    // characters.
    const QString nome = QStringLiteral("D'ÁVILA \\ SÃO JOÃO \\' ÇÃ %_");
    novoComNome(QString());
    caixa("TxtNome_Razao")->setText(nome);  // pasted: the keyboard filter never sees it
    caixa("TxtNome_Mae")->setText(QStringLiteral("MÃE D'ÁGUA\\"));
    ScriptMensagens msgs;
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    // Both names are stored exactly as entered, with every special character kept.
    EXPECT_EQ(DaPessoa(QStringLiteral("000001"), QStringLiteral("Nome_Razao")), nome);
    EXPECT_EQ(DaPessoa(QStringLiteral("000001"), QStringLiteral("NomeMae")), QStringLiteral("MÃE D'ÁGUA\\"));

    // The duplicate check of such a name finds it.
    clica("CmdNovo");
    caixa("TxtNome_Razao")->setText(nome);
    ctl("TxtNome_Razao")->setFocus();
    Tecla(ctl("TxtNome_Razao"), Qt::Key_Tab);
    EXPECT_TRUE(msgs.mostrou(QStringLiteral("Já existe registro cadastrado com este mesmo dado: 000001")));

    botao("CmdLimpa")->click();
    botao("CmdLimpa")->click();
    carrega(QStringLiteral("1"));
    // Loaded again, the name shows exactly as it was entered.
    EXPECT_EQ(caixa("TxtNome_Razao")->text(), nome);
}

TEST_F(FrmTbPessoaTeste, ExclusaoRecusadaPorQuemUsaAPessoa) {
    inserePessoa(QStringLiteral("000001"), QStringLiteral("1"), QStringLiteral("DONO"));
    inserePessoa(QStringLiteral("000002"), QStringLiteral("1"), QStringLiteral("PRODUTOR"));
    // Person 000001 is used by a property unit and by a collection document. Person 000002 is used
    // by a rural property row of tipo 1.
    TestDb::executa({QStringLiteral("insert into TbUndImobiliaria (CCI, CodPessoa) values ('000123', '000001')"),
                     QStringLiteral("insert into TbDam (DAM, Contribuinte) values ('00000077', '000001')"),
                     QStringLiteral("insert into TbPropriedadeR (CodPropriedade, CodPessoa, TipoPessoa) "
                                    "values ('P1', '000002', '1')")});
    ScriptMensagens msgs;
    carrega(QStringLiteral("1"));
    clica("CmdExclui");
    ASSERT_EQ(msgs.mostradas.size(), 1);
    // The refusal lists each table that uses the person with its key, one per line, after the two
    // fixed lines.
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Este registro está sendo utilizado por outra tabela.\n"
                                            "Exclusão não permitida por violar a integridade relacional dos dados!\n"
                                            "Unidade Imobiliária: 000123\nDocumento de Arrecadação: 00000077"));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Exclusão de Registros"));
    EXPECT_EQ(DaPessoa(QStringLiteral("000001"), QStringLiteral("Nome_Razao")), QStringLiteral("DONO"));
    // After the refusal the form is back to navigating, and the person is kept.
    navegando();

    msgs.limpa();
    carrega(QStringLiteral("2"));
    clica("CmdExclui");
    EXPECT_TRUE(msgs.ultima().endsWith(QStringLiteral("\nPropriedade Rural - Brenthalia")));
    EXPECT_EQ(DaPessoa(QStringLiteral("000002"), QStringLiteral("Nome_Razao")), QStringLiteral("PRODUTOR"));

    // A database without the sibling system's tables has no such dependants.
    TestDb::executa({QStringLiteral("delete from TbPropriedadeR"), QStringLiteral("drop table TbConcessao")});
    msgs.limpa();
    // The Yes for the confirmation question is queued before the click that asks it.
    msgs.responde({vbYes});
    carrega(QStringLiteral("2"));
    clica("CmdExclui");
    // TbConcessao is recreated with its columns and key right after the click.
    TestDb::executa(QStringLiteral("create table TbConcessao (CodPessoa VARCHAR(6) NULL, TipoPessoa CHAR(1) NULL, "
                                   "CodFeira VARCHAR(10) NULL, KEY CodPessoa (CodPessoa))"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    // DaPessoa gives "<nenhum>" when the code has no row: the person is gone.
    EXPECT_EQ(DaPessoa(QStringLiteral("000002"), QStringLiteral("Nome_Razao")), QStringLiteral("<nenhum>"));
}

TEST_F(FrmTbPessoaTeste, CodigoDeOutroTipoNaoEAchadoELimparVolta) {
    inserePessoa(QStringLiteral("000003"), QStringLiteral("2"), QStringLiteral("FIRMA"));
    // "3" is padded to 000003, but that code belongs to a firm. It is not loaded, and the form
    // moves to inclusion with the code fixed and the focus on Novo.
    sai(codigo(), QStringLiteral("3"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("000003"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(foco(), botao("CmdNovo"));
    EXPECT_FALSE(codigo()->isEnabled());
    EXPECT_EQ(caixa("TxtNome_Razao")->text(), QString());
    EXPECT_EQ(ligados(), lista({"CmdNovo", "CmdConsulta", "CmdRetorna"}));
    // Voltar abandons that inclusion and returns to navigating.
    clica("CmdRetorna");
    navegando();

    // A person being altered: Limpar gives the alteration up. The fields are
    // emptied and closed, the code stays in its box, which takes the focus,
    // and nothing is left for Gravar.
    inserePessoa(QStringLiteral("000004"), QStringLiteral("1"), QStringLiteral("PESSOA"));
    // 000004 is a natural person, so leaving the code box loads it.
    sai(codigo(), QStringLiteral("4"));
    EXPECT_EQ(caixa("TxtNome_Razao")->text(), QStringLiteral("PESSOA"));
    clica("CmdEdita");
    clica("CmdLimpa");
    EXPECT_EQ(caixa("TxtNome_Razao")->text(), QString());
    EXPECT_FALSE(caixa("TxtNome_Razao")->isEnabled());
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("000004"));
    // After Limpar the mode is Nenhum, not Alteracao. The code stays shown, and the stored row is
    // untouched.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    EXPECT_EQ(ligados(), lista({"CmdNovo", "CmdConsulta", "CmdRetorna"}));
    EXPECT_EQ(foco(), codigo());
    EXPECT_EQ(DaPessoa(QStringLiteral("000004"), QStringLiteral("Nome_Razao")), QStringLiteral("PESSOA"));
}

// Consulta looks for the form's own record wherever the focus stands: its
// button pressed without taking the focus (by its key, as a shortcut does)
// while another button holds it still lists natural persons only and
// answers with the one chosen.
TEST_F(FrmTbPessoaTeste, ConsultaSemFocoNoBotaoProcuraOProprioRegistro) {
    inserePessoa(QStringLiteral("000011"), QStringLiteral("1"), QStringLiteral("MARIA"));
    inserePessoa(QStringLiteral("000012"), QStringLiteral("2"), QStringLiteral("MARIA"));  // a firm: not listed
    pesquisaPessoa.nome = QStringLiteral("MARIA");
    // The focus is put on Voltar and the events are processed, so another button really holds the
    // focus.
    botao("CmdRetorna")->setFocus();
    QApplication::processEvents();
    // click() presses Consulta without moving the focus, as a keyboard shortcut would.
    botao("CmdConsulta")->click();
    reativa();
    // Exactly one search, restricted to natural persons, whose answer is loaded into the form.
    EXPECT_EQ(pesquisaPessoa.aberturas, 1);
    EXPECT_EQ(pesquisaPessoa.pessoas, PessoasPesquisadas::Fisicas);
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("000011"));
    EXPECT_EQ(caixa("TxtNome_Razao")->text(), QStringLiteral("MARIA"));
}

TEST_F(FrmTbPessoaTeste, LetraNaCaixaDeCodigoAbreAPesquisaDePessoas) {
    inserePessoa(QStringLiteral("000011"), QStringLiteral("1"), QStringLiteral("MARIA"));
    inserePessoa(QStringLiteral("000012"), QStringLiteral("2"), QStringLiteral("MARIA"));  // a firm: not listed
    pesquisaPessoa.nome = QStringLiteral("MARIA");
    codigo()->setFocus();
    // A letter typed into the code box opens the person search. The search receives the letter
    // uppercased as its key.
    Digita(codigo(), QStringLiteral("m"));
    reativa();
    EXPECT_EQ(pesquisaPessoa.aberturas, 1);
    EXPECT_EQ(pesquisaPessoa.pessoas, PessoasPesquisadas::Fisicas);
    EXPECT_EQ(pesquisaPessoa.tecla, QStringLiteral("M"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("000011"));
    EXPECT_EQ(caixa("TxtNome_Razao")->text(), QStringLiteral("MARIA"));
    // The chosen person is loaded in alteration mode, as a typed code would be.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
}

// The background of a box as it is painted on the screen: the colour most
// of its inside shows.
QColor FundoVisto(QWidget* caixa) {
    // grab renders the widget even when it is not on screen. A 3-pixel margin on each side is
    // skipped, so the frame is not counted.
    const QImage img = caixa->grab().toImage();
    QHash<QRgb, int> vezes;
    // For a 120×24 box, x runs 3..116 and y 3..20, so 114×18 = 2052 pixels are counted.
    for (int y = 3; y < img.height() - 3; ++y)
        for (int x = 3; x < img.width() - 3; ++x) ++vezes[img.pixel(x, y)];
    // maisVisto starts at 0, whose count is 0 unless black was seen, so the first colour found
    // replaces it. A colour takes over only with a strictly higher count, so on a tie the colour
    // met first in the hash wins. A box under 7 pixels wide or high has no inner pixels and gives
    // black.
    QRgb maisVisto = 0;
    for (auto i = vezes.cbegin(); i != vezes.cend(); ++i)
        if (i.value() > vezes.value(maisVisto)) maisVisto = i.key();
    return QColor(maisVisto);
}

// After Gravar the boxes are disabled and look disabled on the screen, the
// one that last had the focus too: none is painted as an enabled box is, and
// the only box painted with the focus colour is the code box, which holds the
// focus. A click into the name box and a letter then reach the box that shows
// the focus, and nothing else: the letter opens the search from the code box.
TEST_F(FrmTbPessoaTeste, AposGravarATeclaVaiParaACaixaQueMostraOFoco) {
    ScriptMensagens msgs;
    clica("CmdNovo");
    sai(ctl("TxtNome_Razao"), QStringLiteral("ana"));
    // The nature box is entered and left with nothing typed, which keeps the default nature.
    sai(ctl("CboNaturezaJuridica"), QString());
    // The focus goes back to the name box, so it is the last box with the focus before the mouse
    // click on Gravar.
    ctl("TxtNome_Razao")->setFocus();
    QTest::mouseClick(botao("CmdGrava"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(msgs.textos(), QStringList());
    ASSERT_EQ(DaPessoa(QStringLiteral("000001"), QStringLiteral("Nome_Razao")), QStringLiteral("ANA"));

    // The colours an enabled box, a box with the focus and a disabled box are
    // painted with, as the style paints them.
    QLineEdit amostra;
    amostra.resize(120, 24);
    const QColor habilitada = FundoVisto(&amostra);
    amostra.setEnabled(false);
    const QColor desabilitada = FundoVisto(&amostra);
    // If the style painted both states alike, the comparisons below would prove nothing, so the
    // test stops here.
    ASSERT_NE(habilitada, desabilitada);
    ASSERT_NE(CorFoco(), desabilitada);

    QWidget* comFoco = QApplication::focusWidget();
    ASSERT_TRUE(comFoco);
    // The focus may rest on the code combo's inner line edit. It is counted as the combo itself.
    if (comFoco->parentWidget() == codigo()) comFoco = codigo();
    EXPECT_EQ(comFoco, codigo());
    QStringList comoHabilitadas, mostramFoco;
    int desabilitadas = 0;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        auto* combo = qobject_cast<QComboBox*>(w);
        // Only line edits and editable combos are examined, since those are the boxes painted with
        // a background.
        if (!qobject_cast<QLineEdit*>(w) && !(combo && combo->isEditable())) continue;
        // Unnamed children and those named with the qt_ prefix belong to other widgets, not to the
        // form's own boxes.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (!w->isVisibleTo(form)) continue;
        const QColor visto = FundoVisto(w);
        if (!w->isEnabled()) {
            ++desabilitadas;
            // Each disabled box painted in any other colour is recorded with that colour, so a
            // failure shows what was painted.
            if (visto != desabilitada) comoHabilitadas << w->objectName() + ' ' + visto.name();
        }
        // Every box painted with the focus colour is listed, whether enabled or not. Only
        // CboCodigo may appear.
        if (visto == CorFoco()) mostramFoco << w->objectName();
    }
    // More than ten disabled boxes must be found, so the check covers the form and not a few stray
    // boxes.
    EXPECT_GT(desabilitadas, 10);
    EXPECT_EQ(comoHabilitadas, QStringList());
    EXPECT_EQ(mostramFoco, QStringList{QStringLiteral("CboCodigo")});

    // The clerk clicks where the name is and types a letter.
    pesquisaPessoa.nome = QStringLiteral("ANA");
    // The click lands on the disabled name box. The focus must stay in the code box, possibly on
    // its inner line edit.
    QTest::mouseClick(caixa("TxtNome_Razao"), Qt::LeftButton);
    QApplication::processEvents();
    QWidget* recebe = QApplication::focusWidget();
    ASSERT_TRUE(recebe);
    if (recebe->parentWidget() == codigo()) recebe = codigo();
    EXPECT_EQ(recebe, codigo());
    // The key goes to whatever holds the focus. It opens the search from the code box, and the
    // answer ANA is loaded.
    Tecla(QApplication::focusWidget(), Qt::Key_A);
    reativa();
    EXPECT_EQ(pesquisaPessoa.aberturas, 1);
    EXPECT_EQ(pesquisaPessoa.pessoas, PessoasPesquisadas::Fisicas);
    EXPECT_EQ(caixa("TxtNome_Razao")->text(), QStringLiteral("ANA"));
}

TEST_F(FrmTbPessoaTeste, EnderecoTomadoDeUmaUnidadeDoMunicipio) {
    novoComNome(QStringLiteral("MORADOR"));
    auto* chk = ctl<QCheckBox>("ChkLocalizacao");
    EXPECT_TRUE(ctl("FreEndereco")->isEnabled());
    EXPECT_FALSE(ctl("CmdImovel")->isEnabled());
    // Ticking closes the address frame, opens the unit search button and moves the focus to it.
    chk->setFocus();
    chk->click();
    EXPECT_FALSE(ctl("FreEndereco")->isEnabled());
    EXPECT_TRUE(ctl("CmdImovel")->isEnabled());
    EXPECT_EQ(foco(), ctl("CmdImovel"));

    pesquisaImovel.celulas = CelulasUnidade000123();
    pesquisaImovel.cidade = QStringLiteral("VILA SERENA");
    clica("CmdImovel");
    reativa();
    EXPECT_EQ(pesquisaImovel.aberturas, 1);
    EXPECT_EQ(ctl<QLabel>("LblCodigo_Imovel")->text(), QStringLiteral("000123"));
    EXPECT_EQ(caixa("TxtSetor")->text(), QStringLiteral("CENTRO"));
    EXPECT_EQ(caixa("TxtLogradouro")->text(), QStringLiteral("RUA A QUADRA DOZE"));
    EXPECT_EQ(caixa("TxtNumero")->text(), QStringLiteral("100"));
    // The complement combines the unit's complement with its lot, and the CEP appears through its
    // mask.
    EXPECT_EQ(caixa("TxtComplemento")->text(), QStringLiteral("FUNDOS Lt. 007"));
    EXPECT_EQ(caixa("TxtCidade")->text(), QStringLiteral("VILA SERENA"));
    EXPECT_EQ(combo("CboUf")->currentText(), QStringLiteral("MG"));
    EXPECT_EQ(caixa("MskCep")->displayText(), QStringLiteral("35-000-100"));

    // Unticking gives the address back to the clerk, as it is.
    chk->click();
    EXPECT_TRUE(ctl("FreEndereco")->isEnabled());
    EXPECT_FALSE(ctl("CmdImovel")->isEnabled());
    EXPECT_EQ(caixa("TxtLogradouro")->text(), QStringLiteral("RUA A QUADRA DOZE"));
    // The box is ticked again before the save, so CCI 000123 and Localizacao 1 are stored with the
    // copied address.
    chk->click();
    clica("CmdGrava");
    EXPECT_EQ(DaPessoa(QStringLiteral("000001"), QStringLiteral("CCI")), QStringLiteral("000123"));
    EXPECT_EQ(DaPessoa(QStringLiteral("000001"), QStringLiteral("Localizacao")), QStringLiteral("1"));
    EXPECT_EQ(DaPessoa(QStringLiteral("000001"), QStringLiteral("Cep")), QStringLiteral("35000100"));
    EXPECT_EQ(DaPessoa(QStringLiteral("000001"), QStringLiteral("Complemento")), QStringLiteral("FUNDOS Lt. 007"));

    // Loaded: the unit and the ticked box are shown; the search waits for Alterar.
    carrega(QStringLiteral("1"));
    // The loaded person shows the ticked box and the unit. The search opens only after Edita.
    EXPECT_TRUE(chk->isChecked());
    EXPECT_EQ(ctl<QLabel>("LblCodigo_Imovel")->text(), QStringLiteral("000123"));
    EXPECT_FALSE(ctl("CmdImovel")->isEnabled());
    clica("CmdEdita");
    EXPECT_TRUE(ctl("CmdImovel")->isEnabled());
    EXPECT_FALSE(ctl("FreEndereco")->isEnabled());
}

TEST_F(FrmTbPessoaTeste, ExtratoDoContribuinteImpresso) {
    inserePessoa(QStringLiteral("000001"), QStringLiteral("1"), QStringLiteral("MARIA DA SILVA"));
    inserePessoa(QStringLiteral("000002"), QStringLiteral("1"), QStringLiteral("OUTRA PESSOA"));
    // insert ignore keeps the revenue codes in place if the prepared register already has them.
    TestDb::executa({QStringLiteral("insert ignore into TbReceitas (Receita, Descricao, Sigla) values "
                                    "('001', 'IPTU', 'IPTU'), ('007', 'TAXA', 'TL')"),
                     QStringLiteral("insert into TbParcelasDam (Dam, Parcela, Contribuinte, Exercicio, Receita, Valor, "
                                    "Vencimento, Valor_pago, Data_Pagamento, ValidoParaPagto, SimulacaoLancamento) values "
                                    "('00000101', '01', '000001', '2024', '001', 150.25, '2024-04-10', 150.25, "
                                    "'2024-04-08', 'S', NULL),"
                                    "('00000101', '02', '000001', '2024', '001', 1234.50, '2024-05-10', 0, NULL, 'S', NULL),"
                                    "('00000102', '00', '000002', '2024', '007', 77.77, '2024-05-10', 0, NULL, 'S', NULL),"
                                    "('00000103', '00', '000001', '2025', '007', 999.99, '2025-05-10', 0, NULL, 'S', 'S')")});
    carrega(QStringLiteral("1"));
    // Item 0 of the print menu is the taxpayer's statement.
    ctl<QComboBox>("CboImprimir")->setCurrentIndex(0);
    ScriptMensagens msgs;
    clica("CmdImprimir");
    reativa();
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_EQ(visualizador.chamador, QStringLiteral("FrmTbPessoa"));
    const QString texto = visualizador.linhas.join('\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("PREFEITURA MUNICIPAL DE VILA SERENA"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("EXTRATO DE TRIBUTOS DO CONTRIBUINTE")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Contribuinte: 000001 - MARIA DA SILVA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("2024 00000101 01 IPTU 10/04/2024 150,25 150,25 08/04/2024 PAGA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("2024 00000101 02 IPTU 10/05/2024 1.234,50 0,00")));
    // Only the two 2024 instalments of 000001 count. The billed total is 150,25 + 1.234,50 =
    // 1.384,75 and the paid total is 150,25. The 77,77 and 999,99 rows are left out.
    EXPECT_TRUE(texto.contains(QStringLiteral("Totais: 1.384,75 150,25")));
    EXPECT_FALSE(texto.contains(QStringLiteral("00000102")));  // another taxpayer's
    EXPECT_FALSE(texto.contains(QStringLiteral("00000103")));  // a simulated assessment
    // The statement ends with the version line.
    EXPECT_TRUE(texto.contains(QStringLiteral("Quorvane Versão 5.2.0")));

    // A taxpayer without instalments: an empty statement, no error.
    carrega(QStringLiteral("2"));
    TestDb::executa(QStringLiteral("delete from TbParcelasDam where Contribuinte = '000002'"));
    ctl<QComboBox>("CboImprimir")->setCurrentIndex(0);
    clica("CmdImprimir");
    reativa();
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(visualizador.aberturas, 2);
    EXPECT_TRUE(visualizador.linhas.join('\n').contains(QStringLiteral("Totais: 0,00 0,00")))
        << qPrintable(visualizador.linhas.join('\n'));

    // A report file that is not there: one message, no viewer.
    RelatorioExtratoPessoaSintetico = QStringLiteral("naoexiste.rpt");
    clica("CmdImprimir");
    // This is the first message of the whole test, so the size is 1.
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_TRUE(msgs.ultima().startsWith(QStringLiteral("Erro na impressão. Avise ao funcionário mais próximo.\n")));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Impressão do DUAM"));
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbCritical));
    EXPECT_EQ(visualizador.aberturas, 2);
}

// The registration sheet of the person shown, read back from its PDF: the
// record as stored, the coded lists by their descriptions, no one else's.
TEST_F(FrmTbPessoaTeste, EspelhoDoCadastroImpresso) {
    // The person is inserted directly, with doubled quote marks and a 29 February birth date, a
    // leap day.
    TestDb::executa(QStringLiteral(
        "insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, CPF, RG, OrgaoEmissoRG, UfOrgao_Emissor, NomeMae, "
        "DataNascimento, EstadoCivil, Sexo, TipoLogra, Logradouro, Numero, Complemento, Bairro, Cidade, Uf, Cep, "
        "Telefone, Email, NaturezaJuridica) values ('000001', '1', 'JOÃO D''ÁVILA', '12345678909', 'MG1234567', "
        "'SSP', 'MG', 'ANA D''ÁVILA', '1980-02-29', '2', '1', 'RUA', 'DAS FLORES', '100', 'APTO 2', 'CENTRO', "
        "'VILA SERENA', 'MG', '35000100', '(31) 3333-4444', 'joao@exemplo.com.br', '4081')"));
    inserePessoa(QStringLiteral("000002"), QStringLiteral("1"), QStringLiteral("OUTRA PESSOA"));
    ScriptMensagens msgs;
    carrega(QStringLiteral("1"));
    imprime("2 - Espelho do Cadastro");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_EQ(visualizador.chamador, QStringLiteral("FrmTbPessoa"));
    const QString texto = visualizador.linhas.join('\n');
    // The sheet shows the CPF formatted with dots, sex 1 and civil state 2 by their descriptions,
    // and the nature with its description.
    for (const char* t : {"PREFEITURA MUNICIPAL DE VILA SERENA", "ESPELHO DO CADASTRO - PESSOA FÍSICA",
                          "Código: 000001", "Nome: JOÃO D'ÁVILA", "CPF: 123.456.789-09", "Identidade: MG1234567 SSP MG",
                          "Nascimento: 29/02/1980", "Sexo: Masculino", "Estado civil: Casado(a)",
                          "Nome da mãe: ANA D'ÁVILA", "Natureza Jurídica: 4081 - Contribuinte Individual",
                          "Endereço: RUA DAS FLORES, 100, APTO 2", "Bairro: CENTRO - VILA SERENA/MG",
                          "E-mail: joao@exemplo.com.br", "Código do contribuinte: 000001 - Quorvane Versão 5.2.0"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(texto);
    // The other person's data must not appear on the sheet.
    EXPECT_FALSE(texto.contains(QStringLiteral("OUTRA PESSOA")));

    // A report file that is not there: told with its error, nothing shown.
    PastaRelatorios = QStringLiteral("/nao/existe/");
    imprime("2 - Espelho do Cadastro");
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_TRUE(msgs.mostradas[0].texto.startsWith(QStringLiteral("Ocorreu o erro "))) << qPrintable(msgs.ultima());
    EXPECT_EQ(msgs.mostradas[0].titulo, form->windowTitle());
    EXPECT_EQ(visualizador.aberturas, 1);
}

// The negative certificate: refused without a CPF (there is no key), else
// issued on the certificate screen, which opens with the person's CPF as its
// key: the clerk gives the purpose, and the certificate is numbered, stored
// and printed.
TEST_F(FrmTbPessoaTeste, CertidaoNegativaEmitidaPelaTelaDeCertidoes) {
    inserePessoa(QStringLiteral("000001"), QStringLiteral("1"), QStringLiteral("MARIA DA SILVA"), QStringLiteral("12345678909"));
    // A person stored with an empty CPF.
    inserePessoa(QStringLiteral("000002"), QStringLiteral("1"), QStringLiteral("SEM DOCUMENTO"));
    RelatorioCndPessoa = QStringLiteral("cndp.rpt");
    RelatorioCndImovel = QStringLiteral("cndi.rpt");
    ScriptMensagens msgs;
    carrega(QStringLiteral("2"));
    // The refusal holds whether duplicate CPFs are allowed or not. Two tries give two identical
    // critical messages.
    for (const bool duplicados : {true, false}) {
        PermiteCpfDuplicado = duplicados;
        imprime("3 - Certidão Negativa");
    }
    // The parameter is reset before the expectations, so a failing one cannot leave it set.
    PermiteCpfDuplicado = false;
    ASSERT_EQ(msgs.mostradas.size(), 2);
    for (const MensagemMostrada& m : msgs.mostradas) {
        EXPECT_EQ(m.texto, QStringLiteral("Para emissão da certidão, o contribuinte deve possuir um CPF"));
        EXPECT_EQ(m.titulo, QStringLiteral("Emissão de Certidão Negativa"));
        EXPECT_EQ(m.icone(), int(vbCritical));
    }
    // A refused certificate stores nothing.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbCertidao")), 0);

    msgs.limpa();
    carrega(QStringLiteral("1"));
    QString chave, descricao;
    bool porCpf = false, processavel = false;
    // The lambda is queued before imprime and runs from the event loop once the certificate screen
    // is open. It records what the screen opened with, then sets the purpose, processes and closes
    // the screen.
    QTimer::singleShot(0, [&] {
        QWidget* certidao = Forms::instancia(QStringLiteral("FrmCertidao"));
        // This ASSERT returns from the lambda only. The empty chave and descricao then fail the
        // checks below.
        ASSERT_TRUE(certidao) << "a tela de certidões não abriu";
        chave = certidao->findChild<QComboBox*>(QStringLiteral("CboChave"))->currentText();
        porCpf = certidao->findChild<QRadioButton*>(QStringLiteral("OptDoc_1"))->isChecked();
        descricao = certidao->findChild<QLabel*>(QStringLiteral("LblDescricao"))->text();
        auto* processa = certidao->findChild<QPushButton*>(QStringLiteral("CmdProcessa"));
        processavel = processa->isEnabled();
        certidao->findChild<QComboBox*>(QStringLiteral("CboFinalidade"))->setCurrentText(QStringLiteral("Licitação"));
        processa->click();
        certidao->close();
    });
    imprime("3 - Certidão Negativa");
    // The screen opened keyed by the person's CPF, with the CPF option chosen and the person's
    // name shown.
    EXPECT_EQ(chave, QStringLiteral("12345678909"));
    EXPECT_TRUE(porCpf);
    EXPECT_EQ(descricao, QStringLiteral("MARIA DA SILVA"));
    EXPECT_TRUE(processavel);
    // The only message is the result, NEGATIVA.
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Certidão NEGATIVA")});
    // The stored certificate: number 0000001, CPF, taxpayer, type C, result and purpose, joined by
    // '|'.
    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', Numero, CPF, Contribuinte, Tipo, Resultado, Finalidade) as L "
                                    "from TbCertidao"),
                     QStringLiteral("L")),
              QStringLiteral("0000001|12345678909|000001|C|NEGATIVA|Licitação"));
    EXPECT_EQ(visualizador.aberturas, 1);
    // The viewer was called by the certificate screen, not by this form.
    EXPECT_EQ(visualizador.chamador, QStringLiteral("FrmCertidao"));
    const QString texto = visualizador.linhas.join('\n');
    // The printed validation code must match the one stored with the certificate.
    const QString validacao = Coluna(QStringLiteral("select Validacao from TbCertidao"), QStringLiteral("Validacao"));
    for (const QString& t : {QStringLiteral("CERTIDÃO NEGATIVA DE DÉBITOS"), QStringLiteral("Certidão nº 0000001"),
                             QStringLiteral("Contribuinte: 000001 - MARIA DA SILVA"),
                             QStringLiteral("Código de validação: ") + validacao})
        EXPECT_TRUE(texto.contains(t)) << qPrintable(t) << "\n" << qPrintable(texto);
    // After it closes, the certificate screen is no longer found.
    EXPECT_FALSE(Forms::instancia(QStringLiteral("FrmCertidao")));
}

}  // namespace
