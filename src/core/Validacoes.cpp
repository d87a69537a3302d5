/*
 * Message-showing checks over the silent date helpers. ValidaMesAno reads a month and a year from
 * fixed positions, and the holiday and next-working-day forms pass through to the Datas.h
 * versions.
 */
#include "Validacoes.h"

#include "Erros.h"
#include "FormatoSql.h"
#include "Mensagens.h"

namespace {

// Leading digits as a number; none gives 0.
long long numeroInicial(const QString& texto) {
    // Only ASCII digits count: "1a" gives 1, "ab" gives 0.
    int n = 0;
    while (n < texto.size() && texto[n].isDigit() && texto[n].unicode() < 128) ++n;
    return n == 0 ? 0 : texto.left(n).toLongLong();
}

}  // namespace

bool ValidaMesAno(const QString& texto, bool permiteAnosFuturos) {
    bool ok = true;
    // "052023" gives month 5 and year 2023; a text too short or with no leading digits gives 0,
    // which fails.
    const long long mes = numeroInicial(texto.mid(0, 2));
    const long long ano = numeroInicial(texto.mid(2, 4));
    // Both checks run independently, so bad month and year each show their own message.
    if (mes == 0 || mes > 12) {
        Mensagem(QStringLiteral("Informe o mês corretamente"), vbExclamation);
        ok = false;
    }
    if (permiteAnosFuturos) {
        if (ano == 0) {
            Mensagem(QStringLiteral("Informe o ano corretamente"), vbExclamation);
            ok = false;
        }
    } else if (ano == 0 || ano > QDate::currentDate().year()) {
        Mensagem(QStringLiteral("O ano não deve ser maior que o atual\rnem deve ser deixado em branco"), vbExclamation);
        ok = false;
    }
    return ok;
}

bool VerificaFeriado(const QDate& data, bool mostra) {
    const auto feriado = DescricaoFeriado(data);
    // A date that is not a holiday returns false without any message.
    if (!feriado) return false;
    if (mostra) Mensagem(QStringLiteral("Feriado ") + *feriado, vbInformation, QStringLiteral("Consulta tabela de feriados"));
    return true;
}

bool VerificaFeriado(const QString& data, bool mostra) {
    const auto d = LeData(data);
    // An unreadable date text throws instead of returning false.
    if (!d) throw ErroExecucao(ErroTiposIncompativeis, QStringLiteral("Tipos incompatíveis"));
    return VerificaFeriado(*d, mostra);
}

namespace {
void mostraAviso(const Aviso& a) { Mensagem(a.texto, a.estilo, a.titulo); }
}  // namespace

QDate ProximoDiaUtil(const QDate& data, bool mostra) {
    // With mostra, each announcement reaches a message box through mostraAviso; without it, the
    // one-argument silent version runs.
    return mostra ? ProximoDiaUtilAnunciando(data, mostraAviso) : ProximoDiaUtil(data);
}

QString ProximoDiaUtil(const QString& data, bool mostra) {
    return mostra ? ProximoDiaUtilAnunciando(data, mostraAviso) : ProximoDiaUtil(data);
}
