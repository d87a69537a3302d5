#include "LinhasDependentes.h"

#include "Globals.h"
#include "Mensagens.h"

#include <QWidget>

LinhasDependentes::LinhasDependentes(const QWidget* form, const QString& tabela) : form_(form), tabela_(tabela) {}

QString LinhasDependentes::nomeForm() const { return form_ ? form_->objectName() : QString(); }

ResultadoGravacao LinhasDependentes::grava(const QString& modo, const CamposSql& campos, const CamposSql& chave) const {
    return grava(modo, campos, chave, {});
}

ResultadoGravacao LinhasDependentes::grava(const QString& modo, const CamposSql& campos, const CamposSql& chave,
                                           const QVector<OperacaoGravacao>& depois) const {
    if (modo != QLatin1String("I") && modo != QLatin1String("A")) return ResultadoGravacao::SemOperacao;
    const ResultadoGravacao r = AutorizaGravacao(nomeForm(), tabela_, modo, chave);
    if (r != ResultadoGravacao::Gravado) return r;
    return ExecutaGravacao(QVector<OperacaoGravacao>{{tabela_, modo, campos, chave}} + depois);
}

ResultadoGravacao LinhasDependentes::remove(const CamposSql& chave) const { return removeComOpcoes(chave, nullptr); }

ResultadoGravacao LinhasDependentes::remove(const CamposSql& chave, const Pergunta& pergunta) const {
    return removeComOpcoes(chave, &pergunta);
}

ResultadoGravacao LinhasDependentes::removeComOpcoes(const CamposSql& chave, const Pergunta* pergunta) const {
    const QString modo = QStringLiteral("E");
    OpcoesAutorizacao opcoes;
    opcoes.perguntaExclusao = !pergunta;
    ResultadoGravacao r = AutorizaGravacao(nomeForm(), tabela_, modo, chave, opcoes);
    if (r != ResultadoGravacao::Gravado) return r;
    if (pergunta) {
        RespostaMsg = Mensagem(pergunta->texto, vbYesNo | vbQuestion, pergunta->titulo);
        if (RespostaMsg != vbYes) return ResultadoGravacao::Desistiu;
    }
    return ExecutaGravacao({{tabela_, modo, {}, chave}});
}

ResultadoGravacao LinhasDependentes::removeTodas(const CamposSql& chave, QVector<OperacaoGravacao>& operacoes) const {
    const ResultadoGravacao r = AutorizaGravacao(nomeForm(), tabela_, QStringLiteral("E"), chave);
    if (r == ResultadoGravacao::Desistiu) return ResultadoGravacao::Gravado;
    if (r != ResultadoGravacao::Gravado) return r;
    OperacaoGravacao op{tabela_, QStringLiteral("E"), {}, chave};
    op.exigeLinha = false;
    operacoes << op;
    return ResultadoGravacao::Gravado;
}
