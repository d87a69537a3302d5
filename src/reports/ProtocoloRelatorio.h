#pragma once
// The report protocol of the printing forms: a printing form keeps the
// report it prepared last and hands it to the viewer FrmCrystal1 (a
// ChamadaVisualizador, ChamadaVisualizador.h); or it prints the report at
// once, or writes it to PDF.
//
// A printing form:
//   class FrmImpDam : public Formulario, public ComRelatorio {
//       std::unique_ptr<Relatorio> report_;
//   public:
//       Relatorio* Report() const override { return report_.get(); }
//   };
//   ...
//   report_ = AbreRelatorio(RelatorioDam);          // PastaRelatorios + name
//   DefineCabecalhoPadrao(*report_);                // fields 1 and 2
//   report_->defineSelecao("{TbParcelasDam.DAM}=" + AspasFormula(dam));
//   EnviaRelatorio(*report_, DestinoEscolhido(ui->OptDestino_1, ui->OptDestino_2)); // the viewer is handed report_

#include "AberturaRelatorio.h"
#include "ChamadaVisualizador.h"
#include "FormulaSelecao.h"
#include "Relatorio.h"

#include <QString>
#include <functional>
#include <memory>

class QAbstractButton;
class QWidget;

// What a printing form exposes: its prepared report (the tests read it).
class ComRelatorio {
public:
    virtual ~ComRelatorio() = default;
    // The report prepared last; nullptr before the first print. The form owns
    // it: it stays with the form after the viewer closes.
    virtual Relatorio* Report() const = 0;
};

// A printing form's print to the viewer: the report prepared with the
// hourglass showing, kept in guarda (the form's report) and handed to the
// viewer. A report that cannot be prepared throws ErroExecucao and guarda
// keeps the previous one.
void MostraRelatorioDoForm(std::unique_ptr<Relatorio>& guarda,
                           const std::function<std::unique_ptr<Relatorio>()>& prepara);

enum class DestinoRelatorio { Video, Impressora, Pdf };

// The destination chosen on a form's option array OptDestino: element 0
// "Vídeo", 1 "Impressora" (impressora), 2 "PDF" (pdf, null on a form
// without it). With neither of those ticked, the viewer.
DestinoRelatorio DestinoEscolhido(const QAbstractButton* impressora, const QAbstractButton* pdf = nullptr);

// Sends the report: the viewer FrmCrystal1 shown modally and handed the
// report, the current printer without a dialog, or a
// PDF file (when no file is given, the user is asked for one; no answer
// writes nothing). True when the report was shown, printed or written;
// false when the user gave no PDF file. Errors throw ErroExecucao for the
// form to report.
bool EnviaRelatorio(Relatorio& relatorio, DestinoRelatorio destino, const QString& arquivoPdf = QString());

// Shows the viewer FrmCrystal1 modally with the request; returns when it
// closes.
void MostraNoVisualizador(const ChamadaVisualizador& chamada);

// The question for a PDF file name (tests replace it; empty restores).
using EscolhaArquivoPdf = std::function<QString(QWidget* pai, const QString& sugestao)>;
void defineEscolhaArquivoPdf(EscolhaArquivoPdf escolha);
