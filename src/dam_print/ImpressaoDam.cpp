/*
 * Describes the instalments a DAM print reaches twice, as the report's selection formula and as a
 * SQL condition, and runs the database writing around the report. Both descriptions share
 * condicaoEscolha for the instalment choice and receitasDoCarne for the booklet's revenues, but
 * they differ on purpose: only the formula drops paid instalments and, without the fees, keeps the
 * IPTU alone, so the updates and the issue stamp reach more rows than the report prints.
 * PreparaParcelasParaImpressao does its writing in one transaction, PreparaRelatorioDam builds the
 * report from the formula, and CarimbaEmissao reuses the SQL condition.
 */
#include "ImpressaoDam.h"

#include "core/Conexao.h"
#include "core/ContextoDaSessao.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Transacao.h"
#include "reports/FormulaSelecao.h"
#include "reports/AberturaRelatorio.h"
#include "reports/Relatorio.h"
#include "tax_engine/AtualizacaoEmLote.h"

#include <functional>

namespace {

// The instalments of the choice, written once for the formula language and
// once for SQL: each gets the field (as the language writes it) and quotes
// the value with its own helper.
QString condicaoEscolha(const QString& escolha, const QString& campoParcela, const std::function<QString(const QString&)>& aspas) {
    // Both languages read the choice the same way, so the report and the SQL reach the same
    // instalment numbers.
    const EscolhaParcelas e = EscolhaParcelas::le(escolha);
    switch (e.tipo) {
    // "Todas" adds no condition at all, leaving only the DAM or booklet filter.
    case EscolhaParcelas::Todas: return QString();
    case EscolhaParcelas::SoParcelas: return QStringLiteral(" and ") + campoParcela + QStringLiteral("<>") + aspas(QStringLiteral("00"));
    case EscolhaParcelas::Unica: return QStringLiteral(" and ") + campoParcela + '=' + aspas(QStringLiteral("00"));
    // A blank choice falls through with the empty number EscolhaParcelas::le leaves it, so the
    // field is compared to an empty quoted value; a number is compared exactly as typed, e.g. "03"
    // gives " and {TbParcelasDam.Parcela}=" followed by the quoted "03".
    case EscolhaParcelas::Numero:
    case EscolhaParcelas::Nenhuma: break;
    }
    return QStringLiteral(" and ") + campoParcela + '=' + aspas(e.numero);
}

// The IPTU and the three property fees, in the order both conditions list them.
QStringList receitasDoCarne() { return {ReceitaIptu, ReceitaTrl, ReceitaTcl, ReceitaTlp}; }

}  // namespace

QString FormulaSelecaoDam(const PedidoImpressaoDam& pedido) {
    const OrigemParcelas& o = pedido.origem;
    QString f;
    if (o.carne) {
        f = QStringLiteral("{TbParcelasDam.Imovel}=") + AspasFormula(o.imovel) +
            QStringLiteral(" and {TbParcelasDam.Exercicio}=") + AspasFormula(o.exercicio);
        // With the fees the revenues are joined by "or" inside parentheses, so the "and" of the
        // other conditions cannot split the alternatives.
        if (o.taxas) {
            QStringList ou;
            for (const QString& r : receitasDoCarne()) ou << QStringLiteral("{TbParcelasDam.Receita}=") + AspasFormula(r);
            f += QStringLiteral(" and (") + ou.join(QStringLiteral(" or ")) + ')';
        } else {
            // Without the fees the booklet prints the IPTU alone.
            f += QStringLiteral(" and {TbParcelasDam.Receita}=") + AspasFormula(ReceitaIptu);
        }
        // Formula language writes the exclusion as "not ... in [ ]" with a comma list; with no DAM
        // paid in full the clause is left out, since an empty list would be written otherwise.
        if (!pedido.damsQuitados.isEmpty()) {
            QStringList dams;
            for (const QString& d : pedido.damsQuitados) dams << AspasFormula(d);
            f += QStringLiteral(" and not {TbParcelasDam.DAM} in [") + dams.join(QStringLiteral(", ")) + ']';
        }
    } else {
        f = QStringLiteral("{TbParcelasDam.DAM}=") + AspasFormula(o.dam);
    }
    f += condicaoEscolha(pedido.escolha, QStringLiteral("{TbParcelasDam.Parcela}"), AspasFormula);
    // This paid filter exists only in the formula; CondicaoParcelasImpressas has no counterpart.
    if (!pedido.incluiPagas) f += QStringLiteral(" and {TbParcelasDam.Valor_Pago}=0");
    return f;
}

