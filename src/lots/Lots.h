#pragma once
// The forms of the lots: the lot register and the subdivision of a lot.

void RegistraFormsLots();
