// The firm's licences and authentications tabs and its print menu driven as
// a clerk does: documents numbered by their type, the validity required
// before a number is drawn, the AIDF with its series and sheets, ranges of
// authenticated numbers under an AIDF, and the licence, the registration
// sheet, the property list and the closing certificate printed to PDF and
// read back; the negative certificate issued on the certificate screen.
#include "AbasTeste.h"

#include "core/FormatoSql.h"
#include "debt/Debt.h"

namespace {

// Adds to the firm fixture what the licence and authentication tabs need: readers of the firm's
// stored documents and of each type's counter, and the clerk's moves of picking a type, typing a
// number and choosing an item of the print menu. Each test starts from AbasFirmaTeste::SetUp, with
// FrmTbPessoaJuridica open on an empty register that holds the three document types.
class AbaAlvarasTeste : public AbasFirmaTeste {
protected:
    // The base registers the taxpayer forms and the table search first, and the debt module's
    // forms are registered after them. Every form either set registers can then be opened by name
    // for the whole suite.
    static void SetUpTestSuite() {
        AbasFirmaTeste::SetUpTestSuite();
        RegistraFormsDebt();
    }
    // Reads a column of firm 000010's document of the given type and number. The number must be
    // passed as it is stored, six digits such as "000042", because the query compares text. When
    // the row is missing the answer is "<nenhum>", which the removal check relies on.
    QString documento(const QString& tipo, const QString& numero, const QString& coluna) const {
        return linhaDe(QStringLiteral("select * from TbAlvarasContrib where Contribuinte = '000010' and CodigoDoc = '%1' "
                                      "and NumeroDoc = '%2'")
                           .arg(tipo, numero),
                       coluna);
    }
    // Reads the type's counter as text. SetUp leaves it at 41 for type 11 and at 0 for types 01
    // and 20.
    QString ultimoNumero(const QString& tipo) const {
        return linhaDe(QStringLiteral("select UltimoNumero from TbAlvarasEAutorizacoes where Codigo = '%1'").arg(tipo),
                       QStringLiteral("UltimoNumero"));
    }
    // Types the description into the type box and leaves it, which looks the type up by its
    // description.
    void tipo(const QString& descricao) { sai(ctl("CboAlvara"), descricao); }
    // Leaves the number box with the text typed. An empty string takes the new-document path.
    void numero(const QString& n) { sai(ctl("TxtNumeroAlvara"), n); }
    // Everything printed, as one text.
    QString impresso() const { return visualizador.linhas.join(QLatin1Char('\n')); }
    // Selects the menu entry whose text matches exactly, presses Imprimir and then calls reativa,
    // in the same way as after the licence's own print button.
    void imprime(const char* item) {
        combo("CboImprimir")->setCurrentIndex(combo("CboImprimir")->findText(QString::fromUtf8(item)));
        clica("CmdImprimir");
        reativa();
    }
};

// Walks a numbered licence type (type 11, GeraNumero '1', counter at 41) through refusal,
// creation, alteration, printing and removal.
TEST_F(AbaAlvarasTeste, DocumentosNumeradosPeloTipoComValidadeAntesDoNumero) {
    alteraFirma();
    ScriptMensagens msgs;
    pagina("CboAlvara");
    // These are the controls whose enabled state shows where the tab stands. ligadosEntre lists
    // the ones that are enabled, in this order.
    const auto estado = {"CmdAlteraAlvara", "CmdIncluiAlvara", "CmdRemoveAlvara", "CmdImprimeAlvara", "TxtNumeroAlvara",
                         "MskEmissaoAlvara", "MskValidadeAlvara"};
    // The page is shown but no type is chosen yet, so none of these controls is enabled.
    EXPECT_EQ(ligadosEntre(estado), QStringList());
    // Only ALVARA DE FUNCIONAMENTO, AIDF and LICENCA SANITARIA are on file, so this description is
    // refused.
    tipo(QStringLiteral("ALVARA DE OBRAS"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Alvará/Autorização não cadastrada!")});
    msgs.limpa();
    tipo(QStringLiteral("ALVARA DE FUNCIONAMENTO"));
    // The type's code is shown. Because ExigeQtd is '0', the label stays plain and the series box
    // stays disabled, unlike the AIDF in the next test.
    EXPECT_EQ(rotulo("LblAlvara")->text(), QStringLiteral("11"));
    EXPECT_EQ(rotulo("LabelQtd")->text(), QStringLiteral("Qtd.:"));
    EXPECT_FALSE(ctl("CboSerie")->isEnabled());
    EXPECT_EQ(foco(), ctl("TxtNumeroAlvara"));
    // A type that numbers its documents takes no typed number for a new one.
    numero(QStringLiteral("12"));
    // A numbered type takes a typed number only as a search. The firm has no document 12, so the
    // search is refused and the focus returns to the type box.
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Documento não cadastrado para este contribuinte")});
    EXPECT_EQ(foco(), ctl("CboAlvara"));

    // A new one with an empty number: the dates are asked for before a number is drawn.
    msgs.limpa();
    tipo(QStringLiteral("ALVARA DE FUNCIONAMENTO"));
    // An empty number starts a new document, which enables only Incluir and the three boxes and
    // sends the focus to the issue date.
    numero(QString());
    EXPECT_EQ(ligadosEntre(estado), (QStringList{"CmdIncluiAlvara", "TxtNumeroAlvara", "MskEmissaoAlvara", "MskValidadeAlvara"}));
    EXPECT_EQ(foco(), ctl("MskEmissaoAlvara"));
    clica("CmdIncluiAlvara");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe a data de emissão do documento")});
    data("MskEmissaoAlvara", QStringLiteral("15032024"));
    msgs.limpa();
    clica("CmdIncluiAlvara");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe a data de validade do documento")});
    EXPECT_EQ(foco(), ctl("MskValidadeAlvara"));
    // Four digits make an incomplete date. It draws the "invalid" message, while an empty box
    // draws "Informe".
    data("MskValidadeAlvara", QStringLiteral("3112"));
    msgs.limpa();
    clica("CmdIncluiAlvara");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Data de validade do documento é inválida")});
    // A refused save draws no number: the counter is still 41 and the number box is still empty.
    EXPECT_EQ(ultimoNumero(QStringLiteral("11")), QStringLiteral("41"));  // nothing drawn
    EXPECT_EQ(combo("TxtNumeroAlvara")->currentText(), QString());
    // A new document's validity may come before its issue.
    data("MskValidadeAlvara", QStringLiteral("31122023"));
    msgs.limpa();
    clica("CmdIncluiAlvara");
    EXPECT_EQ(msgs.textos(), QStringList());
    // Saving draws the number: the counter goes from 41 to 42, and the document is stored as
    // "000042" with quantity 0. The counter of type 01 stays at 0.
    EXPECT_EQ(ultimoNumero(QStringLiteral("11")), QStringLiteral("42"));
    EXPECT_EQ(documento(QStringLiteral("11"), QStringLiteral("000042"), QStringLiteral("Validade")),
              QStringLiteral("31/12/2023"));
    EXPECT_EQ(documento(QStringLiteral("11"), QStringLiteral("000042"), QStringLiteral("Qtd")), QStringLiteral("0"));
    EXPECT_EQ(linhas("LstAlvara"), QStringList{"X 000042 - ALVARA DE FUNCIONAMENTO"});
    EXPECT_EQ(ultimoNumero(QStringLiteral("01")), QStringLiteral("0"));  // other types' counters stay

    // Found by its number: altered, where the validity must not come before the issue.
    tipo(QStringLiteral("ALVARA DE FUNCIONAMENTO"));
    // The number box of type 11 now lists the firm's single document.
    EXPECT_EQ(combo("TxtNumeroAlvara")->count(), 1);
    // "42" finds 000042, so only Alterar, Remover and Imprimir are enabled, and the boxes show the
    // stored dates.
    numero(QStringLiteral("42"));
    EXPECT_EQ(ligadosEntre(estado), (QStringList{"CmdAlteraAlvara", "CmdRemoveAlvara", "CmdImprimeAlvara"}));
    EXPECT_EQ(caixa("MskValidadeAlvara")->displayText(), QStringLiteral("31/12/2023"));
    clica("CmdAlteraAlvara");
    // When altering, the same validity that came before the issue date is refused. Only a validity
    // on or after the issue date is accepted.
    clica("CmdIncluiAlvara");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Data de validade do documento é inválida")});
    data("MskValidadeAlvara", QStringLiteral("31122099"));
    msgs.limpa();
    clica("CmdIncluiAlvara");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(documento(QStringLiteral("11"), QStringLiteral("000042"), QStringLiteral("Validade")),
              QStringLiteral("31/12/2099"));
    // An alteration draws no number, so the counter stays at 42.
    EXPECT_EQ(ultimoNumero(QStringLiteral("11")), QStringLiteral("42"));

    // The licence printed: the document's own dates, the firm and its activities.
    TestDb::executa(QStringLiteral("insert into TbAtividadeContribuinte values ('000010', '1091101', '2020-02-01', NULL, '1')"));
    tipo(QStringLiteral("ALVARA DE FUNCIONAMENTO"));
    numero(QStringLiteral("42"));
    // The viewer opens once, called from the firm's form, and the text holds the title, the
    // number, the firm, the activity, the validity and the municipality.
    clica("CmdImprimeAlvara");
    reativa();
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_EQ(visualizador.chamador, QStringLiteral("FrmTbPessoaJuridica"));
    for (const char* t : {"ALVARÁ DE LICENÇA PARA LOCALIZAÇÃO E FUNCIONAMENTO", "Nº 000042",
                          "Contribuinte: 000010 - PADARIA BOM PAO LTDA", "1091101 - FABRICACAO DE PRODUTOS DE PANIFICACAO",
                          "Válido até: 31/12/2099", "PREFEITURA MUNICIPAL DE VILA SERENA"})
        EXPECT_TRUE(impresso().contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(impresso());
    // Without a licence report in the parameters nothing is printed.
    RelatorioAlvara.clear();
    msgs.limpa();
    clica("CmdImprimeAlvara");
    EXPECT_EQ(msgs.textos(),
              QStringList{QStringLiteral("Documento não passível de impressão.\nFavor verificar com o responsável")});
    EXPECT_EQ(visualizador.aberturas, 1);

    // Removed after both questions; the firm's other documents stay.
    TestDb::executa(QStringLiteral("insert into TbAlvarasContrib (Contribuinte, CodigoDoc, NumeroDoc, Emissao, Validade) "
                                   "values ('000010', '11', '000040', '2020-01-01', '2020-12-31')"));
    tipo(QStringLiteral("ALVARA DE FUNCIONAMENTO"));
    numero(QStringLiteral("42"));
    msgs.limpa();
    // Two Yes answers are scripted because the removal asks the same question twice before
    // deleting.
    msgs.responde({vbYes, vbYes});
    clica("CmdRemoveAlvara");
    EXPECT_EQ(msgs.textos(), (QStringList{"Confirma a exclusão?", "Confirma a exclusão?"}));
    EXPECT_EQ(documento(QStringLiteral("11"), QStringLiteral("000042"), QStringLiteral("NumeroDoc")), QStringLiteral("<nenhum>"));
    EXPECT_EQ(linhas("LstAlvara"), QStringList{"X 000040 - ALVARA DE FUNCIONAMENTO"});
}

// Covers an unnumbered type that requires a quantity (AIDF: GeraNumero '0', ExigeQtd '1') and a
// number already held by another taxpayer.
TEST_F(AbaAlvarasTeste, AidfComQuantidadeSerieEFolhasENumeroDeOutroContribuinte) {
    // Firm 000011 already holds document 000099 of type 20, which is tried at the end of this
    // test.
    TestDb::executa(QStringLiteral("insert into TbAlvarasContrib (Contribuinte, CodigoDoc, NumeroDoc, Emissao, Validade) "
                                   "values ('000011', '20', '000099', '2020-01-01', '2030-12-31')"));
    alteraFirma();
    ScriptMensagens msgs;
    pagina("CboAlvara");
    tipo(QStringLiteral("AIDF"));
    // Because the AIDF requires a quantity, the label becomes "Qtd. Blocos:" and the series and
    // sheet boxes are enabled.
    EXPECT_EQ(rotulo("LabelQtd")->text(), QStringLiteral("Qtd. Blocos:"));
    EXPECT_TRUE(ctl("CboSerie")->isEnabled());
    EXPECT_TRUE(ctl("TxtQtdFolhas")->isEnabled());
    // An unnumbered type needs a typed number, so an empty one is refused and the focus stays in
    // the number box.
    numero(QString());
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe o número do documento")});
    EXPECT_EQ(foco(), ctl("TxtNumeroAlvara"));
    msgs.limpa();
    numero(QStringLiteral("7"));
    // "7" is padded to six digits, and the focus moves on to the issue date.
    EXPECT_EQ(combo("TxtNumeroAlvara")->currentText(), QStringLiteral("000007"));
    EXPECT_EQ(form->focusWidget(), ctl("MskEmissaoAlvara"));
    data("MskEmissaoAlvara", QStringLiteral("01032024"));
    data("MskValidadeAlvara", QStringLiteral("01032025"));
    // With no quantity the save is refused by one message, whose title is the form's window title
    // and not the program's.
    clica("CmdIncluiAlvara");
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Este tipo de documento exige uma quantidade\nFavor informar a quantidade"));
    EXPECT_EQ(msgs.mostradas[0].titulo, form->windowTitle());
    EXPECT_EQ(foco(), ctl("TxtQtd"));
    // "5x" is typed into the quantity box, yet the stored Qtd reads "5".
    Digita(ctl("TxtQtd"), QStringLiteral("5x"));
    combo("CboSerie")->setEditText(QStringLiteral("A-1"));
    Digita(ctl("TxtQtdFolhas"), QStringLiteral("50"));
    msgs.limpa();
    clica("CmdIncluiAlvara");
    EXPECT_EQ(msgs.textos(), QStringList());
    for (const auto& [coluna, valor] : {std::pair{"Qtd", "5"}, {"QtdFolhas", "50"}, {"Serie", "A-1"},
                                        {"Emissao", "01/03/2024"}, {"Validade", "01/03/2025"}})
        EXPECT_EQ(documento(QStringLiteral("01"), QStringLiteral("000007"), QLatin1String(coluna)), QLatin1String(valor));
    // Typed numbers leave the counter of type 01 at 0.
    EXPECT_EQ(ultimoNumero(QStringLiteral("01")), QStringLiteral("0"));

    // Altering an AIDF keeps its series and sheets.
    tipo(QStringLiteral("AIDF"));
    numero(QStringLiteral("7"));
    clica("CmdAlteraAlvara");
    EXPECT_EQ(combo("CboSerie")->currentText(), QStringLiteral("A-1"));
    EXPECT_EQ(caixa("TxtQtdFolhas")->text(), QStringLiteral("50"));
    data("MskValidadeAlvara", QStringLiteral("01032026"));
    clica("CmdIncluiAlvara");
    EXPECT_EQ(documento(QStringLiteral("01"), QStringLiteral("000007"), QStringLiteral("Serie")), QStringLiteral("A-1"));
    EXPECT_EQ(documento(QStringLiteral("01"), QStringLiteral("000007"), QStringLiteral("QtdFolhas")), QStringLiteral("50"));

    // A typed number that the type has under another taxpayer.
    msgs.limpa();
    // Type 20 number 99 belongs to 000011. The critical message names that taxpayer, the focus
    // goes back to the type box, and Incluir stays disabled.
    tipo(QStringLiteral("LICENCA SANITARIA"));
    numero(QStringLiteral("99"));
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Atenção. Já existe este mesmo documento cadastrado para outro "
                                            "contruibuinte: 000011\nFavor informar outro número"));
    EXPECT_EQ(msgs.mostradas[0].icone(), vbCritical);
    EXPECT_EQ(foco(), ctl("CboAlvara"));
    EXPECT_FALSE(ctl("CmdIncluiAlvara")->isEnabled());
}

// Covers ranges of sheets authenticated under one of the firm's AIDFs, identified by the
// authorisation's number.
TEST_F(AbaAlvarasTeste, AutenticacoesDeFaixasSobUmaAidf) {
    // Firm 000010 has AIDFs 000007 and 000009 and a type-11 document 000006. Firm 000011 has AIDF
    // 000008.
    TestDb::executa(QStringLiteral(
        "insert into TbAlvarasContrib (Contribuinte, CodigoDoc, NumeroDoc, Emissao, Validade, Qtd, QtdFolhas, Serie) "
        "values ('000010', '01', '000007', '2024-01-01', '2025-01-01', 5, 50, 'A-1'),"
        " ('000010', '01', '000009', '2024-01-01', '2025-01-01', 2, 20, 'A-2'),"
        " ('000011', '01', '000008', '2024-01-01', '2025-01-01', 1, 10, 'A-1'),"
        " ('000010', '11', '000006', '2024-01-01', '2025-01-01', 0, 0, '')"));
    // One authentication exists under 000009, so the grid starts with one row.
    TestDb::executa(QStringLiteral("insert into TbAutenticacoes values ('000010', '01', '000009', '000001', '000010', "
                                   "'2024-06-30')"));
    alteraFirma();
    ScriptMensagens msgs;
    pagina("CboAutorizacao");
    EXPECT_EQ(msgs.textos(), QStringList());
    QStringList autorizacoes;
    for (int i = 0; i < combo("CboAutorizacao")->count(); ++i) autorizacoes << combo("CboAutorizacao")->itemText(i);
    // Only the firm's type-01 numbers are offered. 000008 belongs to another firm and 000006 is
    // another type.
    EXPECT_EQ(autorizacoes, (QStringList{"000007", "000009"}));
    const auto* grade = ctl<QTableView>("DataGdAutenticacoes");
    EXPECT_EQ(grade->model()->rowCount(), 1);

    // Another firm's AIDF, and another type's number, are refused.
    for (const char* outro : {"8", "6"}) {
        msgs.limpa();
        combo("CboAutorizacao")->clearEditText();
        sai(ctl("CboAutorizacao"), QLatin1String(outro));
        EXPECT_EQ(msgs.ultima(), QStringLiteral("Autorização não cadastrada.\nProceda a inclusão da autorização antes de "
                                                "informar as autenticações."))
            << outro;
        EXPECT_EQ(foco(), ctl("CboAutorizacao"));
    }
    msgs.limpa();
    combo("CboAutorizacao")->clearEditText();
    // The padded number loads the AIDF, and the labels show its stored series, blocks and sheets.
    sai(ctl("CboAutorizacao"), QStringLiteral("7"));
    EXPECT_EQ(combo("CboAutorizacao")->currentText(), QStringLiteral("000007"));
    EXPECT_EQ(rotulo("LblSerie")->text(), QStringLiteral("A-1"));
    EXPECT_EQ(rotulo("LblQtdBlocos")->text(), QStringLiteral("5"));
    EXPECT_EQ(rotulo("LblQtdFolhas")->text(), QStringLiteral("50"));

    // A range whose last number comes first is refused, the buttons as they were.
    const auto estado = {"CmdIncluiAutenticacao", "CmdAlteraAutenticacao", "CmdGravaAutenticacao",
                         "CmdRemoveAutenticacao"};
    // The initial sheet is padded to "000100". A final sheet of 51 comes before it, so the range
    // is refused and no button is enabled.
    sai(ctl("TxtFolhaInicial"), QStringLiteral("100"));
    EXPECT_EQ(caixa("TxtFolhaInicial")->text(), QStringLiteral("000100"));
    sai(ctl("TxtFolhaFinal"), QStringLiteral("51"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("A folha final deve ser maior ou igul a final")});
    EXPECT_EQ(ligadosEntre(estado), QStringList());

    // A new range: the due date required, whole; then written.
    const auto faixa = [&](const char* inicial, const char* final) {
        caixa("TxtFolhaInicial")->clear();
        caixa("TxtFolhaFinal")->clear();
        sai(ctl("TxtFolhaInicial"), QLatin1String(inicial));
        sai(ctl("TxtFolhaFinal"), QLatin1String(final));
    };
    msgs.limpa();
    // The range 1 to 50 is not stored yet, so only Incluir is enabled.
    faixa("1", "50");
    EXPECT_EQ(ligadosEntre(estado), QStringList{"CmdIncluiAutenticacao"});
    clica("CmdIncluiAutenticacao");
    // Incluir locks the initial sheet box and moves the focus to the due date.
    EXPECT_FALSE(ctl("TxtFolhaInicial")->isEnabled());
    EXPECT_EQ(foco(), ctl("MskDataVencAutenticacao"));
    // An empty due date and an incomplete one ("3006") draw the same "Informe" message here.
    for (const char* venc : {"", "3006"}) {
        data("MskDataVencAutenticacao", QLatin1String(venc));
        clica("CmdGravaAutenticacao");
        EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe a data de vencimento da autenticação")}) << venc;
        msgs.limpa();
    }
    // The range is written. The grid now counts 2, and the focus returns to the authorisation box.
    data("MskDataVencAutenticacao", QStringLiteral("30062025"));
    clica("CmdGravaAutenticacao");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(grade->model()->rowCount(), 2);
    EXPECT_EQ(foco(), ctl("CboAutorizacao"));
    // An overlapping range of the same AIDF is another authentication. (The
    // box keeps its number when the focus comes back to it.)
    EXPECT_EQ(combo("CboAutorizacao")->currentText(), QStringLiteral("000007"));
    // The number is cleared and typed again so that the AIDF is reloaded before the next range.
    combo("CboAutorizacao")->clearEditText();
    sai(ctl("CboAutorizacao"), QStringLiteral("7"));
    // The range 25 to 75 overlaps 1 to 50 and is still stored as a second row under 000007.
    faixa("25", "75");
    clica("CmdIncluiAutenticacao");
    data("MskDataVencAutenticacao", QStringLiteral("31122025"));
    clica("CmdGravaAutenticacao");
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbAutenticacoes where NumeroAutorizacao = '000007'")), 2);

    // The stored range is found: only its due date is altered.
    combo("CboAutorizacao")->clearEditText();
    sai(ctl("CboAutorizacao"), QStringLiteral("7"));
    // The stored range 1 to 50 is found, so only Alterar and Remover are enabled, with its due
    // date shown.
    faixa("1", "50");
    EXPECT_EQ(ligadosEntre(estado), (QStringList{"CmdAlteraAutenticacao", "CmdRemoveAutenticacao"}));
    EXPECT_EQ(caixa("MskDataVencAutenticacao")->displayText(), QStringLiteral("30/06/2025"));
    clica("CmdAlteraAutenticacao");
    data("MskDataVencAutenticacao", QStringLiteral("30062026"));
    clica("CmdGravaAutenticacao");
    EXPECT_EQ(Coluna(QStringLiteral("select Vencimento from TbAutenticacoes where FolhaInicial = '000001' and "
                                    "NumeroAutorizacao = '000007'"),
                     QStringLiteral("Vencimento")),
              QStringLiteral("30/06/2026"));
    // And removed after both questions.
    combo("CboAutorizacao")->clearEditText();
    sai(ctl("CboAutorizacao"), QStringLiteral("7"));
    // The range 25 to 75 is removed after two Yes answers, which brings the grid back to 2 rows:
    // the one under 000009 and the range 1 to 50.
    faixa("25", "75");
    msgs.responde({vbYes, vbYes});
    clica("CmdRemoveAutenticacao");
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbAutenticacoes where FolhaInicial = '000025'")), 0);
    EXPECT_EQ(grade->model()->rowCount(), 2);
}

// Shows which frames and which print menu are enabled for a new record, a loaded firm, a firm in
// alteration and a code not found.
TEST_F(AbaAlvarasTeste, AbasDaFirmaSoComAFirmaGravadaEmAlteracao) {
    clica("CmdNovo");
    for (const char* f : {"FreAtividades", "FreSocios", "FreIsencoes", "FreDocs", "FreAlvaras", "FreAutenticacoes"})
        EXPECT_FALSE(MolduraHabilitada(ctl(f))) << f;
    EXPECT_FALSE(ctl("CboImprimir")->isEnabled());
    // A loaded firm that is only being browsed can print, while its licence and authentication
    // frames stay disabled.
    carrega(QStringLiteral("000010"));
    EXPECT_TRUE(ctl("CboImprimir")->isEnabled());
    for (const char* f : {"FreAlvaras", "FreAutenticacoes"}) EXPECT_FALSE(MolduraHabilitada(ctl(f))) << f;
    // After Edita, all six frames are enabled.
    clica("CmdEdita");
    for (const char* f : {"FreAtividades", "FreSocios", "FreIsencoes", "FreDocs", "FreAlvaras", "FreAutenticacoes"})
        EXPECT_TRUE(MolduraHabilitada(ctl(f))) << f;
    // The code 000099 is not found, so the print menu is disabled again.
    carrega(QStringLiteral("000099"));
    EXPECT_FALSE(ctl("CboImprimir")->isEnabled());
}

// Prints each item of the firm's print menu with the firm only loaded, not altered.
TEST_F(AbaAlvarasTeste, MenuDeImpressaoDaFirma) {
    // Two type-11 licences (000042 dated 2024 and 000043 dated 2025), one activity and partner
    // 000002 with Gerente '1' are added.
    TestDb::executa({QStringLiteral("insert into TbAlvarasContrib (Contribuinte, CodigoDoc, NumeroDoc, Emissao, Validade) "
                                    "values ('000010', '11', '000042', '2024-01-02', '2024-12-31'),"
                                    " ('000010', '11', '000043', '2025-01-02', '2025-12-31')"),
                     QStringLiteral("insert into TbAtividadeContribuinte values ('000010', '1091101', '2020-02-01', NULL, "
                                    "'1')"),
                     QStringLiteral("insert into TbSocios (CodPessoa, CodPessoaSocio, Data_Entrada_Socio, Gerente, CodSocio,"
                                    " TipoPessoa) values ('000010', '000002', '2020-02-01', '1', '000001', '2')")});
    // The unit 000321, with the complement LOJA 2, is given to the firm for the property list.
    criaUnidade(QStringLiteral("000321"), QStringLiteral("LOJA 2"));
    TestDb::executa(QStringLiteral("update TbUndImobiliaria set CodPessoa = '000010' where CCI = '000321'"));
    ScriptMensagens msgs;
    carrega(QStringLiteral("000010"));

    // The registration sheet without a licence on the tab: the firm alone.
    imprime("2 - Espelho da FIC");
    EXPECT_EQ(msgs.textos(), QStringList());
    for (const char* t : {"FICHA DE INSCRIÇÃO CADASTRAL - FIC", "Razão Social: PADARIA BOM PAO LTDA",
                          "Natureza Jurídica: 2062", "P 1091101 - FABRICACAO DE PRODUTOS DE PANIFICACAO",
                          "G 000002 - JOSE DA SILVA"})
        EXPECT_TRUE(impresso().contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(impresso());
    EXPECT_TRUE(visualizador.linhas.contains(QStringLiteral("Validade do alvará:")));

    // The newest operating licence, then the sheet with that licence's validity.
    imprime("3 - Alvará de Funcionamento");
    EXPECT_TRUE(impresso().contains(QStringLiteral("Nº 000043"))) << qPrintable(impresso());
    EXPECT_TRUE(impresso().contains(QStringLiteral("Válido até: 31/12/2025")));
    EXPECT_EQ(combo("TxtNumeroAlvara")->currentText(), QStringLiteral("000043"));
    // The sheet takes the licence validity from the tab's validity box, as the reprint shows.
    ctl<QLineEdit>("MskValidadeAlvara")->setText(QStringLiteral("31122025"));
    imprime("2 - Espelho da FIC");
    EXPECT_TRUE(visualizador.linhas.contains(QStringLiteral("Validade do alvará: 31/12/2025"))) << qPrintable(impresso());

    // The firm's property units.
    imprime("6 - Relação de Imóveis");
    for (const char* t : {"RELAÇÃO DE IMÓVEIS DO CONTRIBUINTE", "Contribuinte: 000010 - PADARIA BOM PAO LTDA", "000321",
                          "LOJA 2", "Total de imóveis: 1"})
        EXPECT_TRUE(impresso().contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(impresso());
    // The viewer has opened four times: the sheet, the licence, the sheet again and the property
    // list.
    EXPECT_EQ(visualizador.aberturas, 4);

    // The licence layout under the name the parameters form proposes.
    RelatorioAlvara = QStringLiteral("alvara001.rpt");
    imprime("3 - Alvará de Funcionamento");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_TRUE(impresso().contains(QStringLiteral("Nº 000043"))) << qPrintable(impresso());
    EXPECT_EQ(visualizador.aberturas, 5);

    // A missing report file is told with its error, and nothing is shown.
    PastaRelatorios = QStringLiteral("/nao/existe/");
    imprime("2 - Espelho da FIC");
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_TRUE(msgs.mostradas[0].texto.startsWith(QStringLiteral("Ocorreu o erro "))) << qPrintable(msgs.ultima());
    EXPECT_TRUE(msgs.mostradas[0].texto.endsWith(QStringLiteral("\rao tentar emitir")));
    EXPECT_EQ(msgs.mostradas[0].titulo, form->windowTitle());
    EXPECT_EQ(visualizador.aberturas, 5);
}

// The closing certificate: only for a firm whose registration is closed (a
// closure date not after today), in the layout the parameters name; each
// refusal told why, nothing printed.
TEST_F(AbaAlvarasTeste, CertidaoDeBaixaSoDeInscricaoBaixada) {
    // The firm gets a CNPJ and an address so that the certificate's firm line and address line can
    // be checked.
    TestDb::executa(QStringLiteral("update TbPessoas set CNPJ = '12345678000195', TipoLogra = 'RUA', Logradouro = "
                                   "'DO COMERCIO', Numero = '10', Bairro = 'CENTRO', Cidade = 'VILA SERENA', Uf = 'MG' "
                                   "where CodPessoa = '000010'"));
    RelatorioCertidaoBaixa = QStringLiteral("certidao-baixa.rpt");
    ScriptMensagens msgs;
    carrega(QStringLiteral("000010"));
    const QDate hoje = QDate::currentDate();
    // dataBaixa is SQL text, either null or a date quoted by Aspas, and it is placed unquoted into
    // the update.
    struct Caso {
        const char* nome;
        QString dataBaixa;  // SQL
        QString relatorio;
        QString mensagem;
    };
    // The three refusals are: no closure, a closure dated tomorrow (the message carries that date)
    // and a report name that is a single space.
    const Caso casos[] = {
        {"sem baixa", QStringLiteral("null"), QStringLiteral("certidao-baixa.rpt"),
         QStringLiteral("A inscrição deste contribuinte não está baixada: a Certidão de Baixa só é emitida depois de "
                        "informada a data da baixa no cadastro.")},
        {"baixa marcada para amanhã", Aspas(FormataDataSql(hoje.addDays(1))), QStringLiteral("certidao-baixa.rpt"),
         QStringLiteral("A baixa deste contribuinte está marcada para %1: a Certidão de Baixa só pode ser emitida a "
                        "partir dessa data.")
             .arg(FormataData(hoje.addDays(1)))},
        {"sem relatório nos parâmetros", Aspas(FormataDataSql(hoje)), QStringLiteral(" "),
         QStringLiteral("Não foi informado o nome do relatório para certidão de baixa na opção Parâmetros...")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Motivo_Baixa '2' is written each time, and the certificate that is finally printed reads
        // "Encerramento" for it.
        TestDb::executa(QStringLiteral("update TbPessoas set Data_Baixa = %1, Motivo_Baixa = '2' where CodPessoa = "
                                       "'000010'")
                            .arg(c.dataBaixa));
        RelatorioCertidaoBaixa = c.relatorio;
        msgs.limpa();
        imprime("4 - Certidão de Baixa");
        // Each refusal shows one message with the certificate's title, and the viewer is never
        // opened.
        ASSERT_EQ(msgs.mostradas.size(), 1);
        EXPECT_EQ(msgs.mostradas[0].texto, c.mensagem);
        EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Emissão de Certidão de Baixa"));
        EXPECT_EQ(visualizador.aberturas, 0);
    }

    // Closed today for "2 - Encerramento": printed.
    RelatorioCertidaoBaixa = QStringLiteral("certidao-baixa.rpt");
    msgs.limpa();
    imprime("4 - Certidão de Baixa");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_EQ(visualizador.chamador, QStringLiteral("FrmTbPessoaJuridica"));
    // The lines are joined with spaces rather than newlines, so each phrase matches however the
    // layout splits it into lines.
    const QString texto = visualizador.linhas.join(QLatin1Char(' '));
    for (const QString& t :
         {QStringLiteral("PREFEITURA MUNICIPAL DE VILA SERENA"), QStringLiteral("CERTIDÃO DE BAIXA"),
          QStringLiteral("PADARIA BOM PAO LTDA, CNPJ 12.345.678/0001-95, Inscrição Municipal 1234567, código 000010"),
          QStringLiteral("RUA DO COMERCIO, 10, CENTRO, VILA SERENA/MG"),
          QStringLiteral("baixada em ") + FormataData(hoje), QStringLiteral("Motivo da baixa: Encerramento")})
        EXPECT_TRUE(texto.contains(t)) << qPrintable(t) << "\n" << qPrintable(texto);
    EXPECT_FALSE(texto.contains(QStringLiteral("OUTRA FIRMA")));
}

// The negative certificate: refused without a CNPJ, else issued on the
// certificate screen with the firm's CNPJ as its key, stored and printed.
TEST_F(AbaAlvarasTeste, CertidaoNegativaDaFirmaPelaTelaDeCertidoes) {
    // Without a CNPJ the certificate is refused, and no row is written to TbCertidao.
    RelatorioCndPessoa = QStringLiteral("cndp.rpt");
    RelatorioCndImovel = QStringLiteral("cndi.rpt");
    ScriptMensagens msgs;
    carrega(QStringLiteral("000010"));
    imprime("5 - Certidão Negativa");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Para emissão da certidão, o contribuinte deve possuir um CNPJ")});
    EXPECT_EQ(msgs.mostradas.value(0).titulo, QStringLiteral("Emissão de Certidão Negativa"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbCertidao")), 0);

    // Loading another firm first makes the next load of 000010 read the row again, now with its
    // CNPJ.
    TestDb::executa(QStringLiteral("update TbPessoas set CNPJ = '12345678000195' where CodPessoa = '000010'"));
    carrega(QStringLiteral("000011"));
    carrega(QStringLiteral("000010"));
    msgs.limpa();
    QString chave;
    bool porCnpj = false;
    // The timer runs from the event loop while the print is still under way and FrmCertidao is
    // open. It records the key and the chosen document option, picks a purpose, presses Processa
    // and closes the screen.
    QTimer::singleShot(0, [&] {
        QWidget* certidao = Forms::instancia(QStringLiteral("FrmCertidao"));
        ASSERT_TRUE(certidao) << "a tela de certidões não abriu";
        chave = certidao->findChild<QComboBox*>(QStringLiteral("CboChave"))->currentText();
        porCnpj = certidao->findChild<QRadioButton*>(QStringLiteral("OptDoc_0"))->isChecked();
        certidao->findChild<QComboBox*>(QStringLiteral("CboFinalidade"))->setCurrentText(QStringLiteral("Licitação"));
        certidao->findChild<QPushButton*>(QStringLiteral("CmdProcessa"))->click();
        certidao->close();
    });
    imprime("5 - Certidão Negativa");
    // The screen received the firm's CNPJ as its key with the CNPJ option checked. One NEGATIVA
    // certificate numbered 0000001 was stored and printed, called from FrmCertidao.
    EXPECT_EQ(chave, QStringLiteral("12345678000195"));
    EXPECT_TRUE(porCnpj);
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Certidão NEGATIVA")});
    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', Numero, CNPJ, Contribuinte, Resultado) as L from TbCertidao"),
                     QStringLiteral("L")),
              QStringLiteral("0000001|12345678000195|000010|NEGATIVA"));
    EXPECT_EQ(visualizador.chamador, QStringLiteral("FrmCertidao"));
    EXPECT_TRUE(impresso().contains(QStringLiteral("Contribuinte: 000010 - PADARIA BOM PAO LTDA"))) << qPrintable(impresso());
}

}  // namespace
