#pragma once
// "Tabela de Grupos CNAE" (TbCnae_Grupo): the three-digit groups (their first
// two digits are the division) with the UFM quantities of the location fee,
// the operating fee and the services tax, and the monthly-declaration flag;
// the values can be pushed into every class of the group.

#include "FormCnae.h"

#include <memory>

namespace Ui {
class FrmTbCnaeGrupo;
}

class FrmTbCnaeGrupo : public FormCnae {
    Q_OBJECT
public:
    explicit FrmTbCnaeGrupo(QWidget* parent = nullptr);
    ~FrmTbCnaeGrupo() override;

private:
    std::unique_ptr<Ui::FrmTbCnaeGrupo> ui;
};
