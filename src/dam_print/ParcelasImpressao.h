#pragma once
// The instalments the DAM print dialog works on, without its screen: where
// they come from (one DAM, or the booklet of a property unit in an
// exercise), the choice list they give, which of them a choice reaches, and
// the payment dates the clerk chose, stored with their new bar codes.
//
// Nothing here shows a message or touches a widget: the print dialog
// (FrmImpDam) shows what comes back.

#include "core/Avisos.h"
#include "core/Desfecho.h"
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// Where the instalments come from.
struct OrigemParcelas {
    bool carne = false;   // the booklet of a unit, else one DAM
    QString dam;          // one DAM
    QString imovel;       // the booklet's unit (CCI)
    QString exercicio;    // the booklet's exercise
    bool taxas = true;    // the booklet covers the three property fees as well as the IPTU

    static OrigemParcelas doDam(const QString& dam);
    static OrigemParcelas doCarne(const QString& imovel, const QString& exercicio, bool taxas);
};

// The booklet's DAMs as a condition on TbDam under the given alias ("d"):
// the unit and the exercise, and, with the fees, the IPTU and the three fee
// revenues of the parameters. Values go through the quoting helper.
QString CondicaoDamsCarne(const OrigemParcelas& origem, const QString& alias);

// One instalment as the payment-date grid shows it.
struct ParcelaGrade {
    QString dam;
    QString parcela;              // "00" is the single payment
    QDate vencimento;
    QDate dataParaPagamento;
    QDate dataPagamento;          // invalid while unpaid
    bool validoParaPagto = false; // ValidoParaPagto = "S"
    std::optional<Decimal> valorPago;  // nothing when null
    bool paga() const { return dataPagamento.isValid(); }
};

// The instalments of the origin, one DAM after the other, each in its
// instalment order. A database error throws ErroExecucao.
QVector<ParcelaGrade> LeParcelasGrade(const OrigemParcelas& origem);

// The choice list the instalments give, and whether the single payment
// counts as paid. Walking each DAM's rows in order: a "00" with an amount
// paid marks the DAM as paid in full; a "00" valid for payment offers
// "Única" and clears the mark; any other unpaid instalment (amount paid 0)
// offers its number. The list starts with "Só Parcelas"; an entry already
// offered (the booklet's DAMs share their numbers) is not repeated. No rows:
// no list. The single payment counts as paid when every DAM listed is paid
// in full; a booklet with some such DAMs prints the others.
struct EscolhasParcelas {
    QStringList itens;
    QStringList damsQuitados;  // DAMs paid in full by their single payment
    bool unicaPaga = false;
};
EscolhasParcelas MontaEscolhas(const QVector<ParcelaGrade>& parcelas);

// A choice of instalments as typed or picked: "Todas", "Só Parcelas",
// "Única" (compared in capitals) or an instalment number, compared exactly
// as written ("01", not "1"). A blank choice reaches nothing.
struct EscolhaParcelas {
    enum Tipo { Nenhuma, Todas, SoParcelas, Unica, Numero };
    Tipo tipo = Nenhuma;
    QString numero;
    static EscolhaParcelas le(const QString& texto);
    bool alcanca(const QString& parcela) const;
};

// A payment day chosen for one instalment.
struct DataEscolhida {
    QString dam;
    QString parcela;
    QDate data;
    bool operator==(const DataEscolhida& o) const { return dam == o.dam && parcela == o.parcela && data == o.data; }
};

// One row of the grid: the instalment and the text of its "Pagar Dia:" cell
// as the clerk left it.
struct LinhaDatas {
    ParcelaGrade parcela;
    QString pagarDia;
};

// The days to store: every unpaid row whose "Pagar Dia:" holds a date, in
// the grid's order; a day before today becomes today.
QVector<DataEscolhida> DatasDaGrade(const QVector<LinhaDatas>& linhas, const QDate& hoje);

// Stores the payment days, each only into its own DAM and instalment and
// only while that instalment is still unpaid, and rebuilds the bar code and
// typeable line of each instalment written. Joins an open transaction (the
// print step writes the dates and the amounts together). Returns the
// instalments written and the bar-code warnings (sucesso); a database error
// throws ErroExecucao.
struct [[nodiscard]] DatasGravadas : Desfecho {
    int gravadas = 0;
};
DatasGravadas GravaDatasPagamento(const QVector<DataEscolhida>& datas);

// True when the booklet has a DAM: the unit holds, in the exercise, a DAM
// of the IPTU or of a fee (any DAM without the fees).
bool TemDamsCarne(const OrigemParcelas& origem);
