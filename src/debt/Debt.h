#pragma once
// Active debt: the debt book, the overdue listing, the instalment agreement,
// the cancellation of defaulted agreements and the general debt update.

#include <functional>

// Makes the forms of this library known by name, and the general debt
// update as the routine "MnuAtualiza" the main window's menu runs.
void RegistraFormsDebt();

// "Atualização Geral da Dívida": the confirmation, the run on the main
// window's progress bar with the menus off, and the count at the end.
void AtualizacaoGeralDaDivida(const std::function<void(int, int)>& progresso);
