// A workstation that posts instalments on its own connection, for the tests
// of concurrent and interrupted postings. Arguments: the database, the
// notice, the amount, then one or more DAM/instalment pairs ("00000001/02"),
// posted one by one in that order. Prints one line per posting: the pair and
// "FEITO", or the pair, "RECUSA" and the notice it is already posted under.
// A database error ends the program with its text and exit code 1.
#include "collection/BaixaParcela.h"
#include "core/Globals.h"
#include "support/ProgramaAuxiliar.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 5) return 2;
    if (!ConectaProgramaAuxiliar(QString::fromLocal8Bit(argv[1]))) return 1;
    CodUsuario = QStringLiteral("001");
    // An administrator of the current year: the posting asks its right itself.
    UsuarioAdmin = QStringLiteral("1");
    ExercicioAtual = QString::number(QDate::currentDate().year());
    PedidoBaixa p;
    p.aviso = QString::fromLatin1(argv[2]);
    p.valor = *Decimal::leSql(QString::fromLatin1(argv[3]));
    p.dataPagamento = QDate(2025, 4, 2);
    for (int i = 4; i < argc; ++i) {
        const QString par = QString::fromLatin1(argv[i]);
        p.dam = par.section('/', 0, 0);
        p.parcela = par.section('/', 1, 1);
        const ResultadoBaixa r = RegistraPagamentoParcela(p);
        if (r.falhou()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(par), qPrintable(r.erro.descricao));
            return 1;
        }
        std::printf("%s %s %s\n", qPrintable(par), r.sucesso ? "FEITO" : "RECUSA", qPrintable(r.avisoDaParcela));
        std::fflush(stdout);
    }
    return 0;
}
