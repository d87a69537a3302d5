/*
 * Proposes and checks instalment due dates without any screen. PropoeVencimentos reads the fiscal
 * calendar of the group and exercise. If that gives 1 to 45 dates it uses them as they stand;
 * otherwise it falls back to VencimentosTrintaDias, which steps 30 days from the first date and
 * places each instalment by the rule. ConfirmaVencimentos then checks the first N typed texts in
 * box order and moves each to a working day. ConfereVencimentoDigitado checks one box as the user
 * leaves it.
 */
#include "Vencimentos.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Datas.h"

namespace {

// The due day D as a number from 1 to 31, or 0.
int diaDe(const QString& texto) {
    bool ok = false;
    const int d = texto.trimmed().toInt(&ok);
    // For example, "05" gives 5, while "32" and "x" give 0, so the caller falls back to another
    // day.
    return ok && d >= 1 && d <= 31 ? d : 0;
}

QString formata(int dia, int mes, int ano) {
    // Day and month are padded to two digits and the year to four, so day 5 becomes "05".
    return QStringLiteral("%1/%2/%3")
        .arg(dia, 2, 10, QLatin1Char('0'))
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(ano, 4, 10, QLatin1Char('0'));
}

// The instalment's date in the month m of year y for the due day D: in
// February D when that is a date, else the 28th; in any other month the
// first of D, D - 1, D - 2 that is a date, else D - 3.
QString diaNoMes(int dia, int mes, int ano) {
    if (mes == 2) {
        const QString d = formata(dia, mes, ano);
        return ValidaData(d) ? d : formata(28, mes, ano);
    }
    // For example, due day 31 in April fails, and 30 is tried next and taken. In February, due day
    // 30 falls back to the 28th even in a leap year.
    for (int k = 0; k < 3; ++k) {
        const QString d = formata(dia - k, mes, ano);
        if (ValidaData(d)) return d;
    }
    return formata(dia - 3, mes, ano);
}

}  // namespace

int NumeroInicial(const QString& texto) {
    const QString t = texto.trimmed();
    int n = 0;
    while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128) ++n;
    return t.left(n).toInt();
}

PedidoVencimentos PedidoVencimentosDiaDoMes(int quantidade, const QString& grupo, const QString& exercicio,
                                            const QString& primeiroVencimento, const QString& diaVencimento) {
    PedidoVencimentos p;
    p.quantidade = quantidade;
    p.regra = RegraVencimentos::DiaDoMes;
    p.grupo = grupo;
    // The exercise box may carry text after the year, and only its leading digits are kept.
    p.exercicio = NumeroInicial(exercicio);
    p.primeiroVencimento = primeiroVencimento;
    p.diaVencimento = diaVencimento;
    return p;
}

PropostaVencimentos VencimentosTrintaDias(const QString& primeiroVencimento, int quantidade,
                                          const QString& diaVencimento, RegraVencimentos regra) {
    PropostaVencimentos p;
    if (regra == RegraVencimentos::Nenhuma || quantidade < 1) return p;
    // Entry 0 is added before the first date is checked, so the caller's text survives even when
    // it cannot be read.
    p.datas << primeiroVencimento;
    const auto primeiro = ValidaData(primeiroVencimento) ? LeData(primeiroVencimento) : std::nullopt;
    if (!primeiro) return p;
    p.diaUsado = diaDe(diaVencimento);
    // A missing or invalid due day takes the first date's day. For example, a first date on the
    // 10th makes every instalment fall on the 10th under DiaDoMes.
    if (p.diaUsado == 0) p.diaUsado = primeiro->day();
    // The count is capped at the 45 boxes, so a larger quantity still yields at most 45 entries.
    const int n = qMin(quantidade, MaximoParcelasVencimentos);
    for (int i = 1; i < n; ++i) {
        // Each step is measured from the first date, not from the previous instalment, so a
        // shortened month never shifts the later instalments.
        const QDate d = primeiro->addDays(30 * i);
        // Parcelamento keeps the stepped date itself. Only a date landing in February is replaced
        // by the 28th of that February.
        if (regra == RegraVencimentos::Parcelamento)
            p.datas << (d.month() == 2 ? formata(28, 2, d.year()) : FormataData(d));
        else
            p.datas << diaNoMes(p.diaUsado, d.month(), d.year());
    }
    return p;
}

