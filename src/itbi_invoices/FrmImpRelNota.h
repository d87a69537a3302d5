#pragma once
// "Listagem das Notas Avulsas emitidas": the stand-alone invoices issued in
// a period, of every issuer or of one taxpayer, through the report
// "nfavulsallst.rpt", shown in the viewer or printed at once.

#include "core/Formularios.h"
#include "reports/ProtocoloRelatorio.h"

#include <memory>

namespace Ui {
class FrmImpRelNota;
}

// The selection formula of the listing: the issue dates from inicio to fim,
// and the issuer unless every issuer is listed.
QString SelecaoRelNotas(const QDate& inicio, const QDate& fim, bool todos, const QString& contribuinte);

class FrmImpRelNota : public Formulario, public ComRelatorio {
    Q_OBJECT
public:
    explicit FrmImpRelNota(QWidget* parent = nullptr);
    ~FrmImpRelNota() override;

    Relatorio* Report() const override { return report_.get(); }

private:
    void saiCodigo(QWidget* novoFoco);
    void imprime();
    void ImprimeRelNotas();

    std::unique_ptr<Ui::FrmImpRelNota> ui;
    std::unique_ptr<Relatorio> report_;
};
