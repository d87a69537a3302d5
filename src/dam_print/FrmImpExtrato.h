#pragma once
// "Impressão de Extratos": the statement of one taxpayer or one property
// unit, in the model chosen ("Sintético", "Analítico", "Especial"), over a
// period of due dates, optionally only the unpaid or only the paid
// instalments and only the revenues ticked. A modal dialog; its caller
// hands it the statement's subject (ChamadaExtrato.h): the consultation its
// taxpayer or else its unit, the unit register and the property explorer
// their unit. Opened without one, the dialog closes at once without being
// shown.
//
// The printing without the screen: Extrato.h.

#include "ChamadaExtrato.h"
#include "Extrato.h"

#include "core/Formularios.h"
#include "reports/ProtocoloRelatorio.h"

#include <memory>

namespace Ui {
class FrmImpExtrato;
}

class FrmImpExtrato : public Formulario, public ComRelatorio {
    Q_OBJECT
public:
    explicit FrmImpExtrato(QWidget* parent = nullptr);
    ~FrmImpExtrato() override;

    Relatorio* Report() const override { return report_.get(); }
    int exec() override;

    // The statement's kind ("C" taxpayer, "I" property unit, "" no caller)
    // and code, fixed when the dialog loads.
    const QString& tipoExtrato() const { return tipo_; }
    const QString& codigoExtrato() const { return codigo_; }

    // The request the screen holds, and its printing.
    PedidoExtrato pedido() const;
    void ImprimeExtrato(const QString& tipoExtrato, const QString& codigo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void leChamada(const ChamadaExtrato& chamada);
    void carregaReceitas();
    void marcaTodas();
    void saiPeriodoFinal(QWidget* novoFoco);

    std::unique_ptr<Ui::FrmImpExtrato> ui;
    std::unique_ptr<Relatorio> report_;
    QString tipo_;
    QString codigo_;
};
