#pragma once
// What the consultation of assessments reads: the DAMs of a taxpayer, of a
// property unit or of both together, the instalments of one DAM, and the four
// totals of the selection. One query per list and one for the four totals,
// whatever the number of DAMs and instalments; nothing is added up row by
// row here. A failed query throws ErroExecucao to the form.

#include "core/Conexao.h"
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The selection as the two boxes of the form hold it.
struct SelecaoLancamentos {
    QString contribuinte;  // "" or "0": no taxpayer chosen
    QString imovel;        // "": no unit chosen

    bool temContribuinte() const;
    bool temImovel() const { return !imovel.trimmed().isEmpty(); }
    bool vazia() const { return contribuinte.trimmed().isEmpty() && !temImovel(); }
    // The condition on the DAM header of the alias: its taxpayer when no unit
    // is chosen, its unit when no taxpayer is, both otherwise (and both, with
    // empty codes, when nothing is chosen).
    QString condicao(const QString& alias) const;
};

// The DAM list: DAM, Descricao (of its main revenue), AnoRef, MesRef,
// Imovel, Data_Lancamento, Qtd_Parcelas, Pagou_Parcela; by reference year and
// month, or with reordenar by DAM number, highest first. A DAM whose revenue
// is missing from the register is listed with an empty description.
Recordset LeDamsLancados(const SelecaoLancamentos& selecao, bool reordenar);

// The instalments of the DAM (only those of the unit when one is given), by
// instalment, with Desconto_Total, the sum of the four discounts.
Recordset LeParcelasLancadas(const QString& dam, const QString& imovel);

// The totals of the instalments valid for payment of the selection. The
// updated amount of an instalment is its principal, correction, fine and
// interest less its four discounts; an amount left empty counts as 0, and so
// does a paid amount left empty (the instalment is unpaid).
struct TotaisLancamentos {
    Decimal lancado;   // updated amount of every valid instalment
    Decimal baixado;   // paid amount of the paid ones
    Decimal aPagar;    // updated amount of the unpaid ones
    Decimal vencido;   // of the unpaid ones due before the day
};
TotaisLancamentos SomaLancamentos(const SelecaoLancamentos& selecao, const QDate& hoje);

// The ten highest taxpayer codes, highest first.
QStringList UltimosContribuintes();

// The taxpayer as the consultation shows it: name, and CNPJ for a firm or
// CPF otherwise; a null column stays null.
struct PessoaConsulta {
    QVariant nome;
    QVariant documento;
};
std::optional<PessoaConsulta> LePessoaConsulta(const QString& codigo);

// The codes of the units owned by the taxpayer.
QStringList UnidadesDoContribuinte(const QString& codigo);

// The owner of the unit ("" when none), or nothing when no unit has the code.
std::optional<QString> DonoDaUnidade(const QString& cci);
