#pragma once
// "Tabela de Classes CNAE" (TbCnae_Classe): the five-digit classes (their
// first three digits are the group) with the values their subclasses carry,
// the municipal tax code and the item of the federal list of services; the
// values can be pushed into every subclass of the class. The description
// keeps its letters as typed.

#include "FormCnae.h"

#include <memory>

namespace Ui {
class FrmTbCnaeClasse;
}

class FrmTbCnaeClasse : public FormCnae {
    Q_OBJECT
public:
    explicit FrmTbCnaeClasse(QWidget* parent = nullptr);
    ~FrmTbCnaeClasse() override;

protected:
    void carregaListas() override;

private:
    std::unique_ptr<Ui::FrmTbCnaeClasse> ui;
};
