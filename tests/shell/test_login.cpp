/*
 * Tests of the log-in dialog "FrmLogin", driven through its controls against the test database.
 * Each case starts with an empty TbUsuario and reset log-in globals, registers users with
 * `usuario`, and opens the form without blocking. It then types and moves the focus with `digita`,
 * `foca`, `Digita` and `Tecla`. It checks the messages caught by `ScriptMensagens`, the globals
 * the dialog writes, which control holds the focus, and whether Ok is enabled. Order matters: the
 * code is looked up when focus leaves TxtMatricula, and the password is checked when focus leaves
 * Txtsenha. Ok is enabled only after an accepted password and an exercise that passes its box.
 */
#include "ApoioShell.h"
#include "core/Conexao.h"
#include "core/FormatoSql.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Senha.h"
#include "shell/Login.h"
#include "shell/Shell.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"
#include "support/Digita.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace ApoioShell;

namespace {

// Each test starts with no users, so opening the dialog takes the first-access path unless the
// test inserts rows before calling `abre`.
class Login : public ::testing::Test {
protected:
    void SetUp() override {
        RegistraFormsShell();
        TestDb::limpa({QStringLiteral("TbUsuario")});
        UsuarioLogado = false;
        // A non-empty exercise is set here so that a test can see the dialog clear it when it
        // opens.
        ExercicioAtual = QStringLiteral("1999");
        CodUsuario.clear();
        NomeOperador.clear();
    }
    // `processa` runs the pending events, so a form closed here or by a test is gone before the
    // next case; the tests check this through the `QPointer` becoming null.
    void TearDown() override {
        if (form) form->close();
        processa();
    }

    // A null `ativo` is written as SQL NULL, which lets a test cover a user whose Ativo column is
    // empty. The password is stored through `CodificaSenha`, the same form the tests compare
    // against. A null `senha` stores the encoding of an empty password.
    void usuario(const QString& codigo, const QString& nome, const QString& ativo, const QString& senha,
                 const QString& admin = QStringLiteral("0")) {
        TestDb::executa(QStringLiteral("INSERT INTO TbUsuario (Usuario, Nome, Ativo, Admin, Senha) VALUES (%1, %2, %3, "
                                       "%4, %5)")
                            .arg(Aspas(codigo), Aspas(nome), ativo.isNull() ? QStringLiteral("NULL") : Aspas(ativo),
                                 Aspas(admin), Aspas(CodificaSenha(senha))));
    }

    // Opens the log-in (not modal, so the test drives it) with the given
    // users already registered.
    void abre() {
        // Opening the form is itself a step under test: with no users it shows the two
        // first-access messages, and each opening clears the log-in state.
        form = Forms::carrega(QStringLiteral("FrmLogin"));
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(ativa(form));
    }
    template <class T = QWidget>
    T* c(const char* nome) { return Forms::controle<T>(form, QLatin1String(nome)); }
    // The focus is read from the application rather than from a control, so these checks only hold
    // while the form is the active window.
    QWidget* focado() const { return QApplication::focusWidget(); }

