/*
 * Runs the save path against a test database. MontaComandoGravacao builds INSERT, UPDATE and
 * DELETE text from column and value lists. GravaRegistro checks rights, the exercise year and the
 * integrity rules, asks for confirmation before a deletion, runs the statement and reports a
 * ResultadoGravacao. ExecutaGravacao runs several operations in one transaction, GravaLinhaUnica
 * writes a table meant to hold one row, and VerificaIntegridade looks for dependant rows. Every
 * message goes through ScriptMensagens, which records its text, title and style, gives the
 * scripted answers and notes whether a transaction was open.
 */
#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/GravaRegistro.h"
#include "core/Globals.h"
#include "core/Integridade.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The form name under which rights are looked up; the TbAlcada row in the rights test uses it.
const QString Form = QStringLiteral("FrmTbDistrito");

CamposSql distrito(const QString& codigo, const QString& descricao) {
    return {{QStringLiteral("Distrito"), ValorSql::texto(codigo)}, {QStringLiteral("Descricao"), ValorSql::texto(descricao)}};
}
CamposSql chave(const QString& coluna, const QString& valor) { return {{coluna, ValorSql::texto(valor)}}; }

// Also reports a failed query, so that a broken SQL shows as an error and not just as a wrong
// count.
int conta(const QString& sql) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    return rs.recordCount();
}

class Gravacao : public ::testing::Test {
protected:
    void SetUp() override {
        // Empties every table that the integrity rules below read, so that rows from one test
        // cannot block a deletion in another.
        TestDb::limpa({QStringLiteral("TbAlcada"), QStringLiteral("TbDistrito"), QStringLiteral("TbBairro"),
                       QStringLiteral("TbLote"), QStringLiteral("TbQuadraInterna"), QStringLiteral("TbUndImobiliaria"),
                       QStringLiteral("TbPessoas"), QStringLiteral("TbDocsContribuinte"), QStringLiteral("TbCertidao"),
                       QStringLiteral("TbDam"), QStringLiteral("TbItensLivroTombo"), QStringLiteral("TbPropriedadeR")});
        // CodUsuario matches the user of the TbAlcada row, and NomeOperador heads each refusal
        // message ("MARIA\n").
        CodUsuario = QStringLiteral("001");
        NomeOperador = QStringLiteral("MARIA");
        UsuarioAdmin = QStringLiteral("1");
        ExercicioAtual = QString::number(QDate::currentDate().year());
    }
    // Every path through GravaRegistro, whether it succeeds, is refused or fails, must leave no
    // transaction open.
    ResultadoGravacao grava(ModoEdicao modo, const CamposSql& campos, const CamposSql& k,
                            const QString& tabela = QStringLiteral("TbDistrito")) {
        const ResultadoGravacao r = GravaRegistro(Form, tabela, modo, campos, k);
        EXPECT_FALSE(EmTransacao());
        return r;
    }
};

