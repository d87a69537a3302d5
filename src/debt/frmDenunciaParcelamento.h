#pragma once
// "Denúncia de Parcelamento": the clerk types an agreement DAM, sees the
// amount of its instalments overdue by 60 days or more and their oldest due
// date, chooses the active-debt revenue of the new DAM and the posting code
// and account of its notice, and cancels the agreement. The loading and the
// cancellation are DenunciaParcelamento.h; the form only shows.

#include "core/Formularios.h"

#include <memory>

class QComboBox;

namespace Ui {
class frmDenunciaParcelamento;
}

class frmDenunciaParcelamento : public Formulario {
    Q_OBJECT
public:
    explicit frmDenunciaParcelamento(QWidget* parent = nullptr);
    ~frmDenunciaParcelamento() override;

    // Loads the agreement DAM typed in txtDam.
    void MontaTelaDAM();
    // The display of a loaded DAM back to its empty state (txtDam and the
    // combos stay).
    void LimpaTelaDenuncia();
    // "&Processar".
    void processa();

    void MostraReceita();
    void MostraCodBaixa();
    void MostraConta();

private:
    void saiDam();
    // Every field emptied, the focus on txtDam.
    void limpaTudo();
    // The look-up of a code combo whose text reached its width.
    void aoMudar(QComboBox* combo, int largura, void (frmDenunciaParcelamento::*mostra)());

    std::unique_ptr<Ui::frmDenunciaParcelamento> ui;
};
