#pragma once
// The log-in "Acesso ao Sistema": user code, password and working exercise.
// Leaving it any way but through "Ok" after an accepted password ends the
// program.

#include "core/Formularios.h"

#include <memory>

namespace Ui { class FrmLogin; }

class FrmLogin : public Formulario {
    Q_OBJECT
public:
    explicit FrmLogin(QWidget* parent = nullptr);
    ~FrmLogin() override;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void primeiroAcesso();
    bool procuraUsuario();
    void saiUsuario(QWidget* destino);
    void saiSenha(QWidget* destino);
    void saiExercicio(QWidget* destino);
    void confirma();
    void sai();

    std::unique_ptr<Ui::FrmLogin> ui;
    QString codigoAchado_;  // the code whose active user the last lookup found
    QString senhaGravada_;  // that user's stored, encoded password
    bool mostrado_ = false;
    bool confirmado_ = false;
};
