// The catalogued listings FrmImpRels driven as a clerk does: the group the
// menu chose, one line ticked at a time, the range boxes each listing asks
// for, and the listing printed from the real tables (read back from PDF).
#include "ListagensTeste.h"

#include "Dialogs.h"
#include "reports/ProtocoloRelatorio.h"
#include "reports/Relatorio.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/ModosDeAbertura.h"
#include "support/AbreForm.h"
#include "support/Digita.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ListagensTeste;

namespace {


// SetUpTestSuite registers the forms and the simulated viewer and fills the data tables once for
// the whole suite. Rows a test inserts into TbDam or TbParcelasDam therefore stay for the tests
// that run after it. Only the catalogue is rebuilt for each test.
class FrmImpRelsTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegistraFormsDialogs();
        RegistraVisualizadorSimulado();
        criaDados();
    }

    // Rebuilding the catalogue removes rows a test inserted into TbListagensVyr. Resetting
    // visualizador makes its aberturas count only this test's openings.
    void SetUp() override {
        criaCatalogo();
        preparaProgramaTeste();
        visualizador = {};
    }

    // Closes the form, then processes pending deferred deletions, so a form that deleted itself on
    // closing is gone before the next test.
    void TearDown() override {
        if (form) form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Closes any earlier form in the same way as TearDown, so only one FrmImpRels exists at a
    // time. The group is left with Entrega::deixaPedido before AbreForm, as the menu would leave
    // it, so the form finds it when it opens. The widgets are then looked up by object name.
    void abre(const QString& grupo) {
        if (form) form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Entrega::deixaPedido(DialogoListagem, AberturaListagem{grupo});
        ASSERT_NO_FATAL_FAILURE(AbreForm(form, QStringLiteral("FrmImpRels")));
        lista = form->findChild<QListWidget*>(QStringLiteral("LstTabelas"));
        todos = form->findChild<QCheckBox*>(QStringLiteral("Check1"));
        dataInicial = caixa("MskDataInicial");
        dataFinal = caixa("MskDataFinal");
        codigoInicial = caixa("TxtCodigoInicial");
        codigoFinal = caixa("TxtCodigoFinal");
        ASSERT_TRUE(lista && todos && dataInicial && dataFinal && codigoInicial && codigoFinal);
    }

    // Returns null when no box has that name, which the assertion in abre catches.
    QLineEdit* caixa(const char* nome) const { return form->findChild<QLineEdit*>(QString::fromLatin1(nome)); }
    QPushButton* imprimir() const { return form->findChild<QPushButton*>(QStringLiteral("CmdPrint")); }
    // Gives the report built by the last print. Tests read it as null when every check refused the
    // print, as the date cases show.
    Relatorio* report() const { return dynamic_cast<ComRelatorio*>(form.data())->Report(); }

    QStringList titulos() const {
        QStringList r;
        for (int i = 0; i < lista->count(); ++i) r << lista->item(i)->text();
        return r;
    }
    QStringList marcados() const {
        QStringList r;
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->checkState() == Qt::Checked) r << lista->item(i)->text();
        return r;
    }
    // Matches the title exactly and requires exactly one item. Changing the check state is what
    // the form reacts to below: refusing a second line and setting the range boxes.
    void marca(const QString& titulo, bool sim = true) {
        const auto achados = lista->findItems(titulo, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << titulo.toStdString();
        achados[0]->setCheckState(sim ? Qt::Checked : Qt::Unchecked);
    }
    // The four range boxes that are enabled.
    QStringList faixaLigada() const {
        // The names come in a fixed order (dates, then codes), so tests can compare whole lists.
        QStringList r;
        for (QLineEdit* c : {dataInicial, dataFinal, codigoInicial, codigoFinal})
            if (c->isEnabled()) r << c->objectName();
        return r;
    }
    // The clerk clicks near the box's left edge, over what it holds, and types.
    void digita(QLineEdit* c, const QString& texto) {
        // The focus assertion guards that the typed keys reach this box and not the one focused
        // before. The focus also drives the focus colour checked in CadaLinhaPreparaSuaFaixa.
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(4, c->height() / 2));
        ASSERT_TRUE(c->hasFocus());
        Digita(c, texto);
    }
    // Prints on the printer, which writes a PDF; its lines.
    QStringList imprimePdf(ScriptMensagens& msgs) {
        // Destination 1 sends the print to the printer. The ImpressoraPdf is created right before
        // the click, so it captures only this print, and on return its destructor restores the
        // printer output. The checks require the button to be enabled again, no message shown, and
        // exactly one document printed.
        form->findChild<QRadioButton*>(QStringLiteral("OptDestino_1"))->setChecked(true);
        ImpressoraPdf impressora;
        imprimir()->click();
        EXPECT_TRUE(imprimir()->isEnabled());
        EXPECT_EQ(msgs.mostradas.size(), 0) << qPrintable(msgs.ultima());
        EXPECT_EQ(impressora.impressos(), 1);
        return impressora.linhas();
    }

    // Uses the real clock in the masks' dd/MM/yyyy form, matching the default period of the last
    // 30 days up to today.
    static QString hoje(int dias = 0) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }

    QPointer<QWidget> form;
    QListWidget* lista = nullptr;
    QCheckBox* todos = nullptr;
    QLineEdit *dataInicial = nullptr, *dataFinal = nullptr, *codigoInicial = nullptr, *codigoFinal = nullptr;
};

