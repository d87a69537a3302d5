#pragma once
// The stand-alone service invoice (TbNfAvulsa with its items TbNfAvulsaItens)
// without its screen: the totals and the ISS, the checks of a typed invoice,
// loading, and the save that writes the invoice, its items and its ISS DAM
// together.
//
// The save is one transaction: the invoice number drawn for a new invoice,
// the row, the items (numbered 1..n in their order) and the DAM (issued,
// issued again under its number, or deleted) go in together or not at all,
// so a refused DAM leaves no invoice and no number used. Nothing here shows
// a message: the outcome carries the texts the form shows, after the commit.

#include "core/Desfecho.h"
#include "core/Decimal.h"
#include "core/ModoEdicao.h"
#include "core/ResultadoGravacao.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

struct ItemNota {
    int item = 0;
    QString descricao;
    int qtd = 0;
    Decimal unitario;
    Decimal total;
};

struct NotaAvulsa {
    QString numero;              // five digits; empty for a new invoice until it is saved
    QString contribuinte;        // the provider (TbPessoas.CodPessoa)
    QString tomador;             // the taker (TbTomador.Tomador)
    QString nomeTomador;         // written into the DAM's observation
    QString dam;                 // the invoice's DAM; empty when it has none
    QDate emissao;
    QDate validade;
    QString naturezaOperacao;
    QString observacao;
    QString banco;
    QString agencia;
    QString contaCorrente;
    Decimal reducao;             // amount deducted from the base
    QString descReducao;
    bool cancelada = false;
    Decimal aliquota;            // ISS rate, per cent
    QString mesRef;
    QString anoRef;
    Decimal inss;                // withheld amounts typed by the clerk
    Decimal irrf;
    QString pisPasepNit;
    QDate vencimento;            // due date of the DAM (invalid: the next working day)
    QString usuarioInclusao;     // kept from the stored invoice; empty for a new one
    QDate dataInclusao;
    QVector<ItemNota> itens;
};

// The invoice's totals: the sum of the item totals, the base (the whole
// total) and the ISS = rate / 100 x (total - reduction), to cents.
struct TotaisNota {
    Decimal total;
    Decimal base;
    Decimal iss;
};
TotaisNota CalculaTotaisNota(const QVector<Decimal>& totaisItens, const Decimal& aliquota, const Decimal& reducao);

// The invoice as the screen holds it, as typed, for its checks.
struct DigitacaoNota {
    QString emissao;             // dd/MM/yyyy as the boxes show them
    QString validade;
    QString contribuinte;
    QString tomador;
    QString aliquota;
    QString reducao;
    QString descReducao;
    QString total;               // the total label
};

// A refusal of the save: the text and the control that takes the focus.
struct RecusaNota {
    QString texto;
    QString controle;
    bool erro = true;            // critical icon; false: information icon
};

// The checks of a save, in their order, before anything is drawn or written:
// both dates valid, provider and taker given, issue not after validity, a
// numeric rate and reduction, a total above zero, a reduction not above the
// total and, for a reduction, its description.
std::optional<RecusaNota> ConfereNota(const DigitacaoNota& d);

// "Informe o valor da redução corretamente!" and the other texts the checks use.
namespace TextosNota {
QString DataInvalida();           // "Informe uma data válida!"
QString DadosSolicitados();       // "Informe os dados solicitados!"
QString ValidadeIncorreta();      // "Informe uma data de validade correta!"
QString AliquotaIncorreta();      // "Informe uma alíquota correta!"
QString ReducaoIncorreta();       // "Informe o valor da redução corretamente!"
QString SemItens();               // "Informe os itens da Nota Fiscal antes de gravar!"
QString ReducaoAcimaDoTotal();
QString SemDescricaoReducao();    // "Informe a descrição da redução da base de cálculo!"
}  // namespace TextosNota

// The stored invoice with its items in item order; nothing when there is none.
// Throws ErroExecucao on a database error.
std::optional<NotaAvulsa> LeNotaAvulsa(const QString& numero);

// True when an instalment of the DAM has a value paid. Throws ErroExecucao.
bool DamNotaPago(const QString& dam);

// The invoice screen's caption, title of what the save tells after it went
// through.
QString TituloNotaAvulsa();  // "Nota Fiscal de Serviços Avulsa"

// sucesso when saved; why nothing was saved in mensagem (a refusal) or erro.
// The warnings: what the tax engine met pricing the DAM's lines (also after a
// refusal), then, after the save went through, the missing act or a DAM kept
// for its payment (TituloNotaAvulsa).
struct ResultadoNota : Desfecho {
    ResultadoGravacao situacao = ResultadoGravacao::Falhou;  // the case, as the record writer tells it
    QString numero;              // the invoice's number (drawn for a new one)
    QString dam;                 // its DAM after the save ("" when it has none)
    bool damEmitido = false;     // a DAM was (re)issued by this save
};

// Writes the invoice by the mode (Inclusao new, Alteracao alteration, Exclusao deletion),
// after the form has asked the rights and the deletion's question
// (AutorizaGravacao), with no transaction of the caller open. The right of
// the mode on the invoice screen (FrmNfAvulsa) is asked here again, so that
// no other caller writes without it (Recusado, with the refusal in mensagem):
//   Inclusao: a number from the counter NfAvulsa; the row, the items; a DAM when
//        the ISS is not zero and the act for invoices is configured.
//   Alteracao: the row rewritten and the items replaced; an unpaid DAM issued
//        again under its number (a new DAM when it had none) once the act is
//        known to be there; a paid DAM, or a missing act, keeps the DAM.
//   Exclusao: the items and the row deleted, with the DAM unless it was paid.
// The items are numbered 1..n in their order before they are written.
ResultadoNota GravaNotaAvulsa(const NotaAvulsa& nota, ModoEdicao modo);
