/*
 * Opens the property unit's printed documents: the cadastral bulletin, the registration
 * certificate and the declaration, all selected by lot, and the IPTU booklet, selected by unit,
 * exercise and the revenues from ReceitasDoCarneUnidade. PreparaCarneDoCadastro does the booklet's
 * database work in one transaction. It locks the unit's DAMs for the exercise, refuses when there
 * are none or one is overdue, and otherwise updates each DAM's payment date. PreparaCarneUnidade
 * builds the report through the DAM print. ExercicioDoCarne gives the latest exercise with booklet
 * instalments.
 */
#include "DocumentosUnidade.h"

#include "core/ContextoDaSessao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Transacao.h"
#include "dam_print/ImpressaoDam.h"
#include "reports/FormulaSelecao.h"
#include "reports/AberturaRelatorio.h"
#include "tax_engine/AuxiliaresDam.h"

namespace {

// The booklet's revenues as a SQL list for a column.
QString receitasEmSql(const QString& coluna) {
    // Each revenue is quoted with Aspas, and the result reads coluna + " in (" + the quoted list +
    // ")".
    QStringList rs;
    for (const QString& r : ReceitasDoCarneUnidade()) rs << Aspas(r);
    return coluna + QStringLiteral(" in (") + rs.join(',') + ')';
}

std::unique_ptr<Relatorio> preparaDoLote(const QString& arquivo, const QString& lote) {
    auto r = AbreRelatorio(arquivo);
    DefineCabecalhoPadrao(*r);
    r->defineSelecao(FormulaLote(lote));
    return r;
}

}  // namespace

QString ArquivoBic() { return QStringLiteral("bci_padrao.rpt"); }
QString ArquivoCertidaoCadastro() { return QStringLiteral("certidao-cadastro.rpt"); }
QString ArquivoDeclaracaoCadastro() { return QStringLiteral("declaracao-cadastro.rpt"); }

QString FormulaLote(const QString& lote) { return QStringLiteral("{TbLote.Lote}=") + AspasFormula(lote); }

QString FormulaBic(const QString& lote, const QString& exercicio) {
    // Without an exercise only the lot is selected, with no zone or plan filter.
    if (exercicio.isEmpty()) return FormulaLote(lote);
    const QString e = AspasFormula(exercicio);
    // The zoning, zone and plan tables are all held to the same exercise, so a unit is not
    // repeated once per exercise of its zone.
    return FormulaLote(lote) + QStringLiteral(" AND {tbzoneamento.Exercicio} = ") + e +
           QStringLiteral(" and {tbzona.Exercicio} = ") + e + QStringLiteral(" and {tbplanta.Exercicio} = ") + e;
}

QStringList ReceitasDoCarneUnidade() { return {ReceitaIptu, ReceitaTrl, ReceitaTcl, ReceitaTip, ReceitaTlp}; }

QString FormulaCarne(const QString& cci, const QString& exercicio) {
    QStringList ou;
    // The revenue terms are joined by "or" and wrapped in brackets, so they do not break the "and"
    // with the unit and exercise.
    for (const QString& r : ReceitasDoCarneUnidade()) ou << QStringLiteral("{TbParcelasDam.Receita}=") + AspasFormula(r);
    return QStringLiteral("{TbParcelasDam.Imovel}=") + AspasFormula(cci) + QStringLiteral(" and {TbParcelasDam.Exercicio}=") +
           AspasFormula(exercicio) + QStringLiteral(" and (") + ou.join(QStringLiteral(" or ")) + ')';
}

std::unique_ptr<Relatorio> PreparaBic(const QString& lote, const QString& exercicio) {
    auto r = AbreRelatorio(ArquivoBic());
    DefineCabecalhoPadrao(*r);
    // The bulletin joins each unit's zone of this exercise only; without it
    // (the ITBI's print) the units come once each, without zone.
    if (!exercicio.isEmpty()) r->defineTextoFormula(QStringLiteral("Exercicio"), exercicio);
    r->defineSelecao(FormulaBic(lote, exercicio));
    return r;
}

std::unique_ptr<Relatorio> PreparaCertidaoCadastro(const QString& lote) {
    return preparaDoLote(ArquivoCertidaoCadastro(), lote);
}

std::unique_ptr<Relatorio> PreparaDeclaracaoCadastro(const QString& lote) {
    return preparaDoLote(ArquivoDeclaracaoCadastro(), lote);
}

