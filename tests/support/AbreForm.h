#pragma once
// Opening a form in a test as the main window's menu opens it: by its name
// through the form registry, then made the active window as on the desktop;
// and a named control of an open form, a missing one counted as a failure.

#include "core/EstadosForm.h"
#include "core/Formularios.h"
#include "support/JanelaAtiva.h"

#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// The window becomes active (again, after a modal dialog), as on the desktop.
inline void AtivaJanela(QWidget* janela) { ASSERT_TRUE(EsperaJanelaAtiva(janela)); }

// Opens the form registered as nome into form and makes it active; form
// stays null (a fatal failure) when no form of the class F comes back.
template <class F>
void AbreForm(QPointer<F>& form, const QString& nome) {
    form = qobject_cast<F*>(Forms::mostra(nome));
    ASSERT_TRUE(form);
    AtivaJanela(form);
}

// The control of the form with exactly that object name, at any depth.
template <class T = QWidget>
T* ControleDe(const QWidget* form, const char* nome) {
    T* c = form->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_TRUE(c) << nome;
    return c;
}

// The control as the forms themselves look one up (ProcuraControle: the
// form's own controls, the name in any case).
template <class T = QWidget>
T* ControleProcurado(const QWidget* form, const char* nome) {
    T* c = qobject_cast<T*>(ProcuraControle(form, QString::fromUtf8(nome)));
    EXPECT_TRUE(c) << nome;
    return c;
}
