#pragma once
// Opening a report by its file name and the usual heading of the program's
// reports, for the printing forms and for the plain logic that prepares a
// report without showing it.

#include "Relatorio.h"

#include <QString>
#include <memory>

// Opens PastaRelatorios followed directly by the file name (the folder keeps
// its own final separator). A missing or unreadable file throws
// ErroExecucao(ErroArquivoRelatorio).
std::unique_ptr<Relatorio> AbreRelatorio(const QString& nomeArquivo);

// The program title with the legal notice of its version, the usual text of
// formula field 2.
QString TituloRelatorio();
// The usual heading: field 1 the municipality (NomePrefeitura trimmed) and
// field 2 TituloRelatorio().
void DefineCabecalhoPadrao(Relatorio& relatorio);
