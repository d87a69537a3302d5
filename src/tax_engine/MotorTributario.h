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
#include "Manutencao.h"

// The engine has no forms; this makes its batch routines known by name
// ("AtualizaAreaLotes", "AtualizaCadastroTecnico" for every unit) for the
// menu entries that run them on the main window's progress bar, with their
// confirmation and their closing message.
void RegistraFormsTaxEngine();
