#pragma once
// The shared search and listing dialogs. The report viewer they print to
// belongs to the report engine (reports/Reports.h).

// Registers the forms of this library by name: the table search FrmPesqTab,
// the taxpayer search FrmPesqPessoa, the property-unit search FrmPesqCCI,
// the report catalogue FrmTbRelatorios and the listing dialogs FrmImpRels
// and FrmImpTabela.
void RegistraFormsDialogs();
