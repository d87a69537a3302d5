#pragma once
// The report protocol of the printing forms: a printing form keeps the
// report it prepared last and hands it to the viewer FrmCrystal1, which finds
// the form through NomeFormAtivo and the form registry; or it prints the
// report at once, or writes it to PDF.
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
//   NomeFormAtivo = objectName();
//   EnviaRelatorio(*report_, DestinoEscolhido(this));

#include "AberturaRelatorio.h"
#include "FormulaSelecao.h"
#include "Relatorio.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

// What a printing form exposes to the viewer: its prepared report.
class ComRelatorio {
public:
    virtual ~ComRelatorio() = default;
    // The report prepared last; nullptr before the first print. The form owns
    // it: it stays with the form after the viewer closes.
    virtual Relatorio* Report() const = 0;
};

// A printing form's print to the viewer: the report prepared with the
// hourglass showing, kept in guarda (the form's report) and shown in the
// viewer with the form as its caller. A report that cannot be prepared
// throws ErroExecucao and guarda keeps the previous one.
void MostraRelatorioDoForm(QWidget* form, std::unique_ptr<Relatorio>& guarda,
                           const std::function<std::unique_ptr<Relatorio>()>& prepara);

enum class DestinoRelatorio { Video, Impressora, Pdf };

// The destination chosen on a form's option array OptDestino: element 0
// "Vídeo", 1 "Impressora", 2 "PDF". A form without the array, or with none
// ticked, gets the viewer.
DestinoRelatorio DestinoEscolhido(QWidget* formulario);

// Sends the report: the viewer FrmCrystal1 shown modally (the caller has put
// its own name in NomeFormAtivo), the current printer without a dialog, or a
// PDF file (when no file is given, the user is asked for one; no answer
// writes nothing). True when the report was shown, printed or written;
// false when the user gave no PDF file. Errors throw ErroExecucao for the
// form to report.
bool EnviaRelatorio(Relatorio& relatorio, DestinoRelatorio destino, const QString& arquivoPdf = QString());

// The viewer's callers: the registered name of the form a NomeFormAtivo value
// names (compared in capitals, whole names only), "" when none.
QString FormularioChamadorRelatorio(const QString& nomeFormAtivo);
// The report of that form when it is open and has one, else nullptr.
Relatorio* RelatorioDoChamador(const QString& nomeFormAtivo);

// The question for a PDF file name (tests replace it; empty restores).
using EscolhaArquivoPdf = std::function<QString(QWidget* pai, const QString& sugestao)>;
void defineEscolhaArquivoPdf(EscolhaArquivoPdf escolha);
