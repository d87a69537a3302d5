/*
 * Runs the statement print dialog. The constructor masks the period boxes and sets a default
 * period that ends on the last day of the current year. It stores the caller's subject in tipo_
 * and codigo_, and fills the revenue list from TbReceitas. exec closes at once when no request set
 * tipo_. The print button builds a PedidoExtrato from the screen, replaces its kind and code with
 * the stored ones, prepares and sends the report, and then closes. Ticking or unticking "Todas as
 * Receitas" hides or shows the revenue list and resizes the dialog to match.
 */
#include "FrmImpExtrato.h"

#include "ui_FrmImpExtrato.h"

#include "core/Dialogo.h"

#include "core/Ampulheta.h"
#include "core/Aparencia.h"
#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/GravaRegistro.h"
#include "core/Localizacao.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"

#include <QDate>
#include <QKeyEvent>
#include <QRadioButton>

namespace {

// The narrow dialog, and the wide one that shows the revenue list.
constexpr int Altura = 3765;
constexpr int LarguraEstreita = 5490;
// Both widths go through CentralizaForm: the narrow one at construction, and either one from
// marcaTodas.
constexpr int LarguraComReceitas = 11295;


}  // namespace

FrmImpExtrato::FrmImpExtrato(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmImpExtrato>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    for (QLineEdit* data : {ui->MskPeriodo_Inicial, ui->MskPeriodo_Final})
        data->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    new FiltroTeclado(this);  // Enter moves on in the boxes and the options
    Foco::aoSair(ui->MskPeriodo_Final, [this](QWidget* novo) { saiPeriodoFinal(novo); });
    // The dialog closes after every press of Print, because ImprimeExtrato catches the error
    // itself and returns.
    connect(ui->CmdPrint, &QPushButton::clicked, this, [this] {
        ImprimeExtrato(tipo_, codigo_);
        close();
    });
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->ChkSel, &QCheckBox::clicked, this, &FrmImpExtrato::marcaTodas);
    // Enter in an option moves on, as in the boxes.
    for (QRadioButton* opcao : findChildren<QRadioButton*>()) opcao->installEventFilter(this);

    // The list starts hidden, to match the narrow width passed just below.
    ui->FraReceitas->hide();
    CentralizaForm(this, Altura, LarguraEstreita);
    AplicaCores(this);
    InstalaRealce(this);

    // tipo_ is cleared before the request is read, so exec() can tell that no caller filled it.
    tipo_.clear();
    ui->MskPeriodo_Inicial->setText(QStringLiteral("01/01/2005"));
    ui->MskPeriodo_Final->setText(QStringLiteral("31/12/") + QString::number(QDate::currentDate().year()));
    ui->Label1->setText(QStringLiteral("Contribuinte/Imóvel:"));
    ExecutaProtegido([this] {
        // Opened without a request, the dialog has no taxpayer nor unit.
        if (const std::optional<ChamadaExtrato> chamada = TomaPedidoSeHouver(DialogoExtrato)) leChamada(*chamada);
        carregaReceitas();
    });
}

FrmImpExtrato::~FrmImpExtrato() = default;

// Only key presses on radio buttons are handled here. Enter moves focus to the next child and is
// consumed; every other event goes on to Formulario's filter.
bool FrmImpExtrato::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && qobject_cast<QRadioButton*>(objeto)) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return Formulario::eventFilter(objeto, evento);
}

// A caller the dialog does not know leaves it without a statement: it closes
// instead of being shown.
int FrmImpExtrato::exec() {
    if (tipo_.isEmpty()) {
        close();
        return Rejected;
    }
    return Formulario::exec();
}

void FrmImpExtrato::leChamada(const ChamadaExtrato& chamada) {
    const QString contribuinte = chamada.contribuinte;
    // A taxpayer code that is blank or "0" counts as none, and the unit is used instead; for
    // example, a code of "0" with a unit set gives tipo_ "I" and codigo_ set to the unit.
    if (!contribuinte.trimmed().isEmpty() && contribuinte.trimmed() != QLatin1String("0")) {
        ui->Label1->setText(QStringLiteral("Contribuinte:"));
        ui->LblContribuinteImovel->setText(chamada.nomeContribuinte);
        tipo_ = QStringLiteral("C");
        codigo_ = contribuinte;
        return;
    }
    ui->Label1->setText(QStringLiteral("Imóvel:"));
    // The address handed over by the caller is preferred; without one it is built from the unit
    // code.
    ui->LblContribuinteImovel->setText(chamada.enderecoImovel ? *chamada.enderecoImovel : MontaEnderecoImovel(chamada.imovel));
    tipo_ = QStringLiteral("I");
    codigo_ = chamada.imovel;
}

