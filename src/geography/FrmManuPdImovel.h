#pragma once
// "Determina o padrão do imóvel": the building standard (1 to 5) of every
// property unit for an exercise, from up to five ranges of built area. The
// run is AjustaPadraoPelaArea; the screen reads the ranges, asks before it
// runs, and shows the progress on its own bar and on the main window's.

#include "core/Formularios.h"

#include <memory>

namespace Ui {
class FrmManuPdImovel;
}

class FiltroTeclado;

class FrmManuPdImovel : public Formulario {
    Q_OBJECT
public:
    explicit FrmManuPdImovel(QWidget* parent = nullptr);
    ~FrmManuPdImovel() override;

    // "&Ok": the run for the exercise and the ranges typed.
    void confirma();

private:
    std::unique_ptr<Ui::FrmManuPdImovel> ui;
    FiltroTeclado* teclado_ = nullptr;
};
