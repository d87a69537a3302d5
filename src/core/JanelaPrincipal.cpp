#include "JanelaPrincipal.h"

#include "Formularios.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

namespace {

QLabel* painel(int n) {
    QWidget* j = Forms::instancia(NomeJanelaPrincipal());
    if (!j) return nullptr;
    auto* barra = j->findChild<QStatusBar*>(QStringLiteral("StatBarMenu"));
    return barra ? barra->findChild<QLabel*>(QStringLiteral("Painel%1").arg(n)) : nullptr;
}

}  // namespace

QString NomeJanelaPrincipal() { return QStringLiteral("MdiSisRaziz"); }

void EscrevePainelStatus(int n, const QString& texto) {
    if (QLabel* p = painel(n)) p->setText(texto);
}

QString TextoPainelStatus(int n) {
    QLabel* p = painel(n);
    return p ? p->text() : QString();
}

QProgressBar* BarraProgressoPrincipal() {
    QWidget* j = Forms::instancia(NomeJanelaPrincipal());
    return j ? j->findChild<QProgressBar*>(QStringLiteral("ProgressBar1")) : nullptr;
}
