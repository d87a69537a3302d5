#include "FrmLogin.h"

#include "Figuras.h"
#include "Login.h"
#include "Principal.h"
#include "core/Aparencia.h"
#include "core/Globals.h"
#include "core/JanelaPrincipal.h"
#include "core/Mensagens.h"
#include "core/Foco.h"
#include "ui_FrmLogin.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
const QString TituloLogin = QStringLiteral("Acesso ao Sistema");
}

FrmLogin::FrmLogin(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmLogin>()) {
    ui->setupUi(this);
    setModal(true);
    ui->PicCadeado->setPixmap(FiguraCadeado());
    CentralizaForm(this, 3300, 6300);
    AplicaCores(this);
    InstalaRealce(this);

    for (QWidget* w : {static_cast<QWidget*>(ui->TxtMatricula), static_cast<QWidget*>(ui->Txtsenha),
                       static_cast<QWidget*>(ui->CboExercicio), static_cast<QWidget*>(ui->CboExercicio->lineEdit()),
                       static_cast<QWidget*>(ui->CmdSair), static_cast<QWidget*>(ui->CmdOk)})
        w->installEventFilter(this);

    Foco::aoEntrar(ui->TxtMatricula, [this] { ui->CmdOk->setEnabled(false); });
    Foco::aoSair(ui->TxtMatricula, [this](QWidget* d) { saiUsuario(d); });
    Foco::aoSair(ui->Txtsenha, [this](QWidget* d) { saiSenha(d); });
    Foco::aoSair(ui->CboExercicio, [this](QWidget* d) { saiExercicio(d); });
    // A year picked from the list (by the mouse, or by the keys in the open
    // list) leaves the box with that year, as a year typed and left towards
    // a button does; a typed year is checked when the box is left.
    connect(ui->CboExercicio, &QComboBox::activated, this, [this] {
        SuspendeFoco guarda;
        saiExercicio(ui->CmdOk);
    });
    connect(ui->CmdOk, &QPushButton::clicked, this, &FrmLogin::confirma);
    connect(ui->CmdSair, &QPushButton::clicked, this, &FrmLogin::sai);

    primeiroAcesso();
}

FrmLogin::~FrmLogin() = default;

// The first run: with no user at all the administrator is created, and the
// user is told how to get in.
void FrmLogin::primeiroAcesso() {
    ErroBanco erro;
    switch (Login::ExisteUsuario(&erro)) {
    case Login::PrimeiroAcesso::JaExiste:
        return;
    case Login::PrimeiroAcesso::Criado:
        Mensagem(QStringLiteral("Este é o primeiro acesso com controle por usuário!!"), vbInformation, TituloLogin);
        Mensagem(QStringLiteral("Anote o usuário e senha abaixo. Entre no Menu Manutenção > Usuário e altere a senha do "
                                "Administrador") +
                     QStringLiteral("\r\r") + QStringLiteral("Usuário: ") + Login::UsuarioAdministrador() + '\r' +
                     QStringLiteral("Senha: ") + Login::SenhaPadraoAdministrador(),
                 vbInformation, TituloLogin);
        return;
    case Login::PrimeiroAcesso::Falhou:
        Mensagem(QStringLiteral("Não foi possível consultar os usuários do sistema:") + '\r' + erro.descricao,
                 vbCritical, TituloLogin);
        return;
    }
}

void FrmLogin::showEvent(QShowEvent* e) {
    Formulario::showEvent(e);
    if (mostrado_) return;
    mostrado_ = true;
    ExercicioAtual.clear();
    UsuarioLogado = false;
    ui->TxtMatricula->clear();
    ui->CboExercicio->clear();
    ui->CboExercicio->addItems(Login::Exercicios(QDate::currentDate()));
    ui->CboExercicio->setEditText(QString());
    ui->TxtMatricula->setFocus();
}

// Enter goes to the next control, and presses a button that has the focus
// (the clerk who reaches Ok by Enter logs in with Enter, as on the register
// forms); letters are typed in capitals; Escape leaves only from the user
// code box (and so ends the program).
bool FrmLogin::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (auto* b = qobject_cast<QPushButton*>(o)) {
                if (b->isEnabled()) b->click();
            } else {
                focusNextChild();
            }
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            if (o == ui->TxtMatricula) close();
            return true;
        }
        const QString maiusculas = k->text().toUpper();
        if (!k->text().isEmpty() && maiusculas != k->text()) {
            QKeyEvent novo(QEvent::KeyPress, k->key(), k->modifiers(), maiusculas, k->isAutoRepeat(), k->count());
            QCoreApplication::sendEvent(o, &novo);
            return true;
        }
    }
    return Formulario::eventFilter(o, e);
}

