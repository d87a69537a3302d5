#pragma once
// "Cria base para lançamento do IPTU com base em exercício anterior": an
// administrator chooses a model exercise, the exercise to create and the
// percentages that raise the value map and the building values; "&Processar"
// asks for confirmation and CriaBaseExercicio (BaseExercicio.h) copies the
// base; the form shows the outcome.

#include "core/Formularios.h"

#include <memory>

namespace Ui {
class FrmCriaBaseIptu;
}

class FrmCriaBaseIptu : public Formulario {
    Q_OBJECT
public:
    explicit FrmCriaBaseIptu(QWidget* parent = nullptr);
    ~FrmCriaBaseIptu() override;

    // "&Processar": the question, the copy and its outcome.
    void Processa();

private:
    std::unique_ptr<Ui::FrmCriaBaseIptu> ui;
};