TEST_F(FrmImpRelsTeste, AberturaPeloGrupoDoMenu) {
    struct Caso {
        QString grupo, titulo;
        QStringList titulos;
    };
    const QList<Caso> casos{
        {"C", "Impressão de Relatórios", {"Contribuintes Pessoas Físicas", "Relação de Contribuintes"}},
        {"I", "Impressão de Relatórios", {"Relação de Imóveis"}},
        {"U", "Relatórios da Tributação", {"DAMs Lançados no Período"}},
        {"A", "Relatórios da Arrecadação", {"Parcelas Pagas no Período"}},
        {"D", "Impressão de Relatórios", {TituloCdam}},
    };
    // Created before the loop, so a message from any of the openings would be counted by the check
    // after it.
    ScriptMensagens msgs;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grupo.toStdString());
        abre(c.grupo);
        EXPECT_EQ(form->windowTitle(), c.titulo);
        EXPECT_EQ(titulos(), c.titulos);
        EXPECT_EQ(marcados(), QStringList());
        EXPECT_TRUE(todos->isChecked());
        EXPECT_TRUE(todos->isEnabled());
        EXPECT_EQ(faixaLigada().size(), 4);
        EXPECT_TRUE(form->findChild<QRadioButton*>(QStringLiteral("OptDestino_0"))->isChecked());
    }
    EXPECT_EQ(msgs.mostradas.size(), 0);

    // A group without listings: the message, and nothing to print.
    abre(QStringLiteral("E"));
    // Group E has no rows: a critical message under the default title and an empty list. Printing
    // then only reports that there is nothing to print, and the button stays enabled.
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Não existem listagens/relatórios cadastrados")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbCritical));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Impressão de Relatórios"));
    EXPECT_EQ(lista->count(), 0);
    msgs.limpa();
    imprimir()->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Não existe nada a imprimir...")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbInformation));
    EXPECT_TRUE(imprimir()->isEnabled());
}

