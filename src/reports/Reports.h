#pragma once
// The report engine: report definitions, the selection formula, the layout
// of pages, PDF files, printing and the viewer every printing form opens.

// Registers the viewer FrmCrystal1 by name, as the printing forms open it.
void RegistraFormsReports();
