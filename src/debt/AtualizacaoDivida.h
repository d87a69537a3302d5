#pragma once
// The general debt update: every open instalment of every registered
// taxpayer brought up to date for a payment date by the tax engine, in one
// set-oriented run (the engine's batch path over all of them, not one query
// per taxpayer); and the update of a year's property-tax debtors up to the
// year's end. Nothing is computed here: the engine writes the instalments.

#include "tax_engine/AtualizacaoEmLote.h"

#include <QDate>
#include <QString>

// sucesso once the run reached its end, with the engine's warnings in avisos;
// a database error in erro (the chunks committed before it stay).
struct [[nodiscard]] ResultadoAtualizacaoDivida : Desfecho {
    int contribuintes = 0;         // taxpayers whose instalments were taken
    ResumoAtualizacao resumo;      // what the engine did
};

// Every instalment of a taxpayer of TbPessoas (codes "0" and empty never
// select anything), for the payment date.
ResultadoAtualizacaoDivida AtualizaDividaGeral(const QDate& dataPagamento, const ProgressoMotor& progresso = {});

// The taxpayers of the DAMs of revenue "001" whose exercise and reference
// year are the year, for 31 December of that year.
ResultadoAtualizacaoDivida AtualizaDividaIptu(const QString& ano, const ProgressoMotor& progresso = {});

// "Término do processamento" with the count of instalments brought up to
// date; a run that updated nothing says so instead.
QString TextoFimAtualizacao(const ResultadoAtualizacaoDivida& r);
