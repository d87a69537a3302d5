/*
 * Gives forms their common look through palettes, geometry and event filters. Colours are set per
 * control kind and object name, input-box backgrounds always pass through DefineFundoCaixa, and
 * sizes convert between twips and pixels by the screen's logical DPI before a form is fitted and
 * centred in the screen's free area. Focus highlight, value formatting and combo completion are
 * Filtro objects that are children of what they watch. The gradient and highlight filters carry
 * fixed object names so later calls can find them: PintaDegrade replaces its own, AplicaCores
 * deletes it, and InstalaRealce installs one per form only once.
 */
#include "Aparencia.h"

#include "Decimal.h"
#include "Erros.h"
#include "Globals.h"
#include "SelecaoNaEntrada.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>
#include <functional>

namespace {

// Combined with the logical DPI: at 96 dpi, 1440 twips make 96 pixels, so one pixel is 15 twips.
constexpr double TwipsPorPolegada = 1440.0;
// RealcaTexto takes this length to mean the box has no maximum, and then only moves the caret
// instead of selecting.
constexpr int LarguraSemMaximo = 32767;  // QLineEdit's maximum length when none is set

// An event filter made of a function, owned by the object it watches.
class Filtro : public QObject {
public:
    // Parented to the watched object, so Qt deletes it along with that object; deleting it earlier
    // also takes it off the object's filter list.
    Filtro(QObject* dono, std::function<bool(QObject*, QEvent*)> f) : QObject(dono), f_(std::move(f)) {}
    // Whatever f_ returns is passed on: true swallows the event, false lets it reach its target.
    bool eventFilter(QObject* o, QEvent* e) override { return f_(o, e); }

private:
    std::function<bool(QObject*, QEvent*)> f_;
};

// Object names by which findChild finds these filters again among a widget's direct children.
const char* const NomeFiltroDegrade = "qt_quorvane_degrade";
const char* const NomeFiltroRealce = "qt_quorvane_realce";
const char* const NomeFiltroCompleta = "qt_quorvane_autocompleta";

// Uses the widget's own screen, falling back to the primary screen, and then to 96 when no screen
// exists at all.
double dpi(const QWidget* w) {
    const QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

// Changes one role on a copy of the palette and sets the copy back. preenche turns on auto-fill,
// without which a Window colour given to a child widget is not painted.
void defineCor(QWidget* w, QPalette::ColorRole papel, const QColor& cor, bool preenche = false) {
    QPalette p = w->palette();
    p.setColor(papel, cor);
    w->setPalette(p);
    if (preenche) w->setAutoFillBackground(true);
}

// The disabled background the style gives an input box.
QColor fundoDesabilitado(const QWidget* caixa) {
    // Taken from the application palette for that widget's class, so it is the style's colour and
    // not one set earlier on the box.
    return QApplication::palette(caixa).color(QPalette::Disabled, QPalette::Base);
}

// Controls that the program named (the layout's own parts have no name or a
// "qt_" one).
bool controleNomeado(const QWidget* w) {
    const QString n = w->objectName();
    return !n.isEmpty() && !n.startsWith(QLatin1String("qt_"));
}

// "Label..." captions get the face colour and legend text. "Lbl..." data labels get the data
// colour, plus a sunken one-pixel panel in 3D mode. Any other label is made transparent and
// frameless, which undoes an earlier fill.
void aplicaRotulo(QLabel* l, bool tresD) {
    const QString n = l->objectName();
    if (n.startsWith(QLatin1String("Label"))) {
        defineCor(l, QPalette::Window, CorFaceBotao(), true);
        defineCor(l, QPalette::WindowText, CorTextoLegenda());
    } else if (n.startsWith(QLatin1String("Lbl"))) {
        defineCor(l, QPalette::Window, CorRotuloDados(), true);
        if (tresD) {
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            l->setLineWidth(1);
        }
    } else {
        defineCor(l, QPalette::WindowText, CorTextoLegenda());
        l->setAutoFillBackground(false);
        l->setFrameStyle(QFrame::NoFrame);
    }
}

// A static list built on the first call; only these five exact names get the grey frame colour.
bool molduraCinza(const QString& nome) {
    static const QStringList nomes{QStringLiteral("FreButtons"), QStringLiteral("FreConsulta"),
                                   QStringLiteral("FreChave"), QStringLiteral("FreEndereco"),
                                   QStringLiteral("FreDadosEconomicos")};
    return nomes.contains(nome);  // exact, letter case included
}

}  // namespace

// The low byte is red: 0xC0E0FF gives red 0xFF, green 0xE0 and blue 0xC0.
QColor CorBgr(unsigned int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
QColor CorFoco() { return CorBgr(0xC0E0FF); }
QColor CorRotuloDados() { return CorBgr(0xC0FFFF); }
QColor CorBotao() { return CorBgr(0xC0C0C0); }
QColor CorMolduraCinza() { return CorBgr(0x808080); }
QColor CorTextoLegenda() { return CorBgr(0x404040); }
// These two read the application palette at each call, so they follow the desktop theme and are
// not constants.
QColor CorFaceBotao() { return QApplication::palette().color(QPalette::Window); }
QColor CorFundoJanela() { return QApplication::palette().color(QPalette::Base); }

// Works in twips. For a screen of 19200×10800 and a form of 9000×6000, left is 5100; the width is
// over 12000, so top is (10800−6000)/2−200 = 2200. At a width of 11520 the top would be 50. Left
// goes negative when the form is wider than the screen.
QPoint PosicaoCentralizada(const QSize& tela, const QSize& form) {
    const int esquerda = (tela.width() - form.width()) / 2;
    const int topo = tela.width() > 12000 ? (tela.height() - form.height()) / 2 - 200 : 50;
    return QPoint(esquerda, topo);
}

// With no screen at all, a 1024×768 rectangle at the origin is assumed.
QRect AreaLivreDaTela(const QWidget* janela) {
    const QScreen* s = janela && janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

namespace {

// The frame a window's system adds around it (title bar and borders), as far
// as it is known: nothing before the window is first shown.
QMargins moldura(const QWidget* janela) {
    // Each side's margin is how far the outer frame extends beyond the client geometry.
    const QRect fora = janela->frameGeometry(), dentro = janela->geometry();
    return QMargins(dentro.left() - fora.left(), dentro.top() - fora.top(), fora.right() - dentro.right(),
                    fora.bottom() - dentro.bottom());
}

// No larger than the free area leaves for it, but never smaller than the
// form's layout needs: controls would overlap.
QSize tamanhoNaArea(const QWidget* form, const QSize& desejado, const QRect& area) {
    // Bounded first and expanded afterwards, so the layout's minimum wins when the area is too
    // small. The window may then be larger than the area.
    const QMargins m = moldura(form);
    const QSize cabe(area.width() - m.left() - m.right(), area.height() - m.top() - m.bottom());
    return desejado.boundedTo(cabe).expandedTo(form->minimumSizeHint()).expandedTo(form->minimumSize());
}

// The frame's position brought inside the area as far as its size allows.
QPoint posicaoNaArea(const QPoint& frame, const QSize& tamanhoFrame, const QRect& area) {
    // Each coordinate is clamped between the area's start and its far edge minus the frame's size.
    // With an area from 0 and 1000 wide, a 400-wide frame at x 800 moves to 600. When the frame is
    // wider than the area, qMax lets the left or top edge win.
    return QPoint(qMax(area.left(), qMin(frame.x(), area.x() + area.width() - tamanhoFrame.width())),
                  qMax(area.top(), qMin(frame.y(), area.y() + area.height() - tamanhoFrame.height())));
}

}  // namespace

void CentralizaForm(QWidget* form, int altura, int largura) {
    // Twips to pixels and back: at 96 dpi, 4800 twips are 320 pixels.
    const double d = dpi(form);
    auto px = [d](int twips) { return qRound(twips * d / TwipsPorPolegada); };
    auto tw = [d](int pixels) { return qRound(pixels * TwipsPorPolegada / d); };
    const QRect area = AreaLivreDaTela(form);
    // Resized first, so the centring below uses the size the window actually took.
    form->resize(tamanhoNaArea(form, QSize(px(largura), px(altura)), area));
    // Centred by the size the form has taken, which its layout may have made
    // larger than the one asked for.
    const QMargins m = moldura(form);
    const QSize frame = form->size().grownBy(m);
    // The area and frame are converted to twips so that PosicaoCentralizada's twip thresholds
    // apply. The result is then converted back to pixels and offset by the area's origin, which
    // need not be 0 on a second screen or beside a panel.
    const QPoint p = PosicaoCentralizada(QSize(tw(area.width()), tw(area.height())),
                                         QSize(tw(frame.width()), tw(frame.height())));
    // Pulls the frame back inside when the raised or fixed top would push part of it out of the
    // area.
    form->move(posicaoNaArea(QPoint(area.x() + px(p.x()), area.y() + px(p.y())), frame, area));
}

void MantemNaTela(QWidget* janela) {
    // Child widgets, minimized and full-screen windows are left as they are.
    if (!janela || !janela->isWindow() || janela->isMinimized() || janela->isFullScreen()) return;
    const QRect area = AreaLivreDaTela(janela);
    // Resizes and moves only when something changes, so no needless geometry events are sent.
    const QSize tamanho = tamanhoNaArea(janela, janela->size(), area);
    if (tamanho != janela->size()) janela->resize(tamanho);
    const QRect frame = janela->frameGeometry();
    const QPoint dentro = posicaoNaArea(frame.topLeft(), frame.size(), area);
    if (dentro != frame.topLeft()) janela->move(dentro);
}

void PintaDegrade(QWidget* form, int vermelho, int verde) {
    const int r = qBound(0, vermelho, 255), g = qBound(0, verde, 255);
    // 256 bands of blue from 255 down, three units apart on a height of 512
    // units: the last band inside the form has blue 85.
    auto pinta = [form, r, g] {
        // qMax(1, …) keeps the gradient from being a zero-length line when the form has no height
        // yet. The gradient spans the pixel height at the time of painting, so it has to be
        // rebuilt on every resize.
        QLinearGradient grad(0, 0, 0, qMax(1, form->height()));
        grad.setColorAt(0, QColor(r, g, 255));
        // 512 / 3 is 170 in integer division, so the bottom stop has blue 85.
        grad.setColorAt(1, QColor(r, g, 255 - 512 / 3));
        QPalette p = form->palette();
        p.setBrush(QPalette::Window, grad);
        form->setPalette(p);
        form->setAutoFillBackground(true);
    };
    // Removes a gradient filter left by an earlier call so filters do not pile up; deleting a null
    // pointer does nothing.
    delete form->findChild<QObject*>(QLatin1String(NomeFiltroDegrade), Qt::FindDirectChildrenOnly);
    auto* f = new Filtro(form, [pinta](QObject*, QEvent* e) {
        // Returns false so the form still handles its own resize.
        if (e->type() == QEvent::Resize) pinta();
        return false;
    });
    f->setObjectName(QLatin1String(NomeFiltroDegrade));
    form->installEventFilter(f);
    // Painted once now, because no resize may ever arrive.
    pinta();
}

void AplicaCores(QWidget* form) {
    // Like a new background colour on the old forms, this wipes the gradient.
    delete form->findChild<QObject*>(QLatin1String(NomeFiltroDegrade), Qt::FindDirectChildrenOnly);
    {
        QPalette p = form->palette();
        p.setBrush(QPalette::Window, CorFaceBotao());
        form->setPalette(p);
        form->setAutoFillBackground(true);
    }
    // Only the exact text "1" turns on the sunken borders.
    const bool tresD = ModeloAparencia == QLatin1String("1");
    // findChildren searches recursively, so controls inside frames and tabs are reached; unnamed
    // and "qt_" widgets are skipped.
    const auto filhos = form->findChildren<QWidget*>();
    for (QWidget* w : filhos) {
        if (!controleNomeado(w)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            aplicaRotulo(l, tresD);
        } else if (qobject_cast<QPushButton*>(w)) {
            defineCor(w, QPalette::Button, CorBotao());
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            defineCor(w, QPalette::Window, CorFaceBotao(), true);
        } else if (qobject_cast<QComboBox*>(w)) {
            DefineFundoCaixa(w, CorFundoJanela());
        } else if (qobject_cast<QTabWidget*>(w)) {
            defineCor(w, QPalette::Window, CorFaceBotao());
        } else if (qobject_cast<QGroupBox*>(w) || w->metaObject() == &QFrame::staticMetaObject) {
            defineCor(w, QPalette::Window, molduraCinza(w->objectName()) ? CorMolduraCinza() : CorFaceBotao(), true);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Outside 3D mode the frame settings are left as they are.
            if (tresD) e->setFrame(true);
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            if (tresD) t->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            if (tresD) t->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        }
    }
}

QString FormataNumero(const QString& texto, const QString& formato) {
    // The pattern must consist only of zeros: "0.00" or an empty pattern returns the text
    // unchanged.
    if (formato.isEmpty() || formato.count('0') != formato.size()) return texto;
    const QString t = texto.trimmed();
    bool ok = false;
    // Fails on decimals, blanks inside the number or out-of-range values, and then the original
    // untrimmed text comes back.
    const qlonglong n = t.toLongLong(&ok);
    if (!ok) return texto;
    // Pads the absolute value and puts the sign in front, so "-7" with "000" gives "-007". Longer
    // numbers are never cut.
    const QString digitos = QString::number(n < 0 ? -n : n).rightJustified(formato.size(), '0');
    return n < 0 ? QStringLiteral("-") + digitos : digitos;
}

void RealcaTexto(QLineEdit* caixa, bool temFoco, bool aplicaFormato, const QString& formato) {
    // Selects as many characters as the maximum length, which covers the whole text.
    if (caixa->maxLength() < LarguraSemMaximo)
        caixa->setSelection(0, caixa->maxLength());
    else
        caixa->setCursorPosition(0);
    DefineFundoCaixa(caixa, temFoco ? CorFoco() : CorFundoJanela());
    if (aplicaFormato) caixa->setText(FormataNumero(caixa->text(), formato));
}

void RealcaCombo(QComboBox* combo, bool temFoco, bool aplicaFormato, const QString& formato) {
    DefineFundoCaixa(combo, temFoco ? CorFoco() : CorFundoJanela());
    // An editable combo's line edit has a palette of its own, so it is coloured as well.
    if (combo->lineEdit()) DefineFundoCaixa(combo->lineEdit(), temFoco ? CorFoco() : CorFundoJanela());
    // Only editable combos have edit text to rewrite.
    if (aplicaFormato && combo->isEditable()) combo->setEditText(FormataNumero(combo->currentText(), formato));
}

void RealcaMascara(QLineEdit* caixa, bool temFoco) {
    DefineFundoCaixa(caixa, temFoco ? CorFoco() : CorFundoJanela());
    // displayText includes the mask's placeholder characters, so the whole mask is selected.
    if (temFoco) caixa->setSelection(0, caixa->displayText().size());
}

void InstalaRealce(QWidget* form) {
    InstalaSelecaoNaEntrada();
    // Only one highlight filter per form; a second call returns here.
    if (form->findChild<QObject*>(QLatin1String(NomeFiltroRealce), Qt::FindDirectChildrenOnly)) return;
    auto* f = new Filtro(form, [](QObject* o, QEvent* e) {
        // Every other event passes through untouched.
        if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) return false;
        const bool foco = e->type() == QEvent::FocusIn;
        if (auto* c = qobject_cast<QComboBox*>(o)) {
            RealcaCombo(c, foco);
        } else if (auto* l = qobject_cast<QLineEdit*>(o)) {
            // The text entered is selected by the rule of every box
            // (SelecaoNaEntrada), after the box's own handling of the focus.
            DefineFundoCaixa(l, foco ? CorFoco() : CorFundoJanela());
        }
        return false;
    });
    f->setObjectName(QLatin1String(NomeFiltroRealce));
    // One filter object, a child of the form, is shared by every control it is installed on.
    const auto filhos = form->findChildren<QWidget*>();
    for (QWidget* w : filhos) {
        if (!controleNomeado(w)) continue;
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)) w->installEventFilter(f);
    }
}

