#pragma once
// The forms of the property units.

void RegistraFormsUnits();
