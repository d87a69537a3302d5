/*
 * Prints the property-tax booklet of one unit for a chosen year. The code typed or picked in the
 * search is checked against TbUndImobiliaria when focus leaves the box, and the unit's address is
 * shown. On confirm, ImpCarneIptu checks whether the booklet has DAMs. If it does, it hands the
 * whole booklet to a single DAM print dialog, and the form then closes.
 */
#include "FrmImpCarneIptu.h"

#include "ParcelasImpressao.h"
#include "ui_FrmImpCarneIptu.h"

#include "core/Ampulheta.h"
#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Conexao.h"
#include "core/EstadosForm.h"
#include "core/Erros.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/GravaRegistro.h"
#include "core/Localizacao.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "dam/ChamadaImpressaoDam.h"

#include <QDate>
#include <QRegularExpressionValidator>

FrmImpCarneIptu::FrmImpCarneIptu(QWidget* parent)
    : Formulario(parent), ui(std::make_unique<Ui::FrmImpCarneIptu>()) {
    ui->setupUi(this);
    // A fixed-size dialog with a title bar, system menu and close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    new FiltroTeclado(this);  // Enter moves on; Escape closes the form
    // Digits only, six at most; a code selected on entry is replaced by typing.
    ui->TxtCodigoInicial->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), ui->TxtCodigoInicial));
    // Any edit clears the shown address, so an address never stays beside a code it does not
    // belong to.
    connect(ui->TxtCodigoInicial, &QLineEdit::textChanged, ui->LblEnderecoImovel, &QLabel::clear);
    Foco::aoSair(ui->TxtCodigoInicial, [this](QWidget* novo) { confereCodigo(novo); });
    connect(ui->CmdPrint, &QPushButton::clicked, this, &FrmImpCarneIptu::confirma);
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->CmPesImovel, &QPushButton::clicked, this, &FrmImpCarneIptu::pesquisaImovel);

    const int ano = QDate::currentDate().year();
    // Six years, newest first: the current year and the five before it, with the current one
    // selected.
    for (int a = ano; a >= ano - 5; --a) ui->CboExercicio->addItem(QString::number(a));
    ui->CboExercicio->setCurrentIndex(0);

    CentralizaForm(this, 3150, 7050);
    AplicaCores(this);
    InstalaRealce(this);
}

FrmImpCarneIptu::~FrmImpCarneIptu() = default;

// The trimmed text is formatted with the "000000" mask before it is used as the unit code.
QString FrmImpCarneIptu::codigo() const { return FormataNumero(ui->TxtCodigoInicial->text().trimmed(), QStringLiteral("000000")); }

void FrmImpCarneIptu::confereCodigo(QWidget* novoFoco) {
    // Moving to "Retornar" or to the search button skips the check, so the clerk can leave or
    // search without a message.
    if (novoFoco == ui->CmdRetorna || novoFoco == ui->CmPesImovel) return;
    if (ui->TxtCodigoInicial->text().trimmed().isEmpty()) return;  // nothing typed, nothing to check
    ExecutaProtegido([this] {
        const QString cci = codigo();
        // The formatted code is written back into the box before the lookup.
        ui->TxtCodigoInicial->setText(cci);
        if (!LeConsulta(QStringLiteral("select CCI from TbUndImobiliaria where CCI = ") + Aspas(cci)).vazio()) {
            const QString endereco = MontaEnderecoImovel(cci);
            // A unit with a blank address shows its code in the label instead.
            ui->LblEnderecoImovel->setText(endereco.trimmed().isEmpty() ? cci : endereco);
            return;
        }
        Mensagem(QStringLiteral("Código de imóvel não cadastrado!"), vbExclamation, QStringLiteral("Pesquisa Imóvel"));
        ui->LblEnderecoImovel->clear();
        ui->TxtCodigoInicial->clear();
        // The box is emptied and focus put back without running the focus handlers again.
        SuspendeFoco guarda;
        ui->TxtCodigoInicial->setFocus();
    });
}

void FrmImpCarneIptu::pesquisaImovel() {
    if (const std::optional<EscolhaImovel> e = Pergunta(DialogoPesqImovel, PedidoPesqImovel{}))
        EscreveNoControle(ui->TxtCodigoInicial, e->cci);
    // nullptr is neither excluded button, so after any search, even a cancelled one, a non-empty
    // box is always checked.
    if (!ui->TxtCodigoInicial->text().trimmed().isEmpty()) confereCodigo(nullptr);
}

void FrmImpCarneIptu::confirma() {
    const QString t = ui->TxtCodigoInicial->text().trimmed();
    // Anything but digits leaves the form open and untouched; a code passing this test always
    // closes the form after the print step.
    if (t.isEmpty() || SoDigitos(t) != t) return;  // not a code: nothing happens
    ImpCarneIptu();
    close();
}

void FrmImpCarneIptu::ImpCarneIptu() {
    Ampulheta ampulheta;
    try {
        const OrigemParcelas carne =
            OrigemParcelas::doCarne(codigo(), ui->CboExercicio->currentText(), ui->ChkTaxas->isChecked());
        const bool temDams = TemDamsCarne(carne);
        // The busy cursor is released before the dialog or the message, so neither opens under it.
        ampulheta.solta();
        if (temDams) {
            // One print dialog for the whole booklet.
            ChamadaImpressaoDam chamada;
            chamada.carne = true;
            // The dialog receives the box's value through ValorPrincipal, not the formatted code
            // used for the check above.
            chamada.carneImovel = ValorPrincipal(ui->TxtCodigoInicial);
            chamada.carneExercicio = ui->CboExercicio->currentText();
            chamada.carneTaxas = ui->ChkTaxas->isChecked();
            Abre(DialogoImpressaoDam, chamada, windowTitle());
            return;
        }
        Mensagem(QStringLiteral("Não existe IPTU/Taxas lançado para este intervalo de imóveis no exercício ") +
                     ui->CboExercicio->currentText(),
                 vbCritical, windowTitle());
    } catch (const ErroExecucao& e) {
        // The busy cursor is released again here, since the error may come before the release
        // above.
        ampulheta.solta();
        Mensagem(QStringLiteral("Erro na impressão.\r") + QString::number(e.numero()) + '\r' + e.descricao(), vbCritical,
                 QStringLiteral("Impressão do DUAM"));
    }
}
