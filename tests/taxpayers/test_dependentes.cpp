// The child rows of a taxpayer as the tabs list them (marks, keys,
// descriptions and the error lines of a missing description), the licence
// numbers drawn from a type's counter, and the firm's operating licences.
#include "core/Globals.h"
#include "support/Leituras.h"
#include "support/TestDb.h"
#include "taxpayers/Dependentes.h"
#include "taxpayers/ImpressosFirma.h"

#include <gtest/gtest.h>

namespace {

// Every test starts from the same three people and three activity codes, and adds the child rows
// it needs.
class Dependentes : public ::testing::Test {
protected:
    // This runs before each test, so the rows one test inserts never reach another.
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbPessoas"), QStringLiteral("TbCnae"), QStringLiteral("TbAtividadeContribuinte"),
                       QStringLiteral("TbSocios"), QStringLiteral("TbReceitas"), QStringLiteral("TbIsencao_Imunidade"),
                       QStringLiteral("TbDocumentos"), QStringLiteral("TbDocsContribuinte"),
                       QStringLiteral("TbAlvarasEAutorizacoes"), QStringLiteral("TbAlvarasContrib")});
        // One activity description is padded so that the list lines can be seen to trim it.
        TestDb::executa(
            {QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao) values ('000001','2','FIRMA'),"
                            " ('000002','1','JOSE DA SILVA '), ('000003','3','MARIA')"),
             QStringLiteral("insert into TbCnae (Codigo_Cnae, Descricao) values ('4711301',' COMERCIO VAREJISTA '),"
                            " ('5611201','RESTAURANTES'), ('9602501','CABELEIREIROS')")});
    }
    // This gives a day relative to today as an SQL date literal, so expiry can be tested against
    // the current date. For example, -1 is yesterday.
    static QString dia(int deslocamento) {
        return QDate::currentDate().addDays(deslocamento).toString(QStringLiteral("yyyy-MM-dd"));
    }
};

TEST_F(Dependentes, AtividadesComPrincipalParalisadaEFaltante) {
    // With no activity rows there is nothing to be principal.
    EXPECT_FALSE(ListaAtividades(QStringLiteral("000001")).temPrincipal);  // no rows: no principal
    // The rows are: a principal; one ended on 2021-01-01; one still running; one whose code is
    // missing from the activity table; and one that belongs to another taxpayer and must not be
    // listed.
    TestDb::executa(QStringLiteral(
        "insert into TbAtividadeContribuinte (Contribuinte, Atividade, Data_Inicio, Data_Termino, Principal) values "
        "('000001','5611201','2020-01-01',NULL,'1'), ('000001','4711301','2020-01-01','2021-01-01','0'),"
        " ('000001','9602501','2020-01-01',NULL,'0'), ('000001','0000009','2020-01-01',NULL,'0'),"
        " ('000002','4711301','2020-01-01',NULL,'1')"));
    const ListaDependentes l = ListaAtividades(QStringLiteral("000001"));
    // Keys come sorted ascending by code, and the other taxpayer's row is left out.
    EXPECT_EQ(l.chaves, (QStringList{"0000009", "4711301", "5611201", "9602501"}));
    // "P " marks the principal and "X " an ended activity, while three spaces mark neither. A code
    // missing from the table gets an error line instead of a description, and descriptions are
    // trimmed.
    EXPECT_EQ(l.linhas, (QStringList{"   0000009 - ERRO - FALTA ATIVIDADE NA TABELA!", "X 4711301 - COMERCIO VAREJISTA",
                                     "P 5611201 - RESTAURANTES", "   9602501 - CABELEIREIROS"}));
    EXPECT_TRUE(l.temPrincipal);
    // Once no row has Principal = '1', the list reports no principal.
    TestDb::executa(QStringLiteral("update TbAtividadeContribuinte set Principal = '0' where Contribuinte = '000001'"));
    EXPECT_FALSE(ListaAtividades(QStringLiteral("000001")).temPrincipal);
    // The warning's two lines are joined by a carriage return. The form test shows the same
    // warning in a message with a newline.
    EXPECT_EQ(TextoSemAtividadePrincipal(),
              QStringLiteral("ATENÇÃO! Contribuinte sem a atividade principal selecionada\rO alvará não será emitido!"));
}

