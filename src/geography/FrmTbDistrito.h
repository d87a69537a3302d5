#pragma once
// The district register "Tabela de Distritos" (TbDistrito): a two-digit code
// from the counter and a name. The first level of every location.

#include "core/FormCadastro.h"

#include <memory>

namespace Ui {
class FrmTbDistrito;
}

class FrmTbDistrito : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbDistrito(QWidget* parent = nullptr);
    ~FrmTbDistrito() override;

private:
    std::unique_ptr<Ui::FrmTbDistrito> ui;
};
