#pragma once
// Where laid-out reports go on paper: the current printer (core/Impressora.h)
// and PDF files.

#include "core/Impressora.h"

#include <QString>
#include <functional>

class DocumentoRelatorio;

// Prints every page on the current printer, without a dialog, on the paper
// size and orientation of the report. No printer, or a printer that refuses
// the job, throws ErroExecucao(ErroImpressora).
void ImprimeDocumento(const DocumentoRelatorio& documento);

// Writes every page to a PDF file; a file that cannot be written throws
// ErroExecucao(ErroSaidaRelatorio).
void GravaPdf(const DocumentoRelatorio& documento, const QString& arquivo);

// Replaces the physical printer (tests; an empty function restores it). It
// receives the document and the name of the printer it was meant for.
using SaidaImpressora = std::function<void(const DocumentoRelatorio&, const QString& impressora)>;
void defineSaidaImpressora(SaidaImpressora saida);
