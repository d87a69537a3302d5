// The upgrade: an older database comes out equal to a fresh one, table by
// table and column by column; a second run changes nothing; the data repairs
// apply their rules; a failing step is skipped and the others still run.
#include "BancoTeste.h"

#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Programa.h"
#include "schema/EstruturaBanco.h"
#include "schema/VersaoBanco.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using BancoTeste::valorDe;

namespace {

// Shorthand used by every test below, including the one outside this namespace, which is in the
// same file.
void executa(const QString& sql) { TestDb::executa(sql); }

// The reference database sits on the same server as the test's own, under a suffixed name; the
// tests that create it drop it at the end.
QString nomeNovo() { return TestDb::nome() + QStringLiteral("_novo"); }

// Each test starts with the fixture's older layout loaded into the test program's own database,
// with the shared connection pointed back at it.
class BancoAntigo : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(BancoTeste::recriaProprio(BancoTeste::scriptAntigo())); }

    // Runs the upgrade and fails the test on any failed statement.
    static void atualiza() {
        // Only a non-fatal failure, so the test goes on and its later checks still report.
        const ResultadoAtualizacaoBanco r = AtualizaBancoDados();
        EXPECT_TRUE(r.sucesso) << qPrintable(r.falhas.join('\n'));
    }
};

TEST_F(BancoAntigo, ViraIgualAoBancoNovoEUmaSegundaVezNaoMudaNada) {
    // A database made by the current creation script serves as the reference the upgraded one must
    // match.
    ASSERT_NO_FATAL_FAILURE(BancoTeste::recria(nomeNovo(), BancoTeste::scriptCriacao()));
    const QStringList novo = BancoTeste::estrutura(nomeNovo());
    const QStringList antes = BancoTeste::estrutura(TestDb::nome());
    // If the fixture already matched the new layout, the equality checks after the upgrade would
    // prove nothing.
    ASSERT_FALSE(BancoTeste::falta(novo, antes).isEmpty());  // the fixture really is older

    // Rows for the repairs to work on, so that the second run has data it could change.
    executa(QStringLiteral("INSERT INTO TbDam (DAM, Qtd_Parcelas, Valor) VALUES ('00000001', 2, 200.10), "
                           "('00000002', 1, 15.5)"));
    executa(QStringLiteral(
        "INSERT INTO TbParcelasDam (Dam, Parcela, Valor, Valor_pago, Valor_Multa, Valor_Juros, "
        "Valor_Atualizacao_Monetaria, Valor_Desconto1, Valor_Desconto2, Valor_Desconto3, Valor_Desconto4, Vencimento, "
        "Data_Para_Pagamento, Aviso) VALUES "
        "('00000001', '00', 200.10, 0, 0, 0, 0, 0, 0, 0, 0, '2024-02-10', '2024-04-01', NULL),"
        "('00000001', '01', 100.05, 100.05, 1, 2, 3, 0.5, 0, 0, 0, '2024-02-10', '2024-03-01', '0000000001'),"
        "('00000001', '02', 100.05, 0, 1, 2, 3, 0, 0, 0, 0, '2024-03-10', '2024-04-01', NULL),"
        "('00000002', '00', 15.50, 0, NULL, 0, 0, 0, 0, 0, 0, '2024-02-10', '2024-02-10', NULL)"));
    executa(QStringLiteral("INSERT INTO TbAvisoBaixa (Aviso, Qtd_Docs) VALUES ('0000000001', 1), ('0000000002', 0)"));
    executa(QStringLiteral("INSERT INTO TbReceitas (Receita, Descricao) VALUES ('001', 'IPTU'), ('002', 'ISS')"));
    executa(QStringLiteral("INSERT INTO TbZona (Exercicio, Zona, Descricao) VALUES ('2024', '01', 'CENTRO')"));
    executa(QStringLiteral("INSERT INTO TbParametrosBci (Parametro_BCI, Exercicio, Item6) VALUES ('001', '2024', '')"));
    executa(QStringLiteral("INSERT INTO TbUsuario (Usuario, Nome) VALUES ('ADM', 'ADMINISTRADOR')"));

    // The first run does the real work on the old layout and on the rows inserted above.
    atualiza();
    const QStringList depois = BancoTeste::estrutura(TestDb::nome());
    // Comparing in both directions (lines missing from, and lines extra in, the upgraded database)
    // amounts to equal line sets; each list names its own offending lines.
    const QStringList faltam = BancoTeste::falta(novo, depois);
    const QStringList sobram = BancoTeste::falta(depois, novo);
    EXPECT_TRUE(faltam.isEmpty()) << "faltam no banco atualizado:\n" << qPrintable(faltam.join('\n'));
    EXPECT_TRUE(sobram.isEmpty()) << "sobram no banco atualizado:\n" << qPrintable(sobram.join('\n'));
    // The upgrade records the program's version in the company row.
    EXPECT_EQ(valorDe(QStringLiteral("select Versao from TbEmpresa where CodEmpresa = 1")), Programa::versao());

    // The checksums are taken after the first run, so the second run must leave both the layout
    // and every table's rows byte for byte the same.
    const QStringList dados = BancoTeste::somasDosDados();
    atualiza();
    EXPECT_TRUE(BancoTeste::estrutura(TestDb::nome()) == depois);
    const QStringList dadosDepois = BancoTeste::somasDosDados();
    EXPECT_TRUE(dadosDepois == dados) << qPrintable(BancoTeste::falta(dadosDepois, dados).join('\n'));

    // The reference database is dropped only at the end; a failed ASSERT earlier leaves it behind
    // until the next recria drops it.
    executa(QStringLiteral("DROP DATABASE `") + nomeNovo() + QLatin1Char('`'));
}

