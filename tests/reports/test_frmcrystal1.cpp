// The viewer FrmCrystal1 driven as a clerk does: it shows the report the
// printing form handed it, pages through it, zooms, prints it, sets up the
// printer and closes; stand-in printing forms play the callers.
#include "reports/ErrosRelatorio.h"
#include "reports/FrmCrystal1.h"
#include "reports/Impressao.h"
#include "reports/ProtocoloRelatorio.h"
#include "reports/Reports.h"
#include "reports/VisualizadorRelatorio.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Globals.h"
#include "support/JanelaAtiva.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"
#include "support/Digita.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A printing form as the later subsystems write them: it keeps the report it
// prepared last.
class FrmImpressaoFalso : public Formulario, public ComRelatorio {
public:
    // The form owns its report, and the viewer is given only the raw pointer. Closing the viewer
    // therefore leaves the report alive here.
    std::unique_ptr<Relatorio> report;
    Relatorio* Report() const override { return report.get(); }
};

// Two pages of rows of a small table, with the caller's text in field 1.
std::unique_ptr<Relatorio> relatorioDeTeste(const QString& quem, int linhas = 40, bool paisagem = false) {
    // Worked number for portrait: A4 is 297 mm tall; less 10 mm margins top and bottom, the 8 mm
    // header and the 6 mm footer, that leaves 263 mm. That fits 26 detail rows of 10 mm, so 40
    // rows give 26 + 14, which is the "Página 1 de 2" the tests expect.
    QByteArray xml = R"(<relatorio papel="A4" margens="10">
      <formulas><formula nome="Quem"/></formulas>
      <dados><de>TstVisual</de><ordem>TstVisual.Id</ordem></dados>
      <cabecalhoPagina altura="8"><formula nome="Quem" x="0" y="0" largura="150" altura="6"/></cabecalhoPagina>
      <detalhe altura="10"><campo nome="TstVisual.Id" x="0" y="0" largura="30" altura="6"/></detalhe>
      <rodapePagina altura="6"><especial tipo="paginaDePaginas" x="0" y="0" largura="60" altura="5"/></rodapePagina>
    </relatorio>)";
    // Text substitution puts the orientation attribute just before margens, turning the same
    // definition into a landscape one.
    if (paisagem) xml.replace("margens=", "orientacao=\"paisagem\" margens=");
    auto r = std::make_unique<Relatorio>(LeDefinicaoRelatorioTexto(xml, QStringLiteral("visual.rpt")),
                                         QStringLiteral("/tmp/visual.rpt"));
    // The caller's name goes into formula 1, which the page header prints. That lets tests tell
    // which caller's report is on screen or was printed.
    r->defineTextoFormula(1, quem);
    // With the default of 40, every inserted row is selected.
    r->defineSelecao(QStringLiteral("{TstVisual.Id} <= %1").arg(linhas));
    return r;
}

