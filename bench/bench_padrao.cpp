// Throughput of the building standard by built area over 120,000 units, next
// to the server's own bulk write of the same rows (one DELETE and one
// INSERT ... SELECT of five items per unit, in one transaction), so that the
// run's overhead over the bare database work can be followed as a ratio.
//
// Run through bench/run-padrao, which starts a private server and creates the
// database; arguments: [units] (default 120000).

#include "ApoioBench.h"
#include "core/Transacao.h"
#include "geography/PadraoEdificacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Units of 0 to 499 m2 built, ten to a lot.
void preparaDados(int quantidade) {
    for (const char* t : {"TbUndImobiliaria", "TbCadastro_Tecnico_Imovel"})
        bench::Executa(QStringLiteral("delete from ") + QLatin1String(t));
    QStringList unidades;
    auto descarrega = [&] {
        if (unidades.isEmpty()) return;
        bench::Executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, AreaEdificada) values ") +
                unidades.join(','));
        unidades.clear();
    };
    for (int i = 0; i < quantidade; ++i) {
        unidades << QStringLiteral("('%1', '%2', '001', '000001', %3.%4)")
                        .arg(QString::number(i + 1).rightJustified(6, '0'),
                             QString::number(i / 10 + 1).rightJustified(5, '0'), QString::number((i * 37) % 500),
                             QString::number(i % 100).rightJustified(2, '0'));
        if (unidades.size() >= 2000) descarrega();
    }
    descarrega();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int quantidade = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 120000;
    if (quantidade <= 0 || quantidade > 999999) bench::Falha(QStringLiteral("quantidade inválida (1 a 999999 unidades)"));

    bench::Programa = "bench_padrao";
    bench::Conecta("bench/run-padrao");

    bench::Saida() << "Preparando " << quantidade << " unidades..." << Qt::endl;
    preparaDados(quantidade);

    // Five touching ranges over every area: each unit gets a standard.
    PedidoPadrao p;
    p.exercicio = QStringLiteral("2024");
    const char* limites[6] = {"0", "100", "200", "300", "400", "500"};
    for (int n = 0; n < 5; ++n)
        p.faixas[size_t(n)] = FaixaPadrao::DosTextos(QString::fromLatin1(limites[n]), QString::fromLatin1(limites[n + 1]));

    // The run, twice: over an empty survey and replacing every row.
    QElapsedTimer relogio;
    relogio.start();
    const ResultadoPadrao r = AjustaPadraoPelaArea(p);
    const qint64 msPrimeira = relogio.elapsed();
    if (!r.sucesso || r.ajustadas != quantidade)
        bench::Falha(QStringLiteral("padrão: %1 unidades, %2").arg(r.ajustadas).arg(r.erro.descricao));
    relogio.restart();
    const ResultadoPadrao r2 = AjustaPadraoPelaArea(p);
    const qint64 msSegunda = relogio.elapsed();
    if (!r2.sucesso || r2.ajustadas != quantidade) bench::Falha(QStringLiteral("padrão repetido: ") + r2.erro.descricao);

    // The bare database work: the same rows deleted and written by the server in one go.
    relogio.restart();
    {
        Transacao t;
        if (t.erro()) bench::Falha(t.erro().descricao);
        bench::Executa(QStringLiteral("delete from TbCadastro_Tecnico_Imovel where Parametro_BCI = '001' and Exercicio = '2024'"));
        bench::Executa(QStringLiteral(
            "insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Item, Selecionado, Exercicio) "
            "select u.CCI, '001', i.Item, if(i.Item + 1 = least(5, floor(u.AreaEdificada / 100) + 1), 'S', 'N'), "
            "'2024' from TbUndImobiliaria u join (select '0' as Item union all select '1' union all select '2' "
            "union all select '3' union all select '4') i where u.AreaEdificada >= 0"));
        if (const ErroBanco e = t.confirma()) bench::Falha(e.descricao);
    }
    const qint64 msServidor = relogio.elapsed();

    const double servidor = bench::PorSegundo(quantidade, msServidor);
    auto linha = [&](const QString& nome, qint64 ms) { bench::LinhaDeTaxa(nome, quantidade, ms, servidor); };
    linha(QStringLiteral("Padrão pela área (cadastro técnico vazio)"), msPrimeira);
    linha(QStringLiteral("Padrão pela área (substituindo as linhas)"), msSegunda);
    linha(QStringLiteral("Servidor: DELETE + INSERT ... SELECT"), msServidor);
    return 0;
}
