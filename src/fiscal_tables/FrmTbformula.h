#pragma once
// The calculation formulas (TbFormulas) the revenues point to: internal ones,
// computed by the tax engine and chosen by their code (codes up to 500 are
// reserved for them), and external ones described by a composition text.

#include "core/FormCadastro.h"

#include <memory>

namespace Ui {
class FrmTbformula;
}

class FrmTbformula : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbformula(QWidget* parent = nullptr);
    ~FrmTbformula() override;

protected:
    bool validaDados() override;
    void altera() override;

private:
    void tipoEscolhido();

    std::unique_ptr<Ui::FrmTbformula> ui;
};
