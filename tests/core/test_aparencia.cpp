#include "core/Aparencia.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "support/JanelaAtiva.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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
    CentralizaForm(&d, 4545, 8850);
    const double dpi = d.screen()->logicalDotsPerInchX();
    EXPECT_NEAR(d.width(), 8850 * dpi / 1440, 1);
    EXPECT_NEAR(d.height(), 4545 * dpi / 1440, 1);
    const QRect tela = d.screen()->geometry();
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
    minuscula->setAutoFillBackground(true);

    for (const QString& modelo : {QStringLiteral("1"), QStringLiteral("0"), QString()}) {
        SCOPED_TRACE(qPrintable(modelo));
        ModeloAparencia = modelo;
        dados->setFrameStyle(QFrame::NoFrame);
        AplicaCores(&d);
        EXPECT_EQ(dados->palette().color(QPalette::Window), QColor(255, 255, 192));
        EXPECT_TRUE(dados->autoFillBackground());
        EXPECT_EQ(dados->frameShape() == QFrame::Panel, modelo == QLatin1String("1"));
        // "lbl" is not "Lbl": an ordinary label, flat and transparent.
        EXPECT_FALSE(minuscula->autoFillBackground());
        EXPECT_EQ(minuscula->palette().color(QPalette::WindowText), QColor(64, 64, 64));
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
    PintaDegrade(&d, 1000, 800);
    const QBrush b = d.palette().brush(QPalette::Window);
    ASSERT_NE(b.gradient(), nullptr);
    const auto stops = b.gradient()->stops();
    EXPECT_EQ(stops.first().second, QColor(255, 255, 255));
    EXPECT_EQ(stops.last().second, QColor(255, 255, 85));
    AplicaCores(&d);
    EXPECT_EQ(d.palette().brush(QPalette::Window).gradient(), nullptr);
    d.resize(400, 300);  // a resize does not bring it back
    EXPECT_EQ(d.palette().brush(QPalette::Window).gradient(), nullptr);
}

TEST(Aparencia, RealcaTextoCorSelecaoEFormato) {
    QLineEdit e;
    e.setMaxLength(3);
    e.setText(QStringLiteral("7"));
    RealcaTexto(&e, true, true, QStringLiteral("000"));
    EXPECT_EQ(e.text(), QStringLiteral("007"));
    EXPECT_EQ(e.palette().color(QPalette::Base), QColor(255, 224, 192));
    RealcaTexto(&e, true);
    EXPECT_EQ(e.selectedText(), QStringLiteral("007"));
    e.setMaxLength(10);
    e.setText(QStringLiteral("1234"));
    RealcaTexto(&e, false, true, QStringLiteral("000"));
    EXPECT_EQ(e.text(), QStringLiteral("1234"));
    EXPECT_EQ(e.palette().color(QPalette::Base), CorFundoJanela());
    e.setText(QStringLiteral("7"));
    RealcaTexto(&e, false);
    EXPECT_EQ(e.text(), QStringLiteral("7"));
    QLineEdit semMaximo;
    semMaximo.setText(QStringLiteral("abc"));
    RealcaTexto(&semMaximo, true);
    EXPECT_FALSE(semMaximo.hasSelectedText());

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
    d.show();
    ASSERT_TRUE(EsperaJanelaAtiva(&d));
    outra->setFocus();
    valor->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(valor->selectedText(), QStringLiteral("1.234,50"));
}

// A form with an amount box between two other boxes, on the screen.
class FormValores : public Formulario {
public:
    FormValores() {
        antes = cria<QLineEdit>(this, "TxtAntes");
        valor = cria<QLineEdit>(this, "MskQtde");
        marcado = cria<QLineEdit>(this, "TxtTotal");
        texto = cria<QLineEdit>(this, "TxtNome");
        combo = cria<QComboBox>(this, "CboUf");
        combo->setEditable(true);
        MarcaCaixaValor(marcado);
        int y = 0;
        for (QWidget* e : {static_cast<QWidget*>(antes), static_cast<QWidget*>(valor), static_cast<QWidget*>(marcado),
                           static_cast<QWidget*>(texto), static_cast<QWidget*>(combo)}) {
            e->setGeometry(0, y, 200, 24);
            y += 30;
        }
        resize(220, y);
        AplicaCores(this);
        InstalaRealce(this);
    }
    QLineEdit *antes, *valor, *marcado, *texto;
    QComboBox* combo;
};

