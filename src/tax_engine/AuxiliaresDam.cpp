/*
 * Routines the DAM forms call: two hand a selection of open instalments to the batch update
 * (AtualizaParcelasEmLote) and return its summary, and the rest are read-only queries that each
 * answer one question about a DAM, a revenue, an exemption or an instalment count. Each query
 * quotes its values with Aspas and reads through LeConsulta. Only AlteraDataPagamento writes
 * directly, and it writes before the batch runs so that the batch reads the dates it stored.
 */
#include "AuxiliaresDam.h"

#include "core/Conexao.h"

#include "core/FormatoSql.h"

#include <memory>

ResumoAtualizacao AlteraDataPagamento(const ContextoTributario& contexto, const QString& dam, bool hoje,
                                      const QDate& dataPagamento, const QString& parcela, CacheTributario* cache,
                                      bool recodifica) {
    // A call without a cache gets its own, which the unique_ptr keeps alive until the batch
    // returns.
    std::unique_ptr<CacheTributario> proprio;
    if (!cache) cache = (proprio = std::make_unique<CacheTributario>()).get();

    // Valid for payment and with nothing paid: this one condition limits both the dates written
    // and the instalments handed to the batch.
    const QString abertas = QStringLiteral("p.DAM = ") + Aspas(dam) +
                            QStringLiteral(" and p.ValidoParaPagto = 'S' and p.Valor_pago = 0");
    // The date is stored first because, with dataDeCadaParcela, each instalment is updated for the
    // date held in its own row; an invalid date stores null.
    if (!hoje) {
        ExecutaOuFalha(QStringLiteral("update TbParcelasDam p set p.Data_Para_Pagamento = ") +
                       (dataPagamento.isValid() ? Aspas(FormataDataSql(dataPagamento)) : QStringLiteral("null")) +
                       QStringLiteral(" where ") + abertas +
                       (parcela.isEmpty() ? QString() : QStringLiteral(" and p.Parcela = ") + Aspas(parcela)));
    }
    PedidoAtualizacao pedido;
    // The batch takes every open instalment of the DAM even when one instalment was given, so the
    // others are recalculated for the dates they already hold.
    pedido.selecao = SelecaoParcelas::porCondicao(abertas);
    pedido.dataPagamento = cache->hoje();
    pedido.dataDeCadaParcela = !hoje;
    pedido.recodifica = recodifica;
    return AtualizaParcelasEmLote(contexto, pedido, cache);
}

ResumoAtualizacao AtualizaParcelasEmAberto(const ContextoTributario& contexto, const QString& contribuinte,
                                           const QString& imovel, const QDate& dataPagamento, CacheTributario* cache,
                                           const ProgressoMotor& progresso, bool recodifica) {
    PedidoAtualizacao pedido;
    // A taxpayer of "0" counts as none; with neither a taxpayer nor a unit nothing is read and an
    // empty summary comes back.
    if (!contribuinte.isEmpty() && contribuinte != QLatin1String("0"))
        pedido.selecao = SelecaoParcelas::porCondicao(QStringLiteral("p.Contribuinte = ") + Aspas(contribuinte));
    else if (!imovel.isEmpty())
        pedido.selecao = SelecaoParcelas::porCondicao(QStringLiteral("p.Imovel = ") + Aspas(imovel));
    else
        return {};
    pedido.dataPagamento = dataPagamento;
    // Passed even when selecting by taxpayer, so the unit's lot discounts still apply.
    pedido.imovel = imovel;
    pedido.recodifica = recodifica;
    return AtualizaParcelasEmLote(contexto, pedido, cache, progresso);
}

