// The operating-licence screen driven as a clerk does: the taxpayer looked
// up (and refused without a registration), licences issued with numbers from
// their counter, altered, removed by their own number, refused before a
// number is drawn, and printed to PDF; the construction-licence and AIDF
// screens with their searches.
#include "core/EstadosForm.h"
#include "core/FormatoSql.h"
#include "licences/Licences.h"
#include "support/AbreForm.h"
#include "support/TextoInteiro.h"
#include "taxpayers/PessoasTeste.h"
#include "support/Digita.h"

#include <QTableView>

namespace {

class FrmAlvaraTeste : public ::testing::Test {
protected:
    // Runs once for the suite. The licence screens are registered, and the person search, the
    // property search and the report viewer are replaced by simulated ones that the tests set up
    // and read back.
    static void SetUpTestSuite() {
        RegistraFormsLicences();
        Forms::registra(QStringLiteral("FrmPesqPessoa"), [] { return new FrmPesqPessoaSimulado; });
        Forms::registra(QStringLiteral("FrmPesqCCI"), [] { return new FrmPesqCCISimulado; });
        RegistraVisualizadorSimulado();
    }
    void SetUp() override {
        // Each test starts from these six tables emptied and seeded again.
        TestDb::limpa({QStringLiteral("TbPessoas"), QStringLiteral("TbAlvarasContrib"), QStringLiteral("TbAlvarasEAutorizacoes"),
                       QStringLiteral("TbCodigos"), QStringLiteral("TbAlcada"), QStringLiteral("TbAtividadeContribuinte")});
        // The counter is at 000041, so the next licence drawn is 000042. Taxpayers 000010 and
        // 000011 have municipal registrations, and 000123 has none. Type 11 is the operating
        // licence and draws numbers, while type 01, the AIDF, does not. Number 000045 exists
        // twice: as an AIDF of 000010 and as an operating licence of 000011.
        TestDb::executa(
            {QStringLiteral("insert into TbCodigos (AlvaraFuncionamento) values ('000041')"),
             QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, Fantasia, InscricaoMunicipal) values "
                            "('000010', '2', 'PADARIA BOM PAO LTDA', 'BOM PAO', '1234567'),"
                            " ('000011', '2', 'OUTRA FIRMA LTDA', NULL, '7654321'),"
                            " ('000123', '2', 'FIRMA SEM INSCRICAO', NULL, NULL)"),
             QStringLiteral("insert into TbAlvarasEAutorizacoes (Codigo, Descricao, GeraNumero, UltimoNumero) values "
                            "('11', 'ALVARA DE FUNCIONAMENTO', '1', 0), ('01', 'AIDF', '0', 0)"),
             QStringLiteral("insert into TbAlvarasContrib (Contribuinte, CodigoDoc, NumeroDoc, Emissao, Validade, "
                            "Solicitacao) values ('000010', '01', '000045', '2024-01-02', '2024-12-31', '2024-01-02'),"
                            " ('000011', '11', '000045', '2024-01-02', '2024-12-31', '2024-01-02')")});
        EntraComoAdministradora();
        // Ties the screen to document type 11; the report name and folder are what printing reads.
        CodigoDocAlvara = QStringLiteral("11");
        RelatorioAlvara = QStringLiteral("alvara.rpt");
        PastaRelatorios = QStringLiteral(QUORVANE_REPORTS_DIR) + '/';
        NomePrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE VILA SERENA");
        // The simulated searches and the viewer are reset, so no answers or counts carry over from
        // another test.
        pesquisaPessoa = {};
        pesquisaImovel = {};
        visualizador = {};
        // Every test starts with FrmAlvara open, and a test that wants another screen closes this
        // one first.
        abre("FrmAlvara");
    }
    void abre(const char* nome) { AbreForm(form, QString::fromLatin1(nome)); }
    // Closing alone leaves the widget queued. Sending the deferred deletions destroys it before
    // the next test, and the QPointer then reads null.
    void TearDown() override {
        if (form) form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class T = QWidget>
    T* ctl(const char* nome) const { return ControleDe<T>(form, nome); }
    QLineEdit* caixa(const char* nome) const { return ctl<QLineEdit>(nome); }
    QComboBox* combo(const char* nome) const { return ctl<QComboBox>(nome); }
    QString rotulo(const char* nome) const { return ctl<QLabel>(nome)->text(); }
    // A combo's edit text is cleared first, so the typed code replaces the old one; Tab then
    // leaves the control, which is where the screen looks up what was typed.
    void sai(const char* nome, const QString& texto) {
        QWidget* w = ctl(nome);
        w->setFocus();
        if (auto* c = qobject_cast<QComboBox*>(w)) c->clearEditText();
        Digita(w, texto);
        Tecla(w, Qt::Key_Tab);
    }
    void clica(const char* nome) {
        auto* b = ctl<QPushButton>(nome);
        // A click on a disabled button would do nothing, so the test fails here and names the
        // button.
        ASSERT_TRUE(b->isEnabled()) << nome;
        // Focus moves to the button first, as a mouse click would move it, so the control being
        // left loses focus before the click runs.
        b->setFocus();
        b->click();
    }
    QStringList ligados() const {
        QStringList r;
        // The order is fixed, so tests compare against lists in this order.
        for (const char* n : {"CmdAlteraAlvara", "CmdIncluiAlvara", "CmdImprimeAlvara", "CmdRemoveAlvara"})
            if (ctl(n)->isEnabled()) r << QString::fromLatin1(n);
        return r;
    }
    void data(const char* nome, const QString& digitos) {
        caixa(nome)->clear();
        // setText sends no keys and changes no focus, so the screen judges the date only when a
        // button reads it.
        caixa(nome)->setText(digitos);
    }
    // The taxpayer of the code on screen, and the number box left empty: a new licence.
    void novoAlvara(const QString& contribuinte = QStringLiteral("10")) {
        // The code is typed without its leading zeros, and the screen pads 10 to 000010.
        sai("CboCodigo", contribuinte);
        // Leaving the number box empty starts a new licence.
        sai("CboNumeroAlvara", QString());
    }
    static QString doAlvara(const QString& numero, const QString& coluna) {
        // Only type 11 is looked at, so the AIDF of the same number never answers. A missing row
        // reads as <nenhum>, and dates come back as dd/MM/yyyy.
        return Coluna(QStringLiteral("select * from TbAlvarasContrib where CodigoDoc = '11' and NumeroDoc = '%1'").arg(numero),
                      coluna);
    }
    static QString contador() {
        return Coluna(QStringLiteral("select AlvaraFuncionamento from TbCodigos"), QStringLiteral("AlvaraFuncionamento"));
    }
    // Formatted as the date boxes show it, for comparison with displayText.
    QString hoje() const { return FormataData(QDate::currentDate()); }

    QPointer<QWidget> form;
};

