/*
 * Runs the first-installation dialog. The drive combo and the folder list pick the MySQL client
 * folder, which lblPath mirrors. OK checks the password, server name and folder, then creates the
 * database, writes the configuration file and removes the marker file. Every way out of confirma
 * after the creation step, and the exit button, ends the program through encerra: code 1 on a
 * failure, 0 otherwise.
 */
#include "frmInstall.h"

#include "Instalacao.h"
#include "ListaPastas.h"
#include "core/Aparencia.h"
#include "core/Configuracao.h"
#include "core/Erros.h"
#include "core/Mensagens.h"
#include "ui_frmInstall.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>

frmInstall::frmInstall(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::frmInstall>()) {
    ui->setupUi(this);
    setModal(true);
    AplicaCores(this);
    InstalaRealce(this);

    ListaPastas::PreparaUnidades(ui->Drive1);
    // The list starts at the process's current folder, and the label is filled at once rather than
    // waiting for the first selection change.
    ListaPastas::Prepara(ui->Dir1, QDir::currentPath());
    // The label shows the folder that OK will use: the folder list's own.
    ui->lblPath->setText(ListaPastas::Pasta(ui->Dir1));
    connect(ui->Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ui->lblPath->setText(ListaPastas::Pasta(ui->Dir1)); });
    connect(ui->Drive1, &QComboBox::currentIndexChanged, this, &frmInstall::mudaUnidade);
    connect(ui->CmdOk, &QPushButton::clicked, this, &frmInstall::confirma);
    connect(ui->cmdSair, &QPushButton::clicked, this, &frmInstall::sai);
}

frmInstall::~frmInstall() = default;

void frmInstall::mudaUnidade() {
    if (ListaPastas::DefinePasta(ui->Dir1, ui->Drive1->currentText())) return;
    Mensagem(QStringLiteral("Unidade Inválida!"), vbCritical, windowTitle());
    // Blocking the combo's signals keeps setCurrentIndex from re-entering mudaUnidade; the first
    // drive is then set without a check or a message.
    const QSignalBlocker b(ui->Drive1);
    ui->Drive1->setCurrentIndex(0);
    ListaPastas::DefinePasta(ui->Dir1, ui->Drive1->currentText());
}

void frmInstall::encerra(int codigo) {
    close();
    EncerraPrograma(codigo);
}

bool frmInstall::criaBathRestore(const QString& pPastaMySql, const QString& pSenhaBanco) {
    // The cursor is restored before any message, so the boxes below show the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Instalacao::Resultado r = Instalacao::CriaBanco(pPastaMySql, pSenhaBanco, NomeBancoPadrao());
    QApplication::restoreOverrideCursor();
    switch (r.situacao) {
    case Instalacao::Situacao::Criado:
        return true;
    case Instalacao::Situacao::SemCliente:
        Mensagem(QStringLiteral("Erro. Não existe a pasta ") + QDir::toNativeSeparators(r.pastaBin), vbInformation,
                 windowTitle());
        break;
    case Instalacao::Situacao::Falhou:
        Mensagem(QStringLiteral("Ocorreu o seguinte erro durante a tentativa de criação do banco de dados: ") + '\r' +
                     r.mensagem,
                 vbCritical, windowTitle());
        break;
    }
    // Both failures end the program with code 1; the false return only tells confirma to stop.
    encerra(1);
    return false;
}

void frmInstall::confirma() {
    // The password is used as typed, for the server and in the configuration
    // file alike: the program later connects with what the file holds.
    const QString senha = ui->Txtsenha->text();
    // The checks run in this order and stop at the first gap, with focus on its field: password,
    // password fit for the file, server name, folder.
    if (senha.trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe a senha do ROOT MySql"), vbInformation, windowTitle());
        ui->Txtsenha->setFocus();
        return;
    }
    if (!SenhaGravavel(senha)) {
        Mensagem(QStringLiteral("A senha informada não pode ser gravada no arquivo de configuração.") + '\r' +
                     QStringLiteral("Use até 40 caracteres, sem acentos."),
                 vbInformation, windowTitle());
        ui->Txtsenha->setFocus();
        return;
    }
    if (ui->txtServerName->text().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o nome do servidor"), vbInformation, windowTitle());
        ui->txtServerName->setFocus();
        return;
    }
    // Refreshed from the folder list, so the check and the creation use the folder selected now.
    ui->lblPath->setText(ListaPastas::Pasta(ui->Dir1));
    if (ui->lblPath->text().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe a pasta onte está instalado o MySql (pasta raiz)"), vbInformation,
                 windowTitle());
        ui->Dir1->setFocus();
        return;
    }
    if (Mensagem(QStringLiteral("Confirma "), vbYesNo | vbQuestion, QStringLiteral("Confirmação dos dados informados")) !=
        vbYes)
        return;

    const QString pasta = ui->lblPath->text();
    // On false the user has already been told and encerra(1) has run.
    if (!criaBathRestore(pasta, senha)) return;

    try {
        QString senhaArquivo = senha;
        // A false here becomes ErroExecucao so both failures share one message; after the message
        // the steps go on to the marker.
        if (!GravaConfiguracao(senhaArquivo, pasta))
            throw ErroExecucao(ErroTiposIncompativeis, QStringLiteral("Senha inválida para o arquivo de configuração."));
    } catch (const ErroExecucao& e) {
        Mensagem(QStringLiteral("Erro: ") + QString::number(e.numero()) + '\r' + e.descricao(), vbCritical,
                 windowTitle());
    }
    // The database exists now: the marker goes, so that the next start does
    // not offer to create it again.
    QFile marcador(Instalacao::ArquivoMarcador());
    // A missing marker is not an error; only a marker that exists and cannot be deleted ends the
    // program with code 1.
    if (marcador.exists() && !marcador.remove()) {
        Mensagem(QStringLiteral("Ocorreu o seguinte erro durante a tentativa de criação do banco de dados: ") + '\r' +
                     QStringLiteral("Não foi possível apagar ") + QDir::toNativeSeparators(marcador.fileName()) +
                     QStringLiteral(": ") + marcador.errorString(),
                 vbCritical, windowTitle());
        encerra(1);
        return;
    }
    Mensagem(QStringLiteral("O sistema será fechado para término da instalação.") + '\r' +
                 QStringLiteral("Chame o programa novamente."),
             vbInformation, windowTitle());
    encerra(0);
}

// Leaves with code 0 and creates nothing.
void frmInstall::sai() { encerra(0); }
