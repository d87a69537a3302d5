// The parameter row as the save forms it, the pictures and the code counters,
// without a screen.
#include "core/Codigos.h"
#include "core/Conexao.h"
#include "core/Globals.h"
#include "shell/ContadoresCodigos.h"
#include "shell/ParametrosSistema.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads one counter column of the counter row. A wrong column name fails here with the database's
// own description. An empty table gives "<sem linha>", so a missing row fails the later comparison
// visibly instead of matching an expected empty text.
QString contador(const QString& coluna) {
    Recordset rs(QStringLiteral("select ") + coluna + QStringLiteral(" from TbCodigos"));
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    return rs.vazio() ? QStringLiteral("<sem linha>") : rs.texto(coluna);
}

// Looks up the SQL literal that was formed for one column. A column the list lacks gives
// "<ausente>", so a dropped column shows by name in the failure message rather than as a null
// pointer.
QString sqlDe(const CamposSql& campos, const QString& coluna) {
    const ValorSql* v = ValorDaColuna(campos, coluna);
    return v ? v->sql() : QStringLiteral("<ausente>");
}

// ---- the row's values

TEST(ColunasParametros, OitentaEUmaNaOrdemDoComando) {
    // The list is expected to hold 81 columns in the order of the command. Checking positions 0,
    // 60, 75 and the last pins that order at both ends and in between, so a column moved anywhere
    // shifts at least one of them.
    const auto& c = ColunasParametros();
    ASSERT_EQ(c.size(), 81);
    EXPECT_EQ(c.first().coluna, QStringLiteral("Municipio"));
    EXPECT_EQ(c.last().coluna, QStringLiteral("CodigoINSS"));
    EXPECT_EQ(c[60].coluna, QStringLiteral("Empresa"));
    EXPECT_EQ(c[75].coluna, QStringLiteral("tipoCoordenadas"));
    // Every column is one of the table's.
    Recordset rs(QStringLiteral("select * from TbEmpresa where 1=0"));
    ASSERT_TRUE(rs.ok());
    // The "where 1=0" query returns no rows but still carries the table's field names. Each listed
    // column is checked against them, and a failure prints the column that is not in the table.
    for (const ColunaParametro& p : c) EXPECT_TRUE(rs.temCampo(p.coluna)) << qPrintable(p.coluna);
}

