// Another workstation for the tests of run claims, on its own connection.
// Arguments: the database, the run's name, the station's name, then the
// milliseconds to hold the run once claimed. Prints "OBTIDA" once it holds
// the run, or "EM USO holder" when another workstation does.
#include "core/Globals.h"
#include "core/TravaRotina.h"
#include "support/ProgramaAuxiliar.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 5) return 2;
    if (!ConectaProgramaAuxiliar(QString::fromLocal8Bit(argv[1]))) return 1;
    NomeEstacao = QString::fromLocal8Bit(argv[3]);
    CodUsuario = QStringLiteral("AUX");
    TravaRotina trava(QString::fromLocal8Bit(argv[2]));
    if (trava.erro()) {
        std::fprintf(stderr, "%s\n", qPrintable(trava.erro().descricao));
        return 1;
    }
    if (!trava.obtida()) {
        std::printf("EM USO %s\n", qPrintable(trava.detentor()));
        return 0;
    }
    std::printf("OBTIDA\n");
    std::fflush(stdout);
    QThread::msleep(QString::fromLatin1(argv[4]).toULong());
    return 0;
}
