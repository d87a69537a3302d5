// The users form against the test database: the registry of the forms under
// rights, new and existing users, the password confirmation, refused and
// failed saves, the rights grid, the profiles, and a user created here
// logging in with exactly the rights given.
#include "ApoioShell.h"
#include "core/Conexao.h"
#include "core/Direitos.h"
#include "core/FormatoSql.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Paginas.h"
#include "core/Senha.h"
#include "shell/Alcadas.h"
#include "shell/Perfis.h"
#include "shell/Shell.h"
#include "support/Digita.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace ApoioShell;

namespace {

// Returns the first column of the first row as text. No row gives "<nenhum>" and SQL null gives
// "<null>", so neither can pass for an empty string; a failed query is reported with the
// database's description.
QString valor(const QString& sql) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    if (rs.vazio()) return QStringLiteral("<nenhum>");
    return rs.nulo(rs.campos().first()) ? QStringLiteral("<null>") : rs.texto(rs.campos().first());
}

// The markers "<nenhum>" and "<null>" read as 0 through toInt, so a count query that found nothing
// compares as zero.
int conta(const QString& sql) { return valor(sql).toInt(); }

// The six rights of the user's row as "111010", or "<nenhum>".
QString direitos(const QString& usuario, const QString& nomeForm) {
    // Joins the six flags in the order open, include, alter, delete, print, other. A user with
    // full rights on the form gives "111111".
    return valor(QStringLiteral("select CONCAT(Acessar, Incluir, Alterar, Excluir, Imprimir, Outro) from TbAlcada "
                                "where Usuario = %1 and NomeForm = %2")
                     .arg(Aspas(usuario), Aspas(nomeForm)));
}

QString hoje() { return QString::number(QDate::currentDate().year()); }

// Sets the globals as for the administrator working in the current year's exercise. The failure
// test calls it again in each pass to undo an earlier exercise set by the previous case.
void administrador() {
    CodUsuario = QStringLiteral("ADM");
    NomeUsuario = QStringLiteral("ADMINISTRADOR DO SISTEMA");
    NomeOperador = NomeUsuario;
    UsuarioAdmin = QStringLiteral("1");
    ExercicioAtual = hoje();
}

// Inserts a user straight into the table, with the password passed through CodificaSenha. The
// creator is 'OUTRO', the start date is fixed and the main discount is null; later tests check
// that a save keeps those values.
void insereUsuario(const QString& codigo, const QString& nome, const QString& senha, const QString& ativo = "1") {
    TestDb::executa(QStringLiteral("insert into TbUsuario (Usuario, Nome, Ativo, Admin, Senha, cadastrado_por, "
                                   "datainicio, PercDescPrincipal) values (%1, %2, %3, '0', %4, 'OUTRO', "
                                   "'2020-01-02', NULL)")
                        .arg(Aspas(codigo), Aspas(nome), Aspas(ativo), Aspas(CodificaSenha(senha))));
}

class Usuarios : public ::testing::Test {
protected:
    // The shell's forms are registered once for the whole suite, not before each test.
    static void SetUpTestSuite() { RegistraFormsShell(); }

    void SetUp() override {
        // Users and their rights are emptied for each test. Every call of the menu switch is
        // recorded into menus, so tests can check that menus go off when the form opens and on
        // when it closes.
        TestDb::limpa({QStringLiteral("TbUsuario"), QStringLiteral("TbAlcada")});
        administrador();
        menus.clear();
        defineHabilitaMenus([this](bool h) { menus << h; });
    }

    void TearDown() override {
        if (form) form->close();
        processa();
        // The hook captures this fixture, so it is removed before the fixture goes away and later
        // tests cannot call into a destroyed object.
        defineHabilitaMenus({});
    }

    void abre() {
        form = Forms::mostra(QStringLiteral("FrmUsuarios"));
        // Forms::mostra must return the form, and activation must succeed, before any control is
        // looked up.
        ASSERT_TRUE(form);
        ASSERT_TRUE(ativa(form));
    }

    template <class T = QWidget>
    T* c(const char* nome) const { return Forms::controle<T>(form, QLatin1String(nome)); }
    QWidget* foco() const { return QApplication::focusWidget(); }
    QTabWidget* abas() const { return c<QTabWidget>("SSTab1"); }

    // Types into a box as the keyboard does and leaves it with Tab.
    void preenche(const char* nome, const QString& texto, bool sai = true) {
        QWidget* w = c(nome);
        MostraPaginaDe(w);  // the clerk brings the field's page forward
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
        if (auto* cb = qobject_cast<QComboBox*>(w)) cb->clearEditText();
        Digita(w, texto);
        // Leaving with Tab is what triggers the box's leave handling, such as loading a typed code
        // or asking to confirm a password. Pass sai as false to stay in the box.
        if (sai) Tecla(w, Qt::Key_Tab);
    }
    // Typing a code and tabbing out either loads an existing user or starts an inclusion for a new
    // one.
    void codigo(const QString& cod) { preenche("CboMatricula", cod); }
    // The button takes the focus, as under the mouse, then is clicked.
    void clica(const char* nome) {
        auto* b = c<QPushButton>(nome);
        b->setFocus();
        b->click();
    }
    void marca(const char* nome, bool sim) { c<QCheckBox>(nome)->setChecked(sim); }

    // The grid line of the form (internal name, any case) made current.
    bool escolhe(const QString& nomeForm) {
        // Column 6 of the grid holds the form's internal name, shown in upper case, so the match
        // ignores case. Making column 0 of that row current fills the detail area below the grid.
        auto* grade = c<QTableView>("DtGridAlcada");
        auto* m = grade->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, 6).data().toString().compare(nomeForm, Qt::CaseInsensitive) == 0) {
                grade->setCurrentIndex(m->index(i, 0));
                return true;
            }
        return false;
    }
    // The grid line of the form: its eight columns joined by "|".
    QString linhaGrade(const QString& nomeForm) const {
        // Lists every column of the row, so one comparison checks the description, the six rights
        // and the internal name together; "<nenhuma>" means no row names that form.
        auto* m = c<QTableView>("DtGridAlcada")->model();
        for (int i = 0; i < m->rowCount(); ++i) {
            if (m->index(i, 6).data().toString().compare(nomeForm, Qt::CaseInsensitive) != 0) continue;
            QStringList l;
            for (int col = 0; col < m->columnCount(); ++col) l << m->index(i, col).data().toString();
            return l.join('|');
        }
        return QStringLiteral("<nenhuma>");
    }
    int linhasGrade() const { return c<QTableView>("DtGridAlcada")->model()->rowCount(); }

    ScriptMensagens msg;
    QPointer<QWidget> form;
    // Reads the edit mode through the Formulario the loaded form is.
    ModoEdicao modoEdicao() const { return qobject_cast<Formulario*>(form.data())->modoEdicao(); }
    QList<bool> menus;
};

