#pragma once
// The instalment agreement as plain logic: the open instalments of one
// taxpayer, one property unit or one taxpayer's unit, due in a period and of
// the revenues the clerk marks, rolled into one agreement DAM.
//
// - the screen's lists and defaults (CarregaParcelamento and the lists);
// - the computation: the debt read as stored (amounts, correction, fine,
//   interest, less the discounts; a null amount counts as 0) and the value
//   of one instalment (ValordaParcela), in exact decimals;
// - the term's selection formula and observation texts;
// - the confirmation: the payment notice carrying the negotiated debt, the
//   settlement of the negotiated instalments under it, the agreement DAM and
//   the DAM's number on the settled instalments, all in one transaction with
//   the instalments read again inside it: an instalment paid or settled
//   since the computation refuses the whole agreement.
//
// A negotiable instalment is valid for payment, has nothing paid and is
// posted under no notice. Nothing here shows a message or touches a widget:
// refusals come back with the texts the form shows. Queries that fail throw
// ErroExecucao.

#include "core/Desfecho.h"
#include "core/Conexao.h"
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// Whose debts: the consultation's taxpayer ("" or "0": none) and property
// unit ("": none).
struct DonoParcelamento {
    QString contribuinte;
    QString imovel;
    bool temContribuinte() const;
    bool temImovel() const;
    bool vazio() const { return !temContribuinte() && !temImovel(); }
    bool operator==(const DonoParcelamento& o) const {
        return contribuinte.trimmed() == o.contribuinte.trimmed() && imovel.trimmed() == o.imovel.trimmed();
    }
};

// The owner's restriction on the Contribuinte and Imovel columns of the
// table (or alias) given: the taxpayer's rows when no unit is named, the
// unit's when no taxpayer is, both when both are; no row at all for no owner.
QString CondicaoDono(const DonoParcelamento& dono, const QString& tabela);

// What the screen loads for the owner.
struct CargaParcelamento {
    QStringList receitas;       // "code-description", one per description of the owner's DAMs
    int qtdParcelasValidas = 0; // the owner's instalments valid for payment and not noticed
    QDate primeiroVencimento;   // the earliest and latest due dates among them
    QDate ultimoVencimento;
};
CargaParcelamento CarregaParcelamento(const DonoParcelamento& dono);

// The lists of the code fields and of the term texts, in the database's order.
Recordset LeCodigosBaixaManuais();     // CodBaixa of every code not described "PAGAMENTO"
Recordset LeContasCaixa();             // Conta of the cash accounts
Recordset LeReceitasParcelamento();    // Receita of the agreement revenues
QStringList TextosTermo();             // "NN - title" of the standard texts of use "01"

// The lookups of the code fields.
struct ReceitaAcordo {
    QString descricao;          // empty: no such revenue (or no description)
    QString grupoVencimento;
};
ReceitaAcordo LeReceitaAcordo(const QString& codigo);
struct CodigoBaixaAcordo {
    QString descricao;          // empty: no such code
    std::optional<QString> contaPadrao;
};
CodigoBaixaAcordo LeCodigoBaixa(const QString& codigo);
struct ContaAcordo {
    bool existe = false;
    QString descricao;
    bool caixa = false;         // ContaCaixa "1"
};
ContaAcordo LeConta(const QString& conta);
// "Conta não cadastrada" or "Esta conta não pode ser utilizada em baixas
// manuais" for an account the settlement may not use; empty when it may.
QString RecusaConta(const ContaAcordo& conta);

// The revenue codes of the marked entries: the first three characters of each.
QStringList CodigosReceitas(const QStringList& entradas);

// The marked revenues as the agreement writes them: with paraRelatorio false
// the query condition "a.Receita='001' or a.Receita='002' " (alias a:
// TbParcelasDam), with it true the list ' "001", "002"'; empty for none.
QString PegaReceita(const QStringList& codigos, bool paraRelatorio);

// True when the marked revenues are not all of one kind of tribute
// (Tipo_Tributo; codes without a row are skipped).
bool ReceitasDeNaturezaDiferente(const QStringList& codigos);
// The warning, its icon and title.
Aviso AvisoNaturezaDiferente();

// What the computation reads.
struct CriteriosParcelamento {
    DonoParcelamento dono;
    QDate dataInicial;
    QDate dataFinal;            // both included
    QStringList receitas;       // the marked revenue codes, in list order
    bool operator==(const CriteriosParcelamento& o) const {
        return dono == o.dono && dataInicial == o.dataInicial && dataFinal == o.dataFinal && receitas == o.receitas;
    }
    bool operator!=(const CriteriosParcelamento& o) const { return !(*this == o); }
};

struct ParcelaNegociada {
    QString dam;
    QString parcela;
    Decimal valor;              // Valor + correction + fine + interest - the four discounts
    bool operator==(const ParcelaNegociada& o) const {
        return dam == o.dam && parcela == o.parcela && valor == o.valor;
    }
};