void InstalaFormatoValor(QLineEdit* caixa, int casas) {
    InstalaSelecaoNaEntrada();
    // The filter is owned by the box and has no name, so each call adds another one.
    auto* f = new Filtro(caixa, [caixa, casas](QObject*, QEvent* e) {
        if (e->type() != QEvent::FocusOut) return false;
        const QString t = caixa->text().trimmed();
        // An empty box is left empty.
        if (t.isEmpty()) return false;
        try {
            // An empty optional means the text is not a number, and it stays as typed. Otherwise
            // it is rounded to casas places and written back in Brazilian form with that many
            // decimals.
            if (const auto d = Decimal::leDigitado(t)) caixa->setText(d->arredonda(casas).toBr(casas));
        } catch (const ErroExecucao&) {
            // Too large to read: left as typed, refused by the save.
        }
        return false;
    });
    caixa->installEventFilter(f);
}

void DefineFundoCaixa(QWidget* caixa, const QColor& cor) {
    QPalette p = caixa->palette();
    // Active and Inactive both get the colour, so the box keeps it when its window loses
    // activation.
    p.setColor(QPalette::Active, QPalette::Base, cor);
    p.setColor(QPalette::Inactive, QPalette::Base, cor);
    // Set again on every call, so no earlier colour ever reaches the disabled state.
    p.setColor(QPalette::Disabled, QPalette::Base, fundoDesabilitado(caixa));
    caixa->setPalette(p);
}

