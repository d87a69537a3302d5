// Throughput of the automatic zoning over a whole district of 99,999 lots
// (every five-digit lot code), each with one unit, next to the server's own bulk write of the same rows
// (one DELETE and one INSERT ... SELECT of every unit, in one transaction),
// so that the run's overhead over the bare database work can be followed as
// a ratio.
//
// Run through bench/run-zoneamento, which starts a private server and creates
// the database; arguments: [lots] (default 99999).

#include "core/Conexao.h"
#include "core/Globals.h"
#include "core/Mensagens.h"
#include "core/Transacao.h"
#include "geography/Zoneamento.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

QTextStream saida(stdout);

[[noreturn]] void falha(const QString& motivo) {
    std::fprintf(stderr, "bench_zoneamento: %s\n", qPrintable(motivo));
    std::exit(2);
}

void executa(const QString& sql) {
    const ErroBanco e = Executa(sql);
    if (e) falha(e.descricao + QStringLiteral("\n") + sql.left(300));
}

// District 01: 50 neighbourhoods of 20 blocks, lots numbered in their block,
// one unit per lot.
void preparaDados(int quantidade) {
    for (const char* t : {"TbLote", "TbUndImobiliaria", "TbZoneamento", "TbZona"})
        executa(QStringLiteral("delete from ") + QLatin1String(t));
    executa(QStringLiteral("insert into TbZona (Exercicio, Zona, Descricao) values ('2024', '01', 'CENTRAL')"));
    QStringList lotes, unidades;
    auto descarrega = [&] {
        if (lotes.isEmpty()) return;
        executa(QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, "
                               "NumeroLoteAlameda) values ") + lotes.join(','));
        executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa) values ") + unidades.join(','));
        lotes.clear();
        unidades.clear();
    };
    for (int i = 0; i < quantidade; ++i) {
        const QString lote = QString::number(i + 1).rightJustified(5, '0');
        const int setor = i % 50 + 1, quadra = (i / 50) % 20 + 100, numero = (i / 1000) % 999 + 1;
        lotes << QStringLiteral("('%1', '01', '%2', '%3', '%4', '%5')")
                     .arg(lote, QString::number(setor).rightJustified(3, '0'), QString::number(quadra),
                          QString::number(setor * 10 + quadra % 7).rightJustified(4, '0'),
                          QString::number(numero).rightJustified(3, '0'));
        unidades << QStringLiteral("('%1', '%2', '001', '000001')").arg(QString::number(i + 1).rightJustified(6, '0'), lote);
        if (lotes.size() >= 2000) descarrega();
    }
    descarrega();
}

double porSegundo(int n, qint64 ms) { return ms > 0 ? n * 1000.0 / ms : 0.0; }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int quantidade = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 99999;
    if (quantidade <= 0 || quantidade > 99999) falha(QStringLiteral("quantidade inválida (1 a 99999 lotes)"));

    DialetoSql = QStringLiteral("MYSQL");
    ServidorBanco = QStringLiteral("127.0.0.1");
    NomeBanco = qEnvironmentVariable("QUORVANE_BANCO");
    UsuarioBanco = QStringLiteral("root");
    SenhaBanco = qEnvironmentVariable("QUORVANE_SENHA");
    if (NomeBanco.isEmpty()) falha(QStringLiteral("rode pelo bench/run-zoneamento (QUORVANE_BANCO não definida)"));
    if (!ConectaBanco(DriversOdbc().first())) falha(ErroConexao);
    defineManipuladorMensagem([](const MensagemMostrada& m) {
        std::fprintf(stderr, "mensagem: %s\n", qPrintable(QString(m.texto).replace('\r', ' ')));
        return int(vbOK);
    });

    saida << "Preparando " << quantidade << " lotes e unidades..." << Qt::endl;
    preparaDados(quantidade);

    const SelecaoZoneamento s =
        SelecaoZoneamento::DistritoInteiro(QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("01"));

    // The run, twice: over an empty zoning and replacing every row.
    QElapsedTimer relogio;
    relogio.start();
    const ResultadoZoneamento r = ZoneiaAutomaticamente(s);
    const qint64 msPrimeira = relogio.elapsed();
    if (!r.concluido || r.unidades != quantidade)
        falha(QStringLiteral("zoneamento: %1 unidades, %2").arg(r.unidades).arg(r.erro.descricao));
    relogio.restart();
    const ResultadoZoneamento r2 = ZoneiaAutomaticamente(s);
    const qint64 msSegunda = relogio.elapsed();
    if (!r2.concluido || r2.unidades != quantidade) falha(QStringLiteral("zoneamento repetido: ") + r2.erro.descricao);

    // The bare database work: the same rows deleted and written by the server in one go.
    relogio.restart();
    {
        Transacao t;
        if (t.erro()) falha(t.erro().descricao);
        executa(QStringLiteral("delete from TbZoneamento where Exercicio = '2024'"));
        executa(QStringLiteral("insert into TbZoneamento (Exercicio, Zona, Distrito, Setor, Quadra, Logradouro, Lote, "
                               "Unidade) select '2024', '01', l.Distrito, l.CodBairro, l.QuadraInterna, "
                               "l.CodLogradouro, l.Lote, u.CCI from TbLote l join TbUndImobiliaria u on u.Lote = l.Lote"));
        if (const ErroBanco e = t.confirma()) falha(e.descricao);
    }
    const qint64 msServidor = relogio.elapsed();

    const double servidor = porSegundo(quantidade, msServidor);
    auto linha = [&](const QString& nome, qint64 ms) {
        const double taxa = porSegundo(quantidade, ms);
        saida << nome.leftJustified(48) << QStringLiteral("%1 unidades/s em %2 s, razão %3\n")
                                               .arg(taxa, 0, 'f', 0)
                                               .arg(ms / 1000.0, 0, 'f', 1)
                                               .arg(servidor > 0 ? taxa / servidor : 0.0, 0, 'f', 2);
    };
    linha(QStringLiteral("Zoneamento automático (zoneamento vazio)"), msPrimeira);
    linha(QStringLiteral("Zoneamento automático (substituindo as linhas)"), msSegunda);
    linha(QStringLiteral("Servidor: DELETE + INSERT ... SELECT"), msServidor);
    return 0;
}
