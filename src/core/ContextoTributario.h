#pragma once
// What the tax engine reads of the session and of the system parameters,
// handed to it by its caller: the engine shares no variable with the rest of
// the program (it may not include Globals.h, see docs/arquitetura.md), so a
// calculation depends only on what it is given. A form or a run takes the
// session's (ContextoTributarioDaSessao, ContextoDaSessao.h); a test or a
// benchmark may fill one of its own.

#include "Decimal.h"

#include <QString>

struct ContextoTributario {
    QString exercicioAtual;      // the working exercise: UFM and index of the month, survey factors, default exercise
    QString nomePrefeitura;      // the municipality heading: one of them grants the update's discounts
    QString convenioFebraban;    // the bank federation agreement code the bar codes carry
    Decimal minimoParcelaUfm;    // the smallest instalment, in UFM
    bool usaParametroBci = false;    // the units' building price by their survey points
    QString parametroBciPadrao;  // the survey parameter of the building standard; blank: none
};
