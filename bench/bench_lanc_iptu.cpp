// Throughput of the mass assessment of the property tax over a municipality
// of 10,000 units (lots of one to seven units, formula 007 valued by survey
// points with a correction factor, one fee revenue), once with the single
// payment only and once with 10 instalments, next to the rate at which the
// same server writes the same rows when a client sends them as multi-row
// INSERTs (the headers, instalments and lines the run wrote, read back and
// inserted again in one transaction, in statements of 20, 100 and 500 rows,
// the fastest counting), so that the run's overhead over the bare writing
// shows as a ratio (target: at least 1/2); each timing starts once the server
// has purged what the cleanup before it removed. Before each, the same units are
// assessed one by one through the single-unit run (as the form assesses one
// unit), and every column the two write (DAM headers, instalments, lines,
// the values left on the units and lots) is compared: the benchmark fails
// when a row differs.
//
// With "memoria" first, it only prepares the units and times the run over
// lots (one instalment, or the count given after the units), printing the wall time and the peak memory of
// the run (the process's high-water mark, reset when the run starts).
//
// Run through bench/run-lanc-iptu, which starts a private server and creates
// the database; arguments: [memoria | taxas] [units] [instalments] (default
// 10000; "taxas" measures the rates without the comparison).

#include "assessment/LancamentoImovel.h"
#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Mensagens.h"
#include "core/Transacao.h"
#include "tax_engine/CalculoTributo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>

#include <QFile>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

