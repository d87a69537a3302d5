// Throughput of the building standard by built area over 120,000 units, next
// to the server's own bulk write of the same rows (one DELETE and one
// INSERT ... SELECT of five items per unit, in one transaction), so that the
// run's overhead over the bare database work can be followed as a ratio.
//
// Run through bench/run-padrao, which starts a private server and creates the
// database; arguments: [units] (default 120000).

#include "core/Conexao.h"
#include "core/Globals.h"
#include "core/Mensagens.h"
#include "core/Transacao.h"
#include "geography/PadraoEdificacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

QTextStream saida(stdout);

[[noreturn]] void falha(const QString& motivo) {
    std::fprintf(stderr, "bench_padrao: %s\n", qPrintable(motivo));
    std::exit(2);
}

void executa(const QString& sql) {
    const ErroBanco e = Executa(sql);
    if (e) falha(e.descricao + QStringLiteral("\n") + sql.left(300));
}

// Units of 0 to 499 m2 built, ten to a lot.
void preparaDados(int quantidade) {
    for (const char* t : {"TbUndImobiliaria", "TbCadastro_Tecnico_Imovel"})
        executa(QStringLiteral("delete from ") + QLatin1String(t));
    QStringList unidades;
    auto descarrega = [&] {
        if (unidades.isEmpty()) return;
        executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, AreaEdificada) values ") +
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

double porSegundo(int n, qint64 ms) { return ms > 0 ? n * 1000.0 / ms : 0.0; }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int quantidade = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 120000;
    if (quantidade <= 0 || quantidade > 999999) falha(QStringLiteral("quantidade inválida (1 a 999999 unidades)"));

    DialetoSql = QStringLiteral("MYSQL");
    ServidorBanco = QStringLiteral("127.0.0.1");
    NomeBanco = qEnvironmentVariable("QUORVANE_BANCO");
    UsuarioBanco = QStringLiteral("root");
    SenhaBanco = qEnvironmentVariable("QUORVANE_SENHA");
    if (NomeBanco.isEmpty()) falha(QStringLiteral("rode pelo bench/run-padrao (QUORVANE_BANCO não definida)"));
    if (!ConectaBanco(DriversOdbc().first())) falha(ErroConexao);
    defineManipuladorMensagem([](const MensagemMostrada& m) {
        std::fprintf(stderr, "mensagem: %s\n", qPrintable(QString(m.texto).replace('\r', ' ')));
        return int(vbOK);
    });

    saida << "Preparando " << quantidade << " unidades..." << Qt::endl;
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
    if (!r.concluido || r.ajustadas != quantidade)
        falha(QStringLiteral("padrão: %1 unidades, %2").arg(r.ajustadas).arg(r.erro.descricao));
    relogio.restart();
    const ResultadoPadrao r2 = AjustaPadraoPelaArea(p);
    const qint64 msSegunda = relogio.elapsed();
    if (!r2.concluido || r2.ajustadas != quantidade) falha(QStringLiteral("padrão repetido: ") + r2.erro.descricao);

    // The bare database work: the same rows deleted and written by the server in one go.
    relogio.restart();
    {
        Transacao t;
        if (t.erro()) falha(t.erro().descricao);
        executa(QStringLiteral("delete from TbCadastro_Tecnico_Imovel where Parametro_BCI = '001' and Exercicio = '2024'"));
        executa(QStringLiteral(
            "insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Item, Selecionado, Exercicio) "
            "select u.CCI, '001', i.Item, if(i.Item + 1 = least(5, floor(u.AreaEdificada / 100) + 1), 'S', 'N'), "
            "'2024' from TbUndImobiliaria u join (select '0' as Item union all select '1' union all select '2' "
            "union all select '3' union all select '4') i where u.AreaEdificada >= 0"));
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
    linha(QStringLiteral("Padrão pela área (cadastro técnico vazio)"), msPrimeira);
    linha(QStringLiteral("Padrão pela área (substituindo as linhas)"), msSegunda);
    linha(QStringLiteral("Servidor: DELETE + INSERT ... SELECT"), msServidor);
    return 0;
}