// The expected texts include the exact spacing of the generated INSERT.
TEST(ComandoGravacao, TextosDosTresComandos) {
    const CamposSql campos = distrito(QStringLiteral("01"), QStringLiteral("CENTRO"));
    const CamposSql k = chave(QStringLiteral("Distrito"), QStringLiteral("01"));
    EXPECT_EQ(MontaComandoGravacao(ModoEdicao::Inclusao, QStringLiteral("TbDistrito"), campos, k),
              QStringLiteral("INSERT into TbDistrito (Distrito,Descricao)  VALUES ('01','CENTRO') "));
    EXPECT_EQ(MontaComandoGravacao(ModoEdicao::Alteracao, QStringLiteral("TbDistrito"), campos, k),
              QStringLiteral("UPDATE TbDistrito set Distrito='01',Descricao='CENTRO' where Distrito='01'"));
    EXPECT_EQ(MontaComandoGravacao(ModoEdicao::Exclusao, QStringLiteral("TbDistrito"), campos, k),
              QStringLiteral("DELETE from TbDistrito where Distrito='01'"));
    // A value is always a literal of its kind; a typed quote cannot end it.
    const CamposSql valores{{QStringLiteral("A"), ValorSql::texto(QStringLiteral("D'ÁVILA \\"))},
                            {QStringLiteral("B"), ValorSql::data(QStringLiteral("__/__/____"))},
                            {QStringLiteral("C"), ValorSql::data(QStringLiteral("15/03/2005"))},
                            {QStringLiteral("D"), ValorSql::valor(QStringLiteral("1.234,56"))}};
    // The quote in D'ÁVILA is doubled, and so is the trailing backslash. The mask date becomes
    // null, 15/03/2005 becomes '2005-03-15', and the amount is written unquoted as 1234.56.
    EXPECT_EQ(MontaComandoGravacao(ModoEdicao::Inclusao, QStringLiteral("T"), valores, {}),
              QStringLiteral("INSERT into T (A,B,C,D)  VALUES ('D''ÁVILA \\\\',null,'2005-03-15',1234.56) "));
    // ValorSql checks the value when it is built, so an impossible date or a malformed number
    // throws before any command text exists.
    EXPECT_THROW(ValorSql::data(QStringLiteral("31/02/2005")), ErroExecucao);
    EXPECT_THROW(ValorSql::valor(QStringLiteral("1,2,3")), ErroExecucao);
    // Names are the program's own; an alteration or deletion always has a key.
    EXPECT_THROW(MontaComandoGravacao(ModoEdicao::Inclusao, QStringLiteral("T; drop"), campos, k), ErroExecucao);
    // A deletion with an empty key is refused, since it would have no where clause.
    EXPECT_THROW(MontaComandoGravacao(ModoEdicao::Exclusao, QStringLiteral("TbDistrito"), campos, {}), ErroExecucao);
    // The other rows of a key: the columns of exceto must differ.
    EXPECT_EQ(MontaComandoGravacao(ModoEdicao::Alteracao, QStringLiteral("TbAtividadeContribuinte"),
                                   {{QStringLiteral("Principal"), ValorSql::texto(QStringLiteral("0"))}},
                                   chave(QStringLiteral("Contribuinte"), QStringLiteral("000042")),
                                   chave(QStringLiteral("Atividade"), QStringLiteral("O'1"))),
              QStringLiteral("UPDATE TbAtividadeContribuinte set Principal='0' where Contribuinte='000042' and "
                             "Atividade<>'O''1'"));
    // An exceto list with no key throws as well.
    EXPECT_THROW(MontaComandoGravacao(ModoEdicao::Alteracao, QStringLiteral("T"), campos, {}, k), ErroExecucao);
}

// The quote and the trailing space are stored exactly as typed.
TEST_F(Gravacao, IncluiAlteraEExcluiComTextoComAspas) {
    ScriptMensagens msgs;
    EXPECT_EQ(grava(ModoEdicao::Inclusao, distrito(QStringLiteral("01"), QStringLiteral("SANT'ANA ")), {}),
              ResultadoGravacao::Gravado);
    Recordset rs(QStringLiteral("select Descricao from TbDistrito where Distrito='01'"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.texto(QStringLiteral("Descricao")), QStringLiteral("SANT'ANA "));

    // An alteration shows no message and asks nothing.
    EXPECT_EQ(grava(ModoEdicao::Alteracao, distrito(QStringLiteral("01"), QStringLiteral("CENTRO")),
                    chave(QStringLiteral("Distrito"), QStringLiteral("01"))),
              ResultadoGravacao::Gravado);
    EXPECT_EQ(conta(QStringLiteral("select * from TbDistrito where Descricao='CENTRO'")), 1);
    EXPECT_TRUE(msgs.mostradas.isEmpty());

    // A deletion asks one yes/no question, which the scripted vbYes answers.
    msgs.responde({vbYes});
    EXPECT_EQ(grava(ModoEdicao::Exclusao, {}, chave(QStringLiteral("Distrito"), QStringLiteral("01"))),
              ResultadoGravacao::Gravado);
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.mostradas[0].texto, QStringLiteral("Confirma a exclusão?"));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Cuidado com a Exclusão de Registros!"));
    EXPECT_EQ(msgs.mostradas[0].estilo, int(vbYesNo | vbQuestion));
    EXPECT_EQ(msgs.respostas[0], int(vbYes));
    EXPECT_EQ(conta(QStringLiteral("select * from TbDistrito")), 0);
}

