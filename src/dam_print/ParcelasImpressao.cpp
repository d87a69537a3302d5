/*
 * Reads the instalments of one DAM or of a property unit's booklet, turns them into the dialog's
 * choice list, reads a typed choice, and stores the payment days left in the grid. LeParcelasGrade
 * feeds MontaEscolhas and the grid; EscolhaParcelas decides which rows the choice reaches;
 * DatasDaGrade turns the grid's text into days, which GravaDatasPagamento writes in one
 * transaction, rebuilding each written instalment's bar code. CondicaoDamsCarne is the booklet's
 * DAM filter shared by the reading, the existence test and the print.
 */
#include "ParcelasImpressao.h"

#include "core/Conexao.h"
#include "core/ContextoDaSessao.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Transacao.h"
#include "tax_engine/CodigoBarras.h"

#include <QSet>

OrigemParcelas OrigemParcelas::doDam(const QString& dam) {
    OrigemParcelas o;
    o.dam = dam.trimmed();
    return o;
}

OrigemParcelas OrigemParcelas::doCarne(const QString& imovel, const QString& exercicio, bool taxas) {
    OrigemParcelas o;
    o.carne = true;
    o.imovel = imovel.trimmed();
    o.exercicio = exercicio.trimmed();
    o.taxas = taxas;
    return o;
}

QString CondicaoDamsCarne(const OrigemParcelas& origem, const QString& alias) {
    // An empty alias leaves the columns unqualified.
    const QString a = alias.isEmpty() ? QString() : alias + '.';
    QString c = a + QStringLiteral("Imovel = ") + Aspas(origem.imovel) + QStringLiteral(" and ") + a +
                QStringLiteral("Exercicio = ") + Aspas(origem.exercicio);
    // Without the fees no revenue is tested, so any DAM of the unit in the exercise belongs to the
    // booklet.
    if (origem.taxas)
        c += QStringLiteral(" and ") + a + QStringLiteral("Receita in (") + Aspas(ReceitaIptu) + ',' +
             Aspas(ReceitaTrl) + ',' + Aspas(ReceitaTcl) + ',' + Aspas(ReceitaTlp) + ')';
    return c;
}

QVector<ParcelaGrade> LeParcelasGrade(const OrigemParcelas& origem) {
    QString sql = QStringLiteral(
        "select p.Dam, p.Parcela, p.Data_Para_Pagamento, p.Vencimento, p.Data_Pagamento, p.ValidoParaPagto, "
        "p.Valor_pago from TbParcelasDam p where ");
    if (origem.carne) {
        // The booklet's instalments are those of its DAMs: the revenue
        // condition applies to the DAM, as the booklet's existence test asks.
        sql += QStringLiteral("p.Dam in (select d.DAM from TbDam d where ") + CondicaoDamsCarne(origem, QStringLiteral("d")) +
               QStringLiteral(")");
    } else {
        sql += QStringLiteral("p.Dam = ") + Aspas(origem.dam);
    }
    // Ordering by DAM and then instalment, "00" comes before "01" within each DAM, which the walk
    // in MontaEscolhas follows.
    const Recordset rs = LeConsulta(sql + QStringLiteral(" order by p.Dam, p.Parcela"));
    QVector<ParcelaGrade> r;
    r.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i) {
        ParcelaGrade p;
        p.dam = rs.texto(i, QStringLiteral("Dam"));
        p.parcela = rs.texto(i, QStringLiteral("Parcela"));
        p.dataParaPagamento = rs.valor(i, QStringLiteral("Data_Para_Pagamento")).toDate();
        p.vencimento = rs.valor(i, QStringLiteral("Vencimento")).toDate();
        p.dataPagamento = rs.valor(i, QStringLiteral("Data_Pagamento")).toDate();
        // Anything but "S" after trimming counts as not valid for payment.
        p.validoParaPagto = rs.texto(i, QStringLiteral("ValidoParaPagto")).trimmed() == QLatin1String("S");
        const QVariant pago = rs.valor(i, QStringLiteral("Valor_pago"));
        // A null amount leaves valorPago empty; a value Decimal cannot read becomes a default
        // Decimal.
        if (!pago.isNull()) p.valorPago = Decimal::leSql(pago).value_or(Decimal());
        r << p;
    }
    return r;
}

