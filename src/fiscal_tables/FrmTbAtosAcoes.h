#pragma once
// The acts and public services (TbAtosAcoes) charged at prices in fiscal
// units: each in a group, with its principal revenue and up to four more,
// and what a DAM for it must name. Act codes are one sequence for all groups.

#include "core/FormCadastro.h"

#include <memory>

class QComboBox;
class QLabel;

namespace Ui {
class FrmTbAtosAcoes;
}

class FrmTbAtosAcoes : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbAtosAcoes(QWidget* parent = nullptr);
    ~FrmTbAtosAcoes() override;

protected:
    void carregaListas() override;

private:
    struct Ligacao {
        QComboBox* caixa;
        QLabel* rotulo;
        QString tabela, coluna, mensagem;
        bool soCompleto;  // looked up on change only when it has three characters
    };
    void caixaMudou(const Ligacao& l);
    void saiCaixa(const Ligacao& l);

    std::unique_ptr<Ui::FrmTbAtosAcoes> ui;
    QList<Ligacao> ligacoes_;
};