// The user is not an administrator, and the TbAlcada row allows access only. Each mode is refused
// with one OK-only information message headed by the operator's name, and the row stays as it was.
TEST_F(Gravacao, DireitoRecusadoNaoEscreveNemPergunta) {
    TestDb::executa(QStringLiteral("insert into TbDistrito values ('01','CENTRO')"));
    UsuarioAdmin = QStringLiteral("0");
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar, Incluir, Alterar, Excluir) "
                                   "values ('001','FrmTbDistrito','1','0','0','0')"));
    struct {
        ModoEdicao modo;
        const char* texto;
        const char* titulo;
    } casos[] = {
        {ModoEdicao::Inclusao, "Você não tem permissão para inclusão nesta tabela.", "Inclusão de Registro"},
        {ModoEdicao::Alteracao, "Você não tem permissão para alteração nesta tabela.", "Alteração de Registro"},
        {ModoEdicao::Exclusao, "Você não tem permissão para exclusão nesta tabela.", "Exclusão de Registro"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        ScriptMensagens msgs;
        EXPECT_EQ(grava(c.modo, distrito(QStringLiteral("02"), QStringLiteral("NOVO")),
                        chave(QStringLiteral("Distrito"), QStringLiteral("01"))),
                  ResultadoGravacao::Recusado);
        ASSERT_EQ(msgs.mostradas.size(), 1);  // no integrity message, no confirmation
        EXPECT_EQ(msgs.ultima(), QStringLiteral("MARIA\n") + QString::fromUtf8(c.texto));
        EXPECT_EQ(msgs.mostradas[0].titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(msgs.mostradas[0].icone(), int(vbInformation));
        EXPECT_EQ(msgs.mostradas[0].botoes(), int(vbOKOnly));
    }
    Recordset rs(QStringLiteral("select * from TbDistrito"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.texto(QStringLiteral("Descricao")), QStringLiteral("CENTRO"));
}

// The exercise is one year before the current one, so the inclusion is refused even though
// UsuarioAdmin is "1".
TEST_F(Gravacao, ExercicioPassadoEhSomenteLeituraAteParaOAdministrador) {
    ExercicioAtual = QString::number(QDate::currentDate().year() - 1);
    ScriptMensagens msgs;
    EXPECT_EQ(grava(ModoEdicao::Inclusao, distrito(QStringLiteral("01"), QStringLiteral("CENTRO")), {}),
              ResultadoGravacao::Recusado);
    EXPECT_EQ(conta(QStringLiteral("select * from TbDistrito")), 0);
}

// Answering No gives Desistiu, and the row stays.
TEST_F(Gravacao, DesistenciaDaExclusao) {
    TestDb::executa(QStringLiteral("insert into TbDistrito values ('01','CENTRO')"));
    ScriptMensagens msgs;
    msgs.responde({vbNo});
    EXPECT_EQ(grava(ModoEdicao::Exclusao, {}, chave(QStringLiteral("Distrito"), QStringLiteral("01"))),
              ResultadoGravacao::Desistiu);
    ASSERT_EQ(msgs.respostas.size(), 1);
    EXPECT_EQ(msgs.respostas[0], int(vbNo));
    EXPECT_EQ(conta(QStringLiteral("select * from TbDistrito")), 1);
}

// Inserting a duplicate key gives Falhou and one critical message carrying the server's text after
// a fixed prefix. The existing row keeps CENTRO.
TEST_F(Gravacao, FalhaDoBancoEhMostradaENadaFica) {
    TestDb::executa(QStringLiteral("insert into TbDistrito values ('01','CENTRO')"));
    ScriptMensagens msgs;
    EXPECT_EQ(grava(ModoEdicao::Inclusao, distrito(QStringLiteral("01"), QStringLiteral("DUPLICADO")), {}),
              ResultadoGravacao::Falhou);
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_TRUE(msgs.ultima().startsWith(QStringLiteral("Messagem do Banco de Dados: \n")));
    EXPECT_TRUE(msgs.ultima().contains(QStringLiteral("Duplicate")));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Atualização de Registros"));
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbCritical));
    EXPECT_EQ(conta(QStringLiteral("select * from TbDistrito where Descricao='CENTRO'")), 1);

    msgs.limpa();
    // An unknown column fails the same way, with a single message.
    EXPECT_EQ(grava(ModoEdicao::Alteracao, {{QStringLiteral("ColunaQueNaoExiste"), ValorSql::texto(QStringLiteral("x"))}},
                    chave(QStringLiteral("Distrito"), QStringLiteral("01"))),
              ResultadoGravacao::Falhou);
    EXPECT_EQ(msgs.mostradas.size(), 1);

    msgs.limpa();
    // Called directly, MostraErroBanco puts its fixed request before the given text, with an
    // exclamation icon.
    MostraErroBanco(ErroGeralBanco, QStringLiteral("conexão perdida"));
    EXPECT_EQ(msgs.ultima(), QStringLiteral("ERRO NA CONSULTA/ATUALIZAÇÃO DO BANCO DE DADOS. Envie a mensagem abaixo "
                                            "p/ o administrador do banco de dados: \nconexão perdida"));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Atualização de Dados"));
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbExclamation));
}