TEST_F(FrmAlvaraTeste, ContribuinteDoCadastroEconomico) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Alvará para Funcionamento"));
    EXPECT_EQ(ligados(), QStringList());
    ScriptMensagens msgs;
    // 9 is not a seeded code, so it is refused and the combo is emptied.
    sai("CboCodigo", QStringLiteral("9"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Código não cadastrado")});
    EXPECT_EQ(combo("CboCodigo")->currentText(), QString());

    msgs.limpa();
    sai("CboCodigo", QStringLiteral("10"));
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(combo("CboCodigo")->currentText(), QStringLiteral("000010"));
    EXPECT_EQ(rotulo("LblNomeContribuinte"), QStringLiteral("PADARIA BOM PAO LTDA"));
    EXPECT_EQ(rotulo("LblFantasia"), QStringLiteral("BOM PAO"));
    EXPECT_EQ(rotulo("LblInscricao"), QStringLiteral("1234567"));
    // Every document of the taxpayer, of any type, in the grid and the number list.
    auto* grade = ctl<QTableView>("DataGrid1");
    // Taxpayer 000010 has only its AIDF 000045, which shows here although it is not an operating
    // licence.
    ASSERT_EQ(LinhasDaGrade(grade), 1);
    EXPECT_EQ(CelulaDaGrade(grade, 0, 0), QStringLiteral("000045"));
    EXPECT_EQ(combo("CboNumeroAlvara")->count(), 1);
    // Pending layout runs first, so the check sees the grid as it is drawn.
    QApplication::processEvents();
    EXPECT_EQ(TextosCortados(form), QStringList());  // the grid's headers and cells whole

    // A taxpayer without a registration: refused, the grid as it was.
    sai("CboCodigo", QStringLiteral("123"));
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Este contribuinte não faz parte do cadastro econômico\n"
                                            "O mesmo não possui inscrição municipal"));
    // Shown with the critical icon.
    EXPECT_EQ(msgs.mostradas[0].icone(), vbCritical);
    // The grid still shows the row of 000010.
    EXPECT_EQ(LinhasDaGrade(grade), 1);

    // The AIDF of the same number is not an operating licence: nothing loads; another
    // taxpayer's licence of that number is told.
    combo("CboCodigo")->clearEditText();
    sai("CboCodigo", QStringLiteral("10"));
    msgs.limpa();
    // The row's number, 000045, is taken as a licence number. The operating licence with that
    // number belongs to 000011, so this is reported and nothing loads.
    EscolheLinhaDaGrade(grade, 0);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(0, 0)).center());
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Atenção. Já existe este mesmo documento cadastrado para outro "
                                                        "contruibuinte: 000011\nFavor informar outro número")});
    msgs.limpa();
    combo("CboNumeroAlvara")->clearEditText();
    // 77 is not a licence of 000010, so it is refused and the box is emptied.
    sai("CboNumeroAlvara", QStringLiteral("77"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Número de Alvará inválido...")});
    EXPECT_EQ(combo("CboNumeroAlvara")->currentText(), QString());
    EXPECT_EQ(ligados(), QStringList{QStringLiteral("CmdIncluiAlvara")});  // ready for a new licence
}

TEST_F(FrmAlvaraTeste, AlvaraNovoNumeradoPeloContador) {
    ScriptMensagens msgs;
    novoAlvara();
    // A new licence is issued and requested today, and is valid until 31 December of the current
    // year.
    EXPECT_EQ(caixa("MskEmissaoAlvara")->displayText(), hoje());
    EXPECT_EQ(caixa("MskDataSolicitacao")->displayText(), hoje());
    EXPECT_EQ(caixa("MskValidadeAlvara")->displayText(),
              QStringLiteral("31/12/%1").arg(QDate::currentDate().year()));
    EXPECT_EQ(ligados(), QStringList{QStringLiteral("CmdIncluiAlvara")});
    sai("TxtHorario", QStringLiteral("8h as 18h"));
    sai("TxtProtocolo", QStringLiteral("p-1"));
    sai("TxtObservacoesAlv", QStringLiteral("primeiro"));
    clica("CmdIncluiAlvara");
    EXPECT_EQ(msgs.textos(), QStringList());
    // 000042 is the seeded counter 000041 plus one, and the counter now holds it.
    EXPECT_EQ(combo("CboNumeroAlvara")->currentText(), QStringLiteral("000042"));
    EXPECT_EQ(contador(), QStringLiteral("000042"));
    EXPECT_EQ(doAlvara(QStringLiteral("000042"), QStringLiteral("Contribuinte")), QStringLiteral("000010"));
    // Text is stored upper-cased.
    EXPECT_EQ(doAlvara(QStringLiteral("000042"), QStringLiteral("Horario")), QStringLiteral("8H AS 18H"));
    EXPECT_EQ(doAlvara(QStringLiteral("000042"), QStringLiteral("Processo")), QStringLiteral("P-1"));
    EXPECT_EQ(doAlvara(QStringLiteral("000042"), QStringLiteral("Observacoes")), QStringLiteral("PRIMEIRO"));
    // After the inclusion the screen is cleared and no action is open.
    EXPECT_EQ(caixa("TxtObservacoesAlv")->text(), QString());
    EXPECT_EQ(ligados(), QStringList());
    EXPECT_FALSE(ctl("MskEmissaoAlvara")->isEnabled());
    // The grid now holds the AIDF and the new licence.
    EXPECT_EQ(LinhasDaGrade(ctl<QTableView>("DataGrid1")), 2);

    // An empty validity or an impossible issue date is refused before a number is drawn.
    clica("CmdLimpa");
    // Tab out of the empty number box starts a new licence again.
    Tecla(ctl("CboNumeroAlvara"), Qt::Key_Tab);
    AtribuiValor(ctl("MskValidadeAlvara"), QString());
    clica("CmdIncluiAlvara");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe a data de validade do documento")});
    // Focus goes to the box that must be fixed.
    EXPECT_EQ(form->focusWidget(), ctl("MskValidadeAlvara"));
    data("MskValidadeAlvara", QStringLiteral("31122030"));
    // Only a day and a month, so no full date.
    data("MskEmissaoAlvara", QStringLiteral("3102"));
    msgs.limpa();
    clica("CmdIncluiAlvara");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe a data de emissão do documento")});
    // The counter is still 000042 and no number is shown, because both refusals came before a
    // number was drawn.
    EXPECT_EQ(contador(), QStringLiteral("000042"));
    EXPECT_EQ(combo("CboNumeroAlvara")->currentText(), QString());

    // The next one follows.
    data("MskEmissaoAlvara", QStringLiteral("02012025"));
    msgs.limpa();
    clica("CmdIncluiAlvara");
    EXPECT_EQ(msgs.textos(), QStringList());
    // An emission date of 02/01/2025 with a validity of 31/12/2030 passes and takes the next
    // number, 000043.
    EXPECT_EQ(doAlvara(QStringLiteral("000043"), QStringLiteral("Validade")), QStringLiteral("31/12/2030"));
}

TEST_F(FrmAlvaraTeste, AlteradoERemovidoPeloProprioNumero) {
    // Two licences of 000010 with the same request day, told apart only by their numbers.
    TestDb::executa(QStringLiteral("insert into TbAlvarasContrib (Contribuinte, CodigoDoc, NumeroDoc, Emissao, Validade, "
                                   "Solicitacao, Horario) values ('000010', '11', '000020', '2024-01-02', '2024-12-31', "
                                   "'2024-01-02', 'MANHA'), ('000010', '11', '000021', '2024-01-02', '2024-12-31', "
                                   "'2024-01-02', 'TARDE')"));
    ScriptMensagens msgs;
    sai("CboCodigo", QStringLiteral("10"));
    // 20 is padded to 000020, and that licence is loaded.
    sai("CboNumeroAlvara", QStringLiteral("20"));
    EXPECT_EQ(combo("CboNumeroAlvara")->currentText(), QStringLiteral("000020"));
    EXPECT_EQ(caixa("TxtHorario")->text(), QStringLiteral("MANHA"));
    // An existing licence can be altered, printed or removed, but not included again.
    EXPECT_EQ(ligados(), (QStringList{"CmdAlteraAlvara", "CmdImprimeAlvara", "CmdRemoveAlvara"}));
    EXPECT_FALSE(ctl("MskEmissaoAlvara")->isEnabled());

    clica("CmdAlteraAlvara");
    // In alteration the include button saves the changes.
    EXPECT_EQ(ligados(), QStringList{QStringLiteral("CmdIncluiAlvara")});
    data("MskValidadeAlvara", QStringLiteral("01012024"));  // before the issue
    clica("CmdIncluiAlvara");
    // A validity before the emission date is refused with its own message.
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Data de validade do documento é inválida")});
    data("MskValidadeAlvara", QStringLiteral("30062025"));
    caixa("TxtHorario")->clear();
    Digita(ctl("TxtHorario"), QStringLiteral("integral"));
    msgs.limpa();
    clica("CmdIncluiAlvara");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(doAlvara(QStringLiteral("000020"), QStringLiteral("Horario")), QStringLiteral("INTEGRAL"));
    EXPECT_EQ(doAlvara(QStringLiteral("000020"), QStringLiteral("Validade")), QStringLiteral("30/06/2025"));
    // The counter did not move, because an alteration keeps its number.
    EXPECT_EQ(contador(), QStringLiteral("000041"));

    // Removing one of two licences requested the same day leaves the other.
    clica("CmdLimpa");
    sai("CboNumeroAlvara", QStringLiteral("21"));
    // The clerk answers No to the confirmation.
    msgs.responde({vbNo});
    clica("CmdRemoveAlvara");
    EXPECT_EQ(ligados(), QStringList());
    // Nothing was removed: the AIDF and both licences remain.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbAlvarasContrib where Contribuinte = '000010'")), 3);
    clica("CmdLimpa");
    sai("CboNumeroAlvara", QStringLiteral("21"));
    msgs.limpa();
    // The screen asks twice, and both answers are Yes.
    msgs.responde({vbYes, vbYes});
    clica("CmdRemoveAlvara");
    EXPECT_EQ(msgs.textos(), (QStringList{QStringLiteral("Confirma a exclusão?"), QStringLiteral("Confirma a exclusão?")}));
    EXPECT_EQ(doAlvara(QStringLiteral("000021"), QStringLiteral("NumeroDoc")), QStringLiteral("<nenhum>"));
    EXPECT_EQ(doAlvara(QStringLiteral("000020"), QStringLiteral("NumeroDoc")), QStringLiteral("000020"));
    // The grid shows the AIDF and 000020.
    EXPECT_EQ(LinhasDaGrade(ctl<QTableView>("DataGrid1")), 2);
}

TEST_F(FrmAlvaraTeste, EmissaoDoAlvara) {
    // An operating licence with the same number as the AIDF of 000010, to be printed.
    TestDb::executa(QStringLiteral("insert into TbAlvarasContrib (Contribuinte, CodigoDoc, NumeroDoc, Emissao, Validade, "
                                   "Horario) values ('000010', '11', '000045', '2024-03-04', '2025-03-03', '8H AS 18H')"));
    ScriptMensagens msgs;
    sai("CboCodigo", QStringLiteral("10"));
    sai("CboNumeroAlvara", QStringLiteral("45"));
    clica("CmdImprimeAlvara");
    EXPECT_EQ(msgs.textos(), QStringList());
    // The simulated viewer was opened once, from FrmAlvara.
    ASSERT_EQ(visualizador.aberturas, 1);
    EXPECT_EQ(visualizador.chamador, QStringLiteral("FrmAlvara"));
    // The printed pages are joined into one text for searching.
    const QString texto = visualizador.linhas.join('\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Nº 000045"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("Horário de funcionamento: 8H AS 18H")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Emitido por: MARIA")));
    // The AIDF of the same number is another type's: not printed.
    EXPECT_EQ(texto.count(QStringLiteral("Nº 000045")), 1);
    EXPECT_FALSE(texto.contains(QStringLiteral("AIDF")));

    // No report configured, or a missing file: told once, nothing shown.
    RelatorioAlvara.clear();
    clica("CmdImprimeAlvara");
    // Without a report name the screen refuses to print.
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Documento não passível de impressão.\nFavor verificar com o "
                                                        "responsável")});
    RelatorioAlvara = QStringLiteral("alvara.rpt");
    // A folder that does not exist makes the report fail to open.
    PastaRelatorios = QStringLiteral("/nao/existe/");
    msgs.limpa();
    clica("CmdImprimeAlvara");
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_TRUE(msgs.ultima().startsWith(QStringLiteral("Ocorreu o erro ")));
    EXPECT_TRUE(msgs.ultima().endsWith(QStringLiteral("\nao tentar emitir o alvará")));
    // The viewer was not opened again.
    EXPECT_EQ(visualizador.aberturas, 1);
}

