#pragma once
// "Emissão de Carnês de IPTU e Taxas": the property-tax booklet of one
// property unit for one exercise. The clerk gives the unit (typed, or found
// by the property search) and the exercise; when the unit holds DAMs of the
// IPTU (and, with "Emitir as taxas também", of the three property fees) in
// that exercise, the DAM print dialog opens once, in booklet mode, and
// reads TxtCodigoInicial, CboExercicio and ChkTaxas from this form.

#include "core/Formularios.h"

#include <memory>

namespace Ui {
class FrmImpCarneIptu;
}

class FrmImpCarneIptu : public Formulario {
    Q_OBJECT
public:
    explicit FrmImpCarneIptu(QWidget* parent = nullptr);
    ~FrmImpCarneIptu() override;

    // Checks that the booklet has DAMs and opens the print dialog.
    void ImpCarneIptu();

private:
    void confereCodigo(QWidget* novoFoco);
    void confirma();
    void pesquisaImovel();
    QString codigo() const;

    std::unique_ptr<Ui::FrmImpCarneIptu> ui;
};
