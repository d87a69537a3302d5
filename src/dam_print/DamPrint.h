#pragma once
// DAM printing: the print dialog every issuing form calls (FrmImpDam), with
// its payment-date grid, the property-tax booklet (FrmImpCarneIptu), the
// consultation of assessments (FrmConsultaLanc) and the statements of a
// taxpayer or a property unit (FrmImpExtrato).

// Makes the forms of this library known by name.
void RegistraFormsDamPrint();
