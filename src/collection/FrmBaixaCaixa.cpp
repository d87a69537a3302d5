/*
 * A dialog for receiving one instalment at the desk. At construction it takes the request handed
 * over through DialogoRecibo and fills its labels from it. A discount typed in MskDescontos is
 * applied on each change through CalculaDescontoRecibo, which sets aReceber_ and the amount
 * received, and then the change is worked out. The flag atualizando_ marks text written by the
 * code itself, so that those writes do not start the discount step again. "Autenticar" writes the
 * authentication file and locks the entry. "&OK" answers the request with aReceber_ and a
 * two-letter means of payment.
 */
#include "FrmBaixaCaixa.h"

#include "ui_FrmBaixaCaixa.h"

#include "core/Aparencia.h"
#include "core/Dialogo.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Programa.h"
#include "core/Teclado.h"
#include "reports/VisualizadorTexto.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QLabel>
#include <QPalette>

namespace {

void pinta(QLabel* rotulo, bool vermelho) {
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, vermelho ? Qt::red : Qt::black);
    rotulo->setPalette(p);
}

}  // namespace

FrmBaixaCaixa::FrmBaixaCaixa(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmBaixaCaixa>()) {
    ui->setupUi(this);
    // With no completer, these boxes keep exactly what the clerk typed, so the checks on leaving
    // them compare that text and not a completed one.
    for (QComboBox* c : {ui->CboTipoDesc, ui->CboLocalDesconto, ui->CboFormaPg}) c->setCompleter(nullptr);
    auto* teclado = new FiltroTeclado(this);
    // Letters keep the case they are typed in; quote marks still become blanks.
    teclado->defineLetrasPadrao(FiltroTeclado::Letras::Originais);
    InstalaRealce(this);

    // Every edit of the discount box applies it again. Text written while atualizando_ is set,
    // during loading or when the figure is rewritten, is skipped, so setting "0,00" or a rounded
    // figure starts no second run.
    connect(ui->MskDescontos, &QLineEdit::textChanged, this, [this] {
        if (!atualizando_) ExecutaProtegido([this] { AtualizaVlRec(); });
    });
    connect(ui->CboTipoDesc, &QComboBox::activated, this, [this] { aoClicarDesconto(); });
    connect(ui->CboLocalDesconto, &QComboBox::activated, this, [this] { aoClicarDesconto(); });
    Foco::aoSair(ui->MskValorRecebido, [this](QWidget*) { AtualizaTroco(); });
    Foco::aoSair(ui->CboFormaPg, [this](QWidget* f) { saiFormaPg(f); });
    Foco::aoSair(ui->CboTipoDesc, [this](QWidget* f) { saiTipoDesc(f); });
    Foco::aoSair(ui->CboLocalDesconto, [this](QWidget* f) { saiLocalDesconto(f); });
    Foco::aoSair(ui->MskDescontos, [this](QWidget*) { saiDescontos(); });
    connect(ui->CmdOk, &QPushButton::clicked, this, [this] { ok(); });
    connect(ui->CmdAutenticar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { autentica(); }); });
    // This runs after every connection is made. Its writes happen under atualizando_, so the
    // discount hook stays quiet while the boxes are filled.
    carrega();
}

FrmBaixaCaixa::~FrmBaixaCaixa() = default;

void FrmBaixaCaixa::carrega() {
    const PedidoRecibo pedido = TomaPedido(DialogoRecibo);
    ui->LblNumDam->setText(pedido.dam);
    ui->LblParcela->setText(pedido.parcela);
    valores_ = pedido.valores;
    conta_ = pedido.conta;
    // The amount to receive is rounded to the cent, while LblTotal shows the total unrounded. For
    // example, 100.004 shows 100,00 to receive.
    aReceber_ = valores_.total.arredonda(2);
    atualizando_ = true;
    ui->MskValorRecebido->setText(FormataValor(aReceber_));
    ui->LblValorARec->setText(FormataValor(aReceber_));
    ui->LblTotal->setText(FormataValor(valores_.total));
    ui->LblValor_Base->setText(FormataValor(valores_.principal));
    ui->LblAtualizacao_Monetaria->setText(FormataValor(valores_.atualizacao));
    ui->LblValor_Multa->setText(FormataValor(valores_.multa));
    ui->LblValor_Juros->setText(FormataValor(valores_.juros));
    ui->LblValor_Desconto->setText(FormataValor(valores_.descontos));
    ui->MskDescontos->setText(QStringLiteral("0,00"));
    ui->CboLocalDesconto->clear();
    // The discount bases offered depend on the amounts of this instalment. The base is checked
    // again when the box is left.
    ui->CboLocalDesconto->addItems(LocaisDesconto(valores_));
    ui->CboFormaPg->setCurrentIndex(0);
    ui->CboFormaPg->setEditText(QStringLiteral("Dinheiro"));
    ui->CboTipoDesc->setCurrentIndex(0);
    ui->CboTipoDesc->setEditText(QStringLiteral("R$"));
    ui->CboLocalDesconto->setEditText(QStringLiteral("Total"));
    atualizando_ = false;
}

