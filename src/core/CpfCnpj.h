#pragma once
// Check digits of the CPF (natural persons, 11 digits) and the CNPJ (firms,
// 14 digits; also an 8-digit number with one modulus-10 check digit). The
// number is the digits only, as the masked box gives them; a character that
// is not a digit counts as 0.

#include <QString>

bool ValidaCPF(const QString& cpf);
bool ValidaCNPJ(const QString& cnpj);
