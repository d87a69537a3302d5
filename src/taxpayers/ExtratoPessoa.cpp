/*
 * Builds the taxpayer statement report: the analytic model for "C", the synthetic one otherwise,
 * with the standard header and only the rows whose Contribuinte equals the quoted code.
 */
#include "ExtratoPessoa.h"

#include "reports/FormulaSelecao.h"
#include "reports/AberturaRelatorio.h"

#include "core/Globals.h"

std::unique_ptr<Relatorio> PreparaExtratoPessoa(const QString& codigo, const QString& tipoRel) {
    const QString arquivo =
        tipoRel == QLatin1String("C") ? RelatorioExtratoPessoaAnalitico : RelatorioExtratoPessoaSintetico;
    auto relatorio = AbreRelatorio(arquivo);
    DefineCabecalhoPadrao(*relatorio);
    relatorio->defineSelecao(QStringLiteral("{TbParcelasDam.Contribuinte}=") + AspasFormula(codigo));
    return relatorio;
}
