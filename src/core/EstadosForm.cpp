/*
 * Finds a form's controls by walking its named child widgets, classifies each by its widget class,
 * and reads or writes each one's main value. The button-bar, enabling, emptying and value-transfer
 * routines are all built on ControlesDoForm, TipoDe and DefineValorPrincipal. Buttons and the code
 * box are looked up by name on each call, and a missing one throws ErroExecucao through botao.
 * Date boxes are QLineEdits with a 99/99/9999 mask whose prompt character is read back from the
 * mask itself. Option groups are buttons whose names end in a numeric suffix.
 */
#include "EstadosForm.h"

#include "Erros.h"
#include "FormatoSql.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>

namespace {

const QString MascaraDataVazia = QStringLiteral("__/__/____");

// Unnamed widgets and Qt's internal "qt_" children are not controls. The walk up the parents stops
// at the form, so only wrappers inside the form count.
bool ehControle(const QWidget* w, const QWidget* form) {
    const QString nome = w->objectName();
    if (nome.isEmpty() || nome.startsWith(QLatin1String("qt_"))) return false;
    // The line edit inside a combo or spin box is part of it.
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QLineEdit*>(p))
            return false;
    return true;
}

// Unlike ProcuraControle, a missing name is an error: it throws number 3265 with the control and
// form names.
QWidget* botao(QWidget* form, const QString& nome) {
    QWidget* b = ProcuraControle(form, nome);
    if (!b)
        throw ErroExecucao(ErroItemNaoEncontrado,
                           QStringLiteral("Controle \"%1\" não encontrado no formulário \"%2\".")
                               .arg(nome, form ? form->objectName() : QString()));
    return b;
}

void habilita(QWidget* form, const QString& nome, bool sim) { botao(form, nome)->setEnabled(sim); }

// An empty skip name never matches, and a set one is compared exactly, unlike the case-insensitive
// ProcuraControle.
bool pulado(const QWidget* w, const QString& a, const QString& b, const QString& c) {
    const QString n = w->objectName();
    return (!a.isEmpty() && n == a) || (!b.isEmpty() && n == b) || (!c.isEmpty() && n == c);
}

// The prompt is the character after the last ';' of the mask, so "99/99/9999;_" gives '_'. With no
// such character, the function returns a space.
QChar promptDe(const QLineEdit* e) {
    const QString m = e->inputMask();
    const int i = m.lastIndexOf(';');
    return (i >= 0 && i + 1 < m.size()) ? m[i + 1] : QLatin1Char(' ');
}

