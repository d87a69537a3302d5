#pragma once
// Printing a DAM or a property-tax booklet, without its screen: which
// instalments a print reaches (the report's selection formula and the same
// condition in SQL), the writing that comes before the report (the payment
// days chosen, the amounts brought up to those days with their bar codes),
// the report with its formula fields, and the issue stamp that comes after.
//
// The print dialog FrmImpDam runs these in order:
//   PreparaParcelasParaImpressao   one transaction, before anything is shown
//   PreparaRelatorioDam            the report the viewer, printer or PDF gets
//   CarimbaEmissao                 only once the report was shown or sent
// Nothing here shows a message: the warnings come back for the form to show,
// and database or report errors throw ErroExecucao.

#include "ParcelasImpressao.h"

#include "core/Avisos.h"
#include "core/Desfecho.h"

#include <QDate>
#include <QString>
#include <memory>

class CacheTributario;
class Relatorio;

struct PedidoImpressaoDam {
    OrigemParcelas origem;
    QString escolha;            // "Todas", "Só Parcelas", "Única" or an instalment number
    bool incluiPagas = false;   // "Imprimir DAM baixado": paid instalments are printed too
    QString observacao;         // the DAM's observation (the individual DAM form's)
    QStringList damsQuitados;   // the booklet's DAMs paid in full: left out of the print
};

// The record selection formula of the report: the DAM (or the booklet's unit
// and exercise, with the IPTU and, with the fees, the three fee revenues,
// but not its DAMs paid in full), the instalments of the choice, and, unless
// paid ones are printed, only the unpaid ones.
QString FormulaSelecaoDam(const PedidoImpressaoDam& pedido);

// The instalments the print reaches, as a SQL condition on TbParcelasDam
// under the alias: the same DAM or unit and exercise (without its DAMs paid
// in full) and the same choice, without the paid filter (the amounts are brought up to date and the issue
// is stamped also for instalments the report leaves out). In the booklet
// without the fees, every revenue of the unit in the exercise.
QString CondicaoParcelasImpressas(const PedidoImpressaoDam& pedido, const QString& alias);

// The writing that comes before the report, in one transaction: in the
// booklet every open instalment of its DAMs is first brought up to date for
// today; the payment days chosen in the grid are stored with their bar
// codes; and, when atualiza is set, every valid unpaid instalment of the
// DAMs the print reaches is brought up to date for its own payment day,
// with a bar code and typeable line that carry the amounts printed. A
// database error throws ErroExecucao and leaves nothing written.
// The warnings are the bar codes that could not be built, the months
// without an index, ...
struct [[nodiscard]] PreparoImpressao : Desfecho {
    int datasGravadas = 0;
    int atualizadas = 0;
};
PreparoImpressao PreparaParcelasParaImpressao(const PedidoImpressaoDam& pedido, const QVector<DataEscolhida>& datas,
                                              bool atualiza, CacheTributario& cache);

// The note printed by the bar code.
QString NotaCodigoBarras();
// The observation as the report shows it: a blank and the text, or nothing
// for a blank observation.
QString ObservacaoDoRelatorio(const QString& observacao);

// Opens the DAM report (RelatorioDam), or the booklet report
// (RelatorioCarneIptu), from the report folder, with its formula fields (1
// the program title with its notice, 8 the observation, 9 the bar-code note,
// 10 empty, 17 the municipality) and its selection formula.
std::unique_ptr<Relatorio> PreparaRelatorioDam(const PedidoImpressaoDam& pedido);

// Writes the day of issue into the instalments the print reaches; the
// number of rows stamped.
int CarimbaEmissao(const PedidoImpressaoDam& pedido, const QDate& dia);