// A database that earlier versions left in latin1 (its default, its tables and
// their columns) comes out in utf8mb4 exactly like a fresh one, every row kept
// with its text, now as the text's UTF-8 bytes; a TEXT column stays TEXT. It
// then takes any character, one beyond the Basic Multilingual Plane included.
TEST_F(BancoAntigo, Latin1ViraUtf8mb4ComAsLinhas) {
    QString latin1 = BancoTeste::scriptAntigo();
    // Swaps the fixture's table character-set clause for latin1. Combined with the ALTER DATABASE
    // put in front of the script, both the tables and the database default start out latin1.
    latin1.replace(QStringLiteral("DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci"), QStringLiteral("DEFAULT CHARSET=latin1"));
    ASSERT_NO_FATAL_FAILURE(BancoTeste::recriaProprio(
        QStringLiteral("ALTER DATABASE CHARACTER SET latin1 COLLATE latin1_swedish_ci;\n") + latin1));
    // A column of another set than its table's, as a partial conversion may leave it.
    executa(QStringLiteral("ALTER TABLE TbDistrito MODIFY Descricao VARCHAR(50) CHARACTER SET utf8mb3 NULL"));
    const QString conjuntoDoBanco = QStringLiteral(
        "select DEFAULT_CHARACTER_SET_NAME from information_schema.SCHEMATA where SCHEMA_NAME = DATABASE()");
    // A precondition: without a latin1 database the conversion under test would not happen.
    ASSERT_EQ(valorDe(conjuntoDoBanco), QStringLiteral("latin1"));

    // Accented capitals stored as single latin1 bytes before the upgrade, which must become
    // two-byte UTF-8 after it.
    const QString nome = QStringLiteral("JOSÉ DA CONCEIÇÃO ÁÉÍÓÚ ÇÃÕ ü");
    // A quote, a backslash, a percent sign and underscores check that the quoting by Aspas and the
    // conversion leave such characters unchanged.
    const QString observacao = QStringLiteral("OBSERVAÇÃO D'ÁVILA \\ 50% _X_");
    // This goes into the utf8mb3 column set up above, so Ω, which latin1 cannot hold, can already
    // be stored before the upgrade.
    const QString distrito = QStringLiteral("SÃO JOSÉ € Ω");
    executa(QStringLiteral("INSERT INTO TbPessoas (CodPessoa, Nome_Razao, TipoPessoa) VALUES ('000001', ") +
            Aspas(nome) + QStringLiteral(", '1'), ('000002', 'MARIA', '1')"));
    executa(QStringLiteral("INSERT INTO TbAvisoBaixa (Aviso, Observacao, Qtd_Docs) VALUES ('0000000001', ") +
            Aspas(observacao) + QStringLiteral(", 1)"));
    executa(QStringLiteral("INSERT INTO TbDistrito (Distrito, Descricao) VALUES ('01', ") + Aspas(distrito) +
            QLatin1Char(')'));
    // Stored as latin1 bytes before the upgrade: "É" is the one byte C9.
    ASSERT_TRUE(valorDe(QStringLiteral("select HEX(Nome_Razao) from TbPessoas where CodPessoa = '000001'"))
                    .startsWith(QStringLiteral("4A4F53C9")));

    ASSERT_NO_FATAL_FAILURE(BancoTeste::recria(nomeNovo(), BancoTeste::scriptCriacao()));
    atualiza();
    const QStringList novo = BancoTeste::estrutura(nomeNovo());
    const QStringList depois = BancoTeste::estrutura(TestDb::nome());
    EXPECT_TRUE(BancoTeste::falta(novo, depois).isEmpty()) << qPrintable(BancoTeste::falta(novo, depois).join('\n'));
    EXPECT_TRUE(BancoTeste::falta(depois, novo).isEmpty()) << qPrintable(BancoTeste::falta(depois, novo).join('\n'));
    // The database's default character set must change too, not only its tables, so tables created
    // later also start in utf8mb4.
    EXPECT_EQ(valorDe(conjuntoDoBanco), QStringLiteral("utf8mb4"));
    executa(QStringLiteral("DROP DATABASE `") + nomeNovo() + QLatin1Char('`'));

    // The expected value is the UTF-8 encoding in upper case, like the server's HEX. For example,
    // É was C9 before the upgrade and must read C389 after it.
    auto hex = [](const QString& t) { return QString::fromLatin1(t.toUtf8().toHex().toUpper()); };
    // No row is lost by the conversion.
    EXPECT_EQ(valorDe(QStringLiteral("select count(*) from TbPessoas")), QStringLiteral("2"));
    EXPECT_EQ(valorDe(QStringLiteral("select HEX(Nome_Razao) from TbPessoas where CodPessoa = '000001'")), hex(nome));
    EXPECT_EQ(valorDe(QStringLiteral("select HEX(Observacao) from TbAvisoBaixa where Aviso = '0000000001'")),
              hex(observacao));
    EXPECT_EQ(valorDe(QStringLiteral("select HEX(Descricao) from TbDistrito where Distrito = '01'")), hex(distrito));

    // 🙂 (U+1F642) and 𝄞 (U+1D11E) take four bytes in UTF-8, which utf8mb3 cannot store, so this
    // proves the column really is utf8mb4.
    const QString emoji = QStringLiteral("JOSÉ 🙂 𝄞");
    executa(QStringLiteral("UPDATE TbPessoas SET Nome_Razao = ") + Aspas(emoji) + QStringLiteral(" WHERE CodPessoa = '000002'"));
    EXPECT_EQ(valorDe(QStringLiteral("select HEX(Nome_Razao) from TbPessoas where CodPessoa = '000002'")), hex(emoji));
}