namespace {

QTextStream saida(stdout);

[[noreturn]] void falha(const QString& motivo) {
    std::fprintf(stderr, "bench_lanc_iptu: %s\n", qPrintable(motivo));
    std::exit(2);
}

void executa(const QString& sql) {
    const ErroBanco e = Executa(sql);
    if (e) falha(e.descricao + QStringLiteral("\n") + sql.left(300));
}

// Inserts the tuples in statements of at most porComando rows.
void insereEmBlocos(const QString& cabeca, const QStringList& tuplas, int porComando = 200) {
    for (int i = 0; i < tuplas.size(); i += porComando) executa(cabeca + tuplas.mid(i, porComando).join(','));
}

// District 01: lots of 1 to 7 units in 20 sectors of 10 blocks, each unit
// zoned, answered in the survey (three point questions and a building
// factor), on the value map of its zone.
void preparaDados(int unidades, const QString& ano) {
    for (const char* t : {"TbLote", "TbUndImobiliaria", "TbZoneamento", "TbZona", "TbPlanta", "TbParametrosBci",
                          "TbCadastro_Tecnico_Imovel", "TbM2Construcao", "TbReceitas", "TbFormulas", "TbUFM", "TbIndice", "TbDam",
                          "TbParcelasDam", "TbReceitasDam", "TbCodigos", "TbFeriados", "TbTravas"})
        executa(QStringLiteral("delete from ") + QLatin1String(t));
    executa(QStringLiteral(
        "insert into TbReceitas (Receita, Descricao, Formula, Imovel, Periodo, Tipo_Edificacao, QuantidadeUFM, "
        "BaseDeCalculo, Aliquota_Padrao, GrupoVencimento) values "
        "('101', 'IPTU', '007', '1', '4', '99', 0, 'VALOR VENAL', 0, ''), "
        "('201', 'TAXA DE LIXO', '001', '1', '4', '99', 3, 'POR IMOVEL', 0, '')"));
    executa(QStringLiteral("insert into TbFormulas (Formula, Descricao, Interna) values ('007', 'VALOR VENAL', '0'), "
                           "('001', 'UFM', '0')"));
    for (int m = 1; m <= 12; ++m)
        for (const char* tabela : {"TbUFM", "TbIndice"})
            executa(QStringLiteral("insert into %1 (Exercicio, Mes, Valor) values ('%2', '%3', 4.1234)")
                        .arg(QLatin1String(tabela), ano)
                        .arg(m, 2, 10, QLatin1Char('0')));
    QStringList zonas, plantas;
    for (int z = 1; z <= 5; ++z) {
        const QString zona = QString::number(z).rightJustified(2, '0');
        zonas << QStringLiteral("('%1', '%2', 'ZONA %2')").arg(ano, zona);
        plantas << QStringLiteral("('%1', '%2', %3, %4)").arg(ano, zona).arg(8 + z * 3).arg(40 + z * 7);
    }
    executa(QStringLiteral("insert into TbZona (Exercicio, Zona, Descricao) values ") + zonas.join(','));
    executa(QStringLiteral("insert into TbPlanta (Exercicio, Zona, ValorM2Terreno, ValorM2Edificacao) values ") +
            plantas.join(','));
    executa(QStringLiteral(
        "insert into TbParametrosBci (Parametro_BCI, Exercicio, Descricao, Tipo_Resposta, FatorCorrecao, TipoFator, "
        "Ptos1, Ptos2, Ptos3, Desc1, Desc2, Desc3) values "
        "('010', '%1', 'ESTRUTURA', '2', '0', '0', 10, 15, 20, 'MADEIRA', 'ALVENARIA', 'CONCRETO'), "
        "('011', '%1', 'COBERTURA', '2', '0', '0', 5, 8, 12, 'FIBRO', 'TELHA', 'LAJE'), "
        "('012', '%1', 'ACABAMENTO', '1', '0', '0', 2, 4, 6, 'PINTURA', 'REBOCO', 'PISO'), "
        "('030', '%1', 'CONSERVACAO', '2', '1', '0', 0.05, 0.10, 0.20, 'BOA', 'REGULAR', 'RUIM')")
                .arg(ano));
    executa(QStringLiteral("insert into TbM2Construcao (Exercicio, Ordem, Pontuacao, Valor) values "
                           "('%1', 1, 20, 45), ('%1', 2, 30, 60), ('%1', 3, 50, 80)")
                .arg(ano));

    QStringList lotes, unds, zoneamentos, respostas;
    auto descarrega = [&] {
        insereEmBlocos(QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, "
                                      "NumeroLoteAlameda, Area, Rural) values "),
                       lotes);
        insereEmBlocos(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, AreaEdificada, "
                                      "Tipo_Edificacao, Utilizacao) values "),
                       unds);
        insereEmBlocos(QStringLiteral("insert into TbZoneamento (Unidade, Exercicio, Zona) values "), zoneamentos);
        insereEmBlocos(QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, "
                                      "Quantidade, Selecionado) values "),
                       respostas);
        lotes.clear();
        unds.clear();
        zoneamentos.clear();
        respostas.clear();
    };
    int cci = 0;
    for (int l = 0; cci < unidades; ++l) {
        const QString lote = QString::number(l + 1).rightJustified(5, '0');
        const int setor = l % 20 + 1, quadra = (l / 20) % 10 + 1, numero = (l / 200) % 999 + 1;
        lotes << QStringLiteral("('%1', '01', '%2', '%3', '%4', '%5', %6, '0')")
                     .arg(lote, QString::number(setor).rightJustified(3, '0'), QString::number(quadra).rightJustified(3, '0'),
                          QString::number(setor * 10 + quadra).rightJustified(4, '0'),
                          QString::number(numero).rightJustified(3, '0'))
                     .arg(200 + (l * 37) % 800);
        for (int u = 0; u < l % 7 + 1 && cci < unidades; ++u) {
            const QString codigo = QString::number(++cci).rightJustified(6, '0');
            unds << QStringLiteral("('%1', '%2', '%3', '%4', %5, '1', '%6')")
                        .arg(codigo, lote, QString::number(u + 1).rightJustified(3, '0'),
                             QString::number(cci % 4000 + 1).rightJustified(6, '0'))
                        .arg(40 + (cci * 13) % 260)
                        .arg(cci % 3 == 0 ? 3 : 2);
            zoneamentos << QStringLiteral("('%1', '%2', '%3')").arg(codigo, ano, QString::number(cci % 5 + 1).rightJustified(2, '0'));
            for (const char* p : {"010", "011", "012", "030"})
                respostas << QStringLiteral("('%1', '%2', '%3', '%4', 0, 'S')").arg(codigo, QLatin1String(p), ano).arg(cci % 3);
        }
        if (unds.size() >= 2000) descarrega();
    }
    descarrega();
}