void AutoCompletaCombo(QComboBox* combo, int& tecla) {
    if (tecla == 0 || !combo->isEditable() || !combo->lineEdit()) return;
    QLineEdit* e = combo->lineEdit();
    // A selected tail left by a previous completion is replaced by the typed character: the search
    // uses only the text before the selection.
    const int inicio = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    const QString procura = e->text().left(inicio) + QChar(tecla);
    // findText returns the first matching item in list order.
    const int i = combo->findText(procura, Qt::MatchStartsWith);  // without regard to case
    if (i < 0) return;
    const QString item = combo->itemText(i);
    combo->setCurrentIndex(i);
    combo->setEditText(item);
    // A negative length selects backwards. For the item "Centro" and the search "cen",
    // setSelection(6, -3) selects "tro" and leaves the caret at 3, so the next key continues from
    // there.
    e->setSelection(item.size(), procura.size() - item.size());  // caret after the typed part, tail selected
    // Zeroed so the caller knows the key was used.
    tecla = 0;
}

void InstalaAutoCompletar(QComboBox* combo) {
    auto* f = new Filtro(combo, [combo](QObject*, QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Only single printable characters are completed; Ctrl and Alt shortcuts pass through.
        if (k->text().size() != 1 || !k->text()[0].isPrint()) return false;
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        int tecla = k->text()[0].unicode();
        AutoCompletaCombo(combo, tecla);
        // Returning true when the key was used stops the combo from inserting the character a
        // second time.
        return tecla == 0;
    });
    f->setObjectName(QLatin1String(NomeFiltroCompleta));
    combo->installEventFilter(f);
}

QWidget* LocalizaJanela(const QString& inicioTitulo) {
    const QString procura = inicioTitulo.toUpper();
    QList<QWidget*> janelas;
    // The active window goes first so it wins when several captions match; the rest follow without
    // duplicates.
    if (QWidget* a = QApplication::activeWindow()) janelas << a;
    const auto todas = QApplication::topLevelWidgets();
    for (QWidget* w : todas)
        if (!janelas.contains(w)) janelas << w;
    for (QWidget* w : janelas) {
        // Invisible windows and empty captions are skipped.
        if (!w->isVisible()) continue;
        const QString titulo = w->windowTitle();
        if (!titulo.isEmpty() && titulo.left(procura.size()).toUpper() == procura) return w;
    }
    return nullptr;
}
