// Another workstation for the tests of the mass assessment, on its own
// connection: the property tax "101" with the fee "201" over every lot of the
// test municipality, option "Alterar se existir", one instalment.
// Arguments: the database, the station's name, then the milliseconds to wait
// after the first block (holding the run). Prints "BLOCO n" after each lot
// the progress reaches, then "PROCESSADOS n" at the end, or "RECUSADO text"
// when the run is refused.
#include "assessment/LancamentoImovel.h"
#include "core/Globals.h"
#include "support/ProgramaAuxiliar.h"

#include <QCoreApplication>
#include <QDate>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    if (!ConectaProgramaAuxiliar(QString::fromLocal8Bit(argv[1]))) return 1;
    NomeEstacao = QString::fromLocal8Bit(argv[2]);
    const unsigned long espera = QString::fromLatin1(argv[3]).toULong();
    CodUsuario = QStringLiteral("AUX");
    NomeOperador = NomeUsuario = QStringLiteral("AUX");
    UsuarioAdmin = QStringLiteral("1");
    ExercicioAtual = QString::number(QDate::currentDate().year());
    ReceitaIptu = QStringLiteral("101");
    ConvenioFebraban = QStringLiteral("1234");
    UsaParametroBci = QStringLiteral("0");

    PedidoLancamentoImovel p;
    p.receita = QStringLiteral("101");
    p.receita1 = QStringLiteral("201");
    p.formula1 = QStringLiteral("001");
    p.exercicio = p.referencia = ExercicioAtual;
    p.mes = QStringLiteral("01");
    p.faixa.tudo = true;
    p.vencimento = QDate::currentDate().addDays(30);
    bool primeiro = true;
    const ResultadoLancamentoImovel r = LancaTribImovel(p, [&](int atual, int) {
        std::printf("BLOCO %d\n", atual);
        std::fflush(stdout);
        if (primeiro && espera > 0) QThread::msleep(espera);
        primeiro = false;
    });
    if (r.situacao == SituacaoLancamento::Recusado) {
        std::printf("RECUSADO %s\n", qPrintable(QString(r.mensagem).replace('\r', ' ')));
        return 0;
    }
    std::printf("PROCESSADOS %d\n", r.processados);
    return r.situacao == SituacaoLancamento::Concluido ? 0 : 1;
}
