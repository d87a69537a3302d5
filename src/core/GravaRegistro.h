#pragma once
// The generic record writer most forms save, alter and delete through.
//
// A form hands it its own name, the table, the edit mode (ModoEdicao.h:
// Inclusao, Alteracao, Exclusao), the record's column/value pairs and the key pairs that
// pick the record. The writer works in two steps:
//
//   1. AutorizaGravacao, with no transaction open: the user's right on the
//      form and, for a deletion, the integrity check and the question
//      "Confirma a exclusão?". Nothing is written.
//   2. ExecutaGravacao: the statements of one save (a record, or a record and
//      its dependent rows) in one transaction (Transacao): on any failure
//      nothing of the save stays. An alteration or deletion by key that finds
//      no row (deleted at another workstation) is reported and undone.
//
// GravaRegistro runs both for one record. The writer tells the user every
// refusal and error itself, and returns the outcome to the form.

#include "ComandosGravacao.h"
#include "ResultadoGravacao.h"
#include "ValorSql.h"

#include <QString>
#include <QVector>
#include <functional>

class QWidget;


// True when the save wrote nothing and what the user typed should stay on
// the screen, to be corrected or saved again (refused, failed, not found).
bool NadaGravado(ResultadoGravacao r);

// What step 1 does besides the right: a deletion's integrity check and
// question can be left to a caller that asked its own.
struct OpcoesAutorizacao {
    bool verificaIntegridade = true;
    bool perguntaExclusao = true;
};

// Step 1. Gravado: the save may go on. Recusado (told the user), Desistiu
// (No to the question), Falhou (a failed integrity query, shown) or
// SemOperacao (unknown mode). Must be called with no transaction open.
ResultadoGravacao AutorizaGravacao(const QString& nomeForm, const QString& tabela, ModoEdicao modo,
                                   const CamposSql& chave, OpcoesAutorizacao opcoes = {});

// Step 2: the statements in order, in one transaction, asking nothing. A
// deletion deletes the record's dependants first (ExcluiDependentes).
ResultadoGravacao ExecutaGravacao(const QVector<OperacaoGravacao>& operacoes);

// Both steps for one record.
ResultadoGravacao GravaRegistro(const QString& nomeForm, const QString& tabela, ModoEdicao modo,
                                const CamposSql& campos, const CamposSql& chave);
// The same with the form's name taken from the form.
ResultadoGravacao GravaTabela(ModoEdicao modo, const CamposSql& campos, const CamposSql& chave,
                              const QString& tabela, const QWidget* form);

// Alters the one row of a single-row table that has no key (the counter row
// TbCodigos): the alteration right on the form, one transaction, the same
// refusal and error messages as GravaRegistro in mode Alteracao; the UPDATE has no
// condition, so the row is written whatever it holds. A table without its
// row is reported as not found.
ResultadoGravacao GravaLinhaUnica(const QString& nomeForm, const QString& tabela, const CamposSql& campos);

// Shows a database error: a statement the server refused as "Messagem do Banco
// de Dados: ", any other error as a request to call the administrator.
void MostraErroBanco(int numero, const QString& descricao);
// Runs one step of a form: a run-time error it raises is shown through
// MostraErroBanco and the form stays as it was, usable.
void ExecutaProtegido(const std::function<void()>& passo);
