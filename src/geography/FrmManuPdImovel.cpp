/*
 * Screen that gathers an exercise and five built-area ranges and hands them to
 * AjustaPadraoPelaArea, which updates the units. The screen itself only checks that the exercise
 * is a number, asks for confirmation and reports progress. Progress arrives through a callback
 * that drives the screen's own bar and the main window's, and keeps the window repainting during
 * the run.
 */
#include "FrmManuPdImovel.h"

#include "PadraoEdificacao.h"
#include "ui_FrmManuPdImovel.h"

#include "core/Aparencia.h"
#include "core/GravaRegistro.h"
#include "core/JanelaPrincipal.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

#include <QApplication>
#include <QCursor>

FrmManuPdImovel::FrmManuPdImovel(QWidget* parent)
    : Formulario(parent), ui(std::make_unique<Ui::FrmManuPdImovel>()) {
    ui->setupUi(this);
    teclado_ = new FiltroTeclado(this);
    ui->ProgressBar1->setVisible(false);
    // Every box whose name starts with MskValorM2EdfP gets the value format, covering both the
    // start and the end box of each range.
    for (QLineEdit* caixa : findChildren<QLineEdit*>()) {
        if (caixa->objectName().startsWith(QLatin1String("MskValorM2EdfP"))) InstalaFormatoValor(caixa);
    }
    connect(ui->CmdConfirma, &QPushButton::clicked, this, &FrmManuPdImovel::confirma);
    connect(ui->Command1, &QPushButton::clicked, this, &QWidget::close);
}

FrmManuPdImovel::~FrmManuPdImovel() = default;

void FrmManuPdImovel::confirma() {
    PedidoPadrao p;
    p.exercicio = ui->CboCodigo->currentText().trimmed();
    const QLineEdit* de[5] = {ui->MskValorM2EdfP01, ui->MskValorM2EdfP02, ui->MskValorM2EdfP03, ui->MskValorM2EdfP04,
                              ui->MskValorM2EdfP05};
    const QLineEdit* ate[5] = {ui->MskValorM2EdfP01F, ui->MskValorM2EdfP02F, ui->MskValorM2EdfP03F,
                               ui->MskValorM2EdfP04F, ui->MskValorM2EdfP05G};
    // Range n is built from de[n] and ate[n], so the pairing follows the order of these two
    // arrays, not the box names.
    for (int n = 0; n < 5; ++n) p.faixas[size_t(n)] = FaixaPadrao::DosTextos(de[n]->text(), ate[n]->text());

    // Not a number: nothing to run, nothing said.
    bool numero = false;
    // The conversion only tests the text: for an empty or non-numeric exercise the method returns
    // without a message.
    p.exercicio.toLongLong(&numero);
    if (!numero) return;
    if (Mensagem(QStringLiteral("Atualizar dados dos imóveis com base nestas informações") + QChar('\n') +
                     QStringLiteral("Confirma"),
                 vbYesNo | vbQuestion, windowTitle()) != vbYes)
        return;

    // The button is off during the run, so a second click cannot start another run.
    ui->CmdConfirma->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui->ProgressBar1->setVisible(true);
    ProgressoPrincipal principal;
    const ResultadoPadrao r = AjustaPadraoPelaArea(p, [this, &principal](int feitas, int total) {
        // The maximum is at least 1, so a total of 0 gives the range 0 to 1 instead of the busy
        // indicator that a 0 to 0 range shows.
        ui->ProgressBar1->setRange(0, qMax(total, 1));
        ui->ProgressBar1->setValue(feitas);
        principal.avanca(feitas, total);
        // Repaints and timers run between steps, but user input is held back while the run is in
        // progress.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    ui->ProgressBar1->setVisible(false);
    QApplication::restoreOverrideCursor();
    // A run stopped by the database says so: the blocks before it stay written.
    if (r.falhou()) MostraErroBanco(r.erro.numero, r.erro.descricao);
}
