#pragma once
// "Tabela de Divisões CNAE" (TbCnae_Divisao): the two-digit divisions of the
// activity classification with their titles.

#include "FormCnae.h"

#include <memory>

namespace Ui {
class FrmTbCnaeDivisao;
}

class FrmTbCnaeDivisao : public FormCnae {
    Q_OBJECT
public:
    explicit FrmTbCnaeDivisao(QWidget* parent = nullptr);
    ~FrmTbCnaeDivisao() override;

private:
    std::unique_ptr<Ui::FrmTbCnaeDivisao> ui;
};
