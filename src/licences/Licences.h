#pragma once
// The forms of the activity classification, of the document and licence
// types, of the operating licences and of the construction licence and AIDF
// screens, registered by name.

void RegistraFormsLicences();
