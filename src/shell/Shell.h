#pragma once
// The application shell: start-up, log-in and the main window.

// Registers the forms of the shell by name.
void RegistraFormsShell();
