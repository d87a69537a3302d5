#pragma once
// The assessment of a revenue of the economic register (the services tax or
// the operating licence fee): one DAM per taxpayer, for one taxpayer or for
// every taxpayer of a collection regime and kind of person, with a line per
// accessory revenue of positive value. Taxpayers without a municipal
// registration, or whose registration was closed, are left out.
//
// Plain logic: no message, no widget. The form asks its questions (the
// confirmation, the due dates) before the run and shows the outcome.
//
// Reliability: the right to include and the input are checked once, before
// anything is read, and the revenue and exercise are claimed as in the
// property run (one workstation at a time). The taxpayers go in blocks in
// the order of their codes, each block priced with the engine's reads done
// at once and written in one transaction (retried whole on a deadlock); when
// the server refuses a statement of a block, its taxpayers are written one
// by one, so only a taxpayer whose own write fails leaves nothing behind and
// is reported, and the others are written.
// Every taxpayer is priced on the declared value given to the run: the
// amount the engine finds for one taxpayer's activities never becomes the
// next one's declared value.

#include "EmissaoLancamento.h"
#include "LancamentoImovel.h"

#include "core/Rotinas.h"

struct PedidoLancamentoEconomico {
    QString contribuinte;     // a taxpayer code; empty or "0": the regime and kind below
    QString regime;           // collection regime (its first character)
    QString natureza;         // kind of person (its first character)
    Decimal valorDeclarado;   // base of the principal revenue
    Decimal aliquotaPrincipal;// the principal revenue's default rate, per cent
    EmissaoDams emissao;      // revenues (up to five accessories), reference, due dates
};

struct ResultadoLancamentoEconomico : ResultadoEmissao {
    // The amount the engine found for the last taxpayer when the principal
    // revenue is priced by the taxpayer's activities, for the form's value
    // box; nothing otherwise, so that an accessory priced so never takes the
    // place of the value declared for the principal.
    std::optional<Decimal> valorAtividade;
};

namespace TextosLancamento {
QString SemContribuintes();                 // "Não existem contribuintes que satisfaçam a condição"
QString TerminoContribuintes(int quantidade);
QString ContribuintesRecusados(const QVector<SujeitoSemDam>& recusados);
}  // namespace TextosLancamento

// Runs the assessment; the progress goes over the selected taxpayers.
// Nothing is thrown: a database error outside a taxpayer ends the run with
// its text in mensagem.
ResultadoLancamentoEconomico LancaImpIss(const PedidoLancamentoEconomico& pedido,
                                         const Rotinas::Progresso& progresso = {});
