#pragma once
// A calling form as the registers will have it, reduced to the named
// controls a search dialog reads and writes: the kind follows the name's
// prefix (Cbo editable combo, Lbl label, Txt and Msk text box, Cmd button,
// Chk check box, Opt option button). Each text starts as "ANTES", so that a
// control the dialog must not touch shows it.

#include "core/Chamador.h"
#include "core/Formularios.h"
#include "core/PedidoPesquisa.h"
#include "core/Globals.h"
#include "support/JanelaAtiva.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <optional>

class ChamadorFalso : public Formulario {
public:
    explicit ChamadorFalso(const QStringList& controles) {
        auto* l = new QVBoxLayout(this);
        for (const QString& nome : controles) {
            const QString p = nome.left(3).toLower();
            QWidget* w = nullptr;
            if (p == QLatin1String("cbo")) {
                auto* c = new QComboBox(this);
                c->setEditable(true);
                c->setEditText(QStringLiteral("ANTES"));
                w = c;
            } else if (p == QLatin1String("lbl")) {
                w = new QLabel(QStringLiteral("ANTES"), this);
            } else if (p == QLatin1String("cmd")) {
                w = new QPushButton(nome, this);
            } else if (p == QLatin1String("chk")) {
                w = new QCheckBox(nome, this);
            } else if (p == QLatin1String("opt")) {
                w = new QRadioButton(nome, this);
            } else {
                w = new QLineEdit(QStringLiteral("ANTES"), this);
            }
            w->setObjectName(nome);
            l->addWidget(w);
        }
    }

    // The text a control shows, whatever its kind.
    QString texto(const QString& nome) {
        QWidget* w = Forms::controle(this, nome);
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
        if (auto* t = qobject_cast<QLabel*>(w)) return t->text();
        if (auto* t = qobject_cast<QLineEdit*>(w)) return t->text();
        return QString();
    }

    // Every control's text, "ANTES" where nothing was written.
    QMap<QString, QString> textos() {
        QMap<QString, QString> m;
        for (QWidget* w : findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && !qobject_cast<QAbstractButton*>(w) && w->parentWidget() == this)
                m[w->objectName()] = texto(w->objectName());
        return m;
    }
};

// Opens the stand-in under the caller's name, with the focus in the given
// control.
inline ChamadorFalso* AbreChamador(const QString& nome, const QStringList& controles, const QString& ativo = QString()) {
    Forms::descarrega(nome);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Forms::registra(nome, [controles] { return new ChamadorFalso(controles); });
    auto* f = static_cast<ChamadorFalso*>(Forms::carrega(nome));
    f->show();
    EXPECT_TRUE(EsperaJanelaAtiva(f));
    if (!ativo.isEmpty()) Forms::controle(f, ativo)->setFocus();
    return f;
}

// Opens a dialog as the caller's modal showing would, without waiting for
// it: loaded (with no request), shown and active.
template <class T>
T* AbreDialogo(const QString& nome) {
    auto* d = qobject_cast<T*>(Forms::carrega(nome));
    d->show();
    EXPECT_TRUE(EsperaJanelaAtiva(d));
    return d;
}

// The same, taking the request, when one is given; an answer left by an
// earlier opening is dropped.
template <class T, class Pedido, class Resposta>
T* AbreDialogo(const Dialogo<Pedido, Resposta>& dialogo,
               std::optional<std::remove_cv_t<Pedido>> pedido = std::nullopt) {
    Entrega::descartaResposta(dialogo);
    if (pedido) Entrega::deixaPedido(dialogo, *pedido);
    T* d = AbreDialogo<T>(dialogo.nomeForm());
    Entrega::descartaPedido(dialogo);
    return d;
}

// Closes every form left open and deletes what was closed.
inline void FechaTudo() {
    for (const QString& n : Forms::nomes()) Forms::descarrega(n);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
