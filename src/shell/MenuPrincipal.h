#pragma once
// The main window's menu tree and toolbar as data, with the command of every
// entry. Every entry is always there: an entry opens its form by name through
// the form registry, and runs a routine of another subsystem by name through
// the routine registry, so that the entries of forms and routines written
// later start working as soon as those are registered. Until then choosing
// the entry says which form or routine is missing.

#include "core/Formularios.h"

#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QWidget;

// What a menu command asks of the main window; the main window implements it,
// so the menu table does not depend on the window's class.
class JanelaDoMenu {
public:
    virtual ~JanelaDoMenu() = default;
    // The window itself: the title of the messages, the hourglass.
    virtual QWidget* janela() = 0;
    // "Muda Operador": the log-in again.
    virtual void mudaOperador() = 0;
    // "Sair": the backup suggestion where it applies, then the end.
    virtual void sair() = 0;
};

struct EntradaMenu {
    enum Tipo { Comando, Submenu, Separador };
    enum Estado { Habilitado, Desabilitado, Oculto };
    QString menu;        // control name of the menu or submenu that holds it
    QString nome;        // control name of the entry
    QString legenda;     // "&" marks the access key
    Tipo tipo = Comando;
    QKeySequence atalho;
    Estado estado = Habilitado;
    QString formulario;  // the form its command opens ("" none)
    QString rotina;      // the routine its command runs ("" none)
    std::function<void(JanelaDoMenu&)> comando;  // none: choosing it does nothing
};

// A toolbar button runs the command of a menu entry. An empty key is a
// separator.
struct BotaoBarra {
    QString chave;
    QString dica;
    int figura = 0;      // picture 1 to 12 of the toolbar
    QString entrada;     // control name of the menu entry it runs
};

// The five top menus, in order: control name and caption.
const QVector<QPair<QString, QString>>& MenusPrincipais();
// The four that HabilitaMenus switches with the toolbar (not the help menu).
const QStringList& MenusHabilitaveis();
// Entries in order within each menu.
const QVector<EntradaMenu>& EntradasMenu();
// The seventeen places of the toolbar, left to right.
const QVector<BotaoBarra>& BotoesBarra();

// What an entry says when the routine it runs is not part of this build (a
// form: TextoFormularioAusente of core/Formularios.h).
QString TextoRotinaAusente(const QString& rotina);
