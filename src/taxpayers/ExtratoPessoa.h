#pragma once
// The taxpayer statement: every DAM instalment of one taxpayer, printed from
// the statement report of the parameters (RptExtPessoaR, the synthetic
// model, or RptExtPessoaC, the analytic one), as the three person registers
// print it from their print menus.

#include "dam_print/Extrato.h"  // TextoErroImpressaoExtrato
#include "reports/Relatorio.h"

#include <QString>
#include <memory>

// The report of the taxpayer's statement, ready to be shown: the file of the
// model ("C" the analytic one, any other letter the synthetic one) from
// PastaRelatorios, the municipality in formula field 1, the program title in
// field 2, and the instalments whose Contribuinte is the code, compared as
// text. A missing file or a report that cannot be read throws ErroExecucao.
std::unique_ptr<Relatorio> PreparaExtratoPessoa(const QString& codigo, const QString& tipoRel);
