#pragma once
// The groups in which acts and public services are filed (TbGrupoAtosAcoes):
// a three-digit code from the counter and a description.

#include "core/FormCadastro.h"

#include <memory>

namespace Ui {
class FrmTbGrupoAtosAcoes;
}

class FrmTbGrupoAtosAcoes : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbGrupoAtosAcoes(QWidget* parent = nullptr);
    ~FrmTbGrupoAtosAcoes() override;

private:
    std::unique_ptr<Ui::FrmTbGrupoAtosAcoes> ui;
};
