/*
 * Brings the open instalments of a set of taxpayers up to a payment date, the set given as a SQL
 * subquery of taxpayer codes. Atualiza counts the set first and runs the batch update only when it
 * is not empty, catching database errors into the result. The two entry points differ only in the
 * set and the date, and TextoFimAtualizacao turns the result into the closing message.
 */
#include "AtualizacaoDivida.h"

#include "core/Conexao.h"
#include "core/ContextoDaSessao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"

namespace {

ResultadoAtualizacaoDivida Atualiza(const QString& contribuintes, const QDate& data, const ProgressoMotor& progresso) {
    ResultadoAtualizacaoDivida r;
    try {
        // The subquery is wrapped as a derived table so any select of codes can be counted.
        r.contribuintes = int(LeConsulta(QStringLiteral("select count(*) as N from (") + contribuintes +
                                         QStringLiteral(") c"))
                                  .inteiro(QStringLiteral("N")));
        if (r.contribuintes > 0) {
            PedidoAtualizacao pedido;
            // Blank and "0" taxpayer codes are left out even when the subquery returns them.
            pedido.selecao = SelecaoParcelas::porCondicao(
                QStringLiteral("p.Contribuinte <> '' and p.Contribuinte <> '0' and p.Contribuinte in (") +
                contribuintes + ')');
            pedido.dataPagamento = data;
            r.resumo = AtualizaParcelasEmLote(ContextoTributarioDaSessao(), pedido, nullptr, progresso);
            r.avisos = r.resumo.avisos;
        }
        r.sucesso = true;
    } catch (const ErroExecucao& e) {
        r.falha(e);
    }
    return r;
}

}  // namespace

ResultadoAtualizacaoDivida AtualizaDividaGeral(const QDate& dataPagamento, const ProgressoMotor& progresso) {
    return Atualiza(QStringLiteral("select CodPessoa from TbPessoas"), dataPagamento, progresso);
}

ResultadoAtualizacaoDivida AtualizaDividaIptu(const QString& ano, const ProgressoMotor& progresso) {
    // The debt is brought to 31 December of the year; text that is not a number gives year 0,
    // which QDate treats as invalid.
    const QDate fim(ano.toInt(), 12, 31);
    return Atualiza(QStringLiteral("select distinct Contribuinte from TbDam where Receita = '001' and Exercicio = ") +
                        Aspas(ano) + QStringLiteral(" and AnoRef = ") + Aspas(ano) +
                        QStringLiteral(" and Contribuinte is not null"),
                    fim, progresso);
}

QString TextoFimAtualizacao(const ResultadoAtualizacaoDivida& r) {
    // No taxpayers, then no instalments read, then the totals, each message replacing the later
    // ones.
    if (r.contribuintes == 0)
        return QStringLiteral("Nenhum contribuinte cadastrado com débitos a atualizar. Nada foi atualizado.");
    if (r.resumo.lidas == 0)
        return QStringLiteral("Nenhuma parcela em aberto encontrada para os ") + QString::number(r.contribuintes) +
               QStringLiteral(" contribuinte(s). Nada foi atualizado.");
    return QStringLiteral("Término do processamento") + '\r' + QString::number(r.resumo.atualizadas) +
           QStringLiteral(" parcela(s) atualizada(s) de ") + QString::number(r.contribuintes) +
           QStringLiteral(" contribuinte(s).");
}
