#pragma once
// Bringing many instalments up to date at once: the path of every mass caller
// (the debt book, the general debt update, the assessments, the booklet, the
// consultations, and the two wrappers of AuxiliaresDam.h).
//
// The instalments are read in chunks joined with their DAM header, computed
// with the same steps as the single update (CalculaParcela over the run's
// cache), and each chunk is written with one statement (the chunk's rows into
// a temporary table, then one UPDATE joined to it) and committed once. Every
// instalment ends exactly as AtualizaParcela would have left it, cent for
// cent, when called on each in (DAM, instalment) order.

#include "AtualizacaoParcela.h"
#include "CacheTributario.h"

#include "core/Avisos.h"
#include "core/ContextoTributario.h"
#include "core/Desfecho.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

// Which instalments: those of TbParcelasDam (alias p) that satisfy a SQL
// condition built with the quoting helpers ("p.Contribuinte = " + Aspas(x)),
// or the (DAM, instalment) pairs listed ("ÚNICA" stands for "00").
struct SelecaoParcelas {
    QString condicao;
    QList<QPair<QString, QString>> parcelas;
    static SelecaoParcelas porCondicao(const QString& condicao);
    static SelecaoParcelas porLista(const QList<QPair<QString, QString>>& parcelas);
};

struct PedidoAtualizacao {
    SelecaoParcelas selecao;
    QDate dataPagamento;                // the payment date of every instalment...
    bool dataDeCadaParcela = false;     // ...or, when set, each instalment's own stored payment date
    QString imovel;                     // property unit passed with every instalment (lot and punctuality discounts)
    bool recodifica = false;            // also write the bar code and typeable line of the new amounts
    int tamanhoLote = 2000;             // instalments per chunk (and per commit)
};

// What a run of instalment updates did: sucesso once it reached its end.
struct [[nodiscard]] ResumoAtualizacao : Desfecho {
    int lidas = 0;          // instalments passed to the update
    int atualizadas = 0;
    int pagas = 0;          // left as they were: they have a payment notice
    // Instalments left as they were for any other reason (no DAM header, no
    // index of the reference month, missing revenue, ...), to be reported.
    QList<ResultadoAtualizacao> naoAtualizadas;
    // avisos: the warnings of the run, each once, in the order met, for the
    // caller to show after the run.
    bool completo() const { return naoAtualizadas.isEmpty(); }
};

// Brings the selected instalments up to date for the payment date (rates 0,
// as every caller passes) under the context given, reporting the progress
// after each chunk. A mass run passes one cache for all its calls; without
// one the run makes its own. A database error throws ErroExecucao; the chunks
// committed before it stay, the chunk it met is rolled back whole.
ResumoAtualizacao AtualizaParcelasEmLote(const ContextoTributario& contexto, const PedidoAtualizacao& pedido,
                                         CacheTributario* cache = nullptr, const ProgressoMotor& progresso = {});
