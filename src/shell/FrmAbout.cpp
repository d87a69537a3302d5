/*
 * The about box fills its labels from Programa at construction, centres itself on the free screen
 * area each time it is shown, and closes on any key that types text. Its system information button
 * gathers what QSysInfo reports and drops blank or unknown values. It shows the result in a
 * message box, or a fixed notice when none of the values is known.
 */
#include "FrmAbout.h"

#include "Figuras.h"
#include "core/Aparencia.h"
#include "core/Mensagens.h"
#include "core/Programa.h"
#include "ui_FrmAbout.h"

#include <QKeyEvent>
#include <QSysInfo>

FrmAbout::FrmAbout(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmAbout>()) {
    ui->setupUi(this);
    setModal(true);
    setWindowTitle(QStringLiteral("Sobre ") + Programa::nomeProduto());
    // The wide logo is scaled to fit a 96 by 96 box with its shape kept, so 440 by 150 becomes
    // about 96 by 33.
    ui->imgLogo->setPixmap(FiguraLogotipo().scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ui->lblVersion->setText(QStringLiteral("Versão ") + QString::number(Programa::versaoMaior()) + '.' +
                            QString::number(Programa::versaoMenor()) + '.' +
                            QString::number(Programa::versaoRevisao()));
    ui->lblCompany->setText(Programa::nomeEmpresa());
    ui->lblCopyright->setText(Programa::avisoLegal());
    connect(ui->Command1, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdSysInfo, &QPushButton::clicked, this, &FrmAbout::StartSysInfo);
}

FrmAbout::~FrmAbout() = default;

void FrmAbout::showEvent(QShowEvent* e) {
    Formulario::showEvent(e);
    // Centred on every show, not once, using the window's size at that moment and the area
    // AreaLivreDaTela gives.
    const QRect g = AreaLivreDaTela(this);
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
}

// Any key that types something closes the box; the buttons keep their own
// keys (Space), and keys such as F1 or Shift type nothing.
void FrmAbout::keyPressEvent(QKeyEvent* e) {
    if (!e->text().isEmpty()) {
        close();
        return;
    }
    Formulario::keyPressEvent(e);
}

QString FrmAbout::InformacoesSistema() {
    // A value counts only when it is not blank and is not the word "unknown" in any letter case.
    auto conhecido = [](const QString& v) {
        return !v.trimmed().isEmpty() && v.compare(QStringLiteral("unknown"), Qt::CaseInsensitive) != 0;
    };
    QStringList linhas;
    auto acrescenta = [&](const QString& rotulo, const QString& valor) {
        if (conhecido(valor)) linhas << rotulo + valor.trimmed();
    };
    acrescenta(QStringLiteral("Sistema operacional: "), QSysInfo::prettyProductName());
    // The kernel type is checked on its own, because the joined "type version" text would not be
    // blank or "unknown" even when the type is.
    if (conhecido(QSysInfo::kernelType()))
        acrescenta(QStringLiteral("Núcleo: "), QSysInfo::kernelType() + ' ' + QSysInfo::kernelVersion());
    acrescenta(QStringLiteral("Arquitetura: "), QSysInfo::currentCpuArchitecture());
    acrescenta(QStringLiteral("Computador: "), QSysInfo::machineHostName());
    // Lines are joined with a carriage return, the line separator the program's messages use
    // elsewhere.
    return linhas.join('\r');
}

void FrmAbout::StartSysInfo() {
    const QString info = InformacoesSistema();
    // Empty only when none of the four values was known.
    if (info.isEmpty()) {
        Mensagem(QStringLiteral("System Information Is Unavailable At This Time"), vbOKOnly);
        return;
    }
    Mensagem(info, vbInformation, QStringLiteral("Informações sobre o sistema"));
}
