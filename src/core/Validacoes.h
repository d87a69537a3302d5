#pragma once
// Judging typed dates and numbers, and moving due dates off weekends and
// holidays (TbFeriados).
//
// Date texts are day/month/year as a masked date box shows them; an untouched
// box shows "__/__/____". The validators only answer; ValidaMesAno,
// VerificaFeriado and ProximoDiaUtil tell the user themselves.

#include <QDate>
#include <QString>
#include <QVariant>

// A real date: not empty, no "_", day, month and year that exist.
bool ValidaData(const QString& texto);
bool ValidaData(const QVariant& valor);  // null is not a date

// "dd/MM": true when empty ("", "__/__"); false with "_", a day above 31, a
// day above 29 in February or a month above 12.
bool ValidaDiaMes(const QString& texto);

// True when empty, or a valid date on the right side of the reference:
// modo "1" refuses a date after the reference, any other mode a date before it.
bool ValidaDataLimite(const QString& texto, const QDate& referencia, const QString& modo);
bool ValidaDataLimite(const QString& texto, const QString& referencia, const QString& modo);

// True when the text, trimmed, is empty or "__/__/____".
bool DataEmBranco(const QString& texto);

// "MMyyyy": tells the user "Informe o mês corretamente" for a month 0 or
// above 12, and, for a year 0 (or, without futuros, a year after the current
// one), the year message. Both are checked.
bool ValidaMesAno(const QString& texto, bool permiteAnosFuturos);

// A field value as a small whole number: null or "" gives 0, above 9999 gives
// 9999, fractions rounded half to even. The variable receives the result.
// A text that is not a number throws ErroExecucao.
int ValorInteiro(QVariant& valor);

// True when the date is in TbFeriados; with mostra, "Feriado <descrição>".
bool VerificaFeriado(const QString& data, bool mostra);
bool VerificaFeriado(const QDate& data, bool mostra);

// The first working day from the date on (the date itself when it is one):
// Saturdays, Sundays and holidays are skipped, in any order they come, each
// announced when mostra is set. "__/__/____" comes back unchanged; a text
// that is not a date throws ErroExecucao(ErroTiposIncompativeis).
QString ProximoDiaUtil(const QString& data, bool mostra);
QDate ProximoDiaUtil(const QDate& data, bool mostra);
