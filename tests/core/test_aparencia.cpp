/*
 * Tests the appearance layer on real widgets. It covers form placement in twips, colours chosen by
 * widget kind and exact name prefix, the gradient background and its removal, highlighting and
 * number padding of boxes, whole-text selection on entering a box by click or Tab, the disabled
 * palette, combo autocompletion from the list, and finding windows by the start of their title.
 * The helper cria makes named child widgets, since the colour and highlight rules go by object
 * name. FormValores stacks seven boxes of different kinds and installs colours and highlighting
 * after building them, the way a form would. Tests that simulate the mouse, keys or focus first
 * show the window and wait until it is active.
 */
#include "core/Aparencia.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "support/JanelaAtiva.h"
#include "support/Digita.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The widget is parented so the dialog owns it, and named so the name-based rules apply to it.
template <class T>
T* cria(QWidget* pai, const char* nome) {
    auto* w = new T(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

TEST(Aparencia, PosicaoCentralizadaPelaLarguraDaTela) {
    // Exactly 12000 twips wide: 50 twips from the top.
    EXPECT_EQ(PosicaoCentralizada(QSize(12000, 9000), QSize(8850, 4545)), QPoint(1575, 50));
    // Wider: centred, then raised by 200 twips.
    EXPECT_EQ(PosicaoCentralizada(QSize(12001, 9000), QSize(8850, 4545)), QPoint(1575, (9000 - 4545) / 2 - 200));
}

TEST(Aparencia, CentralizaDaAoFormOTamanhoEmTwips) {
    QDialog d;
    // The height comes before the width here. At 1440 twips per inch and 96 dpi, 8850 twips is 590
    // pixels.
    CentralizaForm(&d, 4545, 8850);
    const double dpi = d.screen()->logicalDotsPerInchX();
    EXPECT_NEAR(d.width(), 8850 * dpi / 1440, 1);
    EXPECT_NEAR(d.height(), 4545 * dpi / 1440, 1);
    const QRect tela = d.screen()->geometry();
    // Horizontal centring is allowed two pixels for rounding.
    EXPECT_NEAR(d.x() + d.width() / 2, tela.center().x(), 2);
}

TEST(Aparencia, CoresPorTipoENomeExato) {
    QDialog d;
    auto* dados = cria<QLabel>(&d, "LblTotal");
    auto* minuscula = cria<QLabel>(&d, "lblTotal");
    auto* legenda = cria<QLabel>(&d, "Label3");
    auto* outra = cria<QLabel>(&d, "Titulo");
    auto* botao = cria<QPushButton>(&d, "CmdGrava");
    auto* dadosFrame = cria<QGroupBox>(&d, "FreDados");
    auto* chave = cria<QGroupBox>(&d, "FreChave");
    // The lower-case label starts filled, so the check below proves AplicaCores turns the fill
    // off.
    minuscula->setAutoFillBackground(true);

    // The colours must not depend on the model; only model "1" adds the panel frame.
    for (const QString& modelo : {QStringLiteral("1"), QStringLiteral("0"), QString()}) {
        SCOPED_TRACE(qPrintable(modelo));
        ModeloAparencia = modelo;
        // The frame is reset each pass, so the frame check reflects this pass alone.
        dados->setFrameStyle(QFrame::NoFrame);
        AplicaCores(&d);
        EXPECT_EQ(dados->palette().color(QPalette::Window), QColor(255, 255, 192));
        EXPECT_TRUE(dados->autoFillBackground());
        EXPECT_EQ(dados->frameShape() == QFrame::Panel, modelo == QLatin1String("1"));
        // "lbl" is not "Lbl": an ordinary label, flat and transparent.
        EXPECT_FALSE(minuscula->autoFillBackground());
        EXPECT_EQ(minuscula->palette().color(QPalette::WindowText), QColor(64, 64, 64));
        // A label named Label3 gets the same dark grey text as any other label but is filled,
        // unlike Titulo.
        EXPECT_EQ(legenda->palette().color(QPalette::WindowText), QColor(64, 64, 64));
        EXPECT_TRUE(legenda->autoFillBackground());
        EXPECT_FALSE(outra->autoFillBackground());
        EXPECT_EQ(botao->palette().color(QPalette::Button), QColor(192, 192, 192));
        EXPECT_EQ(dadosFrame->palette().color(QPalette::Window), CorFaceBotao());
        EXPECT_EQ(chave->palette().color(QPalette::Window), QColor(128, 128, 128));
        EXPECT_EQ(d.palette().color(QPalette::Window), CorFaceBotao());
    }
    ModeloAparencia.clear();
}

TEST(Aparencia, DegradeDoBrancoAoAmareloEApagadoPelasCores) {
    QDialog d;
    d.resize(300, 200);
    // The gradient runs from white to (255,255,85) whatever sizes are passed.
    PintaDegrade(&d, 1000, 800);
    const QBrush b = d.palette().brush(QPalette::Window);
    ASSERT_NE(b.gradient(), nullptr);
    const auto stops = b.gradient()->stops();
    EXPECT_EQ(stops.first().second, QColor(255, 255, 255));
    EXPECT_EQ(stops.last().second, QColor(255, 255, 85));
    AplicaCores(&d);
    // AplicaCores replaces the gradient with a plain brush.
    EXPECT_EQ(d.palette().brush(QPalette::Window).gradient(), nullptr);
    d.resize(400, 300);  // a resize does not bring it back
    EXPECT_EQ(d.palette().brush(QPalette::Window).gradient(), nullptr);
}

TEST(Aparencia, RealcaTextoCorSelecaoEFormato) {
    QLineEdit e;
    e.setMaxLength(3);
    e.setText(QStringLiteral("7"));
    // Entering with the format on pads 7 to 007 through the mask and paints the focus background
    // (255,224,192).
    RealcaTexto(&e, true, true, QStringLiteral("000"));
    EXPECT_EQ(e.text(), QStringLiteral("007"));
    EXPECT_EQ(e.palette().color(QPalette::Base), QColor(255, 224, 192));
    // With a maximum length set, entering selects the whole text.
    RealcaTexto(&e, true);
    EXPECT_EQ(e.selectedText(), QStringLiteral("007"));
    e.setMaxLength(10);
    e.setText(QStringLiteral("1234"));
    // Leaving restores the window background, and a value already wider than the mask is left
    // alone.
    RealcaTexto(&e, false, true, QStringLiteral("000"));
    EXPECT_EQ(e.text(), QStringLiteral("1234"));
    EXPECT_EQ(e.palette().color(QPalette::Base), CorFundoJanela());
    e.setText(QStringLiteral("7"));
    RealcaTexto(&e, false);
    EXPECT_EQ(e.text(), QStringLiteral("7"));
    QLineEdit semMaximo;
    semMaximo.setText(QStringLiteral("abc"));
    RealcaTexto(&semMaximo, true);
    // A box left at Qt's default maximum length gets no selection.
    EXPECT_FALSE(semMaximo.hasSelectedText());

    // Text that is not a number, and empty text, come back as given; 42 is padded to six digits.
    EXPECT_EQ(FormataNumero(QStringLiteral("abc"), QStringLiteral("000")), QStringLiteral("abc"));
    EXPECT_EQ(FormataNumero(QString(), QStringLiteral("000")), QString());
    EXPECT_EQ(FormataNumero(QStringLiteral("42"), QStringLiteral("000000")), QStringLiteral("000042"));
}

TEST(Aparencia, CaixaDeValorSelecionaOValorAoEntrarComRealce) {
    // The highlight installed before the value format (as a register form
    // does): entering the box still selects the whole amount.
    QDialog d;
    auto* outra = cria<QLineEdit>(&d, "TxtOutra");
    auto* valor = cria<QLineEdit>(&d, "MskValor");
    valor->move(0, 40);
    InstalaRealce(&d);
    InstalaFormatoValor(valor);
    valor->setText(QStringLiteral("1.234,50"));
    // Focus only moves inside an active window, so the dialog is shown and awaited first.
    d.show();
    ASSERT_TRUE(EsperaJanelaAtiva(&d));
    outra->setFocus();
    // Focus arrives from another box, which is the entry the highlight reacts to.
    valor->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(valor->selectedText(), QStringLiteral("1.234,50"));
}

// A form with an amount box between other boxes of every kind, on the screen.
class FormValores : public Formulario {
public:
    FormValores() {
        antes = cria<QLineEdit>(this, "TxtAntes");
        valor = cria<QLineEdit>(this, "MskQtde");
        marcado = cria<QLineEdit>(this, "TxtTotal");
        texto = cria<QLineEdit>(this, "TxtNome");
        combo = cria<QComboBox>(this, "CboUf");
        combo->setEditable(true);
        data = cria<QLineEdit>(this, "MskData");
        data->setInputMask(QStringLiteral("99/99/9999;_"));
        parcelas = cria<QLineEdit>(this, "MskQtd_Parcelas");
        parcelas->setInputMask(QStringLiteral("999;_"));
        // Only TxtTotal gets the amount format installed explicitly, before the colours and the
        // highlight.
        InstalaFormatoValor(marcado);
        int y = 0;
        for (QWidget* e : {static_cast<QWidget*>(antes), static_cast<QWidget*>(valor), static_cast<QWidget*>(marcado),
                           static_cast<QWidget*>(texto), static_cast<QWidget*>(combo), static_cast<QWidget*>(data),
                           static_cast<QWidget*>(parcelas)}) {
            // The boxes are 24 pixels high and 30 apart, so each click lands in one box; seven
            // boxes give a height of 210.
            e->setGeometry(0, y, 200, 24);
            y += 30;
        }
        resize(220, y);
        AplicaCores(this);
        InstalaRealce(this);
    }
    QLineEdit *antes, *valor, *marcado, *texto, *data, *parcelas;
    QComboBox* combo;
};

// Every box entered, by a click wherever it lands or by Tab, has its whole
// text selected, and the keys typed replace it: no key is lost at a caret
// left at the end of a masked box, and nothing of the old value is kept.
TEST(Aparencia, CaixaEntradaSelecionaTudoPeloMouseOuPeloTeclado) {
    FormValores f;
    f.show();
    ASSERT_TRUE(EsperaJanelaAtiva(&f));
    struct Caso {
        QWidget* caixa;
        QLineEdit* linha;
        QString antigo, digitado, esperado;
    };
    const Caso casos[] = {
        {f.valor, f.valor, QStringLiteral("0,00"), QStringLiteral("1"), QStringLiteral("1")},
        {f.marcado, f.marcado, QStringLiteral("1.234,50"), QStringLiteral("7"), QStringLiteral("7")},
        {f.texto, f.texto, QStringLiteral("CONSULTORIA"), QStringLiteral("obra"), QStringLiteral("obra")},
        {f.combo, f.combo->lineEdit(), QStringLiteral("PA"), QStringLiteral("am"), QStringLiteral("am")},
        {f.data, f.data, QStringLiteral("10/11/2026"), QStringLiteral("01122026"), QStringLiteral("01/12/2026")},
        {f.data, f.data, QString(), QStringLiteral("10042026"), QStringLiteral("10/04/2026")},
        {f.parcelas, f.parcelas, QStringLiteral("001"), QStringLiteral("3"), QStringLiteral("3")},
    };
    const auto textoDe = [](const Caso& c) { return c.linha->text(); };
    for (const Caso& c : casos) {
        // Clicks go 3 pixels from the left and 10 from the right, so both ends of the text are
        // tried.
        for (const int lado : {3, c.caixa->width() - 10}) {
            SCOPED_TRACE(qPrintable(c.caixa->objectName() + QStringLiteral(" clicada em %1").arg(lado)));
            f.antes->setFocus();
            c.linha->setText(c.antigo);
            QTest::mouseClick(c.linha, Qt::LeftButton, Qt::NoModifier, QPoint(lado, c.linha->height() / 2));
            EXPECT_TRUE(c.caixa->hasFocus());
            // The selection is compared with the displayed text, because a masked box shows its
            // placeholder characters.
            EXPECT_EQ(c.linha->selectedText(), c.linha->displayText());
            Digita(c.caixa, c.digitado);
            EXPECT_EQ(textoDe(c), c.esperado);
            // A second click places the caret as usual.
            QTest::mouseClick(c.linha, Qt::LeftButton, Qt::NoModifier, QPoint(lado, c.linha->height() / 2));
            EXPECT_FALSE(c.linha->hasSelectedText());
        }
        SCOPED_TRACE(qPrintable(c.caixa->objectName() + QStringLiteral(" por Tab")));
        c.linha->setText(c.antigo);
        // Widgets that cannot take focus or hand it to a proxy are skipped, so one Tab from the
        // one found lands on this box.
        QWidget* anterior = c.caixa->previousInFocusChain();
        while (!anterior->isEnabled() || anterior->focusPolicy() == Qt::NoFocus || anterior->focusProxy())
            anterior = anterior->previousInFocusChain();
        anterior->setFocus();
        Tecla(anterior, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), c.caixa);
        EXPECT_EQ(c.linha->selectedText(), c.linha->displayText());
        Digita(c.caixa, c.digitado);
        EXPECT_EQ(textoDe(c), c.esperado);
    }

    // A value the form puts into a box just entered is selected whole too;
    // once the clerk has typed, the keys follow one another.
    f.antes->setFocus();
    Tecla(f.antes, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.valor);
    // A value set by code while the box has focus is selected too. The first typed key then
    // replaces it and the second follows, giving 35.
    f.valor->setText(QStringLiteral("2,00"));
    EXPECT_EQ(f.valor->selectedText(), QStringLiteral("2,00"));
    Digita(f.valor, QStringLiteral("35"));
    EXPECT_EQ(f.valor->text(), QStringLiteral("35"));

    // A click on the arrow of a combo box not yet entered opens its list.
    f.combo->addItems({QStringLiteral("AM"), QStringLiteral("PA")});
    f.antes->setFocus();
    // Six pixels from the right edge is on the arrow.
    QTest::mouseClick(f.combo, Qt::LeftButton, Qt::NoModifier, QPoint(f.combo->width() - 6, f.combo->height() / 2));
    EXPECT_TRUE(f.combo->view()->isVisible());
    f.combo->hidePopup();
}

TEST(Aparencia, CaixaDesabilitadaSemprePintadaComoDesabilitada) {
    const QPalette app = QApplication::palette();
    // If the application palette painted disabled and active Base the same, the checks below would
    // prove nothing.
    ASSERT_NE(app.color(QPalette::Disabled, QPalette::Base), app.color(QPalette::Active, QPalette::Base));
    FormValores f;
    QComboBox* combo = f.combo;
    f.show();
    ASSERT_TRUE(EsperaJanelaAtiva(&f));
    // Entered and left, highlighted with the focus colour while entered.
    for (QWidget* w : {static_cast<QWidget*>(f.texto), static_cast<QWidget*>(combo), static_cast<QWidget*>(f.valor)}) {
        w->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::Base), CorFoco()) << qPrintable(w->objectName());
    }
    f.antes->setFocus();
    // The amount box is left highlighted without focus, to show that disabling still wins over the
    // highlight.
    RealcaMascara(f.valor, true);
    for (QWidget* w : {static_cast<QWidget*>(f.texto), static_cast<QWidget*>(combo), static_cast<QWidget*>(f.valor)}) {
        w->setEnabled(false);
        EXPECT_EQ(w->palette().color(QPalette::Disabled, QPalette::Base), app.color(QPalette::Disabled, QPalette::Base))
            << qPrintable(w->objectName());
    }
    // The combo's inner line edit must follow the disabled colour as well.
    EXPECT_EQ(combo->lineEdit()->palette().color(QPalette::Disabled, QPalette::Base),
              app.color(QPalette::Disabled, QPalette::Base));
}

