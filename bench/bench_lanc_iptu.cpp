// Throughput of the mass assessment of the property tax over a municipality
// of 10,000 units (lots of one to seven units, formula 007 valued by survey
// points with a correction factor, one fee revenue), once with the single
// payment only and once with 10 instalments, next to the rate at which the
// same server writes the same rows when a client sends them as multi-row
// INSERTs (the headers, instalments and lines the run wrote, read back and
// inserted again in one transaction, in statements of 20, 100 and 500 rows,
// the fastest counting), so that the run's overhead over the bare writing
// shows as a ratio (target: at least 1/3). The engine's valuation alone is
// timed too: it bounds what the run can reach.
//
// Run through bench/run-lanc-iptu, which starts a private server and creates
// the database; arguments: [units] (default 10000).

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

#include <cstdio>
#include <cstdlib>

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
                          "TbParcelasDam", "TbReceitasDam", "TbCodigos", "TbFeriados"})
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

struct Medida {
    double run = 0, limite = 0;
    int unidades = 0;
};

// The engine alone: the tax and the fee of every unit, with one cache, each
// unit's writes in a transaction of its own, no DAM: the part of the run
// that does not depend on the DAM rows.
void medeMotor(const QString& ano) {
    Recordset rs(QStringLiteral("select CCI from TbUndImobiliaria order by CCI"));
    if (!rs.ok()) falha(rs.erro().descricao);
    CacheTributario cache;
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 0; i < rs.recordCount(); ++i) {
        Transacao t;
        for (const char* receita : {"101", "201"}) {
            PedidoTributo p;
            p.imovel = rs.texto(i, QStringLiteral("CCI"));
            p.receita = QLatin1String(receita);
            p.exercicio = ano;
            (void)CalculaTributo(p, &cache);
        }
        if (const ErroBanco e = t.confirma()) falha(e.descricao);
    }
    const qint64 ms = relogio.elapsed();
    saida << QStringLiteral("Só o cálculo (motor, sem DAM): %1 unidades/s (%2 s)\n")
                 .arg(porSegundo(rs.recordCount(), ms), 0, 'f', 0)
                 .arg(ms / 1000.0, 0, 'f', 1);
}

Medida mede(int parcelas, const QString& ano) {
    for (const char* t : {"TbDam", "TbParcelasDam", "TbReceitasDam", "TbCodigos"})
        executa(QStringLiteral("delete from ") + QLatin1String(t));
    // The whole district by its ranges, as a clerk selects it.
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

    QElapsedTimer relogio;
    relogio.start();
    const ResultadoLancamentoImovel r = LancaTribImovel(p);
    const qint64 msRun = relogio.elapsed();
    if (r.situacao != SituacaoLancamento::Concluido || !r.recusadas.isEmpty())
        falha(QStringLiteral("lançamento: %1 %2").arg(r.mensagem, TextosLancamento::Recusadas(r.recusadas)));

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
    saida << QStringLiteral("%1 parcela(s): %2 unidades, %3 DAMs, %4 parcelas, %5 linhas de receita\n")
                 .arg(parcelas)
                 .arg(r.processados)
                 .arg(dams.size())
                 .arg(parcelasDam.size())
                 .arg(linhas.size());
    Medida m;
    m.unidades = r.processados;
    m.run = porSegundo(r.processados, msRun);
    m.limite = porSegundo(r.processados, msLimite);
    saida << QStringLiteral("  lançamento:           %1 unidades/s (%2 s)\n").arg(m.run, 0, 'f', 0).arg(msRun / 1000.0, 0, 'f', 1);
    saida << QStringLiteral("  INSERT em lote:       %1 unidades/s (%2 s)\n")
                 .arg(m.limite, 0, 'f', 0)
                 .arg(msLimite / 1000.0, 0, 'f', 2);
    saida << QStringLiteral("  razão lançamento / limite: %1 (meta: ao menos 0,33)\n").arg(m.limite > 0 ? m.run / m.limite : 0.0, 0, 'f', 2);
    saida.flush();
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int quantidade = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 10000;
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

    saida << "Preparando " << quantidade << " unidades..." << Qt::endl;
    preparaDados(quantidade, ano);
    medeMotor(ano);
    const Medida uma = mede(1, ano);
    const Medida dez = mede(10, ano);
    if (uma.unidades != quantidade || dez.unidades != quantidade)
        falha(QStringLiteral("unidades lançadas: %1 e %2").arg(uma.unidades).arg(dez.unidades));
    return 0;
}
