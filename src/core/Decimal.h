#pragma once
// Exact decimal numbers for money, areas, rates and ratios.
//
// A value is a signed 64-bit count of hundred-millionths (8 decimal places),
// which holds amounts up to about 92 billion with every cent exact. Products
// and quotients are worked out in 128 bits and rounded half away from zero,
// so no stored or shown amount ever passes through binary floating point.
//
// Nothing wraps: a result beyond the range, a text too large to read and a
// division by zero throw ErroExecucao (ErroEstouro, ErroDivisaoPorZero), so a
// routine that meets one stops before it writes and its form shows why.
// Whole numbers become amounts only by saying so: Decimal(5), never 5.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

class Decimal {
public:
    static constexpr int Casas = 8;
    static constexpr int64_t Escala = 100000000LL;

    // The largest raw value; the smallest is its negative.
    static constexpr int64_t MaximoBruto = INT64_MAX;

    constexpr Decimal() = default;
    explicit constexpr Decimal(int inteiro) : v_(int64_t(inteiro) * Escala) {}
    // Throws ErroExecucao(ErroEstouro) beyond about 92 billion.
    explicit Decimal(long long inteiro);

    static constexpr Decimal fromRaw(int64_t bruto) { Decimal d; d.v_ = bruto; return d; }
    static Decimal fromCentavos(int64_t centavos);

    // The two readers: every number that comes in as text or from the
    // database goes through one of them.
    //
    // A number the user typed or a screen shows, in Brazilian form
    // ("1.234,56", "0,5", "-12", "(5,00)", "150," while the cents are still
    // to come): points and spaces group thousands, the blanks of an input
    // mask ("_") are ignored. Nothing for a blank box, a mask still blank, a
    // text that is not a number, or a number too large to hold: typed text is
    // input to refuse with the form's own message, never an error that ends
    // the program. Callers that take a blank box as zero say so with
    // value_or(Decimal()).
    static std::optional<Decimal> leDigitado(const QString& texto);
    // A number from SQL or the database: integers, "1234.56" or "-0.5"
    // (point decimal, no grouping), the exponent text of a float column
    // ("1.5e+06"), or a column that holds Brazilian text. Nothing for a null
    // or blank value or one that is not a number; a number too large to hold
    // throws ErroExecucao(ErroEstouro), since a stored amount must never be
    // read as another.
    static std::optional<Decimal> leSql(const QVariant& valor);

    int64_t raw() const { return v_; }
    bool isZero() const { return v_ == 0; }
    bool isNegative() const { return v_ < 0; }

    // Rounded half away from zero to the given number of places (0 to 8).
    Decimal arredonda(int casas = 2) const;
    // Cut towards zero to the given number of places.
    Decimal trunca(int casas = 0) const;
    // Whole part (towards zero).
    int64_t parteInteira() const { return v_ / Escala; }
    // The amount rounded to cents, as a count of cents.
    int64_t centavos() const { return arredonda(2).v_ / (Escala / 100); }

    // "1234.56": point before the decimals, no grouping, rounded to casas.
    QString toSql(int casas = 2) const;
    // toSql(casas) appended to destino.
    void anexaSql(QString& destino, int casas = 2) const;
    // "1.234,56": comma before the decimals, points between thousands.
    QString toBr(int casas = 2, bool agrupa = true) const;
    // Shortest text without trailing zeros ("1.5", "2"): for ratios and rates.
    QString toPlain() const;
    double toDouble() const { return double(v_) / double(Escala); }  // charts and sizes only

    // Sums, differences and products beyond the range throw
    // ErroExecucao(ErroEstouro).
    Decimal operator-() const { return fromRaw(-v_); }
    Decimal operator+(Decimal o) const;
    Decimal operator-(Decimal o) const;
    Decimal operator*(Decimal o) const;
    // Division rounds half away from zero at the 8th place; a zero divisor
    // throws ErroExecucao(ErroDivisaoPorZero).
    Decimal operator/(Decimal o) const;
    Decimal& operator+=(Decimal o) { *this = *this + o; return *this; }
    Decimal& operator-=(Decimal o) { *this = *this - o; return *this; }
    Decimal& operator*=(Decimal o) { *this = *this * o; return *this; }
    Decimal& operator/=(Decimal o) { *this = *this / o; return *this; }

    bool operator==(Decimal o) const { return v_ == o.v_; }
    bool operator!=(Decimal o) const { return v_ != o.v_; }
    bool operator<(Decimal o) const { return v_ < o.v_; }
    bool operator<=(Decimal o) const { return v_ <= o.v_; }
    bool operator>(Decimal o) const { return v_ > o.v_; }
    bool operator>=(Decimal o) const { return v_ >= o.v_; }

private:
    int64_t v_ = 0;
};

inline Decimal abs(Decimal d) { return d.isNegative() ? -d : d; }
