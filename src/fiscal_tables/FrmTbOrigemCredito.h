#pragma once
// The legal bases of the tax credits (TbOrigemCredito): for a revenue and a
// period of assessment, the laws of the principal, the monetary correction,
// the fine and the interest, each with its text. The debt book attaches to
// every inscribed instalment the basis whose period holds its due date.
//
// A basis is chosen by its revenue and period and read when the period's
// final date is left; it cannot be deleted here.

#include "core/FormCadastro.h"

#include <memory>

namespace Ui {
class FrmTbOrigemCredito;
}

class FrmTbOrigemCredito : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbOrigemCredito(QWidget* parent = nullptr);
    ~FrmTbOrigemCredito() override;

protected:
    void carregaListas() override;
    void deixaCodigo(QWidget* novoFoco) override;
    void deixaSegundaChave(QWidget* novoFoco) override;
    void aposCarregar(bool achou) override;
    CamposSql chave() override;
    CamposSql chaveLeitura() override;
    void novo() override;
    void limpa() override;

private:
    void receitaMudou(const QString& texto);
    // False, having told the user, when a period box holds no real date.
    bool periodoValido();

    std::unique_ptr<Ui::FrmTbOrigemCredito> ui;
    CamposSql chaveCarregada_;  // revenue and period of the basis on view
};
