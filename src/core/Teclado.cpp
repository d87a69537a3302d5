/*
 * Rewrites and routes the form's keys before the focused control sees them. The constructor
 * installs the filter on the whole application, and eventFilter then keeps only key presses aimed
 * at the form or one of its descendants. The define calls fill per-control tables (letter mode,
 * box rules, own step, free set), and a later call for the same control replaces the earlier
 * entry. A key's text is first converted to its letter mode, then offered to the box rules, then
 * to the control's own step. If none of these consumes it but the text changed, a substitute key
 * is sent in its place, with reenviando_ set so the filter lets its own event through.
 */
#include "Teclado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {

// A single printable character (code 32 or above, other than 127): an empty text or a control
// character such as Backspace or Escape fails.
bool ehTextoDigitado(const QString& t) { return t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() != 127; }

// Widgets that are neither a combo nor a line edit give an empty text, so width checks on them see
// a length of zero.
QString textoDe(const QWidget* w) {
    if (auto* cb = qobject_cast<const QComboBox*>(w)) return cb->currentText();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    return QString();
}

// The characters a typed key replaces: the selected text of a box.
int selecionados(const QWidget* w) {
    // A combo is measured through its own line edit; a combo that is not editable has none, so the
    // count is 0.
    const QLineEdit* e = qobject_cast<const QLineEdit*>(w);
    if (auto* cb = qobject_cast<const QComboBox*>(w)) e = cb->lineEdit();
    return e ? int(e->selectedText().size()) : 0;
}

void defineTexto(QWidget* w, const QString& t) {
    if (auto* cb = qobject_cast<QComboBox*>(w)) cb->setEditText(t);
    else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(t);
}

}  // namespace

// The form is the parent, so the filter is destroyed with it.
FiltroTeclado::FiltroTeclado(QWidget* form) : QObject(form), form_(form) { qApp->installEventFilter(this); }

FiltroTeclado::~FiltroTeclado() {
    // At shutdown the application object may already be gone.
    if (qApp) qApp->removeEventFilter(this);
}

void FiltroTeclado::defineLetras(QWidget* controle, Letras modo) { letras_[controle] = modo; }

void FiltroTeclado::defineLetrasPadrao(Letras modo) { padrao_ = modo; }

void FiltroTeclado::defineLivre(QWidget* controle) { livres_.insert(controle); }

void FiltroTeclado::defineTecla(QWidget* controle, std::function<bool(const QString&, int)> passo) {
    passos_[controle] = std::move(passo);
}

void FiltroTeclado::defineCaixaCodigo(QWidget* caixa, int largura, std::function<void()> aoEscape,
                                      std::function<void(const QString&)> aoPesquisar, bool cheiaPesquisa) {
    Caixa c;
    c.largura = largura;
    c.codigo = true;
    c.cheiaPesquisa = cheiaPesquisa;
    c.aoEscape = std::move(aoEscape);
    c.aoPesquisar = std::move(aoPesquisar);
    caixas_[caixa] = std::move(c);
}

void FiltroTeclado::defineCaixaTexto(QWidget* caixa, int largura, std::function<void()> aoEscape) {
    Caixa c;
    c.largura = largura;
    // codigo is set so that Escape runs aoEscape as in a code box; textoLivre sends typed
    // characters to the text branch before any digit check.
    c.codigo = true;
    c.textoLivre = true;
    c.aoEscape = std::move(aoEscape);
    caixas_[caixa] = std::move(c);
}

void FiltroTeclado::defineCaixaDigitos(QWidget* caixa, int largura) {
    // codigo stays false: Escape passes through and there is no search step.
    Caixa c;
    c.largura = largura;
    caixas_[caixa] = std::move(c);
}

QVector<FiltroTeclado::CaixaComLargura> FiltroTeclado::caixasComLargura() const {
    // Boxes with a width of 0 or less are left out, and the order follows the hash, not the order
    // of definition.
    QVector<CaixaComLargura> r;
    for (auto c = caixas_.constBegin(); c != caixas_.constEnd(); ++c)
        if (c.value().largura > 0) r.append({c.key(), c.value().largura, c.value().textoLivre});
    return r;
}