// A stored value as the text a control shows.
QString textoDe(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return QString();
    switch (v.typeId()) {
    case QMetaType::QDate: return FormataData(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A date-time at midnight shows as the date alone; any other time adds " hh:mm:ss", so
        // 14:05:09 appends " 14:05:09".
        return dt.time() == QTime(0, 0) ? FormataData(dt.date())
                                        : FormataData(dt.date()) + dt.time().toString(QStringLiteral(" hh:mm:ss"));
    }
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

}  // namespace

TipoControle TipoDe(const QWidget* c) {
    // Order matters: QCheckBox and QRadioButton are QAbstractButtons, so they are tested before
    // the generic button case.
    if (auto* e = qobject_cast<const QLineEdit*>(c)) return e->inputMask().isEmpty() ? TipoControle::Texto : TipoControle::Mascara;
    if (qobject_cast<const QPlainTextEdit*>(c) || qobject_cast<const QTextEdit*>(c)) return TipoControle::Texto;
    if (qobject_cast<const QComboBox*>(c)) return TipoControle::Combo;
    // Labels named Pic... in any letter case are picture boxes; all other labels are captions.
    if (qobject_cast<const QLabel*>(c))
        return c->objectName().startsWith(QLatin1String("Pic"), Qt::CaseInsensitive) ? TipoControle::Figura
                                                                                      : TipoControle::Rotulo;
    if (qobject_cast<const QCheckBox*>(c)) return TipoControle::Marcacao;
    if (qobject_cast<const QRadioButton*>(c)) return TipoControle::Opcao;
    if (qobject_cast<const QAbstractButton*>(c)) return TipoControle::Botao;
    if (qobject_cast<const QListWidget*>(c)) return TipoControle::Lista;
    return TipoControle::Outro;
}

QList<QWidget*> ControlesDoForm(const QWidget* form) {
    QList<QWidget*> r;
    if (!form) return r;
    // findChildren is recursive, so controls inside frames and group boxes are included.
    const auto filhos = form->findChildren<QWidget*>();
    for (QWidget* w : filhos)
        if (ehControle(w, form)) r << w;
    return r;
}

QWidget* ProcuraControle(const QWidget* form, const QString& nome) {
    if (!form) return nullptr;
    // The form itself answers to its own name before any child is checked.
    if (form->objectName().compare(nome, Qt::CaseInsensitive) == 0) return const_cast<QWidget*>(form);
    for (QWidget* w : ControlesDoForm(form))
        if (w->objectName().compare(nome, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

QString ValorPrincipal(const QWidget* c) {
    // text() would drop the unfilled places of a mask; displayText keeps the prompt characters.
    if (auto* e = qobject_cast<const QLineEdit*>(c)) return e->inputMask().isEmpty() ? e->text() : e->displayText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(c)) return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(c)) return t->toPlainText();
    if (auto* cb = qobject_cast<const QComboBox*>(c)) return cb->currentText();
    if (auto* l = qobject_cast<const QLabel*>(c)) return l->text();
    // Checkable buttons report their state; plain buttons report their caption.
    if (auto* b = qobject_cast<const QAbstractButton*>(c)) return b->isCheckable() ? (b->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) : b->text();
    return QString();
}

void DefineValorPrincipal(QWidget* c, const QString& valor) {
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
        e->setText(valor);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(c)) {
        p->setPlainText(valor);
    } else if (auto* t = qobject_cast<QTextEdit*>(c)) {
        t->setPlainText(valor);
    } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
        if (cb->isEditable()) {
            cb->setEditText(valor);
        } else {
            // A non-editable combo selects the item whose text findText matches exactly. An
            // unmatched or empty value leaves no item selected (-1).
            cb->setCurrentIndex(valor.isEmpty() ? -1 : cb->findText(valor));
        }
    } else if (auto* l = qobject_cast<QLabel*>(c)) {
        l->setText(valor);
    } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        // Any text but "", "0" or "false" (in any letter case) ticks the button.
        if (b->isCheckable()) b->setChecked(!valor.isEmpty() && valor != QLatin1String("0") &&
                                            valor.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0);
        else b->setText(valor);
    }
}

void AcertaBotoes(QWidget* form, const QString& estado) {
    struct Linha {
        const char* botao;
        bool inicio, edicao, novo;
    };
    // Each row gives one button's Enabled flag in the three states. For example, "Edicao" enables
    // CmdEdita, CmdExclui, CmdLimpa, CmdPrint and CmdRetorna, and disables CmdNovo, CmdGrava and
    // CmdConsulta.
    static const Linha tabela[] = {
        {"CmdNovo", true, false, false},     {"CmdEdita", false, true, false},   {"CmdGrava", false, false, true},
        {"CmdExclui", false, true, false},   {"CmdLimpa", false, true, true},    {"CmdConsulta", true, false, false},
        {"CmdPrint", false, true, false},    {"CmdRetorna", true, true, true},
    };
    const int coluna = estado == QLatin1String("Inicio") ? 0
                       : estado == QLatin1String("Edicao") ? 1
                       : estado == QLatin1String("Novo")   ? 2
                                                           : -1;
    // An unknown state touches no button but CmdRetorna, so the others keep whatever flags they
    // had.
    if (coluna < 0) {
        habilita(form, QStringLiteral("CmdRetorna"), true);
        return;
    }
    for (const Linha& l : tabela)
        habilita(form, QString::fromLatin1(l.botao), coluna == 0 ? l.inicio : coluna == 1 ? l.edicao : l.novo);
}

namespace {

enum class BotoesSituacao { Nenhum, Grava, AposGravar };

void acertaSituacao(QWidget* form, bool fechaCodigo, BotoesSituacao liberados) {
    // This lookup runs before the FrmParcelamentos test, so that form too must have a CboCodigo
    // whenever the code box is to close.
    if (fechaCodigo) botao(form, QStringLiteral("CboCodigo"))->setEnabled(false);
    if (form->objectName() == QLatin1String("FrmParcelamentos")) return;  // it has no button bar
    // All six buttons go off first; the branch below turns back on only what the situation frees.
    for (const char* b : {"CmdEdita", "CmdGrava", "CmdPrint", "CmdNovo", "CmdLimpa", "CmdExclui"})
        habilita(form, QString::fromLatin1(b), false);
    if (liberados == BotoesSituacao::AposGravar) {
        for (const char* b : {"CmdEdita", "CmdPrint", "CmdLimpa"}) habilita(form, QString::fromLatin1(b), true);
    } else if (liberados == BotoesSituacao::Grava) {
        habilita(form, QStringLiteral("CmdGrava"), true);
    }
}

}  // namespace