// ModoEdicao::Nenhum writes nothing and shows no message.
TEST_F(Gravacao, SemModoNadaAcontece) {
    ScriptMensagens msgs;
    EXPECT_EQ(grava(ModoEdicao::Nenhum, distrito(QStringLiteral("01"), QStringLiteral("CENTRO")), {}),
              ResultadoGravacao::SemOperacao);
    // A value outside the four modes (an uninitialised one) is no operation either.
    EXPECT_EQ(grava(static_cast<ModoEdicao>(99), distrito(QStringLiteral("01"), QStringLiteral("CENTRO")), {}),
              ResultadoGravacao::SemOperacao);
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    EXPECT_EQ(conta(QStringLiteral("select * from TbDistrito")), 0);
}

// District 01 has neighbourhood 001, so its deletion is refused with the dependant table and code.
// The message has only an OK button, so no confirmation was asked first. District 02 has no
// dependants and is deleted after Yes.
TEST_F(Gravacao, DistritoComBairroNaoPodeSerExcluido) {
    TestDb::executa({QStringLiteral("insert into TbDistrito values ('01','CENTRO'), ('02','PORTO')"),
                     QStringLiteral("insert into TbBairro (CodBairro, Distrito, NomeOficial) values ('001','01','CAMPINA')")});
    ScriptMensagens msgs;
    // The rule is found whatever the letter case of the table name.
    EXPECT_EQ(grava(ModoEdicao::Exclusao, {}, chave(QStringLiteral("Distrito"), QStringLiteral("01")),
                    QStringLiteral("tbdistrito")),
              ResultadoGravacao::Recusado);
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Este registro está sendo utilizado por outra tabela.\nExclusão não "
                                            "permitida por violar a integridade relacional dos dados!\nTabela de Bairros: 001"));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Exclusão de Registros"));
    EXPECT_EQ(msgs.mostradas[0].botoes(), int(vbOKOnly));  // nothing was asked
    EXPECT_EQ(conta(QStringLiteral("select * from TbDistrito")), 2);

    msgs.responde({vbYes});
    EXPECT_EQ(grava(ModoEdicao::Exclusao, {}, chave(QStringLiteral("Distrito"), QStringLiteral("02"))),
              ResultadoGravacao::Gravado);
    EXPECT_EQ(conta(QStringLiteral("select * from TbDistrito")), 1);
}

