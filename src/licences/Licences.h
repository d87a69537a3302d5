#pragma once
// The forms of the activity classification, registered by name.

void RegistraFormsLicences();
