#pragma once
// Forms laid out on tab pages: Enter and Tab walk through the controls of
// every page, and a control reached on a page that is not in front brings
// its page forward, as the first control of each page did on the old tabbed
// screens. Qt's own focus chain passes over the controls of hidden pages.

class QWidget;

// Moves the focus to the control after (or before) atual in the form's tab
// order. Controls on pages behind are reached, their page brought to the
// front; controls hidden otherwise, disabled (those of a disabled page
// included) or not taking the focus by Tab are passed over. False when no
// control could take the focus, and when atual is being hidden (its page
// gave way to another): then the focus goes where Qt puts it.
bool FocaProximoControle(QWidget* form, QWidget* atual, bool avancar = true);

// Brings to the front the page (of every tab widget around it) that holds
// the control.
void MostraPaginaDe(QWidget* controle);
