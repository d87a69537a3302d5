// The database that sql/criazarn.sql creates: every table the program uses,
// with its key, exact decimals for amounts, and the rows the program starts
// with.
#include "BancoTeste.h"

#include "core/Conexao.h"
#include "core/Programa.h"
#include "support/TestDb.h"

#include <QDate>
#include "core/Globals.h"
#include "core/Parametros.h"
#include "support/ScriptMensagens.h"

#include <QFile>
#include <gtest/gtest.h>

using BancoTeste::valorDe;

namespace {

// One expected table: its name and its primary key columns in index order. The test below checks
// each entry against the live schema.
struct TabelaEsperada {
    const char* nome;
    // The order matters because chaveDe joins the columns by SEQ_IN_INDEX. The empty string
    // matches a table without a PRIMARY index, since chaveDe then returns "".
    const char* chave;  // primary key columns joined by ","; "" for a table without key
};

// Every table the program reads or writes, and the sibling system's two
// tables that the deletion of a taxpayer probes.
const TabelaEsperada Tabelas[] = {
    {"TbAlcada", "Usuario,NomeForm"},
    {"TbAlvarasContrib", "CodigoDoc,NumeroDoc,Validade"},
    {"TbAlvarasEAutorizacoes", "Codigo"},
    {"TbAtividadeContribuinte", "Contribuinte,Atividade"},
    {"TbAtosAcoes", "Codigo"},
    {"TbAutenticacoes", "Contribuinte,CodigoDoc,NumeroAutorizacao,FolhaInicial,FolhaFinal"},
    {"TbAvisoBaixa", "Aviso"},
    {"TbBairro", "CodBairro"},
    {"TbCadastro_Tecnico_Imovel", "Imovel,Parametro_BCI,Exercicio,Item"},
    {"TbCalendarioF", "Grupo"},
    {"TbCalendarioFAux", ""},
    {"TbCertidao", "Numero"},
    {"TbCnae", "Codigo_Cnae"},
    {"TbCnae_Classe", "Classe"},
    {"TbCnae_Divisao", "Divisao"},
    {"TbCnae_Grupo", "Grupo"},
    {"TbCnae_Secao", "Secao"},
    {"TbCodBaixa", "CodBaixa"},
    {"TbCodigos", ""},
    {"TbConcessao", ""},
    {"TbContas", "Conta"},
    {"TbDam", "DAM"},
    {"TbDistrito", "Distrito"},
    {"TbDocsContribuinte", "Contribuinte,Documento"},
    {"TbDocumentos", "Documento"},
    {"TbEmpresa", "CodEmpresa"},
    {"TbEscrituracao", "CodEscrituracao"},
    {"TbFeriados", ""},
    {"TbFormularios", "NomeForm"},
    {"TbFormulas", "Formula"},
    {"TbGrupoAtosAcoes", "Grupo"},
    {"TbIndice", "Exercicio,Mes"},
    {"TbInstituicaoFin", "CodInstituicao"},
    {"TbIsencao_Imunidade", "Contribuinte,Receita"},
    {"TbItbi", "NumControle"},
    {"TbItensLivroTombo", ""},
    {"TbLC116", "Codigo"},
    {"TbListagensVyr", "Titulo"},
    {"TbLivroTombo", "Numero_Livro_Tombo"},
    {"TbLogAviso", ""},
    {"TbLogradouro", "CodLogradouro"},
    {"TbLote", "Lote"},
    {"TbM2Construcao", "Exercicio,Ordem"},
    {"TbMunicipios", "CodUF,CodMunIBGE"},
    {"TbNaturezaJ", "Codigo"},
    {"TbNfAvulsa", "NumeroNF"},
    {"TbNfAvulsaItens", "NumeroNF,Item"},
    {"TbOrigemCredito", "OrigemCredito"},
    {"TbParametrosBci", "Parametro_BCI,Exercicio"},
    {"TbParametrosCont", "CodParametro"},
    {"TbParcelasDam", "Dam,Parcela"},
    {"TbParVencidos", ""},
    {"TbTravas", "Nome"},
    {"TbPessoas", "CodPessoa"},
    {"TbPlanta", "Exercicio,Zona"},
    {"TbPropriedadeR", ""},
    {"TbQuadraInterna", "QuadraInterna,Setor,Distrito"},
    {"TbReceitas", "Receita"},
    {"TbReceitasDam", "DAM,Receita"},
    {"TbSocios", "CodPessoa,CodPessoaSocio"},
    {"TbTextosPadroes", "CodTextoPadrao"},
    {"TbTipoLogradouro", "TipoLogradouro"},
    {"TbTmpPadrao", ""},
    {"TbTomador", ""},
    {"TbUFM", "Exercicio,Mes"},
    {"TbUndImobiliaria", "CCI"},
    {"TbUsuario", "Usuario"},
    {"TbZona", "Exercicio,Zona"},
    {"TbZoneamento", "Exercicio,Zona,Unidade"},
};

// Reads the columns of the PRIMARY index from information_schema.STATISTICS in their key order,
// joined by commas; for example, TbAlcada gives "Usuario,NomeForm". With no PRIMARY index
// GROUP_CONCAT yields NULL, which COALESCE turns into "". The table name is spliced straight into
// the SQL, so it comes only from the Tabelas list.
QString chaveDe(const QString& tabela) {
    return valorDe(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX), '') "
                                  "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                                  "AND TABLE_NAME = '%1' AND INDEX_NAME = 'PRIMARY'")
                       .arg(tabela));
}