class Visualizador : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TestDb::executa(QStringList{QStringLiteral("DROP TABLE IF EXISTS TstVisual"),
                                    QStringLiteral("CREATE TABLE TstVisual (Id INT PRIMARY KEY)")});
        QStringList v;
        for (int i = 1; i <= 40; ++i) v << QStringLiteral("(%1)").arg(i);
        TestDb::executa(QStringLiteral("INSERT INTO TstVisual VALUES ") + v.join(','));
        RegistraFormsReports();
        for (const char* nome : {"FrmTbPessoa", "FrmTbPessoaJuridica", "FrmParcVencidos", "FrmItbiZeva", "FrmImpDam"})
            Forms::registra(QLatin1String(nome), [] { return new FrmImpressaoFalso; });
    }

    void SetUp() override {
        // Replaces printer output with a recorder: it keeps the first text of page 1 (the header
        // holding the caller's name) and the printer name. No real printer is touched.
        defineSaidaImpressora([this](const DocumentoRelatorio& d, const QString& impressora) {
            impressos << d.textosPagina(0).value(0);
            impressoras << impressora;
        });
        // Every test starts from the same printer, because the printer-setup test changes the
        // current one.
        DefineImpressoraAtual(QStringLiteral("Padrao"));
    }

    void TearDown() override {
        // Clears both hooks so the next test starts without this one's lambdas, which capture this
        // fixture.
        defineSaidaImpressora({});
        defineDialogoImpressora({});
        for (const QString& n : Forms::nomes()) Forms::descarrega(n);
        // Flushes deferred deletions so the unloaded forms are really destroyed before the next
        // test loads fresh ones.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens a stand-in printing form with a prepared report.
    FrmImpressaoFalso* chamador(const QString& nome, int linhas = 40, bool paisagem = false) {
        // The static_cast holds only for names registered with the FrmImpressaoFalso factory in
        // SetUpTestSuite.
        auto* f = static_cast<FrmImpressaoFalso*>(Forms::carrega(nome));
        f->report = relatorioDeTeste(nome, linhas, paisagem);
        return f;
    }

    // The viewer as the modal show would load it, handed the request, shown
    // without blocking.
    FrmCrystal1* abreVisualizador(const ChamadaVisualizador& chamada) {
        // The request must be left before the viewer is loaded, because the viewer takes it as it
        // loads.
        Entrega::deixaPedido(DialogoVisualizador, chamada);
        auto* v = static_cast<FrmCrystal1*>(Forms::carrega(QStringLiteral("FrmCrystal1")));
        v->show();
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning
        // void.
        EXPECT_TRUE(EsperaJanelaAtiva(v));
        return v;
    }

    static QString rotulo(QWidget* v) { return Forms::controle<QLabel>(v, QStringLiteral("LblPagina"))->text(); }
    // paginaAtual counts from 1 and textosPagina from 0. value(0) yields an empty string for an
    // empty page, and a null report also yields empty.
    static QString cabecalhoMostrado(FrmCrystal1* v) {
        Relatorio* r = v->visualizador()->relatorio();
        return r ? r->documento().textosPagina(v->visualizador()->paginaAtual() - 1).value(0) : QString();
    }

    // Collects the messages shown while a test runs, so tests can check that none or exactly one
    // appeared.
    ScriptMensagens msgs;
    QStringList impressos;
    QStringList impressoras;
};