TEST(ColunasParametros, ValoresFormadosComoATelaMostra) {
    // The map plays the screen. CamposParametros asks for each control's text by the control's
    // name, and a name missing from the map reads as an empty string through QHash::value. That is
    // how every other control on the form is answered.
    QHash<QString, QString> tela{
        {QStringLiteral("TxtMunicipio"), QStringLiteral("SÃO JOÃO D'ALIANÇA")},
        {QStringLiteral("CboIptu"), QStringLiteral("001-IPTU")},
        {QStringLiteral("CboTrl"), QStringLiteral("004 - LIXO")},
        {QStringLiteral("CboTcl"), QStringLiteral("1")},
        {QStringLiteral("CboAgua"), QString()},
        {QStringLiteral("CboCodigoAIDF"), QStringLiteral("10-AIDF")},
        {QStringLiteral("CboAtoNfAvulsa"), QStringLiteral("0001-CERTIDAO")},
        {QStringLiteral("CboAparencia"), QStringLiteral("2 - FLAT")},
        {QStringLiteral("CboFormatoEndereco"), QStringLiteral("3 - Bairro, Quadra Interna")},
        {QStringLiteral("ChkDuplicarNome"), QStringLiteral("1")},
        {QStringLiteral("ChkDuplicarCpf"), QStringLiteral("0")},
        {QStringLiteral("MskCep"), QStringLiteral("12-345-678")},
        {QStringLiteral("TxtPathRpts"), QStringLiteral("C:\\SISTEMA\\RELATORIOS\\")},
        {QStringLiteral("TxtCarneIptu"), QStringLiteral("  carne.rpt ")},
        {QStringLiteral("LblCodIbge"), QStringLiteral(" 00108 ")},
        {QStringLiteral("TxtRptDam"), QStringLiteral(" dam.rpt ")},
        {QStringLiteral("LblExercicio"), QStringLiteral("2024")},
    };
    // Each case pairs what the money box shows with the literal expected to be stored, and the UTM
    // option's state with the coordinates flag it should produce.
    struct Caso {
        const char* tela;       // what the money box shows
        const char* valor;      // what is stored
        const char* utm;        // the option UTM
        const char* coordenadas;
    };
    // Traced: an empty box stores "0.00"; "1,50" stores "1.50"; "1.234,56" drops the thousands dot
    // and turns the decimal comma into a point, giving "1234.56". The UTM option "1" stores '0',
    // and "0" stores '1'.
    const Caso casos[] = {{"", "0.00", "1", "'0'"}, {"1,50", "1.50", "0", "'1'"}, {"1.234,56", "1234.56", "0", "'1'"}};
    for (const Caso& c : casos) {
        tela[QStringLiteral("MskValorMinimoParcela")] = QString::fromLatin1(c.tela);
        tela[QStringLiteral("OptGeo_0")] = QString::fromLatin1(c.utm);
        // The row is built again for every case, because the money box and the option change in
        // the map before each call, and each time all 81 columns must be present.
        const CamposSql v = CamposParametros([&tela](const QString& controle) { return tela.value(controle); });
        ASSERT_EQ(v.size(), 81);
        EXPECT_EQ(sqlDe(v, QStringLiteral("ValorMinimoParcela")), QString::fromLatin1(c.valor));
        EXPECT_EQ(sqlDe(v, QStringLiteral("tipoCoordenadas")), QString::fromLatin1(c.coordenadas));
    }
    // Built once more, with the last case's values still in the map, to check the columns the loop
    // did not look at.
    const CamposSql v = CamposParametros([&tela](const QString& controle) { return tela.value(controle); });
    // The municipality goes quoted (a name from the national list may hold a
    // quote mark), and twice.
    EXPECT_EQ(sqlDe(v, QStringLiteral("Municipio")), QStringLiteral("'SÃO JOÃO D''ALIANÇA'"));
    // The company column is expected to carry exactly the same literal as the municipality,
    // doubled quote mark included.
    EXPECT_EQ(sqlDe(v, QStringLiteral("Empresa")), sqlDe(v, QStringLiteral("Municipio")));
    EXPECT_EQ(sqlDe(v, QStringLiteral("Agricultura")), QStringLiteral("'Secretaria Municipal de Agricultura'"));
    EXPECT_EQ(sqlDe(v, QStringLiteral("Versao")), QStringLiteral("'5.2.0'"));
    // Combo texts keep only the code before the dash, whatever the spacing: "001-IPTU" gives
    // '001', "004 - LIXO" gives '004' and "10-AIDF" gives '10'. A text with no dash, such as "1",
    // goes whole.
    EXPECT_EQ(sqlDe(v, QStringLiteral("CodigoIPTU")), QStringLiteral("'001'"));
    EXPECT_EQ(sqlDe(v, QStringLiteral("CodigoTrl")), QStringLiteral("'004'"));
    EXPECT_EQ(sqlDe(v, QStringLiteral("CodigoTcl")), QStringLiteral("'1'"));
    EXPECT_EQ(sqlDe(v, QStringLiteral("CodigoAgua")), QStringLiteral("''"));  // empty, never null
    EXPECT_EQ(sqlDe(v, QStringLiteral("CodigoAIDF")), QStringLiteral("'10'"));
    EXPECT_EQ(sqlDe(v, QStringLiteral("AtoNfAvulsa")), QStringLiteral("'0001'"));
    EXPECT_EQ(sqlDe(v, QStringLiteral("Aparencia")), QStringLiteral("'2'"));
    EXPECT_EQ(sqlDe(v, QStringLiteral("FormatoEndereco")), QStringLiteral("'3'"));
    // Check boxes store their "1" or "0" as quoted text. DuplicarCNPJ is expected to be '0'
    // although the map names no control for it, so the missing control reads as empty.
    EXPECT_EQ(sqlDe(v, QStringLiteral("DuplicarNome")), QStringLiteral("'1'"));
    EXPECT_EQ(sqlDe(v, QStringLiteral("DuplicarCPF")), QStringLiteral("'0'"));
    EXPECT_EQ(sqlDe(v, QStringLiteral("DuplicarCNPJ")), QStringLiteral("'0'"));
    // The postal code is stored with its dashes, exactly as typed.
    EXPECT_EQ(sqlDe(v, QStringLiteral("CEP")), QStringLiteral("'12-345-678'"));
    // The backslashes of the reports folder are expected to become forward slashes, and the
    // trailing separator is kept.
    EXPECT_EQ(sqlDe(v, QStringLiteral("PathRpts")), QStringLiteral("'C:/SISTEMA/RELATORIOS/'"));
    // The carnê report name and the IBGE code are trimmed of surrounding spaces, while the DAM
    // report name below keeps them.
    EXPECT_EQ(sqlDe(v, QStringLiteral("RptCarneIPTU")), QStringLiteral("'carne.rpt'"));
    EXPECT_EQ(sqlDe(v, QStringLiteral("CodMunIBGE")), QStringLiteral("'00108'"));
    EXPECT_EQ(sqlDe(v, QStringLiteral("RptDam")), QStringLiteral("' dam.rpt '"));  // not trimmed
    EXPECT_EQ(sqlDe(v, QStringLiteral("Exercicio")), QStringLiteral("'2024'"));

    // A money text that is no number at all makes CamposParametros throw ErroExecucao, rather than
    // store zero as the empty box did.
    tela[QStringLiteral("MskValorMinimoParcela")] = QStringLiteral("UM REAL");
    EXPECT_THROW(CamposParametros([&tela](const QString& controle) { return tela.value(controle); }), ErroExecucao);
}

