#pragma once
// The two prints of the property-transfer declaration: the declaration (the
// ZEVA) and the register sheet of the transferred unit's lot, prepared for
// the form to show, with the texts of their failures.

#include "core/Decimal.h"
#include "reports/Relatorio.h"

#include <QString>
#include <memory>

// The report file of the register sheet of a lot.
QString ArquivoEspelhoBci();

// The declaration as stored under its number, from the report file the
// parameters name (RelatorioZeva): field 8 the main value of the fee DAM
// issued since the form was opened, field 12 the program title. A missing
// or unreadable file throws ErroExecucao.
std::unique_ptr<Relatorio> PreparaZeva(const QString& numControle, const Decimal& valorTaxa);

// The register sheet of the lot of the unit (an unknown unit selects an empty
// lot and the sheet shows nothing): field 2 the program title.
std::unique_ptr<Relatorio> PreparaEspelhoBci(const QString& cci);

// "Ocorreu o erro N\r<description>\r Tentando emitir a ZEVA\rReport: <path>".
QString TextoErroZeva(int numero, const QString& descricao);
// "Erro na impressão.\rN\r<description>".
QString TextoErroEspelho(int numero, const QString& descricao);
