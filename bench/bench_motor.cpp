// Throughput of the instalment update and re-coding, next to the cost of the
// bare database work for the same rows (one SELECT and one UPDATE each), so
// that the engine's own overhead can be followed as a ratio.
//
// Run through bench/run, which starts a private server and creates the
// database; arguments: [instalments] (default 100000).

#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Mensagens.h"
#include "tax_engine/MotorTributario.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

QTextStream saida(stdout);

[[noreturn]] void falha(const QString& motivo) {
    std::fprintf(stderr, "bench_motor: %s\n", qPrintable(motivo));
    std::exit(2);
}

void executa(const QString& sql) {
    const ErroBanco e = Executa(sql);
    if (e) falha(e.descricao + QStringLiteral("\n") + sql.left(300));
}

// A revenue corrected by the UFM with two bands of delay, the UFM and index
// of the reference and current months, and DAMs of four instalments each.
void preparaDados(int quantidade, const QDate& hoje) {
    for (const char* t : {"TbReceitas", "TbFormulas", "TbUFM", "TbIndice", "TbDam", "TbParcelasDam"})
        executa(QStringLiteral("delete from ") + QLatin1String(t));
    executa(QStringLiteral(
        "insert into TbReceitas (Receita, Descricao, Sigla, Formula, FormulaAtu, Atualizar, Faixa_I_1, Faixa_F_1, "
        "Aliquota_Multa_F1, Aliquota_Juros_F1, Faixa_I_2, Faixa_F_2, Aliquota_Multa_F2, Aliquota_Juros_F2, Faixa_I_3, "
        "Faixa_F_3, Aliquota_Multa_F3, Aliquota_Juros_F3) values ('101', 'IPTU', 'IPTU', '', '', '1', 1, 30, 2, 1, "
        "31, 9999, 10, 1, 0, 0, 0, 0)"));
    const QString ano = QString::number(hoje.year());
    const QString mes = QString::number(hoje.month()).rightJustified(2, '0');
    executa(QStringLiteral("insert into TbUFM (Exercicio, Mes, Valor) values ('2020', '01', 2.1234), ('%1', '%2', 3.4567)")
                .arg(ano, mes));
    executa(QStringLiteral("insert into TbIndice (Exercicio, Mes, Valor) values ('2020', '01', 1.05), ('%1', '%2', 1.31)")
                .arg(ano, mes));

    const int porDam = 4;
    QStringList cabecalhos, parcelas;
    auto descarrega = [&] {
        if (!cabecalhos.isEmpty())
            executa(QStringLiteral("insert into TbDam (DAM, Contribuinte, Imovel, Receita, Exercicio, AnoRef, MesRef, "
                                   "Data_Lancamento, Qtd_Parcelas, Valor) values ") + cabecalhos.join(','));
        if (!parcelas.isEmpty())
            executa(QStringLiteral("insert into TbParcelasDam (Dam, Parcela, Contribuinte, Imovel, Exercicio, Receita, "
                                   "Valor, Vencimento, Data_Para_Pagamento, Aviso, ValidoParaPagto, Valor_pago, "
                                   "Valor_Atualizacao_Monetaria, Valor_Multa, Valor_Juros, Valor_Desconto1, "
                                   "Valor_Desconto2, Valor_Desconto3, Valor_Desconto4) values ") + parcelas.join(','));
        cabecalhos.clear();
        parcelas.clear();
    };
    for (int i = 0; i < quantidade; ++i) {
        const QString dam = QString::number(i / porDam + 1).rightJustified(8, '0');
        const int n = i % porDam;
        const QString contribuinte = QString::number(i / 40 + 1).rightJustified(6, '0');
        if (n == 0)
            cabecalhos << QStringLiteral("('%1', '%2', '', '101', '2020', '2020', '01', '2020-01-15', %3, 0)")
                              .arg(dam, contribuinte)
                              .arg(porDam);
        const QDate venc = QDate(2020, 2, 10).addMonths(n).addDays(i % 97);
        const QString valor = Decimal::fromCentavos(1000 + (i * 7919) % 500000).toSql(2);
        parcelas << QStringLiteral("('%1', '%2', '%3', '', '2020', '101', %4, '%5', '%5', '', 'S', 0, 0, 0, 0, 0, 0, 0, 0)")
                        .arg(dam, QString::number(n + 1).rightJustified(2, '0'), contribuinte, valor,
                             FormataDataSql(venc));
        if (parcelas.size() >= 2000) descarrega();
    }
    descarrega();
}

struct Parcela {
    QString dam, parcela, receita;
};

