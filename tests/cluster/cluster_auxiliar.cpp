// A workstation on one node of the test cluster, on its own connection (the
// node's port in QUORVANE_PORTA). Arguments: the database, then
//   codigos N                  draws N codes of the DAM counter, one a line;
//   baixa AVISO DAM/PARCELA... posts the instalments one by one under the
//                              notice: "DAM/PARCELA FEITO" or "... RECUSA aviso";
//   retorno PASTA BANCOS ARQ...posts the bank files; the notice of each;
//   livro                      the debt-book inscription, its claim held a
//                              moment more: "FEITO n" or "EM USO";
//   lista MS                   the overdue listing, kept MS milliseconds as its
//                              print would: "FEITO n" or "EM USO".
// Once connected it prints "PRONTO" and waits for a line on its input, so
// that two workstations begin at the same moment. A database error ends the
// program with its text and exit code 1.
#include "collection/BaixaParcela.h"
#include "collection/BaixaRetorno.h"
#include "core/Codigos.h"
#include "core/Globals.h"
#include "debt/LivroTombo.h"
#include "debt/ParcVencidos.h"
#include "support/ProgramaAuxiliar.h"
#include "support/Sessao.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

void linha(const QString& texto) {
    std::printf("%s\n", qPrintable(texto));
    std::fflush(stdout);
}

int falha(const QString& texto) {
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    if (!ConectaProgramaAuxiliar(QString::fromLocal8Bit(argv[1]))) return 1;
    NomeEstacao = QStringLiteral("NO-") + qEnvironmentVariable("QUORVANE_PORTA");
    EntraComoAdministradora();
    const QString modo = QString::fromLatin1(argv[2]);
    QStringList args;
    for (int i = 3; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);

    linha(QStringLiteral("PRONTO"));
    std::string vai;
    std::getline(std::cin, vai);

    if (modo == QLatin1String("codigos")) {
        const int n = args.value(0).toInt();
        try {
            for (int i = 0; i < n; ++i) linha(GeraCodigo(QStringLiteral("TbDAM"), 8));
        } catch (const ErroExecucao& e) {
            return falha(e.descricao());
        }
        return 0;
    }
    if (modo == QLatin1String("baixa")) {
        PedidoBaixa p;
        p.aviso = args.value(0);
        p.valor = Decimal::fromCentavos(1000);
        p.dataPagamento = QDate(2025, 4, 2);
        for (int i = 1; i < args.size(); ++i) {
            p.dam = args[i].section('/', 0, 0);
            p.parcela = args[i].section('/', 1, 1);
            const ResultadoBaixa r = RegistraPagamentoParcela(p);
            if (r.falhou()) return falha(args[i] + QStringLiteral(": ") + r.erro.descricao);
            linha(args[i] + (r.sucesso ? QStringLiteral(" FEITO") : QStringLiteral(" RECUSA ") + r.avisoDaParcela));
        }
        return 0;
    }
    if (modo == QLatin1String("retorno")) {
        ConvenioFebraban = QStringLiteral("1234");
        for (int i = 1; i <= 10; ++i) ExtensoesRetorno[i] = QStringLiteral(".RET");
        PedidoBaixaRetorno p;
        p.pasta = args.value(0);
        p.pastaBancos = args.value(1);
        p.codBaixa = QStringLiteral("001");
        p.job = QStringLiteral("0000001");
        p.arquivos = args.mid(2);
        const ResultadoBaixaRetorno r = BaixaArquivosRetorno(p, [](int i) { linha(QStringLiteral("ARQUIVO %1").arg(i)); });
        for (const ArquivoBaixado& a : r.arquivos) linha(QStringLiteral("AVISO ") + a.aviso);
        if (!r.sucesso) return falha(QStringLiteral("sem direito de incluir avisos"));
        for (const QString& t : r.avisos.textos()) std::fprintf(stderr, "%s\n", qPrintable(t));
        return r.avisos.vazio() ? 0 : 1;
    }
    if (modo == QLatin1String("livro")) {
        PedidoLivro p;
        p.livro = QStringLiteral("0000000001");
        p.dataInscricao = QDate(2025, 6, 1);
        p.vencimentoInicial = QDate(2024, 1, 1);
        p.vencimentoFinal = QDate(2024, 12, 31);
        p.exercicio = QStringLiteral("2024");
        p.processo = QStringLiteral("1/2025");
        p.receitas = {QStringLiteral("001")};
        p.usuario = NomeUsuario;
        // The claim stays held a moment, as a run over many instalments
        // would hold it, so that the other workstation meets it.
        bool primeira = true;
        const ResultadoLivro r = GeraLivro(p, [&](int, int, int, int) {
            if (primeira) QThread::msleep(1500);
            primeira = false;
        });
        if (r.erro) return falha(r.erro.descricao);
        if (r.recusado() && !r.emUso) return falha(r.mensagem);
        linha(r.emUso ? QStringLiteral("EM USO") : QStringLiteral("FEITO %1").arg(r.inscritas));
        return 0;
    }
    if (modo == QLatin1String("lista")) {
        const auto trava = TravaListagemVencidos();
        PedidoVencidos p;
        p.anoInicial = p.anoFinal = 2024;
        p.receitas = {QStringLiteral("001 - IPTU")};
        p.hoje = QDate(2025, 1, 1);
        const ResultadoVencidos r = BuscaParVencidos(p, *trava);
        if (r.erro) return falha(r.erro.descricao);
        linha(r.emUso ? QStringLiteral("EM USO") : QStringLiteral("FEITO %1").arg(r.linhas));
        if (!r.emUso) QThread::msleep(args.value(0).toULong());
        return 0;
    }
    return 2;
}