// Ticking a date listing fills the last 30 days up to today and turns off and disables every
// record. The code listing ("P", character field) demands a range: every record off and disabled,
// dates left as the blank mask. Typing "0a1-2" keeps the digits "012", gives that box the focus
// colour and copies the text into the final code. Clearing the initial code reverts to every
// record and disables all four boxes.
TEST_F(FrmImpRelsTeste, CadaLinhaPreparaSuaFaixa) {
    abre(QStringLiteral("A"));
    marca(QStringLiteral("Parcelas Pagas no Período"));  // a period of dates
    EXPECT_EQ(dataInicial->text(), hoje(-30));
    EXPECT_EQ(dataFinal->text(), hoje());
    EXPECT_FALSE(todos->isChecked());
    EXPECT_FALSE(todos->isEnabled());
    EXPECT_EQ(faixaLigada().size(), 4);

    abre(QStringLiteral("C"));
    marca(QStringLiteral("Relação de Contribuintes"));  // a code range is required
    EXPECT_EQ(dataInicial->displayText(), QStringLiteral("__/__/____"));
    EXPECT_FALSE(todos->isChecked());
    EXPECT_FALSE(todos->isEnabled());
    digita(codigoInicial, QStringLiteral("0a1-2"));  // digits only
    EXPECT_EQ(codigoInicial->text(), QStringLiteral("012"));
    EXPECT_EQ(codigoInicial->palette().color(QPalette::Base), CorFoco());
    EXPECT_NE(dataInicial->palette().color(QPalette::Base), CorFoco());
    EXPECT_EQ(codigoFinal->text(), QStringLiteral("012"));  // the final code follows
    EXPECT_FALSE(todos->isChecked());
    codigoInicial->clear();  // no initial code: every record, no range
    EXPECT_TRUE(todos->isChecked());
    EXPECT_EQ(faixaLigada(), QStringList());

    // A second line is refused, and the boxes follow the line clicked.
    marca(QStringLiteral("Relação de Contribuintes"), false);
    marca(QStringLiteral("Relação de Contribuintes"));
    ScriptMensagens msgs;
    marca(QStringLiteral("Contribuintes Pessoas Físicas"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Escolha somente um item por vez.")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbInformation));
    EXPECT_EQ(marcados(), QStringList{QStringLiteral("Relação de Contribuintes")});
    EXPECT_EQ(QApplication::focusWidget(), lista);
    EXPECT_TRUE(todos->isChecked());
    EXPECT_TRUE(todos->isEnabled());

    // Unticked by the clerk, the box opens the range.
    todos->setChecked(false);
    EXPECT_EQ(faixaLigada().size(), 4);
}

// The order of checks: nothing ticked; then the code range missing, which focuses the initial
// code; then the period missing, which focuses the initial date even though only the final one was
// cleared.
TEST_F(FrmImpRelsTeste, FaixaQueFaltaOuNaoELida) {
    ScriptMensagens msgs;
    abre(QStringLiteral("C"));
    imprimir()->click();  // nothing ticked
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Não existe nada a imprimir...")});
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Impressão de Relatórios"));

    msgs.limpa();
    marca(QStringLiteral("Relação de Contribuintes"));
    imprimir()->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe o código inicial e final")});
    EXPECT_EQ(QApplication::focusWidget(), codigoInicial);

    abre(QStringLiteral("A"));
    marca(QStringLiteral("Parcelas Pagas no Período"));
    msgs.limpa();
    dataFinal->clear();
    imprimir()->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe o período a selecionar")});
    EXPECT_EQ(QApplication::focusWidget(), dataInicial);

    // A date typed in part, or one that does not exist, is refused as the
    // register forms refuse it, and the box that holds it gets the focus.
    const struct {
        const char* inicial;
        const char* final;
        bool finalRuim;
    } casos[] = {{"01042025", "3104", true}, {"31022025", "31032025", false}, {"01022025", "29022025", true}};
    // Cases: "3104" leaves the final date typed in part, 31/02/2025 does not exist, and 2025 has
    // no 29 February. The message uses the group's title and the exclamation icon, the box at
    // fault gets the focus, and no report is built.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicial);
        msgs.limpa();
        digita(dataInicial, QLatin1String(c.inicial));
        digita(dataFinal, QLatin1String(c.final));
        imprimir()->click();
        EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe uma data válida!")});
        EXPECT_EQ(msgs.mostradas.value(0).titulo, QStringLiteral("Relatórios da Arrecadação"));
        EXPECT_EQ(msgs.mostradas.value(0).icone(), int(vbExclamation));
        EXPECT_EQ(QApplication::focusWidget(), c.finalRuim ? dataFinal : dataInicial);
        EXPECT_TRUE(imprimir()->isEnabled());
        EXPECT_EQ(report(), nullptr);
    }

    // A period that ends before it starts is refused, not listed empty.
    msgs.limpa();
    // 01/12/2026 comes after 30/11/2026, so the print is refused with the initial box focused.
    digita(dataInicial, QStringLiteral("01122026"));
    digita(dataFinal, QStringLiteral("30112026"));
    imprimir()->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("A data inicial é maior que a data final.")});
    EXPECT_EQ(msgs.mostradas.value(0).titulo, QStringLiteral("Relatórios da Arrecadação"));
    EXPECT_EQ(QApplication::focusWidget(), dataInicial);
    EXPECT_EQ(report(), nullptr);
}

