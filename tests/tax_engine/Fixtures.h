/*
 * Writes test rows straight into the database with TestDb::executa and reads instalment columns
 * back through Recordset. Each row kind is a struct of strings with working defaults, and an
 * insere overload turns it into one insert statement. Text values go through q; numeric ones go in
 * unquoted, so they must already be SQL numbers such as "2.5". The defaults link up: Receita, Dam
 * and Parcela all name revenue "101", and Dam and Parcela share DAM "00000001" and taxpayer
 * "000001". One default of each therefore gives the engine a complete instalment to price.
 */
#pragma once
// Rows of the test database for the engine's tests: revenues, formulas,
// monthly values, DAMs and instalments, with sensible defaults that each
// test changes where it matters.

#include "core/Conexao.h"
#include "core/Decimal.h"
#include "support/TestDb.h"

#include <QString>
#include <QStringList>

namespace Fixture {

// A null QString becomes the SQL word null. Any other string, empty ones included, is written
// between single quotes as it stands.
inline QString q(const QString& t) { return t.isNull() ? QStringLiteral("null") : QLatin1Char('\'') + t + QLatin1Char('\''); }

// One row of TbReceitas. The engine tests pair atualizar "1" with correction by the UFM and "2"
// with correction by the index. A revenue left at the default "3" is the one
// CorrecaoPeloIndiceESemCorrecao expects to get no correction.
struct Receita {
    QString receita = QStringLiteral("101");
    QString formula = QStringLiteral("");
    QString formulaAtu = QStringLiteral("");
    QString atualizar = QStringLiteral("3");
    QString quantidadeUfm = QStringLiteral("0");
    QString periodo = QStringLiteral("4");
    // first day, last day, fine %, interest % of the bands
    QStringList faixa1{QStringLiteral("1"), QStringLiteral("30"), QStringLiteral("2"), QStringLiteral("1")};
    // Between them the default bands cover days 1 to 9999: a 2 % fine up to day 30, a 10 % fine
    // from day 31, and 1 % interest in both. The third band is all zeros.
    QStringList faixa2{QStringLiteral("31"), QStringLiteral("9999"), QStringLiteral("10"), QStringLiteral("1")};
    QStringList faixa3{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    QString descVencto = QStringLiteral("0"), descMuro = QStringLiteral("0"), descCalcada = QStringLiteral("0"),
            descAdimplencia = QStringLiteral("0");
};

// Builds the column list and the value list side by side, so the twelve fixed columns and the
// three band groups stay aligned. The description and abbreviation come from the code: revenue
// "105" is written as 'RECEITA 105' and 'R105'.
inline void insere(const Receita& r) {
    const QStringList f[3] = {r.faixa1, r.faixa2, r.faixa3};
    QString cols = QStringLiteral("Receita, Descricao, Sigla, Formula, FormulaAtu, Atualizar, QuantidadeUFM, Periodo, "
                                  "DescontoVencto, DescontoMuro, DescontoCalcada, DescontoAdimplencia");
    // QuantidadeUFM and the four discount percentages are written unquoted; a null quantidadeUfm
    // becomes null.
    QString vals = q(r.receita) + QStringLiteral(", 'RECEITA ") + r.receita + QStringLiteral("', 'R") + r.receita +
                   QStringLiteral("', ") + q(r.formula) + ", " + q(r.formulaAtu) + ", " + q(r.atualizar) + ", " +
                   (r.quantidadeUfm.isNull() ? QStringLiteral("null") : r.quantidadeUfm) + ", " + q(r.periodo) + ", " +
                   r.descVencto + ", " + r.descMuro + ", " + r.descCalcada + ", " + r.descAdimplencia;
    // Band n adds Faixa_I_n, Faixa_F_n, Aliquota_Multa_Fn and Aliquota_Juros_Fn, plus its strings
    // joined in that order. Each band list must therefore hold exactly four entries, or the column
    // and value counts differ.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        cols += QStringLiteral(", Faixa_I_") + n + QStringLiteral(", Faixa_F_") + n + QStringLiteral(", Aliquota_Multa_F") +
                n + QStringLiteral(", Aliquota_Juros_F") + n;
        vals += ", " + f[i].join(QStringLiteral(", "));
    }
    TestDb::executa(QStringLiteral("insert into TbReceitas (") + cols + QStringLiteral(") values (") + vals + ')');
}

// The description is derived from the code, as "FORMULA 008". The interna flag is stored as given;
// the tests pass "0" or "1".
inline void formula(const QString& codigo, const QString& interna) {
    TestDb::executa(QStringLiteral("insert into TbFormulas (Formula, Descricao, Interna) values (") + q(codigo) +
                    QStringLiteral(", 'FORMULA ") + codigo + QStringLiteral("', ") + q(interna) + ')');
}

// One monthly value keyed by year and month text. valor is unquoted and must be a SQL number.
inline void ufm(const QString& exercicio, const QString& mes, const QString& valor) {
    TestDb::executa(QStringLiteral("insert into TbUFM (Exercicio, Mes, Valor) values (") + q(exercicio) + ", " + q(mes) +
                    ", " + valor + ')');
}

inline void indice(const QString& exercicio, const QString& mes, const QString& valor) {
    TestDb::executa(QStringLiteral("insert into TbIndice (Exercicio, Mes, Valor) values (") + q(exercicio) + ", " +
                    q(mes) + ", " + valor + ')');
}

// One TbDam header. Its mesRef "01" is the reference month whose UFM and index values the engine
// tests set.
struct Dam {
    QString dam = QStringLiteral("00000001");
    QString contribuinte = QStringLiteral("000001");
    QString imovel = QStringLiteral("");
    QString receita = QStringLiteral("101");
    QString exercicio = QStringLiteral("2024");
    QString anoRef = QStringLiteral("2024");
    QString mesRef = QStringLiteral("01");
    QString dataLancamento = QStringLiteral("2024-01-15");
};

// Qtd_Parcelas and Valor are always written as 1 and 0, however many instalments the test inserts.
inline void insere(const Dam& d) {
    TestDb::executa(QStringLiteral("insert into TbDam (DAM, Contribuinte, Imovel, Receita, Exercicio, AnoRef, MesRef, "
                                   "Data_Lancamento, Qtd_Parcelas, Valor) values (") +
                    q(d.dam) + ", " + q(d.contribuinte) + ", " + q(d.imovel) + ", " + q(d.receita) + ", " +
                    q(d.exercicio) + ", " + q(d.anoRef) + ", " + q(d.mesRef) + ", " + q(d.dataLancamento) +
                    QStringLiteral(", 1, 0)"));
}

// By default, instalment "00" of 100.00, due 2024-03-10, with its payment date equal to the due
// date, valid for payment, unpaid, and with no charges.
struct Parcela {
    QString dam = QStringLiteral("00000001");
    QString parcela = QStringLiteral("00");
    QString contribuinte = QStringLiteral("000001");
    QString imovel = QStringLiteral("");
    QString receita = QStringLiteral("101");
    QString valor = QStringLiteral("100.00");
    QString vencimento = QStringLiteral("2024-03-10");
    QString dataPagamento = QStringLiteral("2024-03-10");
    QString aviso = QStringLiteral("");
    QString valido = QStringLiteral("S");
    QString valorPago = QStringLiteral("0");
    // The four entries fill Valor_Desconto1 to Valor_Desconto4 in order. A null dataDesconto
    // writes Data_Desconto as null.
    QStringList descontos{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    QString dataDesconto;  // null
    QString correcao = QStringLiteral("0"), multa = QStringLiteral("0"), juros = QStringLiteral("0");
};

// Exercicio is always '2024'. Aliquota_Multa, Aliquota_Juros and Perc_Atualizacao_Monetaria start
// at 0, so what the tests read back is what the engine wrote.
inline void insere(const Parcela& p) {
    TestDb::executa(
        QStringLiteral("insert into TbParcelasDam (Dam, Parcela, Contribuinte, Imovel, Exercicio, Receita, Valor, "
                       "Vencimento, Data_Para_Pagamento, Aviso, ValidoParaPagto, Valor_pago, Valor_Atualizacao_Monetaria, "
                       "Valor_Multa, Valor_Juros, Aliquota_Multa, Aliquota_Juros, Perc_Atualizacao_Monetaria, "
                       "Valor_Desconto1, Valor_Desconto2, Valor_Desconto3, Valor_Desconto4, Data_Desconto) values (") +
        q(p.dam) + ", " + q(p.parcela) + ", " + q(p.contribuinte) + ", " + q(p.imovel) + QStringLiteral(", '2024', ") +
        q(p.receita) + ", " + p.valor + ", " + q(p.vencimento) + ", " + q(p.dataPagamento) + ", " + q(p.aviso) + ", " +
        q(p.valido) + ", " + p.valorPago + ", " + p.correcao + ", " + p.multa + ", " + p.juros + QStringLiteral(", 0, 0, 0, ") +
        p.descontos.join(QStringLiteral(", ")) + ", " + q(p.dataDesconto) + ')');
}

// One column of one instalment.
inline QVariant campoParcela(const QString& dam, const QString& parcela, const QString& campo) {
    // The column name is spliced into the select and then read back by that name, so campo must be
    // a plain column name.
    Recordset rs(QStringLiteral("select ") + campo + QStringLiteral(" from TbParcelasDam where Dam = ") + q(dam) +
                 QStringLiteral(" and Parcela = ") + q(parcela));
    // A missing row gives an invalid QVariant; toDate() and toString() turn it into an invalid
    // date or an empty string.
    return rs.vazio() ? QVariant() : rs.valor(campo);
}
inline Decimal valorParcela(const QString& dam, const QString& parcela, const QString& campo) {
    // A null or unreadable value reads as Decimal(), so a missing row, a null column and a zero
    // compare equal.
    return Decimal::leSql(campoParcela(dam, parcela, campo)).value_or(Decimal());
}
inline int conta(const QString& sqlCount) {
    Recordset rs(sqlCount);
    // Reads the first column of the first row by its own name; -1 means the query returned no row.
    return rs.vazio() ? -1 : int(rs.valor(0, rs.campos().value(0)).toLongLong());
}

}  // namespace Fixture
