#pragma once
// The statements of the record writer (GravaRegistro.h), built without
// running them: plain-logic writers that run their own transaction build
// their statements here.

#include "ModoEdicao.h"
#include "ValorSql.h"

#include <QString>
#include <QVector>

// One statement of a save.
struct OperacaoGravacao {
    QString tabela;
    ModoEdicao modo = ModoEdicao::Nenhum;  // Inclusao, Alteracao or Exclusao
    CamposSql campos;  // ignored by a deletion
    CamposSql chave;   // ignored by an insert
    // An alteration or deletion must find its row. Off for a set of
    // dependent rows that may be empty (the instalments of a group).
    bool exigeLinha = true;
    // An alteration or deletion of the rows of the key whose columns differ
    // from these values (the other activities of a taxpayer).
    CamposSql exceto = {};
};

// The message of an alteration or deletion whose row no longer exists.
QString TextoRegistroNaoEncontrado();

// The statement the writer runs for the mode ("" for Nenhum):
// INSERT into T (A,B)  VALUES ('1','x') / UPDATE T set A='1',B='x' where A='1'
// / DELETE from T where A='1'.
QString MontaComandoGravacao(ModoEdicao modo, const QString& tabela, const CamposSql& campos,
                             const CamposSql& chave, const CamposSql& exceto = {});

// One INSERT of several rows with the same columns, in their order:
// INSERT into T (A,B)  VALUES ('1','x'),('2','y'). Empty for no rows; rows
// whose columns differ from the first row's throw ErroExecucao(ErroComandoBanco).
QString MontaInsercaoMultipla(const QString& tabela, const QVector<CamposSql>& linhas);
