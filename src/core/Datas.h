#pragma once
// Judging typed dates and numbers, and moving due dates off weekends and
// holidays (TbFeriados), without a word to the user: plain logic calls these,
// and the forms call them through Validacoes.h, which adds the checks that
// tell the user themselves.
//
// Date texts are day/month/year as a masked date box shows them; an untouched
// box shows "__/__/____".

#include "Avisos.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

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

// A field value as a small whole number: null or "" gives 0, above 9999 gives
// 9999, fractions rounded half to even. The variable receives the result.
// A text that is not a number throws ErroExecucao.
int ValorInteiro(QVariant& valor);

// The description of the holiday on that date in TbFeriados, or nothing.
std::optional<QString> DescricaoFeriado(const QDate& data);

// The first working day from the date on (the date itself when it is one):
// Saturdays, Sundays and holidays are skipped, in any order they come.
// "__/__/____" comes back unchanged; a text that is not a date throws
// ErroExecucao(ErroTiposIncompativeis).
QDate ProximoDiaUtil(const QDate& data);
QString ProximoDiaUtil(const QString& data);
// The same, each day skipped passed to anuncia as the message a form shows
// for it ("Dia não útil, Sábado", "Feriado <descrição>").
QDate ProximoDiaUtilAnunciando(const QDate& data, const std::function<void(const Aviso&)>& anuncia);
QString ProximoDiaUtilAnunciando(const QString& data, const std::function<void(const Aviso&)>& anuncia);
