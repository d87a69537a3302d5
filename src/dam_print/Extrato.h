#pragma once
// The statement of account of a taxpayer or of a property unit: the
// instalments valid for payment due within a period, in one of three report
// models, optionally only the unpaid or only the paid ones and only some
// revenues. The file of each kind and model comes from the parameters
// (RptExtPessoaR/C/S, RptExtImovelR/C/S).

#include "reports/Relatorio.h"

#include <QString>
#include <QStringList>
#include <memory>

enum class ModeloExtrato { Sintetico, Analitico, Especial };
enum class EmissaoExtrato { Tudo, NaoPagos, SomentePagos };

struct PedidoExtrato {
    QString tipo;     // "C" a taxpayer, any other a property unit
    QString codigo;   // the taxpayer's CodPessoa or the unit's CCI
    QString inicio;   // first and last due date, as typed (dd/MM/yyyy)
    QString fim;
    EmissaoExtrato emissao = EmissaoExtrato::Tudo;
    QStringList receitas;  // the revenue codes chosen; empty: every revenue
    ModeloExtrato modelo = ModeloExtrato::Sintetico;
};

// The report file of the kind and model (a shared variable of the parameters).
QString ArquivoExtrato(const QString& tipo, ModeloExtrato modelo);

// The revenues as the members of the formula's revenue test, each between
// double quotes after ", " (the list's own leading comma dropped):
// ' "001", "007"'; "" when none.
QString PegaReceita(const QStringList& receitas);

// The selection formula: the taxpayer (or unit), the due-date range, valid
// for payment, then the payment and revenue tests when asked.
QString FormulaExtrato(const PedidoExtrato& pedido);

// The report ready to be sent: the file of the kind and model from
// PastaRelatorios, the municipality in formula field 1, the program title in
// field 2 and the selection formula. A missing file throws ErroExecucao.
std::unique_ptr<Relatorio> PreparaExtrato(const PedidoExtrato& pedido);

// The message of a statement that could not be printed.
QString TextoErroImpressaoExtrato(int numero, const QString& descricao);
