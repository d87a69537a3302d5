#pragma once
// The tab "Atividade(s)" of the person registers: the economic activities of
// the taxpayer (TbAtividadeContribuinte), each an activity code of the
// classification with the dates the taxpayer started and stopped it; the
// principal activity is the one the activity-based fees and the services tax
// read, and a taxpayer without one is warned about at every listing.
// Lista is ListaAtividade, HabMenu is HabMenuAtividade.

#include "AbaComPrincipal.h"

#include <memory>

namespace Ui {
class AbaAtividades;
}

class AbaAtividades : public AbaComPrincipal {
    Q_OBJECT
public:
    // atividades: the activities the register's taxpayers may have
    // (AtividadeEmpresa or AtividadeAutonomo), which its search lists.
    explicit AbaAtividades(TabelaPesquisada atividades, QWidget* parent = nullptr);
    ~AbaAtividades() override;

private:
    std::unique_ptr<Ui::AbaAtividades> ui;
};
