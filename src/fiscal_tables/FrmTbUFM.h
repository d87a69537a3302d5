#pragma once
// The monthly values of the municipal fiscal unit (TbUFM), by which amounts
// stated in fiscal units become money.

#include "ValorMensal.h"

#include <memory>

namespace Ui {
class FrmTbUFM;
}

class FrmTbUFM : public FormValorMensal {
    Q_OBJECT
public:
    explicit FrmTbUFM(QWidget* parent = nullptr);
    ~FrmTbUFM() override;

private:
    std::unique_ptr<Ui::FrmTbUFM> ui;
};
