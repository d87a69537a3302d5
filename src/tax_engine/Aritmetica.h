#pragma once
// Products and ratios of amounts rounded once, at the end, half away from
// zero: a cent of a fine or of a correction is never decided by a rounding
// made half-way through the sum.

#include "core/Decimal.h"

#include <cstdint>

// Beyond the range of Decimal, or with a divisor of 0, they throw
// ErroExecucao (ErroEstouro, ErroDivisaoPorZero).

// a x b x multiplicador / divisor, rounded to the given places (0 to 8).
Decimal ProdutoArredondado(Decimal a, Decimal b, int64_t multiplicador, int64_t divisor, int casas);
// a x b / c, rounded to the given places.
Decimal RazaoArredondada(Decimal a, Decimal b, Decimal c, int casas);