// Each listed table must be found exactly once in the current schema with the InnoDB engine and
// the utf8mb4_general_ci collation, and its primary key must match the listed columns.
TEST(Criacao, CadaTabelaExisteComSuaChave) {
    for (const TabelaEsperada& t : Tabelas) {
        const QString nome = QString::fromLatin1(t.nome);
        // COUNT is "1" only when name, engine and collation all match, so a table with another
        // engine or collation counts 0 and fails with its name streamed after the check.
        EXPECT_EQ(valorDe(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                         "DATABASE() AND TABLE_NAME = '%1' AND ENGINE = 'InnoDB' AND "
                                         "TABLE_COLLATION = 'utf8mb4_general_ci'")
                              .arg(nome)),
                  QStringLiteral("1"))
            << t.nome;
        // Both sides are lowered, so a difference in the case of a column name passes. A different
        // column order still fails.
        EXPECT_EQ(chaveDe(nome).toLower(), QString::fromLatin1(t.chave).toLower()) << t.nome;
    }
    // The schema's total table count must equal the length of the list, so a table the script
    // creates but the list omits also fails this test.
    EXPECT_EQ(valorDe(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()")),
              QString::number(std::size(Tabelas)));
}

// Lists every double, float or real column as Table.Column. COALESCE gives "" when there is none,
// so the empty expected value means every numeric column holds an exact type.
TEST(Criacao, NenhumValorEmPontoFlutuante) {
    EXPECT_EQ(valorDe(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(CONCAT(TABLE_NAME, '.', COLUMN_NAME)), '') "
                                     "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                     "AND DATA_TYPE IN ('double', 'float', 'real')")),
              QString());
}

// The ITBI's transaction value and built area held at most 9,999.99.
TEST(Criacao, ItbiGuardaValoresDeImoveis) {
    // Empties TbItbi so that the SELECT below, which reads a single value, sees only the row
    // written here.
    TestDb::limpa({QStringLiteral("TbItbi")});
    // The amounts go in as quoted text. ValorVenal needs room for ten integer digits and two
    // decimals to keep 1234567890.12 whole.
    TestDb::executa(QStringLiteral("INSERT INTO TbItbi (NumControle, ValorTransacao, AreaEdificada, ValorVenal, "
                                   "BaseCalculo1) VALUES ('00001', '350000.55', '12500.40', '1234567890.12', "
                                   "'350000.55')"));
    // CONCAT renders each decimal with its declared scale, so 12500.40 keeps its trailing zero; a
    // value cut to a smaller range or scale would change the string.
    EXPECT_EQ(valorDe(QStringLiteral("SELECT CONCAT(ValorTransacao, ' ', AreaEdificada, ' ', ValorVenal) FROM TbItbi")),
              QStringLiteral("350000.55 12500.40 1234567890.12"));
}


