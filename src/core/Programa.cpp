/*
 * Answers fixed facts about the program from constants, build macros and the system. Its only
 * state is a folder set by definePasta, which once non-empty wins over every other source for
 * pasta and caminho.
 */
#include "Programa.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>

namespace {
// A function-local static is built on first use, so definePasta works even before any other static
// is ready.
QString& pastaDefinida() {
    static QString p;
    return p;
}
}  // namespace

namespace Programa {

QString pasta() {
    if (!pastaDefinida().isEmpty()) return pastaDefinida();
    // The executable's folder is used when a QCoreApplication exists; a run with no application
    // object falls back to the current folder.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

// Setting an empty string brings back the fallback order of pasta.
void definePasta(const QString& p) { pastaDefinida() = p; }

QString caminho(const QString& nomeArquivo) { return QDir(pasta()).filePath(nomeArquivo); }

QString nomeProduto() { return QStringLiteral("Quorvane"); }
// The three numbers come from the QUORVANE_VERSION_* macros given at build time.
int versaoMaior() { return QUORVANE_VERSION_MAJOR; }
int versaoMenor() { return QUORVANE_VERSION_MINOR; }
int versaoRevisao() { return QUORVANE_VERSION_PATCH; }

QString versao() {
    return QString::number(versaoMaior()) + '.' + QString::number(versaoMenor()) + '.' +
           QString::number(versaoRevisao());
}

QString tituloSistema() { return nomeProduto() + QStringLiteral(" Versão ") + versao(); }
QString nomeEmpresa() { return QStringLiteral("Quorvane Sistemas de Gestão Tributária"); }
QString avisoLegal() { return QStringLiteral("Copyright © Quorvane. Todos os direitos reservados."); }
QString descricao() {
    return QStringLiteral("Sistema de administração tributária municipal: cadastros, lançamentos, DAM, "
                          "arrecadação e dívida ativa.");
}

QString nomeComputador() {
    const QString n = QSysInfo::machineHostName();
    return n.isEmpty() ? QStringLiteral("Monousuário") : n;
}

}  // namespace Programa
