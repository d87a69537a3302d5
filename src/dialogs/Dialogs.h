#pragma once
// The shared search and report dialogs.

// Registers the forms of this library by name: the viewer FrmCrystal1, the
// report catalogue FrmTbRelatorios and the listing dialogs FrmImpRels and
// FrmImpTabela.
void RegistraFormsDialogs();
