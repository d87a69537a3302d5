#pragma once
// The due dates of the instalments of a DAM (or of an agreement), as the
// due-date dialog FrmVencimentos proposes and confirms them, without the
// dialog:
//
// - proposed from the fiscal calendar of the revenue's due-date group in the
//   exercise (TbCalendarioFAux) when it has 1 to 45 dated instalments, or
//   else computed 30 days apart from the first due date;
// - confirmed only when each of the N dates is a real date, each then moved
//   to the next working day (Saturdays, Sundays and TbFeriados skipped).
//
// Nothing here shows a message: the texts the user is to see come back.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// The most instalments the due dates are kept for (the dialog's 45 boxes); a
// larger count is refused wherever a count is typed.
constexpr int MaximoParcelasVencimentos = 45;

// How the dates after the first are computed from it.
enum class RegraVencimentos {
    // The callers with a due day (the individual DAM, the assessments): the
    // date 30 x i days after the first gives the month, in which the
    // instalment falls on the due day, or on the month's last day.
    DiaDoMes,
    // The agreement: the date 30 x i days after the first, or 28 February
    // when it falls in February.
    Parcelamento,
    // A caller the dialog has no rule for: nothing is computed.
    Nenhuma,
};

struct PedidoVencimentos {
    int quantidade = 1;              // N
    QString grupo;                   // the revenue's due-date group
    int exercicio = 0;               // the exercise of the calendar
    QString primeiroVencimento;      // the caller's first due date, as typed ("dd/MM/yyyy")
    QString diaVencimento;           // the due day, as typed ("05"); DiaDoMes only
    RegraVencimentos regra = RegraVencimentos::Nenhuma;
};

// The leading digits of a text as a whole number (0 for none): the exercise
// of a year box, a due day as typed.
int NumeroInicial(const QString& texto);

// The request of a caller with a due day (the individual DAM, the
// assessments), from the texts of its boxes: the due-date group's label, the
// exercise (its leading digits), the first due date and the due day.
PedidoVencimentos PedidoVencimentosDiaDoMes(int quantidade, const QString& grupo, const QString& exercicio,
                                            const QString& primeiroVencimento, const QString& diaVencimento);

struct PropostaVencimentos {
    // The texts for the boxes, box 0 first ("dd/MM/yyyy"); boxes beyond the
    // list are not written. A calendar gives all its rows, also when they are
    // more or fewer than N.
    QStringList datas;
    bool doCalendario = false;
    // The due day the computation used (the first due date's day when the
    // caller gave none); 0 when nothing was computed.
    int diaUsado = 0;
};

// The computation 30 days apart (pure). Entry 0 is the first due date's text
// unchanged; with a first due date that is not a date, only that entry. A
// due day that is not a number from 1 to 31 counts as the first date's day.
PropostaVencimentos VencimentosTrintaDias(const QString& primeiroVencimento, int quantidade,
                                          const QString& diaVencimento, RegraVencimentos regra);

// The dated instalments of the group in the exercise, in instalment order.
// A failed query throws ErroExecucao.
QVector<QDate> DatasCalendarioFiscal(const QString& grupo, int exercicio);

// The proposal: the calendar when it holds 1 to 45 dates, else the
// computation.
PropostaVencimentos PropoeVencimentos(const PedidoVencimentos& pedido);

struct ConfirmacaoVencimentos {
    bool confirmado = false;
    // The first box (0-based) that is not a date, and what to tell the user
    // ("A data 31/02/2025 não é válida!"); -1 when all are dates.
    int caixaInvalida = -1;
    QString mensagem;
    // The due dates of instalments 1 to N, each moved to a working day; only
    // those before the first invalid box when not confirmed.
    QVector<QDate> vencimentos;
};

// Confirms the first N box texts (the dates as typed, box 0 first).
ConfirmacaoVencimentos ConfirmaVencimentos(const QStringList& textos, int quantidade);

// The text of the refusal when the dialog is closed with box k not a date.
QString TextoVencimentoInvalidoAoSair(const QString& texto);

// What leaving a date box means: the previous box's text and this box's.
enum class SaidaVencimento { Aceita, NaoEData, MenorQueAnterior };
SaidaVencimento ConfereVencimentoDigitado(const QString& anterior, const QString& atual, bool primeiraCaixa);
// The texts of the two refusals of a box being left.
QString TextoVencimentoNaoEData();
QString TextoVencimentoMenorQueAnterior(const QString& anterior);

// The refusal of a count of instalments above the limit (the limit named).
QString TextoQuantidadeParcelasAcimaDoLimite(int limite);
// The largest count a form may accept: MaxParcelas, never above what the due
// dates are kept for (45 when the parameter is missing).
int LimiteParcelas();
