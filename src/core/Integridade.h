#pragma once
// The referential rules of the database, kept as data: before a record is
// deleted, the rows of other tables that still point at it are looked for,
// and a few kinds of dependants are deleted with their parent.
//
// A probe names the child table and, for each key column of the parent
// record, the child column that holds it. The key is the record's own
// column/value pairs, the same the generic writer deletes by, so a probe
// never depends on how a condition text happens to be written.

#include "ValorSql.h"

#include <QPair>
#include <QString>
#include <QVector>

struct SondaIntegridade {
    QString tabelaFilha;
    // Parent key column -> child column. Empty: every key column of the
    // record, under the same name in the child table.
    QVector<QPair<QString, QString>> colunas;
    // Line added to the refusal message when a row is found ("" for none),
    // followed by this column of the first row found ("" for none).
    QString linha;
    QString colunaMostrada;
    // A table of the sibling system that shares the database: a database
    // without it simply has no such dependants.
    bool sistemaIrmao = false;
};

struct RegraIntegridade {
    QString tabela;                    // parent table (compared without case)
    QVector<SondaIntegridade> sondas;  // in order
    bool paraNoPrimeiro = false;       // the first find ends the rule
    QString avisoPrevio;               // shown alone before the general refusal
};

struct DependenteExcluido {
    QString tabela;  // parent table
    SondaIntegridade filha;
};

const QVector<RegraIntegridade>& RegrasIntegridade();
const QVector<DependenteExcluido>& DependentesExcluidos();

// True when the record may be deleted. On a find it shows the refusal (title
// "Exclusão de Registros") and returns false. Runs only SELECT statements;
// a failed query throws ErroExecucao.
bool VerificaIntegridade(const QString& tabela, const CamposSql& chave);

// Deletes the dependants that go with the record. Throws ErroExecucao on a
// database error; the caller's transaction then undoes everything.
void ExcluiDependentes(const QString& tabela, const CamposSql& chave);