EscolhasParcelas MontaEscolhas(const QVector<ParcelaGrade>& parcelas) {
    EscolhasParcelas r;
    // No rows give an empty list, without even "Só Parcelas".
    if (parcelas.isEmpty()) return r;
    r.itens << QStringLiteral("Só Parcelas");
    auto oferece = [&r](const QString& item) {
        if (!r.itens.contains(item)) r.itens << item;
    };
    QStringList dams;
    for (const ParcelaGrade& p : parcelas) {
        if (!dams.contains(p.dam)) dams << p.dam;
        const bool unica = p.parcela == QLatin1String("00");
        // A single payment that is both paid and valid is marked here and cleared on the next
        // branch in the same pass, so it is not counted as paid in full.
        if (unica && p.valorPago && Decimal() < *p.valorPago && !r.damsQuitados.contains(p.dam)) r.damsQuitados << p.dam;
        if (unica && p.validoParaPagto) {
            oferece(QStringLiteral("Única"));
            r.damsQuitados.removeAll(p.dam);
        } else if (!unica && p.valorPago && p.valorPago->isZero()) {
            oferece(p.parcela);
        }
    }
    // Counts distinct DAMs: two DAMs with one paid in full give false.
    r.unicaPaga = !r.damsQuitados.isEmpty() && r.damsQuitados.size() == dams.size();
    return r;
}

EscolhaParcelas EscolhaParcelas::le(const QString& texto) {
    EscolhaParcelas e;
    const QString t = texto.trimmed();
    // Only the keywords are compared in capitals; a number keeps the trimmed text as typed.
    const QString m = t.toUpper();
    if (t.isEmpty()) e.tipo = Nenhuma;
    else if (m == QLatin1String("TODAS")) e.tipo = Todas;
    else if (m == QStringLiteral("SÓ PARCELAS")) e.tipo = SoParcelas;
    else if (m == QStringLiteral("ÚNICA")) e.tipo = Unica;
    else {
        e.tipo = Numero;
        e.numero = t;
    }
    return e;
}

bool EscolhaParcelas::alcanca(const QString& parcela) const {
    switch (tipo) {
    case Nenhuma: return false;
    case Todas: return true;
    case SoParcelas: return parcela != QLatin1String("00");
    case Unica: return parcela == QLatin1String("00");
    case Numero: return parcela == numero;
    }
    return false;
}

QVector<DataEscolhida> DatasDaGrade(const QVector<LinhaDatas>& linhas, const QDate& hoje) {
    QVector<DataEscolhida> r;
    for (const LinhaDatas& l : linhas) {
        // A paid row is skipped even if its cell holds a date.
        if (l.parcela.paga()) continue;
        // Text that LeData cannot read as a date is skipped without a warning.
        const std::optional<QDate> d = LeData(l.pagarDia.trimmed());
        if (!d) continue;
        // With today 10/05/2024, a typed 01/05/2024 is stored as 10/05/2024; a later day is kept.
        r << DataEscolhida{l.parcela.dam, l.parcela.parcela, *d < hoje ? hoje : *d};
    }
    return r;
}

DatasGravadas GravaDatasPagamento(const QVector<DataEscolhida>& datas) {
    // Nothing to store returns success without opening a transaction.
    if (datas.isEmpty()) {
        DatasGravadas r;
        r.sucesso = true;
        return r;
    }
    const DatasGravadas gravadas = ExecutaTransacao([&]() -> DatasGravadas {
        DatasGravadas r;  // afresh on each run
        for (const DataEscolhida& d : datas) {
            // Only the instalment the row belongs to, and only while nobody has
            // paid it since the grid was loaded.
            const int n = ExecutaOuFalha(QStringLiteral("update TbParcelasDam set Data_Para_Pagamento = ") +
                                         Aspas(FormataDataSql(d.data)) + QStringLiteral(" where Dam = ") + Aspas(d.dam) +
                                         QStringLiteral(" and Parcela = ") + Aspas(d.parcela) +
                                         QStringLiteral(" and coalesce(Valor_pago, 0) = 0"));
            // A day already stored changes no row but still gets its code rebuilt:
            // the amounts may have changed since.
            const bool aberta =
                n > 0 || !LeConsulta(QStringLiteral("select Parcela from TbParcelasDam where Dam = ") + Aspas(d.dam) +
                                     QStringLiteral(" and Parcela = ") + Aspas(d.parcela) +
                                     QStringLiteral(" and coalesce(Valor_pago, 0) = 0"))
                               .vazio();
            // An instalment paid since the grid was loaded is neither counted nor given a new
            // code.
            if (!aberta) continue;
            const ResultadoCodigoBarras c = GeraCodigoBarras(ContextoTributarioDaSessao(), d.dam, d.parcela);
            r.avisos.junta(c.avisos);
            // Counted even when the bar code only returned warnings.
            ++r.gravadas;
        }
        r.sucesso = true;
        return r;
    });
    Transacao::falhaSe(gravadas.erro);  // a database error throws
    return gravadas;
}

bool TemDamsCarne(const OrigemParcelas& origem) {
    // Stops at the first DAM found, since only existence matters.
    return !LeConsulta(QStringLiteral("select d.DAM from TbDam d where ") + CondicaoDamsCarne(origem, QStringLiteral("d")) +
                       QStringLiteral(" limit 1"))
                .vazio();
}
