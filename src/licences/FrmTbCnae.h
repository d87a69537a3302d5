#pragma once
// "Tabela CNAE - Fiscal (Sub-Classes)" (TbCnae): the seven-digit activity
// codes that the activities of firms and autonomous professionals name, each
// placed under its section, division, group and class, with the UFM
// quantities the tax calculation reads. A new subclass chooses its place
// level by level: leaving a level's box lists the codes of the level below.
// Outside section "Z" a code's first five digits must be its class.

#include "FormCnae.h"

#include <memory>

class QComboBox;

namespace Ui {
class FrmTbCnae;
}

class FrmTbCnae : public FormCnae {
    Q_OBJECT
public:
    explicit FrmTbCnae(QWidget* parent = nullptr);
    ~FrmTbCnae() override;

protected:
    void carregaListas() override;
    void novo() override;
    bool validaDados() override;

private:
    // While a new subclass is typed, the box below is emptied and offered
    // the codes of the level left.
    void listaAbaixo(QComboBox* abaixo, const QStringList& codigos);
    void saiClasse(QWidget* novoFoco);

    std::unique_ptr<Ui::FrmTbCnae> ui;
};
