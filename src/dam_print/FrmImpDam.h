#pragma once
// "Impressão de DAM": the print dialog of every form that issues or shows a
// DAM, and of the property-tax booklet.
//
// How a form prints a DAM (the dialog is reached by name; no form includes
// this header):
//
//     NomeFormAtivo = QStringLiteral("FrmNfAvulsa");   // the caller's name, as below
//     Forms::mostra(QStringLiteral("FrmImpDam"), true);  // modal; returns when it closes
//     NomeFormAtivo = objectName();                     // the dialog leaves its own name there
//
// On opening the dialog reads the DAM from the caller named by NomeFormAtivo:
//
//   NomeFormAtivo       the caller's control read         also read
//   "FrmDamAvulso"      CboCodigo (text)                  TxtObservacao: the observation printed
//   "FrmDamAto"         LblDam (caption)
//   "FrmConsultaLanc"   DbgDams, column 0 of its current row
//   "FrmNfAvulsa"       CboDam (text)
//   "FrmParcelamentos"  cboCodigo (text)                  MskVctoPrimeiraParcela: the due-date box
//   "FrmItbiZevaT"      FrmItbiZeva.TxtDamTaxa (text)       MskVencimentoTaxas: the due-date box
//   "FrmItbiZevaI"      FrmItbiZeva.TxtDamItbi (text)       MskVencimentoItbi: the due-date box
//   "FrmImpCarneIptu"   the booklet: TxtCodigoInicial (unit), CboExercicio, ChkTaxas
//
// Any other name leaves the dialog without a DAM (nothing to choose). The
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
    bool modoCarne() const { return modoCarne_; }
    bool unicaPaga() const { return unicaPaga_; }
    const QString& observacao() const { return observacao_; }

private:
    void leChamador(const QString& chamador);
    OrigemParcelas origem() const;
    PedidoImpressaoDam pedido() const;
    void imprime();
    void ImprimeDam(const PedidoImpressaoDam& pedido);
    void saiVencimento(QWidget* novoFoco);
    void mostraErroImpressao(const ErroExecucao& e);

    std::unique_ptr<Ui::FrmImpDam> ui;
    std::unique_ptr<Relatorio> report_;
    GradeDatasPagamento* grade_ = nullptr;
    QString observacao_;
    bool modoCarne_ = false;
    bool unicaPaga_ = false;
    QStringList damsQuitados_;  // the booklet's DAMs paid in full, left out
};