std::unique_ptr<Relatorio> PreparaCarneUnidade(const QString& cci, const QString& exercicio) {
    // The booklet files take their fields as the DAM print sets them.
    PedidoImpressaoDam pedido;
    pedido.origem = OrigemParcelas::doCarne(cci, exercicio, true);
    // Every instalment is included, paid ones too.
    pedido.escolha = QStringLiteral("Todas");
    pedido.incluiPagas = true;
    auto r = PreparaRelatorioDam(pedido);
    // The selection is set after PreparaRelatorioDam has built the report. It restricts the report
    // to this unit, this exercise and the booklet revenues.
    r->defineSelecao(FormulaCarne(cci, exercicio));
    return r;
}

ResultadoCarne PreparaCarneDoCadastro(const QString& cci, const QString& exercicio) {
    // A failure builds a fresh result holding only the exercise and the error, and drops whatever
    // the failed run had gathered.
    const auto falha = [&](const ErroBanco& e, const ResultadoCarne&) {
        ResultadoCarne f;
        f.exercicio = exercicio;
        f.falha(e);
        return f;
    };
    return ExecutaTransacao(
        [&]() -> ResultadoCarne {
            ResultadoCarne r;  // afresh on each run
            r.exercicio = exercicio;
            // Read inside the transaction, locked: the instalments are brought up
            // to date only while their DAMs are as they were checked.
            const Recordset dams =
                LeConsulta(QStringLiteral("select DAM, Data_Vencto from TbDam where Imovel = ") + Aspas(cci) +
                           QStringLiteral(" and Exercicio = ") + Aspas(exercicio) + QStringLiteral(" and ") +
                           receitasEmSql(QStringLiteral("Receita")) + QStringLiteral(" order by DAM for update"));
            // Without a DAM for the unit in the exercise, nothing is updated.
            if (dams.vazio()) {
                r.recusa(QStringLiteral("Não existe IPTU lançado para este imóvel no exercício ") + exercicio);
                return r;
            }
            const QDate hoje = QDate::currentDate();
            for (int i = 0; i < dams.recordCount(); ++i) {
                const QDate vencimento = dams.valor(i, QStringLiteral("Data_Vencto")).toDate();
                // The first overdue DAM, in DAM order, refuses the whole booklet before any
                // update. A null due date, or one due today, does not count as overdue.
                if (vencimento.isValid() && vencimento < hoje) {
                    r.vencido = true;
                    r.recusa(QStringLiteral("O DAM está vencido. Utilize a rotina de impressão normal de DAMs") +
                             QLatin1Char('\r') + QStringLiteral("DAM nº: ") + dams.texto(i, QStringLiteral("DAM")));
                    return r;
                }
                r.dams << dams.texto(i, QStringLiteral("DAM"));
            }
            // A single cache for today's date is shared by all the DAMs' updates.
            CacheTributario cache(hoje);
            for (const QString& dam : r.dams) {
                // The bar codes follow the amounts the booklet prints.
                const ResumoAtualizacao res =
                    AlteraDataPagamento(ContextoTributarioDaSessao(), dam, true, hoje, QString(), &cache, true);
                // The updated counts of every DAM are added together and their warnings collected.
                r.atualizadas += res.atualizadas;
                r.avisos.junta(res.avisos);
            }
            r.sucesso = true;
            return r;
        },
        Repeticao::Conflito, falha);
}

QString ExercicioDoCarne(const QString& cci) {
    // Sorting the exercises in descending order and limiting to 1 gives the latest exercise with
    // booklet instalments. With none, the result is empty.
    const Recordset rs = LeConsulta(QStringLiteral("select Exercicio from TbParcelasDam where Imovel = ") + Aspas(cci) +
                                    QStringLiteral(" and ") + receitasEmSql(QStringLiteral("Receita")) +
                                    QStringLiteral(" order by Exercicio desc limit 1"));
    return rs.vazio() ? QString() : rs.texto(QStringLiteral("Exercicio"));
}

QString TextoSemCarne() { return QStringLiteral("Não existe IPTU lançado para este imóvel em nenhum exercício"); }

QString TextoErroImpressao(int numero, const QString& descricao) {
    // The parts are joined by carriage returns. For example, numero 3 and descricao "x" give "Erro
    // na impressão.\r3\rx".
    return QStringLiteral("Erro na impressão.") + QLatin1Char('\r') + QString::number(numero) + QLatin1Char('\r') +
           descricao;
}

QString TituloErroImpressao() { return QStringLiteral("Impressão do DUAM"); }
