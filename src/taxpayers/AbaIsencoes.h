#pragma once
// The tab "Isenção/Imun." of the person registers: the exemptions ("0") and
// immunities ("1") of the taxpayer from revenues (TbIsencao_Imunidade), one
// row per revenue, chosen by the revenue's description, from a start date
// not before the taxpayer's start of activities until an optional end date,
// with the reason. The tax calculation applies a row only to the dates
// between both, so a row without an end date applies to none.
// Lista is ListaIsencao, HabMenu is HabMenuIsencoes.

#include "AbaPorDescricao.h"

#include <memory>

namespace Ui {
class AbaIsencoes;
}

class AbaIsencoes : public AbaPorDescricao {
    Q_OBJECT
public:
    explicit AbaIsencoes(QWidget* parent = nullptr);
    ~AbaIsencoes() override;

protected:
    bool validaDatas() override;
    CamposSql colunasProprias() const override;
    void limpaProprias() override;
    void mostraProprias(const Recordset& linha) override;

private:
    std::unique_ptr<Ui::AbaIsencoes> ui;
};
