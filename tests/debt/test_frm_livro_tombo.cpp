// The debt book form: a new book proposed, the checks of "Inscrever" and a
// run from the screen, a book loaded with its items, the texts of the item
// grid and the detail panel, the change of an item's situation, the print,
// and "&Sair".
#include "FormDividaTeste.h"

#include "debt/FrmLivroTombo.h"
#include "debt/LivroTombo.h"

#include "core/Chamador.h"
#include "core/Grade.h"
#include "core/ModosDeAbertura.h"
#include "support/Digita.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QApplication>
#include <QTest>

using namespace DividaTeste;

namespace {

// Fixture for the debt book form. Each test opens the form through abreModo, picks a book with
// escolheLivro, and then reads the form's controls by object name through ctl.
class FrmLivroTomboTeste : public FormDividaTeste {
protected:
    // This is null when no form is open or when the open form is of another class, because
    // qobject_cast returns null on a type mismatch.
    FrmLivroTombo* livro() const { return qobject_cast<FrmLivroTombo*>(form.data()); }
    void abreModo(const char* modo) {
        // The request must be left before abre, because the form takes it when it opens. Only "I"
        // gives true (the individual mode, which shows CboCCP); "G" and every other letter give
        // the general mode.
        Entrega::deixaPedido(DialogoLivroTombo, AberturaLivroTombo{QLatin1String(modo) == "I"});
        abre(QStringLiteral("FrmLivroTombo"));
    }
    // Setting the text alone does not load anything. saiDoLivro then does what leaving the code
    // box does. An empty number proposes a new book, and "1" loads book 0000000001.
    void escolheLivro(const QString& numero) {
        ctl<QComboBox>("CboCodigo")->setCurrentText(numero);
        livro()->saiDoLivro();
    }
    // A book of three items: two instalments of taxpayer 1 (the single
    // payment and "01") and one of taxpayer 2, with its legal basis.
    void livroPronto() {
        // The names of taxpayers 000001 and 000002, and credit origin 7 with its four laws, are
        // what the grid and the detail panel show for these items.
        TestDb::executa({QStringLiteral("insert into TbPessoas (CodPessoa, Nome_Razao, TipoPessoa) values "
                                        "('000001', 'ANA DE SOUZA', '1'), ('000002', 'BETO LTDA', '2')"),
                         QStringLiteral("insert into TbOrigemCredito (OrigemCredito, Receita, DataInicio, DataFinal, "
                                        "LeiPrincipal, LeiMulta, LeiJuros, LeiAtualizacao) values (7, '001', "
                                        "'2024-01-01', '2024-12-31', 'LEI 100/2001', 'LEI 101/2001', 'LEI 102/2001', "
                                        "'LEI 103/2001')")});
        // One Parcela is reused, so the second insert changes only the instalment and the value
        // and keeps every other field, the property 000777 among them.
        Parcela p;
        p.dam = QStringLiteral("00000001");
        p.parcela = QStringLiteral("00");
        p.valor = QStringLiteral("1234.56");
        Insere(p);
        p.parcela = QStringLiteral("01");
        p.valor = QStringLiteral("100.00");
        Insere(p);
        InsereDam(QStringLiteral("00000002"), QStringLiteral("000002"), 1);
        // The ASSERT stops the test unless all three items went into the book. The process 77/2024
        // is read back when the book is loaded.
        PedidoLivro pedido = PedidoLivroTeste();
        pedido.processo = QStringLiteral("77/2024");
        ASSERT_EQ(GeraLivro(pedido).inscritas, 3);
    }
    // This reads the text the grid model gives, so values come formatted as shown, for example
    // "1.234,56" rather than 1234.56.
    QString celula(int linha, int coluna) const {
        return ModeloDaGrade(ctl<QTableView>("DtgLivro"))->texto(linha, coluna);
    }
    // Moving the current index is what fills the detail panel from the chosen row, as the tests
    // after escolheLinha show.
    void escolheLinha(int linha) {
        QTableView* g = ctl<QTableView>("DtgLivro");
        g->setFocus();
        g->setCurrentIndex(QModelIndex());  // the first row is current already, without its signal
        g->setCurrentIndex(g->model()->index(linha, 0));
    }
};

// The general mode hides CboCCP. While the form is open the menus are off, which is the single
// false recorded in menus; the true comes when it closes.
TEST_F(FrmLivroTomboTeste, AbreComOsBotoesDesligadosEPropoeUmLivroNovo) {
    abreModo("G");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Incrição em Dívida Ativa - Livro Tombo"));
    EXPECT_EQ(menus, QList<bool>{false});
    EXPECT_FALSE(ctl<QComboBox>("CboCCP")->isVisible());
    for (const char* b : {"CmdEdita", "CmdGrava", "CmdPrint"}) EXPECT_FALSE(ctl<QPushButton>(b)->isEnabled()) << b;
    EXPECT_EQ(ctl<QListWidget>("LstReceitas")->count(), 3);
    EXPECT_EQ(ctl<QListWidget>("LstReceitas")->item(0)->text(), QStringLiteral("001 - IPTU - IMPOSTO PREDIAL"));

    // With no book stored, an empty number proposes 0000000001, ten lines a page, 300 pages and
    // today's date, and allows a run through Command1.
    escolheLivro(QString());
    EXPECT_EQ(ctl<QComboBox>("CboCodigo")->currentText(), QStringLiteral("0000000001"));
    EXPECT_EQ(ctl<QLineEdit>("MskQtdLnPg")->text(), QStringLiteral("10"));
    EXPECT_EQ(ctl<QLabel>("LblQtdPaginas")->text(), QStringLiteral("300"));
    EXPECT_EQ(ctl<QLineEdit>("MskDataInscricao")->text(), FormataData(QDate::currentDate()));
    EXPECT_TRUE(ctl<QPushButton>("Command1")->isEnabled());
    EXPECT_EQ(ctl<QTableView>("DtgLivro")->model()->rowCount(), 0);
}

// The checks stop at the first failure, in this order: the taxpayer, then the date (31/02/2024
// does not exist), then the period (31/12/2024 to 01/01/2024 runs backwards).
TEST_F(FrmLivroTomboTeste, InscreverConfereEDepoisInscreve) {
    InsereDam(QStringLiteral("00000001"), QStringLiteral("000001"), 2);
    abreModo("I");
    EXPECT_TRUE(ctl<QComboBox>("CboCCP")->isVisible());
    escolheLivro(QString());

    // Individual mode without a taxpayer, then a bad date, then a bad period.
    livro()->inscreve();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Informe o código do contribuinte a inscrever"));
    ctl<QComboBox>("CboCCP")->setCurrentText(QStringLiteral("000001"));
    ctl<QLineEdit>("MskDataInscricao")->setText(QStringLiteral("31/02/2024"));
    livro()->inscreve();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Informe uma data de inscrição válida"));
    ctl<QLineEdit>("MskDataInscricao")->setText(QStringLiteral("30/06/2024"));
    ctl<QLineEdit>("MskVenctoInicial")->setText(QStringLiteral("31/12/2024"));
    ctl<QLineEdit>("MskVenctoFinal")->setText(QStringLiteral("01/01/2024"));
    livro()->inscreve();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Informe um intervalo de datas válido"));
    // None of the three refusals wrote a book.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbLivroTombo")), 0);

    // Refusing the new book writes nothing; confirming runs.
    ctl<QLineEdit>("MskVenctoInicial")->setText(QStringLiteral("01/01/2024"));
    ctl<QLineEdit>("MskVenctoFinal")->setText(QStringLiteral("31/12/2024"));
    ctl<QLineEdit>("TxtAnoRef")->setText(QStringLiteral("2024"));
    // The process number box takes no more than the book keeps.
    QLineEdit* processo = ctl<QLineEdit>("TxtNumProcesso");
    ASSERT_TRUE(processo->isEnabled());
    processo->setFocus();
    Digita(processo, QStringLiteral("PROC-01/2026"));
    EXPECT_EQ(processo->text(), QStringLiteral("PROC-01/20"));
    processo->clear();
    Digita(processo, QStringLiteral("9/2024"));
    ctl<QCheckBox>("ChkTodas")->setChecked(true);
    msgs.limpa();
    // The single answer goes to the confirmation question, so No stops the run before it writes
    // anything.
    msgs.responde({vbNo});
    livro()->inscreve();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a criação deste Livro Tombo?")});
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbLivroTombo")), 0);
    msgs.limpa();
    msgs.responde({vbYes});
    livro()->inscreve();
    EXPECT_EQ(msgs.textos(), (QStringList{QStringLiteral("Confirma a criação deste Livro Tombo?"),
                                          QStringLiteral("Término do Processamento")}));
    // No message was shown while a transaction was still open.
    EXPECT_FALSE(msgs.transacaoAberta.contains(true));
    // Only taxpayer 000001's DAM (inserted with 2) is inscribed, as items 01 and 02. Each
    // inscription number is the CDAM 0000000001.001 followed by the item's sequence.
    EXPECT_EQ(Itens(), QStringLiteral("00000001/01=0000000001.001.01 00000001/02=0000000001.001.02"));
    // Usuario holds the session's user, and Num_Processo holds the text typed.
    EXPECT_EQ(Coluna(QStringLiteral("select concat(Num_Processo, '|', Usuario) as L from TbLivroTombo"),
                     QStringLiteral("L")),
              QStringLiteral("9/2024|MARIA"));
    // The book is shown with its items; one more taxpayer may go into it.
    EXPECT_EQ(ctl<QTableView>("DtgLivro")->model()->rowCount(), 2);
    EXPECT_TRUE(ctl<QPushButton>("Command1")->isEnabled());
    EXPECT_TRUE(ctl<QPushButton>("CmdPrint")->isEnabled());
}

// A filter the run cannot do without, missing: refused before the question,
// naming the filter, with the focus on its box.
TEST_F(FrmLivroTomboTeste, InscreverSemExercicioOuReceitaRecusaAntesDePerguntar) {
    InsereDam(QStringLiteral("00000001"), QStringLiteral("000001"), 2);
    abreModo("G");
    escolheLivro(QString());
    ctl<QLineEdit>("MskVenctoInicial")->setText(QStringLiteral("01/01/2024"));
    ctl<QLineEdit>("MskVenctoFinal")->setText(QStringLiteral("31/12/2024"));
    ctl<QCheckBox>("ChkTodas")->setChecked(true);

    msgs.limpa();
    livro()->inscreve();
    // The exercise is checked before the revenues. Clearing ChkTodas leaves no revenue selected,
    // which brings up the second refusal.
    EXPECT_EQ(msgs.textos(), QStringList{TextoFiltroFaltando(FiltroLivro::Exercicio)});
    EXPECT_TRUE(msgs.ultima().contains(QStringLiteral("Exercício")));
    EXPECT_EQ(QApplication::focusWidget(), ctl("TxtAnoRef"));

    ctl<QLineEdit>("TxtAnoRef")->setText(QStringLiteral("2024"));
    ctl<QCheckBox>("ChkTodas")->setChecked(false);
    msgs.limpa();
    livro()->inscreve();
    EXPECT_EQ(msgs.textos(), QStringList{TextoFiltroFaltando(FiltroLivro::Receitas)});
    EXPECT_TRUE(msgs.ultima().contains(QStringLiteral("receita")));
    EXPECT_EQ(QApplication::focusWidget(), ctl("LstReceitas"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbLivroTombo")), 0);
}

TEST_F(FrmLivroTomboTeste, ConsultaMostraOsTextosDaGradeEDoPainel) {
    livroPronto();
    // Situation 7 on DAM 00000002's item is there to test a situation the combo does not list.
    TestDb::executa(QStringLiteral("update TbItensLivroTombo set Situacao = '7' where Dam = '00000002'"));
    abreModo("G");
    escolheLivro(QStringLiteral("1"));
    EXPECT_EQ(ctl<QComboBox>("CboCodigo")->currentText(), QStringLiteral("0000000001"));
    // A loaded book opens for change. The run button and the date are disabled, so a stored book
    // cannot be run again from this screen.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_FALSE(ctl<QPushButton>("Command1")->isEnabled());
    EXPECT_FALSE(ctl<QLineEdit>("MskDataInscricao")->isEnabled());
    EXPECT_EQ(ctl<QLineEdit>("TxtNumProcesso")->text(), QStringLiteral("77/2024"));
    // Two pages for three items: there is one page per CDAM, and the print later shows "Página 2 -
    // CDAM 0000000001.002" for taxpayer 000002.
    EXPECT_EQ(ctl<QLabel>("LblQtdPaginas")->text(), QStringLiteral("2"));

    QTableView* g = ctl<QTableView>("DtgLivro");
    ASSERT_EQ(g->model()->rowCount(), 3);
    QStringList titulos;
    for (int c = 0; c < g->model()->columnCount(); ++c) titulos << g->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Pág", "#", "DAM", "Parcela", "Valor Inscrito", "Situação", "Inscrição", "CDAM",
                                    "Contribuinte", "Imóvel"}));
    // Row 0 shows instalment "00" as "Única", the value in Brazilian format, and the CDAM as the
    // inscription number without its last part.
    EXPECT_EQ((QStringList{celula(0, 0), celula(0, 1), celula(0, 2), celula(0, 3), celula(0, 4), celula(0, 5),
                           celula(0, 6), celula(0, 7), celula(0, 8), celula(0, 9)}),
              (QStringList{"1", "1", "00000001", "Única", "1.234,56", "0", "0000000001.001.01", "0000000001.001",
                           "ANA DE SOUZA", "000777"}));
    EXPECT_EQ(celula(1, 3), QStringLiteral("01"));