// A DAM row written with its key alone is an unpaid real document whose
// amounts are zero, whose instalment is not valid for payment until its
// writer says so, and whose reduction of the first base keeps four places.
TEST(Criacao, DamComOsPadroesDeUmDocumentoNovo) {
    // Empties all three DAM tables so each SELECT below returns the single row written here.
    TestDb::limpa({QStringLiteral("TbDam"), QStringLiteral("TbParcelasDam"), QStringLiteral("TbReceitasDam")});
    // Only the key columns are given, so every other column takes its default. The UPDATE then
    // stores a value with four decimal places to check the column's scale.
    TestDb::executa({QStringLiteral("INSERT INTO TbDam (DAM) VALUES ('00000001')"),
                     QStringLiteral("INSERT INTO TbParcelasDam (Dam, Parcela) VALUES ('00000001', '01')"),
                     QStringLiteral("INSERT INTO TbReceitasDam (DAM, Receita) VALUES ('00000001', '005')"),
                     QStringLiteral("UPDATE TbDam SET PercRedBaseCalculo = 12.3456")});
    // The expected "0.00 0.00 0 N 12.3456" reads as: both amounts default to zero with two places,
    // Pagou_Parcela defaults to 0, SimulacaoLancamento defaults to N, and 12.3456 comes back
    // without rounding.
    EXPECT_EQ(valorDe(QStringLiteral("SELECT CONCAT(Valor, ' ', Base_De_Calc1, ' ', Pagou_Parcela, ' ', "
                                     "SimulacaoLancamento, ' ', PercRedBaseCalculo) FROM TbDam")),
              QStringLiteral("0.00 0.00 0 N 12.3456"));
    // The instalment's four amounts default to zero with two places, and both of its flags default
    // to N.
    EXPECT_EQ(valorDe(QStringLiteral("SELECT CONCAT(Valor, ' ', Valor_pago, ' ', APagar, ' ', Valor_Desconto4, ' ', "
                                     "ValidoParaPagto, ' ', SimulacaoLancamento) FROM TbParcelasDam")),
              QStringLiteral("0.00 0.00 0.00 0.00 N N"));
    // The revenue line's percentage defaults to zero but shows four places, "0.0000", so it is
    // declared with scale four like the one on TbDam.
    EXPECT_EQ(valorDe(QStringLiteral("SELECT CONCAT(Valor, ' ', PercRedBaseCalculo) FROM TbReceitasDam")),
              QStringLiteral("0.00 0.0000"));
    // The keys refuse a second row of the same document, instalment or line.
    for (const char* repetida : {"INSERT INTO TbDam (DAM) VALUES ('00000001')",
                                 "INSERT INTO TbParcelasDam (Dam, Parcela) VALUES ('00000001', '01')",
                                 "INSERT INTO TbReceitasDam (DAM, Receita) VALUES ('00000001', '005')"})
        EXPECT_TRUE(Executa(QString::fromLatin1(repetida)).falhou()) << repetida;
}
// The deletion checks of a taxpayer probe two tables of the sibling system
// before anything else; both must answer.
TEST(Criacao, ExclusaoDeContribuinteConsultaTabelasDoSistemaIrmao) {
    // There is no row for this person in a fresh database, so each probe must open and return
    // nothing.
    const QString condicao = QStringLiteral("CodPessoa='000001' and TipoPessoa='1'");
    for (const QString& sonda : {QStringLiteral("select CodPropriedade from TbPropriedadeR where "),
                                 QStringLiteral("select CodPessoa from TbConcessao where ")}) {
        // abre returns false when the SQL fails, for example on a missing table or column, and the
        // error description is printed.
        Recordset rs;
        EXPECT_TRUE(rs.abre(sonda + condicao)) << qPrintable(rs.erro().descricao);
        // An empty result is what lets the deletion go on.
        EXPECT_TRUE(rs.vazio());
    }
    Recordset feira;
    // TbConcessao must also have a CodFeira column. Only whether the query opens is checked, not
    // its rows.
    EXPECT_TRUE(feira.abre(QStringLiteral("select CodFeira from TbConcessao where CodFeira='01'")));
}