// The fourth row has TipoPessoa '3' and is absent from the expected lines, so only rows of type
// '2' are listed.
TEST_F(Dependentes, SociosComGerenteDesligadoEFaltante) {
    TestDb::executa(QStringLiteral(
        "insert into TbSocios (CodPessoa, CodPessoaSocio, Data_Entrada_Socio, Data_Saida_Socio, Gerente, CodSocio, "
        "TipoPessoa) values ('000001','000002','2020-01-01',NULL,'1','000001','2'),"
        " ('000001','000003','2020-01-01','2021-01-01','0','000002','2'),"
        " ('000001','000099','2020-01-01',NULL,'0','000003','2'), ('000001','000004','2020-01-01',NULL,'1','000004','3')"));
    const ListaDependentes l = ListaSocios(QStringLiteral("000001"));
    // "G" marks the manager and "X" a partner who has left. A partner code missing from the people
    // table gets an error line, and names are trimmed.
    EXPECT_EQ(l.linhas, (QStringList{"G 000002 - JOSE DA SILVA", "X 000003 - MARIA",
                                     "   000099 - ERRO - FALTA SÓCIO NA TABELA!"}));
    EXPECT_TRUE(l.temPrincipal);
    // A listed manager means no warning, whatever the legal nature.
    EXPECT_FALSE(AvisaSemGerente(l, QStringLiteral("2062-SOCIEDADE")));
    // Without a manager: warned about, except for a legal nature of group "1".
    TestDb::executa(QStringLiteral("update TbSocios set Gerente = '0' where CodPessoa = '000001' and TipoPessoa = '2'"));
    const ListaDependentes semGerente = ListaSocios(QStringLiteral("000001"));
    // With no manager a warning is given for a legal nature outside group "1", an empty nature
    // included, and none for a nature starting with "1".
    EXPECT_TRUE(AvisaSemGerente(semGerente, QStringLiteral("2062-SOCIEDADE")));
    EXPECT_TRUE(AvisaSemGerente(semGerente, QString()));
    EXPECT_FALSE(AvisaSemGerente(semGerente, QStringLiteral("1244-MUNICÍPIO")));
}

// The rows cover each case: a blank revenue description counts as missing; document validities are
// null, yesterday and today; and one licence row has type 99, which has no entry in the type
// table.
TEST_F(Dependentes, IsencoesDocumentosEAlvarasComVencidosEFaltantes) {
    TestDb::executa(
        {QStringLiteral("insert into TbReceitas (Receita, Descricao) values ('001','IPTU'), ('002','  ')"),
         QStringLiteral("insert into TbIsencao_Imunidade (Contribuinte, Receita, Data_Inicio, Tipo) values "
                        "('000001','001','2020-01-01','0'), ('000001','002','2020-01-01','1'),"
                        " ('000001','003','2020-01-01','1')"),
         QStringLiteral("insert into TbDocumentos (Documento, Descricao) values ('001','CONTRATO SOCIAL'),"
                        " ('002','ALVARA SANITARIO'), ('003','CNPJ')"),
         QStringLiteral("insert into TbDocsContribuinte (Contribuinte, Documento, Emissao, Validade) values "
                        "('000001','001','2020-01-01',NULL), ('000001','002','2020-01-01','%1'),"
                        " ('000001','003','2020-01-01','%2'), ('000001','004','2020-01-01',NULL)")
             .arg(dia(-1), dia(0)),
         QStringLiteral("insert into TbAlvarasEAutorizacoes (Codigo, Descricao) values ('11','ALVARA DE FUNCIONAMENTO')"),
         QStringLiteral("insert into TbAlvarasContrib (Contribuinte, CodigoDoc, NumeroDoc, Emissao, Validade) values "
                        "('000001','11','000007','2020-01-01','%1'), ('000001','11','000008','2020-01-01','%2'),"
                        " ('000001','99','000001','2020-01-01','%2')")
             .arg(dia(-1), dia(0))});
    // Revenue 002 exists but its description is blank, so it gets the same error line as revenue
    // 003, which is not in the table.
    EXPECT_EQ(ListaIsencoes(QStringLiteral("000001")).linhas,
              (QStringList{"   001 - IPTU", "   002 - ERRO - RECEITA NÃO CADASTRADA!",
                           "   003 - ERRO - RECEITA NÃO CADASTRADA!"}));
    // A validity of yesterday has passed; one of today has not.
    EXPECT_EQ(ListaDocumentos(QStringLiteral("000001"), QDate::currentDate()).linhas,
              (QStringList{"   001 - CONTRATO SOCIAL", "X 002 - ALVARA SANITARIO", "   003 - CNPJ",
                           "   004 - ERRO - DOCUMENTO NÃO CADASTRADO!"}));
    // Licences are listed by their own number, not their type code. The row of unknown type 99
    // gets the error line.
    EXPECT_EQ(ListaAlvaras(QStringLiteral("000001"), QDate::currentDate()).linhas,
              (QStringList{"X 000007 - ALVARA DE FUNCIONAMENTO", "   000008 - ALVARA DE FUNCIONAMENTO",
                           "   000001 - ERRO - ALVARÁ/AUTORIZAÇÃO NÃO CADASTRADO!"}));
    // A taxpayer with no rows gets an empty list, not an error.
    EXPECT_TRUE(ListaDocumentos(QStringLiteral("000002"), QDate::currentDate()).linhas.isEmpty());

    // The firm's operating licences only, the highest first when asked.
    CodigoDocAlvara = QStringLiteral("11");
    // Only numbers of type "11" are returned, so 000001 of type 99 is absent. true sorts them
    // descending and false ascending.
    EXPECT_EQ(NumerosDeAlvara(QStringLiteral("000001"), true), (QStringList{"000008", "000007"}));
    EXPECT_EQ(NumerosDeAlvara(QStringLiteral("000001"), false), (QStringList{"000007", "000008"}));
    EXPECT_TRUE(NumerosDeAlvara(QStringLiteral("000002"), true).isEmpty());
}

