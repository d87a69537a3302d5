#pragma once
// The tax calculation engine: plain routines without screens that every
// form issuing, printing, posting, assessing or negotiating DAMs calls.

#include "AtualizacaoParcela.h"
#include "AuxiliaresDam.h"
#include "CacheTributario.h"
#include "CalculoTributo.h"
#include "CodigoBarras.h"
#include "DadosImovel.h"
#include "Manutencao.h"

// The engine has no forms; the function exists so that the program and the
// tests register every library the same way.
void RegistraFormsTaxEngine();
