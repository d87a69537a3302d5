#pragma once
// What the issuing writers of the DAM library share (not for other folders:
// they call the writers themselves).

#include "GravacaoDam.h"

#include <QDate>
#include <QString>

// A refusal before anything was begun, with the engine's warnings met so far.
inline ResultadoDam RecusaEmissao(MotivoDam motivo, const QString& mensagem, const Avisos& avisos = {}) {
    ResultadoDam r;
    r.motivo = motivo;
    r.recusa(mensagem);
    r.avisos = avisos;
    return r;
}

// The refusal of the generic writer to a user without the right to include.
inline QString TextoSemPermissaoInclusao() {
    return QStringLiteral("Você não tem permissão para inclusão nesta tabela.");
}

inline QString MesDe(const QDate& data) { return QStringLiteral("%1").arg(data.month(), 2, 10, QLatin1Char('0')); }
inline QString AnoDe(const QDate& data) { return QString::number(data.year()); }

// A new document of the writers other forms call: the right to include on
// the calling form, refused with the generic writer's text; the caller's
// complement; rows that quote the month and year of the day they are written.
inline DocumentoDam NovoDocumentoDam(const QString& nomeForm, const ComplementoDam& complemento) {
    DocumentoDam d;
    d.nomeForm = nomeForm;
    d.recusaInclusao = TextoSemPermissaoInclusao();
    d.complemento = complemento;
    const QDate hoje = QDate::currentDate();
    d.parcelas.mesCotacao = MesDe(hoje);
    d.parcelas.anoCotacao = AnoDe(hoje);
    return d;
}