    ScriptMensagens msg;
    QPointer<QWidget> form;
};

// With an empty table, the first opening creates a single administrator and shows its password.
// The second opening finds that row and creates nothing.
TEST_F(Login, PrimeiroAcessoCriaOAdministradorUmaSoVez) {
    abre();
    ASSERT_EQ(msg.mostradas.size(), 2);
    EXPECT_EQ(msg.mostradas[0].texto, QStringLiteral("Este é o primeiro acesso com controle por usuário!!"));
    EXPECT_EQ(msg.mostradas[0].estilo, int(vbInformation));
    EXPECT_EQ(msg.mostradas[0].titulo, QStringLiteral("Acesso ao Sistema"));
    // The exact text fixes the password at EAUPKB, so the dialog gives the same password on every
    // first access.
    EXPECT_EQ(msg.mostradas[1].texto,
              QStringLiteral("Anote o usuário e senha abaixo. Entre no Menu Manutenção > Usuário e altere a senha do "
                             "Administrador\r\rUsuário: ADM\rSenha: EAUPKB"));
    Recordset rs(QStringLiteral("SELECT * FROM TbUsuario"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.texto(QStringLiteral("Usuario")), QStringLiteral("ADM"));
    EXPECT_EQ(rs.texto(QStringLiteral("Nome")), QStringLiteral("ADMINISTRADOR DO SISTEMA"));
    EXPECT_EQ(rs.texto(QStringLiteral("Ativo")), QStringLiteral("1"));
    EXPECT_EQ(rs.texto(QStringLiteral("Admin")), QStringLiteral("1"));
    // The stored value is the encoded form, not the plain password the message shows.
    EXPECT_EQ(rs.texto(QStringLiteral("Senha")), CodificaSenha(QStringLiteral("EAUPKB")));

    // The password the message shows gets in.
    entra(form, QStringLiteral("ADM"), QStringLiteral("EAUPKB"));
    EXPECT_TRUE(UsuarioLogado);
    EXPECT_EQ(CodUsuario, QStringLiteral("ADM"));
    EXPECT_EQ(UsuarioAdmin, QStringLiteral("1"));
    EXPECT_FALSE(msg.encerrou());
    processa();
    // A successful log-in closes the dialog by itself; the pointer is null once the events have
    // run.
    EXPECT_TRUE(form.isNull());

    msg.limpa();
    abre();
    // The table already has a user, so no first-access message is shown and no second row is
    // added.
    EXPECT_TRUE(msg.mostradas.isEmpty());
    EXPECT_EQ(Recordset(QStringLiteral("SELECT * FROM TbUsuario")).recordCount(), 1);
}

TEST_F(Login, CadaVezQueAbreLimpaOLoginEOfereceSeisExercicios) {
    usuario(QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("X"));
    UsuarioLogado = true;
    abre();
    EXPECT_FALSE(UsuarioLogado);
    EXPECT_TRUE(ExercicioAtual.isEmpty());
    auto* cbo = c<QComboBox>("CboExercicio");
    const int ano = QDate::currentDate().year();
    ASSERT_EQ(cbo->count(), 6);
    // The list holds the current year followed by the five before it, newest first: a year Y gives
    // Y, Y-1, down to Y-5.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(cbo->itemText(i), QString::number(ano - i));
    EXPECT_EQ(focado(), c("TxtMatricula"));
    // Ok stays disabled until a password has been accepted and an exercise has passed its box.
    EXPECT_FALSE(c("CmdOk")->isEnabled());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Acesso ao Sistema"));
}

TEST_F(Login, UsuarioNaoCadastradoVoltaAoCodigo) {
    usuario(QStringLiteral("ONEIL"), QStringLiteral("JOAO ONEIL"), QStringLiteral("1"), QStringLiteral("123"));
    abre();
    digita(form, QStringLiteral("TxtMatricula"), QStringLiteral("XYZ"));
    foca(form, QStringLiteral("Txtsenha"));
    // An unknown code empties the box and sends the focus back to it, so the user cannot move on
    // with it.
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto, QStringLiteral("Usuário não cadastrado!"));
    EXPECT_EQ(msg.mostradas[0].estilo, int(vbExclamation));
    EXPECT_EQ(msg.mostradas[0].titulo, QStringLiteral("Acesso ao Sistema"));
    EXPECT_TRUE(c<QLineEdit>("TxtMatricula")->text().isEmpty());
    EXPECT_EQ(focado(), c("TxtMatricula"));

    // An apostrophe typed in the code is dropped before the lookup.
    msg.limpa();
    // The lookup finds ONEIL, and the dialog shows the user's name both in the label and in the
    // window title.
    digita(form, QStringLiteral("TxtMatricula"), QStringLiteral("O'NEIL"));
    foca(form, QStringLiteral("Txtsenha"));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());
    EXPECT_EQ(CodUsuario, QStringLiteral("ONEIL"));
    EXPECT_EQ(c<QLabel>("LblUsuario")->text(), QStringLiteral("JOAO ONEIL"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("JOAO ONEIL"));

    // Leaving towards Sair looks nothing up.
    msg.limpa();
    digita(form, QStringLiteral("TxtMatricula"), QStringLiteral("NINGUEM"));
    // Leaving the code box towards Sair skips the lookup, so the user can always get out without a
    // message.
    foca(form, QStringLiteral("CmdSair"));
    EXPECT_TRUE(msg.mostradas.isEmpty());
}

TEST_F(Login, UsuarioDesativadoNaoEntraNemPelosBotoes) {
    // A refusal is expected both when Ativo is "0" and when it is NULL.
    for (const QString& ativo : {QStringLiteral("0"), QString()}) {
        SCOPED_TRACE(ativo.isNull() ? "Ativo nulo" : "Ativo 0");
        TestDb::limpa({QStringLiteral("TbUsuario")});
        usuario(QStringLiteral("BIA"), QStringLiteral("BEATRIZ "), ativo, QStringLiteral("SEGR"));
        msg.limpa();
        abre();
        digita(form, QStringLiteral("TxtMatricula"), QStringLiteral("BIA"));
        foca(form, QStringLiteral("Txtsenha"));
        ASSERT_EQ(msg.mostradas.size(), 1);
        EXPECT_EQ(msg.mostradas[0].texto, QStringLiteral("Este usuário está desativado!"));
        EXPECT_EQ(msg.mostradas[0].estilo, int(vbCritical));
        // The message title is the user's name exactly as stored, including its trailing space.
        EXPECT_EQ(msg.mostradas[0].titulo, QStringLiteral("BEATRIZ "));
        EXPECT_EQ(focado(), c("TxtMatricula"));
        EXPECT_EQ(c<QLineEdit>("TxtMatricula")->text(), QStringLiteral("BIA"));

        // Round by Sair to the password box, the right password typed: still refused.
        foca(form, QStringLiteral("CmdSair"));
        digita(form, QStringLiteral("Txtsenha"), QStringLiteral("SEGR"));
        foca(form, QStringLiteral("CboExercicio"));
        EXPECT_FALSE(UsuarioLogado);
        EXPECT_TRUE(msg.mostrou(QStringLiteral("Este usuário está desativado!")));
        EXPECT_FALSE(c("CmdOk")->isEnabled());
        form->close();
        processa();
    }
}

TEST_F(Login, SenhaInvalidaEBrancaSempreComparadaComoDigitada) {
    usuario(QStringLiteral("CAIO"), QStringLiteral("CAIO"), QStringLiteral("1"), QStringLiteral("ABC123"));
    usuario(QStringLiteral("LIVRE"), QStringLiteral("SEM SENHA"), QStringLiteral("1"), QString());
    abre();
    digita(form, QStringLiteral("TxtMatricula"), QStringLiteral("CAIO"));
    digita(form, QStringLiteral("Txtsenha"), QStringLiteral("ERRADA"));
    foca(form, QStringLiteral("CboExercicio"));
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto, QStringLiteral("Senha inválida!"));
    EXPECT_EQ(msg.mostradas[0].estilo, int(vbCritical));
    // An empty title is expected here, unlike the other messages, which carry the form title or
    // the user's name.
    EXPECT_TRUE(msg.mostradas[0].titulo.isEmpty());  // the program's title
    EXPECT_FALSE(UsuarioLogado);
    EXPECT_FALSE(c("CmdOk")->isEnabled());
    // After a wrong password the focus goes back to the code box, while the password text stays
    // where it was.
    EXPECT_EQ(focado(), c("TxtMatricula"));
    EXPECT_EQ(c<QLineEdit>("Txtsenha")->text(), QStringLiteral("ERRADA"));  // stays in its box