void AcertaBotoesSituacao(QWidget* form, ModoEdicao modo) {
    // Inclusao and Exclusao leave all six buttons off. Nenhum also disables them but leaves the
    // code box as it was.
    acertaSituacao(form, modo != ModoEdicao::Nenhum,
                   modo == ModoEdicao::Alteracao ? BotoesSituacao::Grava : BotoesSituacao::Nenhum);
}

void AcertaBotoesSituacao(QWidget* form, const QString& situacao) {
    const BotoesSituacao liberados =
        situacao == QLatin1String("G")                                       ? BotoesSituacao::AposGravar
        : situacao == QLatin1String("A") || situacao == QLatin1String("N") ? BotoesSituacao::Grava
                                                                             : BotoesSituacao::Nenhum;
    // A letter other than "G", "A" or "N" still closes the code box and disables the six buttons.
    acertaSituacao(form, !situacao.isEmpty(), liberados);
}

void HabilitaCampos(QWidget* form, const QString& exceto1, const QString& exceto2, const QString& exceto3,
                    bool sim) {
    for (QWidget* w : ControlesDoForm(form)) {
        if (pulado(w, exceto1, exceto2, exceto3)) continue;
        // Labels, pictures, lists and buttons are never touched.
        switch (TipoDe(w)) {
        case TipoControle::Texto:
        case TipoControle::Mascara:
        case TipoControle::Combo:
        case TipoControle::Marcacao:
        case TipoControle::Opcao: w->setEnabled(sim); break;
        default: break;
        }
    }
}

namespace {

// Watches the field for the button that follows it.
class SeguidorDeCampo : public QObject {
public:
    // The follower is parented to the button, so it is deleted along with it. The first acompanha
    // copies the field's current state at once.
    SeguidorDeCampo(QWidget* botao, QWidget* campo) : QObject(botao), botao_(botao), campo_(campo) {
        campo->installEventFilter(this);
        acompanha();
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // isEnabled reports the field's effective state, which a parent's change can also alter.
        // Returning false passes the event on to the field.
        if (objeto == campo_ && evento->type() == QEvent::EnabledChange) acompanha();
        return false;
    }

private:
    void acompanha() {
        if (botao_ && campo_) botao_->setEnabled(campo_->isEnabled());
    }

    // A QPointer becomes null if its widget is destroyed first, and acompanha then does nothing.
    QPointer<QWidget> botao_;
    QPointer<QWidget> campo_;
};

}  // namespace

void BotaoSegueCampo(QWidget* botao, QWidget* campo) { new SeguidorDeCampo(botao, campo); }

void LimpaCampos(QWidget* form, const QString& exceto1, const QString& exceto2, const QString& exceto3) {
    for (QWidget* w : ControlesDoForm(form)) {
        if (pulado(w, exceto1, exceto2, exceto3)) continue;
        switch (TipoDe(w)) {
        case TipoControle::Texto: DefineValorPrincipal(w, QString()); break;
        case TipoControle::Combo: {
            auto* cb = static_cast<QComboBox*>(w);
            if (cb->isEditable()) cb->clearEditText();
            else cb->setCurrentIndex(-1);
            break;
        }
        case TipoControle::Mascara: static_cast<QLineEdit*>(w)->clear(); break;  // the mask stays
        case TipoControle::Rotulo:
            // Only labels whose name starts with Lbl, in any letter case, are emptied; other
            // labels keep their text.
            if (w->objectName().left(3).toUpper() == QLatin1String("LBL")) static_cast<QLabel*>(w)->clear();
            break;
        case TipoControle::Marcacao:
        case TipoControle::Opcao: {
            auto* b = static_cast<QAbstractButton*>(w);
            // An option of a group cannot be unticked while the group is exclusive.
            const bool exclusivo = b->autoExclusive();
            // The flag is restored afterwards, so the group is exclusive again.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(exclusivo);
            break;
        }
        case TipoControle::Figura:
            // The PicIcone test is case-sensitive, unlike the Pic test in TipoDe.
            if (!w->objectName().startsWith(QLatin1String("PicIcone"))) static_cast<QLabel*>(w)->clear();
            break;
        case TipoControle::Lista: static_cast<QListWidget*>(w)->clear(); break;
        default: break;
        }
    }
}

