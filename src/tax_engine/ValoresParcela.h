#pragma once
// The amounts of a DAM instalment row and its net amount: what the update
// writes and what the bar code encodes. The net amount is never stored.

#include "core/Decimal.h"

#include <array>

struct ValoresParcela {
    Decimal valor;
    Decimal correcao;
    Decimal multa;
    Decimal juros;
    std::array<Decimal, 4> descontos;
    Decimal totalDescontos() const { return descontos[0] + descontos[1] + descontos[2] + descontos[3]; }
    // Value + correction + fine + interest - the four discounts; it can be
    // negative (the bar code then encodes 0).
    Decimal liquido() const { return valor + correcao + multa + juros - totalDescontos(); }
};