    // The user looked up again: the wrong password is still refused.
    msg.limpa();
    digita(form, QStringLiteral("TxtMatricula"), QStringLiteral("CAIO"));
    foca(form, QStringLiteral("Txtsenha"));
    foca(form, QStringLiteral("CboExercicio"));
    EXPECT_FALSE(UsuarioLogado);
    // Looking the same code up again does not let the wrong password through; the refusal comes
    // again when the password box is left.
    EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("Senha inválida!")});

    // A user whose password is blank gets in with the box empty.
    msg.limpa();
    digita(form, QStringLiteral("TxtMatricula"), QStringLiteral("LIVRE"));
    foca(form, QStringLiteral("Txtsenha"));
    foca(form, QStringLiteral("CboExercicio"));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());
    // The stored value is the encoding of an empty password, and it matches the empty box.
    EXPECT_TRUE(UsuarioLogado);
}

TEST_F(Login, SenhaAceitaDefineOUsuarioEOExercicio) {
    usuario(QStringLiteral("DORA"), QStringLiteral("DORA LIMA  "), QStringLiteral("1"), QStringLiteral("pw9"),
            QStringLiteral("1"));
    abre();
    // Typed in small letters: the log-in types capitals, so the stored "pw9" never matches.
    digita(form, QStringLiteral("TxtMatricula"), QStringLiteral("dora"));
    // Both boxes turn typed letters into capitals, as the next check on the password box also
    // shows.
    EXPECT_EQ(c<QLineEdit>("TxtMatricula")->text(), QStringLiteral("DORA"));
    digita(form, QStringLiteral("Txtsenha"), QStringLiteral("pw9"));
    EXPECT_EQ(c<QLineEdit>("Txtsenha")->text(), QStringLiteral("PW9"));
    foca(form, QStringLiteral("CboExercicio"));
    EXPECT_FALSE(UsuarioLogado);
    EXPECT_TRUE(msg.mostrou(QStringLiteral("Senha inválida!")));

    // The stored password is rewritten in capitals so that the capitalised typing can match it.
    TestDb::executa(QStringLiteral("UPDATE TbUsuario SET Senha = %1 WHERE Usuario = 'DORA'")
                        .arg(Aspas(CodificaSenha(QStringLiteral("PW9")))));
    msg.limpa();
    digita(form, QStringLiteral("TxtMatricula"), QStringLiteral("DORA"));
    digita(form, QStringLiteral("Txtsenha"), QStringLiteral("PW9"));
    foca(form, QStringLiteral("CboExercicio"));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());
    EXPECT_TRUE(UsuarioLogado);
    EXPECT_EQ(CodUsuario, QStringLiteral("DORA"));
    // `NomeUsuario` gets the trimmed name, while `NomeOperador` keeps the trailing spaces.
    EXPECT_EQ(NomeUsuario, QStringLiteral("DORA LIMA"));
    EXPECT_EQ(NomeOperador, QStringLiteral("DORA LIMA  "));  // the caption, untrimmed
    EXPECT_EQ(UsuarioAdmin, QStringLiteral("1"));
    EXPECT_EQ(c<QComboBox>("CboExercicio")->currentText(), QString::number(QDate::currentDate().year()));

    // Leaving the box refuses what is no number at all.
    for (const QString& ruim : {QStringLiteral("ABC"), QStringLiteral("20A5"), QString()}) {
        msg.limpa();
        digita(form, QStringLiteral("CboExercicio"), ruim);
        foca(form, QStringLiteral("CmdSair"));
        EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("Informe um exercício válido")}) << qPrintable(ruim);
        EXPECT_EQ(msg.mostradas.value(0).titulo, QStringLiteral("DORA LIMA  "));
        EXPECT_EQ(focado(), c("CboExercicio"));
    }
    // Any number passes there, also one that is no year; Ok asks for four
    // digits and keeps the dialog open.
    for (const QString& numero : {QStringLiteral("215"), QStringLiteral("20.5"), QStringLiteral("-2024")}) {
        msg.limpa();
        digita(form, QStringLiteral("CboExercicio"), numero);
        foca(form, QStringLiteral("CmdSair"));
        EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(numero) << ": " << qPrintable(msg.ultima());
        EXPECT_TRUE(c("CmdOk")->isEnabled()) << qPrintable(numero);
        EXPECT_EQ(focado(), c("CmdOk"));
        c<QPushButton>("CmdOk")->click();
        EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("Informe um exercício válido")}) << qPrintable(numero);
        EXPECT_EQ(focado(), c("CboExercicio"));
        EXPECT_TRUE(ExercicioAtual.isEmpty());
        EXPECT_FALSE(msg.encerrou());
        EXPECT_FALSE(form.isNull());
    }
    msg.limpa();
    // The surrounding spaces are trimmed in the box itself, leaving "2015", which Ok accepts; the
    // dialog then sets the exercise and closes.
    digita(form, QStringLiteral("CboExercicio"), QStringLiteral(" 2015 "));
    foca(form, QStringLiteral("CmdSair"));
    EXPECT_TRUE(msg.mostradas.isEmpty());
    EXPECT_EQ(c<QComboBox>("CboExercicio")->currentText(), QStringLiteral("2015"));
    EXPECT_TRUE(c("CmdOk")->isEnabled());
    EXPECT_EQ(focado(), c("CmdOk"));
    c<QPushButton>("CmdOk")->click();
    EXPECT_EQ(ExercicioAtual, QStringLiteral("2015"));
    EXPECT_TRUE(UsuarioLogado);
    EXPECT_FALSE(msg.encerrou());
    processa();
    EXPECT_TRUE(form.isNull());
}