TEST(Criacao, LinhaDeParametrosComOsPadroes) {
    Recordset rs(QStringLiteral("select * from TbEmpresa"));
    // ASSERT stops the test if the row count is not exactly one, since every field read below
    // assumes a single row.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.texto("CodEmpresa"), QStringLiteral("1"));
    // The seeded version equals the program's own, so a fresh database is left alone by the
    // start-up version check tested in test_versao.cpp.
    EXPECT_EQ(rs.texto("Versao"), Programa::versao());
    EXPECT_EQ(rs.texto("Municipio"), QStringLiteral("NOME DO MUNICÍPIO"));
    EXPECT_EQ(rs.texto("ValidadeCnd"), QStringLiteral("30"));
    // The name of the organisation starts out as the municipality name.
    EXPECT_EQ(rs.texto("Empresa"), rs.texto("Municipio"));
    // No revenue, licence type, posting code or state exists yet: the
    // columns that would name one are empty.
    for (const char* coluna : {"CodigoIPTU", "CodigoExpediente", "CodigoIissqn", "CodigoItbi", "CodigoAlvara",
                               "CodigoAIDF", "CodBaixaPgColetoria", "Estado"})
        EXPECT_EQ(rs.texto(coluna), QString()) << coluna;
    EXPECT_EQ(rs.texto("GerarInscricao"), QStringLiteral("1"));
    EXPECT_EQ(rs.texto("DuplicarCPF"), QStringLiteral("0"));
    EXPECT_EQ(rs.texto("NumeroMaxParcela"), QStringLiteral("45"));
    EXPECT_EQ(rs.texto("CodFebraban"), QStringLiteral("9999"));
    EXPECT_EQ(rs.texto("Agricultura"), QStringLiteral("Secretaria Municipal de Agricultura"));
    // Every layout the row names is one the program ships.
    for (const char* coluna : {"RptDam", "RptExtPessoaC", "RptExtPessoaR", "RptExtPessoaS", "RptExtImovelC",
                               "RptExtImovelR", "RptExtImovelS", "RptCND", "RptCndImovel", "RptAlvara",
                               "RptCarneIPTU", "RptZeva", "RptCertidaoBaixa"}) {
        // rs.texto gives the file name stored in the column. It must be non-empty and present in
        // the report directory fixed at build time.
        const QString arquivo = rs.texto(coluna);
        EXPECT_FALSE(arquivo.isEmpty()) << coluna;
        EXPECT_TRUE(QFile::exists(QStringLiteral(QUORVANE_REPORTS_DIR "/") + arquivo)) << coluna << " " << qPrintable(arquivo);
    }
    // TbCodigos has no key, so this count is the only thing that checks it was seeded with exactly
    // one row.
    EXPECT_EQ(Recordset(QStringLiteral("select * from TbCodigos")).recordCount(), 1);
    // A fresh database starts without any message from the parameter loading.
    {
        // Collects the messages the program would have shown while this block runs.
        ScriptMensagens msg;
        CarregaParametros();
        EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
        // CarregaParametros builds the organisation name from Municipio by adding the fixed prefix
        // "PREFEITURA MUNICIPAL DE ".
        EXPECT_EQ(NomePrefeitura, QStringLiteral("PREFEITURA MUNICIPAL DE NOME DO MUNICÍPIO"));
    }
    // A second parameter row cannot be made.
    EXPECT_TRUE(Executa(QStringLiteral("INSERT INTO TbEmpresa (Municipio) VALUES ('OUTRA')")).falhou());
    // Both inserts fail, the one without CodEmpresa and the one with a new key of 2, so the table
    // refuses any second row, not only a repeated key.
    EXPECT_TRUE(Executa(QStringLiteral("INSERT INTO TbEmpresa (CodEmpresa, Municipio) VALUES (2, 'OUTRA')")).falhou());
}