// ---------------------------------------------------------------------------

TEST_F(Usuarios, AbrirCompletaORegistroDeFormulariosUmaSoVez) {
    // The creation script holds the catalogue the form would write.
    const int fixos = Alcadas::FormulariosFixos().size();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbFormularios")), fixos);
    // Each stored row is expected to hold the name in upper case, the fixed description, system
    // 'VYR', type '1' and five '0' flags.
    for (const Alcadas::FormularioGuardado& f : Alcadas::FormulariosFixos())
        EXPECT_EQ(valor(QStringLiteral("select CONCAT(NomeForm, '=', DescricaoForm, '=', Sistema, Tipo, Incluir, Alterar, "
                                       "Excluir, Imprimir, Outro) from TbFormularios where NomeForm = ") +
                        Aspas(f.nome)),
                  f.nome.toUpper() + '=' + f.descricao + QStringLiteral("=VYR100000"));

    // Emptied here so that opening must write the catalogue itself.
    TestDb::limpa({QStringLiteral("TbFormularios")});
    // A form that registered itself, in its own letter case, is not entered again.
    TestDb::executa(QStringLiteral("insert into TbFormularios (NomeForm, DescricaoForm, Sistema, Tipo, Incluir, Alterar, "
                                   "Excluir, Imprimir, Outro) values ('FrmTbDistrito', 'Distritos', 'VYR', '1', '0', "
                                   "'0', '0', '0', '0')"));
    // After opening, the count is back to fixos. The hand-inserted FrmTbDistrito, in mixed case,
    // is not written a second time, so only fixos - 1 rows match the upper-case name, 'VYR', '1'
    // and '00000'.
    abre();
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbFormularios")), fixos);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbFormularios where BINARY NomeForm = BINARY UPPER(NomeForm) "
                                   "and Sistema = 'VYR' and Tipo = '1' and CONCAT(Incluir, Alterar, Excluir, "
                                   "Imprimir, Outro) = '00000'")),
              fixos - 1);
    // The row that was already there keeps its own description. A written one keeps its
    // description exactly, trailing space included.
    EXPECT_EQ(valor(QStringLiteral("select DescricaoForm from TbFormularios where NomeForm = 'FrmTbDistrito'")),
              QStringLiteral("Distritos"));
    EXPECT_EQ(valor(QStringLiteral("select DescricaoForm from TbFormularios where NomeForm = 'FrmTbLogradouro'")),
              QStringLiteral("Tabela de Logradouros "));
    // The names the menus ask are there to be granted.
    for (const char* nome : {"FrmTbConta", "FrmBackup", "FrmAbreCaixa", "FrmFechaArrecada", "FrmItbiZeva", "FrmTbIndice"})
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TbFormularios where NomeForm = '%1'").arg(QLatin1String(nome))), 1)
            << nome;
    // Only the name the menu asks for is registered; the plural variant is not.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbFormularios where NomeForm = 'FrmTbContas'")), 0);

    // Opened again, nothing is missing and nothing is written.
    form->close();
    processa();
    abre();
    EXPECT_TRUE(msg.mostradas.isEmpty());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbFormularios")), fixos);

    // The catalogue as the creation script gives it, for the other tests.
    TestDb::limpa({QStringLiteral("TbFormularios")});
    // Rebuilds the catalogue as the creation script leaves it, so the other tests find every form.
    Alcadas::ChecaFormsQuorvane();
}

TEST_F(Usuarios, RegistroRecusadoForaDoExercicioAtualMostraUmaSoMensagem) {
    TestDb::limpa({QStringLiteral("TbFormularios")});
    // Outside the current exercise, the opening's attempt to write the catalogue is refused.
    // Exactly one message is shown, prefixed with the user's name, and nothing is written; back in
    // the current exercise, opening writes the full list with no message.
    ExercicioAtual = QStringLiteral("2001");
    abre();
    EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("ADMINISTRADOR DO SISTEMA\nVocê não tem permissão para "
                                                       "inclusão nesta tabela.")});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbFormularios")), 0);
    form->close();
    processa();

    ExercicioAtual = hoje();
    msg.limpa();
    abre();
    EXPECT_TRUE(msg.mostradas.isEmpty());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbFormularios")), Alcadas::FormulariosFixos().size());
}

