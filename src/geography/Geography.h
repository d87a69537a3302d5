#pragma once
// The forms of the urban geography: districts, neighbourhoods, blocks,
// streets, zones and the value map.

// Makes the forms of this library known by name.
void RegistraFormsGeography();
