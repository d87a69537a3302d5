#pragma once
// What the issuing writers of the DAM library share (not for other folders:
// they call the writers themselves).

#include "GravacaoDam.h"

#include <QDate>
#include <QString>

// A refusal before anything was begun.
inline ResultadoDam RecusaEmissao(MotivoDam motivo, const QString& mensagem) {
    ResultadoDam r;
    r.situacao = SituacaoDam::Recusado;
    r.motivo = motivo;
    r.mensagem = mensagem;
    return r;
}

// The refusal of the generic writer to a user without the right to include.
inline QString TextoSemPermissaoInclusao() {
    return QStringLiteral("Você não tem permissão para inclusão nesta tabela.");
}

inline QString MesDe(const QDate& data) { return QStringLiteral("%1").arg(data.month(), 2, 10, QLatin1Char('0')); }
inline QString AnoDe(const QDate& data) { return QString::number(data.year()); }

// The rows quote the month and year of the day they are written.
inline void CotacaoDeHoje(ParcelasDam& parcelas) {
    const QDate hoje = QDate::currentDate();
    parcelas.mesCotacao = MesDe(hoje);
    parcelas.anoCotacao = AnoDe(hoje);
}
