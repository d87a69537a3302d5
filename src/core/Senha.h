#pragma once
// The encoded form in which user passwords are stored (TbUsuario.Senha):
// always six characters, each shifted by a fixed amount that depends on
// whether its position is odd or even. It only keeps passwords from being
// read at a glance; the users form reverses it to show a password.

#include <QString>

// Encodes (codifica true) or decodes (false) a password: the text is trimmed
// of blanks, padded on the left with blanks to six characters and each
// character shifted. Decoding gives back the padded text. Letter case is
// kept. Throws ErroExecucao for a text longer than six characters after
// trimming, and for a character whose shifted code leaves the 8-bit range.
QString CodificaSenha(const QString& texto, bool codifica = true);

// The same after cutting the text to its first six characters, so it never
// fails for length (the cashier's authentication code of a DAM number).
QString CodificaSenhaCaixa(const QString& texto, bool codifica = true);
