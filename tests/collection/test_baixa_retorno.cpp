// The posting of bank return files: a good file posted under its notice with
// its alerts, the ITBI transfer and the archive; damaged files refused with
// nothing changed; the same file posted twice; and a run killed in the middle
// of a file leaving nothing of it.
#include "BaixaTeste.h"
#include "RetornoTeste.h"

#include "collection/BaixaRetorno.h"
#include "collection/RetornoBancario.h"
#include "core/Globals.h"
#include "support/Sessao.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace BaixaTeste;
using namespace RetornoTeste;

namespace {

// Fixes every detail's payment date at 20260309, which is why postings read 2026-03-09 and files
// are archived under 2026/03.
QString det(const char* valor, const QString& dam, const char* parcela) {
    return detalhe(valor, "20260309", dam.toLatin1().constData(), parcela);
}

class BaixaRetorno : public ::testing::Test {
protected:
    void SetUp() override {
        PreparaBaixas();
        EntraComoAdministradora();  // the run asks the right to include itself
        // These tables are emptied so the alert, owner and count queries below see only the rows
        // each test writes.
        TestDb::limpa({QStringLiteral("TbLogAviso"), QStringLiteral("TbItbi"), QStringLiteral("TbUndImobiliaria")});
        TestDb::executa(QStringLiteral("insert into TbContas (Conta, NumeroBanco, NumeroConta, ConvenioBaixaEletronica) "
                                       "values ('01', '001', 'C01', '123')"));
        // Slots 1 to 10 all get ".RET", the extension every file written here carries, so the run
        // finds them in the entry folder.
        for (int i = 1; i <= 10; ++i) ExtensoesRetorno[i] = QStringLiteral(".RET");
        ReceitaItbi = QStringLiteral("005");
        NomeUsuario = QStringLiteral("MARIA");
        entrada = std::make_unique<QTemporaryDir>();
        bancos = std::make_unique<QTemporaryDir>();
    }
    void TearDown() override {
        // The killed-run test opens its own transaction; if it fails midway, rolling back here
        // releases its row lock before the next test.
        if (EmTransacao()) DesfazTransacao();
    }

