/*
 * Checks the form rights read from TbAlcada for the logged-in user, held in the globals
 * CodUsuario, NomeUsuario, UsuarioAdmin and ExercicioAtual, and checks how forms are registered in
 * TbFormularios. Before each test the fixture empties both tables and resets the globals. The
 * table test calls SetUp again for each case, so one case's row never reaches the next. Refusal
 * messages are caught by ScriptMensagens and read back for text, title and icon. TearDown clears
 * the menu callback, so a test that installs one leaves none behind.
 */
#include "core/Conexao.h"
#include "core/Direitos.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Built from today's date, so the current-year cases stay current whenever the suite runs;
// anoPassado gives the year before, which the rights treat as a past year.
QString anoCorrente() { return QString::number(QDate::currentDate().year()); }
QString anoPassado() { return QString::number(QDate::currentDate().year() - 1); }

class Direitos : public ::testing::Test {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbAlcada"), QStringLiteral("TbFormularios")});
        CodUsuario = QStringLiteral("007");
        NomeUsuario = QStringLiteral("JOANA");
        UsuarioAdmin = QStringLiteral("0");
        ExercicioAtual = anoCorrente();
    }
    void TearDown() override { defineHabilitaMenus({}); }

    // One row of the user for FrmTbDistrito with the six rights given as SQL literals.
    void linha(const QString& seis) {
        // The value list is spliced in raw, so a case can pass null or quoted letters as well as
        // '0' and '1'. The row is always for user 007, which matches CodUsuario from SetUp.
        TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar, Incluir, Alterar, Excluir, "
                                       "Imprimir, Outro) values ('007', 'FrmTbDistrito', %1)")
                            .arg(seis));
    }
};

// esperado follows the order of the assertions, not the column order of the insert: here Outro
// comes before Imprimir, while the insert lists Imprimir before Outro.
struct Caso {
    const char* descricao;
    bool admin;
    bool exercicioCorrente;
    const char* linha;  // the six rights, or nullptr for no row
    // Acessar, Incluir, Alterar, Excluir, Outro, Imprimir
    bool esperado[6];
    const char* mensagemAcesso;  // the refusal of PermiteAcesso, or nullptr
};

// The fifth case shows the mapping. With '0','1','0','1','0','1' the insert gives Acessar 0,
// Incluir 1, Alterar 0, Excluir 1, Imprimir 0, Outro 1, so the expected array reads false, true,
// false, true, true, false. In a past year even a row of all ones, or an administrator, may only
// open and print.
TEST_F(Direitos, TabelaDeCasos) {
    const Caso casos[] = {
        {"administrador no exercício corrente passa em tudo, sem linha", true, true, nullptr,
         {true, true, true, true, true, true}, nullptr},
        {"administrador em exercício passado só abre e imprime", true, false, "'0','0','0','0','0','0'",
         {true, false, false, false, false, true}, nullptr},
        {"usuário com todos os direitos", false, true, "'1','1','1','1','1','1'",
         {true, true, true, true, true, true}, nullptr},
        {"usuário com todos os direitos em exercício passado", false, false, "'1','1','1','1','1','1'",
         {true, false, false, false, false, true}, nullptr},
        {"usuário sem acesso, cada direito pela sua coluna", false, true, "'0','1','0','1','0','1'",
         {false, true, false, true, true, false}, "Você não tem acesso a este formulário"},
        {"usuário sem linha", false, true, nullptr,
         {false, false, false, false, false, false}, "Este formulário não está cadastrado para você."},
        {"direitos nulos negam", false, true, "null,null,null,null,null,null",
         {false, false, false, false, false, false}, "Você não tem acesso a este formulário"},
        {"qualquer valor que não seja 1 nega", false, true, "'S','2','S','S','S','S'",
         {false, false, false, false, false, false}, "Você não tem acesso a este formulário"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // SetUp is repeated here because all cases run inside one test; it clears TbAlcada so each
        // case starts with at most its own row.
        SetUp();
        UsuarioAdmin = c.admin ? QStringLiteral("1") : QStringLiteral("0");
        ExercicioAtual = c.exercicioCorrente ? anoCorrente() : anoPassado();
        if (c.linha) linha(QString::fromLatin1(c.linha));
        // Created after the row is inserted and before any call, so it captures only this case's
        // messages.
        ScriptMensagens msgs;
        const QString f = QStringLiteral("FrmTbDistrito");
        EXPECT_EQ(PermiteAcesso(f), c.esperado[0]);
        EXPECT_EQ(PermiteIncluir(f), c.esperado[1]);
        EXPECT_EQ(PermiteAlterar(f), c.esperado[2]);
        EXPECT_EQ(PermiteExcluir(f), c.esperado[3]);
        EXPECT_EQ(PermiteOutro(f), c.esperado[4]);
        EXPECT_EQ(PermiteImprimir(f), c.esperado[5]);
        // Only PermiteAcesso shows a message; the other five refusals are silent, as the check for
        // exactly one message confirms.
        if (c.mensagemAcesso) {
            ASSERT_EQ(msgs.mostradas.size(), 1);
            // The message is the user's name, a line break, then the reason.
            EXPECT_EQ(msgs.ultima(), QStringLiteral("JOANA\n") + QString::fromUtf8(c.mensagemAcesso));
            EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Acesso ao sistema"));
            EXPECT_EQ(msgs.mostradas[0].icone(), int(vbInformation));
        } else {
            EXPECT_TRUE(msgs.mostradas.isEmpty());
        }
    }
}

// An empty exercise counts as not current: writes are denied even to the administrator, while
// printing stays allowed.
TEST_F(Direitos, ExercicioVazioDoLoginNegaAsGravacoes) {
    UsuarioAdmin = QStringLiteral("1");
    ExercicioAtual.clear();
    EXPECT_FALSE(PermiteIncluir(QStringLiteral("FrmTbDistrito")));
    EXPECT_TRUE(PermiteImprimir(QStringLiteral("FrmTbDistrito")));
}

// The row is stored in upper case with only Acessar set, and it still grants access to the
// mixed-case name.
TEST_F(Direitos, NomeDoFormularioSemDiferencaDeCaixaEPrimeiraLinhaDecide) {
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar) values ('007', 'FRMTBDISTRITO', '1')"));
    EXPECT_TRUE(PermiteAcesso(QStringLiteral("FrmTbDistrito")));
}

