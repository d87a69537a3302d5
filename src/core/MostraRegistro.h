#pragma once
// The generic record loader of the simple register forms.
//
// The form hands it its table, itself, the key pairs of the record and its
// record layout. The loader reads the row, enables and focuses the button the
// user will want next (CmdEdita and CmdExclui for a found record, CmdNovo
// otherwise), copies the row into the controls by the layout, and finally
// disables every input control of the form, the code box included.

#include "Conexao.h"
#include "ValorSql.h"

#include <QString>
#include <QVector>
#include <functional>

class QWidget;

// One step of a record layout: the column into the named control through
// AtribuiValor, or, when acao is set, the step's own transfer (an option
// group, a lookup of a description, an amount) run on the loaded row.
struct PassoCarga {
    QString coluna;
    QString controle;
    std::function<void(const Recordset& linha)> acao;
};
using LayoutCarga = QVector<PassoCarga>;

// True when the row exists (the form then alters it; otherwise it may
// create it). A failed query throws ErroExecucao; the steps
// done before it stay done.
bool MostraRegistro(const QString& tabela, QWidget* form, const CamposSql& chave, const LayoutCarga& layout);
