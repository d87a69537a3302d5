/*
 * Implements Decimal's fixed-point arithmetic. Each operation widens to 128 bits and comes back
 * through dentro, which throws the overflow error instead of narrowing an out-of-range value.
 * parseComSeparador is the single text reader, with the decimal separator as a parameter;
 * leDigitado cleans typed text and turns its errors into nothing, while leSql lets overflow
 * through. anexaSql writes every text, and toSql, toBr and toPlain build on it.
 */
#include "Decimal.h"

#include "Erros.h"

namespace {

int64_t potencia10(int n) {
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

[[noreturn]] void estouro() {
    throw ErroExecucao(ErroEstouro, QStringLiteral("Estouro de capacidade: o resultado excede o maior valor que o "
                                                   "sistema calcula (92.233.720.368,54)."));
}

// A raw value inside the range, or the overflow error.
Decimal dentro(__int128 bruto) {
    // Results passing through here lie within plus or minus INT64_MAX, so negating one of them
    // cannot overflow.
    if (bruto > Decimal::MaximoBruto || bruto < -__int128(Decimal::MaximoBruto)) estouro();
    return Decimal::fromRaw(int64_t(bruto));
}

// Divides rounding half away from zero; b is never 0.
__int128 divideArredondando(__int128 a, __int128 b) {
    // Rounds the magnitude and then restores the sign: 7/2 is 3 remainder 1, and since 1 times 2 ≥
    // 2 it becomes 4; -7/2 gives -4.
    const bool negativo = (a < 0) != (b < 0);
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    __int128 q = a / b;
    if ((a % b) * 2 >= b) ++q;
    return negativo ? -q : q;
}

std::optional<Decimal> parseComSeparador(QString t, QChar decimal) {
    t = t.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool negativo = false;
    if (t.startsWith('-')) { negativo = true; t.remove(0, 1); }
    else if (t.startsWith('+')) t.remove(0, 1);
    // Parentheses negate after any sign has been read, so "(5)" is -5 and "-(5)" is 5.
    if (t.startsWith('(') && t.endsWith(')')) { negativo = !negativo; t = t.mid(1, t.size() - 2); }
    const int pos = t.indexOf(decimal);
    const QString inteira = pos < 0 ? t : t.left(pos);
    QString fracao = pos < 0 ? QString() : t.mid(pos + 1);
    if (inteira.isEmpty() && fracao.isEmpty()) return std::nullopt;
    for (QChar c : inteira) if (!c.isDigit()) return std::nullopt;
    for (QChar c : fracao) if (!c.isDigit()) return std::nullopt;
    // Digits are summed with a ceiling far above the range, so that a long
    // text ends in the overflow error, never in a wrapped number.
    const __int128 teto = __int128(Decimal::MaximoBruto) * 10;
    __int128 bruto = 0;
    // The clamp keeps bruto under about 9.2e27 after scaling, well inside 128 bits, so dentro
    // still sees the true excess.
    for (QChar c : inteira) bruto = qMin(bruto * 10 + c.digitValue(), teto);
    bruto *= Decimal::Escala;
    // Places beyond the 8th round half away from zero.
    int64_t f = 0;
    for (int i = 0; i < Decimal::Casas; ++i)
        f = f * 10 + (i < fracao.size() ? fracao[i].digitValue() : 0);
    bruto += f;
    // Only the 9th place decides the rounding; the sign is applied afterwards, so the extra unit
    // also rounds negatives away from zero.
    if (fracao.size() > Decimal::Casas && fracao[Decimal::Casas].digitValue() >= 5) bruto += 1;
    return dentro(negativo ? -bruto : bruto);
}

}  // namespace

Decimal::Decimal(long long inteiro) : v_(dentro(__int128(inteiro) * Escala).v_) {}

Decimal Decimal::fromCentavos(int64_t centavos) { return dentro(__int128(centavos) * (Escala / 100)); }

std::optional<Decimal> Decimal::leDigitado(const QString& texto) {
    QString t = texto.trimmed();
    if (t.startsWith('_')) return std::nullopt;  // a mask nobody filled in
    // Every point is removed, so a point never separates decimals in typed text: "1.5" reads as
    // 15.
    t.remove('_');
    t.remove('.');
    t.remove(' ');
    try {
        return parseComSeparador(t, ',');
    } catch (const ErroExecucao&) {
        return std::nullopt;
    }
}

std::optional<Decimal> Decimal::leSql(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Decimal(static_cast<long long>(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        // Only reached by a driver that ignores the high-precision policy:
        // the shortest decimal text of the double is what the server stored.
        return parseComSeparador(QString::number(v.toDouble(), 'g', 15), '.');
    default:
        break;
    }
    const QString t = v.toString().trimmed();
    if (auto d = parseComSeparador(t, '.')) return d;
    // Brazilian text only with its decimal comma, so that "1.2.3" stays no number.
    if (t.contains(',')) {
        QString br = t;
        br.remove('.');
        br.remove(' ');
        if (auto d = parseComSeparador(br, ',')) return d;
    }
    // Last comes exponent text: "1.5e+06" fails both readers because its fraction holds letters,
    // so it is read as a double and re-read from its 8-place fixed form as 1500000.
    bool ok = false;
    const double x = t.toDouble(&ok);  // "1.5e+06" from a binary column
    if (ok) return parseComSeparador(QString::number(x, 'f', 8), '.');
    return std::nullopt;
}

Decimal Decimal::arredonda(int casas) const {
    if (casas >= Casas) return *this;
    if (casas < 0) casas = 0;
    const int64_t passo = potencia10(Casas - casas);
    // At 2 places, 1.235 is raw 123,500,000 and the step is 1,000,000; the quotient 123.5 rounds
    // to 124, giving 1.24. The multiplication back is checked because rounding up can pass the
    // maximum.
    return dentro(divideArredondando(v_, passo) * passo);
}

Decimal Decimal::trunca(int casas) const {
    if (casas >= Casas) return *this;
    if (casas < 0) casas = 0;
    const int64_t passo = potencia10(Casas - casas);
    // Integer division cuts towards zero, so -1.9 at 0 places gives -1; the magnitude only
    // shrinks, so no range check is needed.
    return fromRaw((v_ / passo) * passo);
}

Decimal Decimal::operator+(Decimal o) const { return dentro(__int128(v_) + o.v_); }

Decimal Decimal::operator-(Decimal o) const { return dentro(__int128(v_) - o.v_); }

Decimal Decimal::operator*(Decimal o) const {
    // The raw product carries 16 places, and dividing by Escala brings it back to 8: 1.5 times 1.5
    // is 2.25e16 raw, which divided by 1e8 gives 225,000,000, that is 2.25.
    return dentro(divideArredondando(__int128(v_) * o.v_, Escala));
}

Decimal Decimal::operator/(Decimal o) const {
    if (o.v_ == 0) throw ErroExecucao(ErroDivisaoPorZero, QStringLiteral("Divisão por zero."));
    // The dividend is scaled up first so the quotient keeps 8 places: 1/3 is 1e16 / 3e8, which
    // gives 33,333,333, that is 0.33333333.
    return dentro(divideArredondando(__int128(v_) * Escala, o.v_));
}

QString Decimal::toSql(int casas) const {
    QString s;
    s.reserve(24);
    anexaSql(s, casas);
    return s;
}

void Decimal::anexaSql(QString& destino, int casas) const {
    if (casas > Casas) casas = Casas;
    const Decimal r = arredonda(casas);
    uint64_t a = r.v_ < 0 ? uint64_t(0) - uint64_t(r.v_) : uint64_t(r.v_);
    // At most 19 digits, a sign and a point.
    char16_t t[24];
    int i = 24;
    if (casas > 0) {
        // After rounding only the kept places are nonzero: 1.23456789 at 2 places is raw
        // 123,000,000; taking it modulo Escala gives 23,000,000, dividing by 10^6 gives 23, and
        // the digits are written backwards before the point.
        uint64_t frac = (a % uint64_t(Escala)) / uint64_t(potencia10(Casas - casas));
        for (int k = 0; k < casas; ++k, frac /= 10) t[--i] = char16_t(u'0' + frac % 10);
        t[--i] = u'.';
    }
    uint64_t inteira = a / uint64_t(Escala);
    do {
        t[--i] = char16_t(u'0' + inteira % 10);
        inteira /= 10;
    } while (inteira > 0);
    // The sign follows the rounded value, so -0.001 at 2 places prints "0.00" with no minus.
    if (r.v_ < 0) t[--i] = u'-';
    destino.append(reinterpret_cast<const QChar*>(t + i), 24 - i);
}

QString Decimal::toBr(int casas, bool agrupa) const {
    QString s = toSql(casas);
    const bool negativo = s.startsWith('-');
    if (negativo) s.remove(0, 1);
    const int ponto = s.indexOf('.');
    QString inteira = ponto < 0 ? s : s.left(ponto);
    const QString fracao = ponto < 0 ? QString() : s.mid(ponto + 1);
    if (agrupa)
        for (int i = inteira.size() - 3; i > 0; i -= 3) inteira.insert(i, '.');
    QString r = inteira;
    if (!fracao.isEmpty()) r += ',' + fracao;
    return negativo ? '-' + r : r;
}

QString Decimal::toPlain() const {
    QString s = toSql(Casas);
    if (s.contains('.')) {
        while (s.endsWith('0')) s.chop(1);
        if (s.endsWith('.')) s.chop(1);
    }
    return s == "-0" ? QStringLiteral("0") : s;
}