TEST_F(FrmAlvaraTeste, VoltarLimpaEDepoisFecha) {
    sai("CboCodigo", QStringLiteral("10"));
    // The first return only clears the screen.
    clica("CmdRetorna");
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(combo("CboCodigo")->currentText(), QString());
    EXPECT_EQ(LinhasDaGrade(ctl<QTableView>("DataGrid1")), 0);
    // The second return closes the screen, and the form is destroyed once the deferred deletions
    // run.
    clica("CmdRetorna");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(FrmAlvaraTeste, TelasDeAlvaraDeConstrucaoEAidfSoPesquisam) {
    // The screen opened in SetUp is closed and destroyed first.
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    abre("FrmAlvaraConstrucao");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Alvará para Construção"));
    // Ten cells stand for a search row, and only the property code column is filled.
    QStringList celulas(10);
    celulas[ColCci] = QStringLiteral("000321");
    pesquisaImovel.celulas = celulas;
    clica("CmdConsulta");
    EXPECT_EQ(pesquisaImovel.aberturas, 1);
    // The code picked in the search is loaded into the combo.
    EXPECT_EQ(combo("CboCodigo")->currentText(), QStringLiteral("000321"));
    EXPECT_EQ(rotulo("LblProprietario"), QString());
    clica("CmdRetorna");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());

    QList<bool> menus;
    // Records each call the screen makes to enable or disable the menus.
    defineHabilitaMenus([&menus](bool h) { menus << h; });
    abre("FrmAidf");
    pesquisaPessoa.nome = QStringLiteral("OUTRA FIRMA LTDA");
    clica("CmdConsulta");
    // The AIDF search asks only for legal persons.
    EXPECT_EQ(pesquisaPessoa.pessoas, PessoasPesquisadas::Juridicas);
    // The person chosen by name is loaded as 000011.
    EXPECT_EQ(combo("CboCodigo")->currentText(), QStringLiteral("000011"));
    EXPECT_EQ(rotulo("LblNomeContribuinte"), QString());
    form->close();
    // Closing the AIDF screen enabled the menus once.
    EXPECT_EQ(menus, QList<bool>{true});
    // The callback captures menus by reference, so it is removed before the list goes out of
    // scope.
    defineHabilitaMenus({});
}

}  // namespace
