#pragma once
// The forms of every subsystem of the program, registered by name: what the
// executable offers, and what the tests of the whole program open.

void RegistraFormsDoPrograma();
