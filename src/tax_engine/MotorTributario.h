#pragma once
// The tax calculation engine: plain routines without screens that every
// form issuing, printing, posting, assessing or negotiating DAMs calls.

#include "AtualizacaoEmLote.h"
#include "AtualizacaoParcela.h"
#include "AuxiliaresDam.h"
#include "CacheTributario.h"
#include "CalculoTributo.h"
#include "CodigoBarras.h"
#include "DadosImovel.h"

