/*
 * Runs the DAM print dialog. The constructor takes the caller's request, fills in the due date,
 * and loads the instalments into the date grid and the choice list. Printing first checks the
 * right to print, the choice and the due date. It then prepares the instalments with the days read
 * from the grid, inside one tax cache. After that it either reports that the single payment is
 * already paid, or builds and sends the report. The day of issue is stamped only once the report
 * was sent, and the dialog closes after every attempt that passed the checks.
 */
#include "FrmImpDam.h"

#include "ui_FrmImpDam.h"

#include "core/Dialogo.h"

#include "core/Ampulheta.h"
#include "core/Aparencia.h"
#include "core/Direitos.h"
#include "core/EstadosForm.h"
#include "core/Erros.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"
#include "reports/Relatorio.h"
#include "tax_engine/CacheTributario.h"

#include <QApplication>

FrmImpDam::FrmImpDam(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmImpDam>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The editor floats over the grid's cells, outside the frame's layout.
    ui->LayoutDatas->removeWidget(ui->Text1);
    ui->MskDataVencimento->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    // The grid reads the choice through a callback, so each edit check sees the combo's current
    // text. The reload callback lets the grid refill the grid and the choices itself. The grid is
    // a QObject parented to this form, which keeps only a raw pointer to it.
    grade_ = new GradeDatasPagamento(
        ui->MsFlexDataPg, ui->Text1, [this] { return ui->CboParcelas->currentText(); },
        [this] { AtualizaGridParcelas(); }, this);

    auto* teclado = new FiltroTeclado(this);  // Enter moves on in the choice, the due date and the options
    teclado->defineLivre(ui->MsFlexDataPg);   // the grid and its editor have keys of their own
    teclado->defineLivre(ui->Text1);
    Foco::aoSair(ui->MskDataVencimento, [this](QWidget* novo) { saiVencimento(novo); });
    connect(ui->CmdPrint, &QPushButton::clicked, this, &FrmImpDam::imprime);
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &QDialog::close);

    CentralizaForm(this, 5700, 7050);
    AplicaCores(this);
    InstalaRealce(this);

    // The request must be read before the grid loads, because origem() depends on chamada_ and on
    // the label that leChamada sets.
    leChamada(TomaPedido(DialogoImpressaoDam));
    ExecutaProtegido([this] { AtualizaGridParcelas(); });
}

FrmImpDam::~FrmImpDam() = default;

// unicaPaga_ is reset here and set again only by AtualizaGridParcelas. The vencimento text starts
// empty, so it stays empty unless a due date was given or the protected computation assigns one.
void FrmImpDam::leChamada(const ChamadaImpressaoDam& chamada) {
    chamada_ = chamada;
    unicaPaga_ = false;
    if (chamada.carne) ui->LblDam->setText(QStringLiteral("Carnê IPTU"));
    else ui->LblDam->setText(chamada.dam.trimmed());
    QString vencimento = chamada.vencimento.value_or(QString());
    if (!chamada.vencimento) {
        // Tomorrow, moved off a weekend or holiday.
        ExecutaProtegido([&vencimento] { vencimento = FormataData(ProximoDiaUtil(QDate::currentDate().addDays(1), false)); });
    }
    ui->MskDataVencimento->setText(vencimento);
}

// A single DAM is identified by the label text that leChamada wrote. The booklet's label holds a
// fixed title, so in that mode the unit, the exercise and the fees flag are used instead.
OrigemParcelas FrmImpDam::origem() const {
    if (!chamada_.carne) return OrigemParcelas::doDam(ui->LblDam->text());
    return OrigemParcelas::doCarne(chamada_.carneImovel, chamada_.carneExercicio, chamada_.carneTaxas);
}

// damsQuitados_ is copied only for the booklet; a single DAM's request keeps the field's default.
PedidoImpressaoDam FrmImpDam::pedido() const {
    PedidoImpressaoDam p;
    p.origem = origem();
    p.escolha = ui->CboParcelas->currentText();
    p.incluiPagas = ui->ChkBaixado->isChecked();
    p.observacao = chamada_.observacao;
    if (chamada_.carne) p.damsQuitados = damsQuitados_;
    return p;
}

void FrmImpDam::AtualizaGridParcelas() {
    const OrigemParcelas o = origem();
    QVector<ParcelaGrade> parcelas;
    // A single-DAM dialog opened without a request has an empty DAM, so nothing is read and both
    // the grid and the choices are built from an empty list.
    if (o.carne || !o.dam.isEmpty()) parcelas = LeParcelasGrade(o);
    const EscolhasParcelas escolhas = MontaEscolhas(parcelas);
    unicaPaga_ = escolhas.unicaPaga;
    damsQuitados_ = escolhas.damsQuitados;
    // With no choices, the combo keeps whatever items it already had. Its signals are blocked
    // while it is cleared and refilled.
    if (!escolhas.itens.isEmpty()) {
        const QSignalBlocker quieto(ui->CboParcelas);
        ui->CboParcelas->clear();
        ui->CboParcelas->addItems(escolhas.itens);
        ui->CboParcelas->setCurrentIndex(-1);  // nothing chosen yet
        ui->CboParcelas->clearEditText();
    }
    // Loading the grid also hides the editor and forgets the cell being edited.
    grade_->carrega(parcelas);
}

