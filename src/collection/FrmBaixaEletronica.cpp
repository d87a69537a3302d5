/*
 * A modal form that posts bank return files. At construction it reads the bank folder from
 * TbEmpresa, sets up the drive and folder lists, and offers the codes of posting whose description
 * contains PAGAMENTO. Clicking a file in List1 checks it through VerificaRetorno and fills the
 * summary labels, and the result may take the file out of the selection. "Processa" checks the
 * code, the confirmation, the selection and the right to include. It then draws a job number and
 * hands the selected files to BaixaArquivosRetorno, showing progress. The hidden CboJob and
 * CboCodigo hold the job and the run's last notice, and imprimeAlertas reads the notice from
 * CboCodigo.
 */
#include "FrmBaixaEletronica.h"

#include "BaixaRetorno.h"
#include "RetornoBancario.h"
#include "ui_FrmBaixaEletronica.h"

#include "core/Aparencia.h"
#include "core/Ampulheta.h"
#include "core/Codigos.h"
#include "core/Combos.h"
#include "core/Consultas.h"
#include "core/Erros.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "reports/FormulaSelecao.h"
#include "reports/Relatorio.h"
#include "shell/ListaPastas.h"

#include <QDir>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QSignalBlocker>

namespace {

const QString NomeForm = QStringLiteral("FrmBaixaEletronica");

bool ehBotao(const QWidget* w) { return w && w->objectName().left(3).toUpper() == QLatin1String("CMD"); }

// A label painted red or black.
void pinta(QLabel* rotulo, bool vermelho) {
    // Only the text colour is set, through a style sheet on the label.
    rotulo->setStyleSheet(vermelho ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}

// A database error of a step of the form, shown; the form stays usable.
template <class Passo>
void protegido(Passo passo) {
    // Only ErroExecucao is caught and shown. Any other exception leaves the step.
    try {
        passo();
    } catch (const ErroExecucao& e) {
        MostraErroBanco(e.numero(), e.descricao());
    }
}

}  // namespace

FrmBaixaEletronica::FrmBaixaEletronica(QWidget* parent)
    : Formulario(parent), ui(std::make_unique<Ui::FrmBaixaEletronica>()) {
    ui->setupUi(this);
    setObjectName(NomeForm);
    setModal(true);
    AplicaCores(this);
    // These controls stay hidden: File2 lists the folder's files, CboCodigo and CboJob carry the
    // run's notice and job, and the progress bar appears only during a run.
    ui->File2->hide();
    ui->CboCodigo->hide();
    ui->CboJob->hide();
    ui->ProgressBar1->hide();
    // processa clears this starting text before a run and then writes the run's last notice here.
    ui->CboCodigo->setEditText(QStringLiteral("Combo1"));
    ui->CboCodBaixa->setCompleter(nullptr);

    teclado_ = new FiltroTeclado(this);
    // The code box is limited by the key filter to digits at the code's width of three, the same
    // length mudaCodBaixa waits for.
    teclado_->defineCaixaDigitos(ui->CboCodBaixa, 3);

    protegido([this] {
        const Recordset rs = LeConsulta(QStringLiteral("select PastaBancos from TbEmpresa"));
        // With no company row, an empty folder name goes to PastaBancosDe.
        pastaBancos_ = PastaBancosDe(rs.vazio() ? QString() : rs.texto(QStringLiteral("PastaBancos")));
    });
    ListaPastas::PreparaUnidades(ui->Drive1);
    // The bank folder when it holds files, else the user's home folder; an
    // empty parameter names the disk's root, where the list never opens.
    const bool temArquivos =
        pastaBancos_ != QDir::rootPath() && !QDir(pastaBancos_).entryList(QDir::Files).isEmpty();
    ListaPastas::Prepara(ui->Dir1, temArquivos ? pastaBancos_ : QString());
    connect(ui->Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { mudaPasta(); });
    // A drive that cannot be opened is handled in mudaUnidade, which goes back to the first drive.
    connect(ui->Drive1, &QComboBox::currentIndexChanged, this, &FrmBaixaEletronica::mudaUnidade);
    connect(ui->List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { verificaArquivo(item); });
    connect(ui->CboCodBaixa, &QComboBox::editTextChanged, this, [this] { protegido([this] { mudaCodBaixa(); }); });
    Foco::aoEntrar(ui->CboCodBaixa, [this] { RealcaCombo(ui->CboCodBaixa, true); });
    Foco::aoSair(ui->CboCodBaixa, [this](QWidget* novo) { protegido([&] { saiCodBaixa(novo); }); });
    connect(ui->CmdProcessa, &QPushButton::clicked, this, [this] { processa(); });
    connect(ui->CmdCancela, &QPushButton::clicked, this, &QWidget::close);
    // This fills the file lists once for the starting folder, before any change of folder signals.
    mudaPasta();

    protegido([this] {
        PreencheCombo(ui->CboCodBaixa,
                      QStringLiteral("select CodBaixa from TbCodBaixa where Descricao like '%PAGAMENTO%'"),
                      QStringLiteral("CodBaixa"));
        // Putting the first code in the edit text starts editTextChanged, so its description is
        // shown at once.
        if (ui->CboCodBaixa->count() > 0) ui->CboCodBaixa->setEditText(ui->CboCodBaixa->itemText(0));
    });
}

FrmBaixaEletronica::~FrmBaixaEletronica() = default;

QString FrmBaixaEletronica::pasta() const { return ListaPastas::Pasta(ui->Dir1); }

void FrmBaixaEletronica::mudaUnidade() {
    if (ListaPastas::DefinePasta(ui->Dir1, ui->Drive1->currentText())) return;
    Mensagem(QStringLiteral("Unidade Inválida!"), vbCritical, QStringLiteral("Baixa Eletrônica"));
    // The reset to the first drive is made with signals blocked, so mudaUnidade is not entered
    // again for it.
    const QSignalBlocker b(ui->Drive1);
    ui->Drive1->setCurrentIndex(0);
    ListaPastas::DefinePasta(ui->Dir1, ui->Drive1->currentText());
}

void FrmBaixaEletronica::mudaPasta() {
    // File2 takes every file of the folder by name, and List1 only those ArquivosRetorno accepts.
    ui->File2->clear();
    ui->File2->addItems(QDir(pasta()).entryList(QDir::Files, QDir::Name));
    PopulaDir();
}

void FrmBaixaEletronica::PopulaDir() {
    ui->List1->clear();
    ui->List1->addItems(ArquivosRetorno(pasta()));
}

int FrmBaixaEletronica::QtdSelecao() const { return int(ui->List1->selectedItems().size()); }

void FrmBaixaEletronica::limpaResumo() {
    for (QLabel* l : {ui->LblBanco, ui->LblDataCredito, ui->LblDataPagamento, ui->LblQtdRegistros, ui->LblValorInformado,
                      ui->LblValorLido, ui->LblDiferenca, ui->LblContaCredito})
        l->clear();
}

void FrmBaixaEletronica::verificaArquivo(QListWidgetItem* item) {
    if (!item) return;
    limpaResumo();
    // The check is told whether the clicked file is now selected, so a file that fails can be
    // taken out of the selection at 469 and is not posted.
    const VerificacaoRetorno v = VerificaRetorno(pasta(), item->text(), item->isSelected());
    const ResumoRetorno& s = v.leitura.resumo;
    if (v.resumoMostrado) {
        ui->LblQtdRegistros->setText(QString::number(s.qtdDetalhes));
        ui->LblBanco->setText(s.banco + QStringLiteral(" - ") + s.nomeBanco);
        ui->LblDataCredito->setText(s.dataCredito);
        ui->LblValorInformado->setText(s.valorInformado.toBr());
        ui->LblValorLido->setText(s.valorLido.toBr());
        ui->LblDataPagamento->setText(s.dataPagamento);
        ui->LblDiferenca->setText(s.diferenca().toBr());
        pinta(ui->LblDiferenca, v.diferencaEmVermelho);
    }
    if (v.contaConsultada) {
        ui->LblContaCredito->setText(v.contaCredito);
        pinta(ui->LblContaCredito, v.contaEmVermelho);
    }
    MostraAvisos(v.avisos);
    if (v.tiraDaSelecao) item->setSelected(false);
}

void FrmBaixaEletronica::mudaCodBaixa() {
    // The description is looked up only once the code has all three characters, so partial typing
    // runs no query.
    if (ui->CboCodBaixa->currentText().size() == 3)
        ui->LblTipoBaixa->setText(BuscaDescricao(QStringLiteral("TbCodBaixa"), QStringLiteral("CodBaixa"),
                                                 ui->CboCodBaixa->currentText(), QStringLiteral("Descricao"), false));
}

void FrmBaixaEletronica::saiCodBaixa(QWidget* novoFoco) {
    RealcaCombo(ui->CboCodBaixa, false);
    {
        // The code is padded to three digits with signals blocked, so the padding does not run
        // mudaCodBaixa a second time.
        const QSignalBlocker calado(ui->CboCodBaixa);
        ui->CboCodBaixa->setEditText(FormataNumero(ui->CboCodBaixa->currentText().trimmed(), QStringLiteral("000")));
    }
    // Leaving for Cancel, or focus staying in the box, skips the check.
    if (novoFoco == ui->CmdCancela || novoFoco == ui->CboCodBaixa) return;
    const QString descricao = BuscaDescricao(QStringLiteral("TbCodBaixa"), QStringLiteral("CodBaixa"),
                                             ui->CboCodBaixa->currentText(), QStringLiteral("Descricao"), false);
    ui->LblTipoBaixa->setText(descricao);
    // There are three outcomes. An unknown code keeps its text and the focus. A known code whose
    // description is not exactly "PAGAMENTO" is erased. Only "PAGAMENTO" lets the focus move on.
    if (descricao.isEmpty()) {
        Mensagem(QStringLiteral("Código de baixa não cadastrado"), vbInformation, windowTitle());
    } else if (descricao != QLatin1String("PAGAMENTO")) {
        Mensagem(QStringLiteral("Este Código de baixa não pode ser utilizado em baixas eletrônicas\rSolicite a um caixa "
                                "autorizado a fazê-lo ou recorra ao pagamento em rede bancária conveniada"),
                 vbInformation, windowTitle());
        ui->LblTipoBaixa->clear();
        const QSignalBlocker calado(ui->CboCodBaixa);
        ui->CboCodBaixa->clearEditText();
    } else {
        return;
    }
    ui->CboCodBaixa->setFocus();
}

void FrmBaixaEletronica::processa() {
    // The checks run in order: the code, then the clerk's confirmation, then the selection, then
    // the right to include. So the question is asked even when no file is selected.
    if (ui->CboCodBaixa->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o código de baixa..."), vbInformation, windowTitle());
        ui->CboCodBaixa->setFocus();
        return;
    }
    const int resposta = Mensagem(QStringLiteral("Confirma a baixa dos arquivos selecionados "), vbYesNo | vbQuestion,
                                  QStringLiteral("Baixa Eletrônica"));
    if (resposta != vbYes) return;
    if (QtdSelecao() == 0) {
        Mensagem(QStringLiteral("Nenhum arquivo foi selecionado..."), vbInformation, windowTitle());
        return;
    }
    // The notices are written on behalf of this form: its right to include,
    // asked once, before any file.
    if (AutorizaGravacao(NomeForm, QStringLiteral("TbAvisoBaixa"), ModoEdicao::Inclusao, {}) != ResultadoGravacao::Gravado)
        return;

    PedidoBaixaRetorno pedido;
    pedido.pasta = pasta();
    pedido.codBaixa = ui->CboCodBaixa->currentText().trimmed();
    pedido.pastaBancos = pastaBancos_;
    // Files are sent in the order they appear in List1.
    for (int i = 0; i < ui->List1->count(); ++i)
        if (ui->List1->item(i)->isSelected()) pedido.arquivos << ui->List1->item(i)->text();
    ResultadoBaixaRetorno r;
    try {
        // A job number of width 7 is drawn before the run. If that fails, nothing has been posted
        // and the form returns.
        pedido.job = GeraCodigo(QStringLiteral("JobAviso"), 7);
    } catch (const ErroExecucao& e) {
        MostraErroBanco(e.numero(), e.descricao());
        return;
    }
    ui->CboJob->setEditText(pedido.job);
    ui->CboCodigo->clearEditText();
    {
        // The busy cursor lasts only for this block, so it is gone before the messages that
        // follow.
        Ampulheta ampulheta;
        ui->ProgressBar1->setRange(0, int(pedido.arquivos.size()));
        ui->ProgressBar1->setValue(0);
        ui->ProgressBar1->show();
        // The callback gets the zero-based index of each file, so file i fills the bar to i + 1.
        // User input is kept out while the bar repaints, so no click acts in the middle of a run.
        r = BaixaArquivosRetorno(pedido, [this](int i) {
            ui->ProgressBar1->setValue(i + 1);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        ui->ProgressBar1->hide();
    }
    // The run's last notice is kept in CboCodigo, which is where imprimeAlertas looks for its
    // alerts.
    ui->CboCodigo->setEditText(r.ultimoAviso);
    MostraAvisos(r.avisos);
    // On failure only the warnings are shown and the lists are not read again.
    if (!r.sucesso) return;
    if (r.arquivos.isEmpty()) {
        // Every file refused: no notice written, nothing posted.
        Mensagem(TextoNenhumArquivoBaixado(), vbExclamation, windowTitle());
        return;
    }
    Mensagem(QStringLiteral("Baixa terminada!"), vbExclamation, windowTitle());
    mudaPasta();
    // Alerts are printed only when asked for and when the run produced a notice.
    if (ui->ChkImpAlertas->isChecked() && !r.ultimoAviso.isEmpty()) imprimeAlertas();
}

void FrmBaixaEletronica::imprimeAlertas() {
    // "Processa" is off while printing and is switched back on afterwards, even after an error.
    ui->CmdProcessa->setEnabled(false);
    Ampulheta ampulheta;
    try {
        // The check looks for log rows of the run's last notice. The report itself selects the log
        // rows whose DataBaixa is today.
        if (LeConsulta(QStringLiteral("select JobAviso from TbLogAviso where Aviso = ") + Aspas(ui->CboCodigo->currentText()))
                .vazio()) {
            // The busy cursor is released before each message, so the dialog is shown with the
            // normal cursor.
            ampulheta.solta();
            Mensagem(QStringLiteral("Não existem alertas para imprimir..."), vbInformation);
        } else {
            // The report is kept in report_, which is what Report() returns.
            report_ = AbreRelatorio(QStringLiteral("logaviso.rpt"));
            DefineCabecalhoPadrao(*report_);
            report_->defineSelecao(QStringLiteral("{TbLogAviso.DataBaixa}=Date (") +
                                   FormataDataRelatorio(QDate::currentDate()) + QLatin1Char(')'));
            ampulheta.solta();
            EnviaRelatorio(*report_, DestinoRelatorio::Video);
        }
    } catch (const ErroExecucao& e) {
        ampulheta.solta();
        Mensagem(QStringLiteral("Erro na impressão.\r") + QString::number(e.numero()) + '\r' + e.descricao(), vbCritical,
                 windowTitle());
    }
    ui->CmdProcessa->setEnabled(true);
}
