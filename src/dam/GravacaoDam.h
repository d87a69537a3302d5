#pragma once
// The writer of the DAM record: the header (TbDam), its instalment rows
// (TbParcelasDam: "00" the single payment with the whole value, "01" to "NN"
// the instalments) with their bar codes and typeable lines, and its extra
// revenue lines (TbReceitasDam).
//
// Every issuing form hands it one plain description of the document (no
// controls) and gets back its outcome. A document is written in one
// transaction or not at all: a refusal (no right, a count or date that cannot
// be used, a paid or filed document) or a database error leaves no row of it,
// and the number drawn for a new DAM goes back to the counter with the rest.
// Nothing here shows a message or asks a question: every refusal comes back
// with the text the user is to see, and the caller asks its questions (the
// confirmation of a deletion, the due dates) before it calls.
//
// A writer called while the caller holds a transaction of its own (a form
// that writes a notice and the DAM that goes with it) joins it: a refusal or
// a failure then leaves the rolling back to the caller.

#include "core/Desfecho.h"
#include "core/Decimal.h"
#include "core/ComandosGravacao.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <optional>

// One calculation base of the header.
struct BaseCalculoDam {
    Decimal valor;
    QString descricao;
    Decimal aliquota;    // per cent
    Decimal quantidade;
};

struct CabecalhoDam {
    // The number. A new DAM with an empty number draws the next one from the
    // counter TbDAM of TbCodigos (8 digits); a number given is used as it is
    // (a document issued again under its own number).
    QString dam;
    QString contribuinte;
    QString imovel;
    QString exercicio;
    QString receita;             // the main revenue, three digits
    QString mesRef;
    QString anoRef;
    int qtdParcelas = 1;         // N: 1 for a single payment only
    Decimal valor;               // the document's value (stored to cents)
    QString diaVencimento;
    QDate dataLancamento;        // invalid: the inclusion date (today when that is invalid too)
    QDate periodoInicial;
    QDate periodoFinal;
    std::array<BaseCalculoDam, 3> bases;
    Decimal percRedBaseCalculo;  // reduction of base 1, per cent (four places)
    QString observacao;
    QDate dataVencimento;        // Data_Vencto: the single payment's due date (required)
    QDate dataInclusao;          // invalid: today
    QString usuarioInclusao;     // empty: CodUsuario
    // Nothing: CodUsuario; a text, even an empty one, as it is (a document
    // issued for a new record no one altered). The alteration date is today.
    std::optional<QString> usuarioAlteracao;
    QString simulacao = QStringLiteral("N");
};

// One extra revenue line.
struct LinhaReceitaDam {
    QString receita;
    Decimal valor;               // the line's value for the whole document
    Decimal quantidade;
    Decimal aliquota;
    Decimal base;
    QString descricaoBase;
    Decimal percReducao;         // four places
    QString formula;             // written only when given (the assessments)
};

// How the value is split into the instalments "01" to "NN".
enum class RateioParcelas {
    // Each instalment the value / N to cents; when they add up to less than
    // the value, the last one takes the shortfall (an excess stays).
    DiferencaNaUltima,
    // Each instalment the value / N to cents, nothing adjusted.
    SemAjuste,
    // Each instalment the value / N to cents; the last one takes the
    // difference either way, so that they add up to the value exactly.
    Exato,
};

struct ParcelasDam {
    // The value of the single payment "00", split into the instalments;
    // nothing: the header's value (the invoice DAM adds its lines here only).
    std::optional<Decimal> total;
    // The due dates of instalments 1 to N when N is above 1 (the single
    // payment falls due on the header's dataVencimento).
    QVector<QDate> vencimentos;
    QString exercicio;           // the rows' Exercicio; empty: the header's
    QString mesCotacao;          // empty: the header's MesRef
    QString anoCotacao;          // empty: the header's AnoRef
    QString usuarioAlteracao;    // empty: the header's
    // The rows' party when it differs from the header's (the agreement's
    // rows keep the consultation's codes); nothing: the header's.
    std::optional<QString> contribuinte;
    std::optional<QString> imovel;
    // The single payment's due date when it differs from the header's
    // Data_Vencto (moved to a working day); invalid: the header's.
    QDate vencimentoUnica;
    // A discount granted on the single payment (Valor_Desconto2); its bar
    // code carries the value less the discount.
    Decimal descontoUnica;
    RateioParcelas rateio = RateioParcelas::DiferencaNaUltima;
    // The amount to pay (APagar) of the instalments "01" to "NN" stays the
    // value / N to cents when the split raises the last one's value to cover
    // the shortfall of the cents (the individual DAM):
    // 100,00 in 3 gives the last a value of 33,34 and an amount to pay of
    // 33,33. Off, or when nothing is raised, each row's amount to pay is its
    // value.
    bool aPagarPelaCota = false;
};