// Lot 00007 belongs to block 100 of sector 004, district 01. Deleting block 100 of sector 004 is
// refused, but block 100 of sector 005 goes, even though it has the same number and district.
TEST_F(Gravacao, QuadraSoEhRecusadaPorLoteDaMesmaQuadraDoMesmoBairro) {
    TestDb::executa({QStringLiteral("insert into TbQuadraInterna values ('100','004','01','QUADRA A'),"
                                    " ('100','005','01','QUADRA B')"),
                     QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna) values "
                                    "('00007','01','004','100')")});
    const CamposSql blocoB{{QStringLiteral("QuadraInterna"), ValorSql::texto(QStringLiteral("100"))},
                           {QStringLiteral("Setor"), ValorSql::texto(QStringLiteral("005"))},
                           {QStringLiteral("Distrito"), ValorSql::texto(QStringLiteral("01"))}};
    CamposSql blocoA = blocoB;
    // Index 1 is the Setor entry, so blocoA differs from blocoB only by its sector.
    blocoA[1].valor = ValorSql::texto(QStringLiteral("004"));

    ScriptMensagens msgs;
    EXPECT_EQ(grava(ModoEdicao::Exclusao, {}, blocoA, QStringLiteral("TbQuadraInterna")), ResultadoGravacao::Recusado);
    EXPECT_TRUE(msgs.ultima().endsWith(QStringLiteral("dados!\nTabela de Lotes Lt: 00007")));

    msgs.limpa();
    msgs.responde({vbYes});
    EXPECT_EQ(grava(ModoEdicao::Exclusao, {}, blocoB, QStringLiteral("TbQuadraInterna")), ResultadoGravacao::Gravado);
    EXPECT_EQ(conta(QStringLiteral("select * from TbQuadraInterna")), 1);
}

// Adds two people of type 1. 000010 has two documents and 000011 has one, and each has one
// certificate.
class Pessoa : public Gravacao {
protected:
    void SetUp() override {
        Gravacao::SetUp();
        TestDb::executa({QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao) values "
                                        "('000010','1','JOSÉ'), ('000011','1','ANA')"),
                         QStringLiteral("insert into TbDocsContribuinte (Contribuinte, Documento) values ('000010','001'), "
                                        "('000010','002'), ('000011','001')"),
                         QStringLiteral("insert into TbCertidao (Numero, Contribuinte) values ('0000001','000010'), "
                                        "('0000002','000011')")});
    }
    static CamposSql pessoa(const QString& codigo) {
        return {{QStringLiteral("CodPessoa"), ValorSql::texto(codigo)}, {QStringLiteral("TipoPessoa"), ValorSql::texto(QStringLiteral("1"))}};
    }
};

// A property unit and a collection document both block the deletion. Each is listed on its own
// line in that order, and the person's documents are left in place.
TEST_F(Pessoa, ImovelEDocumentoDeArrecadacaoImpedemAExclusao) {
    TestDb::executa({QStringLiteral("insert into TbUndImobiliaria (CCI, CodPessoa) values ('000501','000010')"),
                     QStringLiteral("insert into TbDam (Dam, Contribuinte) values ('00001234','000010')")});
    ScriptMensagens msgs;
    EXPECT_EQ(grava(ModoEdicao::Exclusao, {}, pessoa(QStringLiteral("000010")), QStringLiteral("TbPessoas")),
              ResultadoGravacao::Recusado);
    EXPECT_TRUE(msgs.ultima().endsWith(
        QStringLiteral("dados!\nUnidade Imobiliária: 000501\nDocumento de Arrecadação: 00001234")));
    EXPECT_EQ(conta(QStringLiteral("select * from TbDocsContribuinte where Contribuinte='000010'")), 2);
}