// ---- pictures

class Fotos : public ::testing::Test {
protected:
    // Every test starts from one parameter row whose logo column holds the text 'antigo'. A
    // refused or failed save can then be seen by that column still holding it.
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        TestDb::limpa({QStringLiteral("TbEmpresa")});
        TestDb::executa(QStringLiteral("insert into TbEmpresa (CodEmpresa, Municipio, LogoPrefeitura) values "
                                       "(1, 'X', 'antigo')"));
    }
    // Writes a file of exactly tamanho bytes. It is mostly 'a', but every 997th byte takes i %
    // 251: positions 0, 997 and 1994 get 0, 244 and 237. A copy that is truncated or shifted would
    // then not compare equal.
    QString arquivo(const char* nome, qint64 tamanho) {
        const QString caminho = pasta.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes(tamanho, 'a');
        for (qint64 i = 0; i < tamanho; i += 997) bytes[i] = char(i % 251);
        f.write(bytes);
        return caminho;
    }
    // Returns the column from the parameter row as bytes. No row and SQL null both give "<nulo>",
    // so a null picture cannot pass for an empty one.
    static QByteArray coluna(const char* nome) {
        Recordset rs(QStringLiteral("select %1 from TbEmpresa").arg(QString::fromLatin1(nome)));
        return rs.vazio() || rs.nulo(QString::fromLatin1(nome)) ? QByteArray("<nulo>") : rs.bytes(QString::fromLatin1(nome));
    }
    QTemporaryDir pasta;
    // Collects the messages shown during the test. The picture functions are expected to show none
    // and only report through their result.
    ScriptMensagens msg;
};

