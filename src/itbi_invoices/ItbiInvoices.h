#pragma once
// The forms of the property-transfer tax (ITBI) and the stand-alone invoices.

// Makes the forms of this library known by name.
void RegistraFormsItbiInvoices();
