/*
 * The backup form lets the user pick a drive and a folder, asks for confirmation, and passes the
 * chosen folder and today's date to CopiaSeguranca::Executa. The dump runs synchronously on the
 * interface thread, under a wait cursor and a progress label. Its outcome is reported in a single
 * message, with the file's path on success or the reason on failure.
 */
#include "FrmBackup.h"

#include "CopiaSeguranca.h"
#include "ListaPastas.h"
#include "core/Aparencia.h"
#include "core/Mensagens.h"
#include "ui_FrmBackup.h"

#include <QApplication>
#include <QDate>
#include <QDir>

FrmBackup::FrmBackup(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmBackup>()) {
    ui->setupUi(this);
    setModal(true);
    CentralizaForm(this, 5100, 8610);
    AplicaCores(this);

    ListaPastas::PreparaUnidades(ui->Drive1);
    // Nothing configured: the folder list opens at the user's home folder.
    ListaPastas::Prepara(ui->Dir1);
    connect(ui->Drive1, &QComboBox::currentIndexChanged, this, &FrmBackup::mudaUnidade);
    connect(ui->CmdOk, &QPushButton::clicked, this, &FrmBackup::copia);
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &QWidget::close);
}

FrmBackup::~FrmBackup() = default;

// Choosing a drive moves the folder list to it.
void FrmBackup::mudaUnidade() {
    // When the folder list cannot enter the chosen drive, the error is shown and both the drive
    // and the folder list go back to the first drive.
    if (ListaPastas::DefinePasta(ui->Dir1, ui->Drive1->currentText())) return;
    Mensagem(QStringLiteral("Unidade Inválida!"), vbCritical, windowTitle());
    // Signals are blocked so that resetting the index does not run mudaUnidade again.
    const QSignalBlocker b(ui->Drive1);
    ui->Drive1->setCurrentIndex(0);
    ListaPastas::DefinePasta(ui->Dir1, ui->Drive1->currentText());
}

void FrmBackup::copia() {
    if (Mensagem(QStringLiteral("Confirma operação"), vbQuestion | vbYesNo, windowTitle()) != vbYes) return;

    const QString pasta = ListaPastas::Pasta(ui->Dir1);
    CopiaSeguranca::Resultado r;
    // With no folder chosen, nothing runs; the refusal goes to the failure message below in the
    // same way a failed copy does.
    if (pasta.isEmpty()) {
        r.recusa(QStringLiteral("Escolha a pasta de destino."));
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ui->lblProgresso->setText(QStringLiteral("Gerando a cópia de segurança. Aguarde..."));
        ui->lblProgresso->show();
        // Blocks until the dump ends, so the label and the cursor are only taken down afterwards.
        r = CopiaSeguranca::Executa(pasta, QDate::currentDate());
        ui->lblProgresso->hide();
        QApplication::restoreOverrideCursor();
    }

    if (r.sucesso)
        Mensagem(QStringLiteral("Cópia de segurança gravada em ") + QDir::toNativeSeparators(r.arquivo) + '\r' +
                     QStringLiteral("Não esqueça de guardar o arquivo/mídia em local seguro") + '\r' +
                     QStringLiteral("Sugere-se um Drive Virtual"),
                 vbInformation, windowTitle());
    else
        Mensagem(QStringLiteral("Erro na geração do arquivo") + '\r' + r.mensagem, vbCritical, windowTitle());
}
