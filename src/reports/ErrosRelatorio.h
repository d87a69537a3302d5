#pragma once
// Error numbers of the report layer. The printing forms show them as they
// show every trapped error: their own text, the number and the description.

#include "core/Erros.h"

constexpr int ErroImpressora = 482;            // no printer, or the printer refused the job
constexpr int ErroArquivoRelatorio = 20507;    // report file missing or unreadable
constexpr int ErroFormulaRelatorio = 20515;    // a formula the report layer cannot read
constexpr int ErroDadosRelatorio = 20599;      // the database refused the report's query
constexpr int ErroSaidaRelatorio = 20545;      // the PDF file could not be written