TEST_F(FrmImpRelsTeste, ImprimeAFaixaDeCodigos) {
    ScriptMensagens msgs;
    abre(QStringLiteral("C"));
    marca(QStringLiteral("Relação de Contribuintes"));
    // The range 000002 to 000003 keeps 2 of the 5 taxpayers. The PDF title shows one blank between
    // the codes because ImpressoraPdf squeezes the lines, while title field 3 keeps the two blanks
    // PreparaListagem writes.
    digita(codigoInicial, QStringLiteral("000002"));
    digita(codigoFinal, QStringLiteral("000003"));
    const QString texto = imprimePdf(msgs).join('\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("PREFEITURA MUNICIPAL DE VILA SERENA"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relação de Contribuintes - Código Inicial 000002 Código Final 000003")));
    EXPECT_TRUE(texto.contains(QStringLiteral("000002 COMÉRCIO D'ÁVILA LTDA Jurídica 11222333000181 AVENIDA BRASIL 200")));
    EXPECT_TRUE(texto.contains(QStringLiteral("000003 JOÃO PEREIRA Física 52998224725")));
    EXPECT_FALSE(texto.contains(QStringLiteral("MARIA DA SILVA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ANA SOUZA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de contribuintes: 2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Quorvane Versão 1.0.0")));

    // The fields as the report holds them: the heading, then the title.
    ASSERT_TRUE(report());
    EXPECT_EQ(report()->textoFormula(1), QStringLiteral("PREFEITURA MUNICIPAL DE VILA SERENA"));
    EXPECT_EQ(report()->textoFormula(2), TituloRelatorio());
    EXPECT_EQ(report()->textoFormula(3), QStringLiteral("Relação de Contribuintes - Código Inicial 000002  Código Final 000003"));
    // The field is used as the catalogue stores it (lowercase tbpessoas) and is wrapped in braces.
    EXPECT_EQ(report()->selecao(),
              QStringLiteral("{tbpessoas.CodPessoa} >= '000002' and {tbpessoas.CodPessoa} <= '000003'"));
}

// The row's formula keeps types 1 and 3 (000001, 000003, 000004) and leaves out type 2, both
// COMÉRCIO and FUNDO MUNICIPAL. With the typed range 000001 to 000003, ANA SOUZA (000004) also
// drops out. The formula therefore still applies inside the range.
TEST_F(FrmImpRelsTeste, FormulaAdicionalSozinhaOuDentroDaFaixa) {
    ScriptMensagens msgs;
    abre(QStringLiteral("C"));
    marca(QStringLiteral("Contribuintes Pessoas Físicas"));  // every record: the formula alone
    QString texto = imprimePdf(msgs).join('\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("000001 MARIA DA SILVA"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("000003 JOÃO PEREIRA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("000004 ANA SOUZA Autônomo")));
    EXPECT_FALSE(texto.contains(QStringLiteral("COMÉRCIO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Contribuintes Pessoas Físicas -")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Código Inicial")));

    // With a range, the formula's own "or" stays inside the range.
    digita(codigoInicial, QStringLiteral("000001"));
    digita(codigoFinal, QStringLiteral("000003"));
    texto = imprimePdf(msgs).join('\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("000001 MARIA DA SILVA"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("000003 JOÃO PEREIRA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ANA SOUZA")));
    // Kinds other than "P" carry no period text.
    EXPECT_EQ(report()->textoFormula(3), QStringLiteral("Contribuintes Pessoas Físicas - "));
}

// April 2024 holds the payments made on 08/04 and 19/04. 00000103, paid on 01/06, is outside. The
// total is 150,25 + 1000,00 = 1.150,25 in both the value column and the paid column.
TEST_F(FrmImpRelsTeste, ImprimeOsPeriodosDeDatas) {
    ScriptMensagens msgs;
    abre(QStringLiteral("A"));
    marca(QStringLiteral("Parcelas Pagas no Período"));
    digita(dataInicial, QStringLiteral("01042024"));
    digita(dataFinal, QStringLiteral("30042024"));
    QString texto = imprimePdf(msgs).join('\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Parcelas Pagas no Período - Período de 01/04/2024 a 30/04/2024")))
        << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("Receita: 001 - IMPOSTO PREDIAL E TERRITORIAL URBANO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("08/04/2024 00000101 00 2024 000001 MARIA DA SILVA 10/04/2024 0000000001 150,25 150,25")));
    EXPECT_TRUE(texto.contains(QStringLiteral("19/04/2024 00000102 00 2024 000002 COMÉRCIO D'ÁVILA LTDA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("00000103")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total geral: 1.150,25 1.150,25")));
    EXPECT_EQ(report()->selecao(), QStringLiteral("{TbParcelasDam.Data_Pagamento} >= Date (2024,04,01) and "
                                                  "{TbParcelasDam.Data_Pagamento} <= Date (2024,04,30)"));

    // A stand-alone invoice's DAM: the ISS alone in its header, the whole
    // value (ISS and the withheld lines) in its single payment.
    TestDb::executa({QStringLiteral("INSERT INTO TbDam (DAM, Contribuinte, Exercicio, Receita, Qtd_Parcelas, Valor, "
                                    "Data_Lancamento, Data_Vencto, SimulacaoLancamento) VALUES "
                                    "('00000105', '000002', '2024', '050', 1, 122.50, '2024-03-25', '2024-04-25', 'N')"),
                     QStringLiteral("INSERT INTO TbParcelasDam (Dam, Parcela, Contribuinte, Exercicio, Receita, Valor, "
                                    "Vencimento, Valor_pago, ValidoParaPagto) VALUES "
                                    "('00000105', '00', '000002', '2024', '050', 277.50, '2024-04-25', 0, 'S')")});
    // The DAM inserted above stays in the tables for the rest of the suite, since SetUp rebuilds
    // only the catalogue. In March 2024 the listing holds 00000101, 00000102 and 00000105.
    // 00000104 is left out even though it was launched on 10/03. The total takes the instalment
    // value of 00000105 (277,50), not its header value (122,50): 150,25 + 1000,00 + 277,50 =
    // 1.427,75.
    abre(QStringLiteral("U"));
    marca(QStringLiteral("DAMs Lançados no Período"));
    digita(dataInicial, QStringLiteral("01032024"));
    digita(dataFinal, QStringLiteral("31032024"));
    texto = imprimePdf(msgs).join('\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("05/03/2024 00000101 2024 000001 MARIA DA SILVA 000010 10/04/2024 1 150,25")))
        << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("00000102")));
    EXPECT_TRUE(texto.contains(QStringLiteral("25/03/2024 00000105 2024 000002 COMÉRCIO D'ÁVILA LTDA 25/04/2024 1 277,50")));
    EXPECT_FALSE(texto.contains(QStringLiteral("00000103")));  // outside the period
    EXPECT_FALSE(texto.contains(QStringLiteral("00000104")));  // a simulation
    EXPECT_TRUE(texto.contains(QStringLiteral("Total geral: 1.427,75")));
}

TEST_F(FrmImpRelsTeste, ImprimeImoveisEACertidaoDoCatalogo) {
    ScriptMensagens msgs;
    abre(QStringLiteral("I"));
    // A kind-'I' line leaves every record ticked. All three units are listed, the inactive 000012
    // too, and the selection has no CCI range.
    marca(QStringLiteral("Relação de Imóveis"));
    EXPECT_TRUE(todos->isChecked());
    QString texto = imprimePdf(msgs).join('\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("000010 00001 001 000001 MARIA DA SILVA DAS FLORES CENTRO 120,50 Ativo")))
        << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("000012 00003 001 000003 JOÃO PEREIRA DAS FLORES CENTRO 0,00 Inativo")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de imóveis: 3")));
    EXPECT_FALSE(report()->selecao().contains(QStringLiteral("CCI")));

    // The certificate row the creation script brings, over its report file.
    abre(QStringLiteral("D"));
    marca(TituloCdam);
    // The range 000001 to 000099 takes in the fund 000095, yet only the row's formula keeps it off
    // the certificate. For MARIA the total is 230,00 + 205,00 = 435,00. For JOÃO only 00000204
    // (310,00) counts, because 00000203 is not valid for payment.
    digita(codigoInicial, QStringLiteral("000001"));
    digita(codigoFinal, QStringLiteral("000099"));
    const QStringList linhas = imprimePdf(msgs);
    texto = linhas.join('\n');
    // Counts whole lines equal to the name, so lines where the name appears with other text are
    // not counted.
    EXPECT_EQ(linhas.count(QStringLiteral("PREFEITURA MUNICIPAL DE VILA SERENA")), 2) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(TituloCdam + QStringLiteral(" - Código Inicial 000001 Código Final 000099")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Contribuinte: 000001 - MARIA DA SILVA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("2023 001 IPTU 00000201 01 10/04/2023 0000000001.001 15/01/2024 230,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("2023 001 IPTU 00000201 02 10/05/2023 0000000001.001 15/01/2024 205,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total inscrito em dívida ativa: 435,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Contribuinte: 000003 - JOÃO PEREIRA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total inscrito em dívida ativa: 310,00")));
    EXPECT_FALSE(texto.contains(QStringLiteral("00000202")));  // paid
    EXPECT_FALSE(texto.contains(QStringLiteral("00000203")));  // not valid for payment
    EXPECT_FALSE(texto.contains(QStringLiteral("FUNDO MUNICIPAL")));  // left out by the row's formula
    EXPECT_FALSE(texto.contains(QStringLiteral("COMÉRCIO")));  // not inscribed
    // This file gets no heading: field 2 keeps what the file holds.
    EXPECT_EQ(report()->textoFormula(2), QString());
}

// Destination 0 is left as opened, so nothing goes to a PDF. The simulated viewer is opened once
// with the form's name and the same report object the form holds. The busy cursor is gone after
// the click.
TEST_F(FrmImpRelsTeste, VideoMostraORelatorioNoVisualizador) {
    ScriptMensagens msgs;
    abre(QStringLiteral("C"));
    marca(QStringLiteral("Contribuintes Pessoas Físicas"));
    imprimir()->click();
    EXPECT_EQ(msgs.mostradas.size(), 0) << qPrintable(msgs.ultima());
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_EQ(visualizador.chamador, QStringLiteral("FrmImpRels"));
    ASSERT_TRUE(report());
    EXPECT_EQ(visualizador.relatorio, report());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(imprimir()->isEnabled());
}

// Three rows are inserted: a file name padded with blanks (shown trimmed in the message), a title
// whose apostrophe is doubled for SQL, and a title index 'x'. The missing file gives an
// information message and leaves the button enabled and no override cursor. The bad index gives
// the "Erro: 13" message.
TEST_F(FrmImpRelsTeste, ArquivoAusenteTituloComApostrofoECampoDeTituloInvalido) {
    TestDb::executa(QStringLiteral(
        "INSERT INTO TbListagensVyr (Titulo, Arquivo, Ativo, Selecao, Campo, Grupo, TipoCampo, IndexParaTitulo) VALUES "
        "('Listagem Sumida', ' sumida.rpt ', '1', NULL, NULL, 'C', NULL, NULL),"
        "('Contribuintes d''Oeste', 'relcontribuintes.rpt', '1', 'G', 'tbpessoas.CodPessoa', 'C', 'C', '3'),"
        "('Título Torto', 'relcontribuintes.rpt', '1', NULL, NULL, 'C', NULL, 'x')"));
    ScriptMensagens msgs;
    abre(QStringLiteral("C"));
    marca(QStringLiteral("Listagem Sumida"));
    form->findChild<QRadioButton*>(QStringLiteral("OptDestino_1"))->setChecked(true);
    imprimir()->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Erro: Arquivo de impressão não cadastrado: \nsumida.rpt")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbInformation));
    EXPECT_TRUE(imprimir()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    marca(QStringLiteral("Listagem Sumida"), false);
    marca(QStringLiteral("Título Torto"));
    msgs.limpa();
    imprimir()->click();
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_TRUE(msgs.ultima().startsWith(QStringLiteral("Erro: 13\n"))) << qPrintable(msgs.ultima());

    // A title with an apostrophe is read back like any other.
    marca(QStringLiteral("Título Torto"), false);
    marca(QStringLiteral("Contribuintes d'Oeste"));
    // A kind-'G' line leaves every record ticked, so it is unticked by hand to open the range.
    // Typing 000001 copies it into the final code, so the range is 000001 to 000001 and only MARIA
    // DA SILVA is printed.
    todos->setChecked(false);
    digita(codigoInicial, QStringLiteral("000001"));
    msgs.limpa();
    const QString texto = imprimePdf(msgs).join('\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("000001 MARIA DA SILVA"))) << qPrintable(texto);
    EXPECT_FALSE(texto.contains(QStringLiteral("JOÃO PEREIRA")));
}

}  // namespace