// Amounts kept as floating point come out as the same exact cents.
TEST_F(BancoAntigo, ValoresPassamAExatosSemPerda) {
    // Values such as 33.33 and 66.67 have no exact binary floating-point form; after the upgrade
    // they must read back as exactly those cents.
    executa(QStringLiteral("INSERT INTO TbDam (DAM, Qtd_Parcelas, Valor, Base_De_Calc1, Qtde_Base_Calculo1) VALUES "
                           "('00000001', 1, 100.00, 33.33, 2.50)"));
    executa(QStringLiteral(
        "INSERT INTO TbParcelasDam (Dam, Parcela, Valor, Valor_pago, Valor_Multa, Valor_Juros, "
        "Valor_Atualizacao_Monetaria, Valor_Desconto1, Valor_Desconto2, Valor_Desconto3, Valor_Desconto4, Perc_Desconto) "
        "VALUES ('00000001', '00', 66.67, 0, 1.11, 2.22, 3.33, 0.01, 0, 0, 0, 12.5)"));
    atualiza();
    EXPECT_EQ(valorDe(QStringLiteral("select CONCAT(Valor, '|', Base_De_Calc1, '|', Qtde_Base_Calculo1) from TbDam")),
              QStringLiteral("100.00|33.33|2.50"));
    // APagar is expected to be 66.67 + 1.11 + 2.22 + 3.33 − 0.01 = 73.32. Perc_Desconto given as
    // 12.5 reads back with two decimals.
    EXPECT_EQ(valorDe(QStringLiteral("select CONCAT(Valor, '|', Valor_Multa, '|', Perc_Desconto, '|', APagar) "
                                     "from TbParcelasDam")),
              QStringLiteral("66.67|1.11|12.50|73.32"));
}

