#pragma once
// The workstation's configuration file quorvane.ini, in the program folder:
// server, database, data source, enciphered password, client-tools folder and
// the bank return-file extensions. 8-bit text, lines ended by CR LF.

#include <QString>

// The file's name, and its path in the program folder.
QString ArquivoConfiguracao();

// Reads the file into the shared variables. False (after a message) when the
// file is missing or empty; a file signed by someone else ends the program.
bool LeConfiguracao();

// Writes a new file with the given password and client folder. A blank
// password is replaced by the default one, in the caller's variable too.
// Returns false, writing nothing, for a password that cannot be kept in the
// file (see SenhaGravavel); the message is the caller's.
bool GravaConfiguracao(QString& senha, const QString& pastaMySql);

// True when the password can be written and read back unchanged: at most 40
// printable characters of the 8-bit code page.
bool SenhaGravavel(const QString& senha);

QString Criptografa(const QString& texto, const QString& chave);
QString Decriptografa(const QString& texto, const QString& chave);

// The constants of the file.
QString ChaveCifra();               // the eight-character cipher key
QString AssinaturaConfiguracao();   // the 23-character signature of the author line
QString SenhaPadraoBanco();         // "KOLT2730562"
QString NomeBancoPadrao();          // "zarn": the database a new file names
