#include "Formularios.h"

#include "Aparencia.h"
#include "Combos.h"
#include "Direitos.h"
#include "Erros.h"
#include "Globals.h"
#include "Grade.h"
#include "Mensagens.h"
#include "SelecaoNaEntrada.h"

#include <QEvent>
#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace {

// Grows the form (on its own) or its frame (in the main window) to what its
// layout needs. Just shown (recentra), it stays centred where it was placed;
// the screen's free area, or the main window's work area, keeps it in view as
// it grows.
void ajustaAoLayout(QWidget* form, bool recentra) {
    if (!form->isVisible() || !form->layout()) return;
    const QSize falta = form->minimumSizeHint().expandedTo(form->size()) - form->size();
    if (falta.width() <= 0 && falta.height() <= 0) return;
    QWidget* moldura = form->isWindow() ? form : qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!moldura) return;
    if (recentra) {
        const QPoint p = moldura->pos() - QPoint(falta.width() / 2, falta.height() / 2);
        moldura->move(form->isWindow() ? p : QPoint(qMax(0, p.x()), qMax(0, p.y())));
    }
    moldura->resize(moldura->size() + falta);
}

// Who holds the main window's menus off. A form that switches them off as
// it loads, or that loads while they are off (opened after the access check
// of an administrator, or over another form that holds them), holds them
// until it closes; the last holder to close gives them back, so the menus
// never stay off with no form to give them back, whether or not the main
// window is activated afterwards.
struct EstadoMenus {
    bool ligados = true;
    QSet<const QObject*> carregando;  // built, not yet shown
    QSet<const QObject*> seguram;
};

EstadoMenus& estadoMenus() {
    static EstadoMenus e;
    return e;
}

void menusCarregando(const QObject* form) {
    EstadoMenus& e = estadoMenus();
    e.carregando.insert(form);
    if (!e.ligados) e.seguram.insert(form);
}

void menusMostrado(const QObject* form) { estadoMenus().carregando.remove(form); }

void menusFechado(const QObject* form) {
    EstadoMenus& e = estadoMenus();
    e.carregando.remove(form);
    if (!e.seguram.remove(form)) return;
    if (e.seguram.isEmpty() && !e.ligados) HabilitaMenus(true);
}

}  // namespace

Formulario::Formulario(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(MolduraDoForm(nullptr, false));
    InstalaSelecaoNaEntrada();
    menusCarregando(this);
    // A closed form is deleted (WA_DeleteOnClose): its own steps of the
    // unloading run first, then the menus it held come back if nobody else
    // holds them.
    const QObject* chave = this;
    connect(this, &QObject::destroyed, this, [this, chave] {
        emit descarregado();
        menusFechado(chave);
    });
}

bool Formulario::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) ativado();
    if (e->type() == QEvent::Show && !mostrado_) {
        mostrado_ = true;
        menusMostrado(this);
        AplicaRegraGrades(this);
        AlargaListas(this);
    }
    const bool resposta = QDialog::event(e);
    switch (e->type()) {
    case QEvent::Show:
        // Lists sized to their items and texts set as the form is shown
        // make its layout need more room than before: once the showing is
        // done, the form takes it.
        QTimer::singleShot(0, this, [this] { ajustaAoLayout(this, true); });
        if (isWindow()) MantemNaTela(this);
        break;
    case QEvent::LayoutRequest:
        cabeNoLayout();
        break;
    case QEvent::Resize:
        // A form shown on its own (modal, or over another form) lies wholly
        // in the screen's free area however it grows; inside the main
        // window its frame in the work area sees to that.
        if (isVisible() && isWindow()) MantemNaTela(this);
        break;
    default:
        break;
    }
    return resposta;
}

void Formulario::cabeNoLayout() { ajustaAoLayout(this, false); }

