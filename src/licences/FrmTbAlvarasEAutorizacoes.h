#pragma once
// "Tabela de Alvarás e Autorizações" (TbAlvarasEAutorizacoes): the kinds of
// document issued to taxpayers (the operating licence, the authorization to
// print fiscal documents, ...), each with its legal basis, period, validity
// in days, whether its documents carry a quantity, whether their numbers are
// drawn from the type's last number (kept with six digits), and the name of
// its report format.
//
// Beyond the register flow:
//   Novo           the last number is typed only once "Gera Numeração
//                  Automática" is ticked; Alterar offers it whatever the tick
//   Gravar         a type that numbers its documents needs its last number
//                  ("Informe o último número impresso")
//   last number    leaving the box shows it with six digits

#include "FormTipoDocumento.h"

#include <memory>

namespace Ui {
class FrmTbAlvarasEAutorizacoes;
}

class FrmTbAlvarasEAutorizacoes : public FormTipoDocumento {
    Q_OBJECT
public:
    explicit FrmTbAlvarasEAutorizacoes(QWidget* parent = nullptr);
    ~FrmTbAlvarasEAutorizacoes() override;

protected:
    void novo() override;
    bool validaDados() override;

private:
    std::unique_ptr<Ui::FrmTbAlvarasEAutorizacoes> ui;
};