// The rows the run wrote, as literal tuples a client would send.
QStringList tuplas(const QString& tabela, QString& colunas) {
    Recordset rs(QStringLiteral("select * from ") + tabela);
    if (!rs.ok()) falha(rs.erro().descricao);
    colunas = rs.campos().join(',');
    QStringList r;
    r.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i) {
        QStringList valores;
        for (const QVariant& v : rs.linha(i)) {
            if (v.isNull()) valores << QStringLiteral("null");
            else if (v.metaType().id() == QMetaType::QDate) valores << Aspas(FormataDataSql(v.toDate()));
            else valores << Aspas(v.toString());
        }
        r << QLatin1Char('(') + valores.join(',') + QLatin1Char(')');
    }
    return r;
}

double porSegundo(int n, qint64 ms) { return ms > 0 ? n * 1000.0 / ms : 0.0; }

// The processor time this process has used, in ms (user and system): what
// the run costs the client, apart from the time it waits for the server.
qint64 cpuDoProcesso() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return qint64(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
}

struct Medida {
    double run = 0, limite = 0;
    int unidades = 0;
};

// The request of the whole district by its ranges, as a clerk selects it.
PedidoLancamentoImovel pedido(int parcelas, const QString& ano) {
    PedidoLancamentoImovel p;
    p.faixa = FaixaLotes{false, 1, 0, 999, 0, 999, 0, 9999, 1, 999, ParidadeLote::Todos};
    p.receita = QStringLiteral("101");
    p.exercicio = p.referencia = ano;
    p.mes = QStringLiteral("01");
    p.opcao = OpcaoDamExistente::IncluirNovo;
    p.receita1 = QStringLiteral("201");
    p.formula1 = QStringLiteral("001");
    p.vencimento = QDate(ano.toInt(), 3, 10);
    p.qtdParcelas = parcelas;
    while (parcelas > 1 && p.vencimentos.size() < parcelas) p.vencimentos << p.vencimento.addMonths(p.vencimentos.size());
    return p;
}

// No DAM, the counter at 0 and no value left by a valuation on the units and lots.
void limpaEscritos() {
    for (const char* t : {"TbDam", "TbParcelasDam", "TbReceitasDam", "TbCodigos"})
        executa(QStringLiteral("delete from ") + QLatin1String(t));
    executa(QStringLiteral("update TbUndImobiliaria set ValorVenalEdificacao = null, valorcorrecaoed = null, "
                           "desccorrecaoed = null, valorcorrecaolt = null, desccorrecaolt = null"));
    executa(QStringLiteral("update TbLote set ValorVenalTerreno = null, Valor_M2_Edificacao = null, "
                           "Valor_m2_Terreno = null, ValorVenalTotal = null"));
}

// Waits (up to half a minute) until the server has purged the rows the
// cleanup before a measure deleted or overwrote: its background purge would
// otherwise weigh on whichever measure comes first, not on the one it belongs to.
void esperaServidorQuieto() {
    for (int i = 0; i < 300; ++i) {
        Recordset rs(QStringLiteral("select count as N from information_schema.INNODB_METRICS "
                                    "where name = 'trx_rseg_history_len'"));
        if (!rs.ok() || rs.vazio() || rs.inteiro(QStringLiteral("N")) < 100) return;
        QThread::msleep(100);
    }
}