TEST_F(BancoAntigo, ReparosDosDados) {
    // Instalments: amount to pay and the date fine and interest are computed for.
    executa(QStringLiteral(
        "INSERT INTO TbParcelasDam (Dam, Parcela, Valor, Valor_pago, Valor_Multa, Valor_Juros, "
        "Valor_Atualizacao_Monetaria, Valor_Desconto1, Valor_Desconto2, Valor_Desconto3, Valor_Desconto4, Vencimento, "
        "Data_Para_Pagamento, Aviso) VALUES "
        "('00000001', '00', 100, 0, 5, 2, 10, 1, 0, 0, 0, '2024-03-10', '2024-05-02', NULL),"
        "('00000002', '00', 100, 100, NULL, 2, 10, 0, 0, 0, 0, '2024-03-10', '2024-05-02', '0000000007')"));
    // Payment notices: empty, with documents, and empty but with an instalment.
    executa(QStringLiteral("INSERT INTO TbAvisoBaixa (Aviso, Qtd_Docs) VALUES ('0000000005', 0), ('0000000006', 2), "
                           "('0000000007', 0)"));
    executa(QStringLiteral("INSERT INTO TbReceitas (Receita, Descricao) VALUES ('001', 'IPTU')"));
    executa(QStringLiteral("INSERT INTO TbZona (Exercicio, Zona, Descricao) VALUES ('2024', '01', 'CENTRO')"));
    // DAMs: the last instalment paid, the single payment alone, nothing paid.
    executa(QStringLiteral("INSERT INTO TbDam (DAM, Qtd_Parcelas, Pagou_Parcela) VALUES ('00000010', 3, '0'), "
                           "('00000011', 3, '00'), ('00000012', 1, NULL)"));
    executa(QStringLiteral("INSERT INTO TbParcelasDam (Dam, Parcela, Valor, Valor_pago) VALUES "
                           "('00000010', '00', 90, 0), ('00000010', '01', 30, 30), ('00000010', '02', 30, 30), "
                           "('00000010', '03', 30, 0), ('00000011', '00', 90, 90), ('00000011', '01', 30, 0), "
                           "('00000012', '00', 10, 0)"));
    // Survey parameters whose "does not apply" item is missing.
    executa(QStringLiteral("INSERT INTO TbParametrosBci (Parametro_BCI, Exercicio, Item5, Item6) VALUES "
                           "('001', '2024', '', ''), ('002', '2025', '', ''), ('003', '2023', 'X', 'Y'), "
                           "('004', '2024', '', '')"));
    // The accounts table catalogued under a name no check asks; one user
    // already has a row under the asked name as well.
    executa(QStringLiteral("INSERT INTO TbFormularios (NomeForm, DescricaoForm, Sistema, Tipo, Incluir, Alterar, "
                           "Excluir, Imprimir, Outro) VALUES ('FRMTBCONTAS', 'Tabela de Contas', 'VYR', '1', '0', '0', "
                           "'0', '0', '0'), ('FRMBACKUP', 'Cópia', 'VYR', '1', '0', '0', '0', '0', '0')"));
    executa(QStringLiteral("INSERT INTO TbAlcada (Usuario, NomeForm, Acessar, Incluir, Alterar, Excluir, Imprimir, "
                           "Outro) VALUES ('ANA', 'FRMTBCONTAS', '1', '1', '1', '0', '1', '0'), "
                           "('BETO', 'FrmTbContas', '1', '1', '1', '1', '1', '1'), "
                           "('BETO', 'FrmTbConta', '0', '0', '0', '0', '0', '0')"));

    atualiza();

    // For the first row, 100 + 5 + 2 + 10 − 1 = 116.00. The second row, whose Valor_pago equals
    // Valor and whose Valor_Multa is null, is left null.
    EXPECT_EQ(valorDe(QStringLiteral("select APagar from TbParcelasDam where Dam = '00000001'")), QStringLiteral("116.00"));
    EXPECT_EQ(valorDe(QStringLiteral("select APagar from TbParcelasDam where Dam = '00000002'")), QStringLiteral("<null>"));
    // The unpaid first row has its payment date moved back to its due date, 2024-03-10; the second
    // row keeps 2024-05-02.
    EXPECT_EQ(valorDe(QStringLiteral("select CAST(Data_Para_Pagamento AS CHAR) from TbParcelasDam where Dam = '00000001'")),
              QStringLiteral("2024-03-10"));
    EXPECT_EQ(valorDe(QStringLiteral("select CAST(Data_Para_Pagamento AS CHAR) from TbParcelasDam where Dam = '00000002'")),
              QStringLiteral("2024-05-02"));
    EXPECT_EQ(valorDe(QStringLiteral("select Tipo_Desconto from TbParcelasDam where Dam = '00000001'")),
              QStringLiteral("0"));
    // Notice 0000000005, empty and with no instalment, is removed. 0000000006, which has
    // documents, and 0000000007, which an instalment points to, stay.
    EXPECT_EQ(valorDe(QStringLiteral("select GROUP_CONCAT(Aviso ORDER BY Aviso) from TbAvisoBaixa")),
              QStringLiteral("0000000006,0000000007"));
    EXPECT_EQ(valorDe(QStringLiteral("select Tipo_Edificacao from TbReceitas")), QStringLiteral("99"));
    EXPECT_EQ(valorDe(QStringLiteral("select CONCAT(TestadaMQMinima, ' ', AreaMQMaxima, ' ', CompTEMinima, ' ', "
                                     "TestadaTEMaxima) from TbZona")),
              QStringLiteral("1.00 9999.00 1.00 9999.00"));
    // 00000010 goes from 0 to 02, its highest paid instalment. 00000011 keeps 00, the single
    // payment. 00000012, with nothing paid, goes from NULL to 0.
    EXPECT_EQ(valorDe(QStringLiteral("select GROUP_CONCAT(CONCAT(DAM, '=', Pagou_Parcela) ORDER BY DAM) from TbDam")),
              QStringLiteral("00000010=02,00000011=00,00000012=0"));
    // The fields read Item5/Item6/Desc5/Desc6, and the description itself contains a slash. Row
    // 001 of 2024 gets item 6, and row 002 of 2025 gets item 5. Row 003, already filled, is
    // untouched. Row 004, also of 2024, stays empty.
    EXPECT_EQ(valorDe(QStringLiteral("select GROUP_CONCAT(CONCAT(Parametro_BCI, ':', Item5, '/', Item6, '/', "
                                     "COALESCE(Desc5, '-'), '/', COALESCE(Desc6, '-')) ORDER BY Parametro_BCI) "
                                     "from TbParametrosBci")),
              QStringLiteral("001:/6/-/NÃO SE APLICA/NÃO INFORMADO,"
                             "002:5//NÃO SE APLICA/NÃO INFORMADO/-,"
                             "003:X/Y/-/-,"
                             "004://-/-"));
    EXPECT_EQ(valorDe(QStringLiteral("select count(*) from TbFormulas where Formula = '009' and Interna = '0'")),
              QStringLiteral("1"));
    EXPECT_EQ(valorDe(QStringLiteral("select count(*) from TbListagensVyr")), QStringLiteral("1"));
    EXPECT_EQ(valorDe(QStringLiteral("select count(*) from TbUsuario")), QStringLiteral("0"));

    // The accounts table's rights under the name asked; the forms the menus
    // ask catalogued, a description already there kept.
    EXPECT_EQ(valorDe(QStringLiteral("select GROUP_CONCAT(CONCAT(NomeForm, '=', DescricaoForm) ORDER BY NomeForm) "
                                     "from TbFormularios")),
              QStringLiteral("FRMABRECAIXA=Abertura de Caixa,FRMBACKUP=Cópia,"
                             "FRMFECHAARRECADA=Fechamento da Arrecadação,"
                             "FRMITBIZEVA=Informações para Apuração do ITBI,FRMTBCONTA=Tabela de Contas,"
                             "FRMTBINDICE=Tabela de Índices Oficiais de Atualização"));
    // ANA's rights move to the asked name unchanged. BETO already had a row under that name, so it
    // is kept with its zeros, and his rights under the old name do not replace it.
    EXPECT_EQ(valorDe(QStringLiteral("select GROUP_CONCAT(CONCAT(Usuario, ':', NomeForm, '=', Acessar, Incluir, "
                                     "Alterar, Excluir, Imprimir, Outro) ORDER BY Usuario) from TbAlcada")),
              QStringLiteral("ANA:FRMTBCONTA=111010,BETO:FrmTbConta=000000"));
}

