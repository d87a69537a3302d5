#pragma once
// "Lançamento de Créditos Tributários - Cad. Econômico": the assessment of
// the services tax (opened from "Lançamento do ISS(QN)", AberturaLancamento
// "ISSQN") or of the operating licence fee (from "Lançamento da Taxa de
// Licença para Funcionamento", AberturaLancamento "TLF") for one taxpayer of the
// economic register, or for every taxpayer of a collection regime and kind
// of person.
//
// The screen gathers the run's input (the scope, the revenues, reference,
// the declared value, the due dates and the instalment count, the DAM
// option, simulation and observation), asks "Confirma?" and, with more than
// one instalment, the due dates (kept until the taxpayer box is entered
// again); then LancaImpIss (LancamentoEconomico.h) does the work while the
// window shows its progress; the form shows the outcome. The revenue,
// reference and schedule boxes and the run's frame are FormLancamento.

#include "FormLancamento.h"
#include "LancamentoEconomico.h"

#include <memory>

namespace Ui {
class FrmLanc;
}

class FrmLanc : public FormLancamento {
    Q_OBJECT
public:
    explicit FrmLanc(QWidget* parent = nullptr);
    ~FrmLanc() override;

    // "&Processar": the checks, the question, the due dates and the run.
    void Processa();
    // The run's input as the screen holds it (due dates apart).
    PedidoLancamentoEconomico pedido() const;

protected:
    QWidget* faltaDadoMinimo() const override;

private:
    void carrega();
    bool todos() const;  // the scope is every taxpayer of a regime and kind

    // The taxpayer scope.
    void entraContribuinte();
    bool saiContribuinte();
    void mudaRegime(bool saindo);
    void mudaNatureza();
    void pesquisaContribuinte();
    void volta();

    // The main revenue: look-up, formula, then the mode's rule.
    void saiReceitaPrincipal(QWidget* novoFoco);
    void mostraValor(bool visivel);

    std::unique_ptr<Ui::FrmLanc> ui;
    const QString tipo_;              // "ISSQN" or "TLF", as the menu opened the form
    // Of the main revenue last accepted: what the run takes for it.
    QString receitaAceita_;
    QString BaseCalculoPrincipal;
    Decimal AliquotaPadraoPrincipal;
};