// What a run writes, table by table (the units and lots by the columns of the valuation).
const QVector<QPair<QString, QString>>& Escritos() {
    static const QVector<QPair<QString, QString>> t{
        {QStringLiteral("TbDam"), QStringLiteral("*")},
        {QStringLiteral("TbParcelasDam"), QStringLiteral("*")},
        {QStringLiteral("TbReceitasDam"), QStringLiteral("*")},
        {QStringLiteral("TbUndImobiliaria"),
         QStringLiteral("CCI, ValorVenalEdificacao, valorcorrecaoed, desccorrecaoed, valorcorrecaolt, desccorrecaolt")},
        {QStringLiteral("TbLote"),
         QStringLiteral("Lote, ValorVenalTerreno, Valor_M2_Edificacao, Valor_m2_Terreno, ValorVenalTotal")}};
    return t;
}

// The units one by one, in the order of the run, through the single-unit
// run; what they wrote is kept aside in the Cmp_ tables.
void lancaUnidadeAUnidade(const PedidoLancamentoImovel& p) {
    limpaEscritos();
    Recordset ordem(QStringLiteral(
        "select U.CCI from TbUndImobiliaria U join TbLote L on L.Lote = U.Lote order by coalesce(L.Distrito, ''), "
        "coalesce(L.CodBairro, ''), coalesce(L.QuadraInterna, ''), coalesce(L.CodLogradouro, ''), L.Lote, U.CCI"));
    if (!ordem.ok()) falha(ordem.erro().descricao);
    QElapsedTimer relogio;
    relogio.start();
    int feitos = 0;
    for (int i = 0; i < ordem.recordCount(); ++i) {
        PedidoLancamentoImovel uma = p;
        uma.imovel = ordem.texto(i, QStringLiteral("CCI"));
        const ResultadoLancamentoImovel r = LancaTribImovel(uma);
        if (r.situacao != SituacaoLancamento::Concluido || !r.recusadas.isEmpty())
            falha(QStringLiteral("unidade %1: %2").arg(uma.imovel, r.mensagem));
        feitos += r.processados;
    }
    saida << QStringLiteral("  unidade a unidade:    %1 unidades/s (%2 s)\n")
                 .arg(porSegundo(feitos, relogio.elapsed()), 0, 'f', 0)
                 .arg(relogio.elapsed() / 1000.0, 0, 'f', 1);
    saida.flush();
    for (const auto& [tabela, colunas] : Escritos()) {
        executa(QStringLiteral("drop table if exists Cmp_") + tabela);
        executa(QStringLiteral("create table Cmp_") + tabela + QStringLiteral(" as select ") + colunas +
                QStringLiteral(" from ") + tabela);
    }
}

// Rows that one of the two runs wrote and the other did not, column by column.
int linhasDiferentes() {
    int total = 0;
    for (const auto& [tabela, colunas] : Escritos()) {
        const QString daRodada = QStringLiteral("select ") + colunas + QStringLiteral(" from ") + tabela;
        const QString daUnidade = QStringLiteral("select * from Cmp_") + tabela;
        Recordset rs(QStringLiteral("select (select count(*) from (") + daRodada + QStringLiteral(" except ") +
                     daUnidade + QStringLiteral(") as a) + (select count(*) from (") + daUnidade +
                     QStringLiteral(" except ") + daRodada + QStringLiteral(") as b) as N"));
        if (!rs.ok()) falha(rs.erro().descricao);
        const int n = int(rs.inteiro(QStringLiteral("N")));
        if (n > 0) saida << QStringLiteral("  %1: %2 linhas diferentes\n").arg(tabela).arg(n);
        total += n;
    }
    return total;
}

// The load of the machine when the measure is taken (it is shared).
QString carga() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(f.readAll()).section(' ', 0, 2);
}

