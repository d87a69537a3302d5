#pragma once
// The database subsystem has no forms: the version check and the upgrade are
// plain logic (VersaoBanco.h), shown by the start-up and the menu.

// Kept for the uniform start-up of the subsystems.
void RegistraFormsSchema();