// A year picked from the list leaves the box with it: Ok is enabled and
// takes the focus, by the mouse as by the keys in the open list; before a
// password is accepted the pick enables nothing.
TEST_F(Login, AnoEscolhidoNaListaHabilitaOOk) {
    usuario(QStringLiteral("GIL"), QStringLiteral("GIL"), QStringLiteral("1"), QStringLiteral("77"));
    const int ano = QDate::currentDate().year();
    abre();
    auto* cbo = c<QComboBox>("CboExercicio");
    // `escolhe` opens the list and picks row `linha`, either by a mouse click or by making it
    // current and pressing Return. In both cases the list must have closed afterwards.
    auto escolhe = [&](int linha, bool mouse) {
        cbo->setFocus();
        cbo->showPopup();
        QAbstractItemView* lista = cbo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lista->window()));
        const QModelIndex item = cbo->model()->index(linha, 0);
        if (mouse) {
            // The open list ignores a release that comes within a double-click's time of opening.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(item).center());
        } else {
            lista->setCurrentIndex(item);
            Tecla(lista, Qt::Key_Return);
        }
        processa();
        EXPECT_FALSE(lista->isVisible());
    };

    // Before the password: the pick shows no message and enables nothing.
    digita(form, QStringLiteral("TxtMatricula"), QStringLiteral("GIL"));
    // Row 3 is the current year minus 3. It shows in the box, but no password has been accepted
    // yet, so Ok stays disabled.
    escolhe(3, true);
    EXPECT_EQ(cbo->currentText(), QString::number(ano - 3));
    EXPECT_FALSE(c("CmdOk")->isEnabled());
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());

    // The same code and password are accepted again before each pick, so both ways of picking
    // start from a disabled Ok.
    for (const bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "teclas na lista");
        digita(form, QStringLiteral("TxtMatricula"), QStringLiteral("GIL"));
        digita(form, QStringLiteral("Txtsenha"), QStringLiteral("77"));
        foca(form, QStringLiteral("CboExercicio"));
        ASSERT_TRUE(UsuarioLogado);
        ASSERT_FALSE(c("CmdOk")->isEnabled());
        escolhe(2, mouse);
        EXPECT_EQ(cbo->currentText(), QString::number(ano - 2));
        EXPECT_TRUE(c("CmdOk")->isEnabled());
        EXPECT_EQ(focado(), c("CmdOk"));
        EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());
    }
    c<QPushButton>("CmdOk")->click();
    EXPECT_EQ(ExercicioAtual, QString::number(ano - 2));
    EXPECT_FALSE(msg.encerrou());
    processa();
    EXPECT_TRUE(form.isNull());
}

