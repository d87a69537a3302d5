#pragma once
// "Tabela de Seções CNAE" (TbCnae_Secao): the sections of the activity
// classification, one character each (a capital letter in the published
// coding), with their titles.

#include "FormCnae.h"

#include <memory>

namespace Ui {
class FrmTbCnaeSecao;
}

class FrmTbCnaeSecao : public FormCnae {
    Q_OBJECT
public:
    explicit FrmTbCnaeSecao(QWidget* parent = nullptr);
    ~FrmTbCnaeSecao() override;

private:
    std::unique_ptr<Ui::FrmTbCnaeSecao> ui;
};
