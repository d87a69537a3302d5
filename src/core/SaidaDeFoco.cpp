/*
 * Watches the application's focus changes and, for a move between two controls of the form, runs
 * the leave action of the control left and then the entry action of the one taken. Widgets are
 * first mapped to their nearest watched ancestor, so moving between inner parts of one control is
 * no move.
 */
#include "SaidaDeFoco.h"

#include "Erros.h"
#include "Mensagens.h"

#include <QApplication>
#include <QWidget>

SaidaDeFoco::SaidaDeFoco(QWidget* form) : QObject(form), form_(form) {
    connect(qApp, &QApplication::focusChanged, this, &SaidaDeFoco::mudou);
}

void SaidaDeFoco::aoSair(QWidget* controle, std::function<void(QWidget*)> acao) {
    saidas_.insert(controle, std::move(acao));
}

void SaidaDeFoco::aoEntrar(QWidget* controle, std::function<void()> acao) {
    entradas_.insert(controle, std::move(acao));
}

// Climbs the parents up to, but not including, the form. A widget with no watched ancestor stands
// for itself.
QWidget* SaidaDeFoco::controleDe(QWidget* w) const {
    for (QWidget* p = w; p && p != form_; p = p->parentWidget())
        if (saidas_.contains(p) || entradas_.contains(p)) return p;
    return w;
}

void SaidaDeFoco::mudou(QWidget* antes, QWidget* agora) {
    if (ocupado_ || !form_ || !form_->isVisible()) return;
    if (!agora || !form_->isAncestorOf(agora)) return;
    QWidget* destino = controleDe(agora);
    QWidget* origem = antes && form_->isAncestorOf(antes) ? controleDe(antes) : nullptr;
    if (origem == destino) return;

    ocupado_ = true;
    // The leave action may close the form and delete this object; vivo turns null then, and
    // nothing more is touched.
    QPointer<SaidaDeFoco> vivo(this);
    try {
        // An entry is only a move inside the form; coming back from a message
        // box or another window runs nothing.
        if (origem) {
            if (saidas_.contains(origem)) saidas_.value(origem)(destino);
            if (vivo && entradas_.contains(destino)) {
                QWidget* f = QApplication::focusWidget();
                // The entry action runs only if the focus is still inside the destination after
                // the leave action, so a check that pulled the focus back cancels it.
                if (f && (f == destino || destino->isAncestorOf(f))) entradas_.value(destino)();
            }
        }
    } catch (const ErroExecucao& e) {
        // Only ErroExecucao is caught and shown; any other exception propagates.
        Mensagem(QStringLiteral("Erro: ") + QString::number(e.numero()) + '\r' + e.descricao(), vbCritical);
    }
    if (vivo) ocupado_ = false;
}