TEST_F(Usuarios, AberturaDesligaOsMenusEFechamentoReligaPeloCodigoVazio) {
    struct Caso {
        const char* nome;
        std::function<void()> fecha;
    };
    // Three ways to leave the form while the code box is empty. Each must delete the form and
    // leave menus holding false then true, that is, off on opening and on on closing.
    const Caso casos[] = {
        {"Gravar", [this] { clica("CmdInclui"); }},
        {"Sair", [this] { clica("CmdCancela"); }},
        {"Esc", [this] { Tecla(c("CboMatricula"), Qt::Key_Escape); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        menus.clear();
        abre();
        EXPECT_EQ(menus, QList<bool>{false});
        EXPECT_EQ(foco(), c("CboMatricula"));
        EXPECT_EQ(abas()->currentIndex(), 0);
        EXPECT_FALSE(abas()->isTabEnabled(1));
        EXPECT_FALSE(c("CmdGravaPermissao")->isEnabled());
        // The profile list is expected to offer six entries when the form opens.
        EXPECT_EQ(c<QComboBox>("CboPerfil")->count(), 6);
        caso.fecha();
        processa();
        EXPECT_TRUE(form.isNull());
        EXPECT_EQ(menus, (QList<bool>{false, true}));
    }

    // With a code in the box, Escape does nothing and cancelling clears.
    insereUsuario(QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("1"));
    abre();
    // With a code typed, Escape no longer closes the form, and Cancel clears it instead of closing
    // it; its caption then goes back to Sair and the form stays open.
    codigo(QStringLiteral("ANA"));
    EXPECT_EQ(c<QPushButton>("CmdCancela")->text(), QStringLiteral("&Cancela"));
    Tecla(c("CboMatricula"), Qt::Key_Escape);
    EXPECT_FALSE(form.isNull());
    clica("CmdCancela");
    EXPECT_FALSE(form.isNull());
    EXPECT_EQ(c<QComboBox>("CboMatricula")->currentText(), QString());
    EXPECT_EQ(c<QLineEdit>("TxtNome")->text(), QString());
    EXPECT_EQ(c<QPushButton>("CmdCancela")->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(c<QLabel>("LblconfSenha")->text(), QStringLiteral("Confime a senha:"));
}

TEST_F(Usuarios, CaixaDoCodigoOnzeCaracteresSemAspasCompletadaDaLista) {
    insereUsuario(QStringLiteral("MARIANA"), QStringLiteral("MARIANA"), QStringLiteral("1"));
    abre();
    // The list holds the one user inserted above.
    auto* cbo = c<QComboBox>("CboMatricula");
    EXPECT_EQ(cbo->count(), 1);
    cbo->setFocus();
    // Thirteen letters are typed, but the box keeps only eleven, upper-cased. Backspace then
    // removes one of them.
    Digita(cbo, QStringLiteral("abcdefghijklm"));
    EXPECT_EQ(cbo->currentText(), QStringLiteral("ABCDEFGHIJK"));
    Tecla(cbo, Qt::Key_Backspace);
    EXPECT_EQ(cbo->currentText(), QStringLiteral("ABCDEFGHIJ"));

    cbo->clearEditText();
    // Single and double quote marks are dropped as they are typed, so "o'n\"x" becomes "ONX".
    Digita(cbo, QStringLiteral("o'n\"x"));
    EXPECT_EQ(cbo->currentText(), QStringLiteral("ONX"));

    cbo->clearEditText();
    // Typing "m" completes to the only listed code starting with it.
    Digita(cbo, QStringLiteral("m"));
    EXPECT_EQ(cbo->currentText(), QStringLiteral("MARIANA"));
}

TEST_F(Usuarios, NovoUsuarioGravadoComDireitosPadraoETelaLimpa) {
    abre();
    codigo(QStringLiteral("joao"));
    // The typed code is upper-cased. A code with no stored user puts the form into inclusion, with
    // the rights page disabled.
    EXPECT_EQ(c<QComboBox>("CboMatricula")->currentText(), QStringLiteral("JOAO"));
    EXPECT_EQ(modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_FALSE(abas()->isTabEnabled(1));
    EXPECT_EQ(c<QPushButton>("CmdCancela")->text(), QStringLiteral("&Cancela"));

    preenche("TxtNome", QStringLiteral("joão d'ávila"));
    // The name is upper-cased with its accents and its apostrophe kept.
    EXPECT_EQ(c<QLineEdit>("TxtNome")->text(), QStringLiteral("JOÃO D'ÁVILA"));  // quote marks stay
    preenche("TxtLocalTrabalho", QStringLiteral("tesouraria"));
    preenche("TxtTelefone", QStringLiteral("3333-1234"));
    // Typing a password and tabbing out reveals the confirmation box and moves the focus into it.
    preenche("TxtSenha", QStringLiteral("ab1"));
    // A new user's password is confirmed.
    EXPECT_TRUE(c("TxtConfSenha")->isVisible());
    EXPECT_TRUE(c("LblconfSenha")->isVisible());
    EXPECT_EQ(foco(), c("TxtConfSenha"));
    // The confirmation "AB1" is accepted for the typed "ab1", and the stored password below is
    // CodificaSenha("AB1").
    preenche("TxtConfSenha", QStringLiteral("AB1"));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());
    marca("ChkAtivo", true);
    // The money boxes format to two decimals with a comma: "2,5" becomes "2,50" and "1.234,567"
    // rounds to "1.234,57". They are stored with a point, for example 1234.57.
    preenche("MskPercDescPrincipal", QStringLiteral("10,00"));
    preenche("MskPercDescJuros", QStringLiteral("2,5"));
    EXPECT_EQ(c<QLineEdit>("MskPercDescJuros")->text(), QStringLiteral("2,50"));
    preenche("MskTetoDesconto", QStringLiteral("1.234,567"));
    EXPECT_EQ(c<QLineEdit>("MskTetoDesconto")->text(), QStringLiteral("1.234,57"));
    clica("CmdInclui");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());

    // Boxes left empty are stored as 0.00. The creator is the administrator's NomeUsuario, the
    // start date is today and the user is not an administrator.
    EXPECT_EQ(valor(QStringLiteral("select CONCAT_WS('|', Nome, LocalTrabalho, Telefones, Ativo, Admin, cadastrado_por, "
                                   "datainicio, PercDescPrincipal, PercDescMulta, PercDescJuros, PercDescAtualizacao, "
                                   "TetoDescontoReais) from TbUsuario where Usuario = 'JOAO'")),
              QStringLiteral("JOÃO D'ÁVILA|TESOURARIA|3333-1234|1|0|ADMINISTRADOR DO SISTEMA|%1|10.00|0.00|2.50|0.00|"
                             "1234.57")
                  .arg(QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_EQ(valor(QStringLiteral("select Senha from TbUsuario where Usuario = 'JOAO'")), CodificaSenha("AB1"));
    // One row per registered form: may open, nothing else.
    const int registrados = conta(QStringLiteral("select count(*) from TbFormularios"));
    // Saving a new user writes one rights row per registered form, allowing only opening.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbAlcada where Usuario = 'JOAO'")), registrados);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbAlcada where Usuario = 'JOAO' and CONCAT(Acessar, Incluir, "
                                   "Alterar, Excluir, Imprimir, Outro) = '100000'")),
              registrados);

    // The form is clear and ready for the next code, which the list now offers.
    EXPECT_EQ(c<QComboBox>("CboMatricula")->currentText(), QString());
    EXPECT_EQ(c<QComboBox>("CboMatricula")->findText(QStringLiteral("JOAO")), 0);
    for (const char* caixa : {"TxtNome", "TxtSenha", "TxtConfSenha", "MskPercDescPrincipal", "MskTetoDesconto"})
        EXPECT_EQ(c<QLineEdit>(caixa)->text(), QString()) << caixa;
    EXPECT_FALSE(c<QCheckBox>("ChkAtivo")->isChecked());
    EXPECT_EQ(abas()->currentIndex(), 0);
    EXPECT_EQ(foco(), c("CboMatricula"));
    EXPECT_FALSE(c("TxtConfSenha")->isVisible());
    EXPECT_EQ(c<QLabel>("LblconfSenha")->text(), QStringLiteral("Confime a senha:"));
}

// Loads an existing user: the phone is trimmed, the password is shown as it was before
// CodificaSenha, 5 is shown as "5,00" and a null discount as an empty box.
TEST_F(Usuarios, UsuarioExistenteCarregadoEGravadoSemMudarQuemCriou) {
    insereUsuario(QStringLiteral("ANA"), QStringLiteral("ANA LIMA"), QStringLiteral("XY9"));
    TestDb::executa(QStringLiteral("update TbUsuario set Telefones = '  999  ', PercDescMulta = 5 where Usuario = 'ANA'"));
    abre();
    codigo(QStringLiteral("ana"));
    EXPECT_EQ(modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(c<QLineEdit>("TxtNome")->text(), QStringLiteral("ANA LIMA"));
    EXPECT_EQ(c<QLineEdit>("TxtTelefone")->text(), QStringLiteral("999"));
    EXPECT_EQ(c<QLineEdit>("TxtSenha")->text(), QStringLiteral("XY9"));
    EXPECT_TRUE(c<QCheckBox>("ChkAtivo")->isChecked());
    EXPECT_EQ(c<QLineEdit>("MskPercDescMulta")->text(), QStringLiteral("5,00"));
    EXPECT_EQ(c<QLineEdit>("MskPercDescPrincipal")->text(), QString());  // null
    EXPECT_TRUE(abas()->isTabEnabled(1));
    // Loading created the user's rows and shows them.
    EXPECT_EQ(linhasGrade(), conta(QStringLiteral("select count(*) from TbFormularios")));
    // Columns are description, open, include, alter, delete, print, internal name and lastly
    // other, as "Sim" or "Não".
    EXPECT_EQ(linhaGrade(QStringLiteral("FrmTbDistrito")),
              QStringLiteral("Tabela de Distritos|Sim|Não|Não|Não|Não|FRMTBDISTRITO|Não"));

    // An unchanged password asks for no confirmation.
    c("TxtSenha")->setFocus();
    // Leaving the password box without changing it does not show the confirmation.
    Tecla(c("TxtSenha"), Qt::Key_Tab);
    EXPECT_FALSE(c("TxtConfSenha")->isVisible());
    preenche("TxtNome", QStringLiteral("ana lima souza"));
    clica("CmdInclui");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());
    // The save keeps the creator and start date of the insert. The null main discount becomes
    // 0.00, the password is unchanged and no second user is created.
    EXPECT_EQ(valor(QStringLiteral("select CONCAT_WS('|', Nome, Telefones, cadastrado_por, datainicio, "
                                   "PercDescPrincipal, PercDescMulta, Senha) from TbUsuario where Usuario = 'ANA'")),
              QStringLiteral("ANA LIMA SOUZA|999|OUTRO|2020-01-02|0.00|5.00|") + CodificaSenha("XY9"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbUsuario")), 1);

    // Another code loaded over it replaces every field.
    codigo(QStringLiteral("ANA"));
    // Loading a code and then typing a new one clears every field, switches to inclusion and
    // disables the rights page again.
    codigo(QStringLiteral("NOVO"));
    EXPECT_EQ(modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(c<QLineEdit>("TxtNome")->text(), QString());
    EXPECT_EQ(c<QLineEdit>("TxtSenha")->text(), QString());
    EXPECT_FALSE(abas()->isTabEnabled(1));
}

TEST_F(Usuarios, SenhaAlteradaPrecisaDaConfirmacaoIgual) {
    insereUsuario(QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("OLD"));
    abre();
    codigo(QStringLiteral("ANA"));
    preenche("TxtSenha", QStringLiteral("NOVA"));
    // A changed password moves the focus to the confirmation.
    EXPECT_EQ(foco(), c("TxtConfSenha"));
    preenche("TxtConfSenha", QStringLiteral("NOVX"));
    // A different confirmation shows "Senha incorreta!" with an exclamation icon and no title,
    // returns the focus to the password and keeps both texts.
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto, QStringLiteral("Senha incorreta!"));
    EXPECT_EQ(msg.mostradas[0].icone(), int(vbExclamation));
    EXPECT_TRUE(msg.mostradas[0].titulo.isEmpty());
    EXPECT_EQ(foco(), c("TxtSenha"));
    EXPECT_EQ(c<QLineEdit>("TxtSenha")->text(), QStringLiteral("NOVA"));
    EXPECT_EQ(c<QLineEdit>("TxtConfSenha")->text(), QStringLiteral("NOVX"));

    // Saved straight away, the unconfirmed password is refused and nothing is written.
    msg.limpa();
    // Saving with the mismatch still in place is refused with the same message; the stored
    // password and the loaded code stay.
    clica("CmdInclui");
    EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("Senha incorreta!")});
    EXPECT_EQ(valor(QStringLiteral("select Senha from TbUsuario where Usuario = 'ANA'")), CodificaSenha("OLD"));
    EXPECT_EQ(c<QComboBox>("CboMatricula")->currentText(), QStringLiteral("ANA"));

    msg.limpa();
    // With a matching confirmation the save goes through and stores the new password.
    preenche("TxtConfSenha", QStringLiteral("NOVA"));
    clica("CmdInclui");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());
    EXPECT_EQ(valor(QStringLiteral("select Senha from TbUsuario where Usuario = 'ANA'")), CodificaSenha("NOVA"));
}