    escolheLinha(0);
    EXPECT_EQ(ctl<QLineEdit>("MskValor")->text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(ctl<QLineEdit>("MskAtualizacao")->text(), QStringLiteral("1,10"));
    EXPECT_EQ(ctl<QLineEdit>("MskMulta")->text(), QStringLiteral("2,20"));
    EXPECT_EQ(ctl<QLineEdit>("MskJuros")->text(), QStringLiteral("3,30"));
    EXPECT_EQ(ctl<QLineEdit>("MskDesconto")->text(), QStringLiteral("0,45"));
    // The total is 1.234,56 + 1,10 + 2,20 + 3,30 − 0,45 = 1.240,71.
    EXPECT_EQ(ctl<QLabel>("LblTotal")->text(), QStringLiteral("1.240,71"));
    EXPECT_EQ(ctl<QComboBox>("CboOrigem")->currentText(), QStringLiteral("7"));
    EXPECT_EQ((QStringList{ctl<QLabel>("LblOrigemP")->text(), ctl<QLabel>("LblOrigemM")->text(),
                           ctl<QLabel>("LblOrigemJ")->text(), ctl<QLabel>("LblOrigemA")->text()}),
              (QStringList{"LEI 100/2001", "LEI 101/2001", "LEI 102/2001", "LEI 103/2001"}));
    EXPECT_EQ(ctl<QComboBox>("CboContribuinte")->currentText(), QStringLiteral("000001"));
    EXPECT_EQ(ctl<QLabel>("LblNomeContribuinte")->text(), QStringLiteral("ANA DE SOUZA"));
    EXPECT_EQ(ctl<QComboBox>("CboImovel")->currentText(), QStringLiteral("000777"));
    EXPECT_EQ(ctl<QLabel>("LblEnderecoImovel")->text(), QStringLiteral("000777"));
    EXPECT_EQ(ctl<QComboBox>("CboSituacao")->currentText(), QStringLiteral("0 - Ativo"));
    EXPECT_TRUE(ctl<QPushButton>("CmdEdita")->isEnabled());

    // A situation the list does not know is shown as stored.
    escolheLinha(2);
    EXPECT_EQ(ctl<QComboBox>("CboSituacao")->currentText(), QStringLiteral("7"));
    EXPECT_EQ(ctl<QLabel>("LblNomeContribuinte")->text(), QStringLiteral("BETO LTDA"));

    // An inscription number not in the book leaves the panel empty.
    livro()->MontaTelaLivro(QStringLiteral("0000000009.001.01"));
    EXPECT_TRUE(ctl<QLineEdit>("MskValor")->text().isEmpty());
    EXPECT_FALSE(ctl<QPushButton>("CmdEdita")->isEnabled());
    // A miss shows no message.
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join(" | "));
}

