/*
 * Judges masked day/month/year texts, turns field values into small whole numbers, and walks dates
 * forward past weekends and TbFeriados holidays. Every date text is parsed by leDataRegional,
 * which trims it and tries two layouts; dataCorreta adds checks read from fixed columns of the
 * mask. The working-day loop lives in the QDate form of ProximoDiaUtilAnunciando, and
 * ProximoDiaUtil passes it an empty callback, so nothing is announced.
 */
#include "Datas.h"

#include "Conexao.h"
#include "Erros.h"
#include "FormatoSql.h"

#include <cmath>

namespace {

const QString DataVaziaMascara = QStringLiteral("__/__/____");

// Leading digits as a number; none gives 0.
long long numeroInicial(const QString& texto) {
    // Counts only ASCII digits from the start, so "1a" gives 1 and "/5" gives 0.
    int n = 0;
    while (n < texto.size() && texto[n].isDigit() && texto[n].unicode() < 128) ++n;
    return n == 0 ? 0 : texto.left(n).toLongLong();
}

std::optional<QDate> leDataRegional(const QString& texto) {
    const QString t = texto.trimmed();
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

// Tests 2 to 6 of a full date.
bool dataCorreta(const QString& t) {
    // Each test below can only clear ok, so the date must parse and pass them all; the day and
    // month are read from columns 0–1 and 3–4 of the masked layout.
    bool ok = leDataRegional(t).has_value();
    if (t.contains('_')) ok = false;
    const long long dia = numeroInicial(t.mid(0, 2));
    const long long mes = numeroInicial(t.mid(3, 2));
    if (dia > 31) ok = false;
    if (dia > 29 && mes == 2) ok = false;
    if (mes > 12) ok = false;
    return ok;
}

// Packs the date as year times 10000 plus month times 100 plus day, so comparing the numbers
// orders dates as the calendar does.
long long aaaammdd(const QDate& d) { return d.year() * 10000LL + d.month() * 100 + d.day(); }

}  // namespace

bool DataEmBranco(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() || t == DataVaziaMascara;
}

bool ValidaData(const QString& texto) {
    // Only the exact empty forms are refused here, without trimming; a text of spaces reaches the
    // parser, which trims it to nothing and fails.
    if (texto.isEmpty() || texto == DataVaziaMascara) return false;
    return dataCorreta(texto);
}

bool ValidaData(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return false;
    if (valor.typeId() == QMetaType::QDate) return valor.toDate().isValid();
    return ValidaData(valor.toString());
}

bool ValidaDiaMes(const QString& texto) {
    if (texto.isEmpty() || texto == QLatin1String("__/__")) return true;
    bool ok = true;
    if (texto.contains('_')) ok = false;
    const long long dia = numeroInicial(texto.mid(0, 2));
    const long long mes = numeroInicial(texto.mid(3, 2));
    if (dia > 31) ok = false;
    if (dia > 29 && mes == 2) ok = false;
    if (mes > 12) ok = false;
    return ok;
}

bool ValidaDataLimite(const QString& texto, const QDate& referencia, const QString& modo) {
    if (texto.isEmpty() || texto == DataVaziaMascara) return true;
    bool ok = dataCorreta(texto);
    const auto d = leDataRegional(texto);
    // A text that does not parse is refused in every mode; one that parses still needs
    // dataCorreta's tests, carried in ok.
    if (!d) return false;
    // A reference that is no date counts as zero: no date comes before it.
    const long long limite = referencia.isValid() ? aaaammdd(referencia) : 0;
    // A date equal to the reference passes in both modes, because only a strictly later or
    // strictly earlier date clears ok.
    if (modo == QLatin1String("1")) {
        if (aaaammdd(*d) > limite) ok = false;
    } else if (aaaammdd(*d) < limite) {
        ok = false;
    }
    return ok;
}

bool ValidaDataLimite(const QString& texto, const QString& referencia, const QString& modo) {
    const auto r = leDataRegional(referencia);
    if (texto.isEmpty() || texto == DataVaziaMascara) return true;
    // A reference text that does not parse becomes an invalid QDate, so mode "1" then refuses
    // every date, and any other mode accepts every valid one.
    return ValidaDataLimite(texto, r ? *r : QDate(), modo);
}

int ValorInteiro(QVariant& valor) {
    double numero = 0;
    if (!valor.isNull() && valor.isValid()) {
        bool ok = true;
        switch (valor.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double: numero = valor.toDouble(); break;
        default: {
            QString t = valor.toString().trimmed();
            if (!t.isEmpty()) {
                // A comma marks Brazilian text. Anything else is read as SQL text, and there a
                // number too large for Decimal throws its overflow error.
                const auto d = t.contains(',') ? Decimal::leDigitado(t) : Decimal::leSql(t);
                ok = d.has_value();
                if (ok) numero = d->toDouble();
            }
        }
        }
        if (!ok) throw ErroExecucao(ErroTiposIncompativeis, QStringLiteral("Tipos incompatíveis"));
    }
    // Only the top is clamped, so after rounding the result lies in -32768 to 9999: 2.5 gives 2
    // and 3.5 gives 4, while -32768.6 rounds to -32769 and throws.
    if (numero > 9999) numero = 9999;
    const double arredondado = std::nearbyint(numero);  // half to even, the default rounding mode
    if (arredondado < -32768) throw ErroExecucao(6, QStringLiteral("Estouro"));
    const int r = int(arredondado);
    valor = r;
    return r;
}

std::optional<QString> DescricaoFeriado(const QDate& data) {
    Recordset rs = LeConsulta(QStringLiteral("select * from TbFeriados where Data = ") + Aspas(FormataDataSql(data)));
    if (rs.vazio()) return std::nullopt;
    return rs.texto(0, QStringLiteral("Descricao"));
}

QDate ProximoDiaUtilAnunciando(const QDate& data, const std::function<void(const Aviso&)>& anuncia) {
    QDate d = data;
    // A weekend may end on a holiday and a holiday on a weekend: go on until
    // the day reached is neither.
    for (;;) {
        if (d.dayOfWeek() == Qt::Saturday) {
            if (anuncia) anuncia({QStringLiteral("Dia não útil, Sábado"), vbInformation, QStringLiteral("Verifica dia útil")});
            // Saturday jumps two days to Monday and Sunday one day, each announced before the
            // move; Monday is then checked for a holiday on the next pass.
            d = d.addDays(2);
        } else if (d.dayOfWeek() == Qt::Sunday) {
            if (anuncia) anuncia({QStringLiteral("Dia não útil, Domingo"), vbInformation, QStringLiteral("Verifica dia útil")});
            d = d.addDays(1);
        } else if (const auto feriado = DescricaoFeriado(d)) {
            if (anuncia)
                anuncia({QStringLiteral("Feriado ") + *feriado, vbInformation, QStringLiteral("Consulta tabela de feriados")});
            d = d.addDays(1);
        } else {
            return d;
        }
    }
}

QString ProximoDiaUtilAnunciando(const QString& data, const std::function<void(const Aviso&)>& anuncia) {
    // Only the exact mask passes through unchanged; an empty or blank text reaches the parser and
    // throws.
    if (data == DataVaziaMascara) return data;
    const auto d = leDataRegional(data);
    if (!d) throw ErroExecucao(ErroTiposIncompativeis, QStringLiteral("Tipos incompatíveis"));
    return FormataData(ProximoDiaUtilAnunciando(*d, anuncia));
}

QDate ProximoDiaUtil(const QDate& data) { return ProximoDiaUtilAnunciando(data, {}); }
QString ProximoDiaUtil(const QString& data) { return ProximoDiaUtilAnunciando(data, {}); }
