// The collection statements: the synthetic and analytic statements of the
// notices and the accounting map of the entries, printed to PDF through the
// report layer with the notices and entries their selection names.

#include "FormBaixaTeste.h"

#include "collection/DemonstrativoArrecadacao.h"
#include "collection/FechamentoAviso.h"
#include "collection/FrmBaixaCaixa.h"
#include "collection/FrmImpArrecada.h"

#include <QRadioButton>

namespace {

using namespace BaixaTeste;

// Checks the three collection statements printed by the FrmImpArrecada form: the synthetic one
// (model 0), the analytic one (model 1) and the accounting map (model 2). The fixture adds one
// parameter row and three notices, two dated 2025 and one dated 2024. It posts instalments 01, 02
// and 03 of one new document, one under each notice, then closes only the two 2025 notices. Each
// print goes through imprime, which sets the model, filters and period and clicks print. The test
// then reads the captured viewer's report file, title, selection formula and printed lines through
// impresso. The first test checks SelecaoDemonstrativo by itself, with no form.
class ImpArrecada : public FormBaixaTeste {
protected:
    void SetUp() override {
        FormBaixaTeste::SetUp();
        // Both tables are emptied so the accounting filter and the map see only the parameter row
        // below and what this fixture's postings add.
        TestDb::limpa({QStringLiteral("TbParametrosCont"), QStringLiteral("TbEscrituracao")});
        // The parameter row supplies P005, the accounting code that model 1 filters on later.
        // Notice 3 is dated 2024, so the default 2025 period leaves it out.
        TestDb::executa(
            {QStringLiteral("insert into TbParametrosCont (Receita, Exercicio, CodPadrao, DescPadrao, SepararJM) "
                            "values ('005', '2025', 'P005', 'PADRAO', '0')"),
             QStringLiteral("insert into TbAvisoBaixa (Aviso, Conta, Data, TipoBaixa, CodBaixa, Qtd_Docs) values "
                            "('0000000001', '01', '2025-04-02', 'M', '001', 0), "
                            "('0000000002', '02', '2025-05-06', 'M', '003', 0), "
                            "('0000000003', '01', '2024-12-31', 'M', '001', 0)")});
        dam = NovoDam(3, "90.00");
        EXPECT_TRUE(Baixa(Aviso1, dam, "01", "31.00").sucesso);
        EXPECT_TRUE(Baixa(Aviso2, dam, "02", "42.00").sucesso);
        // Instalment 03 goes under the 2024 notice, which is why 53,00 must be absent from every
        // 2025 print.
        EXPECT_TRUE(Baixa(s("0000000003"), dam, "03", "53.00").sucesso);
        // Only the two 2025 notices are closed here; notice 3 stays as it was posted.
        for (const auto& [aviso, conta, cod, data] :
             {std::tuple{Aviso1, "01", "001", QDate(2025, 4, 2)}, std::tuple{Aviso2, "02", "003", QDate(2025, 5, 6)}})
            EXPECT_TRUE(FechaAvisoBaixa({aviso, s(conta), s(cod), data, true}).sucesso);
    }
    void TearDown() override {
        // The report form is closed before the base teardown runs.
        imp.fecha();
        FormBaixaTeste::TearDown();
    }
    void abreImp() { imp.abre("FrmImpArrecada"); }
    template <class T = QWidget>
    T* ic(const char* nome) const { return imp.ctl<T>(nome); }
    void idigita(const char* nome, const QString& texto) { imp.digita(nome, texto); }
    // Prints the model with the period (of 2025 unless given) and the
    // filters given.
    void imprime(int modelo, const char* conta, const char* cod, const char* contabil,
                 const QString& inicio = s("01012025"), const QString& fim = s("31122025")) {
        // The radio button name is built from the model number, so 2 gives OptModelo_2.
        ic<QRadioButton>(QStringLiteral("OptModelo_%1").arg(modelo).toLatin1().constData())->setChecked(true);
        idigita("CboConta", s(conta));
        idigita("CboCodBaixa", s(cod));
        idigita("CboContabil", s(contabil));
        idigita("MskPeriodo_Inicial", inicio);
        idigita("MskPeriodo_Final", fim);
        // The captured viewer is reset so each check sees only this print.
        visualizador = {};
        ic<QPushButton>("CmdPrint")->click();
    }
    // Passes when any printed line contains the fragment as a substring.
    bool impresso(const QString& trecho) const {
        for (const QString& l : visualizador.linhas)
            if (l.contains(trecho)) return true;
        return false;
    }