// An empty result leaves the list as it was. Each item starts with the revenue code formatted with
// the pattern "000", and pedido() takes the first three characters of an item as that code.
void FrmImpExtrato::carregaReceitas() {
    const Recordset rs = LeConsulta(QStringLiteral("select Receita, Sigla from TbReceitas order by Sigla"));
    if (rs.vazio()) return;
    ui->LstReceitas->clear();
    for (int i = 0; i < rs.recordCount(); ++i) {
        auto* item = new QListWidgetItem(FormataNumero(rs.texto(i, QStringLiteral("Receita")).trimmed(),
                                                       QStringLiteral("000")) +
                                             QStringLiteral(" - ") + rs.texto(i, QStringLiteral("Sigla")),
                                         ui->LstReceitas);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// "Todas as Receitas": ticked, every revenue and the list out of view;
// unticked, the list shown with nothing ticked, for the clerk to choose.
void FrmImpExtrato::marcaTodas() {
    const bool todas = ui->ChkSel->isChecked();
    for (int i = 0; i < ui->LstReceitas->count(); ++i)
        ui->LstReceitas->item(i)->setCheckState(todas ? Qt::Checked : Qt::Unchecked);
    ui->FraReceitas->setVisible(!todas);
    CentralizaForm(this, Altura, todas ? LarguraEstreita : LarguraComReceitas);
}

void FrmImpExtrato::saiPeriodoFinal(QWidget* novoFoco) {
    const QString inicio = ui->MskPeriodo_Inicial->text(), fim = ui->MskPeriodo_Final->text();
    // The check runs only when both dates are filled in and focus goes somewhere other than the
    // two period boxes or a widget named Cmd..., in any letter case. When the limit check fails,
    // focus returns to the final date.
    if (DataEmBranco(inicio) || DataEmBranco(fim)) return;
    if (novoFoco == ui->MskPeriodo_Inicial || novoFoco == ui->MskPeriodo_Final ||
        (novoFoco && novoFoco->objectName().left(3).toUpper() == QLatin1String("CMD")))
        return;
    if (ValidaDataLimite(inicio, fim, QStringLiteral("1"))) return;
    SuspendeFoco guarda;
    ui->MskPeriodo_Final->setFocus();
}

PedidoExtrato FrmImpExtrato::pedido() const {
    PedidoExtrato p;
    p.tipo = tipo_;
    p.codigo = codigo_;
    p.inicio = ui->MskPeriodo_Inicial->text();
    p.fim = ui->MskPeriodo_Final->text();
    // When neither option is checked, emission and model keep PedidoExtrato's defaults.
    if (ui->OptEmitir_1->isChecked()) p.emissao = EmissaoExtrato::NaoPagos;
    else if (ui->OptEmitir_2->isChecked()) p.emissao = EmissaoExtrato::SomentePagos;
    if (ui->OptModelo_1->isChecked()) p.modelo = ModeloExtrato::Analitico;
    else if (ui->OptModelo_2->isChecked()) p.modelo = ModeloExtrato::Especial;
    // Ticked, "Todas as Receitas" restricts nothing, whatever the list shows.
    if (!ui->ChkSel->isChecked())
        for (int i = 0; i < ui->LstReceitas->count(); ++i)
            if (ui->LstReceitas->item(i)->checkState() == Qt::Checked) p.receitas << ui->LstReceitas->item(i)->text().left(3);
    return p;
}

void FrmImpExtrato::ImprimeExtrato(const QString& tipoExtrato, const QString& codigo) {
    Ampulheta ampulheta;
    try {
        PedidoExtrato p = pedido();
        // The kind and code come from the arguments, not from tipo_ and codigo_, so the subject
        // printed is whatever the caller passes.
        p.tipo = tipoExtrato;
        p.codigo = codigo;
        report_ = PreparaExtrato(p);
        // The hourglass is released before the report is sent, so the viewer or printer choice is
        // not shown under it. The result of EnviaRelatorio is not used.
        ampulheta.solta();
        EnviaRelatorio(*report_, DestinoEscolhido(ui->OptDestino_1, ui->OptDestino_2));
    } catch (const ErroExecucao& e) {
        ampulheta.solta();
        Mensagem(TextoErroImpressaoExtrato(e.numero(), e.descricao()), vbCritical, QStringLiteral("Impressão de Extrato"));
    }
}
