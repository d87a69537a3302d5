#pragma once
// The shared search and report dialogs.

// Registers the forms of this library by name: the table search FrmPesqTab,
// the taxpayer search FrmPesqPessoa, the property-unit search FrmPesqCCI,
// the viewer FrmCrystal1, the report catalogue FrmTbRelatorios and the
// listing dialogs FrmImpRels and FrmImpTabela.
void RegistraFormsDialogs();
