/*
 * Computes rounded products and ratios of Decimal values in 128-bit integers. Raw values are
 * multiplied, then divided once, rounded half away from zero to the requested places and scaled
 * back to Decimal's raw units. Overflow and division by zero are thrown as ErroExecucao.
 */
#include "Aritmetica.h"

#include "core/Erros.h"

namespace {

using i128 = __int128;

i128 potencia10(int n) {
    i128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Rounds half away from zero: 7/2 gives 4, -7/2 gives -4, 5/3 gives 2. Callers make sure b is not
// zero.
i128 divideArredondando(i128 a, i128 b) {
    const bool negativo = (a < 0) != (b < 0);
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    i128 q = a / b;
    if ((a % b) * 2 >= b) ++q;
    return negativo ? -q : q;
}

int limitaCasas(int casas) { return casas < 0 ? 0 : (casas > Decimal::Casas ? Decimal::Casas : casas); }

[[noreturn]] void estouro() {
    throw ErroExecucao(ErroEstouro, QStringLiteral("Estouro de capacidade no cálculo de um valor."));
}

[[noreturn]] void divisaoPorZero() { throw ErroExecucao(ErroDivisaoPorZero, QStringLiteral("Divisão por zero.")); }

Decimal deBruto(i128 bruto) {
    if (bruto > i128(Decimal::MaximoBruto) || bruto < -i128(Decimal::MaximoBruto)) estouro();
    return Decimal::fromRaw(int64_t(bruto));
}

// Multiplies checking that the product stays far inside 128 bits.
i128 multiplica(i128 a, i128 b) {
    const i128 limite = i128(1) << 120;
    // Absolute values let one bound serve both signs.
    const i128 aa = a < 0 ? -a : a;
    const i128 bb = b < 0 ? -b : b;
    if (aa != 0 && bb > limite / aa) estouro();
    return a * b;
}

}  // namespace

Decimal ProdutoArredondado(Decimal a, Decimal b, int64_t multiplicador, int64_t divisor, int casas) {
    if (divisor == 0) divisaoPorZero();
    casas = limitaCasas(casas);
    // (a/E)(b/E) m / d in units of 10^-casas is a b m 10^casas / (E^2 d).
    const i128 numerador = multiplica(multiplica(i128(a.raw()), b.raw()), multiplicador);
    const i128 passo = potencia10(Decimal::Casas - casas);
    const i128 denominador = i128(Decimal::Escala) * divisor * passo;
    // Example with eight places and casas 2: 1.5 times 2.345 is 351.75 hundredths, rounded to 352
    // and returned as 3.52 with zeros below the cents.
    return deBruto(divideArredondando(numerador, denominador) * passo);
}

Decimal RazaoArredondada(Decimal a, Decimal b, Decimal c, int casas) {
    if (c.isZero()) divisaoPorZero();
    casas = limitaCasas(casas);
    // (a/E)(b/E) / (c/E) in units of 10^-casas is a b / (c 10^(8-casas)).
    const i128 numerador = multiplica(a.raw(), b.raw());
    const i128 passo = potencia10(Decimal::Casas - casas);
    // Example with casas 2: 1 times 1 over 3 is 33.33 hundredths, rounded to 33, giving 0.33.
    return deBruto(divideArredondando(numerador, i128(c.raw()) * passo) * passo);
}
