#pragma once
// The forms of the property-transfer tax (ITBI), the stand-alone service
// invoices with their ISS DAM, the service takers and the listing of
// invoices.

// Makes the forms of this library known by name.
void RegistraFormsItbiInvoices();