// The person's two documents and the certificate go with it, while 000011's rows stay, which
// leaves 1, 1 and 1 rows.
TEST_F(Pessoa, ExclusaoLevaDocumentosECertidoesNumaTransacao) {
    ScriptMensagens msgs;
    msgs.responde({vbYes});
    EXPECT_EQ(grava(ModoEdicao::Exclusao, {}, pessoa(QStringLiteral("000010")), QStringLiteral("TbPessoas")),
              ResultadoGravacao::Gravado);
    EXPECT_EQ(conta(QStringLiteral("select * from TbPessoas")), 1);
    EXPECT_EQ(conta(QStringLiteral("select * from TbDocsContribuinte")), 1);
    EXPECT_EQ(conta(QStringLiteral("select * from TbCertidao")), 1);
    EXPECT_EQ(conta(QStringLiteral("select * from TbDocsContribuinte where Contribuinte='000011'")), 1);
}

// A trigger makes the deletion of the person fail. Because the save runs in one transaction, the
// failure leaves its documents and certificate in place too. The trigger is dropped at once so
// that no later test meets it.
TEST_F(Pessoa, ExclusaoQueFalhaDeixaOsDependentes) {
    TestDb::executa(QStringLiteral("create trigger TrRecusaPessoa before delete on TbPessoas for each row "
                                   "signal sqlstate '45000' set message_text = 'pessoa protegida'"));
    ScriptMensagens msgs;
    msgs.responde({vbYes});
    const ResultadoGravacao r =
        grava(ModoEdicao::Exclusao, {}, pessoa(QStringLiteral("000010")), QStringLiteral("TbPessoas"));
    TestDb::executa(QStringLiteral("drop trigger TrRecusaPessoa"));
    EXPECT_EQ(r, ResultadoGravacao::Falhou);
    EXPECT_TRUE(msgs.ultima().contains(QStringLiteral("pessoa protegida")));
    EXPECT_EQ(conta(QStringLiteral("select * from TbPessoas")), 2);
    EXPECT_EQ(conta(QStringLiteral("select * from TbDocsContribuinte where Contribuinte='000010'")), 2);
    EXPECT_EQ(conta(QStringLiteral("select * from TbCertidao where Contribuinte='000010'")), 1);
}

// A DAM found in the tombo book gets its own message first, then the general integrity message,
// and is kept.
TEST_F(Gravacao, DamNoLivroTomboMostraDuasMensagens) {
    TestDb::executa({QStringLiteral("insert into TbDam (Dam) values ('00000001')"),
                     QStringLiteral("insert into TbItensLivroTombo (Dam) values ('00000001')")});
    ScriptMensagens msgs;
    EXPECT_EQ(grava(ModoEdicao::Exclusao, {}, chave(QStringLiteral("Dam"), QStringLiteral("00000001")),
                    QStringLiteral("TbDam")),
              ResultadoGravacao::Recusado);
    ASSERT_EQ(msgs.mostradas.size(), 2);
    EXPECT_EQ(msgs.textos()[0], QStringLiteral("Este registro não pode ser excluído pois consta no LIVRO TOMBO da "
                                               "DÍVIDA ATIVA.\nExclusão não permitida"));
    EXPECT_TRUE(msgs.textos()[1].startsWith(QStringLiteral("Este registro está sendo utilizado")));
    EXPECT_EQ(conta(QStringLiteral("select * from TbDam")), 1);
}

