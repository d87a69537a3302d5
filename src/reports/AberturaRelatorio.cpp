/*
 * Builds report paths from PastaRelatorios and fills heading formula fields 1 and 2 with the
 * municipality and title.
 */
#include "AberturaRelatorio.h"

#include "core/Globals.h"
#include "core/Programa.h"

std::unique_ptr<Relatorio> AbreRelatorio(const QString& nomeArquivo) {
    return Relatorio::abre(PastaRelatorios + nomeArquivo);
}

// TituloSistema and the legal notice joined by one space.
QString TituloRelatorio() { return TituloSistema + ' ' + Programa::avisoLegal(); }

void DefineCabecalhoPadrao(Relatorio& relatorio) {
    relatorio.defineTextoFormula(1, NomePrefeitura.trimmed());
    relatorio.defineTextoFormula(2, TituloRelatorio());
}
