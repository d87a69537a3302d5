#pragma once
// The inscription of overdue unpaid instalments (due before the inscription
// date) in the debt register book: each inscribed instalment gets a page and
// a line of a numbered book, an item row in TbItensLivroTombo (with its
// amounts as they stand), and the book's marks on the instalment itself.
//
// The run is set-oriented: the instalments of each revenue are read in
// chunks in taxpayer order, placed in the book here, and each chunk's items
// and instalment marks are written by two statements in one transaction, so
// an item never exists without its mark nor a mark without its item. The
// marks are conditional (the instalment still unpaid, valid and not
// inscribed), so an instalment posted meanwhile is left out, never inscribed
// twice. A run into a book that already has pages continues after its last
// page, so no inscription number is ever given twice; two workstations never
// number at once (the run's claim, TravaRotina, which holds on a cluster of
// several servers too). A chunk that loses to another workstation's
// transaction is written whole again.

#include "tax_engine/CacheTributario.h"

#include "core/Desfecho.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

struct PedidoLivro {
    QString livro;                 // the book to write into (ten digits)
    QDate dataInscricao;           // only instalments due before it are inscribed
    QDate vencimentoInicial;       // due-date period, both ends included
    QDate vencimentoFinal;
    QString exercicio;             // exercise of the instalments
    QString processo;              // process number of the inscription (at most LarguraProcessoLivro)
    int qtdPaginas = 300;          // page limit of a book opened by the run
    int qtdLinhas = 10;            // line limit of a page
    QStringList receitas;          // the revenues chosen, in the list's order
    bool ignoraImunes = false;
    bool ignoraIsentos = false;
    bool todasReceitas = false;    // stored with the book only
    QString contribuinte;          // empty: the general run; else the individual run of this taxpayer
    bool atualizaAntes = false;    // bring the chosen instalments up to date for the inscription date first
    QString usuario;               // who opened the book (NomeUsuario)
};

// The progress of a run: revenues done of the revenues chosen, and
// instalments examined of the current revenue's.
using ProgressoLivro = std::function<void(int receita, int receitas, int parcela, int parcelas)>;

// sucesso when the run reached its end; a run that inscribed nothing carries
// TextoNadaInscrito in mensagem. Refused, with nothing done and the text in
// mensagem, to a user who may not inscribe (TextoSemDireitoLivro), when a
// filter the run needs is missing (TextoFiltroFaltando), when the process
// number is longer than the book keeps (TextoProcessoLongo) and while another
// workstation is inscribing (TextoLivroEmUso, and emUso); erro
// is the statement that stopped the run (the chunks before it stay). The
// warnings are those of the update asked before the inscription.
struct [[nodiscard]] ResultadoLivro : Desfecho {
    int inscritas = 0;             // items written
    int examinadas = 0;            // instalments read
    QString ultimoLivro;           // the book the run ended in
    QStringList livrosAbertos;     // book rows the run inserted
    bool emUso = false;            // another workstation is inscribing
};

// The filters without which a run cannot select anything: the inscription
// date (only what fell due before it is inscribed), the exercise (four
// digits) and at least one revenue.
enum class FiltroLivro { Nenhum, DataInscricao, Exercicio, Receitas };
FiltroLivro FiltroFaltando(const PedidoLivro& pedido);
// "Informe uma data de inscrição válida" / "Informe o Exercício ..." /
// "Selecione ao menos uma receita ..."; empty for Nenhum.
QString TextoFiltroFaltando(FiltroLivro filtro);
// The closing text of a run that found nothing to inscribe.
QString TextoNadaInscrito();

// The most characters of the process number a book keeps (Num_Processo); a
// run handed a longer one is refused with TextoProcessoLongo and writes
// nothing.
constexpr int LarguraProcessoLivro = 10;
QString TextoProcessoLongo(const QString& processo);

// The text shown when another workstation holds the book.
QString TextoLivroEmUso();

// The screen whose rights guard the book ("FrmLivroTombo"), and its refusal
// "Você não tem acesso a esta opção".
QString NomeFormLivroTombo();
QString TextoSemDireitoLivro();

// Runs one inscription, when the user has the right to include on the
// book's screen (otherwise semDireito, and nothing is read or written).
ResultadoLivro GeraLivro(const PedidoLivro& pedido, const ProgressoLivro& progresso = {});

// The legal basis (TbOrigemCredito) of the revenue in force on the date, as
// text; "" when none covers it or the date is not valid.
QString BuscaOrigemCr(const QString& receita, const QDate& vencimento);

// The number proposed for a new book: the highest plus one, ten digits;
// "0000000001" when there is none.
QString ProximoLivro();

// Book number as stored: ten digits with leading zeros.
QString FormataLivro(long long numero);
// "0000000001.001.01" and "0000000001.001".
QString NumeroInscricao(const QString& livro, int pagina, int linha);
QString NumeroCdam(const QString& livro, int pagina);
