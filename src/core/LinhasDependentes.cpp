/*
 * Saves and removes rows of one table for a form on top of the generic writer. An inclusion or
 * alteration can carry further operations in the same transaction, and a removal can replace the
 * standard question with the caller's own. removeTodas only authorises a deletion and appends it
 * to the caller's list for a later ExecutaGravacao. The form's name for the rights check is read
 * from form_ on each call.
 */
#include "LinhasDependentes.h"

#include "Globals.h"
#include "Mensagens.h"

#include <QWidget>

// form_ is kept as a pointer and not owned; nullptr gives an empty form name.
LinhasDependentes::LinhasDependentes(const QWidget* form, const QString& tabela) : form_(form), tabela_(tabela) {}

QString LinhasDependentes::nomeForm() const { return form_ ? form_->objectName() : QString(); }

ResultadoGravacao LinhasDependentes::grava(ModoEdicao modo, const CamposSql& campos, const CamposSql& chave) const {
    return grava(modo, campos, chave, {});
}

ResultadoGravacao LinhasDependentes::grava(ModoEdicao modo, const CamposSql& campos, const CamposSql& chave,
                                           const QVector<OperacaoGravacao>& depois) const {
    // Deletions are refused here and go through remove.
    if (modo != ModoEdicao::Inclusao && modo != ModoEdicao::Alteracao) return ResultadoGravacao::SemOperacao;
    const ResultadoGravacao r = AutorizaGravacao(nomeForm(), tabela_, modo, chave);
    if (r != ResultadoGravacao::Gravado) return r;
    // The row's own operation comes first, followed by depois, all in one transaction.
    return ExecutaGravacao(QVector<OperacaoGravacao>{{tabela_, modo, campos, chave}} + depois);
}

ResultadoGravacao LinhasDependentes::remove(const CamposSql& chave) const { return removeComOpcoes(chave, nullptr); }

ResultadoGravacao LinhasDependentes::remove(const CamposSql& chave, const Pergunta& pergunta) const {
    return removeComOpcoes(chave, &pergunta);
}

ResultadoGravacao LinhasDependentes::removeComOpcoes(const CamposSql& chave, const Pergunta* pergunta) const {
    const ModoEdicao modo = ModoEdicao::Exclusao;
    OpcoesAutorizacao opcoes;
    // With the caller's question the standard one is switched off. The integrity check still runs,
    // so the custom question is asked only about a deletable row.
    opcoes.perguntaExclusao = !pergunta;
    ResultadoGravacao r = AutorizaGravacao(nomeForm(), tabela_, modo, chave, opcoes);
    if (r != ResultadoGravacao::Gravado) return r;
    if (pergunta) {
        const int resposta = Mensagem(pergunta->texto, vbYesNo | vbQuestion, pergunta->titulo);
        if (resposta != vbYes) return ResultadoGravacao::Desistiu;
    }
    return ExecutaGravacao({{tabela_, modo, {}, chave}});
}

ResultadoGravacao LinhasDependentes::removeTodas(const CamposSql& chave, QVector<OperacaoGravacao>& operacoes) const {
    const ResultadoGravacao r = AutorizaGravacao(nomeForm(), tabela_, ModoEdicao::Exclusao, chave);
    // A No counts as Gravado, so the caller's batch goes on while this row's deletion is not
    // appended.
    if (r == ResultadoGravacao::Desistiu) return ResultadoGravacao::Gravado;
    if (r != ResultadoGravacao::Gravado) return r;
    OperacaoGravacao op{tabela_, ModoEdicao::Exclusao, {}, chave};
    // The row may already be gone without undoing the rest of the batch.
    op.exigeLinha = false;
    operacoes << op;
    return ResultadoGravacao::Gravado;
}
