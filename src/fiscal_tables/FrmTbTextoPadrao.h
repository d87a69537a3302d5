#pragma once
// The standard texts of the tax office (TbTextosPadroes): texts of law and
// model letters, each with a title, a use and the way it is to be read. The
// database numbers new texts; a text cannot be deleted here.

#include "core/FormCadastro.h"

#include <memory>

namespace Ui {
class FrmTbTextoPadrao;
}

class FrmTbTextoPadrao : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbTextoPadrao(QWidget* parent = nullptr);
    ~FrmTbTextoPadrao() override;

protected:
    void carregaListas() override;
    void deixaCodigo(QWidget* novoFoco) override;
    void aposCarregar(bool achou) override;
    void altera() override;
    void limpa() override;

private:
    void tipoMudou(const QString& texto);
    void saiTipo();

    std::unique_ptr<Ui::FrmTbTextoPadrao> ui;
};
