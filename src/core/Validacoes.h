#pragma once
// The checks of typed dates that tell the user themselves, over the silent
// ones of Datas.h (included here, so a form needs only this header).

#include "Datas.h"

#include <QDate>
#include <QString>

// "MMyyyy": tells the user "Informe o mês corretamente" for a month 0 or
// above 12, and, for a year 0 (or, without futuros, a year after the current
// one), the year message. Both are checked.
bool ValidaMesAno(const QString& texto, bool permiteAnosFuturos);

// True when the date is in TbFeriados; with mostra, "Feriado <descrição>".
bool VerificaFeriado(const QString& data, bool mostra);
bool VerificaFeriado(const QDate& data, bool mostra);

// ProximoDiaUtil of Datas.h, each day skipped announced in a message box
// when mostra is set.
QString ProximoDiaUtil(const QString& data, bool mostra);
QDate ProximoDiaUtil(const QDate& data, bool mostra);