TEST(Aparencia, CaixaDeValorSelecionaTudoAoEntrarPeloMouseOuPeloTeclado) {
    FormValores f;
    f.show();
    ASSERT_TRUE(EsperaJanelaAtiva(&f));
    // A box named as a masked box without a mask, or marked, is an amount; a date box and a text box are not.
    EXPECT_TRUE(EhCaixaValor(f.valor));
    EXPECT_TRUE(EhCaixaValor(f.marcado));
    EXPECT_FALSE(EhCaixaValor(f.texto));
    QLineEdit data;
    data.setObjectName(QStringLiteral("MskData"));
    data.setInputMask(QStringLiteral("99/99/9999;_"));
    EXPECT_FALSE(EhCaixaValor(&data));

    for (QLineEdit* caixa : {f.valor, f.marcado}) {
        SCOPED_TRACE(qPrintable(caixa->objectName()));
        // A click into the box, wherever it lands, selects the whole amount,
        // and the typed digit replaces it.
        f.antes->setFocus();
        caixa->setText(QStringLiteral("0,00"));
        QTest::mouseClick(caixa, Qt::LeftButton, Qt::NoModifier, QPoint(caixa->width() - 10, caixa->height() / 2));
        QApplication::processEvents();
        EXPECT_TRUE(caixa->hasFocus());
        EXPECT_EQ(caixa->selectedText(), QStringLiteral("0,00"));
        QTest::keyClick(caixa, Qt::Key_1);
        EXPECT_EQ(caixa->text(), QStringLiteral("1"));
        // A second click places the caret as usual.
        QTest::mouseClick(caixa, Qt::LeftButton, Qt::NoModifier, QPoint(caixa->width() - 10, caixa->height() / 2));
        QApplication::processEvents();
        EXPECT_FALSE(caixa->hasSelectedText());

        // Tab into it selects the whole amount too.
        caixa->setText(QStringLiteral("1.234,50"));
        f.antes->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (caixa == f.marcado) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), caixa);
        EXPECT_EQ(caixa->selectedText(), QStringLiteral("1.234,50"));
        QTest::keyClick(caixa, Qt::Key_7);
        EXPECT_EQ(caixa->text(), QStringLiteral("7"));
    }

    // A text box keeps the caret where the click put it.
    f.antes->setFocus();
    f.texto->setText(QStringLiteral("ABC"));
    QTest::mouseClick(f.texto, Qt::LeftButton, Qt::NoModifier, QPoint(f.texto->width() - 10, f.texto->height() / 2));
    QApplication::processEvents();
    EXPECT_FALSE(f.texto->hasSelectedText());
}

TEST(Aparencia, CaixaDesabilitadaSemprePintadaComoDesabilitada) {
    const QPalette app = QApplication::palette();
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
    RealcaMascara(f.valor, true);
    for (QWidget* w : {static_cast<QWidget*>(f.texto), static_cast<QWidget*>(combo), static_cast<QWidget*>(f.valor)}) {
        w->setEnabled(false);
        EXPECT_EQ(w->palette().color(QPalette::Disabled, QPalette::Base), app.color(QPalette::Disabled, QPalette::Base))
            << qPrintable(w->objectName());
    }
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
    AutoCompletaCombo(&c, tecla);
    EXPECT_EQ(tecla, int('X'));
    EXPECT_EQ(c.currentText(), QStringLiteral("SA"));

    tecla = 'N';
    AutoCompletaCombo(&c, tecla);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(c.currentText(), QStringLiteral("SANTOS"));
    EXPECT_EQ(c.lineEdit()->selectedText(), QStringLiteral("TOS"));
    EXPECT_EQ(c.lineEdit()->selectionStart(), 3);

    c.setEditText(QStringLiteral("R"));
    c.lineEdit()->setCursorPosition(1);
    tecla = 'I';
    AutoCompletaCombo(&c, tecla);
    EXPECT_EQ(c.currentText(), QStringLiteral("rio branco"));

    // Typed through the installed key handler: the tail is replaced as typing goes on.
    InstalaAutoCompletar(&c);
    c.show();
    ASSERT_TRUE(EsperaJanelaAtiva(&c));
    c.setEditText(QString());
    QTest::keyClicks(&c, QStringLiteral("sa"));
    EXPECT_EQ(c.currentText(), QStringLiteral("SAO PAULO"));
    QTest::keyClicks(&c, QStringLiteral("n"));
    EXPECT_EQ(c.currentText(), QStringLiteral("SANTOS"));
}

TEST(Aparencia, LocalizaJanelaPeloInicioDoTitulo) {
    QWidget a, b;
    a.setWindowTitle(QStringLiteral("Bloco - Notepad"));
    b.setWindowTitle(QStringLiteral("NOTEPAD - recibo.txt"));
    a.show();
    EXPECT_EQ(LocalizaJanela(QStringLiteral("notepad")), nullptr);
    b.show();
    EXPECT_EQ(LocalizaJanela(QStringLiteral("notepad")), &b);
    b.hide();
    EXPECT_EQ(LocalizaJanela(QStringLiteral("notepad")), nullptr);
}

}  // namespace