QString CondicaoParcelasImpressas(const PedidoImpressaoDam& pedido, const QString& alias) {
    const OrigemParcelas& o = pedido.origem;
    const QString a = alias + '.';
    QString c;
    if (o.carne) {
        c = a + QStringLiteral("Imovel = ") + Aspas(o.imovel) + QStringLiteral(" and ") + a + QStringLiteral("Exercicio = ") +
            Aspas(o.exercicio);
        // Without the fees no revenue clause is added, so the SQL reaches every revenue of the
        // unit in the exercise while the formula prints the IPTU alone.
        if (o.taxas) {
            QStringList rs;
            for (const QString& r : receitasDoCarne()) rs << Aspas(r);
            c += QStringLiteral(" and ") + a + QStringLiteral("Receita in (") + rs.join(',') + ')';
        }
        if (!pedido.damsQuitados.isEmpty()) {
            QStringList dams;
            for (const QString& d : pedido.damsQuitados) dams << Aspas(d);
            c += QStringLiteral(" and ") + a + QStringLiteral("Dam not in (") + dams.join(',') + ')';
        }
    } else {
        c = a + QStringLiteral("Dam = ") + Aspas(o.dam);
    }
    return c + condicaoEscolha(pedido.escolha, a + QStringLiteral("Parcela"), Aspas);
}

PreparoImpressao PreparaParcelasParaImpressao(const PedidoImpressaoDam& pedido, const QVector<DataEscolhida>& datas,
                                              bool atualiza, CacheTributario& cache) {
    // Both batch updates reach only instalments valid for payment with nothing paid.
    const QString abertas = QStringLiteral(" and p.ValidoParaPagto = 'S' and p.Valor_pago = 0");
    const PreparoImpressao preparo = ExecutaTransacao([&]() -> PreparoImpressao {
        PreparoImpressao r;  // afresh on each run
        // Only in the booklet are all open instalments of its DAMs first brought to today, before
        // any chosen day is stored.
        if (pedido.origem.carne) {
            PedidoAtualizacao hoje;
            hoje.selecao = SelecaoParcelas::porCondicao(QStringLiteral("p.Dam in (select d.DAM from TbDam d where ") +
                                                        CondicaoDamsCarne(pedido.origem, QStringLiteral("d")) + ')' +
                                                        abertas);
            hoje.dataPagamento = cache.hoje();
            hoje.recodifica = true;
            const ResumoAtualizacao res = AtualizaParcelasEmLote(ContextoTributarioDaSessao(), hoje, &cache);
            r.avisos.junta(res.avisos);
        }
        // The days are stored inside this same transaction and before the second update, which
        // brings each instalment to its own payment day.
        const DatasGravadas d = GravaDatasPagamento(datas);
        r.datasGravadas = d.gravadas;
        r.avisos.junta(d.avisos);
        if (atualiza) {
            // Every open instalment of the DAMs printed, each for its own payment
            // day; its bar code is rebuilt from the amounts the report prints.
            PedidoAtualizacao p;
            // The subquery picks DAMs, not instalments: every open instalment of any DAM that has
            // an instalment the print reaches is updated.
            p.selecao = SelecaoParcelas::porCondicao(QStringLiteral("p.Dam in (select x.Dam from TbParcelasDam x where ") +
                                                     CondicaoParcelasImpressas(pedido, QStringLiteral("x")) + ')' +
                                                     abertas);
            p.dataDeCadaParcela = true;
            p.dataPagamento = cache.hoje();
            p.recodifica = true;
            const ResumoAtualizacao res = AtualizaParcelasEmLote(ContextoTributarioDaSessao(), p, &cache);
            r.atualizadas = res.atualizadas;
            r.avisos.junta(res.avisos);
        }
        r.sucesso = true;
        return r;
    });
    // A failed transaction throws here; otherwise the counts and warnings go back to the caller.
    Transacao::falhaSe(preparo.erro);
    return preparo;
}

QString NotaCodigoBarras() {
    return QStringLiteral("Havendo divergência entre o total a pagar e o valor obtido com a leitura do código de barras, "
                          "favor digitar o código manualmente.");
}

QString ObservacaoDoRelatorio(const QString& observacao) {
    // Only the test trims; the text itself is kept as given, e.g. "Obs " becomes " Obs " and "   "
    // becomes an empty string.
    return observacao.trimmed().isEmpty() ? QString() : QStringLiteral(" ") + observacao;
}

std::unique_ptr<Relatorio> PreparaRelatorioDam(const PedidoImpressaoDam& pedido) {
    // The report name, chosen by the origin, is trimmed before it is opened.
    auto r = AbreRelatorio((pedido.origem.carne ? RelatorioCarneIptu : RelatorioDam).trimmed());
    r->defineTextoFormula(1, TituloRelatorio());
    r->defineTextoFormula(8, ObservacaoDoRelatorio(pedido.observacao));
    r->defineTextoFormula(9, NotaCodigoBarras());
    r->defineTextoFormula(10, QString());
    r->defineTextoFormula(17, NomePrefeitura.trimmed());
    r->defineSelecao(FormulaSelecaoDam(pedido));
    return r;
}

int CarimbaEmissao(const PedidoImpressaoDam& pedido, const QDate& dia) {
    // Uses the SQL condition, so paid instalments the report left out are stamped too; returns the
    // count ExecutaOuFalha gives.
    return ExecutaOuFalha(QStringLiteral("update TbParcelasDam set Emissao = ") + Aspas(FormataDataSql(dia)) +
                          QStringLiteral(" where ") + CondicaoParcelasImpressas(pedido, QStringLiteral("TbParcelasDam")));
}