// This rule matches both CodPessoa and TipoPessoa. P1 has the same code and type as 000011 and
// blocks it, while P2 is of type 2 and does not block 000010 (type 1).
TEST_F(Pessoa, PropriedadeRuralDoSistemaVizinho) {
    TestDb::executa(QStringLiteral("insert into TbPropriedadeR (CodPropriedade, CodPessoa, TipoPessoa) values "
                                   "('P1','000011','1'), ('P2','000010','2')"));
    ScriptMensagens msgs;
    EXPECT_EQ(grava(ModoEdicao::Exclusao, {}, pessoa(QStringLiteral("000011")), QStringLiteral("TbPessoas")),
              ResultadoGravacao::Recusado);
    EXPECT_TRUE(msgs.ultima().endsWith(QStringLiteral("dados!\nPropriedade Rural - Brenthalia")));
    msgs.limpa();
    msgs.responde({vbYes});  // the other row is of another person type
    EXPECT_EQ(grava(ModoEdicao::Exclusao, {}, pessoa(QStringLiteral("000010")), QStringLiteral("TbPessoas")),
              ResultadoGravacao::Gravado);
}

// The confirmation is shown before any transaction opens, so the question waits on the user with
// nothing held open.
TEST_F(Pessoa, PerguntaDeExclusaoSemTransacaoAberta) {
    ScriptMensagens msgs;
    msgs.responde({vbYes});
    EXPECT_EQ(grava(ModoEdicao::Exclusao, {}, pessoa(QStringLiteral("000010")), QStringLiteral("TbPessoas")),
              ResultadoGravacao::Gravado);
    ASSERT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(msgs.transacaoAberta, QList<bool>{false});
    // A refusal by the integrity check is told with no transaction open too.
    TestDb::executa(QStringLiteral("insert into TbUndImobiliaria (CCI, CodPessoa) values ('000501','000011')"));
    msgs.limpa();
    EXPECT_EQ(grava(ModoEdicao::Exclusao, {}, pessoa(QStringLiteral("000011")), QStringLiteral("TbPessoas")),
              ResultadoGravacao::Recusado);
    EXPECT_EQ(msgs.transacaoAberta, QList<bool>{false});
}