TEST_F(Login, SoComEnterDoCodigoAteOOk) {
    usuario(QStringLiteral("EVA"), QStringLiteral("EVA"), QStringLiteral("1"), QStringLiteral("K9"));
    abre();
    auto* codigo = c<QLineEdit>("TxtMatricula");
    codigo->setFocus();
    // The lower-case typing becomes "EVA" and "K9", which match the stored user and password.
    Digita(codigo, QStringLiteral("eva"));
    Tecla(codigo, Qt::Key_Return);
    Digita(c("Txtsenha"), QStringLiteral("k9"));
    Tecla(c("Txtsenha"), Qt::Key_Return);
    EXPECT_EQ(focado(), c("CboExercicio"));
    // Enter in the exercise box accepts the current year shown there and moves the focus to Ok.
    Tecla(c("CboExercicio"), Qt::Key_Return);
    ASSERT_EQ(focado(), c("CmdOk"));
    Tecla(c("CmdOk"), Qt::Key_Return);  // Enter on Ok confirms
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());
    EXPECT_TRUE(UsuarioLogado);
    EXPECT_EQ(ExercicioAtual, QString::number(QDate::currentDate().year()));
    EXPECT_FALSE(msg.encerrou());
    processa();
    EXPECT_TRUE(form.isNull());
}

