#pragma once
// The survey parameters "Tabela de Parâmetros do Boletim de Cadastro de
// Imóveis" (TbParametrosBci): a question of the property survey bulletin per
// exercise, with up to eight answer items and their points, whether it
// generates points, its answer type, its legal basis and, for a correction
// factor, which assessed value (land or building) the factor corrects.
//
// A parameter is found by its code and its exercise: leaving the code box
// hands over to the exercise box, and leaving that box reads the row.

#include "core/FormCadastro.h"

#include <memory>

namespace Ui {
class FrmTbParametroBci;
}

class FrmTbParametroBci : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbParametroBci(QWidget* parent = nullptr);
    ~FrmTbParametroBci() override;

protected:
    LayoutCarga layoutCarga() override;
    bool validaDados() override;

private:
    // The click of "Fator de Correção": a correction factor does not
    // generate points and has one answer; its type is asked instead.
    void mudaFatorCorrecao(bool marcado);

    std::unique_ptr<Ui::FrmTbParametroBci> ui;
};