// Legal bases already recorded stay as they are, older layout included.
TEST_F(BancoAntigo, OrigensDeCreditoComLinhasFicamIntactas) {
    // Built by hand in an older layout with a recorded row before the upgrade. Only the row and
    // the three columns are checked afterwards, not whether the upgrade succeeded.
    executa(QStringLiteral("CREATE TABLE TbOrigemCredito (OrigemCredito INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                           "Receita VARCHAR(3), LeiPrincipal VARCHAR(40))"));
    executa(QStringLiteral("INSERT INTO TbOrigemCredito (Receita, LeiPrincipal) VALUES ('001', 'LEI 100/1990')"));
    (void)AtualizaBancoDados();
    EXPECT_EQ(valorDe(QStringLiteral("select LeiPrincipal from TbOrigemCredito")), QStringLiteral("LEI 100/1990"));
    EXPECT_EQ(valorDe(QStringLiteral("select count(*) from information_schema.COLUMNS where TABLE_SCHEMA = DATABASE() "
                                     "and TABLE_NAME = 'TbOrigemCredito'")),
              QStringLiteral("3"));
}

// Tables without a primary key get an invisible counter as their key (a
// cluster replicates them badly without one): every row stays, twins
// included, and neither SELECT * nor an INSERT without a column list sees it.
TEST_F(BancoAntigo, TabelasSemChaveGanhamContadorELinhasFicam) {
    // Exact duplicate rows are included, which a key built from existing columns could not hold.
    executa(QStringLiteral("INSERT INTO TbCodigos (TbDistrito, TbDAM) VALUES ('07', '00000041'), ('07', '00000042')"));
    executa(QStringLiteral("INSERT INTO TbFeriados (Data, Descricao) VALUES ('2024-12-25', 'NATAL'), "
                           "('2024-12-25', 'NATAL'), ('2024-01-01', 'ANO NOVO')"));
    // The insert has no column list, so before the upgrade the table has exactly these seven
    // columns.
    executa(QStringLiteral("INSERT INTO TbLogAviso VALUES ('0000000001', 'A.RET', '2024-05-02', '00000001', '01', "
                           "'DAM NÃO EXISTE', '0000001'), ('0000000001', 'A.RET', '2024-05-02', '00000001', '01', "
                           "'DAM NÃO EXISTE', '0000001')"));
    const QString codigos = QStringLiteral("select group_concat(concat(TbDistrito, '/', TbDAM) order by TbDAM) from TbCodigos");
    const QString feriados =
        QStringLiteral("select group_concat(concat(Data, ' ', Descricao) order by Data, Descricao) from TbFeriados");
    const QString alertas = QStringLiteral("select count(*) from TbLogAviso where Mensagem = 'DAM NÃO EXISTE'");
    const QString antes = valorDe(codigos) + '|' + valorDe(feriados) + '|' + valorDe(alertas);

    atualiza();
    EXPECT_EQ(valorDe(codigos) + '|' + valorDe(feriados) + '|' + valorDe(alertas), antes);
    for (const char* t : {"TbCodigos", "TbFeriados", "TbLogAviso"}) {
        const QString tabela = QString::fromLatin1(t);
        // Each of the three tables ends up keyed on the new Id column alone.
        EXPECT_EQ(Estrutura::chavePrimaria(tabela), QStringList{QStringLiteral("Id")}) << t;
        // The comparison yields 1 only when every row, twins included, got its own Id.
        EXPECT_EQ(valorDe(QStringLiteral("select count(distinct Id) = count(*) from ") + tabela), QStringLiteral("1")) << t;
    }
    // Still seven values with no column list after the upgrade, so the Id column must not count
    // for such inserts.
    executa(QStringLiteral("INSERT INTO TbLogAviso VALUES ('0000000002', 'B.RET', '2024-05-03', '00000002', '00', "
                           "'DAM NÃO EXISTE - TBDAM', '0000002')"));
    Recordset linha(QStringLiteral("select * from TbLogAviso where Aviso = '0000000002'"));
    EXPECT_EQ(linha.campos().size(), 7);
    // The counter numbered the two earlier rows 1 and 2, and the new row takes 3.
    EXPECT_EQ(valorDe(QStringLiteral("select max(Id) from TbLogAviso")), QStringLiteral("3"));
}

// A step that cannot be applied is skipped; the others run and the version
// is written.
TEST_F(BancoAntigo, PassoQueFalhaEPuladoEOsOutrosRodam) {
    // A null Validade leaves the row unable to take part in a key that includes that column, which
    // is the step expected to fail.
    executa(QStringLiteral("INSERT INTO TbAlvarasContrib (Contribuinte, CodigoDoc, NumeroDoc, Validade) VALUES "
                           "('000001', '11', '000001', NULL)"));
    const ResultadoAtualizacaoBanco r = AtualizaBancoDados();
    EXPECT_FALSE(r.sucesso);
    // Exactly one failure, naming the table and repeated in the result's message.
    ASSERT_EQ(r.falhas.size(), 1) << qPrintable(r.falhas.join('\n'));
    EXPECT_TRUE(r.falhas[0].contains(QStringLiteral("TbAlvarasContrib"))) << qPrintable(r.falhas[0]);
    EXPECT_TRUE(r.mensagem.contains(r.falhas[0])) << qPrintable(r.mensagem);
    // The key is left as it was before the failed step.
    EXPECT_EQ(valorDe(QStringLiteral("select GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) from "
                                     "information_schema.STATISTICS where TABLE_SCHEMA = DATABASE() and "
                                     "TABLE_NAME = 'TbAlvarasContrib' and INDEX_NAME = 'PRIMARY'")),
              QStringLiteral("CodigoDoc,NumeroDoc"));
    // A step on another table still ran despite the failure.
    EXPECT_EQ(valorDe(QStringLiteral("select count(*) from information_schema.COLUMNS where TABLE_SCHEMA = DATABASE() "
                                     "and TABLE_NAME = 'TbUndImobiliaria' and COLUMN_NAME = 'desccorrecaolt'")),
              QStringLiteral("1"));
    // The version is written even though one step failed.
    EXPECT_EQ(valorDe(QStringLiteral("select Versao from TbEmpresa")), Programa::versao());

    // Once the row is mended, the next run makes the key.
    executa(QStringLiteral("UPDATE TbAlvarasContrib SET Validade = '2025-12-31'"));
    atualiza();
    // After the row is mended, the same upgrade builds the full key on the next run.
    EXPECT_EQ(valorDe(QStringLiteral("select GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) from "
                                     "information_schema.STATISTICS where TABLE_SCHEMA = DATABASE() and "
                                     "TABLE_NAME = 'TbAlvarasContrib' and INDEX_NAME = 'PRIMARY'")),
              QStringLiteral("CodigoDoc,NumeroDoc,Validade"));
}

// The statements name no schema: a database called "zarn" on the same
// server is not the one being upgraded.
TEST_F(BancoAntigo, SoMexeNoBancoConfigurado) {
    // Skipped when such a database already exists, so the test never drops one it did not create.
    if (valorDe(QStringLiteral("select count(*) from information_schema.SCHEMATA where SCHEMA_NAME = 'zarn'")) != "0")
        GTEST_SKIP() << "já existe um banco zarn neste servidor";
    executa(QStringLiteral("CREATE DATABASE zarn"));
    // A floating-point amount column like the old layout's: if the upgrade touched this schema,
    // the type would change.
    executa(QStringLiteral("CREATE TABLE zarn.TbParcelasDam (Dam VARCHAR(8), Parcela VARCHAR(2), Valor DOUBLE(12,2))"));
    executa(QStringLiteral("CREATE TABLE zarn.TbEmpresa (CodEmpresa INT, Versao VARCHAR(20))"));
    executa(QStringLiteral("INSERT INTO zarn.TbEmpresa VALUES (1, '5.1.0')"));
    atualiza();
    EXPECT_EQ(valorDe(QStringLiteral("select GROUP_CONCAT(CONCAT(COLUMN_NAME, ' ', DATA_TYPE) ORDER BY ORDINAL_POSITION) "
                                     "from information_schema.COLUMNS where TABLE_SCHEMA = 'zarn' and "
                                     "TABLE_NAME = 'TbParcelasDam'")),
              QStringLiteral("Dam varchar,Parcela varchar,Valor double"));
    // The copy's version row is not rewritten either.
    EXPECT_EQ(valorDe(QStringLiteral("select Versao from zarn.TbEmpresa")), QStringLiteral("5.1.0"));
    executa(QStringLiteral("DROP DATABASE zarn"));
}

// Rules that concern rows of a database already at this version's layout.
class BancoAtual : public ::testing::Test {
protected:
    // Each test starts from the current creation script, so only the data repairs can change
    // anything.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(BancoTeste::recriaProprio(BancoTeste::scriptCriacao())); }
};

TEST_F(BancoAtual, ReparosQueDependemDasColunasNovas) {
    // A cashier's day opened this morning, with no receipt yet, and an empty notice.
    executa(QStringLiteral("INSERT INTO TbAvisoBaixa (Aviso, Qtd_Docs, UsuarioSupervisor, SaldoIDinheiro) VALUES "
                           "('0000000001', 0, 'SUPERV', 150.00), ('0000000002', 0, NULL, 0)"));
    // Discount limits: one user never given them, one with a limit left empty.
    executa(QStringLiteral("INSERT INTO TbUsuario (Usuario, PercDescPrincipal, PercDescMulta, PercDescJuros, "
                           "PercDescAtualizacao, TetoDescontoReais) VALUES ('ANA', 5, 5, 5, NULL, 5), "
                           "('BETO', 5, 5, NULL, 0, 5)"));
    // An unpaid DAM of 2010 of a unit on an inactive lot is an ordinary debt.
    executa(QStringLiteral("INSERT INTO TbLote (Lote, Inativo) VALUES ('00001', '1')"));
    executa(QStringLiteral("INSERT INTO TbUndImobiliaria (CCI, Lote) VALUES ('000001', '00001')"));
    executa(QStringLiteral("INSERT INTO TbDam (DAM, Imovel, Exercicio, Qtd_Parcelas) VALUES ('00000020', '000001', "
                           "'2010', 1)"));
    executa(QStringLiteral("INSERT INTO TbParcelasDam (Dam, Parcela, Valor, Valor_pago) VALUES ('00000020', '00', 50, 0)"));
    executa(QStringLiteral("INSERT INTO TbItensLivroTombo (Dam, Situacao) VALUES ('00000030', 'A'), ('00000031', '1')"));
    // The listing's title already used with another file.
    executa(QStringLiteral("UPDATE TbListagensVyr SET Arquivo = 'cdam-outra.rpt' WHERE Grupo = 'D'"));

    const ResultadoAtualizacaoBanco r = AtualizaBancoDados();
    EXPECT_TRUE(r.sucesso) << qPrintable(r.falhas.join('\n'));

    // The notice with a supervisor and an opening balance (a cashier's day) is kept; the empty
    // notice with neither is removed.
    EXPECT_EQ(valorDe(QStringLiteral("select GROUP_CONCAT(Aviso) from TbAvisoBaixa")), QStringLiteral("0000000001"));
    // ANA, whose PercDescAtualizacao was null, comes out with every limit at 0.00. BETO, with
    // PercDescJuros null and PercDescAtualizacao 0, is left as he was.
    EXPECT_EQ(valorDe(QStringLiteral("select CONCAT(PercDescPrincipal, ' ', PercDescJuros, ' ', PercDescAtualizacao) "
                                     "from TbUsuario where Usuario = 'ANA'")),
              QStringLiteral("0.00 0.00 0.00"));
    EXPECT_EQ(valorDe(QStringLiteral("select CONCAT(PercDescPrincipal, ' ', COALESCE(PercDescJuros, 'nulo')) "
                                     "from TbUsuario where Usuario = 'BETO'")),
              QStringLiteral("5.00 nulo"));
    // The 2010 debt on the inactive lot keeps both its DAM and its instalment.
    EXPECT_EQ(valorDe(QStringLiteral("select count(*) from TbParcelasDam where Dam = '00000020'")), QStringLiteral("1"));
    EXPECT_EQ(valorDe(QStringLiteral("select count(*) from TbDam where DAM = '00000020'")), QStringLiteral("1"));
    // Situacao 'A' becomes 0, while '1' stays.
    EXPECT_EQ(valorDe(QStringLiteral("select GROUP_CONCAT(Situacao ORDER BY Dam) from TbItensLivroTombo")),
              QStringLiteral("0,1"));
    // The listing keeps the other file; its file is not overwritten.
    EXPECT_EQ(valorDe(QStringLiteral("select GROUP_CONCAT(Arquivo) from TbListagensVyr where Grupo = 'D'")), QStringLiteral("cdam-outra.rpt"));
    EXPECT_EQ(valorDe(QStringLiteral("select count(*) from TbFormulas")), QStringLiteral("1"));
}

// A database whose taxpayer name index holds only the name (as databases
// created before the search read its columns from the index) gets the index
// of this version; its rows stay.
TEST_F(BancoAtual, IndiceDeNomesDasPessoasRefeitoComAsColunasDaPesquisa) {
    const QString colunas = QStringLiteral(
        "select GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) from information_schema.STATISTICS where "
        "TABLE_SCHEMA = DATABASE() and TABLE_NAME = 'TbPessoas' and INDEX_NAME = 'Nome_Razao'");
    const QString novo = valorDe(colunas);
    // The creation script already builds the wide index; the statement below narrows it to the
    // name alone, as older databases had it.
    EXPECT_EQ(novo, QStringLiteral("Nome_Razao,CodPessoa,TipoPessoa,Fantasia,CNPJ,CPF,InscricaoMunicipal"));
    executa(QStringLiteral("ALTER TABLE TbPessoas DROP INDEX Nome_Razao, ADD INDEX Nome_Razao (Nome_Razao)"));
    executa(QStringLiteral("INSERT INTO TbPessoas (CodPessoa, Nome_Razao) VALUES ('000001', 'ANA')"));
    const ResultadoAtualizacaoBanco r = AtualizaBancoDados();
    EXPECT_TRUE(r.sucesso) << qPrintable(r.falhas.join('\n'));
    // The upgrade restores the exact column list, and the row survives the index rebuild.
    EXPECT_EQ(valorDe(colunas), novo);
    EXPECT_EQ(valorDe(QStringLiteral("select Nome_Razao from TbPessoas")), QStringLiteral("ANA"));
}

// A taxpayer register kept without its key, or with a registration column too
// narrow for the firm register's eleven digits, is brought back.
TEST_F(BancoAtual, CadastroDeContribuintesComChaveEInscricaoDeOnzeDigitos) {
    // Drops the key and narrows the registration column to ten characters, the state the upgrade
    // must repair.
    executa(QStringLiteral("ALTER TABLE TbPessoas DROP PRIMARY KEY, MODIFY InscricaoMunicipal VARCHAR(10) NULL"));
    executa(QStringLiteral("INSERT INTO TbPessoas (CodPessoa, TipoPessoa, InscricaoMunicipal) VALUES "
                           "('000001', '1', NULL), ('000002', '2', '1234567890')"));
    ASSERT_TRUE(Estrutura::chavePrimaria(QStringLiteral("TbPessoas")).isEmpty());

    const ResultadoAtualizacaoBanco r = AtualizaBancoDados();
    EXPECT_TRUE(r.sucesso) << qPrintable(r.falhas.join('\n'));
    EXPECT_EQ(Estrutura::chavePrimaria(QStringLiteral("TbPessoas")), QStringList{QStringLiteral("CodPessoa")});
    // Eleven digits fit only if the upgrade widened the column.
    executa(QStringLiteral("UPDATE TbPessoas SET InscricaoMunicipal = '12345678901' WHERE CodPessoa = '000002'"));
    EXPECT_EQ(valorDe(QStringLiteral("select InscricaoMunicipal from TbPessoas where CodPessoa = '000002'")),
              QStringLiteral("12345678901"));
}

TEST_F(BancoAtual, SiglasDosEstadosPeloNomeExato) {
    executa(QStringLiteral("DELETE FROM TbMunicipios"));
    // Only an exact state name gets an abbreviation. The all-caps and unaccented forms, and an
    // unknown name, have their abbreviation emptied. A null name keeps its 'ZZ'.
    executa(QStringLiteral(
        "INSERT INTO TbMunicipios (CodMunIBGE, Descricao, CodUF, NomeUF, SiglaUF) VALUES "
        "('50308', 'São Paulo', '35', 'São Paulo', NULL), ('00001', 'A', '35', 'SÃO PAULO', 'XX'), "
        "('00002', 'B', '35', 'Sao Paulo', 'XX'), ('04302', 'Maceió', '27', 'Alagoas', NULL), "
        "('00003', 'C', '99', 'Terra d''Oeste', 'XX'), ('00004', 'D', '98', NULL, 'ZZ')"));
    ASSERT_NO_THROW(AtualizaSiglasUF());
    EXPECT_EQ(valorDe(QStringLiteral("select GROUP_CONCAT(CONCAT(CodMunIBGE, '=', COALESCE(SiglaUF, 'nula')) "
                                     "ORDER BY CodMunIBGE) from TbMunicipios")),
              QStringLiteral("00001=,00002=,00003=,00004=ZZ,04302=AL,50308=SP"));
    EXPECT_EQ(SiglaDoEstado(QStringLiteral("Rio Grande do Norte")), QStringLiteral("RN"));
    EXPECT_EQ(SiglaDoEstado(QStringLiteral("Mato Grosso do Sul")), QStringLiteral("MS"));
    // The lookup is exact: "Goias" without its accent gives an empty string.
    EXPECT_EQ(SiglaDoEstado(QStringLiteral("Goias")), QString());
}

}  // namespace