    QString dam;
    OutroForm<FrmImpArrecada> imp;
};

TEST(SelecaoDemonstrativo, FiltrosEPeriodo) {
    PedidoDemonstrativo p{ModeloDemonstrativo::Sintetico, s("01 - CAIXA"), s("001"), s("todos"), QDate(2016, 1, 1),
                          QDate(2026, 12, 31)};
    // A box text such as "01 - CAIXA" yields just its code '01' in the formula, and the period
    // becomes Date (yyyy,mm,dd) bounds.
    EXPECT_EQ(SelecaoDemonstrativo(p), s("{tbcontas.Conta}='01' and  {tbavisobaixa.codbaixa}='001' and  "
                                         "({tbavisobaixa.Data} in Date (2016,01,01) to Date (2026,12,31))"));
    p.conta = s("TODAS");
    p.codBaixa = s("todas");
    // "TODAS" and "todas" both drop their filter whatever the letter case, and only the date
    // clause remains, still with its leading space.
    EXPECT_EQ(SelecaoDemonstrativo(p), s(" ({tbavisobaixa.Data} in Date (2016,01,01) to Date (2026,12,31))"));
    p.modelo = ModeloDemonstrativo::MapaContabil;
    p.conta = QString();  // an empty box is an empty code: nothing matches
    p.contabil = s("1.1.2'X");
    // The map model switches every field to TbEscrituracao, and the quote typed in the accounting
    // code is doubled inside the literal.
    EXPECT_EQ(SelecaoDemonstrativo(p), s("{TbEscrituracao.Conta}='' and  {tbescrituracao.Codigo_Contabil}='1.1.2''X' "
                                         "and  ({TbEscrituracao.Data} in Date (2016,01,01) to Date (2026,12,31))"));
}

TEST_F(ImpArrecada, CadaDemonstrativoComOsAvisosELancamentosDaSelecao) {
    ScriptMensagens msg;
    abreImp();
    EXPECT_EQ(ValorPrincipal(ic("CboContabil")), s("Todos"));
    // With one parameter row in the table, the accounting box holds two items.
    EXPECT_EQ(ic<QComboBox>("CboContabil")->count(), 2);

    // Synthetic model over all of 2025: the two closed notices print, and their total is 31 + 42 =
    // 73.
    imprime(0, "Todas", "Todas", "Todos");
    EXPECT_EQ(visualizador.arquivo, s("demosinte.rpt"));
    EXPECT_EQ(visualizador.titulo, s("DEMONSTRATIVO DA ARRECADAÇÃO SINTÉTICO - Período 01/01/2025 a 31/12/2025"));
    EXPECT_TRUE(impresso(Aviso1) && impresso(Aviso2)) << qPrintable(visualizador.linhas.join('\n'));
    EXPECT_FALSE(impresso(s("0000000003")));
    EXPECT_TRUE(impresso(s("73,00")));  // both notices' total

    // Filtering account 01 and code 001 leaves only notice 1, which has exactly that account and
    // code.
    imprime(0, "01 - CAIXA GERAL", "001", "Todos");
    EXPECT_EQ(visualizador.selecao, s("{tbcontas.Conta}='01' and  {tbavisobaixa.codbaixa}='001' and  "
                                      "({tbavisobaixa.Data} in Date (2025,01,01) to Date (2025,12,31))"));
    EXPECT_TRUE(impresso(Aviso1));
    EXPECT_FALSE(impresso(Aviso2));

    // The analytic model lists the document with each instalment value that falls in the 2025
    // period.
    imprime(1, "Todas", "Todas", "P005");
    EXPECT_EQ(visualizador.arquivo, s("democonta.rpt"));
    EXPECT_TRUE(impresso(dam)) << qPrintable(visualizador.linhas.join('\n'));
    EXPECT_TRUE(impresso(s("31,00")) && impresso(s("42,00")));
    EXPECT_FALSE(impresso(s("53,00")));  // posted under a notice of 2024

    // The map filtered to account 02 shows only notice 2's entry of 42,00, under the parameter's
    // code.
    imprime(2, "02", "Todas", "Todos");
    EXPECT_EQ(visualizador.arquivo, s("mapaarrecadacao.rpt"));
    EXPECT_TRUE(impresso(s("DEMONSTRATIVO CONTÁBIL DA ARRECADAÇÃO")));
    EXPECT_TRUE(impresso(s("P005")));
    EXPECT_TRUE(impresso(s("42,00")));
    EXPECT_FALSE(impresso(s("31,00")));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));

    // A period that is not one is refused before anything is printed.
    idigita("MskPeriodo_Inicial", s("31022025"));
    // 31/02/2025 is not a date, so the click must raise one message and open no viewer.
    visualizador = {};
    ic<QPushButton>("CmdPrint")->click();
    EXPECT_EQ(msg.textos(), QStringList{s("Informe uma data válida!")});
    EXPECT_EQ(visualizador.aberturas, 0);
}

