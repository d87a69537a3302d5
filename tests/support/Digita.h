#pragma once
// The clerk's keyboard. A desktop delivers a key only after the events that
// the keys before it set off have run (a box's reaction to taking the focus,
// a grid opening its editor, a search dialog opening); every key a test
// sends goes the same way: Tecla and Digita let the pending events run
// first, then send the key through the application, so the forms' keyboard
// filters see it. Digita types accented letters too (QTest::keyClicks only
// knows ASCII).

#include "support/JanelaAtiva.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>
#include <utility>

// Runs the events that are waiting, as the desktop does between two keys.
inline void EsperaEventosDaTecla() { QCoreApplication::processEvents(); }

// One key pressed and released (QTest::keyClick's arguments), once the
// events before it have run.
template <class Alvo, class... Argumentos>
void Tecla(const Alvo& alvo, Argumentos&&... argumentos) {
    EsperaEventosDaTecla();
    QTest::keyClick(alvo, std::forward<Argumentos>(argumentos)...);
}

inline void Digita(QWidget* controle, const QString& texto) {
    for (QChar c : texto) {
        EsperaEventosDaTecla();
        const int tecla = c.toUpper().unicode() < 256 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(controle, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(controle, &solta);
    }
}

// Types the keys as a keyboard does, each into the control that has the
// focus when its turn comes (a key on a grid opens its editor, and the next
// ones go to the editor): "\n" is Enter, "\t" is Tab. Without a control with
// the focus the keys go to the form's focus, or to the form.
inline void DigitaNoFoco(const QString& teclas, QWidget* form = nullptr) {
    for (const QChar c : teclas) {
        EsperaEventosDaTecla();
        QWidget* alvo = QApplication::focusWidget();
        if (!alvo && form) alvo = form->focusWidget() ? form->focusWidget() : form;
        if (!alvo) {
            ADD_FAILURE() << "nenhum controle com o foco para a tecla " << QString(c).toStdString();
            return;
        }
        int tecla = c.toUpper().unicode() < 256 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QString texto(c);
        if (c == QLatin1Char('\n')) {
            tecla = Qt::Key_Return;
            texto = QStringLiteral("\r");
        } else if (c == QLatin1Char('\t')) {
            tecla = Qt::Key_Tab;
            texto = QStringLiteral("\t");
        }
        QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(alvo, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
        if (QApplication::focusWidget() == alvo) QApplication::sendEvent(alvo, &solta);
    }
}

// The clerk's retyping of a box: its window active, it takes the focus, is
// emptied (a line edit, or the text of an editable combo), gets the text and
// is left with the key (Tab, or Enter, which the forms take as Tab).
inline void EsvaziaEDigita(QWidget* controle, const QString& texto, Qt::Key saida) {
    EsperaJanelaAtiva(controle);
    controle->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(controle)) e->clear();
    if (auto* c = qobject_cast<QComboBox*>(controle)) c->clearEditText();
    Digita(controle, texto);
    Tecla(controle, saida);
}