    // Writes the given lines, joined by junta, into the entry folder under that name, replacing
    // any earlier file of the same name.
    void grava(const QString& nome, const QStringList& linhas) {
        QFile f(QDir(entrada->path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junta(linhas));
    }
    ResultadoBaixaRetorno baixa(const QStringList& nomes) {
        // "001" comes back as CodBaixa of the notice and "0000007" as JobAviso of every alert, so
        // the checks below can match them.
        return BaixaArquivosRetorno({entrada->path(), nomes, QStringLiteral("001"), bancos->path(), QStringLiteral("0000007")});
    }
    QString naEntrada(const QString& nome) const { return QDir(entrada->path()).filePath(nome); }
    // Archive path is year/month of the payment date, e.g. 20260309 gives 2026/03/BOM.RET.
    QString noArquivo(const QString& nome) const { return QDir(bancos->path()).filePath(QStringLiteral("2026/03/") + nome); }

    // An ITBI declaration handing unit 000777 from 000001 to 000002 when
    // its DAM is posted from a bank file.
    static void itbi(const QString& dam) {
        // TransfNaBaixa '1' makes the transfer happen when the DAM is posted; the unit starts
        // owned by 000001 so dono() shows whether it moved.
        TestDb::executa({QStringLiteral("insert into TbItbi (NumControle, Adquirente, Transmitente, Imovel, DamItbi, "
                                        "TransfNaBaixa) values ('00042', '000002', '000001', '000777', '%1', '1')")
                             .arg(dam),
                         QStringLiteral("insert into TbUndImobiliaria (CCI, CodPessoa) values ('000777', '000001')")});
    }
    static QString dono() {
        return Coluna(QStringLiteral("select CodPessoa from TbUndImobiliaria where CCI = '000777'"), QStringLiteral("CodPessoa"));
    }
    // The alerts: "notice|DAM|instalment|message|run", " ; " between them.
    static QString alertas() {
        // ifnull turns an empty log into an empty string, and the ordering by DAM then message
        // keeps the concatenation stable; a file-level alert has no DAM or instalment and shows
        // "-" for both.
        return Coluna(QStringLiteral("select ifnull(group_concat(concat_ws('|', Aviso, ifnull(NumeroDam, '-'), "
                                     "ifnull(ParcelaDam, '-'), Mensagem, JobAviso) order by NumeroDam, Mensagem "
                                     "separator ' ; '), '') as A from TbLogAviso"),
                      QStringLiteral("A"));
    }

    std::unique_ptr<QTemporaryDir> entrada;
    std::unique_ptr<QTemporaryDir> bancos;
};

// Five details of 90.00, 30.00, 25.00, 10.00 and 5.00 sum to 160.00, matching the trailer's
// 0000016000; the count 000007 is header, five details and trailer.
TEST_F(BaixaRetorno, ArquivoBomBaixadoComAlertasTransferenciaEArquivo) {
    const QString unica = NovoDam(1);
    const QString parcelado = NovoDam(3);
    const QString baixado = NovoDam(1);
    // Marks this DAM as already posted under notice 0000000123, so its detail must be refused with
    // an alert and left untouched.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Aviso = '0000000123' where Dam = '%1'").arg(baixado));
    itbi(unica);
    grava(QStringLiteral("BOM.RET"), {cabecalho(), det("000000009000", unica, "00"), det("000000003000", parcelado, "01"),
                                      det("000000002500", parcelado, "02"), det("000000001000", baixado, "00"),
                                      det("000000000500", QStringLiteral("99999999"), "00"), rodape("000007", "0000016000")});

    const ResultadoBaixaRetorno r = baixa({QStringLiteral("BOM.RET")});
    EXPECT_TRUE(r.avisos.vazio()) << qPrintable(r.avisos.textos().join('\n'));
    ASSERT_EQ(r.arquivos.size(), 1);
    // Only one notice is opened for the whole file, and it is the first one created in this
    // fixture.
    EXPECT_EQ(r.ultimoAviso, Aviso1);
    // The notice: the trailer's total informed, the details read, the posted ones conferred.
    EXPECT_EQ(Totais(Aviso1), QStringLiteral("160.00 145.00 160.00 5 | 0.00 0.00 0.00"));
    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', Conta, Data, TipoBaixa, CodBaixa, Usuario_Inclusao, "
                                    "ifnull(DataFechamento, '-')) as A from TbAvisoBaixa"),
                     QStringLiteral("A")),
              QStringLiteral("01|2026-03-09|E|001|MARIA|-"));
    // The file's amount and date, kind "E", whatever the instalment was issued for.
    EXPECT_EQ(Pagamento(unica, "00").section('|', 0, 3), QStringLiteral("0000000001|90.00|2026-03-09|E"));
    EXPECT_EQ(Pagamento(parcelado, "01").section('|', 0, 3), QStringLiteral("0000000001|30.00|2026-03-09|E"));
    EXPECT_EQ(Pagamento(parcelado, "02").section('|', 0, 3), QStringLiteral("0000000001|25.00|2026-03-09|E"));
    // The earlier posting stays as it was: still under 0000000123 with a paid value of 0.00.
    EXPECT_EQ(Pagamento(baixado, "00").section('|', 0, 1), QStringLiteral("0000000123|0.00"));
    EXPECT_EQ(Situacao(unica), QStringLiteral("00/S"));
    EXPECT_EQ(Situacao(parcelado), QStringLiteral("02/NSSS"));
    EXPECT_EQ(alertas(), QStringLiteral("0000000001|%1|00|O CCI 000777 FOI TRANSFERIDO DE 000001 P/ 000002 CONF. ZEVA Nº "
                                        "00042|0000007 ; 0000000001|%2|00|DAM JÁ BAIXADO NO AVISO 0000000123|0000007 ; "
                                        "0000000001|99999999|00|DAM NÃO EXISTE|0000007")
                             .arg(unica, baixado));
    // Posting the single instalment of the ITBI DAM moved unit 000777 to the acquirer 000002.
    EXPECT_EQ(dono(), QStringLiteral("000002"));
    // Archived under the month of its payment, gone from the folder.
    EXPECT_EQ(r.arquivos[0].arquivado, noArquivo(QStringLiteral("BOM.RET")));
    EXPECT_TRUE(QFile::exists(noArquivo(QStringLiteral("BOM.RET"))));
    EXPECT_FALSE(QFile::exists(naEntrada(QStringLiteral("BOM.RET"))));
    // Nothing with a return extension is left for a later run to pick up.
    EXPECT_TRUE(ArquivosRetorno(entrada->path()).isEmpty());
}

