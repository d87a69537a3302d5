#pragma once
// Collection: the payment notices and the posting of DAM instalments under
// them, by hand and at the cashier.

// Makes the forms of this library known by name (the names the main
// window's menus and the rights ask for).
void RegistraFormsCollection();
