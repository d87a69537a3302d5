/*
 * Rebuilds the overdue listing's shared work table. BuscaParVencidos first checks the listing's
 * claim: an error or a claim held elsewhere ends the run before anything is written. It then
 * empties TbParVencidos and, inside one transaction, runs one insert per (reference year, revenue)
 * pair. Each insert takes the unpaid instalments that are valid for payment and fell due on or
 * before the limit date. The row count sums what those inserts report and is set back to zero when
 * the transaction fails.
 */
#include "ParcVencidos.h"

#include "core/FormatoSql.h"
#include "core/Transacao.h"

QString TextoSemReceitaVencidos() { return QStringLiteral("Selecione ao menos uma receita a listar"); }

QString TextoNadaVencido() {
    return QStringLiteral("Nenhuma parcela vencida encontrada com os filtros informados. Nada foi listado.");
}

QString TextoListagemEmUso() {
    return QStringLiteral("A relação de créditos vencidos está em uso em outra estação.") + '\r' +
           QStringLiteral("Aguarde o término e tente novamente.");
}

std::unique_ptr<TravaRotina> TravaListagemVencidos() {
    return std::make_unique<TravaRotina>(QStringLiteral("ParVencidos"));
}

QDate DataLimiteVencidos(const QDate& hoje, int dias) { return hoje.addDays(-dias); }

ResultadoVencidos BuscaParVencidos(const PedidoVencidos& p, const TravaRotina& trava,
                                   const ProgressoVencidos& progresso) {
    ResultadoVencidos r;
    // A claim that could not be queried is reported as an error, not as "in use"; it is checked
    // before obtida for that reason.
    if ((r.erro = trava.erro())) return r;
    if (!trava.obtida()) {
        r.emUso = true;
        r.recusa(TextoListagemEmUso());
        return r;
    }
    const QString hoje = Aspas(FormataDataSql(p.hoje));
    // An instalment due exactly on the limit date is listed, since the filter below uses "<=".
    const QString limite = Aspas(FormataDataSql(DataLimiteVencidos(p.hoje, p.dias)));
    // Three reference years and two revenues give 3 * 2 = 6 pairs; a final year before the initial
    // one leaves the loops empty.
    const int total = (p.anoFinal - p.anoInicial + 1) * int(p.receitas.size());
    // The table emptied and filled in one transaction, filled again whole
    // when it loses to another workstation's.
    r.erro = ExecutaTransacao([&] {
        // Zeroed on every attempt, so a transaction run again after losing does not add its rows
        // twice.
        r.linhas = 0;
        ExecutaOuFalha(QStringLiteral("delete from TbParVencidos"));
        int feitos = 0;
        for (int ano = p.anoInicial; ano <= p.anoFinal; ++ano) {
            for (const QString& item : p.receitas) {
                // Per DAM, the rows valid for payment: with nothing paid that
                // is the single payment, not also the instalments that would
                // replace it (the same debt twice); with the single payment
                // paid, none.
                QString sql = QStringLiteral(
                    "insert into TbParVencidos (Contribuinte, Imovel, Dam, Parcela, Vencimento, Valor, "
                    "ValorNInscrito, ValorInscrito, QtdDiasAtrazo, Receita) "
                    "select d.Contribuinte, d.Imovel, d.Dam, p.Parcela, p.Vencimento, p.Valor, "
                    "case when ifnull(p.Numero_Livro_Tombo, '') = '' then p.Valor else 0 end, "
                    "case when ifnull(p.Numero_Livro_Tombo, '') = '' then 0 else p.Valor end, "
                    "datediff(") + hoje + QStringLiteral(", p.Vencimento), d.Receita "
                    "from TbDam d join TbParcelasDam p on p.Dam = d.Dam where d.Receita = ") +
                    Aspas(item.left(3)) + QStringLiteral(" and d.AnoRef = ") +
                    Aspas(QString::number(ano).rightJustified(4, QLatin1Char('0')));
                if (p.somenteQuemPagou) sql += QStringLiteral(" and d.Pagou_Parcela > '0'");
                sql += QStringLiteral(
                    " and coalesce(d.Pagou_Parcela, '0') <> '00' and p.ValidoParaPagto = 'S' "
                    "and p.Vencimento is not null and p.Vencimento <= ") + limite +
                    QStringLiteral(" and p.Valor_pago = 0");
                r.linhas += ExecutaOuFalha(sql);
                if (progresso) progresso(++feitos, total);
            }
        }
        return true;
    });
    // The rows counted before a failure were undone with the transaction, so none are reported.
    if (r.erro) r.linhas = 0;
    r.sucesso = !r.erro;
    if (r.sucesso && r.linhas == 0) r.mensagem = TextoNadaVencido();
    return r;
}