// The amount to pay of instalment "01" onwards of a value split in n,
// given the value the split gave it (see ParcelasDam::aPagarPelaCota).
Decimal APagarDaParcela(const ParcelasDam& parcelas, const Decimal& total, int n, const Decimal& valor);

// What the caller adds to a new document's transaction, once its rows are
// written: its own marks (the settlement of the instalments an agreement
// replaces, the number written back into a declaration). It gets the DAM's
// number; it returns nothing when its statements ran, or the text of a
// refusal. A refusal or an ErroExecucao it throws undoes the whole document.
using ComplementoDam = std::function<std::optional<QString>(const QString& dam)>;

// Runs the statements in order inside the open transaction (the caller's
// marks, built with the number the complement gets). An alteration or
// deletion that must find its row and finds none ends the run with
// TextoRegistroNaoEncontrado(). A database error throws ErroExecucao.
std::optional<QString> ExecutaOperacoesDam(const QVector<OperacaoGravacao>& operacoes);

struct DocumentoDam {
    CabecalhoDam cabecalho;
    QVector<LinhaReceitaDam> receitas;   // written with a new document
    ParcelasDam parcelas;
    // The form whose rights apply, and the refusal texts of the missing
    // right (empty: those of the individual DAM).
    QString nomeForm = QStringLiteral("FrmDamAvulso");
    QString recusaInclusao;
    QString recusaAlteracao;
    // Run by IncluiDam inside the document's transaction, after its rows.
    ComplementoDam complemento;
    // A number given whose document is stored: that document is replaced,
    // deleted in the same transaction with the checks of ExcluiDam (no
    // payment, not filed in court, not in the debt book) but no right to
    // delete asked. Off: a stored number fails on the key.
    bool substitui = false;
};

// What an alteration does with the instalment rows of a document none of
// whose instalments is paid (a document with a payment keeps them all).
enum class AlteracaoParcelas {
    Refaz,      // the rows are deleted and written anew, with the new due dates
    Redivide,   // the rows and their dates stay; their values are split again
};

enum class MotivoDam {
    Nenhum,
    ReceitaInvalida,     // "Informe uma receita valida!"
    SemDireito,          // the user's name, a carriage return, the refusal of the right
    QuantidadeParcelas,  // a count below 1 or above what the due dates hold
    Vencimentos,         // a due date missing or not a date
    SemReferencia,       // the reference month or year missing or not one
    Inexistente,         // no such DAM or instalment
    Pago,                // a paid instalment forbids it
    Ajuizado,            // an instalment is filed in court
    LivroTombo,          // an instalment stands in the active-debt book
    ParcelasMudaram,     // a re-split of rows that no longer match the count
    AtoInexistente,      // the act (or the parameter naming it) is missing
    SemUfm,              // the fiscal unit of the month is missing and the value needs it
    ValorInvalido,       // nothing to pay: the value is missing, zero or below, or the discounts take it all
    SemPagador,          // nobody named to pay
    Denunciado,          // the agreement was already cancelled
    Complemento,         // the caller's own statements refused; mensagem says why
    ErroBanco,           // a database error; everything was rolled back
};

// sucesso when committed. A refusal (nothing kept) has its motivo and the
// text in mensagem (empty for a silent one); a database error is in erro.
// The warnings, in the order the form shows them: first what the issuing
// writers that price revenues met in the tax engine (also after a refusal),
// then, after a save that went through, a bar code that could not be built
// (TituloCodigoBarras) and the rows kept for a paid instalment
// (AltereParcelasRestantes).
struct ResultadoDam : Desfecho {
    MotivoDam motivo = MotivoDam::Nenhum;
    QString dam;                 // the document's number (drawn for a new one)
    // The instalment rows were left as they were because one is paid.
    bool parcelasMantidas = false;
    // Filled by the issuing writers: the main revenue's value, the single
    // payment's value and its due date as written.
    Decimal valorPrincipal;
    Decimal total;
    QDate vencimento;
};

// The texts of the refusals and notices, as the user sees them.
namespace TextosDam {
QString ReceitaInvalida();          // "Informe uma receita valida!"
QString SemAlcadaInclusao();        // "Você não tem alçada para inclusão de DAM"
QString SemAlcadaAlteracao();       // "Você não tem alçada para alterar DAM"
QString SemAlcadaExclusao();        // "Você não tem alçada para excluir DAM"
QString ExistePagamento();          // "Existe pagamento - não posso excluir este DAM"
QString Ajuizado();                 // "Atenção, DAM Ajuizado\rNão é possível excluir"
QString LivroTombo();
QString AltereParcelasRestantes();  // after an alteration that kept paid instalments
QString TituloAlteracaoComParcelaPaga();
QString TituloCodigoBarras();        // "Código de Barras", title of a bar code that could not be built
QString QuantidadeParcelas();       // "Informe a quantidade de parcelas"
QString SemValor();                 // a document whose single payment is not above 0,00
QString SemReferencia();            // a document without its reference month and year
QString ParcelaPaga(const QString& aviso);
}  // namespace TextosDam

