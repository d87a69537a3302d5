#pragma once
// The start-up of the program: defaults of the run, the first-installation
// marker, the configuration file, the shared connection, the program title,
// the database version, the system parameters, a minimum time on screen for
// the start-up form, and then the main window.

#include <QElapsedTimer>
#include <QString>
#include <functional>

class Inicio {
public:
    // Progress of the start-up form: 1 to 4 as the steps go; -1 hides it.
    std::function<void(int)> progresso;
    // Lets the window system work between steps (pending events).
    std::function<void()> processaEventos;
    // The start-up form stays at least this long on screen, counted on a
    // monotonic clock from when it was loaded.
    qint64 tempoMinimoMs = 2000;
    QElapsedTimer desdeCarga;

    Inicio();

    // Runs the whole start-up. True when the main window was loaded and
    // shown; false when the program was ended on the way.
    bool executa();

    // The message shown when no ODBC driver could open the connection.
    static QString TextoFalhaConexao();
    // The message of an error raised by a start-up step.
    static QString TextoErroInicio(int numero, const QString& descricao);

private:
    bool passo(const std::function<void()>& acao);
    void mostraProgresso(int valor) const;
    void processa() const;
    void esperaTempoMinimo() const;
};