// Opening a form as administrator calls the registered callback with false; the flag starts true
// so the call is seen.
TEST_F(Direitos, AdministradorDesligaOsMenusAoAbrir) {
    UsuarioAdmin = QStringLiteral("1");
    bool menus = true;
    defineHabilitaMenus([&](bool h) { menus = h; });
    EXPECT_TRUE(PermiteAcesso(QStringLiteral("FrmTbDistrito")));
    EXPECT_FALSE(menus);
}

// A user code holding quotes must not match user 007's full row, so both access and insert are
// refused; ScriptMensagens absorbs the refusal message.
TEST_F(Direitos, NomeComAspasNaoQuebraAConsulta) {
    CodUsuario = QStringLiteral("0' or '1'='1");
    linha(QStringLiteral("'1','1','1','1','1','1'"));
    ScriptMensagens msgs;
    EXPECT_FALSE(PermiteAcesso(QStringLiteral("FrmTbDistrito")));
    EXPECT_FALSE(PermiteIncluir(QStringLiteral("FrmTbDistrito")));
}

// The second registration under the same name keeps the first description. A row stored as
// FRMUSUARIOS already counts for FrmUsuarios, so exactly two rows remain. The new row gets Sistema
// VYR, Tipo 1 and 0 in each right column.
TEST_F(Direitos, RegistraFormularioUmaVezSo) {
    RegistraFormulario(QStringLiteral("FrmTbDistrito"), QStringLiteral("Tabela de Distritos"));
    RegistraFormulario(QStringLiteral("FrmTbDistrito"), QStringLiteral("Outra descrição"));
    TestDb::executa(QStringLiteral("insert into TbFormularios (DescricaoForm, NomeForm) values ('Usuários', 'FRMUSUARIOS')"));
    RegistraFormulario(QStringLiteral("FrmUsuarios"), QStringLiteral("Cadastro de Usuários"));

    Recordset rs(QStringLiteral("select * from TbFormularios order by NomeForm"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.texto(0, QStringLiteral("NomeForm")), QStringLiteral("FrmTbDistrito"));
    EXPECT_EQ(rs.texto(0, QStringLiteral("DescricaoForm")), QStringLiteral("Tabela de Distritos"));
    EXPECT_EQ(rs.texto(0, QStringLiteral("Sistema")), QStringLiteral("VYR"));
    EXPECT_EQ(rs.texto(0, QStringLiteral("Tipo")), QStringLiteral("1"));
    for (const char* c : {"Incluir", "Alterar", "Excluir", "Imprimir", "Outro"})
        EXPECT_EQ(rs.texto(0, QString::fromLatin1(c)), QStringLiteral("0"));
    EXPECT_EQ(rs.texto(1, QStringLiteral("DescricaoForm")), QStringLiteral("Usuários"));
}

}  // namespace