// A row deleted at another workstation meanwhile: the alteration or deletion
// by its key changes nothing and says so; nothing else of the save stays.
TEST_F(Pessoa, AlteracaoOuExclusaoDeRegistroQueNaoExisteMais) {
    // Yes is scripted so that the deletion gets past its question and reaches the statement. For a
    // key that no row holds, both modes give NaoEncontrado with the mode's title and no
    // transaction left open.
    struct {
        ModoEdicao modo;
        const char* titulo;
    } casos[] = {{ModoEdicao::Alteracao, "Alteração de Registro"}, {ModoEdicao::Exclusao, "Exclusão de Registro"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        ScriptMensagens msgs;
        msgs.responde({vbYes});
        EXPECT_EQ(grava(c.modo, pessoa(QStringLiteral("000099")), pessoa(QStringLiteral("000099")),
                        QStringLiteral("TbPessoas")),
                  ResultadoGravacao::NaoEncontrado);
        EXPECT_EQ(msgs.ultima(), QStringLiteral("O registro não foi encontrado: pode ter sido excluído em outra estação."));
        EXPECT_EQ(msgs.mostradas.last().titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(msgs.mostradas.last().icone(), int(vbExclamation));
        EXPECT_FALSE(msgs.transacaoAberta.last());
        EXPECT_EQ(conta(QStringLiteral("select * from TbPessoas")), 2);
    }
    // NaoEncontrado counts as nothing saved.
    EXPECT_TRUE(NadaGravado(ResultadoGravacao::NaoEncontrado));

    // An alteration that writes the values the row already holds finds it.
    ScriptMensagens msgs;
    // The row counts as found even though no column value changes.
    EXPECT_EQ(grava(ModoEdicao::Alteracao, pessoa(QStringLiteral("000010")), pessoa(QStringLiteral("000010")),
                    QStringLiteral("TbPessoas")),
              ResultadoGravacao::Gravado);
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

// Alters the district and deletes its neighbourhoods in one call. exigeLinha false lets the
// deletion touch no row without the save being reported as not found.
TEST_F(Gravacao, RegistroEDependentesNumaTransacao) {
    TestDb::executa(QStringLiteral("insert into TbDistrito values ('01','CENTRO')"));
    OperacaoGravacao bairros{QStringLiteral("TbBairro"), ModoEdicao::Exclusao, {}, chave(QStringLiteral("Distrito"), QStringLiteral("01"))};
    bairros.exigeLinha = false;  // a district may have no neighbourhood
    ScriptMensagens msgs;
    EXPECT_EQ(ExecutaGravacao({{QStringLiteral("TbDistrito"), ModoEdicao::Alteracao, distrito(QStringLiteral("01"), QStringLiteral("NOVO")),
                                chave(QStringLiteral("Distrito"), QStringLiteral("01"))},
                               bairros}),
              ResultadoGravacao::Gravado);
    EXPECT_EQ(conta(QStringLiteral("select * from TbDistrito where Descricao='NOVO'")), 1);

    // The second statement fails: the first is undone with it.
    EXPECT_EQ(ExecutaGravacao({{QStringLiteral("TbDistrito"), ModoEdicao::Alteracao, distrito(QStringLiteral("01"), QStringLiteral("OUTRO")),
                                chave(QStringLiteral("Distrito"), QStringLiteral("01"))},
                               {QStringLiteral("TbDistrito"), ModoEdicao::Inclusao, distrito(QStringLiteral("01"), QStringLiteral("DUPLICADO")), {}}}),
              ResultadoGravacao::Falhou);
    // The description is still NOVO, and the failure message was shown after the rollback, with no
    // transaction open.
    EXPECT_EQ(conta(QStringLiteral("select * from TbDistrito where Descricao='NOVO'")), 1);
    EXPECT_FALSE(EmTransacao());
    EXPECT_EQ(msgs.transacaoAberta, QList<bool>{false});
}

// Against an empty TbCodigos the update finds no row and shows the standard not-found text. Once a
// row holds the same value, it counts as found and the save succeeds silently.
TEST_F(Gravacao, LinhaUnicaQueFaltaNaoEhGravada) {
    TestDb::limpa({QStringLiteral("TbCodigos")});
    ScriptMensagens msgs;
    EXPECT_EQ(GravaLinhaUnica(Form, QStringLiteral("TbCodigos"), {{QStringLiteral("TbDistrito"), ValorSql::texto(QStringLiteral("05"))}}),
              ResultadoGravacao::NaoEncontrado);
    EXPECT_EQ(msgs.ultima(), TextoRegistroNaoEncontrado());
    TestDb::executa(QStringLiteral("insert into TbCodigos (TbDistrito) values ('01')"));
    msgs.limpa();
    EXPECT_EQ(GravaLinhaUnica(Form, QStringLiteral("TbCodigos"), {{QStringLiteral("TbDistrito"), ValorSql::texto(QStringLiteral("01"))}}),
              ResultadoGravacao::Gravado);  // the same value: the row is found
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

TEST(Integridade, ContasETabelasSemRegraSaoLivres) {
    ScriptMensagens msgs;
    // A table of the sibling system that this database lacks has no dependants.
    EXPECT_TRUE(VerificaIntegridade(QStringLiteral("TbInstituicaoFin"), {{QStringLiteral("Codigo"), ValorSql::texto(QStringLiteral("1"))}}));
    // These three tables have no dependant rows here, so the check passes without a message.
    EXPECT_TRUE(VerificaIntegridade(QStringLiteral("TbContas"), {{QStringLiteral("Conta"), ValorSql::texto(QStringLiteral("1"))}}));
    EXPECT_TRUE(VerificaIntegridade(QStringLiteral("TbQualquer"), {{QStringLiteral("X"), ValorSql::texto(QStringLiteral("1"))}}));
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

}  // namespace
