#pragma once
// "Listagem das Tabelas": prints one of the listings of group "T" of the
// report catalogue, always whole, on the screen or the printer.

#include "FormListagem.h"

namespace Ui {
class FrmImpTabela;
}

class FrmImpTabela : public FormListagem {
    Q_OBJECT
public:
    explicit FrmImpTabela(QWidget* parent = nullptr);
    ~FrmImpTabela() override;

    void imprime();

private:
    std::unique_ptr<Ui::FrmImpTabela> ui;
};