TEST_F(Usuarios, GravacaoRecusadaOuFalhaMantemATelaENaoCriaDireitos) {
    insereUsuario(QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("1"));
    struct Caso {
        const char* nome;
        QString codigo;
        std::function<void()> antes;
        QString mensagem;
    };
    // Two cases are refused for the exercise, one for an inclusion and one for an alteration. In
    // the third, another row with the same code is inserted after the form took it as new, so the
    // database rejects the insert.
    const Caso casos[] = {
        {"inclusão noutro exercício", QStringLiteral("ZECA"), [] { ExercicioAtual = QStringLiteral("2001"); },
         QStringLiteral("ADMINISTRADOR DO SISTEMA\nVocê não tem permissão para inclusão nesta tabela.")},
        {"alteração noutro exercício", QStringLiteral("ANA"), [] { ExercicioAtual = QStringLiteral("2001"); },
         QStringLiteral("ADMINISTRADOR DO SISTEMA\nVocê não tem permissão para alteração nesta tabela.")},
        {"código gravado por outra estação", QStringLiteral("ZECA"),
         [] { insereUsuario(QStringLiteral("ZECA"), QStringLiteral("OUTRO ZECA"), QStringLiteral("2")); },
         QStringLiteral("Messagem do Banco de Dados: ")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        administrador();
        // Each pass starts with no ZECA, no rights rows, no messages and the administrator in the
        // current exercise.
        TestDb::executa(QStringLiteral("delete from TbUsuario where Usuario = 'ZECA'"));
        TestDb::limpa({QStringLiteral("TbAlcada")});
        msg.limpa();
        abre();
        codigo(caso.codigo);
        // The mode is recorded before saving, so a failed save can be shown to leave it unchanged.
        const ModoEdicao modo = modoEdicao();
        preenche("TxtNome", QStringLiteral("NOME DIGITADO"));
        preenche("TxtTelefone", QStringLiteral("1234"));
        // antes runs after typing and before saving, so the exercise or the competing row changes
        // between loading and saving.
        caso.antes();
        clica("CmdInclui");
        ASSERT_EQ(msg.mostradas.size(), 1);
        EXPECT_TRUE(msg.ultima().startsWith(caso.mensagem)) << qPrintable(msg.ultima());
        // Nothing written, no rights for the code, and what was typed is still there.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TbUsuario where Nome = 'NOME DIGITADO'")), 0);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TbAlcada where Usuario = 'ZECA'")), 0);
        EXPECT_EQ(c<QComboBox>("CboMatricula")->currentText(), caso.codigo);
        EXPECT_EQ(c<QLineEdit>("TxtNome")->text(), QStringLiteral("NOME DIGITADO"));
        EXPECT_EQ(c<QLineEdit>("TxtTelefone")->text(), QStringLiteral("1234"));
        EXPECT_EQ(modoEdicao(), modo);
        EXPECT_EQ(c<QComboBox>("CboMatricula")->findText(QStringLiteral("ZECA")), -1);

        // Back in the current exercise the same screen saves.
        if (ExercicioAtual != hoje()) {
            ExercicioAtual = hoje();
            msg.limpa();
            clica("CmdInclui");
            EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());
            EXPECT_EQ(conta(QStringLiteral("select count(*) from TbUsuario where Nome = 'NOME DIGITADO'")), 1);
            TestDb::executa(QStringLiteral("update TbUsuario set Nome = 'ANA' where Usuario = 'ANA'"));
        }
        form->close();
        processa();
    }
}

