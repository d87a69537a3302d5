#pragma once
// The value map "Plantas Genérica de Valores, Alíquotas e Coeficientes"
// (TbPlanta): per exercise and zone, the prices per m2 of land, building,
// sheds, glebe and the five building standards (in UFM), the land and
// building tax rates, a building coefficient, and the month of the UFM table
// the values refer to.
//
// The exercise box and the zone box are the key. Leaving the zone box looks
// the zone up (a zone of any exercise passes) and loads the exercise's row.
// Leaving the year box shows the value of the UFM of the year and month. A
// row is written only with an exercise, a registered zone and the year of its
// UFM month. With the points valuation switched on (UsaParametroBci "1") the
// building price is not typed: the price comes from the points table.

#include "core/FormCadastro.h"

#include <memory>

namespace Ui {
class FrmTbPlanta;
}

class FrmTbPlanta : public FormCadastro {
    Q_OBJECT
public:
    explicit FrmTbPlanta(QWidget* parent = nullptr);
    ~FrmTbPlanta() override;

protected:
    void carregaListas() override;
    void deixaSegundaChave(QWidget* novoFoco) override;
    void aposCarregar(bool achou) override;
    bool validaDados() override;
    void novo() override;
    void altera() override;

private:
    void saiMes();
    void saiAno(QWidget* novoFoco);
    // The UFM of the year and month boxes into LblUFM; "UFM inválida!" when
    // the table has none (LblUFM then keeps what it showed).
    void mostraUfm();

    std::unique_ptr<Ui::FrmTbPlanta> ui;
};