Medida mede(int parcelas, const QString& ano, bool compara) {
    const PedidoLancamentoImovel p = pedido(parcelas, ano);
    saida << QStringLiteral("%1 parcela(s):\n").arg(parcelas);
    if (compara) lancaUnidadeAUnidade(p);
    limpaEscritos();
    esperaServidorQuieto();

    saida << QStringLiteral("  carga da máquina: %1\n").arg(carga());
    QElapsedTimer relogio;
    const qint64 cpuAntes = cpuDoProcesso();
    relogio.start();
    const ResultadoLancamentoImovel r = LancaTribImovel(p);
    const qint64 msRun = relogio.elapsed();
    const qint64 cpuRun = cpuDoProcesso() - cpuAntes;
    if (r.situacao != SituacaoLancamento::Concluido || !r.recusadas.isEmpty())
        falha(QStringLiteral("lançamento: %1 %2").arg(r.mensagem, TextosLancamento::Recusadas(r.recusadas)));
    const int diferentes = compara ? linhasDiferentes() : 0;
    saida << QStringLiteral("  em blocos x unidade a unidade: %1 linhas diferentes\n").arg(diferentes);
    if (diferentes > 0) falha(QStringLiteral("o lançamento em blocos e o unidade a unidade gravaram linhas diferentes"));

    // The same rows, sent again by a client in multi-row INSERTs.
    QString cDam, cParcelas, cReceitas;
    const QStringList dams = tuplas(QStringLiteral("TbDam"), cDam);
    const QStringList parcelasDam = tuplas(QStringLiteral("TbParcelasDam"), cParcelas);
    const QStringList linhas = tuplas(QStringLiteral("TbReceitasDam"), cReceitas);
    // The best of a few statement sizes: the server's limit, not the driver's.
    qint64 msLimite = -1;
    for (const int porComando : {20, 100, 500}) {
        for (const char* t : {"TbDam", "TbParcelasDam", "TbReceitasDam"})
            executa(QStringLiteral("delete from ") + QLatin1String(t));
        esperaServidorQuieto();
        relogio.restart();
        Transacao t;
        if (t.erro()) falha(t.erro().descricao);
        insereEmBlocos(QStringLiteral("insert into TbDam (") + cDam + QStringLiteral(") values "), dams, porComando);
        insereEmBlocos(QStringLiteral("insert into TbParcelasDam (") + cParcelas + QStringLiteral(") values "),
                       parcelasDam, porComando);
        insereEmBlocos(QStringLiteral("insert into TbReceitasDam (") + cReceitas + QStringLiteral(") values "), linhas,
                       porComando);
        if (const ErroBanco e = t.confirma()) falha(e.descricao);
        const qint64 ms = relogio.elapsed();
        if (msLimite < 0 || ms < msLimite) msLimite = ms;
    }
    saida << QStringLiteral("  %1 unidades, %2 DAMs, %3 parcelas, %4 linhas de receita\n")
                 .arg(r.processados)
                 .arg(dams.size())
                 .arg(parcelasDam.size())
                 .arg(linhas.size());
    Medida m;
    m.unidades = r.processados;
    m.run = porSegundo(r.processados, msRun);
    m.limite = porSegundo(r.processados, msLimite);
    saida << QStringLiteral("  lançamento em blocos: %1 unidades/s (%2 s, dos quais %3 s de processador do cliente)\n")
                 .arg(m.run, 0, 'f', 0)
                 .arg(msRun / 1000.0, 0, 'f', 2)
                 .arg(cpuRun / 1000.0, 0, 'f', 2);
    saida << QStringLiteral("  INSERT em lote:       %1 unidades/s (%2 s)\n")
                 .arg(m.limite, 0, 'f', 0)
                 .arg(msLimite / 1000.0, 0, 'f', 2);
    saida << QStringLiteral("  razão lançamento / limite: %1 (meta: ao menos 0,50)\n").arg(m.limite > 0 ? m.run / m.limite : 0.0, 0, 'f', 2);
    saida << QStringLiteral("  carga da máquina: %1\n").arg(carga());
    saida.flush();
    return m;
}

