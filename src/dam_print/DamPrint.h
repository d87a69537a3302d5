#pragma once
// DAM printing: the print dialog every issuing form calls (FrmImpDam), with
// its payment-date grid, and the property-tax booklet (FrmImpCarneIptu).

// Makes the forms of this library known by name.
void RegistraFormsDamPrint();
