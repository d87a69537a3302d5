/*
 * Builds a QProcess from a Processo, runs it to the end and packs the outcome into a
 * ResultadoProcesso. The child's environment is the system one, minus the names in semAmbiente,
 * plus ambiente on top. A name listed in both is therefore present with the ambiente value.
 */
#include "Processos.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

ResultadoProcesso ExecutaProcesso(const Processo& processo) {
    ResultadoProcesso r;
    QProcess p;
    p.setProgram(processo.programa);
    p.setArguments(processo.argumentos);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& v : processo.semAmbiente) env.remove(v);
    for (auto i = processo.ambiente.cbegin(); i != processo.ambiente.cend(); ++i) env.insert(i.key(), i.value());
    p.setProcessEnvironment(env);
    if (!processo.pastaTrabalho.isEmpty()) p.setWorkingDirectory(processo.pastaTrabalho);
    // Without an input file, standard input is the null device, so a tool that reads it gets end
    // of file at once instead of waiting.
    if (!processo.arquivoEntrada.isEmpty()) p.setStandardInputFile(processo.arquivoEntrada);
    else p.setStandardInputFile(QProcess::nullDevice());

    p.start();
    // This waits with no time limit. On failure the result keeps iniciou false and carries the
    // start error through recusa.
    if (!p.waitForStarted(-1)) {
        r.recusa(QStringLiteral("Não foi possível executar %1: %2").arg(processo.programa, p.errorString()));
        return r;
    }
    r.iniciou = true;
    // The window is repainted while the tool works (a dump or the creation
    // script can take minutes), but the user cannot act on it meanwhile.
    const bool comJanela = QCoreApplication::instance() != nullptr;
    // With an application object it waits in 50 ms slices and repaints between them; without one
    // it makes a single unbounded wait. The NotRunning test ends the loop when a wait fails
    // because the process has already stopped.
    while (!p.waitForFinished(comJanela ? 50 : -1)) {
        if (p.state() == QProcess::NotRunning) break;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    r.saida = QString::fromUtf8(p.readAllStandardOutput());
    r.erros = QString::fromUtf8(p.readAllStandardError());
    r.terminou = p.exitStatus() == QProcess::NormalExit;
    // After a crash exitCode means nothing, so -1 is stored instead.
    r.codigoSaida = r.terminou ? p.exitCode() : -1;
    r.sucesso = r.terminou && r.codigoSaida == 0;
    if (!r.sucesso) {
        const QString erros = r.erros.trimmed();
        // The message comes from the error output first, then from an abnormal end, and only then
        // from the non-zero exit code.
        r.mensagem = !erros.isEmpty() ? erros
                     : !r.terminou    ? QStringLiteral("%1 terminou de forma anormal: %2").arg(processo.programa, p.errorString())
                                      : QStringLiteral("O programa terminou com o código %1.").arg(r.codigoSaida);
    }
    return r;
}
