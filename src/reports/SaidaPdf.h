#pragma once
// Laid-out reports written to PDF files, and the drawing of every page on a
// paged device that the printer (Impressao.h) shares, so that the file holds
// what the paper would. Needs Qt's GUI module only, no widgets.

#include <QString>

class DocumentoRelatorio;
class QPagedPaintDevice;

// Writes every page to a PDF file; a file that cannot be written throws
// ErroExecucao(ErroSaidaRelatorio).
void GravaPdf(const DocumentoRelatorio& documento, const QString& arquivo);

// Draws every page on a device whose page was set up for the document (its
// paper size and orientation, no margins): the painter's origin is the
// paper's corner, so the report's own margins place everything. `resolucao`
// is the device's dots per inch. False when the device refused a page.
bool DesenhaPaginas(const DocumentoRelatorio& documento, QPagedPaintDevice& dispositivo, int resolucao);
