#pragma once
// The posting codes (TbCodBaixa): the codes under which payments are posted,
// each with its legal basis, creation date and default account.

#include "core/FormCadastro.h"

#include <memory>

namespace Ui {
class FrmTbCodBaixa;
}

class FrmTbCodBaixa : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbCodBaixa(QWidget* parent = nullptr);
    ~FrmTbCodBaixa() override;

    // Shows the description of the account in the account box, or refuses
    // an account that does not exist ("Conta não cadastrada").
    void MostraConta();

protected:
    void carregaListas() override;

private:
    void contaMudou(const QString& texto);
    void saiConta(QWidget* novoFoco);

    std::unique_ptr<Ui::FrmTbCodBaixa> ui;
};
