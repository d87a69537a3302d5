/*
 * Computes DAM amounts in Decimal. Calcula sums up to three base, quantity and rate sets after
 * reducing base 1, and CalculaDam first fills those sets from the stored TbDam row.
 * CalculaMultaDam reads one TbParcelasDam instalment, and the TbUFM values of two months when
 * correcting, then hands them to CalculaMultaPura. That function rounds to four places with moeda
 * after each intermediate step, so the order of the steps changes the result.
 */
#include "ValorDam.h"

#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/FormatoSql.h"

namespace {

const Decimal Cem = Decimal(100);

// A base of 0 or less gives 0, and so does a negative quantity or rate, because no branch matches
// it. For example, quantity 2, base 10 and rate 5 give 2 x 10 x 5 / 100 = 1.
Decimal parte(const ConjuntoCalculo& c) {
    const Decimal zero = Decimal(0);
    if (c.base <= zero) return zero;
    if (c.quantidade > zero && c.aliquota == zero) return c.quantidade * c.base;
    if (c.quantidade == zero && c.aliquota > zero) return c.base * c.aliquota / Cem;
    if (c.quantidade > zero && c.aliquota > zero) return c.quantidade * c.base * c.aliquota / Cem;
    return zero;
}

// To four places, halves to the even digit.
Decimal moeda(const Decimal& d) {
    // passo is the raw size of 0.0001. For example, 1.23445 stays 1.2344 because the kept digit 4
    // is even, while 1.23455 becomes 1.2346.
    constexpr int64_t passo = Decimal::Escala / 10000;
    const int64_t bruto = d.raw();
    int64_t q = bruto / passo;
    const int64_t resto = bruto % passo;
    const int64_t metade = passo / 2;
    if (resto > metade || (resto == metade && (q % 2) != 0)) ++q;
    else if (resto < -metade || (resto == -metade && (q % 2) != 0)) --q;
    return Decimal::fromRaw(q * passo);
}

Decimal ufmDoMes(const QDate& data) {
    // The month is padded to two digits, so March is matched as "03". A month with no row gives 0.
    const Recordset rs = LeConsulta(QStringLiteral("select Valor from TbUFM where Exercicio = ") +
                                    Aspas(QString::number(data.year())) + QStringLiteral(" and Mes = ") +
                                    Aspas(QStringLiteral("%1").arg(data.month(), 2, 10, QLatin1Char('0'))));
    return rs.vazio() ? Decimal(0) : moeda(rs.decimal(QStringLiteral("Valor")));
}

}  // namespace

Decimal Calcula(const EntradaValorDam& e) {
    if (!e.formula.isEmpty()) return Decimal(0);
    std::array<ConjuntoCalculo, 3> c = e.conjuntos;
    // Only a positive reduction is applied. For example, base 100 with a reduction of 30 is priced
    // on 70, and a reduction at or above the base makes set 1 count 0.
    if (e.reducaoBase1 > Decimal(0)) c[0].base -= e.reducaoBase1;
    return parte(c[0]) + parte(c[1]) + parte(c[2]);
}

Decimal ValorReducaoBase(const Decimal& base1, const Decimal& percentual) {
    return (base1 * percentual / Cem).arredonda(2);
}

std::optional<Decimal> CalculaDam(const QString& dam) {
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbDam where DAM = ") + Aspas(dam));
    if (rs.vazio()) return std::nullopt;
    EntradaValorDam e;
    // The three sets come from the columns suffixed 1, 2 and 3.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        e.conjuntos[i].base = rs.decimal(QStringLiteral("Base_De_Calc") + n);
        e.conjuntos[i].aliquota = rs.decimal(QStringLiteral("Aliquota_Base_Calc") + n);
        e.conjuntos[i].quantidade = rs.decimal(QStringLiteral("Qtde_Base_Calculo") + n);
    }
    // A null percentage leaves the reduction at its default. Otherwise, for example, 12.5 per cent
    // of base 200 is 25, kept unrounded.
    if (!rs.nulo(QStringLiteral("PercRedBaseCalculo")))
        e.reducaoBase1 = rs.decimal(QStringLiteral("PercRedBaseCalculo")) / Cem * e.conjuntos[0].base;
    return Calcula(e);
}

QString TextoDamNaoCalculado(const QString& dam) {
    return QStringLiteral("ERRO - DAM ") + dam + QStringLiteral(" Não encontrado\rEste DAM não foi calculado corretamente");
}

QString TituloCalculaDam() { return QStringLiteral("Calcula DAM"); }

Decimal CalculaMultaPura(const EntradaMultaDam& e) {
    const Decimal zero = Decimal(0);
    Decimal corrigido = e.valor;
    if (e.atualizar) {
        // The principal is scaled by the ratio of the two months' fiscal units. For example, 100 x
        // 4.20 / 4.00 = 105.
        corrigido = moeda(e.valor * e.ufmReferencia / e.ufmVencimento);
    }
    // The fine applies to the corrected amount, not the principal. For example, 2 per cent of 105
    // is 2.10.
    const Decimal multa = e.multa > zero ? moeda(corrigido * e.multa / Cem) : zero;
    Decimal juros = zero;
    if (e.juros > zero) {
        // daysTo counts from the due date to the reference, so an earlier reference gives a
        // negative count.
        const Decimal dias = Decimal(static_cast<long long>(e.vencimento.daysTo(e.referencia)));
        // The rate is rounded before it is applied. For example, 1 per cent per 30 days over 45
        // days gives a rate of 1.5, and 105 x 1.5 / 100 = 1.575 of interest.
        const Decimal taxa = moeda(e.juros / Decimal(30) * dias);
        juros = moeda(corrigido * taxa / Cem);
    }
    return corrigido + multa + juros;
}

std::optional<Decimal> CalculaMultaDam(const QString& dam, const QString& parcela, const Decimal& multa,
                                       const Decimal& juros, bool atualizar) {
    const Recordset rs =
        LeConsulta(QStringLiteral("select Valor, Vencimento, Data_Para_Pagamento from TbParcelasDam where Dam = ") +
                   Aspas(dam) + QStringLiteral(" and Parcela = ") + Aspas(parcela));
    if (rs.vazio()) return std::nullopt;
    EntradaMultaDam e;
    e.valor = rs.decimal(QStringLiteral("Valor"));
    e.vencimento = rs.data(QStringLiteral("Vencimento"));
    // With no payment date the reference equals the due date, so the interest is 0 and both fiscal
    // units come from the same month.
    e.referencia = rs.nulo(QStringLiteral("Data_Para_Pagamento")) ? e.vencimento : rs.data(QStringLiteral("Data_Para_Pagamento"));
    e.multa = multa;
    e.juros = juros;
    e.atualizar = atualizar;
    // TbUFM is read only when correcting, so without correction the two units stay at their
    // defaults and are never divided.
    if (atualizar) {
        e.ufmReferencia = ufmDoMes(e.referencia);
        e.ufmVencimento = ufmDoMes(e.vencimento);
    }
    return CalculaMultaPura(e);
}
