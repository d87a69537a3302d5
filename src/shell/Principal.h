#pragma once
// What the main window decides without a screen: the check of the date
// format, the station name, the backup suggestion on leaving and the texts of
// its panels and load errors.

#include <QDate>
#include <QString>

// The message that stops the program when 1 January 2005, written in the
// short date format the program uses, does not begin with "0" or does not
// have "/" as its third character; empty when the format is right.
QString VerificaFormatoData(const QString& primeiroDeJaneiro2005);

// The computer's name, at most 50 characters, or "Monousuário".
QString NomeDaEstacao();

// Leaving suggests a backup on the computer that runs the database server
// (server empty, "localhost" in any letter case, or exactly this station's
// name) on Mondays, Wednesdays and Fridays.
bool SugereCopiaSeguranca(const QString& servidor, const QString& estacao, const QDate& hoje);

// The message of an error while the main window loads.
QString TextoErroCarga(int numero, const QString& descricao);

// Panel texts of the status bar.
QString TextoPainelUsuario(const QString& codUsuario);   // panel 3
QString TextoPainelPrefeitura(const QString& nome);      // panel 4
QString TextoPainelEstacao(const QString& estacao);      // panel 5
QString TextoPainelExercicio(const QString& exercicio);  // panel 6
