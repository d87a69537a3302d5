#pragma once
// Single-value lookups in the register tables: the description of a typed
// code, one column of a row, whether another record already carries the
// same CPF, CNPJ or name. Each runs one SELECT built from the caller's table
// and column names, with the looked-up value quoted; the row used is the
// first one found. A failed query throws ErroExecucao to the calling form.
//
// Callers that want further columns of the row found pass a Recordset to
// receive it.

#include "Conexao.h"

#include <QString>

class QWidget;

// Looks the value up in the search column. Found: the label shows the shown
// column of the row, true. Not found: the label is emptied, "Código
// inexistente" is shown, false.
bool ValidaCodigo(const QString& tabela, const QString& valor, const QString& colunaBusca,
                  const QString& colunaMostrada, QWidget* rotulo);

// The description of the code, trimmed ("" when not found or null); with
// comCodigo, the row's key, "-" and the description.
QString BuscaDescricao(const QString& tabela, const QString& colunaChave, const QString& codigo,
                       const QString& colunaDescricao, bool comCodigo, Recordset* linha = nullptr);

// Puts the shown column of the code's row into the control (the text of a
// box, the caption of a label). Not found: the control is emptied, false.
// A null value leaves the control as it was (true). A blank key column
// empties the control without a query.
bool MostraDescricao(const QString& tabela, const QString& colunaChave, const QString& codigo,
                     const QString& colunaMostrada, QWidget* controle, Recordset* linha = nullptr);

// The field of the row, trimmed; "" when there is no row or it is null.
QString BuscaCampo(const QString& tabela, const QString& colunaChave, const QString& valor, const QString& campo);

// The field of the row as stored; "NÃO CADASTRADO" when there is no row.
QString BuscaValor(const QString& tabela, const QString& colunaChave, const QString& valor, const QString& campo);
// The same with the value taken from the control's text.
QString BuscaValor(const QString& tabela, const QString& colunaChave, const QWidget* controle, const QString& campo);

// True when the value may stay: no other record (key different from the own
// key) has it in the column, or duplicates are allowed and the user answers
// Yes to the warning. A refused duplicate shows "Duplicação não permitida!".
bool ChecaDuplicidade(const QString& valor, const QString& tabela, const QString& coluna, bool permiteDuplicado,
                      const QString& colunaMostrada, const QString& colunaChave, const QString& chavePropria);
