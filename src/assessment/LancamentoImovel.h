#pragma once
// The mass assessment of a property revenue (the property tax or a property
// fee): one DAM per active unit of the chosen lots, or of one unit, with its
// single payment, its instalments, its bar codes and a line per accessory
// revenue. Plain logic: no message, no widget; the form asks its questions
// (the confirmation, the due dates) before the run and shows the outcome.
//
// One run of a revenue and exercise at a time: a second workstation that
// starts the same run is refused with the name of the one running it; the
// claim is a row of TbTravas, renewed after each block and given up at the
// end (or as soon as the holder's connection is gone).
//
// Reliability: the right to include on the form and the working exercise are
// checked once, before anything is read. A run over lots goes block by block
// of lots in their order; each block is one transaction (the valuation's
// writes, the deletion of the DAMs it replaces, the new headers, instalments
// and lines), retried whole on a deadlock, so a run killed half-way leaves
// whole units only, and running it again under "Alterar se existir" or
// "Incluir novo" completes it without a second DAM for any unit. When the
// server refuses a statement of a block, its units are written again one by
// one: only a unit whose own write fails is left out, rolled back and
// reported, and the others are written.
//
// Performance: a block costs a fixed number of statements, whatever its
// units: the lots, the units, the exemptions, the DAMs to replace, the
// engine's reads for all its units (LeBlocoImoveis), then each table's rows in
// multi-row statements and one commit. The valuation of each unit is the
// engine's own arithmetic, so its amounts are the single-unit run's to the
// cent. Memory holds one block, whatever the size of the register. A
// single-unit run reads and writes its unit as it goes.

#include "EmissaoLancamento.h"

#include "core/Avisos.h"
#include "core/Decimal.h"
#include "core/Rotinas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The number a range box stands for: the digits it begins with (blanks
// before them skipped), 0 for an empty box or one that begins otherwise.
long long ValorNumericoCaixa(const QString& texto);

enum class ParidadeLote { Todos = 0, Pares = 1, Impares = 2 };

// The lots of a run over lots, by their location; bounds included, compared
// as numbers. The district has no upper bound.
struct FaixaLotes {
    bool tudo = false;           // every lot: no range, no parity
    long long distrito = 0;
    long long setorInicial = 0, setorFinal = 0;
    long long quadraInicial = 0, quadraFinal = 0;
    long long logradouroInicial = 0, logradouroFinal = 0;
    long long loteInicial = 0, loteFinal = 0;
    ParidadeLote paridade = ParidadeLote::Todos;
};

struct PedidoLancamentoImovel {
    QString receita;             // the principal revenue, three digits
    QString receita1, formula1;  // accessory revenues and their formulas (empty: none)
    QString receita2, formula2;
    QString exercicio;           // the engine's exercise and the DAM's reference year
    QString mes;                 // the DAM's reference month, two digits
    QString referencia;          // the exercise written into the DAM and its instalments
    QString imovel;              // one unit (CCI); empty or "0": the lots of faixa
    FaixaLotes faixa;
    bool ignorarIsentos = false; // leave out units whose owner is exempt on the first due date
    OpcaoDamExistente opcao = OpcaoDamExistente::AlterarSeExistir;
    int qtdParcelas = 1;         // 1: the single payment only
    QDate vencimento;            // due date of the single payment and of instalment 1
    QString diaVencimento;       // the due day; empty: the day of vencimento
    QVector<QDate> vencimentos;  // due dates of instalments 1 to N when N is above 1
    QString nomeForm = QStringLiteral("FrmLanI");
};

// The location of a lot as stored (what a single-unit run shows in the form).
struct LocalizacaoLote {
    QString distrito, setor, quadra, logradouro, numeroLote;
};

struct ResultadoLancamentoImovel : ResultadoEmissao {
    std::optional<LocalizacaoLote> localizacao;   // single-unit run: the unit's lot
};

// The texts of the outcome.
namespace TextosLancamento {
QString SemImoveis();                           // "Não existem imoveis que satisfaçam a condição"
// "Término do Processamento\r<n> imóvel processado." / "imóveis processados."
// (none: "0 imóvel processado.")
QString Termino(int quantidade);
QString Recusadas(const QVector<SujeitoSemDam>& recusadas);
}  // namespace TextosLancamento

// Runs the assessment. The progress goes over the lots of the selection.
// Nothing is thrown: a database error outside a unit ends the run with its
// text in mensagem.
ResultadoLancamentoImovel LancaTribImovel(const PedidoLancamentoImovel& pedido,
                                          const Rotinas::Progresso& progresso = {});
