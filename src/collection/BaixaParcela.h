#pragma once
// The payment of a DAM instalment recorded under a payment notice
// (TbAvisoBaixa), and its reversal: the one implementation that the manual
// posting form, the cashier, the bank return files and the agreement
// settlement call.
//
// Each operation is one transaction (joining the caller's when one is open):
// it locks the notice, the DAM header and the instalment row, in that order,
// checks what they hold, and only then writes. A refusal or a database error
// leaves nothing of it. The instalment row is written only while it is not
// posted (no notice number, or, for a clerk's posting, this notice's own), so
// two workstations posting the same instalment at the same moment post it
// once: the second is told the notice it is already posted under.
//
// Nothing here shows a message: every refusal comes back with the text the
// user is to see, and a database error with its number and description.
// Amounts are exact (Decimal) and stored to cents. The DAM side of a posting
// (validity switches, Pagou_Parcela, the reversal itself) is dam/BaixaDam.h.

#include "core/Desfecho.h"
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <QVector>

// The kinds of posting, as TipoAvisoBaixa and TipoBaixa store them.
namespace TiposBaixa {
inline const QString Manual = QStringLiteral("M");      // by hand, at the cashier, by an agreement
inline const QString Eletronica = QStringLiteral("E");  // from a bank return file
}  // namespace TiposBaixa

struct PedidoBaixa {
    QString aviso;          // the notice, ten digits
    QString dam;            // eight digits
    QString parcela;        // "00" the single payment, "01" onwards the instalments
    Decimal valor;          // the amount paid, stored to cents
    QDate dataPagamento;
    // "M": the notice's totals become the sum of its postings; the single
    // payment is refused while an instalment is posted and the other way
    // round; an instalment already in this notice is posted again with the
    // new amount and date. "E": the bank file keeps the notice's totals, and
    // whatever the bank was paid is posted.
    QString tipo = TiposBaixa::Manual;
    // Means of payment at the cashier: "DI" cash, "CH" cheque, "OU" other;
    // empty outside the cashier. Written by kind "M" only.
    QString tipoRecColetoria;
};

enum class MotivoBaixa {
    Nenhum,
    DataInvalida,             // no payment date
    AvisoInexistente,         // no such notice
    AvisoFechado,             // the notice is closed into accounting
    ParcelaInexistente,       // no such instalment of the DAM
    BaixadaEmOutroAviso,      // the instalment is posted under another notice
    DamBaixadoEmParcelaUnica, // an instalment asked of a DAM whose single payment is posted
    DamBaixadoEmParcelas,     // the single payment asked of a DAM with an instalment posted
    NaoBaixadaNesteAviso,     // a removal of an instalment this notice does not hold
    ParcelaNaoEmAberto,       // a settlement of an instalment no longer open (posted, paid, not valid)
    SemDireito,               // the user lacks the right of the posting's screen; nothing was read or written
    ErroBanco,
};

// sucesso when done; a refusal's text in mensagem, a database error in erro.
struct ResultadoBaixa : Desfecho {
    MotivoBaixa motivo = MotivoBaixa::Nenhum;
    QString avisoDaParcela;   // BaixadaEmOutroAviso: the notice the instalment is under
};

// The texts of the refusals, as the user sees them.
namespace TextosBaixa {
QString DataInvalida();                          // "Informe uma data válida!"
QString AvisoInexistente(const QString& aviso);
QString AvisoFechado(const QString& aviso);
QString ParcelaInexistente();                    // "Parcela inválida para este documento"
QString BaixadaEmOutroAviso(const QString& aviso);  // "Este DAM já foi baixado em outro Aviso: " + notice
QString DamBaixadoEmParcelaUnica();              // "Este DAM já foi baixado em parcela única."
QString DamBaixadoEmParcelas();                  // "Este DAM já foi baixado em parcela(s)" CR "Informe a parcela ..."
QString NaoBaixadaNesteAviso();
// "A parcela 02 do DAM 00000001 já foi baixada no aviso 0000000005." (a notice
// given) or "A parcela 02 do DAM 00000001 não está mais em aberto."
QString ParcelaNaoEmAberto(const QString& dam, const QString& parcela, const QString& aviso = QString());
// The manual posting screen's refusal of a deletion: the operator's name, a
// carriage return and "Você não tem permissão para Excluir nesta tabela.".
QString SemDireitoExclusao();
// What the entry of instalments shows when a posting or a removal fails.
QString ErroGravacao(int numero, const QString& descricao);
}  // namespace TextosBaixa

