#pragma once
// "Consulta Créditos Tributários Vencidos": rebuilds the overdue listing's
// work table from the years, revenues and days chosen, then prints the
// listing (parcvencidos.rpt) or the amicable-collection letters
// (cobranca_parc.rpt) on it. The rebuild and the print hold the listing's
// lock, so another workstation is told it is in use meanwhile.

#include "reports/ProtocoloRelatorio.h"

#include "core/Formularios.h"

#include <memory>

namespace Ui {
class FrmParcVencidos;
}

class FrmParcVencidos : public Formulario, public ComRelatorio {
    Q_OBJECT
public:
    explicit FrmParcVencidos(QWidget* parent = nullptr);
    ~FrmParcVencidos() override;

    Relatorio* Report() const override { return report_.get(); }

    void PopulaListaRec(const QString& parcelamento);
    void processa();

private:
    void mostraErro(int numero, const QString& descricao);
    // The selected revenues, in the list's order.
    QStringList receitasMarcadas() const;

    std::unique_ptr<Ui::FrmParcVencidos> ui;
    std::unique_ptr<Relatorio> report_;
};
