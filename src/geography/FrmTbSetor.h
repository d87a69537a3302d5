#pragma once
// The neighbourhood register "Tabela de Bairros (Setores)" (TbBairro): a
// three-digit code from the counter, the district it lies in, its official
// and usual names, its creation date and its general postal code. The
// neighbourhood is the sector part of every location.

#include "core/FormCadastro.h"

#include <memory>

namespace Ui {
class FrmTbSetor;
}

class FrmTbSetor : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbSetor(QWidget* parent = nullptr);
    ~FrmTbSetor() override;

protected:
    void carregaListas() override;

private:
    std::unique_ptr<Ui::FrmTbSetor> ui;
};
