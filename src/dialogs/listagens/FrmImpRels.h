#pragma once
// "Impressão de Relatórios": prints one listing of the report catalogue
// group the report menu opened it on (AberturaListagem), with the period or the
// code range the listing asks for, its additional formula and its title, on
// the screen or the printer.

#include "FormListagem.h"

namespace Ui {
class FrmImpRels;
}
struct FaixaListagem;

class FrmImpRels : public FormListagem {
    Q_OBJECT
public:
    explicit FrmImpRels(QWidget* parent = nullptr);
    ~FrmImpRels() override;

    void imprime();

protected:
    void linhaMarcada(QListWidgetItem* item) override;

private:
    FaixaListagem faixa() const;
    void habilitaFaixa(bool todos);
    void mudouCodigoInicial(const QString& texto);

    std::unique_ptr<Ui::FrmImpRels> ui;
};