QVector<Parcela> leParcelas() {
    Recordset rs(QStringLiteral("select Dam, Parcela, Receita from TbParcelasDam order by Dam, Parcela"));
    if (!rs.ok()) falha(rs.erro().descricao);
    QVector<Parcela> r;
    r.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.texto(i, QStringLiteral("Dam")), rs.texto(i, QStringLiteral("Parcela")),
                     rs.texto(i, QStringLiteral("Receita"))});
    return r;
}

double porSegundo(int n, qint64 ms) { return ms > 0 ? n * 1000.0 / double(ms) : 0.0; }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int quantidade = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    if (quantidade <= 0) falha(QStringLiteral("quantidade inválida"));

    DialetoSql = QStringLiteral("MYSQL");
    ServidorBanco = QStringLiteral("127.0.0.1");
    NomeBanco = qEnvironmentVariable("QUORVANE_BANCO");
    UsuarioBanco = QStringLiteral("root");
    SenhaBanco = qEnvironmentVariable("QUORVANE_SENHA");
    if (NomeBanco.isEmpty()) falha(QStringLiteral("rode pelo bench/run (QUORVANE_BANCO não definida)"));
    if (!ConectaBanco(DriversOdbc().first())) falha(ErroConexao);
    defineManipuladorMensagem([](const MensagemMostrada& m) {
        std::fprintf(stderr, "mensagem: %s\n", qPrintable(QString(m.texto).replace('\r', ' ')));
        return int(vbOK);
    });

    const QDate hoje = QDate::currentDate();
    ExercicioAtual = QString::number(hoje.year());
    ConvenioFebraban = QStringLiteral("1234");
    NomePrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");

    saida << "Preparando " << quantidade << " parcelas..." << Qt::endl;
    preparaDados(quantidade, hoje);
    const QVector<Parcela> parcelas = leParcelas();

    // The engine: update for today, then the bar code and typeable line, as
    // two calls and as one (the update writing the code in its statement).
    QElapsedTimer relogio;
    relogio.start();
    int atualizadas = 0, codificadas = 0;
    {
        CacheTributario cache(hoje);
        for (const Parcela& p : parcelas) {
            if (AtualizaParcela(p.receita, p.dam, p.parcela, Decimal(), Decimal(), hoje, QString(), &cache).atualizada())
                ++atualizadas;
            if (GeraCodigoBarras(p.dam, p.parcela, &cache).gravado) ++codificadas;
        }
    }
    const qint64 msMotor = relogio.elapsed();

    relogio.restart();
    int juntas = 0;
    {
        CacheTributario cache(hoje);
        for (const Parcela& p : parcelas) {
            const ResultadoAtualizacao r =
                AtualizaParcela(p.receita, p.dam, p.parcela, Decimal(), Decimal(), hoje, QString(), &cache, true);
            if (r.atualizada() && r.codigoBarras.ok) ++juntas;
        }
    }
    const qint64 msJunto = relogio.elapsed();

    // The bare database work for the same rows.
    relogio.restart();
    for (const Parcela& p : parcelas) {
        const QString onde = QStringLiteral(" where Dam = ") + Aspas(p.dam) + QStringLiteral(" and Parcela = ") + Aspas(p.parcela);
        Recordset rs(QStringLiteral("select Valor, Vencimento, Data_Para_Pagamento, Aviso from TbParcelasDam") + onde);
        const Decimal valor = rs.decimal(QStringLiteral("Valor"));
        const ErroBanco e = Executa(QStringLiteral("update TbParcelasDam set Valor_Multa = ") + FormataValorSql(valor) +
                                    QStringLiteral(", StringBarra = '0'") + onde);
        if (e) falha(e.descricao);
    }
    const qint64 msSimples = relogio.elapsed();

    const double simples = porSegundo(parcelas.size(), msSimples);
    auto linha = [&](const QString& nome, qint64 ms) {
        const double taxa = porSegundo(parcelas.size(), ms);
        saida << nome.leftJustified(42) << QStringLiteral("%1 parcelas/s em %2 s, razão %3\n")
                                               .arg(taxa, 0, 'f', 0)
                                               .arg(ms / 1000.0, 0, 'f', 1)
                                               .arg(simples > 0 ? taxa / simples : 0.0, 0, 'f', 2);
    };
    saida << "Parcelas: " << parcelas.size() << " (atualizadas " << atualizadas << ", codificadas " << codificadas
          << ", numa só instrução " << juntas << ")\n";
    linha(QStringLiteral("Motor, atualiza e depois codifica:"), msMotor);
    linha(QStringLiteral("Motor, atualiza e codifica juntos:"), msJunto);
    linha(QStringLiteral("SELECT+UPDATE simples:"), msSimples);
    saida.flush();
    const int n = parcelas.size();
    return atualizadas == n && codificadas == n && juntas == n ? 0 : 1;
}