TEST_F(Fotos, AteUmMilhaoEMeioDeBytes) {
    // A file of exactly TamanhoMaximoFoto bytes is at the limit and must be accepted. The next
    // save uses one byte more and must be refused.
    const QString limite = arquivo("limite.jpg", TamanhoMaximoFoto);
    // Number "2" is expected to store into BrasaoPrefeitura and "3" into LogoPrefeitura, as the
    // column checks below show.
    const Desfecho gravada = GravaFoto(limite, QStringLiteral("2"));
    EXPECT_TRUE(gravada.sucesso);
    EXPECT_EQ(gravada.mensagem, QString());
    QFile f(limite);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(coluna("BrasaoPrefeitura"), f.readAll());

    const Desfecho grande = GravaFoto(arquivo("grande.jpg", TamanhoMaximoFoto + 1), QStringLiteral("3"));
    EXPECT_FALSE(grande.sucesso);
    // The refusal comes back as the result's message, not as a shown box, and the logo column
    // keeps 'antigo'.
    EXPECT_EQ(grande.mensagem, QStringLiteral("A imagem deve ter tamanho menor ou igual a 1500000 bytes (1.5Mb)"));
    EXPECT_EQ(coluna("LogoPrefeitura"), QByteArray("antigo"));

    // A file that cannot be read keeps the stored picture too.
    const Desfecho ilegivel = GravaFoto(pasta.filePath(QStringLiteral("nao-existe.jpg")), QStringLiteral("3"));
    EXPECT_FALSE(ilegivel.sucesso);
    // A file that cannot be read yields a message that starts with the fixed text and a carriage
    // return, followed by the error's detail.
    EXPECT_TRUE(ilegivel.mensagem.startsWith(QStringLiteral("Erro ao tentar atualizar a imagem: \r")));
    EXPECT_EQ(coluna("LogoPrefeitura"), QByteArray("antigo"));

    // A number that names no picture stores nothing; reading it reads the logo.
    EXPECT_FALSE(GravaFoto(limite, QStringLiteral("4")).sucesso);
    // Reading number "9" is expected to fall back to the logo's bytes. Number "1" finds the row
    // but a null column, which is reported through nula.
    const FotoParametro logo = LeFotoParametro(QStringLiteral("9"));
    EXPECT_TRUE(logo.linha);
    EXPECT_EQ(logo.bytes, QByteArray("antigo"));
    EXPECT_TRUE(LeFotoParametro(QStringLiteral("1")).nula);

    // Without the parameter row nothing is read or stored, and nothing said.
    TestDb::limpa({QStringLiteral("TbEmpresa")});
    // With the row gone, saving fails with an empty message. Reading reports that there is no row
    // through linha being false.
    const Desfecho semLinha = GravaFoto(limite, QStringLiteral("1"));
    EXPECT_FALSE(semLinha.sucesso);
    EXPECT_EQ(semLinha.mensagem, QString());
    EXPECT_FALSE(LeFotoParametro(QStringLiteral("1")).linha);
    // Plain logic: nothing was shown on the way.
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
}

// ---- code counters

TEST(Contadores, LarguraERegistroDeCadaContador) {
    // The width is the number in the parentheses of a char or varchar type, in either letter case.
    // An int type gives 0, with or without a display width.
    const QPair<const char*, int> larguras[] = {{"char(6)", 6},  {"varchar(10)", 10}, {"varchar(5)", 5},
                                                 {"CHAR(2)", 2},  {"int(11)", 0},      {"int", 0},
                                                 {"varchar(100)", 100}};
    for (const auto& l : larguras) EXPECT_EQ(LarguraContador(QString::fromLatin1(l.first)), l.second) << l.first;

    // Each counter column maps to the table and key column whose highest code it follows. Several
    // differ from their own names, and TBSETOR and TbBairro share the same register.
    struct Caso { const char* coluna; const char* tabela; const char* chave; };
    const Caso casos[] = {
        {"TbDistrito", "TbDistrito", "Distrito"},         {"TbLote", "TbLote", "Lote"},
        {"TbDAM", "TbDAM", "DAM"},                        {"TbImoveis", "TbUndImobiliaria", "CCI"},
        {"TBSETOR", "TbBairro", "CodBairro"},             {"TbBairro", "TbBairro", "CodBairro"},
        {"AlvaraFuncionamento", "TbAlvarasContrib", "NumeroDoc"}, {"NfAvulsa", "TbNfAvulsa", "NumeroNF"},
        {"TbContribuintes", "TbPessoas", "CodPessoa"},    {"TbQuadra", "TbQuadraInterna", "QuadraInterna"},
    };
    for (const Caso& c : casos) {
        const auto r = RegistroDoContador(QString::fromLatin1(c.coluna));
        ASSERT_TRUE(r.has_value()) << c.coluna;
        EXPECT_EQ(r->tabela, QString::fromLatin1(c.tabela)) << c.coluna;
        EXPECT_EQ(r->chave, QString::fromLatin1(c.chave)) << c.coluna;
    }
    // Counters with no register give an empty optional, so the repair leaves them as they are.
    EXPECT_FALSE(RegistroDoContador(QStringLiteral("AlvaraConstrucao")).has_value());
    EXPECT_FALSE(RegistroDoContador(QStringLiteral("ALVARASANITARIO")).has_value());
}