bool ChecaDamPeriodo(const QString& dam, const QString& contribuinte, const QString& imovel, const QString& receita,
                     const QString& anoRef, const QString& mesRef) {
    const Recordset rec = LeConsulta(QStringLiteral("select Periodo from TbReceitas where Receita = ") + Aspas(receita));
    // Periodo "2" is matched by month and year, "4" by year only; a missing revenue or any other
    // period answers false without a second query.
    const QString periodo = rec.vazio() ? QString() : rec.texto(QStringLiteral("Periodo")).trimmed();
    if (periodo != QLatin1String("2") && periodo != QLatin1String("4")) return false;

    QString sql = QStringLiteral("select Dam from TbDam where ") +
                  (contribuinte.isEmpty() ? QStringLiteral("Imovel = ") + Aspas(imovel)
                                          : QStringLiteral("Contribuinte = ") + Aspas(contribuinte)) +
                  QStringLiteral(" and Receita = ") + Aspas(receita);
    if (periodo == QLatin1String("2")) sql += QStringLiteral(" and MesRef = ") + Aspas(mesRef);
    sql += QStringLiteral(" and AnoRef = ") + Aspas(anoRef);
    // The DAM being checked is left out, so it never matches itself.
    if (!dam.isEmpty()) sql += QStringLiteral(" and Dam <> ") + Aspas(dam);
    return !LeConsulta(sql + QStringLiteral(" limit 1")).vazio();
}

int AjustaQtdParcelas(const ContextoTributario& contexto, int& quantidade, const Decimal& total,
                      const Decimal& valorUfm) {
    if (quantidade < 1) quantidade = 1;
    const Decimal minimo = valorUfm * contexto.minimoParcelaUfm;
    // total / quantidade below the minimum, without dividing.
    if (!(total < minimo * Decimal(quantidade))) return quantidade;
    // Whole instalments of the minimum that the total holds (both in the
    // same fixed scale, so the quotient of the raw values is exact).
    const long long cabem = minimo.isZero() || minimo.isNegative() ? 0 : total.raw() / minimo.raw();
    // Example: with a minimum of 30.00, a total of 100.00 in 5 instalments fails 100.00 >= 150.00,
    // so the count drops to the 3 whole minimums the total holds; a total below one minimum gives
    // 0, raised to 1.
    quantidade = cabem < 1 ? 1 : int(cabem);
    return quantidade;
}

bool TemIsencao(const QString& contribuinte, const QString& receita, const QDate& data, const QString& tipo) {
    const Recordset rs = LeConsulta(
        QStringLiteral("select Tipo, Data_Inicio, Data_Termino from TbIsencao_Imunidade where Contribuinte = ") +
        Aspas(contribuinte) + QStringLiteral(" and Receita = ") + Aspas(receita));
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QDate inicio = rs.valor(i, QStringLiteral("Data_Inicio")).toDate();
        const QDate termino = rs.valor(i, QStringLiteral("Data_Termino")).toDate();
        // Tipo is compared exactly as stored, without trimming; the first covering row ends the
        // search.
        if (rs.texto(i, QStringLiteral("Tipo")) == tipo && inicio.isValid() && termino.isValid() && inicio <= data &&
            data <= termino)
            return true;
    }
    return false;
}

Decimal SomaReceitasDam(const QString& dam, Recordset* linhas) {
    // A line whose revenue was deleted still counts in the total.
    const Recordset rs = LeConsulta(
        QStringLiteral("select A.Receita, B.Descricao as DescReceita, A.Valor as Valor, A.Qtde_Base_Calculo, "
                       "A.Aliquota_Base_Calculo, A.Base_De_Calculo, A.Desc_Base_Calculo "
                       "from TbReceitasDam as A left join TbReceitas as B on A.Receita = B.Receita where A.DAM = ") +
        Aspas(dam));
    Decimal total;
    // A null or unreadable Valor adds zero.
    for (int i = 0; i < rs.recordCount(); ++i) total += Decimal::leSql(rs.valor(i, QStringLiteral("Valor"))).value_or(Decimal());
    // The caller's recordset receives every line read, replacing what it held.
    if (linhas) *linhas = rs;
    return total;
}

bool ChecaLivroTombo(const QString& dam) {
    const Recordset rs =
        LeConsulta(QStringLiteral("select Situacao from TbItensLivroTombo where Dam = ") + Aspas(dam));
    for (int i = 0; i < rs.recordCount(); ++i)
        if (rs.texto(i, QStringLiteral("Situacao")).trimmed() == QLatin1String("1")) return true;
    return false;
}
