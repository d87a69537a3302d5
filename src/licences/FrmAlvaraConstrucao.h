#pragma once
// "Alvará para Construção": the layout of a construction licence for a
// property unit. Only the unit's search and Sair act: the chosen unit's
// code goes into the code box; nothing is loaded or stored.

#include "core/Formularios.h"

#include <memory>

namespace Ui {
class FrmAlvaraConstrucao;
}

class FrmAlvaraConstrucao : public Formulario {
    Q_OBJECT
public:
    explicit FrmAlvaraConstrucao(QWidget* parent = nullptr);
    ~FrmAlvaraConstrucao() override;

private:
    std::unique_ptr<Ui::FrmAlvaraConstrucao> ui;
};