void AtribuiValor(QWidget* c, const QVariant& valor) {
    const bool nulo = valor.isNull() || !valor.isValid();
    const QString texto = textoDe(valor);
    const TipoControle tipo = TipoDe(c);
    // A value made of mask characters, such as a stored "__/__/____", empties the control instead
    // of being copied in.
    if (!nulo && texto.startsWith('_')) {  // an empty mask image
        DefineValorPrincipal(c, QString());
        return;
    }
    if (nulo) {
        // A null value empties only check boxes, plain text boxes and combos; masked boxes,
        // labels, options and the rest keep their contents.
        if (tipo == TipoControle::Marcacao || tipo == TipoControle::Texto || tipo == TipoControle::Combo)
            DefineValorPrincipal(c, QString());
        return;
    }
    if (tipo == TipoControle::Mascara) {
        auto* e = static_cast<QLineEdit*>(c);
        // Only a date box showing its empty mask takes the date path; a masked box holding
        // anything else takes the text as it is.
        if (e->displayText() == MascaraDataVazia) {
            e->clear();
            // The stored text "null" is also left empty. A text that LeData reads is rewritten by
            // FormataData; one it cannot read is written unchanged.
            if (!texto.isEmpty() && texto != QLatin1String("null")) {
                const auto d = LeData(texto);
                e->setText(d ? FormataData(*d) : texto);
            }
            // The mask is set again with the box's own prompt, so the date text is laid into the
            // 99/99/9999 places.
            e->setInputMask(MascaraQt(QStringLiteral("##/##/####"), promptDe(e)));
            return;
        }
        e->setText(texto);
        return;
    }
    if (tipo == TipoControle::Marcacao) {
        // Here any text but "" or "0" ticks the box; unlike DefineValorPrincipal, "false" ticks it
        // too.
        static_cast<QAbstractButton*>(c)->setChecked(!texto.isEmpty() && texto != QLatin1String("0"));
        return;
    }
    DefineValorPrincipal(c, texto);
}

void LimpaMascaraData(QLineEdit* caixa) {
    // A box without a mask gets '_' as its prompt; otherwise it keeps its own. The mask is removed
    // before clearing and set again afterwards.
    const QChar prompt = caixa->inputMask().isEmpty() ? QLatin1Char('_') : promptDe(caixa);
    caixa->setInputMask(QString());
    caixa->clear();
    caixa->setInputMask(MascaraQt(QStringLiteral("##/##/####"), prompt));
}

QString MascaraQt(const QString& mascara, QChar prompt) {
    QString r;
    for (QChar c : mascara) {
        // The mask characters map as follows: # becomes 9, 9 becomes 0, ? becomes a, A becomes N
        // and & becomes X.
        if (c == '#') r += '9';
        else if (c == '9') r += '0';  // an optional digit
        else if (c == '?') r += 'a';
        else if (c == 'A') r += 'N';
        else if (c == '&') r += 'X';
        else if (c == '0' || c == 'N' || c == 'X' || c == 'a' || c == 'x' || c == '>' || c == '<' || c == '!' ||
                 c == 'H' || c == 'h' || c == 'B' || c == 'b' || c == 'D' || c == 'd' || c == '\\') {
            r += '\\';
            r += c;
        } else r += c;
    }
    // For example, "##/##/####" with '_' gives "99/99/9999;_".
    return r + ';' + prompt;
}

namespace {
constexpr int MaiorIndiceOpcao = 63;
}

int OpcaoEscolhida(const QWidget* form, const QString& grupo) {
    // Each index costs one ProcuraControle walk over all controls. The first checked button in
    // index order wins, and gaps in the numbering are passed over.
    for (int i = 0; i <= MaiorIndiceOpcao; ++i) {
        auto* b = qobject_cast<QAbstractButton*>(ProcuraControle(form, grupo + '_' + QString::number(i)));
        if (b && b->isChecked()) return i;
    }
    return -1;
}

bool EscolheOpcao(QWidget* form, const QString& grupo, int indice) {
    if (indice < 0 || indice > MaiorIndiceOpcao) return false;
    // A name that finds a widget other than a button counts as no option.
    auto* b = qobject_cast<QAbstractButton*>(ProcuraControle(form, grupo + '_' + QString::number(indice)));
    if (!b) return false;
    b->setChecked(true);
    return true;
}
