#pragma once
// Checks that run when the focus leaves a control of a form, knowing which
// control takes it ("when the box is left, unless the focus goes to the Sair
// button"), and actions when a control takes the focus.
//
// Only moves between controls of the same window count: the focus going to a
// message box, to another window or away from the program is not a leave,
// and coming back from there is not an entry. While a check runs (showing a
// message, moving the focus itself) no further check starts.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

class SaidaDeFoco : public QObject {
public:
    explicit SaidaDeFoco(QWidget* form);

    // acao receives the control that takes the focus (a watched control, or
    // the widget itself for any other).
    void aoSair(QWidget* controle, std::function<void(QWidget* destino)> acao);
    void aoEntrar(QWidget* controle, std::function<void()> acao);

    bool ocupado() const { return ocupado_; }

private:
    void mudou(QWidget* antes, QWidget* agora);
    QWidget* controleDe(QWidget* w) const;

    QPointer<QWidget> form_;
    QHash<QWidget*, std::function<void(QWidget*)>> saidas_;
    QHash<QWidget*, std::function<void()>> entradas_;
    bool ocupado_ = false;
};
