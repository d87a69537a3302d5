/*
 * Runs the taxpayer search screen: the argument box, the eight field options and the four order
 * options all lead to MontaResPesq, which rebuilds the statement with SqlPesqPessoa and reloads
 * the grid only when the statement differs from sqlListado_. OK or a double click answers the
 * caller with the current row through Responde. Every way out closes the form, and escolha_ stays
 * empty unless a row was answered.
 */
#include "FrmPesqPessoa.h"

#include "ui_FrmPesqPessoa.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Erros.h"
#include "core/Foco.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

#include <QHeaderView>
#include <QKeyEvent>

FrmPesqPessoa::FrmPesqPessoa(QWidget* parent)
    : Formulario(parent), ui(std::make_unique<Ui::FrmPesqPessoa>()), modelo_(new ModeloGrade(this)) {
    ui->setupUi(this);
    optPesq_ = {ui->OptPesq_0, ui->OptPesq_1, ui->OptPesq_2, ui->OptPesq_3,
                ui->OptPesq_4, ui->OptPesq_5, ui->OptPesq_6, ui->OptPesq_7};
    optOrdem_ = {ui->OptOrdem_0, ui->OptOrdem_1, ui->OptOrdem_2, ui->OptOrdem_3};
    ui->DbgPesq->setModel(modelo_);
    ui->DbgPesq->verticalHeader()->hide();
    // The name takes the room the code and the documents leave.
    DefineColunaDescritiva(ui->DbgPesq, ColunaNomePesqPessoa);

    // Each option passes its index into CamposPesqPessoa, so the options must keep that table's
    // order.
    for (int i = 0; i < optPesq_.size(); ++i)
        connect(optPesq_.at(i), &QRadioButton::clicked, this, [this, i] { escolheCampo(i); });
    for (QRadioButton* o : optOrdem_) connect(o, &QRadioButton::clicked, this, &FrmPesqPessoa::MontaResPesq);
    connect(ui->TxtArgumento, &QLineEdit::textChanged, this, &FrmPesqPessoa::MontaResPesq);
    connect(ui->CmdOk, &QPushButton::clicked, this, &FrmPesqPessoa::ok);
    connect(ui->CmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->DbgPesq, &QAbstractItemView::doubleClicked, this, &FrmPesqPessoa::ok);
    // The form sees every key first: Enter moves on, letters are typed in
    // capitals and quote marks as blanks.
    new FiltroTeclado(this);
    Foco::aoSair(ui->TxtArgumento, [this](QWidget*) { MontaResPesq(); });

    pedido_ = TomaPedido(DialogoPesqPessoa);
    caso_ = CasoPesqPessoaPara(pedido_.pessoas);
    modelo_->defineColunas(ColunasPesqPessoa());
    CentralizaForm(this, 6465, 12765);
    AplicaCores(this);
    // The first list is built before the caller's key is replayed into the box.
    MontaResPesq();
    ui->TxtArgumento->setFocus();
    ReproduzTeclas(ui->TxtArgumento, pedido_.tecla);
}

FrmPesqPessoa::~FrmPesqPessoa() = default;

// Gives -1 when no field option is checked; SqlPesqPessoa then searches Nome_Razao.
int FrmPesqPessoa::campoEscolhido() const {
    for (int i = 0; i < optPesq_.size(); ++i)
        if (optPesq_.at(i)->isChecked()) return i;
    return -1;
}

int FrmPesqPessoa::ordemEscolhida() const {
    for (int i = 0; i < optOrdem_.size(); ++i)
        if (optOrdem_.at(i)->isChecked()) return i;
    return 0;
}

void FrmPesqPessoa::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    Formulario::keyPressEvent(e);
}

void FrmPesqPessoa::MontaResPesq() {
    const QString sql =
        SqlPesqPessoa(caso_, ui->TxtArgumento->text(), ui->ChkExato->isChecked(), campoEscolhido(), ordemEscolhida());
    // Leaving the box after the list was built for it keeps the list and the
    // row the clerk picked in it.
    if (sql == sqlListado_) return;
    // The statement is stored before the query runs, so a statement that failed is not run again
    // until the text or an option changes it.
    sqlListado_ = sql;
    try {
        Pesquisa::MostraAvisoLimite(ui->LblLimite, modelo_->carrega(LeConsulta(sql)));
    } catch (const ErroExecucao& e) {
        modelo_->limpa();
        Pesquisa::MostraAvisoLimite(ui->LblLimite, false);
        Pesquisa::MostraErroPesquisa(e, windowTitle());
    }
    // The first row is made current so OK can take it at once; OK stays disabled while the list is
    // empty.
    if (modelo_->rowCount() > 0) ui->DbgPesq->setCurrentIndex(modelo_->index(0, 0));
    ui->CmdOk->setEnabled(modelo_->rowCount() > 0);
}

void FrmPesqPessoa::escolheCampo(int indice) {
    // Clearing fires textChanged when the box held text, which rebuilds the list; with the box
    // already empty, the field choice does not alter the statement.
    ui->TxtArgumento->clear();
    ui->TxtArgumento->setMaxLength(CamposPesqPessoa().at(indice).tamanho);
    ui->TxtArgumento->setFocus();
}

void FrmPesqPessoa::ok() {
    const QModelIndex atual = ui->DbgPesq->currentIndex();
    if (atual.isValid() && atual.row() < modelo_->rowCount()) {
        escolha_ = EscolhaPesqPessoa(*modelo_, atual.row());
        Responde(DialogoPesqPessoa, *escolha_);
    }
    close();
}
