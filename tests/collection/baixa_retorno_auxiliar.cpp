// A workstation that posts bank return files on its own connection, for the
// test of a run killed in the middle. Arguments: the database, the folder of
// the files, the bank folder, then the names of the files. Prints the notice
// of each file posted; ends with exit code 1 when a message was met.
#include "collection/BaixaRetorno.h"
#include "core/Globals.h"
#include "support/ProgramaAuxiliar.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 5) return 2;
    if (!ConectaProgramaAuxiliar(QString::fromLocal8Bit(argv[1]))) return 1;
    CodUsuario = NomeUsuario = QStringLiteral("001");
    // An administrator of the current year: the posting asks its right itself.
    UsuarioAdmin = QStringLiteral("1");
    ExercicioAtual = QString::number(QDate::currentDate().year());
    ConvenioFebraban = QStringLiteral("1234");
    ReceitaItbi = QStringLiteral("005");
    for (int i = 1; i <= 10; ++i) ExtensoesRetorno[i] = QStringLiteral(".RET");
    PedidoBaixaRetorno p;
    p.pasta = QString::fromLocal8Bit(argv[2]);
    p.pastaBancos = QString::fromLocal8Bit(argv[3]);
    p.codBaixa = QStringLiteral("001");
    p.job = QStringLiteral("0000001");
    for (int i = 4; i < argc; ++i) p.arquivos << QString::fromLocal8Bit(argv[i]);
    const ResultadoBaixaRetorno r = BaixaArquivosRetorno(p);
    for (const ArquivoBaixado& a : r.arquivos) std::printf("%s\n", qPrintable(a.aviso));
    for (const QString& t : r.avisos.textos()) std::fprintf(stderr, "%s\n", qPrintable(t));
    return r.avisos.vazio() ? 0 : 1;
}