QVector<QDate> DatasCalendarioFiscal(const QString& grupo, int exercicio) {
    const Recordset rs = LeConsulta(QStringLiteral("select Data from TbCalendarioFAux where Grupo = ") + Aspas(grupo) +
                                    QStringLiteral(" and Exercicio = ") + Aspas(QString::number(exercicio)) +
                                    QStringLiteral(" order by Parcela"));
    QVector<QDate> datas;
    // Rows arrive in Parcela order, which becomes the box order.
    for (int i = 0; i < rs.recordCount(); ++i) datas << rs.valor(i, QStringLiteral("Data")).toDate();
    return datas;
}

PropostaVencimentos PropoeVencimentos(const PedidoVencimentos& pedido) {
    const QVector<QDate> calendario = DatasCalendarioFiscal(pedido.grupo, pedido.exercicio);
    // An empty calendar, or one above 45 rows, cannot fill the boxes and falls back to the 30-day
    // computation.
    if (calendario.isEmpty() || calendario.size() > MaximoParcelasVencimentos)
        return VencimentosTrintaDias(pedido.primeiroVencimento, pedido.quantidade, pedido.diaVencimento, pedido.regra);
    PropostaVencimentos p;
    p.doCalendario = true;
    for (const QDate& d : calendario) p.datas << FormataData(d);
    return p;
}

ConfirmacaoVencimentos ConfirmaVencimentos(const QStringList& textos, int quantidade) {
    ConfirmacaoVencimentos c;
    for (int k = 0; k < quantidade; ++k) {
        // value(k) returns an empty string past the end of the list, so fewer texts than N cannot
        // index out of range.
        const QString texto = textos.value(k);
        // Checking stops at the first invalid box, so later boxes are not looked at.
        if (!ValidaData(texto)) {
            c.caixaInvalida = k;
            c.mensagem = QStringLiteral("A data ") + texto + QStringLiteral(" não é válida!");
            return c;
        }
        c.vencimentos << ProximoDiaUtil(*LeData(texto));
    }
    c.confirmado = true;
    return c;
}

QString TextoVencimentoInvalidoAoSair(const QString& texto) {
    return QStringLiteral("A data ") + texto + QStringLiteral(" não é válida!\rAcerte a data antes de sair\r") +
           QStringLiteral("Se desejar cancelar o parcelamento, exclua o aviso criado");
}

SaidaVencimento ConfereVencimentoDigitado(const QString& anterior, const QString& atual, bool primeiraCaixa) {
    if (!ValidaData(atual)) return SaidaVencimento::NaoEData;
    // The first box, or a box after an unreadable one, has nothing to compare against and is
    // accepted.
    if (primeiraCaixa || !ValidaData(anterior)) return SaidaVencimento::Aceita;
    // Only a strictly earlier date is refused, so two equal dates in a row are accepted.
    return *LeData(anterior) > *LeData(atual) ? SaidaVencimento::MenorQueAnterior : SaidaVencimento::Aceita;
}

QString TextoVencimentoNaoEData() { return QStringLiteral("Informe uma data válida"); }

QString TextoVencimentoMenorQueAnterior(const QString& anterior) {
    return QStringLiteral("Informe uma data maior que a data anterior: ") + anterior;
}

QString TextoQuantidadeParcelasAcimaDoLimite(int limite) {
    return QStringLiteral("Informe um número menor de parcelas\rA quantidade máxima permitida pelo sistema é de ") +
           QString::number(limite) + QStringLiteral(" parcelas");
}

int LimiteParcelas() {
    // A MaxParcelas of 0 or less is treated as missing. For example, 60 gives 45 and 12 gives 12.
    if (MaxParcelas <= 0) return MaximoParcelasVencimentos;
    return qMin(MaxParcelas, MaximoParcelasVencimentos);
}
