// The program on a MariaDB Galera cluster of three nodes (scripts/cluster),
// with two workstations on two different nodes, each a process with its own
// connection: codes drawn at once are never the same, instalments posted at
// once are posted once, the debt book and the overdue listing started at
// once run once, and a node stopped in the middle of a posting leaves it
// whole or absent on the others. Everything is read back on a third node.
// Skipped, with the reason, where no cluster can be started.
#include "debt/DividaTeste.h"
#include "collection/RetornoTeste.h"

#include "core/Conexao.h"
#include "core/Codigos.h"
#include "core/Globals.h"
#include "support/Sessao.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

const QString Banco = QStringLiteral("zarn");
const QString Senha = QStringLiteral("cluster_teste");
const QString AvisoA = QStringLiteral("0000000001");
const QString AvisoB = QStringLiteral("0000000002");

QString Pasta() { return QStringLiteral(QUORVANE_CLUSTER_DIR); }

struct Cluster {
    QVector<int> portas;  // the SQL port of each node, node 1 first
    QString motivo;       // why no cluster runs here (empty when one does)
};

Cluster& cluster() {
    static Cluster c;
    return c;
}

int porta(int no) { return cluster().portas.value(no - 1); }

// Runs scripts/cluster with the arguments; its exit code, output and errors.
int roda(const QStringList& args, QString* saida = nullptr, QString* erros = nullptr) {
    QProcess p;
    p.start(QStringLiteral(QUORVANE_SOURCE_DIR "/scripts/cluster"), args);
    if (!p.waitForStarted() || !p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
        if (erros) *erros = QStringLiteral("scripts/cluster não terminou");
        return -1;
    }
    if (saida) *saida = QString::fromUtf8(p.readAllStandardOutput());
    if (erros) *erros = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The first column of the rows a query gives on one node, one a line,
// read after everything the cluster committed before it (causal read).
QString consulta(int no, const QString& sql) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MYSQL_PWD"), Senha);
    p.setProcessEnvironment(env);
    p.start(TestDb::cliente(), {QStringLiteral("--protocol=TCP"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                                QStringLiteral("-P"), QString::number(porta(no)), QStringLiteral("-u"),
                                QStringLiteral("root"), QStringLiteral("-N"), QStringLiteral("-B"), Banco,
                                QStringLiteral("-e"), QStringLiteral("SET SESSION wsrep_sync_wait = 1; ") + sql});
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << "nó " << no << ": " << p.readAllStandardError().constData();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

int numero(int no, const QString& sql) { return consulta(no, sql).toInt(); }

// The same answer on every running node but the first (where the test
// itself writes): what one workstation committed reached the others.
void iguaisNosNos(const QString& sql, const QString& esperado, std::initializer_list<int> nos = {2, 3}) {
    for (int no : nos) EXPECT_EQ(consulta(no, sql), esperado) << "nó " << no << ": " << qPrintable(sql);
}

// A workstation on a node: a helper process that says it is ready, then
// waits for the word to begin.
class Estacao {
public:
    Estacao(int no, const QString& modo, const QStringList& args = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVANE_PORTA"), QString::number(porta(no)));
        env.insert(QStringLiteral("QUORVANE_TEST_PASSWORD"), Senha);
        env.remove(QStringLiteral("QUORVANE_SOCKET"));
        p_.setProcessEnvironment(env);
        p_.start(QStringLiteral(CLUSTER_AUXILIAR), QStringList{Banco, modo} + args);
        EXPECT_TRUE(p_.waitForStarted());
    }
    ~Estacao() {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished();
        }
    }

    // The next line it prints (waiting for it), or "" when it ended first.
    QString proximaLinha(int ms = 120000) {
        QElapsedTimer t;
        t.start();
        while (!p_.canReadLine() && t.elapsed() < ms && (p_.state() != QProcess::NotRunning || p_.bytesAvailable()))
            p_.waitForReadyRead(200);
        return p_.canReadLine() ? QString::fromUtf8(p_.readLine()).trimmed() : QString();
    }
    bool pronta() {
        const QString l = proximaLinha();
        if (l != QLatin1String("PRONTO")) ADD_FAILURE() << qPrintable(l) << p_.readAllStandardError().constData();
        return l == QLatin1String("PRONTO");
    }
    void vai() {
        p_.write("VAI\n");
        p_.waitForBytesWritten();
    }

    // Every line it printed after the start, once it ended.
    QStringList termina(bool exigeSucesso = true) {
        EXPECT_TRUE(p_.waitForFinished(300000));
        if (exigeSucesso) {
            EXPECT_EQ(p_.exitCode(), 0) << p_.readAllStandardError().constData();
        }
        return QString::fromUtf8(p_.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QProcess p_;
};

// Both workstations begin at the same moment.
void comecaJuntas(Estacao& a, Estacao& b) {
    ASSERT_TRUE(a.pronta());
    ASSERT_TRUE(b.pronta());
    a.vai();
    b.vai();
}

// Conflicts a node's transactions lost (at commit, or aborted by another
// node's commit) since it started.
int conflitos(int no) {
    return numero(no, QStringLiteral("select sum(variable_value) from information_schema.global_status where "
                                     "variable_name in ('wsrep_local_cert_failures', 'wsrep_local_bf_aborts')"));
}

QString dam(int i) { return QString::number(i).rightJustified(8, QLatin1Char('0')); }

// DAMs first to last, each a single payment of 10,00 open for payment.
void insereDams(int primeiro, int ultimo) {
    QStringList cab, parc;
    for (int i = primeiro; i <= ultimo; ++i) {
        cab << QStringLiteral("('%1', '000001', '005', '2025', 1, '0')").arg(dam(i));
        parc << QStringLiteral("('%1', '00', '000001', '005', '2025', 10.00, '2025-03-10', 'S', 0)").arg(dam(i));
    }
    TestDb::executa(QStringLiteral("insert into TbDam (DAM, Contribuinte, Receita, Exercicio, Qtd_Parcelas, "
                                   "Pagou_Parcela) values ") + cab.join(','));
    TestDb::executa(QStringLiteral("insert into TbParcelasDam (Dam, Parcela, Contribuinte, Receita, Exercicio, Valor, "
                                   "Vencimento, ValidoParaPagto, Valor_pago) values ") + parc.join(','));
}

void limpaBaixas() {
    TestDb::limpa({QStringLiteral("TbDam"), QStringLiteral("TbParcelasDam"), QStringLiteral("TbAvisoBaixa"),
                   QStringLiteral("TbLogAviso"), QStringLiteral("TbContas"), QStringLiteral("TbItbi")});
    TestDb::executa(QStringLiteral("insert into TbContas (Conta, NumeroBanco, NumeroConta, ConvenioBaixaEletronica) "
                                   "values ('01', '001', '12345', '1')"));
    TestDb::executa(QStringLiteral("update TbCodigos set TbAvisoBaixa = '0000000100'"));
}

// A bank file in the folder with a payment of 10,00 for each DAM.
void escreveRetorno(const QString& caminho, int primeiro, int ultimo) {
    QStringList linhas{RetornoTeste::cabecalho()};
    for (int i = primeiro; i <= ultimo; ++i)
        linhas << RetornoTeste::detalhe("000000001000", "20260309", qPrintable(dam(i)), "00");
    const int n = ultimo - primeiro + 1;
    linhas << RetornoTeste::rodape(qPrintable(QString::number(n + 2).rightJustified(6, '0')),
                                   qPrintable(QString::number(n * 1000).rightJustified(10, '0')));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(RetornoTeste::junta(linhas));
}

class ClusterGalera : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QElapsedTimer t;
        t.start();
        roda({QStringLiteral("stop"), Pasta()});
        QDir(Pasta()).removeRecursively();
        QString saida, erros;
        if (roda({QStringLiteral("start"), Pasta(), Senha, Banco}, &saida, &erros) != 0) {
            cluster().motivo = QStringLiteral("o cluster Galera não pôde ser iniciado (scripts/cluster start): ") +
                               erros.trimmed().right(1500);
            roda({QStringLiteral("stop"), Pasta()});
            return;
        }
        for (const QString& l : saida.split('\n', Qt::SkipEmptyParts)) cluster().portas << l.trimmed().toInt();
        if (cluster().portas.size() != 3) {
            cluster().motivo = QStringLiteral("scripts/cluster start não informou as três portas: ") + saida;
            return;
        }
        DialetoSql = QStringLiteral("MYSQL");
        ServidorBanco = QStringLiteral("127.0.0.1");
        NomeBanco = Banco;
        UsuarioBanco = QStringLiteral("root");
        SenhaBanco = Senha;
        qputenv("QUORVANE_PORTA", QByteArray::number(porta(1)));
        qunsetenv("QUORVANE_SOCKET");
        if (!ConectaBanco(DriversOdbc().first()))
            cluster().motivo = QStringLiteral("sem conexão com o nó 1 do cluster: ") + ErroConexao;
        std::printf("[cluster] iniciado em %.1f s\n", t.elapsed() / 1000.0);
    }

    static void TearDownTestSuite() {
        FechaConexao();
        QElapsedTimer t;
        t.start();
        roda({QStringLiteral("stop"), Pasta()});
        // Three data folders are no small thing on a test machine's disk.
        if (qEnvironmentVariableIsEmpty("QUORVANE_CLUSTER_MANTEM")) QDir(Pasta()).removeRecursively();
        std::printf("[cluster] parado em %.1f s\n", t.elapsed() / 1000.0);
    }

    void SetUp() override {
        if (!cluster().motivo.isEmpty()) GTEST_SKIP() << qPrintable(cluster().motivo);
        NomeEstacao = QStringLiteral("TESTE");
        EntraComoAdministradora();
    }
};

TEST_F(ClusterGalera, DuasEstacoesEmNosDiferentesNuncaSorteiamOMesmoCodigo) {
    TestDb::executa(QStringLiteral("update TbCodigos set TbDAM = '00000000'"));
    const int antes = conflitos(2) + conflitos(3);
    Estacao a(2, QStringLiteral("codigos"), {QStringLiteral("1000")});
    Estacao b(3, QStringLiteral("codigos"), {QStringLiteral("1000")});
    ASSERT_NO_FATAL_FAILURE(comecaJuntas(a, b));
    const QStringList codigos = a.termina() + b.termina();

    EXPECT_EQ(codigos.size(), 2000);
    EXPECT_EQ(QSet<QString>(codigos.begin(), codigos.end()).size(), 2000);
    EXPECT_EQ(consulta(1, QStringLiteral("select TbDAM from TbCodigos")), QStringLiteral("00002000"));
    iguaisNosNos(QStringLiteral("select TbDAM from TbCodigos"), QStringLiteral("00002000"));
    // They did meet: commits lost to the other node's and drawn again.
    const int perdidos = conflitos(2) + conflitos(3) - antes;
    EXPECT_GT(perdidos, 0);
    std::printf("[cluster] 2 x 1000 códigos: %d transações perderam para a do outro nó e foram repetidas\n", perdidos);
}

TEST_F(ClusterGalera, MesmasParcelasBaixadasAoMesmoTempoEmDoisNosBaixamUmaVez) {
    limpaBaixas();
    insereDams(1, 200);
    TestDb::executa(QStringLiteral("insert into TbAvisoBaixa (Aviso, Conta, Data, TipoBaixa, CodBaixa, Qtd_Docs) values "
                                   "('%1', '01', '2025-04-02', 'M', '001', 0), ('%2', '01', '2025-04-02', 'M', '001', 0)")
                        .arg(AvisoA, AvisoB));

    // By hand: the same hundred instalments, in the same order.
    QStringList parcelas;
    for (int i = 1; i <= 100; ++i) parcelas << dam(i) + QStringLiteral("/00");
    {
        Estacao a(2, QStringLiteral("baixa"), QStringList{AvisoA} + parcelas);
        Estacao b(3, QStringLiteral("baixa"), QStringList{AvisoB} + parcelas);
        ASSERT_NO_FATAL_FAILURE(comecaJuntas(a, b));
        const QStringList saidas = a.termina() + b.termina();
        EXPECT_EQ(saidas.filter(QStringLiteral(" FEITO")).size(), 100);
        EXPECT_EQ(saidas.filter(QStringLiteral(" RECUSA ")).size(), 100);
    }
    const QString manuais =
        QStringLiteral("select count(*), sum(Aviso in ('%1', '%2')), sum(Valor_pago) from TbParcelasDam where Dam <= "
                       "'00000100'")
            .arg(AvisoA, AvisoB);
    EXPECT_EQ(consulta(1, manuais), QStringLiteral("100\t100\t1000.00"));
    iguaisNosNos(manuais, QStringLiteral("100\t100\t1000.00"));
    // Each notice's totals are the sum of what it holds, on every node.
    const QString totais = QStringLiteral(
        "select count(*) from TbAvisoBaixa a where Aviso in ('%1', '%2') and Valor_Aviso = (select ifnull(sum(Valor_pago), "
        "0) from TbParcelasDam p where p.Aviso = a.Aviso)").arg(AvisoA, AvisoB);
    iguaisNosNos(totais, QStringLiteral("2"), {1, 2, 3});
    iguaisNosNos(QStringLiteral("select count(*) from TbDam where Pagou_Parcela = '00'"), QStringLiteral("100"), {1, 3});

    // From bank files: two files with the same hundred payments, posted at
    // once on two nodes, each file whole in one transaction.
    QTemporaryDir pastas;
    ASSERT_TRUE(pastas.isValid());
    for (const char* p : {"a", "b", "bancos"}) ASSERT_TRUE(QDir(pastas.path()).mkpath(QString::fromLatin1(p)));
    ASSERT_NO_FATAL_FAILURE(escreveRetorno(pastas.filePath(QStringLiteral("a/RETORNO.RET")), 101, 200));
    ASSERT_NO_FATAL_FAILURE(escreveRetorno(pastas.filePath(QStringLiteral("b/RETORNO.RET")), 101, 200));
    const QString bancos = pastas.filePath(QStringLiteral("bancos"));
    {
        Estacao a(2, QStringLiteral("retorno"), {pastas.filePath(QStringLiteral("a")), bancos, QStringLiteral("RETORNO.RET")});
        Estacao b(3, QStringLiteral("retorno"), {pastas.filePath(QStringLiteral("b")), bancos, QStringLiteral("RETORNO.RET")});
        ASSERT_NO_FATAL_FAILURE(comecaJuntas(a, b));
        const QStringList saidas = a.termina() + b.termina();
        EXPECT_EQ(saidas.filter(QStringLiteral("AVISO ")).size(), 2) << qPrintable(saidas.join(" | "));
    }
    const QString eletronicas = QStringLiteral(
        "select count(*), count(distinct p.Aviso), sum(p.Valor_pago) from TbParcelasDam p join TbAvisoBaixa a on "
        "a.Aviso = p.Aviso where a.TipoBaixa = 'E'");
    EXPECT_EQ(consulta(1, eletronicas).section('\t', 0, 0), QStringLiteral("100"));
    EXPECT_EQ(consulta(1, eletronicas).section('\t', 2, 2), QStringLiteral("1000.00"));
    iguaisNosNos(eletronicas, consulta(1, eletronicas));
    // Each file's notice holds what it posted; every other payment of the
    // file is an alert naming the notice that has it.
    const QString arquivos = QStringLiteral(
        "select count(*) from TbAvisoBaixa a where a.TipoBaixa = 'E' and a.Valor_Conferido = 10 * (select count(*) from "
        "TbParcelasDam p where p.Aviso = a.Aviso) and (select count(*) from TbParcelasDam p where p.Aviso = a.Aviso) + "
        "(select count(*) from TbLogAviso l where l.Aviso = a.Aviso and l.Mensagem like 'DAM JÁ BAIXADO NO AVISO %') = 100");
    iguaisNosNos(arquivos, QStringLiteral("2"), {1, 2, 3});
}

TEST_F(ClusterGalera, LivroTomboERelacaoDeVencidosComecadosAoMesmoTempoRodamUmaVez) {
    DividaTeste::Limpa();
    TestDb::limpa({QStringLiteral("TbTravas")});
    for (int i = 1; i <= 10; ++i)
        DividaTeste::InsereDam(dam(300 + i), QString::number(i).rightJustified(6, QLatin1Char('0')), 2);

    {
        Estacao a(2, QStringLiteral("livro"));
        Estacao b(3, QStringLiteral("livro"));
        ASSERT_NO_FATAL_FAILURE(comecaJuntas(a, b));
        QStringList saidas = a.termina() + b.termina();
        saidas.sort();
        EXPECT_EQ(saidas, (QStringList{QStringLiteral("EM USO"), QStringLiteral("FEITO 20")}));
    }
    const QString itens = QStringLiteral("select count(*), count(distinct Numero_Inscricao), count(distinct Dam, Parcela) "
                                         "from TbItensLivroTombo");
    EXPECT_EQ(consulta(1, itens), QStringLiteral("20\t20\t20"));
    iguaisNosNos(itens, QStringLiteral("20\t20\t20"));

    {
        Estacao a(2, QStringLiteral("lista"), {QStringLiteral("1500")});
        Estacao b(3, QStringLiteral("lista"), {QStringLiteral("1500")});
        ASSERT_NO_FATAL_FAILURE(comecaJuntas(a, b));
        QStringList saidas = a.termina() + b.termina();
        saidas.sort();
        EXPECT_EQ(saidas, (QStringList{QStringLiteral("EM USO"), QStringLiteral("FEITO 20")}));
    }
    const QString linhas = QStringLiteral("select count(*), count(distinct Dam, Parcela) from TbParVencidos");
    EXPECT_EQ(consulta(1, linhas), QStringLiteral("20\t20"));
    iguaisNosNos(linhas, QStringLiteral("20\t20"));
    // Both claims were given back.
    iguaisNosNos(QStringLiteral("select count(*) from TbTravas where Conexao is not null"), QStringLiteral("0"), {1});
}

// Last: it stops a node (and starts it again at the end).
TEST_F(ClusterGalera, NoParadoNoMeioDaBaixaDeixaCadaArquivoInteiroOuAusenteNosOutros) {
    constexpr int Arquivos = 30, PorArquivo = 40;
    limpaBaixas();
    insereDams(1, Arquivos * PorArquivo);
    QTemporaryDir pastas;
    ASSERT_TRUE(pastas.isValid());
    ASSERT_TRUE(QDir(pastas.path()).mkpath(QStringLiteral("bancos")));
    QStringList nomes;
    for (int k = 0; k < Arquivos; ++k) {
        nomes << QStringLiteral("R%1.RET").arg(k, 2, 10, QLatin1Char('0'));
        ASSERT_NO_FATAL_FAILURE(
            escreveRetorno(pastas.filePath(nomes.last()), k * PorArquivo + 1, (k + 1) * PorArquivo));
    }

    Estacao a(2, QStringLiteral("retorno"), QStringList{pastas.path(), pastas.filePath(QStringLiteral("bancos"))} + nomes);
    ASSERT_TRUE(a.pronta());
    a.vai();
    // Three files posted, the fourth on its way: node 2 stops at once.
    for (int k = 0; k < 3; ++k) ASSERT_EQ(a.proximaLinha(), QStringLiteral("ARQUIVO %1").arg(k));
    QFile pid(Pasta() + QStringLiteral("/no2/run/mysqld.pid"));
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const qint64 servidor = pid.readAll().trimmed().toLongLong();
    ASSERT_GT(servidor, 0);
    ASSERT_EQ(::kill(pid_t(servidor), SIGKILL), 0);
    a.termina(false);

    // On the two nodes left: every notice of a file holds all its payments,
    // and no payment is posted under a notice that is not there.
    const QString inteiros = QStringLiteral(
        "select count(*), sum(Qtd_Docs = %1 and Valor_Conferido = %2 and (select count(*) from TbParcelasDam p where "
        "p.Aviso = a.Aviso) = %1) from TbAvisoBaixa a where TipoBaixa = 'E'")
                                 .arg(PorArquivo)
                                 .arg(PorArquivo * 10);
    const QString inteirosNo1 = consulta(1, inteiros);
    const int arquivosBaixados = inteirosNo1.section('\t', 0, 0).toInt();
    EXPECT_GE(arquivosBaixados, 3);
    EXPECT_EQ(inteirosNo1.section('\t', 1, 1).toInt(), arquivosBaixados) << qPrintable(inteirosNo1);
    iguaisNosNos(inteiros, inteirosNo1, {3});
    const QString orfas = QStringLiteral(
        "select count(*) from TbParcelasDam p where ifnull(p.Aviso, '') <> '' and not exists (select 1 from "
        "TbAvisoBaixa a where a.Aviso = p.Aviso)");
    iguaisNosNos(orfas, QStringLiteral("0"), {1, 3});
    const QString baixadas = QStringLiteral("select count(*) from TbParcelasDam where ifnull(Aviso, '') <> ''");
    EXPECT_EQ(numero(1, baixadas), arquivosBaixados * PorArquivo);
    iguaisNosNos(baixadas, QString::number(arquivosBaixados * PorArquivo), {3});

    // The two nodes left go on taking writes; the stopped one, started
    // again, catches up with them.
    EXPECT_NO_THROW(GeraCodigo(QStringLiteral("TbDAM"), 8));
    QString erros;
    ASSERT_EQ(roda({QStringLiteral("start"), Pasta(), Senha, Banco}, nullptr, &erros), 0) << qPrintable(erros);
    iguaisNosNos(baixadas, QString::number(arquivosBaixados * PorArquivo), {2});
    iguaisNosNos(inteiros, inteirosNo1, {2});
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
