#pragma once
// The forms of the taxpayer register: natural persons and firms.

// Makes the forms of this library known by name.
void RegistraFormsTaxpayers();