TEST_F(Usuarios, GradeMostraEGravaOsDireitosDeUmFormulario) {
    insereUsuario(QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("1"));
    // A right of a form no longer registered is not shown.
    TestDb::executa(QStringLiteral("insert into TbAlcada values ('ANA', 'FrmExtinto', '1', '1', '1', '1', '1', '1')"));
    abre();
    codigo(QStringLiteral("ANA"));
    EXPECT_EQ(linhaGrade(QStringLiteral("FrmExtinto")), QStringLiteral("<nenhuma>"));
    // The save button for rights stays disabled until a grid line is chosen.
    EXPECT_FALSE(c("CmdGravaPermissao")->isEnabled());

    // Choosing a line fills the description, the upper-cased internal name and the six check boxes
    // from that row.
    ASSERT_TRUE(escolhe(QStringLiteral("FrmTbDistrito")));
    EXPECT_EQ(c<QLabel>("LblFormulario")->text(), QStringLiteral("Tabela de Distritos"));
    EXPECT_EQ(c<QLabel>("LblCodForm")->text(), QStringLiteral("FRMTBDISTRITO"));
    EXPECT_TRUE(c<QCheckBox>("ChkAcessar")->isChecked());
    EXPECT_FALSE(c<QCheckBox>("ChkIncluir")->isChecked());
    EXPECT_TRUE(c("CmdGravaPermissao")->isEnabled());

    marca("ChkIncluir", true);
    marca("ChkExcluir", true);
    marca("ChkOutro", true);
    clica("CmdGravaPermissao");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());
    // Saving writes the boxes in the order open, include, alter, delete, print, other: "110101".
    // The grid line then shows the same rights.
    EXPECT_EQ(direitos(QStringLiteral("ANA"), QStringLiteral("FrmTbDistrito")), QStringLiteral("110101"));
    EXPECT_EQ(linhaGrade(QStringLiteral("FrmTbDistrito")),
              QStringLiteral("Tabela de Distritos|Sim|Sim|Não|Sim|Não|FRMTBDISTRITO|Sim"));
    // After saving, the detail area is cleared and the button is disabled again.
    EXPECT_FALSE(c("CmdGravaPermissao")->isEnabled());
    EXPECT_FALSE(c<QCheckBox>("ChkIncluir")->isChecked());
    EXPECT_EQ(c<QLabel>("LblFormulario")->text(), QString());

    // Everything withdrawn shows "Não" in all six columns.
    ASSERT_TRUE(escolhe(QStringLiteral("FrmTbDistrito")));
    EXPECT_TRUE(c<QCheckBox>("ChkExcluir")->isChecked());
    for (const char* b : {"ChkAcessar", "ChkIncluir", "ChkAlterar", "ChkExcluir", "ChkImprimir", "ChkOutro"}) marca(b, false);
    clica("CmdGravaPermissao");
    EXPECT_EQ(linhaGrade(QStringLiteral("FrmTbDistrito")),
              QStringLiteral("Tabela de Distritos|Não|Não|Não|Não|Não|FRMTBDISTRITO|Não"));
    // Other forms kept theirs.
    EXPECT_EQ(direitos(QStringLiteral("ANA"), QStringLiteral("FrmTbSetor")), QStringLiteral("100000"));

    // The unrestricted user has no rows and an empty grid.
    insereUsuario(QStringLiteral("admin"), QStringLiteral("ADMINISTRADOR"), QStringLiteral("1"));
    codigo(QStringLiteral("ADMIN"));
    EXPECT_EQ(modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(linhasGrade(), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbAlcada where Usuario = 'ADMIN'")), 0);
}

TEST_F(Usuarios, PerfilAplicadoAoUsuarioCarregado) {
    insereUsuario(QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("1"));
    abre();
    codigo(QStringLiteral("ANA"));
    // A right given by hand on a form the profile does not list stays.
    TestDb::executa(QStringLiteral("update TbAlcada set Excluir = '1' where Usuario = 'ANA' and NomeForm = 'FrmTbSetor'"));

    auto* perfil = c<QComboBox>("CboPerfil");
    perfil->setCurrentIndex(perfil->findText(QStringLiteral("ARRECADAÇÃO")));
    // With no answer scripted the question is answered No. The question text, its Yes/No question
    // style and its title are checked, and the rights and the chosen profile stay as they were.
    clica("CmdAplicarPerfil");  // answered No
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto, QStringLiteral("Confirma a aplicação do perfil ARRECADAÇÃO"));
    EXPECT_EQ(msg.mostradas[0].estilo, int(vbYesNo | vbQuestion));
    EXPECT_EQ(msg.mostradas[0].titulo, QStringLiteral("Aplica Perfil à usuário"));
    EXPECT_EQ(direitos(QStringLiteral("ANA"), QStringLiteral("FrmBaixaManual")), QStringLiteral("100000"));
    EXPECT_EQ(perfil->currentText(), QStringLiteral("ARRECADAÇÃO"));

    // Applying the profile twice must leave the same rights. After each application the profile
    // box is cleared.
    for (int vez = 0; vez < 2; ++vez) {
        msg.limpa();
        msg.responde({vbYes});
        perfil->setCurrentIndex(perfil->findText(QStringLiteral("ARRECADAÇÃO")));
        clica("CmdAplicarPerfil");
        EXPECT_EQ(msg.mostradas.size(), 1);
        EXPECT_EQ(direitos(QStringLiteral("ANA"), QStringLiteral("FrmBaixaManual")), QStringLiteral("111110"));
        EXPECT_EQ(direitos(QStringLiteral("ANA"), QStringLiteral("FrmTbConta")), QStringLiteral("111010"));
        EXPECT_EQ(direitos(QStringLiteral("ANA"), QStringLiteral("FrmImpDam")), QStringLiteral("100010"));
        // "100100" is the default open right plus the delete given by hand, since this profile
        // leaves that form alone.
        EXPECT_EQ(direitos(QStringLiteral("ANA"), QStringLiteral("FrmTbSetor")), QStringLiteral("100100"));
        EXPECT_EQ(linhaGrade(QStringLiteral("FrmBaixaManual")),
                  QStringLiteral("Baixa Manual de Documentos de Arrecadação|Sim|Sim|Sim|Sim|Sim|FRMBAIXAMANUAL|Não"));
        EXPECT_EQ(perfil->currentText(), QString());
    }

    // A later profile changes only the forms it lists.
    msg.limpa();
    msg.responde({vbYes});
    perfil->setCurrentIndex(perfil->findText(QStringLiteral("CADASTRO IMOBILIÁRIO")));
    clica("CmdAplicarPerfil");
    // The second profile sets its own forms, FrmTbSetor to "111110" among them. Forms only the
    // first profile set, such as FrmImpDam and FrmBaixaManual, keep their values.
    EXPECT_EQ(direitos(QStringLiteral("ANA"), QStringLiteral("FrmTbZoneamentoAuto")), QStringLiteral("100000"));
    EXPECT_EQ(direitos(QStringLiteral("ANA"), QStringLiteral("FrmTbSetor")), QStringLiteral("111110"));
    EXPECT_EQ(direitos(QStringLiteral("ANA"), QStringLiteral("FrmImpDam")), QStringLiteral("100010"));
    EXPECT_EQ(direitos(QStringLiteral("ANA"), QStringLiteral("FrmBaixaManual")), QStringLiteral("111110"));

    // No profile chosen: a missing row is completed and nothing else changes.
    TestDb::executa(QStringLiteral("delete from TbAlcada where Usuario = 'ANA' and NomeForm = 'FrmTbLote'"));
    msg.limpa();
    msg.responde({vbYes});
    // With no profile chosen, the question ends with an empty name. Saying Yes only recreates the
    // deleted row with open-only rights.
    clica("CmdAplicarPerfil");
    EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("Confirma a aplicação do perfil ")});
    EXPECT_EQ(direitos(QStringLiteral("ANA"), QStringLiteral("FrmTbLote")), QStringLiteral("100000"));
    EXPECT_EQ(direitos(QStringLiteral("ANA"), QStringLiteral("FrmTbSetor")), QStringLiteral("111110"));
}

