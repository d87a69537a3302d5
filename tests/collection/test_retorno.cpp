// The bank's return file: how it is cut into lines and read, which files of a
// folder are offered, and the check made when the clerk picks one, with its
// messages and whether the file stays selected.

#include "RetornoTeste.h"
#include "collection/RetornoBancario.h"
#include "core/Globals.h"
#include "support/Leituras.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace RetornoTeste;

// Tests reading and checking of a bank return file. The fixture sets every return extension slot
// from 1 to 10 to .RET and the agreement to 1234, and registers account 01 of bank 001. The helper
// grava writes raw bytes into a temporary folder, and verifica joins lines into ARQ.RET and runs
// VerificaRetorno on it. Each VerificacaoRetorno is then checked for its situation, whether the
// file leaves the selection, its messages and the summary fields. Table-driven cases carry a name
// that is printed when a check fails.
QString s(const char* t) { return QString::fromUtf8(t); }

class Retorno : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        // All ten slots hold one upper-case extension, so the extension tests start from a known
        // set; one test then overrides slots 2 and 3.
        for (int i = 1; i <= 10; ++i) ExtensoesRetorno[i] = QStringLiteral(".RET");
        ConvenioFebraban = QStringLiteral("1234");
        TestDb::limpa({QStringLiteral("TbContas")});
        // The number column is stored as 'C' plus the code, so this account's number is C01, which
        // the good-file test expects as the credit account.
        conta("01", "001", "123", "null");
    }
    // bloqueio goes into the SQL as written, so callers pass a quoted date or null.
    static void conta(const char* conta, const char* banco, const char* convenio, const char* bloqueio) {
        TestDb::executa(QStringLiteral("insert into TbContas (Conta, NumeroBanco, NumeroConta, ConvenioBaixaEletronica, "
                                       "DataBloqueio) values ('%1', '%2', 'C%1', '%3', %4)")
                            .arg(QLatin1String(conta), QLatin1String(banco), QLatin1String(convenio),
                                 QLatin1String(bloqueio)));
    }
    // Only the bare name is returned, because VerificaRetorno takes the folder and the name
    // separately.
    QString grava(const QString& nome, const QByteArray& dados) {
        QFile f(QDir(pasta.path()).filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
        return nome;
    }
    VerificacaoRetorno verifica(const QStringList& linhas, bool selecionado = true) {
        return VerificaRetorno(pasta.path(), grava(QStringLiteral("ARQ.RET"), junta(linhas)), selecionado);
    }

    QTemporaryDir pasta;
};

using S = VerificacaoRetorno::Situacao;

// Only a carriage return ends a line. A line feed right after it belongs to that end, and a line
// feed alone stays in the text.
TEST(LinhasDoRetorno, TerminamNoRetornoDeCarro) {
    struct Caso {
        const char* dados;
        QStringList linhas;
    } const casos[] = {
        {"A1\r\nG2\r\nZ3\r\n", {"A1", "G2", "Z3"}},
        {"A1\rG2\rZ3\r", {"A1", "G2", "Z3"}},
        {"A1\rG2\r\nZ3", {"A1", "G2", "Z3"}},     // the last line needs no end
        {"A1\nG2\nZ3\n", {"A1\nG2\nZ3\n"}},        // a line feed alone ends nothing
        {"A1\r\nZ3\r\n\r\n", {"A1", "Z3", ""}},    // an empty line at the end is a line
        {"A1\r\r\nZ3", {"A1", "", "Z3"}},
        {"", {}},
    };
    // Each failure prints the raw bytes of its case.
    for (const Caso& c : casos) EXPECT_EQ(LinhasRetorno(QByteArray(c.dados)), c.linhas) << c.dados;
}

TEST(LinhasDoRetorno, ConverteData) {
    EXPECT_EQ(ConverteData(s("20260310"), s("aaaammdd"), s("ddmmaaaa")), s("10/03/2026"));
    EXPECT_EQ(ConverteData(s("20260310"), s("AAAAMMDD"), s("MMDDAAAA")), s("20260310"));
    // The masks only move characters around, so two characters shorter than the mask come back as
    // slashes plus the text.
    EXPECT_EQ(ConverteData(s("XY"), s("AAAAMMDD"), s("DDMMAAAA")), s("//XY"));  // rearranges, checks nothing
}

