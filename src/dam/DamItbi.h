#pragma once
// The two DAMs of a property-transfer declaration: the ITBI DAM, for the tax
// under the ITBI revenue (ReceitaItbi), and the fee DAM, for the act the
// system parameters name for ITBI fees (TbEmpresa.AtoTaxaITBI) with a line
// per further revenue of that act. Each has one single payment "00", due on
// the due date moved to a working day, charged to the buyer or the seller.
//
// The declaration form hands the declaration's values; the writer prices the
// fee and its lines and writes the DAM, with the form's own marks (the
// number and due date written into TbItbi), in one transaction. Nothing is
// shown: the outcome says what happened, with the exact texts.

#include "DamAto.h"
#include "GravacaoDam.h"

#include "core/Decimal.h"

#include <QDate>
#include <QString>

enum class TipoDamItbi {
    Itbi,    // the tax
    Taxas,   // the inspection fee
};

struct EntradaDamItbi {
    TipoDamItbi tipo = TipoDamItbi::Itbi;
    QString declaracao;          // the declaration number
    QString pagador;             // the taxpayer who pays: the buyer or the seller, as the form's option says
    QString imovel;              // the declaration's property unit
    QString nomeAdquirente;      // the buyer's name, for the observation
    QDate vencimento;            // the due date as typed (the header keeps it)
    QDate emissao;               // the reference period: issue ...
    QDate validade;              // ... and validity dates
    Decimal base1;               // the two bases of the assessment and their rates
    Decimal aliquota1;
    Decimal base2;
    Decimal aliquota2;
    Decimal valorItbi;           // the tax, to cents (the ITBI DAM)
    QDate dataInclusao;          // the declaration's audit data; invalid: today
    QString usuarioInclusao;     // names, cut to 11 characters
    QString usuarioAlteracao;    // empty for a declaration never altered
    QString ato;                 // the fee's act; empty: the parameter AtoTaxaITBI
    // The declaration form's marks, run in the DAM's transaction with its number.
    ComplementoDam complemento;
};

// "Não foi possível gerar o DAM. Entre na parametrização do Sistema e
// Informe o Código da Receita de ITBI"
QString TextoReceitaItbiAusente();
// "... Informe o ATO que está relacionado as taxas para emissão do ITBI"
QString TextoAtoTaxaItbiAusente();
// The tax or the fee priced at 0,00 or below: what to fill in or check.
QString TextoItbiSemValor(TipoDamItbi tipo);
// "Informe quem irá pagar o ITBI!" / "Informe quem irá pagar a taxa!"
QString TextoSemPagadorItbi(TipoDamItbi tipo);

// Issues one DAM of the declaration under a new number. The fee's main value
// is the act's main revenue by its formula on base 0, quantity 1 and rate
// 100 when the act's IgnorarFormula is "0", otherwise the act's fixed value
// x the fiscal unit of the month; its lines are priced on the same base.
// Refused, leaving
// nothing written and no number drawn: no ITBI revenue configured or no fee
// act (AtoInexistente), nobody to pay (SemPagador), a DAM of nothing to pay
// (ValorInvalido, TextoItbiSemValor), no due date
// (Vencimentos), a fiscal unit needed and missing (SemUfm), no right to
// include on FrmItbiZeva (SemDireito), a refusal of the complement. On
// success: dam, valorPrincipal (the tax or the fee's main value), total, the
// single payment's due date (vencimento) and the engine's warnings.
ResultadoDam EmiteDamItbi(const EntradaDamItbi& entrada);
