// Draws codes from a counter column on its own connection and prints them,
// one per line: the concurrency test runs two of these at once.
#include "core/Codigos.h"
#include "core/Conexao.h"
#include "core/Globals.h"
#include "support/ProgramaAuxiliar.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    const QString coluna = QString::fromLocal8Bit(argv[2]);
    const int quantos = atoi(argv[3]);
    if (!ConectaProgramaAuxiliar(QString::fromLocal8Bit(argv[1]))) return 1;
    for (int i = 0; i < quantos; ++i) {
        try {
            std::printf("%s\n", qPrintable(GeraCodigo(coluna, 8)));
        } catch (const ErroExecucao& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.descricao()));
            return 1;
        }
    }
    return 0;
}
