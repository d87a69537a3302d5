#pragma once
// What a form opened in the main window shows of itself, page by page of its
// tabs: the buttons that cannot be seen whole in the work area, the texts
// shown cut and the code and number boxes too narrow for their longest value
// (TextoInteiro.h), the items of combo lists shown cut in the open
// list or in the box once chosen, the grids disabled (a disabled grid cannot be
// scrolled to what it hides) and the disabled boxes painted as enabled ones.

#include "support/TextoInteiro.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace FormNaTela {

inline void processa() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The part of `w` that its parents, up to `limite`, leave visible, in the
// coordinates of `limite`.
inline QRect parteVisivel(QWidget* w, QWidget* limite) {
    QRect r(w->mapTo(limite, QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p && p != limite; p = p->parentWidget())
        r &= QRect(p->mapTo(limite, QPoint(0, 0)), p->size());
    return r & limite->rect();
}

// A button inside a scrolling area counts as reachable when the area's
// window onto it is visible; any other must be seen whole.
inline QWidget* oQueDeveSerVisto(QPushButton* b) {
    for (QWidget* p = b->parentWidget(); p; p = p->parentWidget())
        if (auto* s = qobject_cast<QScrollArea*>(p)) return s->viewport();
    return b;
}

// Names of the buttons that cannot be seen whole in the work area, on the
// page of the form as it stands.
inline QStringList botoesForaDaArea(QWidget* form, QWidget* area) {
    QStringList fora;
    for (QPushButton* b : form->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(form) || qobject_cast<QTabBar*>(b->parentWidget())) continue;
        QWidget* visto = oQueDeveSerVisto(b);
        const QRect inteiro(visto->mapTo(area, QPoint(0, 0)), visto->size());
        if (parteVisivel(visto, area) != inteiro) fora << b->objectName();
    }
    return fora;
}

// The input boxes of the form that can be seen, are disabled, and are not
// painted with the style's disabled background: a clerk takes them for boxes
// to type into.
inline QStringList caixasDesabilitadasComoHabilitadas(QWidget* form) {
    QStringList r;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || w->isEnabled() || TextoInteiro::interno(w, form)) continue;
        auto* combo = qobject_cast<QComboBox*>(w);
        const bool caixa = qobject_cast<QLineEdit*>(w) || (combo && combo->isEditable()) ||
                           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
                           qobject_cast<QPlainTextEdit*>(w);
        if (!caixa) continue;
        QWidget* pintada = combo ? static_cast<QWidget*>(combo->lineEdit()) : w;
        const QColor estilo = QApplication::palette(pintada).color(QPalette::Disabled, QPalette::Base);
        if (pintada->palette().color(QPalette::Disabled, QPalette::Base) != estilo) r << TextoInteiro::nome(w);
    }
    return r;
}

// The combo boxes of the form, in view and with a list, whose open list
// shows an item cut ("Cbo: item"), or whose box would show an item cut once
// it is chosen ("Cbo escolhido: item"). The list is opened as the clerk opens
// it and measured item by item with the list's own painter.
inline QStringList listasCortadas(QWidget* form) {
    QStringList r;
    for (QComboBox* c : form->findChildren<QComboBox*>()) {
        if (!c->isVisibleTo(form) || c->count() == 0 || TextoInteiro::interno(c, form)) continue;
        const QString nome = TextoInteiro::nome(c);
        c->showPopup();
        processa();
        QAbstractItemView* v = c->view();
        const int itens = qMin(c->count(), 200);
        for (int i = 0; i < itens; ++i) {
            const QModelIndex item = c->model()->index(i, c->modelColumn(), c->rootModelIndex());
            if (item.data().toString().isEmpty()) continue;
            if (v->sizeHintForIndex(item).width() > v->viewport()->width()) {
                r << nome + QStringLiteral(": ") + item.data().toString();
                break;
            }
        }
        c->hidePopup();
        processa();
        if (const QLineEdit* e = c->lineEdit()) {
            const int espaco = e->width() - e->textMargins().left() - e->textMargins().right() - 4;
            for (int i = 0; i < itens; ++i) {
                const QString texto = c->itemText(i);
                if (TextoInteiro::largura(c, texto) > espaco) {
                    r << nome + QStringLiteral(" escolhido: ") + texto;
                    break;
                }
            }
        }
    }
    return r;
}

// Everything the form shows wrongly, on each page of its tabs, each line
// prefixed with the page's name.
inline QStringList faltas(QWidget* form, QWidget* area) {
    QStringList r;
    auto anota = [&](const QString& pagina) {
        for (const QString& b : botoesForaDaArea(form, area)) r << pagina + b;
        for (const QString& t : TextosCortados(form)) r << pagina + QStringLiteral("texto cortado ") + t;
        for (const QString& c : CaixasCurtas(form)) r << pagina + QStringLiteral("caixa curta ") + c;
        for (const QString& g : GradesDesabilitadas(form)) r << pagina + QStringLiteral("grade desabilitada ") + g;
        for (const QString& c : caixasDesabilitadasComoHabilitadas(form))
            r << pagina + QStringLiteral("caixa desabilitada pintada como habilitada ") + c;
        for (const QString& l : listasCortadas(form)) r << pagina + QStringLiteral("lista cortada ") + l;
    };
    anota(QString());
    for (QTabWidget* t : form->findChildren<QTabWidget*>()) {
        if (!t->isVisibleTo(form)) continue;
        const int antes = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabEnabled(i)) continue;
            t->setCurrentIndex(i);
            processa();
            anota(t->widget(i)->objectName() + QLatin1Char('/'));
        }
        t->setCurrentIndex(antes);
    }
    r.removeDuplicates();
    return r;
}

}  // namespace FormNaTela
