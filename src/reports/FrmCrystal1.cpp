#include "FrmCrystal1.h"

#include "ProtocoloRelatorio.h"
#include "Impressao.h"
#include "VisualizadorRelatorio.h"
#include "ui_FrmCrystal1.h"

#include "core/Ampulheta.h"
#include "core/Dialogo.h"
#include "core/Aparencia.h"
#include "core/Erros.h"
#include "core/JanelaPrincipal.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace {

const QString Titulo = QStringLiteral("Visualizar Impressão");

}  // namespace

FrmCrystal1::FrmCrystal1(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmCrystal1>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    connect(ui->CmdPrint, &QPushButton::clicked, this, &FrmCrystal1::imprime);
    connect(ui->CmdCancela, &QPushButton::clicked, this, &FrmCrystal1::cancela);
    connect(ui->CmdConfiguraImpressora, &QPushButton::clicked, this, &FrmCrystal1::configuraImpressora);
    connect(ui->CrystalActiveXReportViewer1, &VisualizadorRelatorio::recebeuFoco, this, [this] {
        ui->CmdPrint->setEnabled(true);
        ui->CmdCancela->setEnabled(true);
    });
    ui->CmdPrint->installEventFilter(this);
    ui->CmdCancela->installEventFilter(this);
    // The form sees every typed key before its controls do.
    qApp->installEventFilter(this);
    carrega();
}

FrmCrystal1::~FrmCrystal1() { qApp->removeEventFilter(this); }

VisualizadorRelatorio* FrmCrystal1::visualizador() const { return ui->CrystalActiveXReportViewer1; }

void FrmCrystal1::mostraErro(int numero, const QString& descricao) {
    Mensagem(QStringLiteral("Erro: ") + QString::number(numero) + '\r' + descricao, vbCritical, Titulo);
}

void FrmCrystal1::carrega() {
    AplicaCores(this);
    chamada_ = TomaPedido(DialogoVisualizador);
    ui->CrystalActiveXReportViewer1->defineRelatorio(chamada_.relatorio);
    try {
        Ampulheta a;
        ui->CrystalActiveXReportViewer1->mostra();
    } catch (const ErroExecucao& e) {
        mostraErro(e.numero(), e.descricao());
    }
}

void FrmCrystal1::imprime() {
    ui->CmdPrint->setEnabled(false);
    ui->CmdCancela->setEnabled(false);
    try {
        if (!chamada_.imprimeDireto) ui->CrystalActiveXReportViewer1->imprime();
        // This report goes straight to the printer; printing the shown
        // report as well would print it twice.
        else if (chamada_.relatorio) ImprimeRelatorio(*chamada_.relatorio);
    } catch (const ErroExecucao& e) {
        mostraErro(e.numero(), e.descricao());
    }
}

void FrmCrystal1::showEvent(QShowEvent* e) {
    Formulario::showEvent(e);
    if (posicionado_ || !isWindow()) return;
    posicionado_ = true;
    const QRect area = AreaDeTrabalho();
    setGeometry(area);
    // The window system's frame (title bar, borders) is known once the
    // window is on the screen: the frame, not the client area, fills the
    // work area.
    QTimer::singleShot(0, this, [this, area] {
        const QRect moldura = frameGeometry();
        if (moldura == geometry()) return;
        const QMargins m(geometry().left() - moldura.left(), geometry().top() - moldura.top(),
                         moldura.right() - geometry().right(), moldura.bottom() - geometry().bottom());
        setGeometry(area.marginsRemoved(m));
    });
}

void FrmCrystal1::cancela() { close(); }

void FrmCrystal1::configuraImpressora() { ConfiguraImpressora(this); }

bool FrmCrystal1::eventFilter(QObject* o, QEvent* e) {
    if ((o == ui->CmdPrint || o == ui->CmdCancela) && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        auto* b = static_cast<QWidget*>(o);
        QPalette p = QApplication::palette(b);
        if (e->type() == QEvent::FocusIn) p.setColor(QPalette::Button, QColor(0xE0, 0xE0, 0xE0));
        b->setPalette(p);
    }
    if (e->type() == QEvent::KeyPress && o->isWidgetType()) {
        auto* w = static_cast<QWidget*>(o);
        auto* k = static_cast<QKeyEvent*>(e);
        // A key the focused control leaves is offered to its parents, and the
        // application's filter sees it again each time: act on it once.
        const bool repetida =
            e == teclaVista_ && teclaReceptor_ && w != teclaReceptor_ && w->isAncestorOf(teclaReceptor_);
        if (!repetida) {
            teclaVista_ = e;
            teclaReceptor_ = w;
        }
        if (!repetida && w->window() == this && !(k->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) &&
            isVisible()) {
            const QString t = k->text().toUpper();
            // No key is consumed: it also reaches the control with the focus.
            if (t == QLatin1String("I")) imprime();
            else if (t == QLatin1String("C")) cancela();
        }
    }
    return Formulario::eventFilter(o, e);
}
