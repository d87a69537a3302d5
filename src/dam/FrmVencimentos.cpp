/*
 * Runs the due-date dialog. The constructor collects the numbered date boxes and their labels,
 * takes the caller's request, clamps its count to 1 through `MaximoParcelasVencimentos`, and fills
 * the boxes from `PropoeVencimentos`. Leaving a box checks its date against the box before it.
 * "&Ok" and "&Sair" both go through `confirma`, which validates the texts with
 * `ConfirmaVencimentos` and answers the caller only when they pass. `confirmado_` is what lets the
 * dialog close without the date check; any other close or reject first runs `podeFechar`.
 */
#include "FrmVencimentos.h"

#include "ui_FrmVencimentos.h"

#include "core/Aparencia.h"
#include "core/Dialogo.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"

#include <QCloseEvent>
#include <QDate>

namespace {

const QString Titulo = QStringLiteral("Vencimentos");
const QString TituloCaixa = QStringLiteral("Informa vencimento");

}  // namespace

FrmVencimentos::FrmVencimentos(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmVencimentos>()) {
    ui->setupUi(this);
    // `caixas_` and `numeros_` are filled in the same order, so index i holds the box and the
    // number label of the same instalment.
    for (int i = 0; i < MaximoParcelasVencimentos; ++i) {
        QLineEdit* caixa = findChild<QLineEdit*>(QStringLiteral("MskVencimento_%1").arg(i));
        caixa->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
        caixas_ << caixa;
        numeros_ << findChild<QLabel*>(QStringLiteral("Label1_%1").arg(i));
        // The captured index tells the focus-out handler which box was left and which one precedes
        // it.
        Foco::aoSair(caixa, [this, i](QWidget* novo) { saiDaCaixa(i, novo); });
    }
    CentralizaForm(this, 7110, 6240);
    PintaDegrade(this, 1000, 800);
    AplicaCores(this);
    InstalaRealce(this);
    HabilitaMenus(false);
    new FiltroTeclado(this);
    // "&Grava" and "&Retorna" both confirm; neither leaves the dialog without the validation in
    // `confirma`.
    connect(ui->CmdGrava, &QPushButton::clicked, this, &FrmVencimentos::confirma);
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &FrmVencimentos::confirma);
    // Recomputing the proposal overwrites whatever the clerk typed in the boxes.
    connect(ui->Command1, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { CalculaVencimentos(); }); });

    // What the caller holds: N, its group, exercise, first due date and day.
    chamada_ = TomaPedido(DialogoVencimentos);
    // For example, a requested count of 0 becomes 1, and one above the maximum becomes the
    // maximum. Every loop bounded by the count therefore stays inside `caixas_`.
    chamada_.pedido.quantidade = qBound(1, chamada_.pedido.quantidade, MaximoParcelasVencimentos);

    // `CalculaVencimentos`, run right after this, re-enables the first N boxes.
    HabilitaCampos(this, QString(), QString(), QString(), false);
    ExecutaProtegido([this] { CalculaVencimentos(); });
}

FrmVencimentos::~FrmVencimentos() = default;

void FrmVencimentos::CalculaVencimentos() {
    // Only the first N boxes are enabled, and only their number labels are recoloured.
    for (int k = 0; k < chamada_.pedido.quantidade; ++k) {
        caixas_.at(k)->setEnabled(true);
        QPalette p = numeros_.at(k)->palette();
        p.setColor(QPalette::WindowText, CorBgr(0xFF));
        numeros_.at(k)->setPalette(p);
    }
    const PropostaVencimentos proposta = PropoeVencimentos(chamada_.pedido);
    // The loop is bounded by both sizes, so a proposal with more dates than boxes is cut off.
    for (int i = 0; i < proposta.datas.size() && i < caixas_.size(); ++i) caixas_.at(i)->setText(proposta.datas.at(i));
    // The single assessment's due day, when it had none, is the one used.
    if (chamada_.defineDiaVencimento && NumeroInicial(chamada_.pedido.diaVencimento) == 0 && proposta.diaUsado > 0)
        chamada_.defineDiaVencimento(QStringLiteral("%1").arg(proposta.diaUsado, 2, 10, QLatin1Char('0')));
    // Focus starts on the first instalment after every proposal, whether at load or on
    // recomputation.
    caixas_.first()->setFocus();
}

QStringList FrmVencimentos::textos() const {
    QStringList r;
    // All boxes are returned, not only the first N; `ConfirmaVencimentos` receives the count
    // separately.
    for (QLineEdit* c : caixas_) r << ValorPrincipal(c);
    return r;
}

void FrmVencimentos::confirma() {
    ExecutaProtegido([this] {
        const ConfirmacaoVencimentos c = ConfirmaVencimentos(textos(), chamada_.pedido.quantidade);
        if (!c.confirmado) {
            Mensagem(c.mensagem, vbExclamation, Titulo);
            // The guard lives until the end of this scope, so it covers the move of focus to the
            // invalid box.
            SuspendeFoco guarda;
            caixas_.at(c.caixaInvalida)->setFocus();
            return;
        }
        // The flag is set before answering and accepting, so the close that follows skips
        // `podeFechar`.
        confirmado_ = true;
        Responde(DialogoVencimentos, RespostaVencimentos{c.vencimentos});
        accept();
    });
}

void FrmVencimentos::saiDaCaixa(int indice, QWidget* novoFoco) {
    QLineEdit* caixa = caixas_.at(indice);
    // With no new focus widget, or with focus staying on the box, there is nothing to check.
    if (!novoFoco || novoFoco == caixa) return;
    // Moving to a button skips the check, so clicking confirm or recompute is not interrupted by a
    // message; `confirma` validates every box anyway.
    if (novoFoco == ui->CmdGrava || novoFoco == ui->CmdRetorna || novoFoco == ui->Command1) return;
    // The first box has no predecessor: it is compared against an empty text and flagged as the
    // first.
    const QString anterior = indice > 0 ? ValorPrincipal(caixas_.at(indice - 1)) : QString();
    switch (ConfereVencimentoDigitado(anterior, ValorPrincipal(caixa), indice == 0)) {
    case SaidaVencimento::Aceita: break;
    case SaidaVencimento::NaoEData: Mensagem(TextoVencimentoNaoEData(), vbExclamation, TituloCaixa); break;
    // Only a date earlier than the one before takes focus back; a text that is not a date only
    // warns.
    case SaidaVencimento::MenorQueAnterior:
        Mensagem(TextoVencimentoMenorQueAnterior(anterior), vbExclamation, TituloCaixa);
        caixa->setFocus();
        break;
    }
}

bool FrmVencimentos::podeFechar() {
    // Only the first N boxes are checked; disabled boxes beyond the count are ignored.
    for (int k = 0; k < chamada_.pedido.quantidade; ++k) {
        const QString texto = ValorPrincipal(caixas_.at(k));
        if (ValidaData(texto)) continue;
        Mensagem(TextoVencimentoInvalidoAoSair(texto), vbExclamation, Titulo);
        SuspendeFoco guarda;
        caixas_.at(k)->setFocus();
        return false;
    }
    return true;
}

void FrmVencimentos::reject() {
    // Rejecting, as with the Escape key, goes through the same check as closing the window.
    if (!confirmado_ && !podeFechar()) return;
    Formulario::reject();
}

void FrmVencimentos::closeEvent(QCloseEvent* e) {
    if (!confirmado_ && !podeFechar()) {
        // Ignoring the event keeps the dialog open on the box that failed.
        e->ignore();
        return;
    }
    Formulario::closeEvent(e);
}