Qt::WindowFlags MolduraDoForm(const QWidget* form, bool mdi) {
    Qt::WindowFlags f = (mdi ? Qt::SubWindow : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (mdi) f |= Qt::WindowMinimizeButtonHint;
    if (form && form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) f |= Qt::WindowMinMaxButtonsHint;
    return f;
}

void Formulario::ativado() {}

void Formulario::recebePedido() {}

namespace {

struct Entrada {
    QString nome;  // as registered
    Forms::Fabrica fabrica;
    QPointer<QWidget> aberto;
};

QHash<QString, Entrada>& tabela() {
    static QHash<QString, Entrada> t;
    return t;
}

std::function<void(QWidget*)>& hospedeiro() {
    static std::function<void(QWidget*)> h;
    return h;
}

std::function<void(bool)>& habilitaMenus() {
    static std::function<void(bool)> h;
    return h;
}

}  // namespace

namespace Forms {

void registra(const QString& nome, Fabrica fabrica) {
    Entrada& e = tabela()[nome.toLower()];
    e.nome = nome;
    e.fabrica = std::move(fabrica);
}

bool registrado(const QString& nome) { return tabela().contains(nome.toLower()); }

QStringList nomes() {
    QStringList n;
    for (const Entrada& e : tabela()) n << e.nome;
    n.sort(Qt::CaseInsensitive);
    return n;
}

QWidget* instancia(const QString& nome) {
    auto it = tabela().find(nome.toLower());
    return it == tabela().end() ? nullptr : it->aberto.data();
}

QWidget* carrega(const QString& nome) {
    auto it = tabela().find(nome.toLower());
    if (it == tabela().end()) return nullptr;
    if (!it->aberto) {
        QWidget* w = it->fabrica();
        if (w && w->objectName().isEmpty()) w->setObjectName(it->nome);
        it->aberto = w;
    }
    return it->aberto.data();
}

QWidget* mostra(const QString& nome, bool modal) {
    QWidget* w = carrega(nome);
    if (!w) return nullptr;
    if (modal) {
        QPointer<QWidget> guarda(w);
        if (auto* d = qobject_cast<QDialog*>(w)) {
            d->exec();
        } else {
            w->setWindowModality(Qt::ApplicationModal);
            w->show();
        }
        // A form closed while modal has been deleted: nothing to hand back.
        return guarda.data();
    }
    if (hospedeiro() && !w->isVisible()) hospedeiro()(w);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void descarrega(const QString& nome) {
    if (QWidget* w = instancia(nome)) w->close();
}

void defineHospedeiro(std::function<void(QWidget*)> h) { hospedeiro() = std::move(h); }

QWidget* controle(QWidget* form, const QString& nomeControle) {
    QWidget* c = nullptr;
    if (form) {
        if (form->objectName().compare(nomeControle, Qt::CaseInsensitive) == 0) return form;
        const auto filhos = form->findChildren<QWidget*>();
        for (QWidget* f : filhos)
            if (f->objectName().compare(nomeControle, Qt::CaseInsensitive) == 0) {
                c = f;
                break;
            }
    }
    if (!c)
        throw ErroExecucao(ErroItemNaoEncontrado,
                           QStringLiteral("Controle \"%1\" não encontrado no formulário \"%2\".")
                               .arg(nomeControle, form ? form->objectName() : QStringLiteral("(nenhum)")));
    return c;
}

}  // namespace Forms

QString TextoFormularioAusente(const QString& formulario) {
    return QStringLiteral("O formulário %1 ainda não está disponível nesta versão do sistema.").arg(formulario);
}

void HabilitaMenus(bool habilita) {
    EstadoMenus& e = estadoMenus();
    e.ligados = habilita;
    // Switched off while forms load: they hold the menus off.
    if (!habilita) e.seguram.unite(e.carregando);
    if (habilitaMenus()) habilitaMenus()(habilita);
}

void defineHabilitaMenus(std::function<void(bool)> handler) {
    // A main window that comes or goes starts with its menus on and no holder.
    EstadoMenus& e = estadoMenus();
    e.ligados = true;
    e.seguram.clear();
    habilitaMenus() = std::move(handler);
}

bool PermiteAcesso(const QString& nomeForm) {
    const QString titulo = QStringLiteral("Acesso ao sistema");
    switch (AcessoAoFormulario(nomeForm)) {
    case AcessoFormulario::Administrador: HabilitaMenus(false); return true;
    case AcessoFormulario::Concedido: return true;
    case AcessoFormulario::NaoCadastrado:
        Mensagem(NomeUsuario + '\r' + QStringLiteral("Este formulário não está cadastrado para você."),
                 vbInformation, titulo);
        return false;
    case AcessoFormulario::Negado:
        Mensagem(NomeUsuario + '\r' + QStringLiteral("Você não tem acesso a este formulário"), vbInformation,
                 titulo);
        return false;
    }
    return false;
}