// Each caller's own report is shown: the viewer is handed the report.
TEST_F(Visualizador, MostraORelatorioEntregueSemOlharONomeDoFormAtivo) {
    // FrmParcVencidos, the fifth registered name, is exercised separately as the direct-print
    // caller.
    for (const QString& nome : {QStringLiteral("FrmTbPessoa"), QStringLiteral("FrmTbPessoaJuridica"),
                                QStringLiteral("FrmItbiZeva"), QStringLiteral("FrmImpDam")}) {
        SCOPED_TRACE(nome.toStdString());
        FrmImpressaoFalso* f = chamador(nome);
        FrmCrystal1* v = abreVisualizador({f->Report()});
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Visualizar Impressão"));
        // The appearance colours are applied as it loads.
        EXPECT_EQ(v->palette().color(QPalette::Window), CorFaceBotao());
        EXPECT_EQ(Forms::controle(v, QStringLiteral("CmdCancela"))->palette().color(QPalette::Button), CorBotao());
        // Pointer equality proves the viewer shows the caller's own report object.
        EXPECT_EQ(v->visualizador()->relatorio(), f->Report());
        EXPECT_EQ(cabecalhoMostrado(v), nome);
        EXPECT_EQ(rotulo(v), QStringLiteral("Página 1 de 2"));
        // Unload and flush so the next caller gets a freshly loaded viewer, not the previous one.
        Forms::descarrega(QStringLiteral("FrmCrystal1"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A handed report that lays out produces no message.
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

// Opened without a request, or with no report in it, the viewer opens empty,
// says nothing and prints nothing. A request is taken once: the opening
// after one without a request of its own is empty again.
TEST_F(Visualizador, SemRelatorioEntregueAbreVazio) {
    // A viewer is first opened with a real request and closed. The cases below then prove the
    // consumed request is not picked up again.
    FrmImpressaoFalso* f = chamador(QStringLiteral("FrmTbPessoa"));
    abreVisualizador({f->Report()});
    Forms::descarrega(QStringLiteral("FrmCrystal1"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Case 0 loads the viewer with no request at all; case 1 hands a null report; case 2 hands a
    // null report with the direct-print flag set.
    for (const int caso : {0, 1, 2}) {
        SCOPED_TRACE(caso);
        FrmCrystal1* v = nullptr;
        if (caso == 0) {
            v = static_cast<FrmCrystal1*>(Forms::carrega(QStringLiteral("FrmCrystal1")));
            v->show();
        } else {
            v = abreVisualizador({nullptr, caso == 2});
        }
        EXPECT_EQ(v->visualizador()->relatorio(), nullptr);
        EXPECT_EQ(v->visualizador()->quantidadePaginas(), 0);
        // Print with nothing loaded neither sends output nor shows a message.
        QTest::mouseClick(Forms::controle<QPushButton>(v, QStringLiteral("CmdPrint")), Qt::LeftButton);
        EXPECT_TRUE(impressos.isEmpty());
        EXPECT_TRUE(msgs.mostradas.isEmpty());
        Forms::descarrega(QStringLiteral("FrmCrystal1"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Visualizador, RelatorioQueNaoSeMontaAbreVazioComAMensagem) {
    FrmImpressaoFalso* f = chamador(QStringLiteral("FrmImpDam"));
    // The unfinished selection throws, and the report keeps the refused state that the viewer
    // later reports.
    EXPECT_THROW(f->report->defineSelecao(QStringLiteral("{TstVisual.Id} <= ")), ErroExecucao);
    FrmCrystal1* v = abreVisualizador({f->Report()});
    // The failure is told exactly once as the viewer opens. It starts with the error number and
    // names the definition file.
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_TRUE(msgs.ultima().startsWith(QStringLiteral("Erro: %1\n").arg(ErroFormulaRelatorio)));
    EXPECT_TRUE(msgs.ultima().contains(QStringLiteral("visual.rpt")));
    // The viewer stays empty, and Print sends nothing.
    EXPECT_EQ(v->visualizador()->quantidadePaginas(), 0);
    QTest::mouseClick(Forms::controle<QPushButton>(v, QStringLiteral("CmdPrint")), Qt::LeftButton);
    EXPECT_TRUE(impressos.isEmpty());
}

TEST_F(Visualizador, NavegaEntrePaginasEAmplia) {
    FrmCrystal1* v = abreVisualizador({chamador(QStringLiteral("FrmTbPessoa"))->Report()});
    auto clica = [v](const char* nome) {
        QTest::mouseClick(Forms::controle<QToolButton>(v, QLatin1String(nome)), Qt::LeftButton);
    };
    auto* anterior = Forms::controle<QToolButton>(v, QStringLiteral("CmdPaginaAnterior"));
    // On page 1, Previous starts disabled; on the last page, Next is disabled.
    EXPECT_FALSE(anterior->isEnabled());
    clica("CmdProximaPagina");
    EXPECT_EQ(rotulo(v), QStringLiteral("Página 2 de 2"));
    EXPECT_TRUE(cabecalhoMostrado(v).contains(QStringLiteral("FrmTbPessoa")));
    EXPECT_FALSE(Forms::controle<QToolButton>(v, QStringLiteral("CmdProximaPagina"))->isEnabled());
    clica("CmdPrimeiraPagina");
    EXPECT_EQ(rotulo(v), QStringLiteral("Página 1 de 2"));
    clica("CmdUltimaPagina");
    EXPECT_EQ(v->visualizador()->paginaAtual(), 2);
    clica("CmdPaginaAnterior");
    EXPECT_EQ(v->visualizador()->paginaAtual(), 1);

    QWidget* folha = Forms::controle(v, QStringLiteral("FolhaRelatorio"));
    auto* zoom = Forms::controle<QComboBox>(v, QStringLiteral("CboZoom"));
    zoom->setCurrentText(QStringLiteral("100%"));
    const int larguraNormal = folha->width();
    zoom->setCurrentText(QStringLiteral("200%"));
    // At 200% the sheet is twice the 100% width, within 2 px of rounding.
    EXPECT_NEAR(folha->width(), 2 * larguraNormal, 2);
    zoom->setCurrentText(QStringLiteral("Página inteira"));
    QWidget* area = Forms::controle(v, QStringLiteral("AreaPagina"));
    // The whole-page fit keeps the sheet no taller than its scroll area.
    EXPECT_LE(folha->height(), area->height());
    // The control keeps filling the window as it is resized.
    v->resize(1000, 700);
    // Lets the resize propagate before the control's size is measured.
    QApplication::processEvents();
    EXPECT_EQ(v->visualizador()->width(), v->width());
    EXPECT_GT(v->visualizador()->height(), 600);
}

TEST_F(Visualizador, ImprimeDesabilitaOsBotoesAteOVisualizadorReceberOFoco) {
    FrmCrystal1* v = abreVisualizador({chamador(QStringLiteral("FrmTbPessoa"))->Report()});
    auto* imprimir = Forms::controle<QPushButton>(v, QStringLiteral("CmdPrint"));
    auto* fechar = Forms::controle<QPushButton>(v, QStringLiteral("CmdCancela"));
    EXPECT_EQ(imprimir->text(), QStringLiteral("&Imprimir"));
    EXPECT_EQ(fechar->text(), QStringLiteral("&Fechar"));
    EXPECT_EQ(Forms::controle<QPushButton>(v, QStringLiteral("CmdConfiguraImpressora"))->toolTip(),
              QStringLiteral("Configura/Altera a impressora padrão"));
    ASSERT_TRUE(EsperaJanelaAtiva(v));
    imprimir->setFocus();
    // A focused button takes the E0E0E0 face colour; losing focus returns it to the application
    // palette colour.
    EXPECT_EQ(imprimir->palette().color(QPalette::Button), QColor(0xE0, 0xE0, 0xE0));
    fechar->setFocus();
    EXPECT_EQ(fechar->palette().color(QPalette::Button), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(imprimir->palette().color(QPalette::Button), QApplication::palette(imprimir).color(QPalette::Button));
    QTest::mouseClick(imprimir, Qt::LeftButton);
    // The print went to the current printer, "Padrao", and carried FrmTbPessoa's report.
    EXPECT_EQ(impressos, QStringList{QStringLiteral("FrmTbPessoa")});
    EXPECT_EQ(impressoras, QStringList{QStringLiteral("Padrao")});
    // Both buttons stay disabled after printing until the sheet is clicked and the viewer control
    // gets focus.
    EXPECT_FALSE(imprimir->isEnabled());
    EXPECT_FALSE(fechar->isEnabled());
    QTest::mouseClick(Forms::controle(v, QStringLiteral("FolhaRelatorio")), Qt::LeftButton);
    EXPECT_TRUE(imprimir->isEnabled());
    EXPECT_TRUE(fechar->isEnabled());
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

TEST_F(Visualizador, TeclasIECValemComOFocoEmQualquerControle) {
    FrmImpressaoFalso* f = chamador(QStringLiteral("FrmTbPessoa"));
    QPointer<FrmCrystal1> v = abreVisualizador({f->Report()});
    QWidget* folha = Forms::controle(v, QStringLiteral("FolhaRelatorio"));
    // X has no effect, while PageDown passes through to the viewer control and moves it to page 2.
    Tecla(folha, Qt::Key_X);
    Tecla(folha, Qt::Key_PageDown);  // other keys reach the viewer control
    EXPECT_EQ(v->visualizador()->paginaAtual(), 2);
    EXPECT_TRUE(impressos.isEmpty());
    Tecla(folha, Qt::Key_I);
    EXPECT_EQ(impressos.size(), 1);
    Tecla(Forms::controle(v, QStringLiteral("CboZoom")), Qt::Key_I, Qt::ShiftModifier);
    EXPECT_EQ(impressos.size(), 2);
    // C closes the viewer. After the deferred deletion the QPointer is null and no FrmCrystal1
    // instance remains registered.
    Tecla(folha, Qt::Key_C);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(Forms::instancia(QStringLiteral("FrmCrystal1")), nullptr);
    // Closing the viewer leaves the report with its form.
    EXPECT_EQ(f->Report()->nomeArquivo(), QStringLiteral("visual.rpt"));
}

// A request to print directly (the overdue-credit listing) sends its report
// itself to the printer, once; also when it could not be shown, where the
// failure is told.
TEST_F(Visualizador, ImpressaoDiretaImprimeUmaVezSo) {
    FrmImpressaoFalso* f = chamador(QStringLiteral("FrmParcVencidos"));
    // The second field of the request is the direct-print flag. After opening and a Print click,
    // exactly one copy has gone out.
    FrmCrystal1* v = abreVisualizador({f->Report(), true});
    QTest::mouseClick(Forms::controle<QPushButton>(v, QStringLiteral("CmdPrint")), Qt::LeftButton);
    EXPECT_EQ(impressos, QStringList{QStringLiteral("FrmParcVencidos")});
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    Forms::descarrega(QStringLiteral("FrmCrystal1"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The same report is now broken by an unfinished selection and sent again with the
    // direct-print flag.
    EXPECT_THROW(f->report->defineSelecao(QStringLiteral("{TstVisual.Id} <= ")), ErroExecucao);
    v = abreVisualizador({f->Report(), true});
    // The opening tells the failure once, and the Print click tells it a second time. Nothing more
    // is printed; the count stays at the one earlier copy.
    ASSERT_EQ(msgs.mostradas.size(), 1);
    QTest::mouseClick(Forms::controle<QPushButton>(v, QStringLiteral("CmdPrint")), Qt::LeftButton);
    EXPECT_EQ(msgs.mostradas.size(), 2);
    EXPECT_TRUE(msgs.ultima().startsWith(QStringLiteral("Erro: %1\n").arg(ErroFormulaRelatorio)));
    EXPECT_EQ(impressos.size(), 1);
}

TEST_F(Visualizador, ConfiguraImpressoraEscolheAImpressoraDasProximasImpressoes) {
    FrmCrystal1* v = abreVisualizador({chamador(QStringLiteral("FrmTbPessoa"))->Report()});
    QString oferecida;
    // The dialog hook gets the current printer name by reference, writes the chosen one into it,
    // and returns whether the choice was accepted.
    defineDialogoImpressora([&](QString& nome, QWidget*) {
        oferecida = nome;
        nome = QStringLiteral("Tesouraria");
        return true;
    });
    QTest::mouseClick(Forms::controle<QPushButton>(v, QStringLiteral("CmdConfiguraImpressora")), Qt::LeftButton);
    EXPECT_EQ(oferecida, QStringLiteral("Padrao"));
    // An accepted choice becomes the current printer, and the next print goes to it.
    EXPECT_EQ(ImpressoraAtual(), QStringLiteral("Tesouraria"));
    QTest::mouseClick(Forms::controle<QPushButton>(v, QStringLiteral("CmdPrint")), Qt::LeftButton);
    EXPECT_EQ(impressoras, QStringList{QStringLiteral("Tesouraria")});
    // Cancelled, the dialog changes nothing.
    defineDialogoImpressora([](QString& nome, QWidget*) {
        nome = QStringLiteral("Outra");
        return false;
    });
    // After a cancel, the name written by the hook is ignored.
    QTest::mouseClick(Forms::controle<QPushButton>(v, QStringLiteral("CmdConfiguraImpressora")), Qt::LeftButton);
    EXPECT_EQ(ImpressoraAtual(), QStringLiteral("Tesouraria"));
}

// The printing form's side: the destination options and the modal viewer.
TEST_F(Visualizador, DestinoDoFormularioEVisualizadorModal) {
    FrmImpressaoFalso* f = chamador(QStringLiteral("FrmImpDam"));
    QRadioButton* opcoes[3];
    for (int i = 0; i < 3; ++i) {
        // Radio buttons sharing a parent are mutually exclusive, so checking one unchecks the
        // others.
        opcoes[i] = new QRadioButton(f);
        opcoes[i]->setObjectName(QStringLiteral("OptDestino_%1").arg(i));
    }
    opcoes[0]->setChecked(true);
    // With neither of the two given options checked, the destination is the screen.
    EXPECT_EQ(DestinoEscolhido(opcoes[1], opcoes[2]), DestinoRelatorio::Video);
    opcoes[1]->setChecked(true);
    EXPECT_EQ(DestinoEscolhido(opcoes[1], opcoes[2]), DestinoRelatorio::Impressora);
    EnviaRelatorio(*f->report, DestinoEscolhido(opcoes[1], opcoes[2]));
    EXPECT_EQ(impressos.size(), 1);
    opcoes[2]->setChecked(true);
    EXPECT_EQ(DestinoEscolhido(opcoes[1], opcoes[2]), DestinoRelatorio::Pdf);
    // A form without the PDF option, or without options at all.
    EXPECT_EQ(DestinoEscolhido(opcoes[1]), DestinoRelatorio::Video);
    // With the PDF option absent, or no options at all, the destination falls back to the screen.
    EXPECT_EQ(DestinoEscolhido(nullptr), DestinoRelatorio::Video);

    // The viewer is handed the report sent.
    int paginas = -1;
    // Because the viewer is modal, this zero-delay timer fires inside its event loop. It reads the
    // page count and then clicks Fechar to end the modal show.
    QTimer::singleShot(0, [&] {
        auto* v = static_cast<FrmCrystal1*>(Forms::instancia(QStringLiteral("FrmCrystal1")));
        paginas = v ? v->visualizador()->quantidadePaginas() : -2;
        QTest::mouseClick(Forms::controle<QPushButton>(v, QStringLiteral("CmdCancela")), Qt::LeftButton);
    });
    EnviaRelatorio(*f->report, DestinoRelatorio::Video);  // returns when the viewer closes
    EXPECT_EQ(paginas, 2);
    EXPECT_EQ(f->Report()->nomeArquivo(), QStringLiteral("visual.rpt"));
}

// "Página inteira" shows the whole page as large as the viewer lets it be;
// "Largura da página" makes the page as wide as the viewer, to be scrolled
// down; both follow the viewer when it is resized. Portrait and landscape.
TEST_F(Visualizador, AjustesDePaginaEnchemOVisualizador) {
    // Both orientations, each at a wide and a narrow window shape, so each fit is checked against
    // both a height limit and a width limit.
    for (const bool paisagem : {false, true}) {
        SCOPED_TRACE(paisagem ? "paisagem" : "retrato");
        FrmCrystal1* v = abreVisualizador({chamador(QStringLiteral("FrmTbPessoa"), 40, paisagem)->Report()});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
        QWidget* folha = Forms::controle(v, QStringLiteral("FolhaRelatorio"));
        auto* rolagem = Forms::controle<QAbstractScrollArea>(v, QStringLiteral("AreaPagina"));
        auto* zoom = Forms::controle<QComboBox>(v, QStringLiteral("CboZoom"));
        for (const QSize tamanho : {QSize(900, 650), QSize(1300, 600)}) {
            v->resize(tamanho);
            // Layout must settle after the resize before the fit is chosen.
            QApplication::processEvents();

            zoom->setCurrentText(QStringLiteral("Página inteira"));
            QApplication::processEvents();
            const QSize vista = rolagem->viewport()->size();
            EXPECT_LE(folha->width(), vista.width());
            EXPECT_LE(folha->height(), vista.height());
            // One side of the page reaches the viewer's edge.
            EXPECT_GE(std::max(double(folha->width()) / vista.width(), double(folha->height()) / vista.height()),
                      0.95)
                << folha->width() << "x" << folha->height() << " em " << vista.width() << "x" << vista.height();
            EXPECT_FALSE(rolagem->verticalScrollBar()->isVisible());
            EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible());

            zoom->setCurrentText(QStringLiteral("Largura da página"));
            QApplication::processEvents();
            const int largura = rolagem->viewport()->width();
            EXPECT_LE(folha->width(), largura);
            EXPECT_GE(folha->width(), largura * 95 / 100) << folha->width() << " em " << largura;
            EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible());
            // Switching back to 100% means that choosing "Página inteira" at the next size is a
            // real change of the combo's text.
            zoom->setCurrentText(QStringLiteral("100%"));
        }
        Forms::descarrega(QStringLiteral("FrmCrystal1"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The viewer opens filling the main window's work area (below the toolbar,
// above the status bar), so a landscape page is not cut.
TEST_F(Visualizador, AbreEnchendoAAreaDeTrabalhoDaJanelaPrincipal) {
    Forms::registra(QStringLiteral("MdiSisRaziz"), [] {
        auto* j = new QMainWindow;
        j->setAttribute(Qt::WA_DeleteOnClose);
        j->menuBar()->addMenu(QStringLiteral("&Atualizações"));
        j->addToolBar(QStringLiteral("Barra"))->addAction(QStringLiteral("X"));
        j->statusBar()->showMessage(QStringLiteral("ADM"));
        j->setCentralWidget(new QMdiArea);
        return j;
    });
    QWidget* janela = Forms::carrega(QStringLiteral("MdiSisRaziz"));
    janela->setGeometry(0, 0, 1366, 768);
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    // As the program's main window, wholly on the 1366x768 screen, frame included.
    MantemNaTela(janela);
    QApplication::processEvents();
    QWidget* area = janela->findChild<QMdiArea*>()->viewport();
    // The expected frame is the MDI viewport in global coordinates, below the toolbar and above
    // the status bar.
    const QRect esperado(area->mapToGlobal(QPoint(0, 0)), area->size());
    // A height below the screen's 768 confirms that the bars take up space.
    ASSERT_LT(esperado.height(), 768);

    // A landscape report, the case a smaller viewer would cut.
    FrmCrystal1* v = abreVisualizador({chamador(QStringLiteral("FrmTbPessoa"), 40, true)->Report()});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    QApplication::processEvents();
    EXPECT_EQ(v->frameGeometry(), esperado) << v->frameGeometry().width() << "x" << v->frameGeometry().height() << " " << esperado.width() << "x" << esperado.height();
    // The main window deletes itself on close, so unloading it is enough.
    Forms::descarrega(QStringLiteral("MdiSisRaziz"));
}

}  // namespace
