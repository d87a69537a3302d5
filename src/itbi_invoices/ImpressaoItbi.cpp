/*
 * Each preparer opens a report file with AbreRelatorio, fills its numbered formula texts and sets
 * a record-selection formula. The caller receives the report and owns it. The two error texts join
 * the number, the description and the context with carriage returns.
 */
#include "ImpressaoItbi.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "reports/AberturaRelatorio.h"
#include "reports/FormulaSelecao.h"

QString ArquivoEspelhoBci() { return QStringLiteral("bci_padrao.rpt"); }

std::unique_ptr<Relatorio> PreparaZeva(const QString& numControle, const Decimal& valorTaxa) {
    auto r = AbreRelatorio(RelatorioZeva);
    r->defineTextoFormula(8, FormataValor(valorTaxa));
    r->defineTextoFormula(12, TituloRelatorio());
    // The number is quoted for the report's formula language with AspasFormula, while the SQL in
    // this file uses Aspas.
    r->defineSelecao(QStringLiteral("{tbitbi.numcontrole} = ") + AspasFormula(numControle));
    return r;
}

std::unique_ptr<Relatorio> PreparaEspelhoBci(const QString& cci) {
    // The unit is looked up by CCI only to find its lot, and the sheet is then selected by that
    // lot.
    const Recordset rs = LeConsulta(QStringLiteral("select Lote from TbUndImobiliaria where CCI = ") + Aspas(cci));
    const QString lote = rs.vazio() ? QString() : rs.texto(QStringLiteral("Lote"));
    auto r = AbreRelatorio(ArquivoEspelhoBci());
    r->defineTextoFormula(2, TituloRelatorio());
    r->defineSelecao(QStringLiteral("{TbLote.Lote}=") + AspasFormula(lote));
    return r;
}

QString TextoErroZeva(int numero, const QString& descricao) {
    // The path in the text is PastaRelatorios followed directly by RelatorioZeva, with nothing
    // inserted between them.
    return QStringLiteral("Ocorreu o erro ") + QString::number(numero) + '\r' + descricao + '\r' +
           QStringLiteral(" Tentando emitir a ZEVA") + '\r' + QStringLiteral("Report: ") + PastaRelatorios +
           RelatorioZeva;
}

QString TextoErroEspelho(int numero, const QString& descricao) {
    return QStringLiteral("Erro na impressão.") + '\r' + QString::number(numero) + '\r' + descricao;
}