// A new code after an accepted password withdraws the acceptance: the new user is looked up but is
// not logged in. A valid year then enables nothing.
TEST_F(Login, OutroCodigoDepoisDaSenhaAceitaRetiraOAceite) {
    usuario(QStringLiteral("EVA"), QStringLiteral("EVA"), QStringLiteral("1"), QStringLiteral("111"));
    usuario(QStringLiteral("RUI"), QStringLiteral("RUI"), QStringLiteral("1"), QStringLiteral("222"));
    abre();
    digita(form, QStringLiteral("TxtMatricula"), QStringLiteral("EVA"));
    digita(form, QStringLiteral("Txtsenha"), QStringLiteral("111"));
    foca(form, QStringLiteral("CboExercicio"));
    ASSERT_TRUE(UsuarioLogado);
    // Another code, and straight to the exercise without a password.
    digita(form, QStringLiteral("TxtMatricula"), QStringLiteral("RUI"));
    foca(form, QStringLiteral("CboExercicio"));
    EXPECT_FALSE(UsuarioLogado);
    EXPECT_EQ(CodUsuario, QStringLiteral("RUI"));
    digita(form, QStringLiteral("CboExercicio"), QStringLiteral("2020"));
    foca(form, QStringLiteral("CmdSair"));
    EXPECT_FALSE(c("CmdOk")->isEnabled());
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.ultima());
}