TEST(LinhasDoRetorno, CamposECampoQueNaoENumero) {
    // Lines joined by bare carriage returns read the same as with CR LF.
    LeituraRetorno l = LeRetorno(junta(exemplo(), "\r"));
    const ResumoRetorno& r = l.resumo;
    EXPECT_EQ(r.banco, s("001"));
    // The bank name keeps the trailing spaces of its fixed-width field.
    EXPECT_EQ(r.nomeBanco, s("BANCO DO BRASIL     "));
    EXPECT_EQ(r.convenio, s("1234"));
    EXPECT_EQ(r.dataCredito, s("10/03/2026"));
    EXPECT_EQ(r.dataPagamento, s("09/03/2026"));
    EXPECT_EQ(r.qtdCabecalhos, 1);
    EXPECT_EQ(r.qtdDetalhes, 2);
    EXPECT_EQ(r.qtdLinhas, 4);
    // Four lines are counted (header, two details and trailer), which matches the four the trailer
    // states.
    EXPECT_EQ(r.qtdLinhasInformada, 4);
    EXPECT_EQ(r.valorInformado.toSql(), s("133.45"));
    EXPECT_EQ(r.valorLido.toSql(), s("133.45"));
    ASSERT_EQ(l.detalhes.size(), 2);
    EXPECT_EQ(l.detalhes[0].dam, s("00000012"));
    EXPECT_EQ(l.detalhes[0].parcela, s("01"));
    EXPECT_EQ(l.detalhes[0].linha, 2);
    EXPECT_EQ(l.detalhes[1].valor.toSql(), s("10.00"));
    EXPECT_TRUE(l.erros.isEmpty());

    // The trailer's total is its last ten digits.
    EXPECT_EQ(LeRetorno(junta({rodape("000001", "0123456789")})).resumo.valorInformado.toSql(), s("1234567.89"));

    // An amount that is not a number adds nothing and is told; so is a blank count.
    l = LeRetorno(junta({cabecalho(), detalhe("0000000A2345"), detalhe("000000001000"), rodape("      ", "0000013345")}));
    // Only the second detail's 000000001000 adds to the total, giving 10.00.
    EXPECT_EQ(l.resumo.valorLido.toSql(), s("10.00"));
    EXPECT_EQ(l.resumo.qtdLinhasInformada, 0);
    // The flag marks the detail whose amount could not be read.
    EXPECT_FALSE(l.detalhes[0].valorLido);
    EXPECT_EQ(l.erros, (QStringList{s("O valor recebido da linha 2 não é um número: \"0000000A2345\""),
                                    s("A quantidade de registros da linha 4 não é um número: \"      \"")}));
}

TEST_F(Retorno, ArquivosOferecidosPelaExtensao) {
    for (const char* nome : {"b.ret", "a.RET", "c.txt", "d.RET.bak", "e.Ret"}) grava(QString::fromLatin1(nome), "x");
    // Names match the configured extension whatever their case and come back sorted, while c.txt,
    // d.RET.bak and e.Ret are judged by their ending alone.
    EXPECT_EQ(ArquivosRetorno(pasta.path()), (QStringList{s("a.RET"), s("b.ret"), s("e.Ret")}));
    ExtensoesRetorno[2] = QStringLiteral(".txt");  // configured in small letters: never matches
    ExtensoesRetorno[3] = QStringLiteral(".BAK");
    // The ".BAK" slot admits d.RET.bak, which is added in sorted place.
    EXPECT_EQ(ArquivosRetorno(pasta.path()), (QStringList{s("a.RET"), s("b.ret"), s("d.RET.bak"), s("e.Ret")}));
}

TEST_F(Retorno, ArquivoBomMostraOResumo) {
    const VerificacaoRetorno v = verifica(exemplo());
    EXPECT_EQ(v.situacao, S::Aceito);
    EXPECT_FALSE(v.tiraDaSelecao);
    EXPECT_TRUE(v.avisos.vazio()) << qPrintable(v.avisos.textos().join('\n'));
    EXPECT_TRUE(v.resumoMostrado);
    EXPECT_FALSE(v.diferencaEmVermelho);
    EXPECT_EQ(v.contaCredito, s("C01"));
    EXPECT_FALSE(v.contaEmVermelho);
    // The summary's difference between the stated and the read total is zero.
    EXPECT_EQ(v.leitura.resumo.diferenca().toSql(), s("0.00"));
}

