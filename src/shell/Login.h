#pragma once
// The log-in without its screen: the first administrator, the user looked
// up by code, the password check and the working exercises offered.

#include "core/Conexao.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace Login {

// The administrator created on the first run, and the password the first
// access message shows.
QString UsuarioAdministrador();          // "ADM"
QString SenhaPadraoAdministrador();      // "EAUPKB"

enum class PrimeiroAcesso { JaExiste, Criado, Falhou };
// Creates the administrator when the user table is empty.
PrimeiroAcesso ExisteUsuario(ErroBanco* erro = nullptr);

struct Usuario {
    bool achado = false;
    bool ativo = false;   // Ativo is "1"
    QString usuario;      // as stored
    QString nome;         // as stored
    QString admin;
    QString senha;        // encoded
};
// Looks the typed code up (apostrophes dropped, not trimmed).
Usuario ProcuraUsuario(const QString& codigoDigitado, ErroBanco* erro = nullptr);

// Copies a found user into the shared variables of the log-in.
void DefineUsuario(const Usuario& u);

// Encodes the typed password (an empty box is an empty password) and compares
// it with the stored one.
bool ConfereSenha(const QString& digitada, const QString& gravada);

// The current year and the five before it, newest first.
QStringList Exercicios(const QDate& hoje);
// What leaving the exercise box accepts: a text that reads as a number
// (digits, with a sign or a decimal part), also a year outside the list.
bool ExercicioNumerico(const QString& texto);
// What Ok accepts as the working exercise: a year of four digits.
bool ExercicioValido(const QString& texto);

}  // namespace Login