TEST(Criacao, ListasQueVemComOBanco) {
    // Legal natures the person forms rely on.
    EXPECT_EQ(valorDe(QStringLiteral("select Descricao from TbNaturezaJ where Codigo = '4103'")), QStringLiteral("Autônomo"));
    // UPPER makes the comparison ignore the case in which the description was stored.
    EXPECT_EQ(valorDe(QStringLiteral("select UPPER(Descricao) from TbNaturezaJ where Codigo = '4081'")),
              QStringLiteral("CONTRIBUINTE INDIVIDUAL"));
    EXPECT_EQ(valorDe(QStringLiteral("select grupo from TbNaturezaJ where Codigo = '2062'")), QStringLiteral("2"));
    // For every row the group is the first character of the code; for example, '2062' belongs to
    // group '2'.
    EXPECT_EQ(valorDe(QStringLiteral("select count(*) from TbNaturezaJ where grupo <> LEFT(Codigo, 1)")),
              QStringLiteral("0"));

    // The forms under access rights, one row per name whatever its case.
    EXPECT_EQ(valorDe(QStringLiteral("select count(*) from TbFormularios where Sistema = 'VYR' and Tipo = '1'")),
              QStringLiteral("67"));
    // The names the menus ask are there to be granted.
    EXPECT_EQ(valorDe(QStringLiteral("select count(*) from TbFormularios where NomeForm in ('FrmTbConta', 'FrmBackup', "
                                     "'FrmAbreCaixa', 'FrmFechaArrecada', 'FrmItbiZeva', 'FrmTbIndice')")),
              QStringLiteral("6"));
    // Only the singular name FrmTbConta exists. The plural form must not be seeded.
    EXPECT_EQ(valorDe(QStringLiteral("select count(*) from TbFormularios where NomeForm = 'FrmTbContas'")),
              QStringLiteral("0"));
    // The stored description ends in a space, and the exact comparison keeps it.
    EXPECT_EQ(valorDe(QStringLiteral("select DescricaoForm from TbFormularios where NomeForm = 'FrmTbLogradouro'")),
              QStringLiteral("Tabela de Logradouros "));
    // The insert fails because a name differing only in case is already stored. The general_ci
    // collation compares key values without regard to case.
    EXPECT_TRUE(Executa(QStringLiteral("INSERT INTO TbFormularios (NomeForm) VALUES ('frmusuarios')")).falhou());

    // Holidays: fixed and movable ones of every year shipped.
    for (const char* data : {"2025-03-04", "2025-04-18", "2025-06-19", "2026-04-03", "2030-04-19", "2035-03-23",
                             "2035-11-20", "2031-12-25"})
        EXPECT_EQ(valorDe(QStringLiteral("select count(*) from TbFeriados where Data = '%1'").arg(QLatin1String(data))),
                  QStringLiteral("1"))
            << data;
    // The shipped holidays cover eleven distinct years.
    EXPECT_EQ(valorDe(QStringLiteral("select count(distinct YEAR(Data)) from TbFeriados")), QStringLiteral("11"));

    // The capitals, with the abbreviation of their state.
    EXPECT_EQ(valorDe(QStringLiteral("select count(distinct CodUF) from TbMunicipios")), QStringLiteral("27"));
    // Both the state code and the state abbreviation have 27 distinct values, so each of the 27
    // states has exactly one code and one abbreviation.
    EXPECT_EQ(valorDe(QStringLiteral("select count(distinct SiglaUF) from TbMunicipios")), QStringLiteral("27"));
    // The key splits the municipality code into a state part ('35') and a municipality part
    // ('50308').
    EXPECT_EQ(valorDe(QStringLiteral("select Descricao from TbMunicipios where CodUF = '35' and CodMunIBGE = '50308'")),
              QStringLiteral("São Paulo"));

    EXPECT_EQ(valorDe(QStringLiteral("select Descricao from TbFormulas where Formula = '009'")),
              QStringLiteral("CALCULA COSIP VARDEL"));
    EXPECT_EQ(valorDe(QStringLiteral("select Arquivo from TbListagensVyr where Titulo = "
                                     "'Certidao da Divida Ativa - CDAM por pessoa'")),
              QStringLiteral("cdam-vardel.rpt"));
}

}  // namespace
