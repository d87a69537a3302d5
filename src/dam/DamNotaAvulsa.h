#pragma once
// The DAM of a stand-alone service invoice: the ISS under the main revenue
// of the act the system parameters name for invoices (TbEmpresa.AtoNfAvulsa),
// one revenue line per further revenue of that act (the withheld INSS and
// IRRF among them) and the single payment "00", which carries the ISS plus
// the lines; the header's value is the ISS alone.
//
// The invoice form hands the invoice's values; the writer prices the lines,
// replaces the invoice's earlier DAM when it is being issued again, and
// writes everything, with the form's own marks (the DAM number written into
// TbNfAvulsa), in one transaction. Nothing is shown: the outcome says what
// happened, with the exact texts.

#include "GravacaoDam.h"

#include "core/Decimal.h"

#include <QDate>
#include <QString>

struct EntradaDamNotaAvulsa {
    // The invoice's DAM number: empty for a new invoice (a number is drawn);
    // given, the DAM is issued again under it, replacing the DAM of that
    // number, which must have no payment.
    QString dam;
    QString contribuinte;        // the service provider
    QString notaFiscal;          // the invoice number
    QString mesRef;              // "01" to "12"
    QString anoRef;
    Decimal iss;                 // the ISS to collect, to cents
    Decimal baseCalculo;         // the invoice total, base of the ISS
    Decimal aliquota;            // the ISS rate, per cent
    Decimal reducaoBase;         // the amount deducted from the base
    QDate vencimento;            // invalid: tomorrow, moved to a working day
    QDate emissao;               // the reference period: issue ...
    QDate validade;              // ... and validity dates
    Decimal inss;                // withheld amounts, for the lines of ReceitaInss ...
    Decimal irrf;                // ... and ReceitaIrrf
    QString tomador;             // the service taker's name
    QDate dataInclusao;          // the invoice's audit data; invalid: today
    QString usuarioInclusao;     // empty: CodUsuario
    QString usuarioAlteracao;    // empty for an invoice never altered
    QString ato;                 // the act; empty: the parameter AtoNfAvulsa
    // The invoice form's marks, run in the DAM's transaction with its number.
    ComplementoDam complemento;
};

// "Não foi possível gerar o DAM. Entre na parametrização do Sistema e
// Informe o ATO que está relacionado a emissão de NF Avulsa"
QString TextoAtoNotaAvulsaAusente();
// The ISS and the lines add up to 0,00 or below: what to fill in.
QString TextoNotaAvulsaSemValor();
// "Atenção - O Dam referente a esta NF já foi baixado/pago!"
QString TextoDamNotaAvulsaPago();

// Issues the invoice's DAM. Refused, leaving nothing written and no number
// drawn: no act (AtoInexistente), an act whose main revenue is not a code
// (ReceitaInvalida), a single payment not above 0,00 (ValorInvalido,
// TextoNotaAvulsaSemValor), an earlier DAM of the number given with a payment (Pago),
// a line revenue priced in fiscal units without the month's unit (SemUfm),
// no right to include on FrmNfAvulsa (SemDireito), a refusal of the
// complement. On success: dam, valorPrincipal (the ISS), total (the single
// payment), vencimento (the due date written) and the engine's warnings met
// while pricing the lines (avisos).
ResultadoDam EmiteDamNotaAvulsa(const EntradaDamNotaAvulsa& entrada);
