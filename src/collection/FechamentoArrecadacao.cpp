/*
 * Reads the period's notices, optionally of one account and one posting code, in date and notice
 * order. A notice with a supervisor is a cashier day and is only listed. Every other notice is
 * closed by FechaAvisoBaixa with its earlier entries deleted, then sorted into closed or failed.
 */
#include "FechamentoArrecadacao.h"

#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"

ResultadoArrecadacao FechaArrecadacao(const FiltroFechamento& filtro, const std::function<void(int, int)>& progresso) {
    QString sql = QStringLiteral("select Aviso, Conta, CodBaixa, Data, UsuarioSupervisor from TbAvisoBaixa where ");
    // Each optional filter ends in " and ", so the date range can always follow it.
    if (!filtro.conta.isEmpty()) sql += QStringLiteral("Conta = ") + Aspas(filtro.conta) + QStringLiteral(" and ");
    if (!filtro.codBaixa.isEmpty())
        sql += QStringLiteral("CodBaixa = ") + Aspas(filtro.codBaixa) + QStringLiteral(" and ");
    sql += QStringLiteral("Data >= ") + Aspas(FormataDataSql(filtro.inicio)) + QStringLiteral(" and Data <= ") +
           Aspas(FormataDataSql(filtro.fim)) + QStringLiteral(" order by Data, Aviso");
    ResultadoArrecadacao r;
    try {
        Recordset rs = LeConsulta(sql);
        r.avisosDoPeriodo = rs.recordCount();
        for (int i = 0; i < rs.recordCount(); ++i) {
            rs.definePosicao(i);
            const QString aviso = rs.texto(QStringLiteral("Aviso")).trimmed();
            if (!rs.nulo(QStringLiteral("UsuarioSupervisor"))) {
                r.diasDeCaixa << aviso;
                continue;
            }
            PedidoFechamento p;
            p.aviso = aviso;
            p.conta = rs.texto(QStringLiteral("Conta")).trimmed();
            p.codBaixa = rs.texto(QStringLiteral("CodBaixa")).trimmed();
            p.data = rs.data(QStringLiteral("Data"));
            p.apagaLancamentos = true;
            const ResultadoFechamento f = FechaAvisoBaixa(p);
            if (f.sucesso)
                r.fechados << aviso;
            else
                r.falhas << AvisoNaoFechado{aviso, f};
            // The total is the row count plus one, so the progress never reaches its end inside
            // the loop; cashier days skip the callback.
            if (progresso) progresso(i + 1, rs.recordCount() + 1);
        }
        r.sucesso = true;
    } catch (const ErroExecucao& e) {
        r.falha(e);
    }
    return r;
}

QString TextoDiaDeCaixaNaoFechado(const QString& aviso) {
    return QStringLiteral("Aviso de recebimento em caixa da coletoria - não fechado: ") + aviso;
}
