/*
 * Caller-side helpers of the dialogs. They write a value into a control, refusing list-only combo
 * values that match no item, and replay typed keys as key events. They also move the focus out of
 * a searched box as Tab would, and show a registered form modally or in the main window with its
 * request.
 */
#include "Chamador.h"

#include "Erros.h"
#include "Foco.h"
#include "EstadosForm.h"
#include "Formularios.h"
#include "Mensagens.h"
#include "Paginas.h"
#include "SelecaoNaEntrada.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

void EscreveNoControle(QWidget* controle, const QString& valor) {
    const bool aceita = qobject_cast<QLineEdit*>(controle) || qobject_cast<QComboBox*>(controle) ||
                        qobject_cast<QLabel*>(controle) || qobject_cast<QPlainTextEdit*>(controle) ||
                        qobject_cast<QTextEdit*>(controle);
    if (!aceita)
        throw ErroExecucao(ErroValorInvalido, QStringLiteral("O controle \"%1\" não recebe textos.")
                                                  .arg(controle ? controle->objectName() : QString()));
    QString texto = valor;
    // An editable combo or an empty text skips this lookup and goes straight to AtribuiValor.
    if (auto* c = qobject_cast<QComboBox*>(controle); c && !c->isEditable() && !texto.isEmpty()) {
        // A list-only combo shows only its items: the item of that text,
        // letter case aside, or a refusal.
        int i = c->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // Qt::MatchFixedString compares without letter case, so "sp" finds an item "SP"; the
        // item's own text is then written, so the combo selects that item.
        if (i < 0) i = c->findText(texto, Qt::MatchFixedString);
        if (i < 0)
            throw ErroExecucao(ErroValorInvalido, QStringLiteral("O valor \"%1\" não está na lista de \"%2\".")
                                                      .arg(texto, controle->objectName()));
        texto = c->itemText(i);
    }
    AtribuiValor(controle, texto);
}

void ReproduzTeclas(QWidget* destino, const QString& teclas) {
    if (!destino) return;
    // Shown afterwards, the dialog gives the box the focus: the keys replayed
    // stay whole, the caret after them.
    if (!teclas.isEmpty() && !destino->isVisible()) EntraSemSelecionar(destino);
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

void ConfereCaixaPesquisada(QWidget* caixa) {
    if (!caixa) return;
    QWidget* form = caixa->window();
    // The nearest Formulario ancestor gives the tab order; the top window is used only when there
    // is none.
    for (QWidget* p = caixa->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<Formulario*>(p)) {
            form = p;
            break;
        }
    QWidget* proximo = nullptr;
    {
        // The move is made while a SuspendeFoco guard lives. Its scope closes before Foco::passa
        // runs, from the box to whatever FocaProximoControle focused, or to null when it moved
        // nothing.
        SuspendeFoco guarda;
        if (FocaProximoControle(form, caixa)) proximo = form->focusWidget();
    }
    Foco::passa(caixa, proximo);
}

namespace Entrega {

bool MostraDialogo(const QString& nome, Exibicao exibicao, SeAusente seAusente, const QString& titulo) {
    if (!Forms::registrado(nome)) {
        if (seAusente == SeAusente::Avisa) Mensagem(TextoFormularioAusente(nome), vbInformation, titulo);
        return false;
    }
    // A modal form takes the request itself; Forms::mostra returns only when it closes.
    if (exibicao == Exibicao::Modal) {
        Forms::mostra(nome, true);
        return true;
    }
    // recebePedido runs even when the form was already open, so it reads the request just left for
    // it.
    if (auto* f = qobject_cast<Formulario*>(Forms::mostra(nome, false))) f->recebePedido();
    return true;
}

}  // namespace Entrega