TEST_F(Usuarios, PerfilSemUsuarioGravadoNaoCriaDireitos) {
    abre();
    auto* perfil = c<QComboBox>("CboPerfil");
    // Before any code, and for a code not yet saved.
    for (const QString& cod : {QString(), QStringLiteral("NOVATO")}) {
        SCOPED_TRACE(qPrintable(cod));
        if (!cod.isEmpty()) codigo(cod);
        msg.limpa();
        msg.responde({vbYes});
        perfil->setCurrentIndex(perfil->findText(QStringLiteral("AUDITORIA")));
        clica("CmdAplicarPerfil");
        EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("Escolha um usuário já gravado para aplicar o perfil.")});
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TbAlcada")), 0);
    }
    // Nor after the cancel button emptied the code of a loaded user.
    insereUsuario(QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("1"));
    codigo(QStringLiteral("ANA"));
    // Cancel empties the code of the loaded user, so the next application is refused the same way.
    clica("CmdCancela");
    TestDb::limpa({QStringLiteral("TbAlcada")});
    msg.limpa();
    clica("CmdAplicarPerfil");
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbAlcada")), 0);
    EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("Escolha um usuário já gravado para aplicar o perfil.")});

    // The profiles' names as the list offers them.
    EXPECT_EQ(Perfis::NomesPerfis(),
              (QStringList{QStringLiteral("ARRECADAÇÃO"), QStringLiteral("ATENDIMENTO GERAL"), QStringLiteral("AUDITORIA"),
                           QStringLiteral("CADASTRO ECONÔMICO"), QStringLiteral("CADASTRO IMOBILIÁRIO"),
                           QStringLiteral("DÍVIDA ATIVA")}));
    // Perfil finds a profile regardless of case, accented letters included, and finds nothing for
    // a name not in the list.
    EXPECT_TRUE(Perfis::Perfil(QStringLiteral("dívida ativa")));
    EXPECT_FALSE(Perfis::Perfil(QStringLiteral("OUTRO")));
}