TEST(Aparencia, AutoCompletaPelaListaSemDiferencaDeCaixa) {
    QComboBox c;
    c.setEditable(true);
    c.addItems({QStringLiteral("SAO PAULO"), QStringLiteral("SANTOS"), QStringLiteral("rio branco")});
    c.setEditText(QStringLiteral("SA"));
    c.lineEdit()->setCursorPosition(2);

    int tecla = 'X';
    // With no item starting with "SAX", both the key and the text are left as they were.
    AutoCompletaCombo(&c, tecla);
    EXPECT_EQ(tecla, int('X'));
    EXPECT_EQ(c.currentText(), QStringLiteral("SA"));

    tecla = 'N';
    // "SAN" matches SANTOS. The tail after the typed three letters is selected, and the key is
    // zeroed so it is not typed a second time.
    AutoCompletaCombo(&c, tecla);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(c.currentText(), QStringLiteral("SANTOS"));
    EXPECT_EQ(c.lineEdit()->selectedText(), QStringLiteral("TOS"));
    EXPECT_EQ(c.lineEdit()->selectionStart(), 3);

    c.setEditText(QStringLiteral("R"));
    c.lineEdit()->setCursorPosition(1);
    tecla = 'I';
    AutoCompletaCombo(&c, tecla);
    // "RI" matches the lower-case item, and the text takes the item's own letters.
    EXPECT_EQ(c.currentText(), QStringLiteral("rio branco"));

    // Typed through the installed key handler: the tail is replaced as typing goes on.
    InstalaAutoCompletar(&c);
    c.show();
    ASSERT_TRUE(EsperaJanelaAtiva(&c));
    c.setEditText(QString());
    Digita(&c, QStringLiteral("sa"));
    // Typing "sa" completes to the first match in the list order.
    EXPECT_EQ(c.currentText(), QStringLiteral("SAO PAULO"));
    // The new key replaces the selected tail, so "san" moves to SANTOS.
    Digita(&c, QStringLiteral("n"));
    EXPECT_EQ(c.currentText(), QStringLiteral("SANTOS"));
}

TEST(Aparencia, LocalizaJanelaPeloInicioDoTitulo) {
    QWidget a, b;
    a.setWindowTitle(QStringLiteral("Bloco - Notepad"));
    b.setWindowTitle(QStringLiteral("NOTEPAD - recibo.txt"));
    a.show();
    // "Bloco - Notepad" contains the text but does not start with it, so nothing is found.
    EXPECT_EQ(LocalizaJanela(QStringLiteral("notepad")), nullptr);
    b.show();
    // The match ignores case and only looks at the start of the title.
    EXPECT_EQ(LocalizaJanela(QStringLiteral("notepad")), &b);
    b.hide();
    // A hidden window is no longer found.
    EXPECT_EQ(LocalizaJanela(QStringLiteral("notepad")), nullptr);
}

}  // namespace
