#pragma once
// Running another program of this machine and waiting for it: the database
// server's own tools (the client that runs the creation script, the dump
// tool of the backup) run this way. The program is started directly, never
// through a shell, so no argument is ever re-read as a command; secrets go
// in the environment, never in the arguments, which any user can list.

#include "Desfecho.h"

#include <QMap>
#include <QString>
#include <QStringList>

struct Processo {
    QString programa;                    // full path of the program
    QStringList argumentos;
    QMap<QString, QString> ambiente;     // added to (or replacing) the program's own environment
    QStringList semAmbiente;             // variables taken out of the inherited environment
    QString arquivoEntrada;              // fed to its standard input; none when empty
    QString pastaTrabalho;               // the current folder when empty
};

// sucesso when the program started, ended by itself and returned 0.
// Otherwise mensagem says what went wrong, for a message: the error output,
// else why it did not start or did not end, else the exit code.
struct ResultadoProcesso : Desfecho {
    bool iniciou = false;    // false: the program could not be started
    bool terminou = false;   // ended by itself (neither crashed nor killed)
    int codigoSaida = -1;
    QString saida;           // what it wrote to its output (UTF-8)
    QString erros;           // what it wrote to its error output (UTF-8)
};

// Starts the program and waits for it to end. The window keeps being
// painted meanwhile, but takes no input.
ResultadoProcesso ExecutaProcesso(const Processo& processo);