class Reparo : public ::testing::Test {
protected:
    // Empties the counter row and the registers used here, so only the rows a test inserts decide
    // the highest codes.
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbCodigos"), QStringLiteral("TbDistrito"), QStringLiteral("TbBairro"),
                       QStringLiteral("TbAlvarasContrib"), QStringLiteral("TbDAM")});
    }
    ScriptMensagens msg;
};

// The highest code is the highest number: "100" comes after "99" although
// it sorts before it as text.
TEST_F(Reparo, CodigosNoveNoveECemDaoCem) {
    TestDb::executa({QStringLiteral("insert into TbBairro (CodBairro) values ('99'), ('100'), ('007')"),
                     QStringLiteral("insert into TbCodigos (TbBairro) values ('005')")});
    // MaiorCodigo compares numerically. Among '99', '100' and '007' it gives 100, while a text
    // sort would put '99' last.
    EXPECT_EQ(MaiorCodigo(QStringLiteral("TbBairro"), QStringLiteral("CodBairro")), 100);
    // The stored '005' is below the register's 100 and is expected to be raised. No warnings are
    // given, and more than ten counters are written.
    const ResultadoContadores r = AcertaContadores();
    EXPECT_TRUE(r.sucesso);
    EXPECT_TRUE(r.avisos.vazio()) << qPrintable(r.avisos.textos().join('|'));
    EXPECT_GT(r.escritos, 10);
    // The counter is written zero-padded to its column's width: 100 in a ten-character column
    // gives "0000000100".
    EXPECT_EQ(contador(QStringLiteral("TbBairro")), QStringLiteral("0000000100"));
    // The next code generated at width 3 follows the repaired counter: 101.
    EXPECT_EQ(GeraCodigo(QStringLiteral("TbBairro"), 3), QStringLiteral("101"));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
}

