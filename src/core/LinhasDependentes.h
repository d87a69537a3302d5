#pragma once
// The dependent rows of a form's record: the accounting parameters of a
// revenue, the dated instalments of a due-date group. A form keeps one
// LinhasDependentes per child table and writes every child row through it,
// so each row goes through the record writer under the form's name (its
// rights, the integrity check, one transaction) with the row's own mode,
// whatever the form's own edit mode is.
//
//     LinhasDependentes parametros_{this, "TbParametrosCont"};
//     parametros_.grava(modoParametro_, campos, chave);     // Inclusao or Alteracao
//     parametros_.remove(chave);                           // the writer's question
//
// A deletion of the parent that takes its children along returns the
// children's deletion from FormCadastro::dependentes (removeTodas), so that
// parent and children are deleted in one transaction or not at all.

#include "GravaRegistro.h"

#include <QString>

class QWidget;

class LinhasDependentes {
public:
    LinhasDependentes(const QWidget* form, const QString& tabela);

    const QString& tabela() const { return tabela_; }

    // Writes one row in mode Inclusao (a new row) or Alteracao (the row of the key).
    ResultadoGravacao grava(ModoEdicao modo, const CamposSql& campos, const CamposSql& chave) const;
    // The same, followed in the row's transaction by further statements that
    // belong to it (the other rows' principal flag reset): they run only
    // once the row is written, and nothing stays when any of them fails.
    ResultadoGravacao grava(ModoEdicao modo, const CamposSql& campos, const CamposSql& chave,
                            const QVector<OperacaoGravacao>& depois) const;

    // The question a removal asks instead of the writer's own.
    struct Pergunta {
        QString texto;
        QString titulo;
    };
    // Removes the row of the key: the right, the integrity check, then the
    // writer's question "Confirma a exclusão?" or the form's own.
    ResultadoGravacao remove(const CamposSql& chave) const;
    ResultadoGravacao remove(const CamposSql& chave, const Pergunta& pergunta) const;

    // For a deletion of the parent: asks the writer's question for the rows
    // of the key (none is an answer too) and, on Yes, adds their deletion to
    // the parent's operations. No keeps the rows and lets the parent go
    // alone (Gravado); a refusal or failure stops the parent's deletion.
    ResultadoGravacao removeTodas(const CamposSql& chave, QVector<OperacaoGravacao>& operacoes) const;

private:
    ResultadoGravacao removeComOpcoes(const CamposSql& chave, const Pergunta* pergunta) const;
    QString nomeForm() const;

    const QWidget* form_;
    QString tabela_;
};
