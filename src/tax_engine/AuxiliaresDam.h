#pragma once
// Small routines on DAMs and instalments for the forms that issue, print,
// post, assess and inscribe them. The two update routines bring the open
// instalments of one DAM, or of a taxpayer or unit, up to date through the
// batch path (AtualizacaoEmLote.h) and return what they could not update and
// the warnings met; the others answer one question each and show nothing:
// the callers decide what to tell the user.

#include "AtualizacaoEmLote.h"
#include "AtualizacaoParcela.h"
#include "CacheTributario.h"

#include "core/Conexao.h"
#include "core/ContextoTributario.h"
#include "core/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>

// Brings the valid unpaid instalments of a DAM up to date. With hoje set,
// each is updated for today (the cache's date). Otherwise the payment date is
// first stored in the instalment given (or in every valid unpaid one when
// none is given) and each instalment is updated for its own stored date.
// With recodifica each updated instalment also gets its new bar code.
ResumoAtualizacao AlteraDataPagamento(const ContextoTributario& contexto, const QString& dam, bool hoje,
                                      const QDate& dataPagamento, const QString& parcela = QString(),
                                      CacheTributario* cache = nullptr, bool recodifica = false);

// Brings every instalment of the taxpayer (when given and not "0"), or else
// of the property unit, up to date for the payment date; the paid ones are
// left as they are. The property unit goes with every instalment for its
// discounts. With recodifica each updated instalment also gets its new bar
// code. A mass run (the general debt update) passes one cache for all
// its calls.
ResumoAtualizacao AtualizaParcelasEmAberto(const ContextoTributario& contexto, const QString& contribuinte,
                                           const QString& imovel, const QDate& dataPagamento,
                                           CacheTributario* cache = nullptr, const ProgressoMotor& progresso = {},
                                           bool recodifica = false);

// True when another DAM of the same party (the taxpayer, or else the unit),
// revenue and period exists: the same month and year for a monthly revenue,
// the same year for a yearly one; other revenues answer false.
bool ChecaDamPeriodo(const QString& dam, const QString& contribuinte, const QString& imovel, const QString& receita,
                     const QString& anoRef, const QString& mesRef);

// Lowers the instalment count so that no instalment is below the minimum
// (the UFM value given x the context's minimoParcelaUfm); writes it back and
// returns it. A count below 1 counts as 1.
int AjustaQtdParcelas(const ContextoTributario& contexto, int& quantidade, const Decimal& total,
                      const Decimal& valorUfm);

// True when an exemption (or immunity) row of the type covers the date, both
// ends included; rows without a start or an end date never count.
bool TemIsencao(const QString& contribuinte, const QString& receita, const QDate& data, const QString& tipo);

// The total of the DAM's extra revenue lines. linhas, when given, receives
// the lines with the columns Receita, DescReceita, Valor, Qtde_Base_Calculo,
// Aliquota_Base_Calculo, Base_De_Calculo and Desc_Base_Calculo.
Decimal SomaReceitasDam(const QString& dam, Recordset* linhas = nullptr);

// True when one of the DAM's debt-book items is in court (situacao "1").
bool ChecaLivroTombo(const QString& dam);