TEST_F(Reparo, CadaContadorDoSeuRegistro) {
    TestDb::executa({
        QStringLiteral("insert into TbCodigos (TbDistrito, TbCertidao, Inscricao_Municipal, TbLote) "
                       "values ('01', '0000077', '123', 'x')"),
        QStringLiteral("insert into TbBairro (CodBairro) values ('004'), ('012'), (' 15')"),
        QStringLiteral("insert into TbAlvarasContrib (CodigoDoc, Validade, NumeroDoc) values "
                       "('11', '2024-12-31', '000120'), ('10', '2024-12-31', '000300'), ('11', '2025-12-31', 'ABC')"),
    });
    AcertaContadores();
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    // TbSetor follows TbBairro's codes. The ' 15' with a leading space counts as 15, above '012'
    // and '004', and both counters get it.
    EXPECT_EQ(contador(QStringLiteral("TbSetor")), QStringLiteral("0000000015"));
    EXPECT_EQ(contador(QStringLiteral("TbBairro")), QStringLiteral("0000000015"));
    // The highest numeric NumeroDoc, '000300', is expected to win over '000120', and the row
    // holding 'ABC' does not change the result.
    EXPECT_EQ(contador(QStringLiteral("AlvaraFuncionamento")), QStringLiteral("0000000300"));
    // A register with no rows writes zero, which lowers the stored '01'.
    EXPECT_EQ(contador(QStringLiteral("TbDistrito")), QStringLiteral("0000000000"));  // empty register
    // The DAM counter is expected to be padded to twelve characters, not ten, because its column's
    // type is wider.
    EXPECT_EQ(contador(QStringLiteral("TbDAM")), QStringLiteral("000000000000"));     // varchar(12)
    // The stored 'x' is expected to be replaced by zeros.
    EXPECT_EQ(contador(QStringLiteral("TbLote")), QStringLiteral("0000000000"));
    // Kept by hand only.
    EXPECT_EQ(contador(QStringLiteral("TbCertidao")), QStringLiteral("0000077"));
    EXPECT_EQ(contador(QStringLiteral("Inscricao_Municipal")), QStringLiteral("123"));
}

TEST_F(Reparo, SemLinhaDeContadoresCriaALinha) {
    // With no counter row at all, the repair must insert exactly one. District '03' then gives 3,
    // padded to ten characters.
    TestDb::executa(QStringLiteral("insert into TbDistrito (Distrito) values ('03')"));
    AcertaContadores();
    EXPECT_EQ(Recordset(QStringLiteral("select * from TbCodigos")).recordCount(), 1);
    EXPECT_EQ(contador(QStringLiteral("TbDistrito")), QStringLiteral("0000000003"));
}

TEST_F(Reparo, GravaContadoresNaLinhaUnicaQualquerQueSejaSeuConteudo) {
    // The row the creation script leaves has no district counter at all.
    TestDb::executa(QStringLiteral("insert into TbCodigos (TbDistrito, TbCertidao) values (NULL, '5')"));
    // The globals set here make an administrator working in the current exercise, which
    // GravaContadores checks before it writes.
    CodUsuario = QStringLiteral("ADM");
    UsuarioAdmin = QStringLiteral("1");
    ExercicioAtual = QString::number(QDate::currentDate().year());
    QVector<QString> valores;
    // One value per counter of the page, numbered from 1 in page order. Each expected text
    // therefore gives the counter's position: TbLogradouro is 2nd, NfAvulsa 14th and
    // AlvaraFuncionamento 15th.
    for (int i = 0; i < ContadoresDaPagina().size(); ++i) valores << QString::number(i + 1);
    valores[0] = QString();  // an empty box is written as an empty text
    // The values are written as given, without the zero padding the repair uses, and the empty
    // first box becomes an empty text in the district counter.
    EXPECT_EQ(GravaContadores(QStringLiteral("FrmParametros"), valores), ResultadoGravacao::Gravado);
    EXPECT_EQ(contador(QStringLiteral("TbDistrito")), QString());
    EXPECT_EQ(contador(QStringLiteral("TbLogradouro")), QStringLiteral("2"));
    EXPECT_EQ(contador(QStringLiteral("NfAvulsa")), QStringLiteral("14"));
    EXPECT_EQ(contador(QStringLiteral("AlvaraFuncionamento")), QStringLiteral("15"));

    // Earlier exercises are read-only, for the administrator too.
    ExercicioAtual = QStringLiteral("2001");
    // In an earlier exercise the changed value must be refused and the stored "2" kept, with the
    // permission message shown.
    valores[1] = QStringLiteral("99");
    EXPECT_EQ(GravaContadores(QStringLiteral("FrmParametros"), valores), ResultadoGravacao::Recusado);
    EXPECT_EQ(contador(QStringLiteral("TbLogradouro")), QStringLiteral("2"));
    EXPECT_TRUE(msg.mostrou(QStringLiteral("Você não tem permissão para alteração nesta tabela.")));
}

}  // namespace
