#pragma once
// The tax engine's context of this session, from the process-wide variables
// (the log-in's working exercise and the parameters CarregaParametros
// loaded): what a form or a run hands the engine. It is read at the moment of
// the call, so a change of exercise or parameters counts from the next call.
// The engine itself may not include this header.

#include "ContextoTributario.h"
#include "Globals.h"

inline ContextoTributario ContextoTributarioDaSessao() {
    ContextoTributario c;
    c.exercicioAtual = ExercicioAtual;
    c.nomePrefeitura = NomePrefeitura;
    c.convenioFebraban = ConvenioFebraban;
    c.minimoParcelaUfm = MinimoParcelaUfm;
    c.usaParametroBci = UsaParametroBci == QLatin1String("1");
    c.parametroBciPadrao = ParametroBciPadrao;
    return c;
}
