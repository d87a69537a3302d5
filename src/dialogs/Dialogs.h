#pragma once
// The shared search and report dialogs.

// Registers the forms of this library by name (the viewer FrmCrystal1).
void RegistraFormsDialogs();
