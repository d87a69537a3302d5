#pragma once
// The application shell: start-up, log-in, the main window with its menus,
// and the system parameters.

// Registers the forms of the shell by name.
void RegistraFormsShell();
