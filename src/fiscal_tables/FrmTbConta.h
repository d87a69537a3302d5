#pragma once
// The bank and cash accounts (TbContas) into which payments are posted, with
// the bank each one belongs to (TbInstituicaoFin, read only).

#include "core/FormCadastro.h"

#include <memory>

namespace Ui {
class FrmTbConta;
}

class FrmTbConta : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbConta(QWidget* parent = nullptr);
    ~FrmTbConta() override;

    // Fills the bank box's list with the bank numbers (in the order of the
    // banks' names), or the three fixed numbers when no bank is registered.
    void PopulaBanco();
    // Shows the bank's name in LblNome_Banco; a bank neither registered nor
    // one of the fixed numbers gives "Informe um banco válido!".
    void AchaBanco(const QString& QualBanco);

protected:
    void carregaListas() override;
    void aposCarregar(bool achou) override;
    void consulta() override;

private:
    void saiBanco(QWidget* novoFoco);

    std::unique_ptr<Ui::FrmTbConta> ui;
};
