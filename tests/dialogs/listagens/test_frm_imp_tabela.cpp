// The table listings FrmImpTabela: the titles of group "T", one ticked at a
// time, each listing printed whole from the real tables (read back from PDF).
#include "ListagensTeste.h"

#include "Dialogs.h"
#include "reports/ProtocoloRelatorio.h"
#include "reports/Relatorio.h"

#include "core/Formularios.h"
#include "core/Globals.h"
#include "support/AbreForm.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ListagensTeste;

namespace {


// Fixture for FrmImpTabela. The form is held in a QPointer, so once it is closed and its deferred
// delete has run, `form` reads as null and the next `abre` builds a new instance.
class FrmImpTabelaTeste : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the data built by criaDados is shared by every test. SetUp
    // then calls criaCatalogo before each test, which matters because tests delete or add
    // TbListagensVyr rows.
    static void SetUpTestSuite() {
        RegistraFormsDialogs();
        RegistraVisualizadorSimulado();
        criaDados();
    }

    void SetUp() override {
        criaCatalogo();
        preparaProgramaTeste();
        // The simulated viewer is reset so that the `aberturas` count and the `relatorio` pointer
        // checked later reflect only this test's clicks.
        visualizador = {};
    }

    // Closing alone only posts a deferred delete. Flushing DeferredDelete destroys the form now,
    // so nothing from one test is left alive when the next one starts.
    void TearDown() override {
        if (form) form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Same close-and-flush as TearDown. `abre` calls it so that each reopen reads the catalogue
    // again from a fresh form rather than reusing the old list.
    void fecha() {
        if (form) form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens a fresh form and caches its LstTabelas list. `lista` belongs to that instance, so it
    // must be read again after every reopen.
    void abre() {
        fecha();
        ASSERT_NO_FATAL_FAILURE(AbreForm(form, QStringLiteral("FrmImpTabela")));
        lista = form->findChild<QListWidget*>(QStringLiteral("LstTabelas"));
        ASSERT_TRUE(lista);
    }

    // Looked up on each call rather than cached, so the lookup always follows the current form
    // instance.
    QPushButton* imprimir() const { return form->findChild<QPushButton*>(QStringLiteral("CmdPrint")); }
    // The report the form last built, reached through its ComRelatorio interface. The print tests
    // read it after clicking to check the header formulas and the record selection.
    Relatorio* report() const { return dynamic_cast<ComRelatorio*>(form.data())->Report(); }
    // Item texts in list order, used to check both which titles were loaded and the order they
    // come in.
    QStringList titulos() const {
        QStringList r;
        for (int i = 0; i < lista->count(); ++i) r << lista->item(i)->text();
        return r;
    }
    // Requires exactly one exact match, so a duplicated or missing title fails the test instead of
    // ticking the wrong row. Setting the check state directly is what sets off the form's
    // one-at-a-time rule exercised in ListaSoOGrupoDasTabelas.
    void marca(const QString& titulo, bool sim = true) {
        const auto achados = lista->findItems(titulo, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << titulo.toStdString();
        achados[0]->setCheckState(sim ? Qt::Checked : Qt::Unchecked);
    }

    QPointer<QWidget> form;
    QListWidget* lista = nullptr;
};

// Only group "T" titles are listed, in title order. Printing with nothing ticked gives an
// information box and leaves the button enabled. A second tick is refused. Emptying the group
// gives a critical message on opening.
TEST_F(FrmImpTabelaTeste, ListaSoOGrupoDasTabelas) {
    ScriptMensagens msgs;
    abre();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Listagem das Tabelas"));
    // Inactive rows too; rows of other groups never.
    EXPECT_EQ(titulos(), (QStringList{QStringLiteral("Tabela de Bairros"), QStringLiteral("Tabela de Distritos"),
                                      QStringLiteral("Tabela de Logradouros"), QStringLiteral("Tabela de Receitas"),
                                      QStringLiteral("Tabela de Valores da UFM")}));
    EXPECT_TRUE(form->findChild<QRadioButton*>(QStringLiteral("OptDestino_0"))->isChecked());

    imprimir()->click();  // nothing ticked
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Não existe nada a imprimir...")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbInformation));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Listagem das Tabelas"));
    EXPECT_TRUE(imprimir()->isEnabled());

    msgs.limpa();
    // In the title order above, Distritos is item 1 and Receitas item 3. Ticking Receitas second
    // shows the refusal and unticks Receitas, while Distritos stays ticked.
    marca(QStringLiteral("Tabela de Distritos"));
    marca(QStringLiteral("Tabela de Receitas"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Escolha somente um item por vez.")});
    EXPECT_EQ(lista->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(lista->item(3)->checkState(), Qt::Unchecked);
    EXPECT_EQ(QApplication::focusWidget(), lista);

    // An empty group: the message, an empty list, nothing to print.
    TestDb::executa(QStringLiteral("DELETE FROM TbListagensVyr WHERE Grupo = 'T'"));
    // The earlier messages are cleared so that only the message shown while opening the emptied
    // catalogue is compared.
    msgs.limpa();
    abre();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Não existem listagens/relatórios cadastrados")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbCritical));
    EXPECT_EQ(lista->count(), 0);
    msgs.limpa();
    imprimir()->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Não existe nada a imprimir...")});
}

// Each table title is printed to the PDF printer on its own, and the lines read back must contain
// the table's rows, its group headings and its totals.
TEST_F(FrmImpTabelaTeste, ImprimeCadaTabelaInteira) {
    struct Caso {
        QString titulo;
        QStringList linhas;     // lines the PDF holds
        QStringList ausentes;   // texts it must not hold
    };
    const QList<Caso> casos{
        {"Tabela de Receitas",
         {"TABELA DE RECEITAS", "001 IMPOSTO PREDIAL E TERRITORIAL URBANO IPTU 001 1.1.1.2.02.00",
          "002 IMPOSTO SOBRE SERVIÇOS ISSQN 002 1.1.1.3.05.00", "007 TAXA DE LICENÇA TL", "Total de receitas: 3"},
         {}},
        {"Tabela de Distritos", {"TABELA DE DISTRITOS", "01 SEDE", "02 SÃO JOSÉ", "Total de distritos: 2"}, {}},
        {"Tabela de Bairros",
         {"TABELA DE BAIRROS", "Distrito: 01 - SEDE", "001 CENTRO CENTRINHO 35000-000", "002 ALTO DA BOA VISTA",
          "Bairros do distrito: 2", "Distrito: 02 - SÃO JOSÉ", "003 VILA NOVA 35001-000", "Bairros do distrito: 1",
          "Total de bairros: 3"},
         {}},
        {"Tabela de Logradouros",
         {"TABELA DE LOGRADOUROS", "0001 R. DAS FLORES 001 CENTRO 35000-010",
          "0002 AV. BRASIL 002 ALTO DA BOA VISTA 35000-020", "Total de logradouros: 2"},
         {}},
        {"Tabela de Valores da UFM",
         {"TABELA DE VALORES DA UFM", "Exercício 2024", "01 Janeiro 3,1234", "02 Fevereiro 3,2000", "Exercício 2025",
          "01 Janeiro 3,5555"},
         {}},
    };
    // The form is reopened for each case so that exactly one title is ticked when Imprimir is
    // clicked.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        abre();
        ScriptMensagens msgs;
        marca(c.titulo);
        // OptDestino_1 sends the report to the printer. With the default OptDestino_0,
        // VideoEArquivoAusente shows the viewer opening instead, which is why `aberturas` must
        // stay 0 here.
        form->findChild<QRadioButton*>(QStringLiteral("OptDestino_1"))->setChecked(true);
        // The PDF printer is created before the click so that the print made by the click is the
        // one it captures and counts.
        ImpressoraPdf impressora;
        imprimir()->click();
        EXPECT_EQ(msgs.mostradas.size(), 0) << qPrintable(msgs.ultima());
        EXPECT_EQ(visualizador.aberturas, 0);
        ASSERT_EQ(impressora.impressos(), 1);
        const QStringList linhas = impressora.linhas();
        // The first line of the printed page is the municipality header, which the report also
        // carries as formula 1.
        EXPECT_EQ(linhas.value(0), QStringLiteral("PREFEITURA MUNICIPAL DE VILA SERENA"));
        for (const QString& l : c.linhas) EXPECT_TRUE(linhas.contains(l)) << l.toStdString() << "\n" << linhas.join('\n').toStdString();
        EXPECT_TRUE(linhas.join('\n').contains(QStringLiteral("Quorvane Versão 1.0.0")));
        ASSERT_TRUE(report());
        EXPECT_EQ(report()->textoFormula(1), QStringLiteral("PREFEITURA MUNICIPAL DE VILA SERENA"));
        EXPECT_EQ(report()->textoFormula(2), TituloRelatorio());
        EXPECT_EQ(report()->selecao(), QString());  // always the whole table
        EXPECT_TRUE(imprimir()->isEnabled());
    }
}

TEST_F(FrmImpTabelaTeste, VideoEArquivoAusente) {
    ScriptMensagens msgs;
    abre();
    marca(QStringLiteral("Tabela de Distritos"));
    imprimir()->click();
    EXPECT_EQ(msgs.mostradas.size(), 0) << qPrintable(msgs.ultima());
    EXPECT_EQ(visualizador.aberturas, 1);
    ASSERT_TRUE(report());
    EXPECT_EQ(visualizador.relatorio, report());
    // The busy cursor set while the report is prepared must be restored once the viewer has
    // opened, and again after the missing-file error.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The file name is stored with surrounding blanks. The error message shows it trimmed,
    // appended to PastaRelatorios: ' sumida.rpt ' becomes PastaRelatorios + "sumida.rpt" after the
    // line break.
    TestDb::executa(QStringLiteral("INSERT INTO TbListagensVyr (Titulo, Arquivo, Grupo) VALUES "
                                   "('Tabela Sumida', ' sumida.rpt ', 'T')"));
    abre();
    marca(QStringLiteral("Tabela Sumida"));
    imprimir()->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Erro: Arquivo de impressão não encontrado: \n") + PastaRelatorios +
                                         QStringLiteral("sumida.rpt")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbInformation));
    EXPECT_TRUE(imprimir()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
