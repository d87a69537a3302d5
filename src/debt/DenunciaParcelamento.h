#pragma once
// The cancellation of a defaulted agreement ("denúncia de parcelamento").
//
// An agreement DAM whose instalments stop being paid is cancelled into one
// new single-payment DAM of an active-debt revenue: every valid instalment
// of the agreement still unpaid 60 days or more after its due date is
// grouped into it (the sum of their own values, due on the oldest of their
// due dates) and settled in the agreement through a payment notice of the
// cancellation's own; every row of the agreement DAM is marked with the new
// DAM's number (Dam_Denuncia), so an agreement is cancelled once.
//
// Loading reads what the clerk is shown; processing re-reads the agreement
// locked inside one transaction and writes the new DAM, the marks, the
// notice and the settlement there, or nothing: an agreement that changed
// since it was loaded (an instalment paid meanwhile, a cancellation at
// another workstation) is refused with the reason. Nothing here shows a
// message: the outcomes carry the exact texts and icons.

#include "core/Desfecho.h"
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// Instalments due on or before this date, today minus 60 calendar days, are
// overdue enough to be grouped.
QDate DataCorteDenuncia(const QDate& hoje);

// One row of the agreement DAM as stored.
struct ParcelaAcordo {
    QString parcela;
    QDate vencimento;                  // invalid for a null due date
    Decimal valor;                     // a null value counts as 0
    std::optional<Decimal> valorPago;  // nothing for a null
    QString aviso;                     // the notice that settled it, or empty
    QString validoParaPagto;
    QString damDenuncia;
};

// A valid instalment ("S") with nothing paid (Valor_pago 0, not null), no
// notice, due on or before the cut-off date.
bool ParcelaAgrupada(const ParcelaAcordo& p, const QDate& corte);

struct Agrupamento {
    Decimal valor;                     // the sum of the grouped instalments' own values
    QDate vencimento;                  // the oldest due date among them; today when none
    QVector<ParcelaAcordo> parcelas;   // the grouped instalments, in instalment order
};
Agrupamento AgrupaParcelas(const QVector<ParcelaAcordo>& parcelas, const QDate& hoje);

// What loading an agreement DAM found.
struct CargaDenuncia {
    enum class Situacao {
        Carregado,         // shown with its amount (0,00 when nothing qualifies)
        QuitadoUnica,      // paid by its single payment: 0,00 and no due date
        Inexistente,       // "DAM não existe"
        SemContribuinte,   // "Erro inesperado! Contribuinte não encontrado"
        SemReceita,        // "Erro inesperado! Receita não encontrada"
        NaoParcelamento,   // "Não se trata de receita de parcelamento"
        SemPagamento,      // "Não houve efetivação do parcelamento, ..."
        Denunciado,        // "Este parcelamento já foi denunciado. Vide DAM " + number
    };
    Situacao situacao = Situacao::Inexistente;
    QString mensagem;          // the refusal's text; empty when shown
    int estilo = 0;            // its icon
    QString dam;
    QString contribuinte;      // of the DAM header
    QString imovel;
    QString nomeContribuinte;  // the taxpayer's name, or its code until found
    QString receita;
    QString descricaoReceita;  // the revenue's description, or its code until found
    QString damDenuncia;       // Denunciado: the cancellation DAM
    Decimal valor;
    QDate vencimento;          // invalid for QuitadoUnica
    QStringList parcelas;      // the grouped instalments
    Avisos avisos;             // what bringing the open instalments up to date met
    bool podeProcessar() const { return situacao == Situacao::Carregado && valor > Decimal(0); }
};

// Loads the agreement DAM (eight digits). Every open instalment of an
// existing DAM is first brought up to date for today, whatever follows; then
// the taxpayer, the revenue (an agreement revenue), a paid instalment and a
// former cancellation are checked, and the overdue instalments grouped for
// the date hoje. Throws ErroExecucao on a database error.
CargaDenuncia CarregaDamDenuncia(const QString& dam, const QDate& hoje = QDate::currentDate());

struct PedidoDenuncia {
    QString dam;               // the agreement DAM
    QString receita;           // the active-debt revenue of the new DAM
    QString codBaixa;          // posting code and cash account of the notice
    QString conta;
    // The amount and oldest due date the clerk was shown: processing is
    // refused when the agreement no longer gives them.
    Decimal valor;
    QDate vencimento;
    QDate hoje = QDate::currentDate();
};

// sucesso when the cancellation went through. mensagem is what to tell the
// clerk in every case (a database error too, with its number and the
// driver's text, which erro holds as well), shown with estilo and titulo.
struct ResultadoDenuncia : Desfecho {
    enum class Motivo {
        Nenhum,
        DadosIncompletos,  // a field is not a number
        ValorInvalido,     // nothing to group
        CodigoInvalido,    // the revenue or the posting code is not registered
        ContaInvalida,     // the account is not registered, or not a cash account
        SemDireito,        // no right to include on frmDenunciaParcelamento
        Agrupamento,       // the agreement no longer gives what was shown
        Denunciado,        // cancelled meanwhile
        Outro,             // another refusal of the DAM, the notice or the settlement
        ErroBanco,
    };
    Motivo motivo = Motivo::Nenhum;
    int estilo = 0;            // the message's icon
    QString titulo;            // its title; empty: the form's caption
    QString damNovo;           // Feita: the cancellation DAM
    QString aviso;             // Feita: the notice
    QStringList parcelas;      // Feita: the instalments settled
    Decimal valor;             // Feita: the new DAM's value
    QDate vencimento;          // Feita: its due date
};

// The texts the clerk sees.
namespace TextosDenuncia {
QString InformeDados();        // "Informe todos os dados solicitados: Dam, Receita, Código de Baixa e Conta"
QString DamNaoExiste();        // "DAM não existe"
QString Confirma();            // "Confirma a denúncia do parcelamento ? "
QString Concluido();           // "Procedimento concluído"
QString CodigoInvalido();      // "Código inválido!"
QString ContaNaoCadastrada();  // "Conta não cadastrada"
QString ContaNaoCaixa();       // "Esta conta não pode ser utilizada em baixas manuais"
QString SemReceitasDivida();   // "Atenção, não existem receitas de dívida ativa cadastradas" CR ...
QString ContribuinteNaoEncontrado();  // "Erro inesperado! Contribuinte não encontrado"
QString ReceitaNaoEncontrada();       // "Erro inesperado! Receita não encontrada"
QString NaoParcelamento();            // "Não se trata de receita de parcelamento"
QString SemPagamento();               // "Não houve efetivação do parcelamento, ..." CR "Sugere-se ..."
QString ParcelasMudaram();     // the agreement changed since it was loaded
}  // namespace TextosDenuncia

// The agreement DAM, the revenue, the posting code and the account each hold
// a number.
bool DadosCompletos(const PedidoDenuncia& pedido);

// Runs the cancellation: the fields and the right are checked first; then,
// in one transaction, the agreement is re-read locked and grouped again for
// pedido.hoje, and the new DAM, the Dam_Denuncia marks, the notice and the
// settlement are written. Any refusal or error leaves nothing written and no
// number drawn.
ResultadoDenuncia ProcessaDenuncia(const PedidoDenuncia& pedido);