TEST_F(FrmLivroTomboTeste, AlteraASituacaoEImprimeOLivro) {
    livroPronto();
    abreModo("G");
    escolheLivro(QStringLiteral("0000000001"));
    // Row 1 is item 0000000001.001.02, instalment 01 of DAM 00000001.
    escolheLinha(1);
    EXPECT_FALSE(ctl<QPushButton>("CmdGrava")->isEnabled());
    // Editing moves to tab 3 and keeps the value read-only, so only the situation and the reason
    // can change.
    ctl<QPushButton>("CmdEdita")->click();
    EXPECT_TRUE(ctl<QPushButton>("CmdGrava")->isEnabled());
    EXPECT_EQ(ctl<QTabWidget>("SSTab1")->currentIndex(), 3);
    EXPECT_TRUE(ctl<QLineEdit>("MskValor")->isReadOnly());
    ctl<QComboBox>("CboSituacao")->setCurrentText(QStringLiteral("1 - Dívida Ajuizada"));
    ctl<QLineEdit>("TxtMotivo")->setText(QStringLiteral("EXECUCAO FISCAL 123"));
    ctl<QPushButton>("CmdGrava")->click();
    EXPECT_EQ(Coluna(QStringLiteral("select concat(Situacao, '|', Motivo) as S from TbItensLivroTombo "
                                    "where Numero_Inscricao = '0000000001.001.02'"),
                     QStringLiteral("S")),
              QStringLiteral("1|EXECUCAO FISCAL 123"));
    // The save touched that one item only.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbItensLivroTombo where Situacao = '1'")), 1);
    EXPECT_FALSE(ctl<QPushButton>("CmdGrava")->isEnabled());
    // The grid is refreshed with the stored situation.
    EXPECT_EQ(celula(1, 5), QStringLiteral("1"));

    ctl<QPushButton>("CmdPrint")->click();
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_TRUE(visualizador.arquivo.endsWith(QStringLiteral("livrotombo.rpt")));
    // The report selection filters the items of the book that is on screen.
    EXPECT_EQ(visualizador.selecao, QStringLiteral("{TbItensLivroTombo.Numero_Livro_Tombo}='0000000001'"));
    const QString texto = visualizador.linhas.join('\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("LIVRO TOMBO DA DÍVIDA ATIVA Nº 0000000001"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("0000000001.001.02 00000001 01"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 2 - CDAM 0000000001.002"))) << qPrintable(texto);
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join(" | "));
}

TEST_F(FrmLivroTomboTeste, SairLimpaOLivroEDepoisFecha) {
    livroPronto();
    abreModo("G");
    escolheLivro(QStringLiteral("0000000001"));
    // The first click only clears the book and keeps the revenue list; the form stays open.
    ctl<QPushButton>("CmdRetorna")->click();
    ASSERT_TRUE(form);
    EXPECT_TRUE(ctl<QComboBox>("CboCodigo")->currentText().isEmpty());
    EXPECT_EQ(ctl<QTableView>("DtgLivro")->model()->rowCount(), 0);
    EXPECT_EQ(ctl<QListWidget>("LstReceitas")->count(), 3);  // the revenues stay
    EXPECT_TRUE(ctl<QLineEdit>("MskDataInscricao")->isEnabled());
    // The second click closes the form. The posted deferred delete must be processed before the
    // QPointer form reads as null, and the menus are turned back on.
    ctl<QPushButton>("CmdRetorna")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);
    EXPECT_EQ(menus, (QList<bool>{false, true}));
}

}  // namespace
