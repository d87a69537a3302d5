#pragma once
// Stand-alone service invoices with their ISS DAM, the service takers and
// the listing of invoices, registered by name.

void RegistraFormsItbiInvoices();
