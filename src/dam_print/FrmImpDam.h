#pragma once
// "Impressão de DAM": the print dialog of every form that issues or shows a
// DAM, and of the property-tax booklet.
//
// How a form prints a DAM (no form includes this header): it opens the
// dialog's declaration (dam/ChamadaImpressaoDam.h) with what to print:
//
//     ChamadaImpressaoDam chamada;
//     chamada.dam = ui->CboDam->currentText();
//     Abre(DialogoImpressaoDam, chamada, windowTitle());  // modal; returns when it closes
//
// The callers and what they hand over:
//
//   FrmDamAvulso       the DAM (CboCodigo) and the observation (TxtObservacao)
//   FrmDamAto          the DAM (LblDam)
//   FrmConsultaLanc    the DAM of the current row of DbgDams
//   FrmNfAvulsa        the DAM (CboDam)
//   FrmItbiZeva        the fees' or the ITBI's DAM (TxtDamTaxa, TxtDamItbi) and
//                      its due date (MskVencimentoTaxas, MskVencimentoItbi)
//   FrmImpCarneIptu    the booklet: the unit (TxtCodigoInicial), CboExercicio, ChkTaxas
//
// Without a request the dialog has no DAM (nothing to choose). The
// clerk chooses the instalments ("Só Parcelas", "Única", a number, or types
// "Todas"), the day each is to be paid, whether paid ones are printed too,
// and the destination (viewer, printer or PDF). Printing stores the days
// with their bar codes and brings the amounts up to them in one
// transaction, prints one page per instalment (the booklet several slips per
// page), stamps the day of issue once the report was shown or sent, and
// closes the dialog. The right to print is the right "Imprimir" on
// "FrmDamAvulso", whichever form prints.
//
// The writing and the report without the screen: ImpressaoDam.h.

#include "GradeDatasPagamento.h"
#include "ImpressaoDam.h"

#include "core/Formularios.h"
#include "dam/ChamadaImpressaoDam.h"
#include "reports/ProtocoloRelatorio.h"

#include <memory>

namespace Ui {
class FrmImpDam;
}
class ErroExecucao;

class FrmImpDam : public Formulario, public ComRelatorio {
    Q_OBJECT
public:
    explicit FrmImpDam(QWidget* parent = nullptr);
    ~FrmImpDam() override;

    Relatorio* Report() const override { return report_.get(); }

    // Loads the instalments into the grid and the choice list, and whether
    // the single payment counts as paid.
    void AtualizaGridParcelas();
    GradeDatasPagamento* grade() const { return grade_; }
    bool modoCarne() const { return chamada_.carne; }
    bool unicaPaga() const { return unicaPaga_; }
    const QString& observacao() const { return chamada_.observacao; }

private:
    void leChamada(const ChamadaImpressaoDam& chamada);
    OrigemParcelas origem() const;
    PedidoImpressaoDam pedido() const;
    void imprime();
    void ImprimeDam(const PedidoImpressaoDam& pedido);
    void saiVencimento(QWidget* novoFoco);
    void mostraErroImpressao(const ErroExecucao& e);

    std::unique_ptr<Ui::FrmImpDam> ui;
    std::unique_ptr<Relatorio> report_;
    GradeDatasPagamento* grade_ = nullptr;
    ChamadaImpressaoDam chamada_;
    bool unicaPaga_ = false;
    QStringList damsQuitados_;  // the booklet's DAMs paid in full, left out
};
