#pragma once
// Where laid-out reports go on paper: the current printer, which the
// printer-setup dialog chooses for the rest of the run (the system's default
// printer until then), and PDF files.

#include <QString>
#include <functional>

class DocumentoRelatorio;
class QWidget;

// The printer reports print on: the one chosen in the printer setup, or the
// system's default; "" when the machine has none.
QString ImpressoraAtual();
void DefineImpressoraAtual(const QString& nome);

// The printer-setup dialog ("Configura impressora"): the printer chosen there
// becomes the current printer. True when the user confirmed.
bool ConfiguraImpressora(QWidget* pai);

// Prints every page on the current printer, without a dialog, on the paper
// size and orientation of the report. No printer, or a printer that refuses
// the job, throws ErroExecucao(ErroImpressora).
void ImprimeDocumento(const DocumentoRelatorio& documento);

// Writes every page to a PDF file; a file that cannot be written throws
// ErroExecucao(ErroSaidaRelatorio).
void GravaPdf(const DocumentoRelatorio& documento, const QString& arquivo);

// Replace the physical printer and the system's dialog (tests; an empty
// function restores the real one). The output receives the document and the
// name of the printer it was meant for; the dialog receives the current
// printer's name, changes it to the one chosen and answers whether the user
// confirmed.
using SaidaImpressora = std::function<void(const DocumentoRelatorio&, const QString& impressora)>;
void defineSaidaImpressora(SaidaImpressora saida);
using DialogoImpressora = std::function<bool(QString& impressora, QWidget* pai)>;
void defineDialogoImpressora(DialogoImpressora dialogo);
