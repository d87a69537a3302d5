#pragma once
// The closing of collection: every payment notice of a period, optionally of
// one account and one code of posting, closed into accounting entries one
// after the other (FechaAvisoBaixa, each notice in its own transaction, its
// earlier entries replaced). Cashier days are not closed here: they are
// closed at the desk, and only named in the outcome. Plain logic.

#include "FechamentoAviso.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

struct FiltroFechamento {
    QString conta;      // empty: every account
    QString codBaixa;   // empty: every code of posting
    QDate inicio;
    QDate fim;
};

struct AvisoNaoFechado {
    QString aviso;
    ResultadoFechamento resultado;
};

// sucesso once every notice of the period was taken; a database error that
// stopped the run in erro (the notices closed before it stay closed).
struct ResultadoArrecadacao : Desfecho {
    int avisosDoPeriodo = 0;            // notices of the period
    QStringList fechados;
    QStringList diasDeCaixa;            // cashier days left alone
    QVector<AvisoNaoFechado> falhas;    // closings refused or failed
};

// Runs the closing; progresso(posição, total) after each notice.
ResultadoArrecadacao FechaArrecadacao(const FiltroFechamento& filtro,
                                      const std::function<void(int, int)>& progresso = {});

// "Aviso de recebimento em caixa da coletoria - não fechado: " + notice
QString TextoDiaDeCaixaNaoFechado(const QString& aviso);
