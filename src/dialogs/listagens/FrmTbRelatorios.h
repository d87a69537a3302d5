#pragma once
// The report catalogue register "Tabela de Relatórios" (TbListagensVyr): one
// row per listing the listing dialogs offer, addressed by its title, naming
// the report file, the menu group, the range of records and the formula
// field of the title. For administrators who know the report files.

#include "core/FormCadastro.h"

#include <memory>

namespace Ui {
class FrmTbRelatorios;
}
enum class ColunaCodificada;

class FrmTbRelatorios : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbRelatorios(QWidget* parent = nullptr);
    ~FrmTbRelatorios() override;

    // Fills the title list with the catalogue's titles in title order, and
    // the list of title field numbers with 1 up to the number of rows.
    void PopulaRelatorios();

protected:
    void carregaListas() override;
    void novo() override;
    void retorna() override;
    void aposGravar(ResultadoGravacao resultado) override;

private:
    void acertaLetra(QComboBox* combo, ColunaCodificada coluna);

    std::unique_ptr<Ui::FrmTbRelatorios> ui;
};
