#pragma once
// The forms of the property units and the maintenance routines of the
// real-estate register.

void RegistraFormsUnits();