// A notice posted by hand and a cashier's day count the documents posted
// under them after each posting and each posting taken back, as their
// screen shows it; the synthetic statement prints those counts and their
// total. The notices of the fixture, of 2025, are posted one instalment each.
TEST_F(ImpArrecada, ContaOsDocumentosBaixadosAMaoENoCaixa) {
    ScriptMensagens msg;
    // Reads the stored document count of one notice; the fixture's notices were inserted with 0.
    auto qtdDocs = [](const QString& aviso) {
        return Coluna(QStringLiteral("select Qtd_Docs from TbAvisoBaixa where Aviso = ") + Aspas(aviso), s("Qtd_Docs"));
    };
    // After the fixture posted one instalment under notice 1, its count reads 1.
    EXPECT_EQ(qtdDocs(Aviso1), s("1"));
    // Today's date in the ddMMyyyy shape the period masks take.
    const QString hoje = QDate::currentDate().toString(s("ddMMyyyy"));
    const QString outro = NovoDam(3, "90.00");
    const QString recibo = NovoDam(1, "40.00", QDate::currentDate().addDays(10));

    // By hand: two instalments, then one of them taken back.
    TestDb::executa(QStringLiteral("update TbCodigos set TbAvisoBaixa = '0000000003'"));
    // The code counter was set to 3 just above, so the next new notice must be 0000000004.
    abre();
    const QString manual = novoAviso();
    ASSERT_EQ(manual, s("0000000004")) << qPrintable(msg.textos().join(" | "));
    // The document is split in three, so each instalment is 90 / 3 = 30,00. Two are posted, and
    // the screen and table both count 2.
    entra(outro, "01");
    clica("CmdIncluiParcela");
    entra(outro, "02");
    clica("CmdIncluiParcela");
    EXPECT_EQ(valor("LblQtdDocs"), s("2"));
    EXPECT_EQ(qtdDocs(manual), s("2"));
    // Taking instalment 02 back lowers both counts to 1, which leaves 30,00 under the notice.
    entra(outro, "02");
    clica("CmdRemoveParcela");
    EXPECT_EQ(valor("LblQtdDocs"), s("1"));
    EXPECT_EQ(qtdDocs(manual), s("1"));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    form->close();

    // At the desk: the day's receipt.
    const QString dia = s("0000000009");
    // A cashier's day for today, opened by the current user with a supervisor, in account 03 with
    // code 002.
    TestDb::executa(QStringLiteral("insert into TbAvisoBaixa (Aviso, Conta, Data, TipoBaixa, CodBaixa, Qtd_Docs, "
                                   "Usuario_Abertura, UsuarioSupervisor, Data_Inclusao) values "
                                   "('%1', '03', '%2', 'M', '002', 0, '%3', 'SUPER', '%2')")
                        .arg(dia, QDate::currentDate().toString(Qt::ISODate), CodUsuario));
    abre(true);
    mostra(dia);
    // The handler registered here clicks OK on the cashier dialog as soon as it opens, so the
    // posting can go on.
    QuandoAbrir<FrmBaixaCaixa>([](FrmBaixaCaixa* r) {
        QTest::mouseClick(qobject_cast<QPushButton*>(ControleProcurado(r, "CmdOk")), Qt::LeftButton);
    });
    entra(recibo, "única");
    // The test waits until the notice form is active again after the dialog closes.
    ASSERT_TRUE(EsperaJanelaAtiva(form));
    clica("CmdIncluiParcela");
    EXPECT_EQ(valor("LblQtdDocs"), s("1"));
    EXPECT_EQ(qtdDocs(dia), s("1"));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    form->close();

    // The statement of the day: each notice with its document, two in all.
    abreImp();
    // A period of today only, so just the two notices made in this test print.
    imprime(0, "Todas", "Todas", "Todos", hoje, hoje);
    EXPECT_EQ(visualizador.arquivo, s("demosinte.rpt"));
    const QString texto = visualizador.linhas.join('\n');
    EXPECT_TRUE(impresso(manual + s(" ") + FormataData(QDate::currentDate()) + s(" 001 - BAIXA MANUAL 1 30,00")))
        << qPrintable(texto);
    EXPECT_TRUE(impresso(dia + s(" ") + FormataData(QDate::currentDate()) + s(" 002 - PAGAMENTO 1 40,00")))
        << qPrintable(texto);
    // The grand total is 1 + 1 = 2 documents and 30,00 + 40,00 = 70,00.
    EXPECT_TRUE(impresso(s("Total geral: 2 70,00"))) << qPrintable(texto);
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
}

}  // namespace
