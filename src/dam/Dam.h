#pragma once
// DAM issuing: the individual DAM form, the act DAM form, the due-date and
// discount dialogs, and the writers of the DAM record that every issuing
// form shares.

// Makes the forms of this library known by name (the names the main
// window's menus and the rights ask for).
void RegistraFormsDam();
