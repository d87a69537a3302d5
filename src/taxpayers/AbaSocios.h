#pragma once
// The tab "Qd. Societário" of the firm register: the firm's partners
// (TbSocios), each a taxpayer of any kind with the dates of entry into and
// exit from the partnership; the manager is the one the operating licence
// needs, and a firm without one is warned about at every listing unless its
// legal nature is of group "1". A partner row gets its own code from the
// counter TbSocios when it is included.
// Lista is ListaSocio, HabMenu is HabMenuSocios.

#include "AbaComPrincipal.h"

#include <memory>

namespace Ui {
class AbaSocios;
}

class AbaSocios : public AbaComPrincipal {
    Q_OBJECT
public:
    explicit AbaSocios(QWidget* parent = nullptr);
    ~AbaSocios() override;

private:
    std::unique_ptr<Ui::AbaSocios> ui;
};
