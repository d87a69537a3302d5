#pragma once
// The main window's menu tree and toolbar as data. An entry that opens a
// form is shown only when that form is registered, so the tree grows as the
// forms are written; separators at the ends of a menu and top menus or
// submenus left without entries are not shown.

#include <QKeySequence>
#include <QString>
#include <QVector>
#include <functional>

class MdiSisRaziz;

struct EntradaMenu {
    enum Tipo { Comando, Submenu, Separador };
    QString menu;        // control name of the menu or submenu that holds it
    QString nome;        // control name of the entry
    QString legenda;     // "&" marks the access key
    Tipo tipo = Comando;
    QKeySequence atalho;
    QString formulario;  // shown only when this form is registered; empty: always
    std::function<void(MdiSisRaziz&)> comando;
    bool habilitado = true;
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
