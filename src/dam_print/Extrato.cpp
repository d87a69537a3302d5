/*
 * Builds the taxpayer or property-unit statement. The kind and model pick the report file, and the
 * request becomes a selection formula. PreparaExtrato joins the two on an opened report, after the
 * standard header.
 */
#include "Extrato.h"

#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "reports/FormulaSelecao.h"
#include "reports/AberturaRelatorio.h"

QString ArquivoExtrato(const QString& tipo, ModeloExtrato modelo) {
    // Only an exact "C" means a taxpayer; any other text, including an empty one, gives the
    // property-unit files.
    const bool pessoa = tipo == QLatin1String("C");
    switch (modelo) {
    case ModeloExtrato::Analitico: return pessoa ? RelatorioExtratoPessoaAnalitico : RelatorioExtratoImovelAnalitico;
    case ModeloExtrato::Especial: return pessoa ? RelatorioExtratoPessoaEspecial : RelatorioExtratoImovelEspecial;
    // Sintetico breaks out to the default return, as does any value not listed in the switch.
    case ModeloExtrato::Sintetico: break;
    }
    return pessoa ? RelatorioExtratoPessoaSintetico : RelatorioExtratoImovelSintetico;
}

QString PegaReceita(const QStringList& receitas) {
    QString lista;
    for (const QString& r : receitas) {
        // Only the first three characters count, so an entry like "012 - IPTU" contributes "012".
        QString codigo = r.left(3);
        // A double quote inside a code is doubled, so the code a"b becomes "a""b" in the formula.
        lista += QStringLiteral(", \"") + codigo.replace('"', QStringLiteral("\"\"")) + '"';
    }
    // mid(1) drops the comma that starts the list; the leading space it leaves is trimmed by
    // FormulaExtrato.
    return lista.trimmed().isEmpty() ? QString() : lista.mid(1);
}

QString FormulaExtrato(const PedidoExtrato& pedido) {
    QString f = (pedido.tipo == QLatin1String("C") ? QStringLiteral("{TbParcelasDam.Contribuinte}=")
                                                   : QStringLiteral("{TbParcelasDam.Imovel}=")) +
                AspasFormula(pedido.codigo) + QStringLiteral(" and {tbparcelasdam.Vencimento} in Date (") +
                FormataDataRelatorio(pedido.inicio) + QStringLiteral(") to Date (") + FormataDataRelatorio(pedido.fim) +
                QStringLiteral(") and {tbparcelasdam.ValidoParaPagto}='S'");
    // EmissaoExtrato::Tudo adds no payment test, so paid and unpaid instalments both pass.
    if (pedido.emissao == EmissaoExtrato::NaoPagos) f += QStringLiteral(" and {TbParcelasDam.Valor_Pago}=0");
    else if (pedido.emissao == EmissaoExtrato::SomentePagos) f += QStringLiteral(" and {TbParcelasDam.Valor_Pago}>0");
    const QString receitas = PegaReceita(pedido.receitas);
    // With no revenues chosen, no revenue test is added and every revenue passes.
    if (!receitas.isEmpty()) f += QStringLiteral(" and {tbparcelasdam.Receita} in [") + receitas.trimmed() + ']';
    return f;
}

std::unique_ptr<Relatorio> PreparaExtrato(const PedidoExtrato& pedido) {
    auto relatorio = AbreRelatorio(ArquivoExtrato(pedido.tipo, pedido.modelo));
    DefineCabecalhoPadrao(*relatorio);
    relatorio->defineSelecao(FormulaExtrato(pedido));
    return relatorio;
}

QString TextoErroImpressaoExtrato(int numero, const QString& descricao) {
    // The '\r' separators put the fixed text, the error number and the description on separate
    // lines.
    return QStringLiteral("Erro na impressão. Avise ao funcionário mais próximo.") + '\r' + QString::number(numero) +
           '\r' + descricao;
}
