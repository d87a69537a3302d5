#pragma once
// The monthly values of the official monetary correction index (TbIndice).

#include "ValorMensal.h"

#include <memory>

namespace Ui {
class FrmTbIndice;
}

class FrmTbIndice : public FormValorMensal {
    Q_OBJECT
public:
    explicit FrmTbIndice(QWidget* parent = nullptr);
    ~FrmTbIndice() override;

private:
    std::unique_ptr<Ui::FrmTbIndice> ui;
};