void FrmImpDam::saiVencimento(QWidget* novoFoco) {
    // A button is pressed without the check of the box just left.
    if (novoFoco && novoFoco->objectName().startsWith(QLatin1String("Cmd"))) return;
    const QString texto = ui->MskDataVencimento->text();
    const QString aviso = QStringLiteral("Informe uma data válida!    ");
    if (!ValidaData(texto)) {
        Mensagem(aviso, vbExclamation, windowTitle());
    } else if (!ValidaDataLimite(texto, QDate::currentDate(), QStringLiteral("2"))) {
        Mensagem(aviso, vbExclamation);  // a past date, under the program's title
    } else {
        // The grid keeps its rows: the due date is only checked here.
        grade_->EscondeEditor();
        return;
    }
    // Either failure puts focus back in the box while it is enabled, with SuspendeFoco held during
    // the move.
    if (ui->MskDataVencimento->isEnabled()) {
        SuspendeFoco guarda;
        ui->MskDataVencimento->setFocus();
    }
}

void FrmImpDam::imprime() {
    const QString titulo = windowTitle();
    // The rights lookup and the checks share one try, so a database error there is shown and
    // nothing is prepared or printed.
    try {
        if (!PermiteImprimir(QStringLiteral("FrmDamAvulso"))) {
            Mensagem(QStringLiteral("Você não tem alçada para imprimir DAM"), vbInformation, titulo);
            return;
        }
        if (ui->CboParcelas->currentText().trimmed().isEmpty()) {
            Mensagem(QStringLiteral("Escolha a(s) parcela(s) a imprimir"), vbInformation, titulo);
            return;
        }
        // A booklet skips the due-date check.
        if (!chamada_.carne && !ValidaData(ui->MskDataVencimento->text())) {
            Mensagem(QStringLiteral("Informe uma data de vencimento válida"), vbInformation, titulo);
            if (ui->MskDataVencimento->isEnabled()) {
                SuspendeFoco guarda;
                ui->MskDataVencimento->setFocus();
            }
            return;
        }
    } catch (const ErroExecucao& e) {
        MostraErroBanco(e.numero(), e.descricao());
        return;
    }

    // The request is built once, so the preparation and the report see the same choice, options
    // and DAMs.
    const PedidoImpressaoDam p = pedido();
    PreparoImpressao preparo;
    {
        Ampulheta ampulheta;
        try {
            CacheTributario cache;
            // The days come from the grid, measured against the cache's own idea of today. The
            // third argument is true unless the single payment counts as paid.
            preparo = PreparaParcelasParaImpressao(p, grade_->datas(cache.hoje()), !unicaPaga_, cache);
        } catch (const ErroExecucao& e) {
            // The hourglass is released before the message box so the cursor is normal while the
            // clerk reads it.
            ampulheta.solta();
            mostraErroImpressao(e);  // nothing was written
            close();
            return;
        }
    }
    MostraAvisos(preparo.avisos);
    // When the single payment is paid, only a message is shown and nothing is printed; the dialog
    // closes either way.
    if (unicaPaga_) {
        Mensagem(QStringLiteral("DUAM pago em parcela única"), vbInformation, titulo);
    } else {
        ImprimeDam(p);
    }
    close();
}

void FrmImpDam::ImprimeDam(const PedidoImpressaoDam& pedido) {
    Ampulheta ampulheta;
    // enviado stays false on any error, so a failed layout or send never stamps the day of issue.
    bool enviado = false;
    try {
        auto relatorio = PreparaRelatorioDam(pedido);
        relatorio->documento();  // laid out now: a fault is told before anything is shown
        // The report is kept in report_ so Report() can hand it to the viewer and others after
        // this method returns.
        report_ = std::move(relatorio);
        const DestinoRelatorio destino = DestinoEscolhido(ui->OptDestino_1, ui->OptDestino_2);
        // The viewer lays out under its own hourglass and then waits for the clerk.
        if (destino == DestinoRelatorio::Video) ampulheta.solta();
        enviado = EnviaRelatorio(*report_, destino);
    } catch (const ErroExecucao& e) {
        ampulheta.solta();
        mostraErroImpressao(e);
    }
    ampulheta.solta();
    // The day of issue, once the DAM was shown or sent: closing the viewer
    // without printing counts, a report that failed or a PDF not written
    // does not.
    if (!enviado) return;
    try {
        // Stamping uses the current date. Its error is shown on its own, after the report has
        // already gone out.
        CarimbaEmissao(pedido, QDate::currentDate());
    } catch (const ErroExecucao& e) {
        mostraErroImpressao(e);
    }
}

void FrmImpDam::mostraErroImpressao(const ErroExecucao& e) {
    // The message lines are separated by carriage returns: the form's object name, the error
    // number, and the description.
    Mensagem(QStringLiteral("Erro na impressão: \r") + objectName() + '\r' + QString::number(e.numero()) + '\r' +
                 e.descricao(),
             vbCritical, QStringLiteral("Impressão do DUAM"));
}
