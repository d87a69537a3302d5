#include "FrmPesqTab.h"

#include "ui_FrmPesqTab.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Erros.h"
#include "core/Foco.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

#include <QHeaderView>
#include <QKeyEvent>

FrmPesqTab::FrmPesqTab(QWidget* parent)
    : Formulario(parent), ui(std::make_unique<Ui::FrmPesqTab>()), modelo_(new ModeloGrade(this)) {
    ui->setupUi(this);
    ui->DbgPesq->setModel(modelo_);
    ui->DbgPesq->verticalHeader()->hide();
    // Enter moves on, letters are typed in capitals.
    new FiltroTeclado(this);
    // Typing alone does not rebuild the list; leaving the box does.
    Foco::aoSair(ui->TxtArgumento, [this](QWidget*) { AtuaSqlEMostra(); });
    connect(ui->CmdOk, &QPushButton::clicked, this, &FrmPesqTab::ok);
    connect(ui->CmdCancel, &QPushButton::clicked, this, &QWidget::close);

    // The table is fixed for as long as the dialog is open.
    pedido_ = TomaPedido(DialogoPesqTab);
    caso_ = CasoPesqTabPara(pedido_.tabela);
    modelo_->defineColunas(caso_ ? caso_->colunas : ColunasPesqTabSemCaso());
    Pesquisa::AjustaColunas(ui->DbgPesq, *modelo_, caso_ ? caso_->coluna : QString());
    CentralizaForm(this, 3855, 8010);
    AtuaSqlEMostra();
    ui->TxtArgumento->setFocus();
    ReproduzTeclas(ui->TxtArgumento, pedido_.tecla);
}

FrmPesqTab::~FrmPesqTab() = default;

void FrmPesqTab::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    Formulario::keyPressEvent(e);
}

void FrmPesqTab::AtuaSqlEMostra() {
    if (!caso_) return;  // no table: the list stays as it is (empty)
    const QString argumento = ui->TxtArgumento->text();
    const bool exato = ui->ChkExato->isChecked();
    // Leaving the box without changing the argument keeps the list and the
    // row the clerk picked in it.
    if (listada_ && argumento == argumentoListado_ && exato == exatoListado_) return;
    try {
        const bool cortada = modelo_->carrega(LeConsulta(SqlPesqTab(*caso_, argumento, exato)));
        Pesquisa::MostraAvisoLimite(ui->LblLimite, cortada);
    } catch (const ErroExecucao& e) {
        modelo_->limpa();
        Pesquisa::MostraAvisoLimite(ui->LblLimite, false);
        Pesquisa::MostraErroPesquisa(e, windowTitle());
    }
    listada_ = true;
    argumentoListado_ = argumento;
    exatoListado_ = exato;
    if (modelo_->rowCount() > 0) ui->DbgPesq->setCurrentIndex(modelo_->index(0, 0));
}

void FrmPesqTab::ok() {
    const int linha = ui->DbgPesq->currentIndex().isValid() ? ui->DbgPesq->currentIndex().row() : -1;
    if (caso_ && linha >= 0 && linha < modelo_->rowCount()) {
        escolha_ = EscolhaPesqTab(*modelo_, linha);
        if (escolha_) Responde(DialogoPesqTab, *escolha_);
    }
    close();
}