// A code of digits only (a DAM, instalment or revenue number).
bool CodigoNumerico(const QString& codigo);

// The reference of a document as it is stored: a month "01" to "12" and a
// year of four digits. Every DAM needs one, whatever its revenue: its
// instalments are brought up to date from the fiscal unit and the index of
// that month.
bool ReferenciaValida(const QString& mes, const QString& ano);

// The value / N of each instalment "01" to "NN" by the rule (pure). Empty for
// N below 2.
QVector<Decimal> RateiaParcelas(const Decimal& total, int quantidade, RateioParcelas rateio);

// Writes a new document: header, its lines, row "00" and rows "01" to "NN"
// with their bar codes, then the caller's complement, all in one
// transaction. Refused before anything is begun (no number drawn) when the
// single payment, or what is left of it after its discount, is not above
// 0,00 (ValorInvalido, TextosDam::SemValor()), and when the header has no
// reference (SemReferencia, TextosDam::SemReferencia()).
// The rights of the form to include apply. On success
// documento.cabecalho.dam holds the number written.
ResultadoDam IncluiDam(DocumentoDam& documento);

// The statements that write a new document under the number given, for a
// caller that runs them inside its own transaction (a mass run): the header,
// the lines and the instalments, each table's rows in one multi-row INSERT,
// the bar codes computed beforehand. Checks nothing (count, dates, rights:
// the caller does). Why a bar code could not be built goes into avisos, once.
QStringList ComandosNovoDam(const DocumentoDam& documento, const QString& dam, QStringList& avisos);

// The rows of several new documents gathered table by table, for a mass run
// that writes a block of documents in a few multi-row INSERTs: junta adds a
// document's header, lines and instalments (as ComandosNovoDam writes them),
// comandos gives the INSERTs, each of at most linhasPorComando rows.
class LinhasNovosDams {
public:
    LinhasNovosDams();
    ~LinhasNovosDams();
    LinhasNovosDams(const LinhasNovosDams&) = delete;
    LinhasNovosDams& operator=(const LinhasNovosDams&) = delete;
    void junta(const DocumentoDam& documento, const QString& dam, QStringList& avisos);
    QStringList comandos(int linhasPorComando = 1000) const;
    bool vazio() const;

private:
    struct Tabelas;
    std::unique_ptr<Tabelas> t_;
};

// Rewrites the header of a stored document (every column, the payment state
// Pagou_Parcela recomputed from its instalments) and, when none of its
// instalments is paid, its instalment rows as asked; the stored lines stay.
// A value not above 0,00 or not above its discount, and a header without
// its reference, are refused as for a new document.
// The rights of the form to alter apply.
ResultadoDam AlteraDam(const DocumentoDam& documento, AlteracaoParcelas parcelas);

// Deletes a document with its instalments and lines; refused for a document
// with a paid instalment, one filed in court or one in the active-debt book.
// A DAM of an agreement revenue (TbReceitas.Parcelamento = "1") first gives
// back the instalments it settled: their postings are reversed, the notices
// of the settlement deleted, and the instalments become valid for payment.
ResultadoDam ExcluiDam(const QString& dam, const QString& nomeForm = QStringLiteral("FrmDamAvulso"));

// The extra revenue line of a stored document: Inclusao inserts it,
// Alteracao rewrites it. The rights of the form to include or alter apply.
ResultadoDam GravaReceitaDam(const QString& dam, const LinhaReceitaDam& linha, ModoEdicao modo,
                             const QString& nomeForm = QStringLiteral("FrmDamAvulso"));
// Deletes one line; a user without the right to delete is refused silently.
ResultadoDam ExcluiReceitaDam(const QString& dam, const QString& receita,
                              const QString& nomeForm = QStringLiteral("FrmDamAvulso"));

// The dates of one instalment: Inclusao adds the instalment number to the
// document holding only these dates, Alteracao rewrites the two dates of a
// stored one. Nothing else of it changes (amounts, bar code). An invalid date is
// written as null.
ResultadoDam GravaDatasParcela(const QString& dam, const QString& parcela, const QDate& vencimento,
                               const QDate& dataPagamento, ModoEdicao modo,
                               const QString& nomeForm = QStringLiteral("FrmDamAvulso"));
// Deletes one instalment; a paid one is refused, and a user without the
// right to delete is refused silently. The header is not changed.
ResultadoDam RemoveParcelaDam(const QString& dam, const QString& parcela,
                              const QString& nomeForm = QStringLiteral("FrmDamAvulso"));

// The highest instalment above "00" with a payment, or "0": the header's
// Pagou_Parcela after a save. Throws ErroExecucao on a database error.
QString UltimaParcelaPaga(const QString& dam);