TEST_F(Usuarios, EnterETabPercorremAsTresPaginas) {
    insereUsuario(QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("1"));
    abre();
    codigo(QStringLiteral("ANA"));
    // Loading the user puts the focus in the name. Return moves it on as Tab would.
    EXPECT_EQ(foco(), c("TxtNome"));
    Tecla(c("TxtNome"), Qt::Key_Return);
    EXPECT_EQ(foco(), c("TxtLocalTrabalho"));
    c("CboPerfil")->setFocus();
    Tecla(c("CboPerfil"), Qt::Key_Return);
    EXPECT_EQ(foco(), c("CmdAplicarPerfil"));
    // A loaded user: the rights page comes next.
    Tecla(c("CmdAplicarPerfil"), Qt::Key_Tab);
    EXPECT_EQ(abas()->currentIndex(), 1);
    EXPECT_EQ(foco(), c("DtGridAlcada"));
    Tecla(c("DtGridAlcada"), Qt::Key_Tab);
    EXPECT_EQ(foco(), c("ChkAcessar"));
    // The button is enabled by hand because it is disabled without a chosen line, and a disabled
    // widget cannot take the focus.
    c("CmdGravaPermissao")->setEnabled(true);
    c("CmdGravaPermissao")->setFocus();
    Tecla(c("CmdGravaPermissao"), Qt::Key_Tab);
    // Tab from the rights button moves to the third page and its first discount box.
    EXPECT_EQ(abas()->currentIndex(), 2);
    EXPECT_EQ(foco(), c("MskPercDescPrincipal"));
    c("MskTetoDesconto")->setFocus();
    Tecla(c("MskTetoDesconto"), Qt::Key_Return);
    EXPECT_EQ(foco(), c("CmdInclui"));
    // Backwards too.
    Tecla(c("CmdInclui"), Qt::Key_Backtab);
    EXPECT_EQ(foco(), c("MskTetoDesconto"));

    // A new code: the rights page is passed over.
    codigo(QStringLiteral("NOVO"));
    c("CmdAplicarPerfil")->setFocus();
    Tecla(c("CmdAplicarPerfil"), Qt::Key_Tab);
    EXPECT_EQ(abas()->currentIndex(), 2);
    EXPECT_EQ(foco(), c("MskPercDescPrincipal"));
}

// A click on a tab shows its page and highlights that tab, wherever the focus
// was: in a box of the first page, in the code box, in the grid.
TEST_F(Usuarios, CliqueNaAbaMostraEDestacaAMesmaPagina) {
    insereUsuario(QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("1"));
    abre();
    codigo(QStringLiteral("ANA"));
    QTabBar* barra = abas()->tabBar();
    // Clicks the centre of the tab's rectangle on the tab bar and lets the resulting events run.
    auto clicaAba = [&](int i) {
        QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(i).center());
        processa();
    };
    const struct {
        const char* focoAntes;
        int aba;
    } casos[] = {{"TxtNome", 1}, {"DtGridAlcada", 0}, {"TxtLocalTrabalho", 2}, {"MskPercDescPrincipal", 1},
                 {"CboMatricula", 1}, {"DtGridAlcada", 2}, {"MskTetoDesconto", 0}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.focoAntes);
        MostraPaginaDe(c(caso.focoAntes));
        c(caso.focoAntes)->setFocus();
        processa();
        clicaAba(caso.aba);
        EXPECT_EQ(barra->currentIndex(), caso.aba);
        EXPECT_EQ(abas()->currentIndex(), caso.aba);
        EXPECT_TRUE(abas()->widget(caso.aba)->isVisible());
        // The focus left a page that went away for the page shown; the
        // code box, above the pages, keeps it.
        if (abas()->isAncestorOf(c(caso.focoAntes))) {
            EXPECT_TRUE(abas()->widget(caso.aba)->isAncestorOf(foco())) << qPrintable(foco()->objectName());
        } else {
            EXPECT_EQ(foco(), c(caso.focoAntes));
        }
    }
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());
}

// ---------------------------------------------------------------------------

class UsuariosLogin : public Usuarios {
protected:
    // Logs in through the log-in form, as at the start or "Muda Operador".
    void loga(const QString& usuario, const QString& senha) {
        // Loads the log-in form, enters the code and password, and expects the form to be gone. A
        // failed ASSERT here only leaves this helper, so callers check the globals afterwards.
        login = Forms::carrega(QStringLiteral("FrmLogin"));
        ASSERT_TRUE(login);
        ASSERT_TRUE(ativa(login));
        entra(login, usuario, senha);
        processa();
        ASSERT_TRUE(login.isNull());
    }
    void TearDown() override {
        // The log-in form is closed if it is still open, before the base fixture closes the users
        // form.
        if (login) login->close();
        Usuarios::TearDown();
    }
    QPointer<QWidget> login;
};