// Each way out after an accepted password ends the program with code 0, resets `UsuarioLogado` and
// removes the form.
TEST_F(Login, SemOkAposSenhaAceitaOProgramaTermina) {
    usuario(QStringLiteral("LEO"), QStringLiteral("LEO"), QStringLiteral("1"), QStringLiteral("9"));
    struct Caso { const char* nome; std::function<void(QWidget*)> sai; };
    const Caso casos[] = {
        {"caixa de fechar", [](QWidget* f) { f->close(); }},
        {"Sair", [](QWidget* f) { Forms::controle<QPushButton>(f, QStringLiteral("CmdSair"))->click(); }},
        {"Esc no código", [](QWidget* f) {
             Tecla(Forms::controle(f, QStringLiteral("TxtMatricula")), Qt::Key_Escape);
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        msg.limpa();
        abre();
        digita(form, QStringLiteral("TxtMatricula"), QStringLiteral("LEO"));
        digita(form, QStringLiteral("Txtsenha"), QStringLiteral("9"));
        foca(form, QStringLiteral("CboExercicio"));
        ASSERT_TRUE(UsuarioLogado);
        caso.sai(form);
        EXPECT_EQ(msg.encerramentos, QList<int>{0});
        EXPECT_FALSE(UsuarioLogado);
        processa();
        EXPECT_TRUE(form.isNull());
    }

    // Escape anywhere else does not leave.
    msg.limpa();
    abre();
    // Escape in the password or exercise box leaves the dialog open and does not end the program.
    Tecla(c("Txtsenha"), Qt::Key_Escape);
    Tecla(c("CboExercicio"), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(msg.encerrou());
}

TEST_F(Login, TecladoMaiusculasEnterELimites) {
    usuario(QStringLiteral("ZE"), QStringLiteral("ZE"), QStringLiteral("1"), QStringLiteral("1"));
    abre();
    auto* codigo = c<QLineEdit>("TxtMatricula");
    codigo->setFocus();
    // Of fourteen letters typed, only the first eleven are kept, in capitals.
    Digita(codigo, QStringLiteral("abcdefghijklmn"));
    EXPECT_EQ(codigo->text(), QStringLiteral("ABCDEFGHIJK"));  // at most 11
    Tecla(codigo, Qt::Key_Backspace);
    EXPECT_EQ(codigo->text(), QStringLiteral("ABCDEFGHIJ"));

    digita(form, QStringLiteral("TxtMatricula"), QStringLiteral("ze"));
    Tecla(codigo, Qt::Key_Return);  // Enter goes to the next control
    EXPECT_EQ(focado(), c("Txtsenha"));
    EXPECT_TRUE(form->isVisible());
    Digita(c("Txtsenha"), QStringLiteral("1234567"));
    // The password box keeps at most six characters.
    EXPECT_EQ(c<QLineEdit>("Txtsenha")->text(), QStringLiteral("123456"));

    // Leaving the password with no user code goes to Sair without a word.
    msg.limpa();
    // With the code emptied, leaving the password box sends the focus to Sair and looks nothing
    // up.
    digita(form, QStringLiteral("TxtMatricula"), QString());
    foca(form, QStringLiteral("Txtsenha"));
    foca(form, QStringLiteral("CboExercicio"));
    EXPECT_EQ(focado(), c("CmdSair"));
    EXPECT_TRUE(msg.mostradas.isEmpty());
}

TEST_F(Login, SenhaComCaracteresAcimaDe127VoltaDoBancoIgual) {
    // "~" and "Ç" encode above 127: the stored text must come back as written.
    usuario(QStringLiteral("TIL"), QStringLiteral("TIL"), QStringLiteral("1"), QStringLiteral("~~Ç~~"));
    // `ProcuraUsuario` returns the stored password as read back from the database. It must equal
    // the encoding made before the insert, or the comparison in the dialog would fail.
    const ::Login::Usuario u = ::Login::ProcuraUsuario(QStringLiteral("TIL"));
    ASSERT_TRUE(u.achado);
    EXPECT_EQ(u.senha, CodificaSenha(QStringLiteral("~~Ç~~")));
    abre();
    digita(form, QStringLiteral("TxtMatricula"), QStringLiteral("TIL"));
    digita(form, QStringLiteral("Txtsenha"), QStringLiteral("~~Ç~~"));
    foca(form, QStringLiteral("CboExercicio"));
    EXPECT_TRUE(UsuarioLogado) << qPrintable(msg.textos().join('|'));
}

}  // namespace
