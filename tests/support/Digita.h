#pragma once
// Types a text into a control key by key, as the keyboard would, accented
// letters included (QTest::keyClicks only knows ASCII). Every key goes
// through the application, so the forms' keyboard filters see it.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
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
