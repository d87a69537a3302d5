#include "SelecaoNaEntrada.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace {

const char* const NomePassoEntrada = "qt_quorvane_passo_entrada";
const char* const PropriedadeSemSelecao = "quorvaneEntraSemSelecionar";

class PassoEntrada : public QObject {
public:
    PassoEntrada(QObject* caixa, std::function<void()> f) : QObject(caixa), passo(std::move(f)) {
        setObjectName(QLatin1String(NomePassoEntrada));
    }
    std::function<void()> passo;
};

// The line edit the clerk types into when w has the focus: w itself, or the
// text of an editable combo box.
QLineEdit* linhaDe(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e;
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) return c->lineEdit();
    return nullptr;
}

// One box has the focus at a time: the rule keeps the one entered last.
class Selecao : public QObject {
public:
    Selecao() { connect(qApp, &QApplication::focusChanged, this, &Selecao::entrou); }

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn:
            // Sent before focusChanged, which tells no reason.
            if (o->isWidgetType()) razao_ = static_cast<QFocusEvent*>(e)->reason();
            return false;
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            if (daCaixa(o)) pendente_ = false;
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // Only a click on the text itself: the arrow of a combo box opens
            // its list as ever.
            if (!linha_ || o != linha_) {
                cliqueDeEntrada_ = false;
                if (daCaixa(o)) pendente_ = false;
                return false;
            }
            const bool entrada = cliqueDeEntrada_ && e->type() == QEvent::MouseButtonPress &&
                                 static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
            cliqueDeEntrada_ = false;
            if (!entrada) {
                pendente_ = false;
                return false;
            }
            // The click that brought the focus: the whole text stays selected.
            linha_->selectAll();
            e->accept();
            return true;
        }
        default:
            return false;
        }
    }

private:
    bool daCaixa(const QObject* o) const { return linha_ && (o == linha_ || o == dono_); }

    void solta() {
        disconnect(mudanca_);
        dono_ = nullptr;
        linha_ = nullptr;
        pendente_ = false;
        cliqueDeEntrada_ = false;
    }

    void entrou(QWidget*, QWidget* agora) {
        solta();
        QLineEdit* e = linhaDe(agora);
        if (!e || !e->isEnabled() || e->isReadOnly()) return;
        // Back from a menu or from a list opened on the box: as it was left.
        if (razao_ == Qt::PopupFocusReason || razao_ == Qt::MenuBarFocusReason) return;
        if (e->property(PropriedadeSemSelecao).toBool()) {
            e->setProperty(PropriedadeSemSelecao, QVariant());
            e->deselect();
            e->setCursorPosition(e->text().size());
            return;
        }
        if (auto* p = e->findChild<PassoEntrada*>(QLatin1String(NomePassoEntrada), Qt::FindDirectChildrenOnly)) {
            p->passo();
            return;
        }
        dono_ = agora;
        linha_ = e;
        pendente_ = true;
        cliqueDeEntrada_ = razao_ == Qt::MouseFocusReason;
        e->selectAll();
        mudanca_ = connect(e, &QLineEdit::textChanged, this, [this] {
            if (pendente_ && linha_) linha_->selectAll();
        });
    }

    QPointer<QWidget> dono_;
    QPointer<QLineEdit> linha_;
    QMetaObject::Connection mudanca_;
    Qt::FocusReason razao_ = Qt::OtherFocusReason;
    bool pendente_ = false;         // entered, and nothing typed or clicked in it yet
    bool cliqueDeEntrada_ = false;  // the click that gave the focus is still to come
};

}  // namespace

void InstalaSelecaoNaEntrada() {
    static QPointer<QObject> instalada;
    if (instalada || !qApp) return;
    instalada = new Selecao;
    instalada->setParent(qApp);
    qApp->installEventFilter(instalada);
}

void DefineEntradaDaCaixa(QLineEdit* caixa, std::function<void()> passo) {
    delete caixa->findChild<PassoEntrada*>(QLatin1String(NomePassoEntrada), Qt::FindDirectChildrenOnly);
    new PassoEntrada(caixa, std::move(passo));
}

void EntraSemSelecionar(QWidget* caixa) {
    if (QLineEdit* e = linhaDe(caixa)) e->setProperty(PropriedadeSemSelecao, true);
}
