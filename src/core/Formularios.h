#pragma once
// The forms of the program by name. Each form is a single instance that lives
// from its first showing until it is closed (unloaded); other forms reach it
// only through its name, never through its header; what one hands another
// travels as a typed request (Dialogo.h, Chamador.h). A form finds its own
// controls by their object names.

#include "ModoEdicao.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

// Base of every form: a dialog that can live in the main window's MDI area
// or be shown modally. It is deleted when closed.
//
// What every form shares from the start: a frame without a maximise button
// (its layout gives it its size; a form that gains from more room gives
// itself the button in its own window flags), the selection of the whole
// text of its amount boxes when they are entered, and, once it is first
// shown, the rule of its grids (AplicaRegraGrades) and open combo lists as
// wide as their items (AlargaListas). Whenever its layout needs more room
// than it has (lists sized to their items as it is shown, a record loaded),
// it grows to it; shown on its own it lies wholly in the screen's free area
// (MantemNaTela), inside the main window in its work area.
//
// Each form keeps its own edit mode (ModoEdicao.h): Nenhum while browsing,
// Inclusao for a new record, Alteracao for an alteration, Exclusao for a
// deletion. Another form opened meanwhile cannot change it.
class Formulario : public QDialog {
    Q_OBJECT
public:
    explicit Formulario(QWidget* parent = nullptr);

    ModoEdicao modoEdicao() const { return modoEdicao_; }

    // Runs when the form, shown in the main window, is opened again through
    // Abre (Chamador.h) with a request, after it is shown, whether it was
    // open already or has just been loaded: a form that acts on a request
    // while it is open takes it here (TomaPedidoSeHouver). A form that takes
    // its request only when it loads leaves it; an instance already open then
    // keeps its own way.
    virtual void recebePedido();

signals:
    void descarregado();

protected:
    bool event(QEvent* e) override;
    // Runs whenever the form becomes the active window.
    virtual void ativado();
    void defineModoEdicao(ModoEdicao modo) { modoEdicao_ = modo; }

private:
    // Grows the form (on its own) or its frame (in the main window) to what
    // its layout needs, where that is more than it has: its controls never
    // lie over one another or past its edge.
    void cabeNoLayout();

    ModoEdicao modoEdicao_ = ModoEdicao::Nenhum;
    bool mostrado_ = false;
};

// The window flags of a form's frame: in the main window (mdi) a title, the
// system menu, minimise and close; on its own (a modal form) a title, the
// system menu and close. Maximise only for a form that asks for it in its
// own flags (Qt::WindowMaximizeButtonHint).
Qt::WindowFlags MolduraDoForm(const QWidget* form, bool mdi);

namespace Forms {

using Fabrica = std::function<QWidget*()>;

// Makes a form known by name (names compare without regard to case).
void registra(const QString& nome, Fabrica fabrica);
bool registrado(const QString& nome);
QStringList nomes();

// The open instance, or nullptr.
QWidget* instancia(const QString& nome);
// The open instance, or a new one (loaded but not shown); nullptr when no
// form has that name.
QWidget* carrega(const QString& nome);
// Shows the form: modeless inside the main window, or modal (returns when
// it closes). Returns the form, or nullptr when no form has that name or a
// modal form was closed (and so deleted) before returning.
QWidget* mostra(const QString& nome, bool modal = false);
// Closes (unloads) the form when it is open.
void descarrega(const QString& nome);

// Where modeless forms go: the main window installs its MDI area here.
void defineHospedeiro(std::function<void(QWidget*)> hospedeiro);

// The named control of a form. A name that matches no control is a
// programming error: it throws ErroExecucao(ErroItemNaoEncontrado).
QWidget* controle(QWidget* form, const QString& nomeControle);
template <class T>
T* controle(QWidget* form, const QString& nomeControle) {
    return qobject_cast<T*>(controle(form, nomeControle));
}

}  // namespace Forms

// What a command says when the form it opens is not part of this build.
QString TextoFormularioAusente(const QString& formulario);

// Switches the main window's menus and toolbar on or off; a no-op until the
// main window installs its handler. A form that switches them off as it
// loads, or loads while they are off, holds them off: when the last such form
// closes, they are switched on again.
void HabilitaMenus(bool habilita);
void defineHabilitaMenus(std::function<void(bool)> handler);

// May the user open the form (AcessoAoFormulario, Direitos.h)? Tells the user
// a refusal. An administrator passes, and the main window's menus are
// switched off first.
bool PermiteAcesso(const QString& nomeForm);
