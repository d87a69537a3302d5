#pragma once
// Types a text into a control key by key, as the keyboard would, accented
// letters included (QTest::keyClicks only knows ASCII). Every key goes
// through the application, so the forms' keyboard filters see it.

#include "support/JanelaAtiva.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

inline void Digita(QWidget* controle, const QString& texto) {
    for (QChar c : texto) {
        const int tecla = c.toUpper().unicode() < 256 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(controle, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(controle, &solta);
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
    QTest::keyClick(controle, saida);
}