// A click on the kind or the base of the discount: a figure that is not a
// number becomes "0,00" (which applies it); otherwise it is applied again.
void FrmBaixaCaixa::aoClicarDesconto() {
    if (!Decimal::leDigitado(ui->MskDescontos->text()))
        ui->MskDescontos->setText(QStringLiteral("0,00"));
    else
        AtualizaVlRec();
}

void FrmBaixaCaixa::AtualizaVlRec() {
    const std::optional<Decimal> figura = Decimal::leDigitado(ui->MskDescontos->text());
    if (figura) {
        // Any kind other than exactly "R$" makes the figure a percentage.
        const bool emReais = ui->CboTipoDesc->currentText() == QLatin1String("R$");
        const DescontoRecibo d =
            CalculaDescontoRecibo(valores_, ui->CboLocalDesconto->currentText(), emReais, *figura);
        // The calculation may change the figure, for example to limit it. The new figure is
        // written back under atualizando_, so this step does not run again from inside itself.
        if (d.figuraMudou) {
            atualizando_ = true;
            ui->MskDescontos->setText(FormataValor(d.figura));
            atualizando_ = false;
        }
        const std::optional<Decimal> recebido = Decimal::leDigitado(ui->MskValorRecebido->text());
        // The discount counts only when it is not negative, the received box can be read, and the
        // discount is below what that box holds. With a total of 100,00 and a discount of 10,00,
        // the amount to receive and the received box both become 90,00. A discount of 150,00
        // against 100,00 leaves both unchanged.
        if (d.desconto >= Decimal(0) && recebido && d.desconto < *recebido) {
            // To the cent, as it is shown and handed back.
            aReceber_ = (valores_.total - d.desconto).arredonda(2);
            ui->MskValorRecebido->setText(FormataValor(aReceber_));
            ui->LblValorARec->setText(FormataValor(aReceber_));
        }
    }
    // The change is worked out again even when the figure could not be read.
    AtualizaTroco();
}

void FrmBaixaCaixa::AtualizaTroco() {
    const std::optional<Decimal> recebido = Decimal::leDigitado(ui->MskValorRecebido->text());
    if (!recebido) return;
    // Change is due only when more than a positive amount is handed over. For example, 100,00
    // handed over for 90,00 shows 10,00.
    if (*recebido > aReceber_ && aReceber_ > Decimal(0)) {
        ui->LblResto->setText(FormataValor(*recebido - aReceber_));
        return;
    }
    // No change is due: an earlier change must not stay on show.
    ui->LblResto->setText(FormataValor(Decimal(0)));
    const QString desconto = ui->MskDescontos->text().trimmed();
    // Less handed over with no discount typed asks for one. For example, 80,00 handed over for
    // 90,00 with "0,00" in the box gives the message, and the discount box is switched on and
    // given focus.
    if (*recebido < aReceber_ && *recebido > Decimal(0) &&
        (desconto.isEmpty() || desconto == QLatin1String("0,00") || desconto == QLatin1String("0"))) {
        Mensagem(QStringLiteral("Informe o valor do desconto para recebimento a menor"), vbInformation, windowTitle());
        ui->MskDescontos->setEnabled(true);
        ui->MskDescontos->setFocus();
    }
}

