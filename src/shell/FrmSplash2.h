#pragma once
// The start-up form: shown first, it runs the start-up (Inicio) once it is
// on screen and stays until the main window is activated. Any key closes it
// early; the start-up still goes on.

#include "core/Formularios.h"

#include <QElapsedTimer>
#include <memory>

namespace Ui { class FrmSplash2; }

class FrmSplash2 : public Formulario {
    Q_OBJECT
public:
    explicit FrmSplash2(QWidget* parent = nullptr);
    ~FrmSplash2() override;

    // Time since the form was loaded, for the minimum time on screen.
    const QElapsedTimer& desdeCarga() const { return desdeCarga_; }
    // Shows the progress of the start-up (0 to 4); -1 hides it.
    void mostraProgresso(int valor);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<Ui::FrmSplash2> ui;
    QElapsedTimer desdeCarga_;
    bool iniciou_ = false;
};
