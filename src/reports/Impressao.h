#pragma once
// Where laid-out reports go on paper: the current printer (core/Impressora.h).
// PDF files are written by SaidaPdf.h, below the screens; printing needs Qt
// Print Support and so lives with the viewer.

#include "core/Impressora.h"

#include <QString>
#include <functional>

class DocumentoRelatorio;
class QPrinter;
class Relatorio;

// Points the printer at the named one; no name (no printer installed) or a
// printer that is not available throws ErroExecucao(ErroImpressora).
void PreparaImpressora(QPrinter& impressora, const QString& nome);

// Prints every page on the current printer, without a dialog, on the paper
// size and orientation of the report. No printer, or a printer that refuses
// the job, throws ErroExecucao(ErroImpressora).
void ImprimeDocumento(const DocumentoRelatorio& documento);

// The report's pages (laid out first when they are not yet) on the current
// printer, as ImprimeDocumento; a report that cannot be laid out throws its
// own error and prints nothing.
void ImprimeRelatorio(Relatorio& relatorio);

// Replaces the physical printer (tests; an empty function restores it). It
// receives the document and the name of the printer it was meant for.
using SaidaImpressora = std::function<void(const DocumentoRelatorio&, const QString& impressora)>;
void defineSaidaImpressora(SaidaImpressora saida);