bool FiltroTeclado::eventFilter(QObject* objeto, QEvent* evento) {
    // While reenviando_ is set, the key being resent reaches the control untouched instead of
    // being rewritten again.
    if (evento->type() != QEvent::KeyPress || reenviando_ || !form_) return false;
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || (w != form_ && !form_->isAncestorOf(w))) return false;
    if (livres_.contains(w)) return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const int k = tecla->key();

    // A keypad Enter counts as Enter; an Enter with Shift, Ctrl or another modifier passes
    // unchanged.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !(tecla->modifiers() & ~Qt::KeypadModifier)) {
        if (qobject_cast<QAbstractButton*>(w)) return false;  // Enter presses a button
        // The Tab goes to the same widget and the Enter is swallowed, so the widget's own Tab
        // handling moves the focus.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        reenviando_ = true;
        QApplication::sendEvent(w, &tab);
        reenviando_ = false;
        return true;
    }

    QString texto = tecla->text();
    const Letras modo = letras_.value(w, padrao_);
    if (ehTextoDigitado(texto)) {
        // In Maiusculas, "a" becomes "A" and "'" becomes a blank; in Originais, "a" stays "a".
        if (modo == Letras::Maiusculas || modo == Letras::Originais) {
            if (texto == QLatin1String("'") || texto == QLatin1String("\"")) texto = QStringLiteral(" ");
            else if (modo == Letras::Maiusculas) texto = texto.toUpper();
        } else if (modo == Letras::Minusculas) {
            texto = texto.toLower();
        } else if (modo == Letras::LivresSemApostrofo && texto == QLatin1String("'")) {
            texto = QStringLiteral(" ");
        }
    }

    auto caixa = caixas_.constFind(w);
    // A box that does not consume the key lets the control's own step see it, already in the
    // converted text.
    if (caixa != caixas_.constEnd() && trataCaixa(w, *caixa, tecla, texto)) return true;
    auto passo = passos_.constFind(w);
    if (passo != passos_.constEnd() && (*passo)(texto, k)) return true;

    // Text that is unchanged lets the original event go on as it is.
    if (texto == tecla->text()) return false;
    // A blank that replaced a quote carries Key_Space, so widgets that read key() see a space; a
    // case change keeps the original key code.
    const int novaTecla = texto == QLatin1String(" ") ? int(Qt::Key_Space) : k;
    QKeyEvent trocada(QEvent::KeyPress, novaTecla, tecla->modifiers(), texto, tecla->isAutoRepeat(), tecla->count());
    reenviando_ = true;
    QApplication::sendEvent(w, &trocada);
    reenviando_ = false;
    return true;
}

// True when the key was consumed here.
bool FiltroTeclado::trataCaixa(QWidget* w, const Caixa& caixa, QKeyEvent* tecla, const QString& texto) {
    // Escape is consumed even when no aoEscape was given.
    if (caixa.codigo && tecla->key() == Qt::Key_Escape) {
        if (caixa.aoEscape) caixa.aoEscape();
        return true;
    }
    if (!ehTextoDigitado(texto)) return false;  // Backspace, arrows, Tab: as usual
    if (caixa.textoLivre) {
        const QString atual = textoDe(w);
        // Width 4 with text "AB  ": trimmed length 2 is below 4, so the key passes. A full box
        // cuts any overlong raw text to its width and swallows the key.
        if (caixa.largura <= 0 || atual.trimmed().size() < caixa.largura) return false;
        if (atual.size() > caixa.largura) defineTexto(w, atual.left(caixa.largura));
        return true;
    }
    // Only ASCII digits; other Unicode digits take the non-digit path.
    if (texto[0].isDigit() && texto[0].unicode() < 128) {
        const QString atual = textoDe(w).trimmed();
        // A digits box takes a digit over its selected text, as typing
        // replaces it; a code box counts its whole text.
        const int substituidos = caixa.codigo ? 0 : selecionados(w);
        // A digits box of width 3 holding "123" with "23" selected: 3 - 2 = 1 is below 3, so the
        // key passes and replaces the selection. A code box counts all 3 characters and swallows
        // the key.
        if (caixa.largura > 0 && atual.size() - substituidos >= caixa.largura) {
            if (atual.size() > caixa.largura) defineTexto(w, atual.left(caixa.largura));
            if (caixa.codigo && caixa.cheiaPesquisa && caixa.aoPesquisar) caixa.aoPesquisar(texto);
            return true;
        }
        return false;
    }
    // Any other typed character goes to the code box's search step and is swallowed.
    if (caixa.codigo && caixa.aoPesquisar) {
        caixa.aoPesquisar(texto);
        return true;
    }
    // A digits box, or a code box without a search step, swallows the character, cutting the
    // trimmed text to its width when it is longer.
    if (caixa.largura > 0 && textoDe(w).trimmed().size() > caixa.largura)
        defineTexto(w, textoDe(w).trimmed().left(caixa.largura));
    return true;
}