// The column checks read the layout the server writes for each kind of
// definition: types with commas, unsigned, a character set of their own,
// quoted defaults with a quote or a comma inside, NULL defaults and none.
TEST(LeituraDaEstrutura, ColunasComoOServidorAsDescreve) {
    // A table left over from an earlier run would make the CREATE below fail.
    executa(QStringLiteral("DROP TABLE IF EXISTS TbLeitura"));
    executa(QStringLiteral(
        "CREATE TABLE TbLeitura (Cod CHAR(2) NOT NULL DEFAULT '0', Valor DECIMAL(12,2) NULL DEFAULT 0, "
        "Qtd INT(10) UNSIGNED NOT NULL, Nome VARCHAR(20) CHARACTER SET latin1 NULL DEFAULT 'D''A, B', "
        "Dia DATE NULL, Obs TEXT NULL, PRIMARY KEY (Cod))"));
    struct Caso {
        Estrutura::Coluna coluna;
        bool confere;
    };
    // The last field of each column is whether it accepts NULL: Cod is NOT NULL and matches only
    // with false. Nome matches although it has its own latin1 character set. Qtd must carry
    // "unsigned". A missing default matches only an empty default.
    const Caso casos[] = {
        {{QStringLiteral("Cod"), QStringLiteral("char(2)"), QStringLiteral("'0'"), false}, true},
        {{QStringLiteral("Cod"), QStringLiteral("char(2)"), QStringLiteral("'1'"), false}, false},
        {{QStringLiteral("Cod"), QStringLiteral("char(2)"), QStringLiteral("'0'"), true}, false},
        {{QStringLiteral("Valor"), QStringLiteral("decimal(12,2)"), QStringLiteral("0"), true}, true},
        {{QStringLiteral("Valor"), QStringLiteral("decimal(12,3)"), QStringLiteral("0"), true}, false},
        {{QStringLiteral("Qtd"), QStringLiteral("int(10) unsigned"), QString(), false}, true},
        {{QStringLiteral("Qtd"), QStringLiteral("int(10)"), QString(), false}, false},
        {{QStringLiteral("Nome"), QStringLiteral("varchar(20)"), QStringLiteral("'D''A, B'"), true}, true},
        {{QStringLiteral("Nome"), QStringLiteral("varchar(20)"), QStringLiteral("'D''A, B'"), false}, false},
        {{QStringLiteral("Dia"), QStringLiteral("date"), QString(), true}, true},
        {{QStringLiteral("Dia"), QStringLiteral("date"), QStringLiteral("'2025-01-01'"), true}, false},
        {{QStringLiteral("Obs"), QStringLiteral("text"), QString(), true}, true},
        {{QStringLiteral("Falta"), QStringLiteral("date"), QString(), true}, false},
    };
    for (const Caso& c : casos) {
        // A failed case shows which column and definition were being checked.
        SCOPED_TRACE(qPrintable(c.coluna.nome + ' ' + c.coluna.definicao()));
        EXPECT_EQ(Estrutura::colunaConfere(QStringLiteral("TbLeitura"), c.coluna), c.confere);
    }
    // The column lookup ignores case ("obs" finds Obs). A missing table reports no column, without
    // error.
    EXPECT_TRUE(Estrutura::colunaExiste(QStringLiteral("TbLeitura"), QStringLiteral("obs")));
    EXPECT_FALSE(Estrutura::colunaExiste(QStringLiteral("TbLeitura"), QStringLiteral("Falta")));
    EXPECT_FALSE(Estrutura::colunaExiste(QStringLiteral("TbNaoExiste"), QStringLiteral("Cod")));
    executa(QStringLiteral("DROP TABLE TbLeitura"));
}
