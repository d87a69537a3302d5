#pragma once
// The tax assessment forms.

void RegistraFormsAssessment();
