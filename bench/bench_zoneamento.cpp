// Throughput of the automatic zoning over a whole district of 99,999 lots
// (every five-digit lot code), each with one unit, next to the server's own bulk write of the same rows
// (one DELETE and one INSERT ... SELECT of every unit, in one transaction),
// so that the run's overhead over the bare database work can be followed as
// a ratio.
//
// Run through bench/run-zoneamento, which starts a private server and creates
// the database; arguments: [lots] (default 99999).

#include "ApoioBench.h"
#include "core/Transacao.h"
#include "geography/Zoneamento.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// District 01: 50 neighbourhoods of 20 blocks, lots numbered in their block,
// one unit per lot.
void preparaDados(int quantidade) {
    for (const char* t : {"TbLote", "TbUndImobiliaria", "TbZoneamento", "TbZona"})
        bench::Executa(QStringLiteral("delete from ") + QLatin1String(t));
    bench::Executa(QStringLiteral("insert into TbZona (Exercicio, Zona, Descricao) values ('2024', '01', 'CENTRAL')"));
    QStringList lotes, unidades;
    auto descarrega = [&] {
        if (lotes.isEmpty()) return;
        bench::Executa(QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, "
                               "NumeroLoteAlameda) values ") + lotes.join(','));
        bench::Executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa) values ") + unidades.join(','));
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int quantidade = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 99999;
    if (quantidade <= 0 || quantidade > 99999) bench::Falha(QStringLiteral("quantidade inválida (1 a 99999 lotes)"));

    bench::Programa = "bench_zoneamento";
    bench::Conecta("bench/run-zoneamento");

    bench::Saida() << "Preparando " << quantidade << " lotes e unidades..." << Qt::endl;
    preparaDados(quantidade);

    const SelecaoZoneamento s =
        SelecaoZoneamento::DoDistritoEmDiante(QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("01"));

    // The run, twice: over an empty zoning and replacing every row.
    QElapsedTimer relogio;
    relogio.start();
    const ResultadoZoneamento r = ZoneiaAutomaticamente(s);
    const qint64 msPrimeira = relogio.elapsed();
    if (!r.sucesso || r.unidades != quantidade)
        bench::Falha(QStringLiteral("zoneamento: %1 unidades, %2").arg(r.unidades).arg(r.erro.descricao));
    relogio.restart();
    const ResultadoZoneamento r2 = ZoneiaAutomaticamente(s);
    const qint64 msSegunda = relogio.elapsed();
    if (!r2.sucesso || r2.unidades != quantidade) bench::Falha(QStringLiteral("zoneamento repetido: ") + r2.erro.descricao);

    // The bare database work: the same rows deleted and written by the server in one go.
    relogio.restart();
    {
        Transacao t;
        if (t.erro()) bench::Falha(t.erro().descricao);
        bench::Executa(QStringLiteral("delete from TbZoneamento where Exercicio = '2024'"));
        bench::Executa(QStringLiteral("insert into TbZoneamento (Exercicio, Zona, Distrito, Setor, Quadra, Logradouro, Lote, "
                               "Unidade) select '2024', '01', l.Distrito, l.CodBairro, l.QuadraInterna, "
                               "l.CodLogradouro, l.Lote, u.CCI from TbLote l join TbUndImobiliaria u on u.Lote = l.Lote"));
        if (const ErroBanco e = t.confirma()) bench::Falha(e.descricao);
    }
    const qint64 msServidor = relogio.elapsed();

    const double servidor = bench::PorSegundo(quantidade, msServidor);
    auto linha = [&](const QString& nome, qint64 ms) { bench::LinhaDeTaxa(nome, quantidade, ms, servidor); };
    linha(QStringLiteral("Zoneamento automático (zoneamento vazio)"), msPrimeira);
    linha(QStringLiteral("Zoneamento automático (substituindo as linhas)"), msSegunda);
    linha(QStringLiteral("Servidor: DELETE + INSERT ... SELECT"), msServidor);
    return 0;
}