// The high-water mark of the process's resident memory, in kB.
long memoriaMaxima() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("VmHWM:")) return linha.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Only the run over lots with one instalment: its wall time and the peak of
// memory while it runs.
void medeMemoria(int quantidade, int parcelas, const QString& ano) {
    limpaEscritos();
    esperaServidorQuieto();
    // Forget the peak of the preparation: the run's own counts.
    QFile limpa(QStringLiteral("/proc/self/clear_refs"));
    if (limpa.open(QIODevice::WriteOnly)) limpa.write("5");
    limpa.close();
    const long antes = memoriaMaxima();
    QElapsedTimer relogio;
    const qint64 cpuAntes = cpuDoProcesso();
    relogio.start();
    const ResultadoLancamentoImovel r = LancaTribImovel(pedido(parcelas, ano));
    const qint64 ms = relogio.elapsed();
    const qint64 cpu = cpuDoProcesso() - cpuAntes;
    if (r.situacao != SituacaoLancamento::Concluido || r.processados != quantidade)
        falha(QStringLiteral("lançamento: %1 (%2 unidades)").arg(r.mensagem).arg(r.processados));
    saida << QStringLiteral("%1 unidades em blocos, %7 parcela(s): %2 s (%3 unidades/s; %8 s de processador do cliente); "
                            "memória do processo: %4 MB no início, pico de %5 MB durante o lançamento; carga da máquina: %6\n")
                 .arg(quantidade)
                 .arg(ms / 1000.0, 0, 'f', 1)
                 .arg(porSegundo(quantidade, ms), 0, 'f', 0)
                 .arg(antes / 1024.0, 0, 'f', 1)
                 .arg(memoriaMaxima() / 1024.0, 0, 'f', 1)
                 .arg(carga())
                 .arg(parcelas)
                 .arg(cpu / 1000.0, 0, 'f', 1);
    saida.flush();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool memoria = !args.isEmpty() && args.first() == QLatin1String("memoria");
    if (memoria) args.removeFirst();
    // Only the rates, without the comparison with the single-unit runs.
    const bool compara = args.isEmpty() || args.first() != QLatin1String("taxas");
    if (!compara) args.removeFirst();
    const int quantidade = !args.isEmpty() ? args.first().toInt() : 10000;
    const int parcelas = args.size() > 1 ? args.at(1).toInt() : 1;
    if (quantidade <= 0 || quantidade > 999999) falha(QStringLiteral("quantidade inválida"));

    DialetoSql = QStringLiteral("MYSQL");
    ServidorBanco = QStringLiteral("127.0.0.1");
    NomeBanco = qEnvironmentVariable("QUORVANE_BANCO");
    UsuarioBanco = QStringLiteral("root");
    SenhaBanco = qEnvironmentVariable("QUORVANE_SENHA");
    if (NomeBanco.isEmpty()) falha(QStringLiteral("rode pelo bench/run-lanc-iptu (QUORVANE_BANCO não definida)"));
    if (!ConectaBanco(DriversOdbc().first())) falha(ErroConexao);
    defineManipuladorMensagem([](const MensagemMostrada& m) {
        std::fprintf(stderr, "mensagem: %s\n", qPrintable(QString(m.texto).replace('\r', ' ')));
        return int(vbOK);
    });
    const QString ano = QString::number(QDate::currentDate().year());
    ExercicioAtual = ano;
    CodUsuario = QStringLiteral("001");
    UsuarioAdmin = QStringLiteral("1");
    ConvenioFebraban = QStringLiteral("1234");
    ReceitaIptu = QStringLiteral("101");
    UsaParametroBci = QStringLiteral("1");
    NomeEstacao = QStringLiteral("BENCH");

    saida << "Preparando " << quantidade << " unidades..." << Qt::endl;
    preparaDados(quantidade, ano);
    if (memoria) {
        medeMemoria(quantidade, qMax(1, parcelas), ano);
        return 0;
    }
    const Medida uma = mede(1, ano, compara);
    const Medida dez = mede(10, ano, compara);
    if (uma.unidades != quantidade || dez.unidades != quantidade)
        falha(QStringLiteral("unidades lançadas: %1 e %2").arg(uma.unidades).arg(dez.unidades));
    return 0;
}