TEST_F(BaixaRetorno, ArquivoDanificadoRecusadoSemMudarNada) {
    struct Caso {
        const char* nome;
        QStringList linhas;
        const char* mensagem;
        bool alerta;
    };
    // The ITBI declaration makes any partial posting visible: had a refused file posted its DAM,
    // the unit would change owner.
    const QString dam = NovoDam(1);
    itbi(dam);
    // Each case breaks one rule: a record count of 4 for 3 lines, no trailer, a non-numeric value,
    // no header, two trailers, month 13 in the date, and a foreign agreement code against the
    // account's '123'.
    const Caso casos[] = {
        {"contagem", {cabecalho(), det("000000009000", dam, "00"), rodape("000004", "0000009000")},
         "Erro - A quantidade de registros informado no arquivo não confere", true},
        {"sem rodape", {cabecalho(), det("000000009000", dam, "00")},
         "Erro - A quantidade de registros informado no arquivo não confere", true},
        {"valor", {cabecalho(), det("0000000A9000", dam, "00"), rodape("000003", "0000009000")},
         "O valor recebido da linha 2 não é um número", true},
        {"sem cabecalho", {det("000000009000", dam, "00"), rodape("000002", "0000009000")}, "registro header (A)", true},
        {"dois rodapes", {cabecalho(), rodape("000003", "0000000000"), rodape("000003", "0000000000")},
         "registro trailer (Z)", true},
        {"data", {cabecalho(), detalhe("000000009000", "20261399", dam.toLatin1().constData(), "00"),
                  rodape("000003", "0000009000")},
         "A data de pagamento da linha 2", true},
        {"convenio", {cabecalho("9999"), det("000000009000", dam, "00"), rodape("000003", "0000009000")},
         "Este arquivo não pertence a esta prefeitura", false},
    };
    // A snapshot taken once; every refused file must leave the database equal to it.
    const QString antes = Retrato();
    for (const Caso& c : casos) {
        // Cleared per case so the single file-level alert of the previous case does not show up in
        // the next check.
        TestDb::limpa({QStringLiteral("TbLogAviso")});
        grava(QStringLiteral("RUIM.RET"), c.linhas);
        const ResultadoBaixaRetorno r = baixa({QStringLiteral("RUIM.RET")});
        EXPECT_TRUE(r.arquivos.isEmpty()) << c.nome;
        EXPECT_TRUE(r.ultimoAviso.isEmpty()) << c.nome;
        EXPECT_TRUE(r.avisos.contem(QString::fromUtf8(c.mensagem))) << c.nome << ": "
                                                                     << qPrintable(r.avisos.textos().join('\n'));
        EXPECT_EQ(Retrato(), antes) << c.nome;
        EXPECT_EQ(dono(), QStringLiteral("000001")) << c.nome;
        // A refused file stays in the entry folder instead of going to the archive.
        EXPECT_TRUE(QFile::exists(naEntrada(QStringLiteral("RUIM.RET")))) << c.nome;
        EXPECT_EQ(alertas(), c.alerta ? QStringLiteral("|-|-|ARQUIVO DANIFICADO: %1|0000007").arg(naEntrada("RUIM.RET"))
                                      : QString())
            << c.nome;
    }
}

TEST_F(BaixaRetorno, MesmoArquivoDuasVezesNaoBaixaDuasVezes) {
    const QString unica = NovoDam(1);
    const QString parcelado = NovoDam(3);
    const QStringList linhas{cabecalho(), det("000000009000", unica, "00"), det("000000003000", parcelado, "01"),
                             rodape("000004", "0000012000")};
    grava(QStringLiteral("DUAS.RET"), linhas);
    // The first run posts 120.00 (90.00 + 30.00) under notice 0000000001 and archives DUAS.RET.
    ASSERT_EQ(baixa({QStringLiteral("DUAS.RET")}).arquivos.size(), 1);
    // Another copy of the file, with other contents, waits in the archive.
    QFile copia(noArquivo(QStringLiteral("DUAS.RET")));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    const QByteArray arquivada = copia.readAll();
    copia.close();
    // The same lines go back into the entry folder, as if the bank's file had been delivered
    // again.
    grava(QStringLiteral("DUAS.RET"), linhas);

    const ResultadoBaixaRetorno r = baixa({QStringLiteral("DUAS.RET")});
    ASSERT_EQ(r.arquivos.size(), 1);
    // A second notice is opened even though nothing in the file is new.
    EXPECT_EQ(r.ultimoAviso, Aviso2);
    // 120.00 informed and read over 2 details, but 0.00 conferred since both instalments already
    // belong to notice 0000000001.
    EXPECT_EQ(Totais(Aviso2), QStringLiteral("120.00 0.00 120.00 2 | 0.00 0.00 0.00"));
    EXPECT_EQ(Pagamento(unica, "00").section('|', 0, 1), QStringLiteral("0000000001|90.00"));
    EXPECT_EQ(Pagamento(parcelado, "01").section('|', 0, 1), QStringLiteral("0000000001|30.00"));
    EXPECT_EQ(Situacao(parcelado), QStringLiteral("01/NSSS"));
    // No instalment is moved to the new notice.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam where Aviso = '%1'").arg(Aviso2)), 0);
    EXPECT_EQ(alertas(), QStringLiteral("0000000002|%1|00|DAM JÁ BAIXADO NO AVISO 0000000001|0000007 ; "
                                        "0000000002|%2|01|DAM JÁ BAIXADO NO AVISO 0000000001|0000007")
                             .arg(unica, parcelado));
    // The file archived first is kept; the second goes beside it.
    EXPECT_EQ(r.arquivos[0].arquivado, noArquivo(QStringLiteral("DUAS_2.RET")));
    QFile primeira(noArquivo(QStringLiteral("DUAS.RET")));
    ASSERT_TRUE(primeira.open(QIODevice::ReadOnly));
    EXPECT_EQ(primeira.readAll(), arquivada);
    EXPECT_FALSE(QFile::exists(naEntrada(QStringLiteral("DUAS.RET"))));
}

