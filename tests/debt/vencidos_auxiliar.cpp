// Another workstation for the tests of the shared debt runs, on its own
// connection. Arguments: the database, then
//   trava NAME MS   holds the claim of the run NAME for MS milliseconds
//                   ("TRAVADA" once held);
//   lista MS        rebuilds the overdue listing (years 2024, revenue 001, 60
//                   days before 2025-01-01) and keeps it MS milliseconds, as
//                   its print would: "FEITO rows" or "EM USO".
// A database error ends the program with its text and exit code 1.
#include "debt/ParcVencidos.h"
#include "support/ProgramaAuxiliar.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    if (!ConectaProgramaAuxiliar(QString::fromLocal8Bit(argv[1]))) return 1;
    const QString modo = QString::fromLatin1(argv[2]);
    if (modo == QLatin1String("trava") && argc >= 5) {
        TravaRotina trava(QString::fromLatin1(argv[3]));
        if (!trava.obtida()) return 1;
        std::printf("TRAVADA\n");
        std::fflush(stdout);
        QThread::msleep(QString::fromLatin1(argv[4]).toULong());
        return 0;
    }
    if (modo != QLatin1String("lista")) return 2;
    const auto trava = TravaListagemVencidos();
    PedidoVencidos p;
    p.anoInicial = p.anoFinal = 2024;
    p.receitas = {QStringLiteral("001 - IPTU - IMPOSTO PREDIAL")};
    p.hoje = QDate(2025, 1, 1);
    const ResultadoVencidos r = BuscaParVencidos(p, *trava);
    if (r.erro) {
        std::fprintf(stderr, "%s\n", qPrintable(r.erro.descricao));
        return 1;
    }
    std::printf(r.emUso ? "EM USO\n" : "FEITO %d\n", r.linhas);
    std::fflush(stdout);
    if (!r.emUso) QThread::msleep(QString::fromLatin1(argv[3]).toULong());
    return 0;
}
