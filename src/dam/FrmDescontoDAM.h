#pragma once
// The discount dialog: grants, or removes, a manual discount on the
// instalment chosen in the consultation of DAMs (FrmConsultaLanc), which
// hands it a ChamadaDesconto (ChamadaDesconto.h: the DAM, the instalment and
// its amounts) when it opens it. The rules are DescontoParcela.h's; the
// dialog shows the discount as it is typed and closes once the instalment
// was written.

#include "ChamadaDesconto.h"

#include "core/Formularios.h"

#include <memory>

namespace Ui {
class FrmDescontoDAM;
}

class FrmDescontoDAM : public Formulario {
    Q_OBJECT
public:
    explicit FrmDescontoDAM(QWidget* parent = nullptr);
    ~FrmDescontoDAM() override;

    // Recomputes the discount and its display from the screen.
    void CalculaDesconto();

private:
    void carrega();
    void mudaComponente(const QString& texto);
    void confirma();
    ComponenteDesconto componente() const;
    TipoValorDesconto tipo() const;

    std::unique_ptr<Ui::FrmDescontoDAM> ui;
    ValoresParcelaDesconto valores_;
    bool mudando_ = false;
};
