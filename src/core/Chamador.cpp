#include "Chamador.h"

#include "Erros.h"
#include "EstadosForm.h"
#include "Formularios.h"
#include "Globals.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVector>

QWidget* FormChamador() {
    if (NomeFormAtivo.isEmpty()) return nullptr;
    return Forms::instancia(NomeFormAtivo);
}

namespace {

// The part of a compound control that takes the focus is not the control
// the form declares: climb to the combo box or spin box that owns it.
bool parteInterna(const QWidget* w) {
    const QWidget* pai = w->parentWidget();
    if (qobject_cast<const QComboBox*>(pai) || qobject_cast<const QAbstractSpinBox*>(pai)) return true;
    return w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"));
}

}  // namespace

QString NomeControleAtivo(QWidget* form) {
    if (!form) return QString();
    QWidget* w = form->focusWidget();
    while (w && w != form && parteInterna(w)) w = w->parentWidget();
    if (!w || w == form) return QString();
    return w->objectName();
}

bool ControleAtivoEntre(QWidget* form, const QStringList& nomes) {
    const QString ativo = NomeControleAtivo(form);
    return !ativo.isEmpty() && nomes.contains(ativo, Qt::CaseInsensitive);
}

void EscreveNoControle(QWidget* controle, const QString& valor) {
    const bool aceita = qobject_cast<QLineEdit*>(controle) || qobject_cast<QComboBox*>(controle) ||
                        qobject_cast<QLabel*>(controle) || qobject_cast<QPlainTextEdit*>(controle) ||
                        qobject_cast<QTextEdit*>(controle);
    if (!aceita)
        throw ErroExecucao(ErroValorInvalido, QStringLiteral("O controle \"%1\" não recebe textos.")
                                                  .arg(controle ? controle->objectName() : QString()));
    QString texto = valor;
    if (auto* c = qobject_cast<QComboBox*>(controle); c && !c->isEditable() && !texto.isEmpty()) {
        // A list-only combo shows only its items: the item of that text,
        // letter case aside, or a refusal.
        int i = c->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i < 0) i = c->findText(texto, Qt::MatchFixedString);
        if (i < 0)
            throw ErroExecucao(ErroValorInvalido, QStringLiteral("O valor \"%1\" não está na lista de \"%2\".")
                                                      .arg(texto, controle->objectName()));
        texto = c->itemText(i);
    }
    AtribuiValor(controle, texto);
}

void EscreveNoChamador(QWidget* form, const QString& nomeControle, const QString& valor) {
    EscreveNoControle(Forms::controle(form, nomeControle), valor);
}

void EscreveNoChamador(QWidget* form, const QList<EscritaChamador>& escritas) {
    QVector<QWidget*> controles;
    controles.reserve(escritas.size());
    for (const EscritaChamador& e : escritas) controles << Forms::controle(form, e.controle);
    for (int i = 0; i < escritas.size(); ++i) EscreveNoControle(controles.at(i), escritas.at(i).valor);
}

void ReproduzTeclaPesquisa(QWidget* destino) {
    const QString teclas = TeclaPesquisa;
    TeclaPesquisa.clear();
    if (!destino) return;
    for (const QChar c : teclas) {
        // Qt's key codes of the printable Latin-1 characters are their
        // upper-case code points.
        const int tecla = c.toUpper().unicode();
        QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(destino, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(destino, &solta);
    }
}
