#pragma once
// The generic record writer most forms save, alter and delete through.
//
// A form hands it the record's column/value pairs, the key pairs that pick
// the record, the table and its own name; the edit mode ModoEdicao ("I"
// insert, "A" alter, "E" delete) chooses the statement. The writer asks the
// user's right on the form first, for a deletion runs the integrity check,
// asks for confirmation and deletes the dependants, and does all of it in one
// transaction: on any failure nothing of the operation stays. It tells the
// user every refusal and error itself, and returns the outcome to the form.

#include "ValorSql.h"

#include <QString>
#include <functional>

class QWidget;

enum class ResultadoGravacao {
    Gravado,     // the statement ran and was committed
    Recusado,    // no right for the operation, or the integrity check refused
    Desistiu,    // the user answered No to the deletion confirmation
    Falhou,      // a database or run-time error; everything was rolled back
    SemOperacao  // the edit mode is none of "I", "A", "E": nothing was run
};

// Writes by the current ModoEdicao. The key is ignored by an insert.
ResultadoGravacao GravaTabela(const CamposSql& campos, const CamposSql& chave, const QString& tabela,
                              const QString& nomeForm);
ResultadoGravacao GravaTabela(const CamposSql& campos, const CamposSql& chave, const QString& tabela,
                              const QWidget* form);

// The lower layer, with the edit mode given: for the forms that assemble
// their records themselves.
ResultadoGravacao GravaRegistro(const QString& nomeForm, const QString& tabela, const QString& modo,
                                const CamposSql& campos, const CamposSql& chave);

// Alters the one row of a single-row table that has no key (the counter row
// TbCodigos): the alteration right on the form, one transaction, the same
// refusal and error messages as GravaRegistro in mode "A"; the UPDATE has no
// condition, so the row is written whatever it holds.
ResultadoGravacao GravaLinhaUnica(const QString& nomeForm, const QString& tabela, const CamposSql& campos);

// The statement the writer runs for the mode ("" for an unknown mode):
// INSERT into T (A,B)  VALUES ('1','x') / UPDATE T set A='1',B='x' where A='1'
// / DELETE from T where A='1'.
QString MontaComandoGravacao(const QString& modo, const QString& tabela, const CamposSql& campos,
                             const CamposSql& chave);

// Shows a database error: a statement the server refused as "Messagem do Banco
// de Dados: ", any other error as a request to call the administrator.
void MostraErroBanco(int numero, const QString& descricao);
// Runs one step of a form: a run-time error it raises is shown through
// MostraErroBanco and the form stays as it was, usable.
void ExecutaProtegido(const std::function<void()>& passo);