// The type is found by its description, not its code, and its last number is stepped and padded to
// six digits.
TEST_F(Dependentes, NumeroDoDocumentoTiradoDoContadorDoTipo) {
    TestDb::executa(QStringLiteral("insert into TbAlvarasEAutorizacoes (Codigo, Descricao, GeraNumero, UltimoNumero) "
                                   "values ('01','AIDF','1',41), ('11','ALVARA','1',NULL), ('12','OUTRO','1',7)"));
    // 41 gives 000042, and the second call gives 000043, which shows that the counter is written
    // back.
    EXPECT_EQ(ProximoNumeroDocumento(QStringLiteral("AIDF")).numero, QStringLiteral("000042"));
    EXPECT_EQ(ProximoNumeroDocumento(QStringLiteral("AIDF")).numero, QStringLiteral("000043"));
    // A NULL counter counts as zero, so the first number is 000001.
    EXPECT_EQ(ProximoNumeroDocumento(QStringLiteral("ALVARA")).numero, QStringLiteral("000001"));
    EXPECT_EQ(Coluna(QStringLiteral("select UltimoNumero from TbAlvarasEAutorizacoes where Codigo = '01'"),
                     QStringLiteral("UltimoNumero")),
              QStringLiteral("43"));
    // Drawing numbers for other types leaves this type's counter at 7.
    EXPECT_EQ(Coluna(QStringLiteral("select UltimoNumero from TbAlvarasEAutorizacoes where Codigo = '12'"),
                     QStringLiteral("UltimoNumero")),
              QStringLiteral("7"));
    // An unknown description draws no number and is refused with the deleted-type text.
    const NumeroDocumento apagado = ProximoNumeroDocumento(QStringLiteral("APAGADO"));
    EXPECT_TRUE(apagado.recusado());
    EXPECT_EQ(apagado.mensagem, TextoTipoDeDocumentoExcluido());
}

// Only the digits before the first non-digit count, after surrounding spaces are dropped. For
// example, "12A" gives 12, and "A12" or "" give 0.
TEST(DependentesSemBanco, DigitosIniciais) {
    const std::pair<const char*, long long> casos[] = {
        {"000120", 120}, {"12A", 12}, {"A12", 0}, {"", 0}, {" 51 ", 51}, {"000000", 0}};
    for (const auto& [texto, valor] : casos) EXPECT_EQ(ValorDosDigitosIniciais(QLatin1String(texto)), valor) << texto;
}

}  // namespace
