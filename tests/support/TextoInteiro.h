#pragma once
// Whether a form shows the whole text of what it shows: the visible labels,
// buttons, check boxes, option buttons and combo boxes, the titles of its
// frames, the headers of its grids and the cells of their first rows; and
// whether its code and number boxes are wide enough for the longest value
// they keep. The checks measure each text with the control's own font and
// style, as it is painted.

#include "core/Combos.h"
#include "core/Teclado.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

namespace TextoInteiro {

// A caption without its mnemonic marks ("&Novo" is painted "Novo").
inline QString semMnemonico(QString t) {
    t.replace(QLatin1String("&&"), QLatin1String("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// The widest line of a text, in pixels, in the control's font.
inline int largura(const QWidget* w, const QString& texto) {
    int maior = 0;
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        maior = qMax(maior, w->fontMetrics().horizontalAdvance(linha));
    return maior;
}

// Parts of other controls, the inner widgets of combos, spin boxes and grids.
inline bool interno(const QWidget* w, const QWidget* form) {
    if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p))
            return true;
    return false;
}

inline QString nome(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

inline bool rotuloCortado(const QLabel* l) {
    if (l->text().isEmpty() || l->textFormat() == Qt::RichText) return false;
    if (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())) return false;
    if (l->wordWrap()) return l->heightForWidth(l->width()) > l->height();
    const QSize precisa = l->sizeHint();
    return precisa.width() > l->width() || l->fontMetrics().height() > l->contentsRect().height();
}

inline bool botaoCortado(const QAbstractButton* b) {
    const QString texto = semMnemonico(b->text());
    if (texto.isEmpty()) return false;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement parte = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b)) parte = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(b)) parte = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton*>(b)) return b->sizeHint().width() > b->width();
    if (auto* p = qobject_cast<const QPushButton*>(b); p && (p->autoDefault() || p->isDefault()))
        opt.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect conteudo = b->style()->subElementRect(parte, &opt, b);
    int precisa = largura(b, texto);
    if (!b->icon().isNull() && parte == QStyle::SE_PushButtonContents) precisa += b->iconSize().width() + 4;
    return precisa > conteudo.width() || b->fontMetrics().height() > conteudo.height() + 2;
}

inline bool comboCortado(const QComboBox* c) {
    const QString texto = c->currentText();
    if (texto.isEmpty()) return false;
    int espaco = 0;
    if (const QLineEdit* e = c->lineEdit()) {
        const QMargins m = e->textMargins();
        espaco = e->width() - m.left() - m.right() - 4;  // the line edit's own margin on each side
    } else {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = false;
        opt.currentText = texto;
        espaco = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
        if (!c->itemIcon(c->currentIndex()).isNull()) espaco -= c->iconSize().width() + 4;
    }
    return largura(c, texto) > espaco;
}

inline bool molduraCortada(const QGroupBox* g) {
    // Blanks at the ends of a title are not painted.
    const QString titulo = semMnemonico(g->title()).trimmed();
    if (titulo.isEmpty()) return false;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    opt.textAlignment = g->alignment();
    opt.lineWidth = 1;
    const QRect rotulo = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    return rotulo.right() > g->rect().right() || largura(g, titulo) > rotulo.width();
}

// Header sections narrower than their titles, and cells of the first rows
// narrower than their texts, as "Grade[coluna]" and "Grade[linha,coluna]".
inline QStringList gradeCortada(const QAbstractItemView* v) {
    QStringList r;
    const QAbstractItemModel* m = v->model();
    if (!m) return r;
    const QHeaderView* cab = nullptr;
    if (auto* t = qobject_cast<const QTableView*>(v)) cab = t->horizontalHeader();
    else if (auto* t = qobject_cast<const QTreeView*>(v)) cab = t->header();
    if (!cab) return r;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (cab->isSectionHidden(c)) continue;
        const QString titulo = m->headerData(c, Qt::Horizontal).toString();
        if (cab->isVisibleTo(v) && !titulo.isEmpty() && cab->sectionSize(c) < cab->sectionSizeHint(c))
            r << QStringLiteral("%1[%2] \"%3\"").arg(nome(v)).arg(c).arg(titulo);
        // The first rows, one line each.
        const int linhas = qMin(m->rowCount(), 30);
        for (int l = 0; l < linhas; ++l) {
            const QModelIndex i = m->index(l, c);
            const QString texto = i.data().toString();
            if (texto.isEmpty()) continue;
            if (v->sizeHintForIndex(i).width() > cab->sectionSize(c)) {
                r << QStringLiteral("%1[%2,%3] \"%4\"").arg(nome(v)).arg(l).arg(c).arg(texto);
                break;
            }
        }
    }
    return r;
}

