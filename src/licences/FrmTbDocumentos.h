#pragma once
// "Tabela de Documentos para o Cadastro Econômico" (TbDocumentos): the
// documents a taxpayer delivers for the economic register, each with its
// legal basis, the period in which it is required and its validity in days.
// The taxpayers' document tabs choose a type by its description.

#include "FormTipoDocumento.h"

#include <memory>

namespace Ui {
class FrmTbDocumentos;
}

class FrmTbDocumentos : public FormTipoDocumento {
    Q_OBJECT
public:
    explicit FrmTbDocumentos(QWidget* parent = nullptr);
    ~FrmTbDocumentos() override;

private:
    std::unique_ptr<Ui::FrmTbDocumentos> ui;
};