// A new lookup resets the password and the exercise, and withdraws a
// password accepted for the previous code.
bool FrmLogin::procuraUsuario() {
    RealcaTexto(ui->TxtMatricula, false);
    ui->CmdOk->setEnabled(false);
    UsuarioLogado = false;
    codigoAchado_.clear();
    QString codigo = ui->TxtMatricula->text();
    codigo.remove('\'');

    ErroBanco erro;
    const Login::Usuario u = Login::ProcuraUsuario(codigo, &erro);
    if (erro.falhou()) {
        Mensagem(erro.descricao, vbCritical, windowTitle());
        ui->TxtMatricula->setFocus();
        return false;
    }
    if (!u.achado) {
        Mensagem(QStringLiteral("Usuário não cadastrado!"), vbExclamation, windowTitle());
        ui->TxtMatricula->clear();
        ui->TxtMatricula->setFocus();
        return false;
    }
    setWindowTitle(u.nome);
    ui->LblUsuario->setText(u.nome);
    Login::DefineUsuario(u);
    ui->Txtsenha->clear();
    ui->CboExercicio->setEditText(QString());
    if (u.ativo) {
        EscrevePainelStatus(3, TextoPainelUsuario(CodUsuario));
        codigoAchado_ = codigo;
        senhaGravada_ = u.senha;
        return true;
    }
    Mensagem(QStringLiteral("Este usuário está desativado!"), vbCritical, windowTitle());
    ui->TxtMatricula->setFocus();
    return false;
}

void FrmLogin::saiUsuario(QWidget* destino) {
    if (destino == ui->CmdSair || ui->TxtMatricula->text().isEmpty()) return;
    procuraUsuario();
}

void FrmLogin::saiSenha(QWidget* destino) {
    if (destino == ui->TxtMatricula) return;
    if (ui->TxtMatricula->text().isEmpty()) {
        ui->CmdSair->setFocus();
        return;
    }
    QString codigo = ui->TxtMatricula->text();
    codigo.remove('\'');
    if (codigo != codigoAchado_) {
        // The code in the box was never looked up (the focus went round by
        // the buttons): look it up now; the password is then typed again.
        if (procuraUsuario()) ui->Txtsenha->setFocus();
        return;
    }
    if (!Login::ConfereSenha(ui->Txtsenha->text(), senhaGravada_)) {
        Mensagem(QStringLiteral("Senha inválida!"), vbCritical);
        ui->TxtMatricula->setFocus();
        UsuarioLogado = false;
        ui->CmdOk->setEnabled(false);
        return;
    }
    UsuarioLogado = true;
    NomeOperador = windowTitle();
    ui->CboExercicio->setEditText(ui->CboExercicio->itemText(0));
}

void FrmLogin::saiExercicio(QWidget* destino) {
    if (destino == ui->TxtMatricula || destino == ui->Txtsenha || destino == ui->CboExercicio) return;
    const QString t = ui->CboExercicio->currentText().trimmed();
    ui->CboExercicio->setEditText(t);
    // Any number passes here; Ok asks for a year of four digits.
    if (!Login::ExercicioNumerico(t)) {
        Mensagem(QStringLiteral("Informe um exercício válido"), vbCritical, windowTitle());
        ui->CboExercicio->setFocus();
        return;
    }
    HabilitaMenus(true);
    // Ok waits for an accepted password.
    if (UsuarioLogado) {
        ui->CmdOk->setEnabled(true);
        ui->CmdOk->setFocus();
    }
}

void FrmLogin::confirma() {
    const QString t = ui->CboExercicio->currentText().trimmed();
    if (!Login::ExercicioValido(t)) {
        Mensagem(QStringLiteral("Informe um exercício válido"), vbCritical, windowTitle());
        ui->CboExercicio->setFocus();
        return;
    }
    ExercicioAtual = t;
    confirmado_ = true;
    if (UsuarioLogado) EscrevePainelStatus(6, TextoPainelExercicio(ExercicioAtual));
    close();
}

void FrmLogin::sai() {
    UsuarioLogado = false;
    close();
}

void FrmLogin::reject() {
    // Escape outside the user code box does not leave the log-in.
}

// Any way out but Ok after an accepted password ends the program.
void FrmLogin::closeEvent(QCloseEvent* e) {
    e->accept();
    if (confirmado_ && UsuarioLogado) return;
    UsuarioLogado = false;
    EncerraPrograma(0);
}
