#pragma once
// The building standard of property units by their built area: the selected
// item of survey parameter "001" in TbCadastro_Tecnico_Imovel, items "0" to
// "4" for standards 1 to 5.

#include "core/Desfecho.h"
#include "core/Decimal.h"
#include "core/Rotinas.h"

#include <QString>
#include <array>
#include <optional>

// One range of built area (m2), both ends included. A range takes part only
// when both ends were given as numbers.
struct FaixaPadrao {
    std::optional<Decimal> de, ate;
    bool participa() const { return de && ate; }
    // From the two boxes of a row, typed as amounts ("1.234,56"); a blank or
    // a text that is not a number leaves its end out.
    static FaixaPadrao DosTextos(const QString& de, const QString& ate);
};

struct PedidoPadrao {
    QString exercicio;               // written as given; must be a number
    std::array<FaixaPadrao, 5> faixas;  // standards 1 to 5
};

// sucesso when every unit read was examined; refused without a word
// (recusado) when the exercise is not a number, nothing read; erro is what
// stopped the run (the blocks before it stay written).
struct ResultadoPadrao : Desfecho {
    int lidas = 0;           // units with a built area of 0 or more
    int ajustadas = 0;       // units that got a standard
};

// The standard of a built area: the highest-numbered range that holds it
// (1 to 5), or 0 when none does.
int PadraoDaArea(const std::array<FaixaPadrao, 5>& faixas, const Decimal& area);

// Every unit with a built area of 0 or more whose area lies in a range gets,
// for the exercise, exactly five rows of parameter "001" (items "0" to "4"),
// "S" on the item of its standard and "N" on the others, in place of every
// row of that parameter and exercise it had; where ranges overlap the
// highest-numbered one decides. Units outside every range, with a null or
// negative area, and rows of other exercises or parameters stay as they were.
// The units are taken by code in blocks of `bloco`, each block written in one
// transaction by a few set-oriented statements, so no unit is ever left
// half-written; progress gets the units examined and their total after each
// block.
ResultadoPadrao AjustaPadraoPelaArea(const PedidoPadrao& pedido, const Rotinas::Progresso& progresso = {},
                                     int bloco = 2000);