TEST_F(UsuariosLogin, AdministradorCriaUsuarioQueEntraComOsDireitosDados) {
    // The first administrator, created by the first log-in.
    loga(QStringLiteral("ADM"), QStringLiteral("EAUPKB"));
    // The first log-in must leave an administrator in the current exercise. Its messages are
    // cleared before the users form is used.
    ASSERT_EQ(UsuarioAdmin, QStringLiteral("1"));
    ASSERT_EQ(ExercicioAtual, hoje());
    msg.limpa();

    abre();
    codigo(QStringLiteral("CARLOS"));
    preenche("TxtNome", QStringLiteral("CARLOS SILVA"));
    preenche("TxtSenha", QStringLiteral("PW1"));
    preenche("TxtConfSenha", QStringLiteral("PW1"));
    marca("ChkAtivo", true);
    clica("CmdInclui");
    ASSERT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());

    // The real-estate profile, then one form withdrawn and one widened by hand.
    codigo(QStringLiteral("CARLOS"));
    auto* perfil = c<QComboBox>("CboPerfil");
    perfil->setCurrentIndex(perfil->findText(QStringLiteral("CADASTRO IMOBILIÁRIO")));
    msg.responde({vbYes});
    clica("CmdAplicarPerfil");
    // Three rights are changed by hand after the profile: FrmCertidao loses every right,
    // FrmTbDistrito gains delete and FrmBackup loses only open.
    ASSERT_TRUE(escolhe(QStringLiteral("FrmCertidao")));
    for (const char* b : {"ChkAcessar", "ChkIncluir", "ChkAlterar", "ChkExcluir", "ChkImprimir", "ChkOutro"}) marca(b, false);
    clica("CmdGravaPermissao");
    ASSERT_TRUE(escolhe(QStringLiteral("FrmTbDistrito")));
    marca("ChkExcluir", true);
    clica("CmdGravaPermissao");
    ASSERT_TRUE(escolhe(QStringLiteral("FrmBackup")));
    marca("ChkAcessar", false);
    clica("CmdGravaPermissao");
    form->close();
    processa();

    // "Muda Operador": the new user logs in.
    msg.limpa();
    // Logging in as CARLOS is expected to make him the current, non-administrator user.
    loga(QStringLiteral("CARLOS"), QStringLiteral("PW1"));
    ASSERT_TRUE(UsuarioLogado);
    EXPECT_EQ(CodUsuario, QStringLiteral("CARLOS"));
    EXPECT_NE(UsuarioAdmin, QStringLiteral("1"));

    struct Caso {
        const char* form;
        const char* esperado;  // open, include, alter, delete, print, other
    };
    // Each expected string gives the six answers in the order open, include, alter, delete, print,
    // other.
    const Caso casos[] = {
        {"FrmTbDistrito", "110110"},  // the profile's 11001 and the delete given by hand
        {"FrmTbSetor", "111110"},
        {"FrmTbZoneamentoAuto", "100000"},
        {"FrmTbPessoa", "110010"},
        {"FrmTbConta", "100000"},     // registered under the menu's name: may open
        {"FrmUsuarios", "100000"},
        {"FrmCertidao", "000000"},    // withdrawn
        {"FrmBackup", "000000"},      // withdrawn
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.form);
        const QString f = QLatin1String(caso.form);
        msg.limpa();
        const QString obtido = QString::fromLatin1("%1%2%3%4%5%6")
                                   .arg(int(PermiteAcesso(f))).arg(int(PermiteIncluir(f)))
                                   .arg(int(PermiteAlterar(f))).arg(int(PermiteExcluir(f)))
                                   .arg(int(PermiteImprimir(f))).arg(int(PermiteOutro(f)));
        EXPECT_EQ(obtido, QLatin1String(caso.esperado));
        // A form he may not open answers every question with 0 and shows exactly one refusal with
        // his name. A form he may open answers with no message.
        if (caso.esperado[0] == '0')
            EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("CARLOS SILVA\nVocê não tem acesso a este formulário")});
        else
            EXPECT_TRUE(msg.mostradas.isEmpty());
    }
    // A routine the registry does not hold stays refused.
    msg.limpa();
    // A routine missing from the catalogue is refused with its own message, distinct from a
    // refused right.
    EXPECT_FALSE(PermiteAcesso(QStringLiteral("RotBCISemZona")));
    EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("CARLOS SILVA\nEste formulário não está cadastrado para você.")});

    // The administrator deactivates the user, who can no longer log in.
    msg.limpa();
    loga(QStringLiteral("ADM"), QStringLiteral("EAUPKB"));
    abre();
    codigo(QStringLiteral("CARLOS"));
    // The administrator clears the active box and saves, which stores '0' in Ativo.
    marca("ChkAtivo", false);
    clica("CmdInclui");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());
    EXPECT_EQ(valor(QStringLiteral("select Ativo from TbUsuario where Usuario = 'CARLOS'")), QStringLiteral("0"));
    form->close();
    processa();

    msg.limpa();
    login = Forms::carrega(QStringLiteral("FrmLogin"));
    ASSERT_TRUE(ativa(login));
    // Typing the code and password and then moving the focus to the exercise box triggers the
    // check. A deactivated user gets the warning, is not logged in, and cannot press OK.
    digita(login, QStringLiteral("TxtMatricula"), QStringLiteral("CARLOS"));
    digita(login, QStringLiteral("Txtsenha"), QStringLiteral("PW1"));
    foca(login, QStringLiteral("CboExercicio"));
    EXPECT_TRUE(msg.mostrou(QStringLiteral("Este usuário está desativado!")));
    EXPECT_FALSE(UsuarioLogado);
    EXPECT_FALSE(Forms::controle(login, QStringLiteral("CmdOk"))->isEnabled());
}

}  // namespace
