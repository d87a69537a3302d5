#pragma once
// The work table of the overdue listing (TbParVencidos): emptied and filled
// again with one row per unpaid instalment of the chosen revenues and
// reference years that fell due at least the given number of days ago, at
// its stored nominal value, split into inscribed and not inscribed in the
// debt book. Of each DAM only the rows valid for payment are listed (none
// once its single payment is paid), so a DAM with nothing paid counts its
// single payment and not also the instalments that would replace it.
// Nothing else is changed.
//
// The table is one for every workstation: a rebuild and the print that reads
// it run under the listing's claim (TravaRotina "ParVencidos", which holds on
// a cluster of several servers too), and a second workstation is told the
// listing is in use instead of emptying the first one's rows under its
// report. The rebuild is one transaction, so a failed run leaves the last
// listing whole.

#include "core/Desfecho.h"
#include "core/TravaRotina.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct PedidoVencidos {
    int anoInicial = 0;
    int anoFinal = 0;
    int dias = 60;                 // overdue for at least this many days
    QStringList receitas;          // the revenues chosen (their first three characters are the code)
    bool somenteQuemPagou = false; // only DAMs with some instalment paid
    QDate hoje;                    // today (the limit date is today minus the days)
};

// The progress: (revenue, year) pairs done of the pairs chosen.
using ProgressoVencidos = std::function<void(int feitos, int total)>;

// sucesso when the listing was rebuilt (a listing left empty carries
// TextoNadaVencido in mensagem). Refused, with nothing done and
// TextoListagemEmUso in mensagem, while another workstation holds it (emUso).
struct [[nodiscard]] ResultadoVencidos : Desfecho {
    int linhas = 0;                // rows written
    bool emUso = false;            // another workstation holds the listing
};

// The refusal of a run without a revenue chosen, and the closing text of a
// run that found no overdue instalment.
QString TextoSemReceitaVencidos();
QString TextoNadaVencido();

// "Listing in use": what the form shows when another workstation holds it.
QString TextoListagemEmUso();

// The lock of the listing, for the length of a rebuild and its print.
std::unique_ptr<TravaRotina> TravaListagemVencidos();

// The limit date: today minus the days.
QDate DataLimiteVencidos(const QDate& hoje, int dias);

// Rebuilds the table. The caller holds the lock (trava obtained); without it
// the run refuses with emUso.
ResultadoVencidos BuscaParVencidos(const PedidoVencidos& pedido, const TravaRotina& trava,
                                   const ProgressoVencidos& progresso = {});