// The screen whose rights guard the clerk's postings and notices ("FrmBaixaManual").
QString NomeFormBaixaManual();

// True when the notice's closing date says it is closed (a date after
// 01/01/1900; a null or older date is an open notice).
bool AvisoFechado(const QDate& dataFechamento);

// Posts one instalment under the notice: the instalment row gets the notice,
// the amount, the payment date, the kind (and, for kind "M", the means of
// payment); the DAM's Pagou_Parcela becomes the instalment and its rows'
// validity follows; for kind "M" the notice's three totals become the sum of
// its postings and, unless it is a bank file's notice, Qtd_Docs the number
// of its postings (at most 9999). The notice must exist and be open. The
// user must have the right to include on the screen of the kind
// (FrmBaixaManual for "M", FrmBaixaEletronica for "E"); without it the record
// writer's refusal comes back (SemDireito) and nothing is read or written.
ResultadoBaixa RegistraPagamentoParcela(const PedidoBaixa& pedido);

// The payments of a bank return file, posted under its notice (kind "E") all
// at once, with the same meaning as one RegistraPagamentoParcela after the
// other in the order given: a payment whose instalment is already posted
// (earlier in the list included) is not posted, one whose instalment does not
// exist neither; one whose DAM has no header is posted as a DAM of one
// instalment. The DAM headers and then the instalment rows are locked before
// anything is written, and each row is written only while it is not posted.
// Runs inside the caller's transaction when one is open (the bank file's),
// otherwise in one of its own; throws ErroExecucao on a database error. The
// notice's totals are the caller's.
struct PagamentoEletronico {
    QString dam;
    QString parcela;
    Decimal valor;        // stored to cents
    QDate dataPagamento;
};
struct PagamentoRegistrado {
    enum class Situacao { Baixada, SemParcela, SemCabecalho, JaBaixada };
    Situacao situacao = Situacao::Baixada;  // SemCabecalho: posted, the DAM has no header
    QString avisoDaParcela;                 // JaBaixada: the notice the instalment is under
    QString receita;                        // the instalment's revenue
    bool baixada() const { return situacao == Situacao::Baixada || situacao == Situacao::SemCabecalho; }
};
// sucesso, with one entry per payment in the order given (a database error
// throws instead).
struct ResultadoPagamentos : Desfecho {
    QVector<PagamentoRegistrado> pagamentos;
};
ResultadoPagamentos RegistraPagamentosEletronicos(const QString& aviso, const QVector<PagamentoEletronico>& pagamentos);

// Takes an instalment back out of the notice (the clerk's "Remove"): only an
// instalment posted under this notice is reversed (EstornaBaixa), and the
// notice's totals and count become those of the postings left in it, as after
// a posting.
ResultadoBaixa RemoveBaixaDoAviso(const QString& aviso, const QString& dam, const QString& parcela);

// Deletes the notice and reverses every instalment posted under it, all or
// nothing. Refused with AvisoInexistente when another workstation deleted it,
// and with SemDireito (SemDireitoExclusao) when the user may not delete on
// the manual posting screen.
ResultadoBaixa ExcluiAviso(const QString& aviso);

// Opens a closed notice again: no closing date, and the user who reopened
// it in Usuario_Abertura. Its accounting entries stay until the next closing.
ResultadoBaixa ReabreAviso(const QString& aviso);

