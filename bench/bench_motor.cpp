// Throughput of the instalment update and re-coding: one by one, by the batch
// path, and the server's own limit for the same work (one SET-based UPDATE
// computing the same columns on the same rows), with the batch's ratio to the
// limit; and a check that the batch leaves every column as one by one does.
//
// Run through bench/run, which starts a private server and creates the
// database; arguments: [instalments] (default 100000).

#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "tax_engine/MotorTributario.h"

#include "ApoioBench.h"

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

// A copy of the instalments with their key, so that rows are compared by it.
void copia(const QString& de, const QString& para) {
    executa(QStringLiteral("drop table if exists ") + para);
    executa(QStringLiteral("create table ") + para + QStringLiteral(" like ") + de);
    executa(QStringLiteral("insert into ") + para + QStringLiteral(" select * from ") + de);
}

// Puts the instalments back as the data generator left them.
void restaura() {
    executa(QStringLiteral("delete from TbParcelasDam"));
    executa(QStringLiteral("insert into TbParcelasDam select * from TbParcelasOriginais"));
}

// Instalments whose row differs in any column from the reference table.
long long diferentes(const QString& referencia) {
    Recordset colunas(QStringLiteral("select * from TbParcelasDam limit 0"));
    QStringList iguais;
    for (const QString& c : colunas.campos()) iguais << QStringLiteral("p.%1 <=> l.%1").arg(c);
    Recordset rs(QStringLiteral("select count(*) as N from TbParcelasDam p left join ") + referencia +
                 QStringLiteral(" l on l.Dam = p.Dam and l.Parcela = p.Parcela where not (") +
                 iguais.join(QStringLiteral(" and ")) + ')');
    if (!rs.ok()) falha(rs.erro().descricao);
    return rs.inteiro(QStringLiteral("N"));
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

// The server's own limit for the same work: one SET-based UPDATE of the same
// rows computing the same columns (correction by the fiscal unit, the
// revenue's bands of days for fine and interest, the payment date, the code
// and its typeable line, without their check digits).
QString limiteDoServidor(const QDate& hoje) {
    const QString h = QLatin1Char('\'') + FormataDataSql(hoje) + QLatin1Char('\'');
    const QString atraso = QStringLiteral("greatest(datediff(") + h + QStringLiteral(", p.Vencimento), 0)");
    auto faixa = [&](const QString& coluna) {
        return QStringLiteral("(case when %1 between r.Faixa_I_3 and r.Faixa_F_3 then r.%2_F3 "
                              "when %1 between r.Faixa_I_2 and r.Faixa_F_2 then r.%2_F2 "
                              "when %1 between r.Faixa_I_1 and r.Faixa_F_1 then r.%2_F1 else 0 end)")
            .arg(atraso, coluna);
    };
    const QString base = QStringLiteral("(p.Valor * u1.Valor / u0.Valor)");
    const QString multa = faixa(QStringLiteral("Aliquota_Multa"));
    const QString juros = faixa(QStringLiteral("Aliquota_Juros"));
    const QString liquido = QStringLiteral("(p.Valor + round(p.Valor * (u1.Valor - u0.Valor) / u0.Valor, 2) + "
                                           "round(%1 * %2 / 100, 2) + round(%1 * %3 * %4 / 3000, 2))")
                                .arg(base, multa, juros, atraso);
    const QString codigo = QStringLiteral("concat('816', lpad(round(%1 * 100), 11, '0'), '1234', "
                                          "date_format(greatest(p.Data_Para_Pagamento, %2), '%Y%m%d'), "
                                          "lpad(p.Dam, 14, '0'), lpad(p.Parcela, 3, '0'))")
                               .arg(liquido, h);
    return QStringLiteral(
               "update TbParcelasDam p join TbDam d on d.DAM = p.Dam join TbReceitas r on r.Receita = p.Receita "
               "join TbUFM u0 on u0.Exercicio = d.AnoRef and u0.Mes = d.MesRef "
               "join TbUFM u1 on u1.Exercicio = '%1' and u1.Mes = '%2' set "
               "p.StringBarra = %3, "
               "p.StringMostra = concat(substr(%3, 1, 11), '-0 ', substr(%3, 12, 11), '-0 ', substr(%3, 23, 11), "
               "'-0 ', substr(%3, 34, 11), '-0'), "
               "p.Perc_Atualizacao_Monetaria = round((u1.Valor - u0.Valor) * 100 / u0.Valor, 2), "
               "p.Valor_Atualizacao_Monetaria = round(p.Valor * (u1.Valor - u0.Valor) / u0.Valor, 2), "
               "p.Aliquota_Multa = %4, p.Valor_Multa = round(%5 * %4 / 100, 2), "
               "p.Aliquota_Juros = round(%6 * %7 / 30, 2), p.Valor_Juros = round(%5 * %6 * %7 / 3000, 2), "
               "p.Data_Para_Pagamento = greatest(p.Data_Para_Pagamento, %8) "
               "where p.Aviso = ''")
        .arg(QString::number(hoje.year()), QString::number(hoje.month()).rightJustified(2, '0'), codigo, multa, base,
             juros, atraso, h);
}

double porSegundo(int n, qint64 ms) { return ms > 0 ? n * 1000.0 / double(ms) : 0.0; }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int quantidade = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    if (quantidade <= 0) falha(QStringLiteral("quantidade inválida"));

    ConectaBench(QStringLiteral("run"), falha);

    const QDate hoje = QDate::currentDate();
    // What a session of a municipality that grants no discounts hands the engine.
    ContextoTributario contexto;
    contexto.exercicioAtual = QString::number(hoje.year());
    contexto.convenioFebraban = QStringLiteral("1234");
    contexto.nomePrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");

    saida << "Preparando " << quantidade << " parcelas..." << Qt::endl;
    GeraParcelasBench(quantidade, hoje, executa);
    copia(QStringLiteral("TbParcelasDam"), QStringLiteral("TbParcelasOriginais"));
    const QVector<Parcela> parcelas = leParcelas();
    const int n = parcelas.size();

    // One by one: the update writing the new code in its statement.
    saida << "Uma a uma..." << Qt::endl;
    QElapsedTimer relogio;
    relogio.start();
    int umaAUma = 0;
    {
        CacheTributario cache(hoje);
        for (const Parcela& p : parcelas) {
            const ResultadoAtualizacao r = AtualizaParcela(contexto, p.receita, p.dam, p.parcela, Decimal(), Decimal(),
                                                           hoje, QString(), &cache, true);
            if (r.atualizada() && r.codigoBarras.ok) ++umaAUma;
        }
    }
    const qint64 msUmaAUma = relogio.elapsed();
    copia(QStringLiteral("TbParcelasDam"), QStringLiteral("TbPorLinha"));

    // The batch path on the same rows.
    saida << "Em lote..." << Qt::endl;
    restaura();
    relogio.restart();
    PedidoAtualizacao pedido;
    pedido.selecao = SelecaoParcelas::porCondicao(QStringLiteral("1 = 1"));
    pedido.dataPagamento = hoje;
    pedido.recodifica = true;
    ResumoAtualizacao lote;
    {
        CacheTributario cache(hoje);
        lote = AtualizaParcelasEmLote(contexto, pedido, &cache);
    }
    const qint64 msLote = relogio.elapsed();
    const long long divergentes = diferentes(QStringLiteral("TbPorLinha"));

    // The server's own limit on the same rows.
    saida << "Limite do servidor..." << Qt::endl;
    restaura();
    const QString limite = limiteDoServidor(hoje);
    relogio.restart();
    int alteradas = 0;
    if (const ErroBanco e = Executa(limite, &alteradas)) falha(e.descricao);
    const qint64 msLimite = relogio.elapsed();

    const double taxaLimite = porSegundo(n, msLimite);
    auto linha = [&](const QString& nome, qint64 ms) {
        saida << nome.leftJustified(34)
              << QStringLiteral("%1 parcelas/s em %2 s\n").arg(porSegundo(n, ms), 0, 'f', 0).arg(ms / 1000.0, 0, 'f', 1);
    };
    saida << "Parcelas: " << n << " (uma a uma " << umaAUma << ", em lote " << lote.atualizadas
          << ", no UPDATE único " << alteradas << ")\n";
    linha(QStringLiteral("Uma a uma (atualiza e codifica):"), msUmaAUma);
    linha(QStringLiteral("Em lote (atualiza e codifica):"), msLote);
    linha(QStringLiteral("Limite, um UPDATE só:"), msLimite);
    const double razao = msLimite > 0 ? double(msLote) / double(msLimite) : 0.0;
    saida << QStringLiteral("Razão lote / limite: %1 (meta: até 1,5); uma a uma / limite: %2\n")
                 .arg(razao, 0, 'f', 2)
                 .arg(msLimite > 0 ? double(msUmaAUma) / double(msLimite) : 0.0, 0, 'f', 1);
    saida << "Parcelas do lote diferentes das de uma a uma, em qualquer coluna: " << divergentes << "\n";
    Q_UNUSED(taxaLimite);
    saida.flush();
    return umaAUma == n && lote.atualizadas == n && divergentes == 0 ? 0 : 1;
}