// The room a line edit gives its text, in pixels: its contents less its text
// margins and the edit's own margin of 2 on each side.
inline int espacoDoTexto(const QLineEdit* e) {
    QRect r = e->rect();
    if (e->hasFrame()) {
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->rect();
        opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    }
    return r.marginsRemoved(e->textMargins()).width() - 4;
}

// Whether the text fits the box whole, its cursor after it.
inline bool cabeNaCaixa(const QLineEdit* e, const QString& texto) {
    return e->fontMetrics().horizontalAdvance(texto) + 2 <= espacoDoTexto(e);
}

// The number of digits a box whose validator takes only digits keeps
// ("[0-9]{0,N}", or "[0-9]*" up to the box's length); 0 for any other box.
inline int digitosDoValidador(const QLineEdit* e) {
    const auto* v = qobject_cast<const QRegularExpressionValidator*>(e->validator());
    if (!v) return 0;
    static const QRegularExpression soDigitos(QStringLiteral("^\\[0-9\\](?:\\{0,(\\d+)\\}|\\*)$"));
    const QRegularExpressionMatch m = soDigitos.match(v->regularExpression().pattern());
    if (!m.hasMatch()) return 0;
    if (!m.captured(1).isEmpty()) return m.captured(1).toInt();
    return e->maxLength() < 32767 ? e->maxLength() : 0;
}

}  // namespace TextoInteiro

// The code and number boxes of the form in view that cannot show the
// longest value they keep, as "Nome: valor", each place the widest digit:
// the code and digits boxes of the form's keyboard filter at their width,
// its text key boxes of a code (ten characters at most; wider ones hold
// titles) with the widest capital, the boxes whose validator takes only
// digits, and the boxes of an input mask, their picture filled.
inline QStringList CaixasCurtas(QWidget* form) {
    using namespace TextoInteiro;
    QStringList r;
    QSet<const QLineEdit*> vistas;
    auto confere = [&](const QWidget* controle, const QLineEdit* e, const QString& valor) {
        if (!e || valor.isEmpty() || vistas.contains(e) || !controle->isVisibleTo(form)) return;
        vistas.insert(e);
        if (!cabeNaCaixa(e, valor)) r << nome(controle) + QStringLiteral(": ") + valor;
    };
    // The box a clerk types into: a line edit, or the line edit of a combo.
    auto caixa = [](const QWidget* w) -> const QLineEdit* {
        if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->lineEdit();
        return qobject_cast<const QLineEdit*>(w);
    };
    auto controle = [](const QLineEdit* e) -> const QWidget* {
        auto* combo = qobject_cast<const QComboBox*>(e->parentWidget());
        return combo && combo->lineEdit() == e ? static_cast<const QWidget*>(combo) : e;
    };
    for (const FiltroTeclado* filtro : form->findChildren<FiltroTeclado*>()) {
        for (const FiltroTeclado::CaixaComLargura& c : filtro->caixasComLargura()) {
            const QLineEdit* e = caixa(c.caixa);
            if (!e || (c.caixa != form && !form->isAncestorOf(c.caixa)) || (c.texto && c.largura > 10)) continue;
            confere(c.caixa, e, CodigoMaisLargo(e, c.largura, c.texto));
        }
    }
    for (const QLineEdit* e : form->findChildren<QLineEdit*>()) {
        if (!e->inputMask().isEmpty()) confere(controle(e), e, MascaraMaisLarga(e));
        else if (const int n = digitosDoValidador(e)) confere(controle(e), e, CodigoMaisLargo(e, n));
    }
    return r;
}

// The controls of the form, as it stands, that can be seen but show less than
// their whole text: "Nome: texto".
inline QStringList TextosCortados(QWidget* form) {
    using namespace TextoInteiro;
    QStringList r;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || interno(w, form)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (rotuloCortado(l)) r << nome(l) + QStringLiteral(": ") + l->text();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (botaoCortado(b)) r << nome(b) + QStringLiteral(": ") + semMnemonico(b->text());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (comboCortado(c)) r << nome(c) + QStringLiteral(": ") + c->currentText();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (molduraCortada(g)) r << nome(g) + QStringLiteral(": ") + semMnemonico(g->title());
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            r << gradeCortada(v);
        }
    }
    return r;
}

// The grids of the form that can be seen but are disabled: a disabled grid
// cannot be scrolled to the columns or rows it hides.
inline QStringList GradesDesabilitadas(QWidget* form) {
    QStringList r;
    for (QAbstractItemView* v : form->findChildren<QAbstractItemView*>())
        if (v->isVisibleTo(form) && !v->isEnabled() && !TextoInteiro::interno(v, form)) r << TextoInteiro::nome(v);
    return r;
}