// The closing balances of a cashier day: SaldoFDinheiro, SaldoFCheques and
// SaldoFOutros become the sums of the amounts posted under the notice in
// cash ("DI"), cheques ("CH") and other means ("OU"); a means with no
// posting, and postings of any other means, leave their column as it was. A
// notice that does not exist changes nothing.
ResultadoBaixa AtualizaSaldosAviso(const QString& aviso);

// ---- notices and settlements written by a routine
//
// A payment notice that a routine writes together with a document of its own
// (an instalment agreement, the cancellation of one), and the instalments it
// settles under that notice. Both join the caller's transaction when one is
// open, so that the notice, the settlement and the document are stored
// together or not at all; a refusal then leaves the rolling back to that
// caller.

struct NovoAvisoBaixa {
    QString conta;
    QString codBaixa;
    QDate data;
    // Stored to cents in Valor_Informado, Valor_Conferido and Valor_Aviso; a
    // settlement under the notice then makes them the sum of its postings.
    Decimal valor;
    int qtdDocs = 0;
    QString observacao;
    QString tipoBaixa = TiposBaixa::Manual;
    QString usuario;        // Usuario_Inclusao (cut to 11); empty: the logged-in user (CodUsuario)
};

// Draws the next notice number (counter TbAvisoBaixa, ten digits) and
// inserts the notice: Aviso, Conta, Data, the three amounts, Qtd_Docs,
// Observacao, TipoBaixa, CodBaixa, Usuario_Inclusao and Data_Inclusao
// (today); the closing columns stay empty. Returns the number. Joins the
// caller's transaction when one is open (a refusal there gives the number
// back with the rest); throws ErroExecucao on a database error.
QString IncluiAvisoBaixa(const NovoAvisoBaixa& aviso);

// One instalment of a settlement.
struct ParcelaLiquidada {
    QString dam;
    QString parcela;
};

// The column of the row itself that a settlement copies into Valor_pago (a
// null one counts as 0).
enum class ValorLiquidado {
    APagar,  // the amount to pay: an agreement settles what each debt was worth when computed
    Valor,   // the instalment's own value, without correction, fine or interest: a cancellation
};

struct OpcoesLiquidacao {
    ValorLiquidado valorPago = ValorLiquidado::APagar;
    // On: each DAM's validity switches follow its posted rows afterwards (an
    // instalment "01" onwards posted makes the instalments valid and "00" not;
    // a posted "00" of a DAM of several instalments is no longer valid). Off:
    // ValidoParaPagto is never changed.
    bool ajustaValidade = true;
    // When given, Dam_Negociacao of every row settled: the agreement DAM that
    // replaces them.
    QString damNegociacao;
};

// Settles the instalments, of one DAM or of several, under the notice, in the
// order given: the notice, the amount the options name (copied within the
// statement), kind "M", the payment date and, when given, Dam_Negociacao. The
// row's amounts and every other column stay as they are. Each row is written
// only while it is still open: no notice, nothing paid (null counts as
// nothing) and valid for payment, the guard of the statement itself; the
// first that is not refuses the whole settlement (ParcelaNaoEmAberto, naming
// the notice that holds it when there is one). The notice must exist and be
// open. Each DAM's Pagou_Parcela is raised to the highest of its instalments
// settled here, never lowered (one paid ahead stays the last paid; null
// counts as "0"). The notice's three totals become the sum of what is posted
// under it, as after a clerk's posting (its Qtd_Docs stays as its writer
// left it): an agreement's notice totals the amounts to pay it settled, not
// the debt with correction, fine and interest that its DAM carries. Locks the notice, the DAM headers in DAM order and
// then the rows; one transaction, joining the caller's.
ResultadoBaixa LiquidaParcelas(const QString& aviso, const QVector<ParcelaLiquidada>& parcelas,
                               const QDate& dataPagamento, const OpcoesLiquidacao& opcoes = {});