// The last computation: its criteria, the instalments it found (by DAM and
// instalment) and their sums.
struct DebitosParcelamento {
    CriteriosParcelamento criterios;
    QVector<ParcelaNegociada> parcelas;
    Decimal valor;              // the debt: the sum of the instalments' values
    Decimal multa;
    Decimal juros;
    Decimal atualizacao;
    bool encontrou() const { return !parcelas.isEmpty(); }
};

// The instalments of the owner's DAMs (owner on TbDam) due in the period, of
// the marked revenues, still negotiable; in DAM and instalment order. With
// bloqueia the rows and their headers are locked for the transaction open.
DebitosParcelamento LeDebitosParcelamento(const CriteriosParcelamento& criterios, bool bloqueia = false);

// The value of one instalment: valorAParcelar / quantidade rounded to cents
// (an exact half cent to the even cent), unless the instalments would fall
// below the minimum: then the count becomes the greatest whose instalments
// still reach it (valorAParcelar / minimo rounded down, at least 1). The
// minimum counts as a whole number (an exact half to the even number; 0 as
// 1); a count of 0 as 1. The count is never raised. Exact decimals.
struct ValorParcelaAcordo {
    Decimal valor;
    int quantidade = 1;         // the count the value is for
    bool reduzida = false;      // the count asked was lowered to quantidade
};
ValorParcelaAcordo ValordaParcela(const Decimal& valorAParcelar, int quantidade, const Decimal& minimo);

// Rounding to cents with an exact half going to the even cent; to a whole
// number likewise.
Decimal ArredondaPar(const Decimal& valor, int casas);

// The term's record selection: the owner on the instalments' own columns, the
// period, valid and unpaid, the marked revenues.
QString SelecaoTermo(const CriteriosParcelamento& criterios);

// The agreement's instalments as the term states them: as the agreement DAM
// will hold them (dam/DamParcelamento.h), the debt / count to cents with the
// last one taking the difference, so their total is the debt confessed.
struct ParcelasTermo {
    int quantidade = 1;
    Decimal parcela;            // each instalment but the last
    Decimal ultima;             // the last one
    Decimal total;              // what they add up to: the debt
    bool ultimaDifere() const { return ultima != parcela; }
};
// A count below 1 counts as 1: the debt in the single payment.
ParcelasTermo ParcelasDoTermo(const Decimal& debito, int quantidade);
// "03 parcela(s) de R$ 272,10" when the instalments are equal;
// "03 parcela(s), sendo 02 de R$ 272,10 e a última de R$ 272,11" when the
// last one differs; the blank after each "R$" does not break.
QString TextoParcelasTermo(const ParcelasTermo& parcelas);

// "PARCELAMENTO DE DÉBITOS DO PERÍODO DE 01/01/2019 A 31/12/2020. RECEITAS  \"001\", \"015\". "
QString ObservacaoAvisoParcelamento(const CriteriosParcelamento& criterios);

// ---- the confirmation

struct PedidoParcelamento {
    CriteriosParcelamento criterios;    // as the screen holds them now
    DebitosParcelamento calculo;        // the computation the term was printed from
    QString receita;                    // the agreement revenue (its first three characters count)
    QString codBaixa;
    QString conta;
    int quantidade = 0;
    QDate primeiroVencimento;
    QVector<QDate> vencimentos;         // instalments 1 to N when N is above 1
    int qtdParcelasValidas = 0;         // the notice's Qtd_Docs
};

// A refusal: the text, the icon and the title (empty: the form's caption).
struct RecusaParcelamento {
    QString texto;
    int estilo = 0;
    QString titulo;
};

// The checks before anything is asked of the due dates or written: the
// right to include on FrmParcelamentos (refused to everybody while the
// working exercise is not the current year), a computed debt above zero that
// still belongs to the screen's criteria, the revenue, posting code, account,
// count and first due date.
std::optional<RecusaParcelamento> ConfereParcelamento(const PedidoParcelamento& pedido);

// sucesso when confirmed; a refusal's text in mensagem, shown with estilo
// and titulo (empty: the form's caption); a database error in erro
// (everything rolled back). The warnings (bar codes that could not be built)
// are told after a confirmation that went through, with the form's caption.
struct ResultadoParcelamento : Desfecho {
    QString aviso;              // the notice's number
    QString dam;                // the agreement DAM's number
    int estilo = 0;             // the refusal's icon
    QString titulo;             // the refusal's title
    RecusaParcelamento recusaMostrada() const { return {mensagem, estilo, titulo}; }
};

// Confirms the agreement, all or nothing: the checks again, then in one
// transaction the agreement DAM and, with its number, the instalments read
// again and locked (refused when any computed one is no longer open, when
// others joined or the amounts changed), the notice and the settlement.
ResultadoParcelamento ConfirmaParcelamento(const PedidoParcelamento& pedido);

// Texts the confirmation may refuse with.
QString TextoParcelasNaoEncontradas();  // "Erro - Não foram encontradas as parcelas a baixar!" ...
QString TextoDebitosMudaram();
