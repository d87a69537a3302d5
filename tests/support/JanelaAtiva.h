#pragma once
// The clerk's keys reach only the active window: a test types into a form or
// a dialog once its window is active, as on the desktop. A window shown is
// made active by the window system a little later (much later on a busy
// machine), and until then focus moves, and the steps run when a box is
// left, do not happen.
//
// - EsperaJanelaAtiva waits for a window that is becoming active (a modal
//   dialog just opened), activating it when nothing else will;
// - QuandoAbrir runs a test's steps on a modal dialog once it is open and
//   active;
// - VigiaJanelaAtiva, installed by the test main, fails the test that sends a
//   key to a window in view that is not the active one.

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

// True once the window of w is the active window; it is activated when it
// is not (a modal dialog on its way to being active is only waited for).
// False at once for a window not shown.
inline bool EsperaJanelaAtiva(QWidget* w) {
    QWidget* janela = w->window();
    if (janela->isActiveWindow()) return true;
    if (!janela->isVisible()) return false;
    if (QApplication::activeModalWidget() != janela) janela->activateWindow();
    if (QTest::qWaitForWindowActive(janela)) return true;
    // A modal dialog the window system did not activate in time.
    janela->activateWindow();
    return QTest::qWaitForWindowActive(janela);
}

namespace JanelaAtivaDetalhe {
// Runs acao on the modal dialog that e recognises once it opens and is
// active; one that never opens, or never becomes active, is a failure.
inline void quandoAbrir(std::function<bool(QWidget*)> e, const QString& qual, std::function<void(QWidget*)> acao) {
    auto* vigia = new QTimer(qApp);
    auto vezes = std::make_shared<int>(0);
    QObject::connect(vigia, &QTimer::timeout, vigia, [vigia, vezes, e, qual, acao] {
        QWidget* d = QApplication::activeModalWidget();
        if (d && e(d)) {
            vigia->stop();
            vigia->deleteLater();
            QPointer<QWidget> dialogo(d);
            if (!EsperaJanelaAtiva(d)) {
                ADD_FAILURE() << "o diálogo " << qPrintable(qual) << " abriu mas não ficou ativo";
                if (dialogo) dialogo->close();
                return;
            }
            if (dialogo) acao(dialogo);
        } else if (++*vezes > 1000) {
            vigia->stop();
            vigia->deleteLater();
            ADD_FAILURE() << "o diálogo " << qPrintable(qual) << " não abriu";
        }
    });
    vigia->start(10);
}
}  // namespace JanelaAtivaDetalhe

// Runs acao on the modal dialog of class T once it opens and is active (it
// may open after other steps that let events run); one that never opens, or
// never becomes active, is a failure.
template <class T>
void QuandoAbrir(std::function<void(T*)> acao) {
    JanelaAtivaDetalhe::quandoAbrir([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                                    QString::fromLatin1(T::staticMetaObject.className()),
                                    [acao](QWidget* w) { acao(static_cast<T*>(w)); });
}

// The same for the modal dialog of that object name.
inline void QuandoAbrir(const QString& nome, std::function<void(QWidget*)> acao) {
    JanelaAtivaDetalhe::quandoAbrir([nome](QWidget* w) { return w->objectName() == nome; }, nome, std::move(acao));
}

// Fails the running test when a key is sent to a control in view whose
// window is not active: the key would arrive where no clerk can type, and
// what depends on the focus (the steps run when a box is left) would not
// happen, or happen only when the machine is idle.
class VigiaJanelaAtiva : public QObject {
protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress || !objeto->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(objeto);
        // A key is told once, not again as it passes on to the parents.
        if (evento == contada_) return false;
        if (!w->isVisible() || w->window()->isActiveWindow()) return false;
        contada_ = evento;
        if (!::testing::UnitTest::GetInstance()->current_test_info()) return false;
        const QWidget* ativa = QApplication::activeWindow();
        ADD_FAILURE() << "tecla enviada a " << qPrintable(w->objectName()) << " ("
                      << w->metaObject()->className() << ") da janela " << qPrintable(w->window()->objectName())
                      << ", que não está ativa (ativa: "
                      << (ativa ? qPrintable(ativa->objectName()) : "nenhuma") << ")";
        return false;
    }

private:
    const QEvent* contada_ = nullptr;
};
