#pragma once
// The street-type register "Tabela de Tipos de Logradouros"
// (TbTipoLogradouro): avenue, street and the like, each with a name and an
// abbreviation. Streets store the type's code; the taxpayers' addresses copy
// its name.

#include "core/FormCadastro.h"

#include <memory>

namespace Ui {
class FrmTbTipoLogra;
}

class FrmTbTipoLogra : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbTipoLogra(QWidget* parent = nullptr);
    ~FrmTbTipoLogra() override;

protected:
    void deixaCodigo(QWidget* novoFoco) override;

private:
    std::unique_ptr<Ui::FrmTbTipoLogra> ui;
};