TEST_F(BaixaRetorno, ExecucaoDerrubadaNoMeioDoArquivoNaoDeixaNada) {
    QStringList linhas{cabecalho()};
    QList<QString> dams;
    for (int i = 0; i < 5; ++i) {
        dams << NovoDam(1);
        // Five DAMs of 10.00 each: 50.00 in all, and 7 records with header and trailer.
        linhas << det("000000001000", dams.last(), "00");
    }
    linhas << rodape("000007", "0000005000");
    // The ITBI DAM is the last detail, so the helper has posted all five instalments before it
    // blocks on the unit's row.
    itbi(dams.last());
    grava(QStringLiteral("MEIO.RET"), linhas);
    const QString antes = Retrato();

    // The unit held here: the run posts the file's instalments and then
    // waits on the ITBI transfer, inside the file's transaction.
    ASSERT_FALSE(IniciaTransacao());
    // The row lock taken here makes the helper's update of unit 000777 wait inside its own
    // transaction.
    ASSERT_FALSE(LeConsulta(QStringLiteral("select CCI from TbUndImobiliaria where CCI = '000777' for update")).vazio());
    auto inicia = [&](QProcess& p) {
        p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        p.start(QStringLiteral(BAIXA_RETORNO_AUXILIAR),
                {TestDb::nome(), entrada->path(), bancos->path(), QStringLiteral("MEIO.RET")});
        ASSERT_TRUE(p.waitForStarted());
    };
    QProcess p;
    inicia(p);
    // Exactly one other connection running the update means the helper is now blocked on this
    // lock.
    ASSERT_TRUE(espera([] { return outrasConexoes(QStringLiteral("update TbUndImobiliaria")) == 1; }));
    // The helper's postings are uncommitted, so this connection still counts none.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam where Aviso <> ''")), 0);  // not seen from here
    p.kill();
    ASSERT_TRUE(p.waitForFinished());
    // The rollback releases the lock only after the helper is dead, so its transaction never
    // commits.
    ASSERT_FALSE(DesfazTransacao());
    // Waiting for the helper's connection to vanish ensures the server has rolled back its work
    // before the snapshot is compared.
    ASSERT_TRUE(espera([] { return outrasConexoes() == 0; }));
    EXPECT_EQ(Retrato(), antes);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbLogAviso")), 0);
    EXPECT_EQ(dono(), QStringLiteral("000001"));
    EXPECT_TRUE(QFile::exists(naEntrada(QStringLiteral("MEIO.RET"))));

    // Run again to its end, the file is there whole.
    QProcess inteira;
    inicia(inteira);
    // Up to 120 s, since the whole file now runs through, transfer included.
    ASSERT_TRUE(inteira.waitForFinished(120000));
    EXPECT_EQ(inteira.exitCode(), 0) << inteira.readAllStandardError().constData();
    // The helper writes the notice it opened to standard output; that number drives the checks
    // below.
    const QString aviso = QString::fromLatin1(inteira.readAllStandardOutput()).trimmed();
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam where Aviso = '%1'").arg(aviso)), 5);
    // 50.00 informed, conferred and read across 5 details, now that none was posted before.
    EXPECT_EQ(Totais(aviso), QStringLiteral("50.00 50.00 50.00 5 | 0.00 0.00 0.00"));
    EXPECT_EQ(dono(), QStringLiteral("000002"));
    EXPECT_FALSE(QFile::exists(naEntrada(QStringLiteral("MEIO.RET"))));
}

}  // namespace
