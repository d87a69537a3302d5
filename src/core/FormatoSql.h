#pragma once
// Dates and amounts as the screens show them (05/03/2024, 1.234,56) and as
// SQL and report selection formulas want them (2024-03-05, 1234.56), and the
// one quoting helper for every text placed in SQL.

#include "Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// A text literal for SQL: the value between single quotes with the quote and
// the backslash escaped. Every typed or stored text goes into SQL through it.
QString Aspas(const QString& valor);
// The escaped inside of a literal, for callers that build a LIKE pattern:
// "'" + EscapaTextoSql(x) + "%'". Also escapes nothing else.
QString EscapaTextoSql(const QString& valor);
// Aspas(valor) appended to destino (a statement built piece by piece).
void AnexaAspas(QString& destino, const QString& valor);

// "null" for an empty date ("", blanks, "/  /", "__/__/____", "00:00:00",
// null), else "yyyy-MM-dd". Accepts dd/MM/yyyy and ddMMyyyy. A text that is
// not a date throws ErroExecucao(ErroTiposIncompativeis).
QString FormataDataSql(const QString& data);
QString FormataDataSql(const QDate& data);
QString FormataDataSql(const QVariant& data);
// FormataDataSql(data) appended to destino.
void AnexaDataSql(QString& destino, const QDate& data);

// "" for an empty date, else "yyyy,MM,dd" for report formulas' Date (...).
QString FormataDataRelatorio(const QString& data);
QString FormataDataRelatorio(const QDate& data);

// Every amount that reaches SQL, as literal text or as a bound value, is
// written here: "1234.56", a point before the decimals, no grouping. An
// amount that a DECIMAL(12,2) column cannot hold (beyond 9.999.999.999,99 once
// rounded to cents) throws ErroExecucao(ErroEstouro) before any statement is
// sent, instead of being cut or refused half-way by the server.
constexpr long long MaiorValorColunaCentavos = 999999999999LL;
QString FormataValorSql(const Decimal& valor, int casas = 2);
// FormataValorSql(valor, casas) appended to destino; the same refusal.
void AnexaValorSql(QString& destino, const Decimal& valor, int casas = 2);
// "1234.56" from "1.234,56", with the places typed; empty, null or "_..."
// gives "0.00". A text that is not a number throws
// ErroExecucao(ErroTiposIncompativeis), so nothing but a number ever reaches
// a statement through it; a number too large, as above.
QString FormataValorSql(const QString& valor);

// The ASCII digits of the text in their order: a masked box's number without
// the mask's separators and prompt ("111 444 777-35" gives "11144477735").
QString SoDigitos(const QString& texto);
// A whole number zero-padded to the width ("7", 3 gives "007"); blank or any
// other text comes back as it stands.
QString ComZeros(const QString& texto, int largura);

// Reads a typed date: dd/MM/yyyy or ddMMyyyy; nothing for empty or invalid.
std::optional<QDate> LeData(const QString& texto);
// True when the text is empty as a date (blank, "/  /", "__/__/____").
bool DataVazia(const QString& texto);

// Shown forms, whatever the machine's locale.
QString FormataData(const QDate& data);                  // "05/03/2024"; "" when invalid
QString FormataValor(const Decimal& valor, int casas = 2); // "1.234,56"
// An SQL expression that gives the amount of another as the screens show it
// ("1.234,56"; null stays null).
QString ValorBrSql(const QString& expressao);
