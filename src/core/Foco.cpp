#include "Foco.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QVector>

namespace {

// The suspensions alive, each with the modal dialog that was in front when it
// began (none: nullptr). A suspension holds back the steps of the forms it
// was taken among; a modal dialog opened while it lives (a receipt opened by
// a box's entering step) is a form of its own, whose steps run.
QVector<const QWidget*> suspensoes;

bool suspensoAqui() { return suspensoes.contains(QApplication::activeModalWidget()); }

struct Passos {
    QPointer<QWidget> controle;
    std::function<void(QWidget*)> saida;
    std::function<void()> entrada;
};

class Vigia : public QObject {
public:
    Vigia() {
        connect(qApp, &QApplication::focusChanged, this, &Vigia::mudou);
    }

    QHash<const QWidget*, Passos> passos;

    void registra(QWidget* c) {
        if (passos.contains(c)) return;
        passos[c].controle = c;
        QObject::connect(c, &QObject::destroyed, this, [this, c] { passos.remove(c); });
    }

private:
    // The form a control belongs to: its dialog, also when the dialog lives
    // in the main window's MDI area, where every form shares one window.
    static const QWidget* formDe(const QWidget* w) {
        for (; w; w = w->parentWidget())
            if (w->isWindow() || qobject_cast<const QDialog*>(w)) return w;
        return nullptr;
    }
    static bool mesmoForm(const QWidget* a, const QWidget* b) { return a && b && formDe(a) == formDe(b); }

    void mudou(QWidget* antigo, QWidget* novo) {
        if (suspensoAqui() || !mesmoForm(antigo, novo)) return;
        QPointer<QWidget> alvo(novo);
        auto sai = passos.constFind(antigo);
        if (sai != passos.constEnd() && sai->saida && sai->controle) {
            const auto acao = sai->saida;
            SuspendeFoco guarda;
            acao(alvo.data());
        }
        // The leave step may have moved the focus on or closed the window.
        if (!alvo || !alvo->hasFocus()) return;
        auto entra = passos.constFind(alvo.data());
        if (entra != passos.constEnd() && entra->entrada && entra->controle) {
            const auto acao = entra->entrada;
            SuspendeFoco guarda;
            acao();
        }
    }
};

Vigia& vigia() {
    static Vigia* v = new Vigia;  // lives as long as the application
    return *v;
}

}  // namespace

namespace Foco {

void aoSair(QWidget* controle, std::function<void(QWidget*)> acao) {
    vigia().registra(controle);
    vigia().passos[controle].saida = std::move(acao);
}

void aoEntrar(QWidget* controle, std::function<void()> acao) {
    vigia().registra(controle);
    vigia().passos[controle].entrada = std::move(acao);
}

bool sai(QWidget* controle, QWidget* novoFoco) {
    auto it = vigia().passos.constFind(controle);
    if (it == vigia().passos.constEnd() || !it->saida || !it->controle) return false;
    const auto acao = it->saida;
    SuspendeFoco guarda;
    acao(novoFoco);
    return true;
}

void passa(QWidget* de, QWidget* para) {
    QPointer<QWidget> alvo(para);
    sai(de, para);
    if (!alvo || alvo->window()->focusWidget() != alvo) return;
    auto it = vigia().passos.constFind(alvo.data());
    if (it == vigia().passos.constEnd() || !it->entrada || !it->controle) return;
    const auto acao = it->entrada;
    SuspendeFoco guarda;
    acao();
}

bool suspenso() { return suspensoAqui(); }

}  // namespace Foco

SuspendeFoco::SuspendeFoco() { suspensoes.append(QApplication::activeModalWidget()); }
SuspendeFoco::~SuspendeFoco() { suspensoes.removeLast(); }
