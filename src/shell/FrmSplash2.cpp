#include "FrmSplash2.h"

#include "Figuras.h"
#include "Inicio.h"
#include "core/Aparencia.h"
#include "core/Mensagens.h"
#include "core/Programa.h"
#include "ui_FrmSplash2.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

FrmSplash2::FrmSplash2(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmSplash2>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    desdeCarga_.start();
    ui->lblVersion->setText(QStringLiteral("Versão ") + Programa::versao());
    ui->lblCopyright->setText(Programa::avisoLegal());
    ui->lblCompany->setText(Programa::nomeEmpresa());
    ui->imgLogo->setPixmap(FiguraLogotipo());
    ui->ProgressBar1->setVisible(false);
    adjustSize();
    const QRect g = AreaLivreDaTela(this);
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
}

FrmSplash2::~FrmSplash2() = default;

void FrmSplash2::mostraProgresso(int valor) {
    if (valor < 0) {
        ui->ProgressBar1->setVisible(false);
        repaint();
        return;
    }
    ui->ProgressBar1->setVisible(true);
    ui->ProgressBar1->setValue(valor);
}

void FrmSplash2::showEvent(QShowEvent* e) {
    Formulario::showEvent(e);
    if (iniciou_) return;
    iniciou_ = true;
    // The start-up runs once the form is on screen. It belongs to the
    // application, not to this form, which a key may close meanwhile.
    QPointer<FrmSplash2> tela(this);
    const QElapsedTimer desde = desdeCarga_;
    QTimer::singleShot(0, qApp, [tela, desde] {
        Inicio inicio;
        inicio.desdeCarga = desde;
        inicio.progresso = [tela](int v) {
            if (tela) tela->mostraProgresso(v);
        };
        // A start-up that stopped must not leave the program running without a window.
        if (!inicio.executa() && !ProgramaEncerrado()) EncerraPrograma(1);
    });
}

void FrmSplash2::keyPressEvent(QKeyEvent* e) {
    e->accept();
    close();
}
