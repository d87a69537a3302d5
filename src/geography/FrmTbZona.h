#pragma once
// The territorial zones "Tabela de Zonas Territoriais" (TbZona): per
// exercise, a two-digit zone with its description and the twelve dimension
// limits of its lots (frontage, depth and area, minimum and maximum, for
// corner lots and for the others). The exercise box and the zone box are the
// key; the grid lists the zones of the exercise typed.

#include "FormPorExercicio.h"

#include <memory>

namespace Ui {
class FrmTbZona;
}

class FrmTbZona : public FormPorExercicio {
    Q_OBJECT
public:
    explicit FrmTbZona(QWidget* parent = nullptr);
    ~FrmTbZona() override;

    // The grid bound to the zones of the exercise in the exercise box.
    void AtualizaGridZona();

protected:
    void carregaListas() override;
    void atualizaGrade() override { AtualizaGridZona(); }
    bool validaDados() override;
    void consulta() override;

private:
    std::unique_ptr<Ui::FrmTbZona> ui;
};