void FrmBaixaCaixa::saiFormaPg(QWidget* novoFoco) {
    // Focus still in the combo is no exit. Any means other than the three listed, in any case,
    // keeps the clerk in the box.
    if (novoFoco == ui->CboFormaPg) return;
    const QString t = ui->CboFormaPg->currentText().toUpper();
    if (t == QLatin1String("DINHEIRO") || t == QLatin1String("CHEQUE") || t == QLatin1String("OUTRO")) return;
    Mensagem(QStringLiteral("Informe a forma de recebimento"), vbInformation, windowTitle());
    ui->CboFormaPg->setFocus();
}

void FrmBaixaCaixa::saiTipoDesc(QWidget* novoFoco) {
    if (novoFoco == ui->CboTipoDesc) return;
    const QString t = ui->CboTipoDesc->currentText().toUpper();
    if (t == QLatin1String("R$") || t == QLatin1String("%")) return;
    Mensagem(QStringLiteral("Informe o tipo de desconto"), vbInformation, windowTitle());
    ui->CboTipoDesc->setFocus();
}

void FrmBaixaCaixa::saiLocalDesconto(QWidget* novoFoco) {
    if (novoFoco == ui->CboTipoDesc) return;
    const QString t = ui->CboLocalDesconto->currentText().toUpper();
    QString erro;
    // A base of fine or interest is refused when the instalment has none of it, because a discount
    // there would have nothing to reduce.
    if (t != QLatin1String("MULTA") && t != QLatin1String("JUROS") && t != QLatin1String("TOTAL"))
        erro = QStringLiteral("Informe o tipo de desconto");
    else if (t == QLatin1String("MULTA") && valores_.multa == Decimal(0))
        erro = QStringLiteral("Não há multa para aplicar desconto");
    else if (t == QLatin1String("JUROS") && valores_.juros == Decimal(0))
        erro = QStringLiteral("Não há juros para aplicar desconto");
    if (erro.isEmpty()) return;
    Mensagem(erro, vbInformation, windowTitle());
    ui->CboLocalDesconto->setFocus();
}

void FrmBaixaCaixa::saiDescontos() {
    if (!Decimal::leDigitado(ui->MskDescontos->text())) ui->MskDescontos->setText(QStringLiteral("0,00"));
    // The kind and base of the discount can be used only while the figure is not zero. The box was
    // set to "0,00" just before if it could not be read.
    const bool comDesconto = Decimal::leDigitado(ui->MskDescontos->text()).value_or(Decimal()) != Decimal(0);
    ui->CboTipoDesc->setEnabled(comDesconto);
    ui->CboLocalDesconto->setEnabled(comDesconto);
}

void FrmBaixaCaixa::ok() {
    // The means of payment is sent as its first two letters in capitals: "Dinheiro" gives "DI",
    // "Cheque" gives "CH" and "Outro" gives "OU".
    Responde(DialogoRecibo, RespostaRecibo{aReceber_, ui->CboFormaPg->currentText().left(2).toUpper()});
    accept();
}

void FrmBaixaCaixa::autentica() {
    Autenticar(ui->LblNumDam->text(), ui->LblParcela->text());
    // After authentication the amounts and the means are locked, so the answer sent by "&OK"
    // matches the printed authentication.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->CboFormaPg, ui->MskDescontos, ui->CboTipoDesc,
                                                      ui->CboLocalDesconto, ui->MskValorRecebido})
        w->setEnabled(false);
    ui->CmdOk->setFocus();
}

void FrmBaixaCaixa::Autenticar(const QString& numDam, const QString& parcela) {
    // The authentication carries the current time, the amount to receive after any discount, the
    // notice's account and the code of the logged-in user.
    const QStringList linhas = LinhasAutenticacao(NomePrefeitura, numDam, parcela, QDateTime::currentDateTime(),
                                                  aReceber_, conta_, CodUsuario);
    const QString arquivo = Programa::caminho(NomeArquivoAutenticacao(numDam, parcela));
    QString erro;
    // When the file cannot be written, the message gives its path and the error. arquivo_ keeps
    // its earlier value and no viewer opens.
    if (!GravaAutenticacao(arquivo, linhas, &erro)) {
        Mensagem(QStringLiteral("Não foi possível criar o arquivo ") + arquivo + QStringLiteral("\r") + erro,
                 vbExclamation);
        return;
    }
    arquivo_ = arquivo;
    // The viewer is modal, so the file is shown before the method returns.
    VisualizadorTexto visualizador(arquivo, this);
    visualizador.exec();
}