TEST_F(Retorno, RecusasEMensagens) {
    // The damaged-file message is three texts joined by carriage returns and is compared verbatim.
    const QString danificado = s("Este arquivo está danificado...\rBaixar novamente ou entrar em contado com o banco\r"
                                 "Erro - A quantidade de registros informado no arquivo não confere");
    const QString diferenca = s("Os valores informados no aviso não correspondem a soma dos DAMs constantes no mesmo!");
    struct Caso {
        const char* nome;
        QStringList linhas;
        S situacao;
        bool tira;
        QStringList avisos;
    } const casos[] = {
        // An empty line at the end makes five lines where the trailer says four.
        {"linha vazia no fim", exemplo() << QString(), S::Danificado, false, {danificado}},
        {"sem rodapé", {cabecalho(), detalhe("000000012345")}, S::Danificado, false, {danificado}},
        // Two headers: the count is not checked.
        {"dois cabeçalhos", QStringList{cabecalho()} + exemplo(), S::Aceito, false, {}},
        {"outro convênio", {cabecalho(" 123"), detalhe("000000012345"), rodape("000003", "0000012345")},
         S::OutroConvenio, true,
         {s("Este arquivo não pertence a esta prefeitura\rEntre em contado com o banco e avise o ocorrido.\r"
            "Nosso Convênio é: 1234\rO arquivo %1 pertence ao Convênio:  123")}},
        {"sem cabeçalho", {detalhe("000000012345"), rodape("000002", "0000012345")}, S::OutroConvenio, true,
         {s("Este arquivo não pertence a esta prefeitura\rEntre em contado com o banco e avise o ocorrido.\r"
            "Nosso Convênio é: 1234\rO arquivo %1 pertence ao Convênio: ")}},
        {"valores diferentes", {cabecalho(), detalhe("000000012345"), rodape("000003", "0000012300")}, S::Aceito, false,
         {diferenca}},
        {"banco sem conta", {cabecalho("1234", "104"), detalhe("000000012345"), rodape("000003", "0000012345")},
         S::ContaNaoCadastrada, true, {s("Conta não cadastrada ")}},
    };
    for (const Caso& c : casos) {
        const VerificacaoRetorno v = verifica(c.linhas);
        EXPECT_EQ(v.situacao, c.situacao) << c.nome;
        EXPECT_EQ(v.tiraDaSelecao, c.tira) << c.nome;
        QStringList esperados;
        // Expected messages with %1 are filled with the full path the check reports.
        for (const QString& a : c.avisos) esperados << (a.contains(QLatin1String("%1")) ? a.arg(v.caminho) : a);
        EXPECT_EQ(v.avisos.textos(), esperados) << c.nome;
    }
    // A difference paints the label red but keeps the file.
    EXPECT_TRUE(verifica({cabecalho(), detalhe("000000012345"), rodape("000003", "0000012300")}).diferencaEmVermelho);
}

TEST_F(Retorno, ArquivoAusenteVazioOuDeOutraExtensao) {
    // A missing file gets its own message but stays selected.
    VerificacaoRetorno v = VerificaRetorno(pasta.path(), s("NAOHA.RET"), true);
    EXPECT_EQ(v.situacao, S::NaoEncontrado);
    EXPECT_FALSE(v.tiraDaSelecao);
    EXPECT_EQ(v.avisos.textos(), QStringList{s("Não foi possível encontrar o arquivo selecionado \r\n") + v.caminho});

    // An empty file is written and checked, which gives the Vazio situation and a single message.
    v = VerificaRetorno(pasta.path(), grava(s("VAZIO.RET"), QByteArray()), true);
    EXPECT_EQ(v.situacao, S::Vazio);
    EXPECT_EQ(v.avisos.textos(), QStringList{s("O arquivo está vazio!")});

    // A file whose extension is not configured leaves the selection with no message at all.
    v = VerificaRetorno(pasta.path(), grava(s("OUTRO.TXT"), junta(exemplo())), true);
    EXPECT_EQ(v.situacao, S::ExtensaoRecusada);
    EXPECT_TRUE(v.tiraDaSelecao);
    EXPECT_TRUE(v.avisos.vazio());
}

// The account counts as blocked when the payment date is on or after its block date, so 09/03
// before a 10/03 block passes while 10/03 fails, and a null block date never blocks.
TEST_F(Retorno, ContaBloqueadaNaDataDoPagamento) {
    struct Caso {
        const char* bloqueio;
        const char* pagamento;
        bool bloqueada;
    } const casos[] = {
        {"'2026-03-10'", "20260309", false}, {"'2026-03-10'", "20260310", true}, {"'2026-03-10'", "20260402", true},
        {"'2025-12-01'", "20260309", true},  {"'2027-01-15'", "20260309", false}, {"null", "20260309", false},
    };
    for (const Caso& c : casos) {
        TestDb::limpa({QStringLiteral("TbContas")});
        conta("02", "001", "", c.bloqueio);  // no agreement for electronic posting: never chosen
        // Account 03 is the credit account chosen in every case, blocked or not.
        conta("03", "001", "9", c.bloqueio);
        const QStringList linhas{cabecalho(), detalhe("000000012345", c.pagamento), rodape("000003", "0000012345")};
        VerificacaoRetorno v = verifica(linhas);
        EXPECT_EQ(v.situacao, c.bloqueada ? S::ContaBloqueada : S::Aceito) << c.bloqueio << ' ' << c.pagamento;
        EXPECT_EQ(v.tiraDaSelecao, c.bloqueada);
        EXPECT_EQ(v.contaCredito, s("C03"));
        if (c.bloqueada) {
            // mid(1, 10) strips the quotes from the SQL literal, so '2026-03-10' is shown as
            // 10/03/2026.
            EXPECT_EQ(v.avisos.textos(), QStringList{s("Conta bloqueada a partir do dia ") +
                                                     QDate::fromString(QString::fromLatin1(c.bloqueio).mid(1, 10),
                                                                       Qt::ISODate)
                                                         .toString(s("dd/MM/yyyy"))});
            // A click that left the entry unselected shows no message.
            EXPECT_TRUE(verifica(linhas, false).avisos.vazio());
        }
    }
}

}  // namespace
