/*
 * Drives the assessment consultation: the taxpayer and unit boxes form the selection, and leaving
 * either box looks its code up, fills the labels and reloads the DAM grid and the totals through
 * AtualizaDams. Choosing a DAM reloads the instalment grid, and choosing an instalment enables the
 * discount button. dividaAtualizada_ records whether the open instalments were already brought up
 * to date; entering either box or reactivating the form clears it, so atualiza recomputes only
 * once per visit. The buttons hand the selection to other dialogs and reload the lists when those
 * return, and the menus stay disabled until an accepted close gives them back.
 */
#include "FrmConsultaLanc.h"

#include "ChamadaCertidao.h"
#include "ChamadaExtrato.h"
#include "ChamadaParcelamento.h"
#include "ConsultaLancamentos.h"
#include "ui_FrmConsultaLanc.h"

#include "core/Ampulheta.h"
#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/ContextoDaSessao.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "dam/ChamadaDesconto.h"
#include "dam/ChamadaImpressaoDam.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/GravaRegistro.h"
#include "core/Localizacao.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "tax_engine/AuxiliaresDam.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QStyle>

namespace {

// The number no DAM has (DAM numbers have eight digits): empties the grid.
const QString NenhumDam = QStringLiteral("999999999");

// The focus target counts as a button when its object name starts with "cmd" in any case; a null
// widget is not a button.
bool ehBotao(const QWidget* w) { return w && w->objectName().left(3).toUpper() == QLatin1String("CMD"); }

// Focus moving to the combo itself or to a child of it, such as its line edit, counts as staying
// inside the box.
bool dentroDe(const QWidget* w, const QWidget* controle) { return w && (w == controle || controle->isAncestorOf(w)); }

// Column 0 must stay the DAM number, because every TextoDaGrade(ui->DbgDams, 0) in this form reads
// it from there.
QVector<ModeloGrade::Coluna> ColunasDams() {
    return {{QStringLiteral("DAM"), QStringLiteral("DAM")},
            {QStringLiteral("Descricao"), QStringLiteral("Receita Principal")},
            {QStringLiteral("AnoRef"), QStringLiteral("Ano Ref.")},
            {QStringLiteral("MesRef"), QStringLiteral("Mês Ref.")},
            {QStringLiteral("Imovel"), QStringLiteral("Imóvel")},
            {QStringLiteral("Data_Lancamento"), QStringLiteral("Data Lançamento")},
            {QStringLiteral("Qtd_Parcelas"), QStringLiteral("Parcelas")},
            {QStringLiteral("Pagou_Parcela"), QStringLiteral("Pagou Parcela")}};
}

// desconto reads these columns by position (1 value, 3 paid, 5 fine, 7 interest, 8 update, 9 to
// pay, 10 notice), so inserting or reordering a column shifts what it reads.
QVector<ModeloGrade::Coluna> ColunasParcelas() {
    using M = ModeloGrade;
    return {{QStringLiteral("Parcela"), QStringLiteral("Parcela")},
            M::valor(QStringLiteral("Valor"), QStringLiteral("Valor")),
            {QStringLiteral("Vencimento"), QStringLiteral("Vencimento")},
            M::valor(QStringLiteral("Valor_pago"), QStringLiteral("Valor Baixado")),
            M::valor(QStringLiteral("Aliquota_Multa"), QStringLiteral("% Multa")),
            M::valor(QStringLiteral("Valor_Multa"), QStringLiteral("Valor Multa")),
            M::valor(QStringLiteral("Aliquota_Juros"), QStringLiteral("% Juros")),
            M::valor(QStringLiteral("Valor_Juros"), QStringLiteral("Valor Juros")),
            M::valor(QStringLiteral("Valor_Atualizacao_Monetaria"), QStringLiteral("Atualização")),
            M::valor(QStringLiteral("APagar"), QStringLiteral("A Pagar")),
            {QStringLiteral("Aviso"), QStringLiteral("Aviso de Baixa")},
            M::valor(QStringLiteral("Desconto_Total"), QStringLiteral("Valor Descontos")),
            {QStringLiteral("Emissao"), QStringLiteral("Data Emissão")},
            {QStringLiteral("Processo_Divida_Ativa"), QStringLiteral("Processo Dívida")},
            {QStringLiteral("Data_Inscricao_Divida"), QStringLiteral("Data Inscrição")},
            {QStringLiteral("CDAM"), QStringLiteral("Num. Certidão")},
            M::valor(QStringLiteral("Valor_Desconto1"), QStringLiteral("Desc. pg a Vista")),
            M::valor(QStringLiteral("Valor_Desconto2"), QStringLiteral("Desc. Muro")),
            M::valor(QStringLiteral("Valor_Desconto3"), QStringLiteral("Desc. Calçada")),
            M::valor(QStringLiteral("Valor_Desconto4"), QStringLiteral("Desc. Adimplência")),
            {QStringLiteral("Dam_Negociacao"), QStringLiteral("DAM Parcelamento")}};
}

}  // namespace

FrmConsultaLanc::FrmConsultaLanc(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmConsultaLanc>()) {
    ui->setupUi(this);
    // Without a completer, typing a code is not auto-completed from the recent taxpayers or the
    // taxpayer's units listed in the boxes.
    for (QComboBox* c : {ui->CboContribuinte, ui->CboImovel}) c->setCompleter(nullptr);
    PreparaGrade(ui->DbgDams, ColunasDams())->defineLimite(0);  // every DAM of the selection
    DefineColunaDescritiva(ui->DbgDams, 1);                       // the main revenue
    PreparaGrade(ui->DbgParcelas, ColunasParcelas());
    const std::pair<QPushButton*, QStyle::StandardPixmap> icones[] = {
        {ui->CmdAtualizaDivida, QStyle::SP_BrowserReload}, {ui->CmdImprime, QStyle::SP_FileIcon},
        {ui->CmdExtrato, QStyle::SP_FileDialogDetailedView}, {ui->CmdCertidao, QStyle::SP_DialogApplyButton},
        {ui->CmdParcelamento, QStyle::SP_FileDialogListView}, {ui->CmdSuspensao, QStyle::SP_MediaPause},
        {ui->CmdDesconto, QStyle::SP_ArrowDown}, {ui->CmdCancela, QStyle::SP_DialogCancelButton},
        {ui->CmdPesqPessoa, QStyle::SP_FileDialogContentsView}, {ui->CmdPesImovel, QStyle::SP_FileDialogContentsView}};
    for (const auto& [botao, icone] : icones) botao->setIcon(style()->standardIcon(icone));
    ui->Picture1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(64, 64));
    ui->Label3->setToolTip(QStringLiteral("Imprime a relação "));
    ui->Label3->setCursor(Qt::PointingHandCursor);
    // The filter lets eventFilter turn a release of the mouse on the label into the printing of
    // the unit list.
    ui->Label3->installEventFilter(this);
    instalaTeclado();
    instalaFoco();

    // Wraps a member function pointer so that each connection below runs that member inside
    // ExecutaProtegido.
    auto passo = [this](void (FrmConsultaLanc::*p)()) { return [this, p] { ExecutaProtegido([this, p] { (this->*p)(); }); }; };
    connect(ui->CmdAtualizaDivida, &QPushButton::clicked, this, passo(&FrmConsultaLanc::atualiza));
    connect(ui->CmdImprime, &QPushButton::clicked, this, passo(&FrmConsultaLanc::imprimeDam));
    connect(ui->CmdExtrato, &QPushButton::clicked, this, passo(&FrmConsultaLanc::extrato));
    connect(ui->CmdCertidao, &QPushButton::clicked, this, passo(&FrmConsultaLanc::certidao));
    connect(ui->CmdParcelamento, &QPushButton::clicked, this, passo(&FrmConsultaLanc::parcelamento));
    connect(ui->CmdDesconto, &QPushButton::clicked, this, passo(&FrmConsultaLanc::desconto));
    connect(ui->CmdCancela, &QPushButton::clicked, this, passo(&FrmConsultaLanc::cancela));
    connect(ui->CmdPesqPessoa, &QPushButton::clicked, this, passo(&FrmConsultaLanc::pesquisaContribuinte));
    connect(ui->CmdPesImovel, &QPushButton::clicked, this, passo(&FrmConsultaLanc::pesquisaImovel));
    connect(ui->Check1, &QCheckBox::clicked, this, passo(&FrmConsultaLanc::AtualizaDams));
    // Connected directly, without passo, because it needs the new text and only clears labels and
    // totals.
    connect(ui->CboContribuinte, &QComboBox::editTextChanged, this, &FrmConsultaLanc::mudaContribuinte);
    // A click on the current DAM shows its instalments too.
    connect(ui->DbgDams->selectionModel(), &QItemSelectionModel::currentChanged, this, passo(&FrmConsultaLanc::mudaDam));
    connect(ui->DbgDams, &QAbstractItemView::clicked, this, passo(&FrmConsultaLanc::mudaDam));
    connect(ui->DbgParcelas->selectionModel(), &QItemSelectionModel::currentChanged, this,
            passo(&FrmConsultaLanc::mudaParcela));
    connect(ui->DbgParcelas, &QAbstractItemView::clicked, this, passo(&FrmConsultaLanc::mudaParcela));

    CentralizaForm(this, 7695, 12930);
    AplicaCores(this);
    InstalaRealce(this);
    // The menus stay disabled while this form is open; closeEvent gives them back.
    HabilitaMenus(false);
    // The recent taxpayers fill the list, but with no item current and an empty edit text the box
    // starts blank.
    ExecutaProtegido([this] {
        ui->CboContribuinte->addItems(UltimosContribuintes());
        ui->CboContribuinte->setCurrentIndex(-1);
        ui->CboContribuinte->clearEditText();
    });
    dividaAtualizada_ = false;
    {
        // Focus is given under SuspendeFoco, and the entry step is called directly on the next
        // line, so the first load of the grids happens here.
        SuspendeFoco guarda;
        ui->CboContribuinte->setFocus();
    }
    ExecutaProtegido([this] { entraContribuinte(); });
}

FrmConsultaLanc::~FrmConsultaLanc() = default;

// ---- keyboard and focus

void FrmConsultaLanc::instalaTeclado() {
    // Parented to the form, so Qt deletes the filter with it.
    auto* teclado = new FiltroTeclado(this);
    QComboBox* contribuinte = ui->CboContribuinte;
    // Six characters at most; the first callback is the taxpayer box's own Escape rule that
    // keyPressEvent leaves to it, and closes the form.
    teclado->defineCaixaCodigo(contribuinte, 6, [this] { close(); }, [this, contribuinte](const QString& tecla) {
        // Any key but a digit opens the taxpayer search with that key.
        contribuinte->setEditText(contribuinte->currentText().left(6));
        ExecutaProtegido([this, tecla] { pesquisaContribuintePor(tecla); });
    });
    teclado->defineTecla(contribuinte, [this](const QString&, int tecla) {
        // Returning true consumes Backspace, so it clears the whole consultation instead of
        // deleting one character; any other key returns false and is left to the box.
        if (tecla != Qt::Key_Backspace) return false;
        ExecutaProtegido([this] { apagaContribuinte(); });
        return true;
    });
    teclado->defineCaixaDigitos(ui->CboImovel, 6);
    // Backspace in the unit box clears only the unit code, its address and its inscription; the
    // grids and totals are left as they were.
    teclado->defineTecla(ui->CboImovel, [this](const QString&, int tecla) {
        if (tecla != Qt::Key_Backspace) return false;
        ui->CboImovel->clearEditText();
        ui->LblEnderecoImovel->clear();
        ui->LblInscricao->clear();
        return true;
    });
}

void FrmConsultaLanc::instalaFoco() {
    Foco::aoEntrar(ui->CboContribuinte, [this] { ExecutaProtegido([this] { entraContribuinte(); }); });
    Foco::aoSair(ui->CboContribuinte, [this](QWidget* novo) { ExecutaProtegido([this, novo] { saiContribuinte(novo); }); });
    // Entering the unit box only resets the discount button and the update flag, so it needs no
    // ExecutaProtegido.
    Foco::aoEntrar(ui->CboImovel, [this] { entraImovel(); });
    Foco::aoSair(ui->CboImovel, [this](QWidget* novo) { ExecutaProtegido([this, novo] { saiImovel(novo); }); });
}

void FrmConsultaLanc::keyPressEvent(QKeyEvent* e) {
    // Escape closes the form only from the taxpayer box (its own key rule).
    if (e->key() == Qt::Key_Escape) {
        // Escape is accepted and dropped here, so Formulario never sees it from any other control.
        e->accept();
        return;
    }
    Formulario::keyPressEvent(e);
}

bool FrmConsultaLanc::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ui->Label3 && evento->type() == QEvent::MouseButtonRelease) {
        imprimeImoveis();
        // Returning true ends handling of the release at the label.
        return true;
    }
    return Formulario::eventFilter(objeto, evento);
}

void FrmConsultaLanc::ativado() {
    Formulario::ativado();
    // Coming back to the form clears the flag, so the next "Atualizar" recomputes instead of only
    // reloading.
    dividaAtualizada_ = false;
}

void FrmConsultaLanc::closeEvent(QCloseEvent* e) {
    Formulario::closeEvent(e);
    // The menus are given back only when the close was accepted, and menusDevolvidos_ keeps a
    // second close event from doing it again.
    if (e->isAccepted() && !menusDevolvidos_) {
        menusDevolvidos_ = true;
        HabilitaMenus(true);
    }
}

// ---- the selection

QString FrmConsultaLanc::textoContribuinte() const { return ui->CboContribuinte->currentText().trimmed(); }
QString FrmConsultaLanc::textoImovel() const { return ui->CboImovel->currentText().trimmed(); }

// Both codes are trimmed, so a box holding only spaces counts as empty.
SelecaoLancamentos FrmConsultaLanc::selecao() const { return {textoContribuinte(), textoImovel()}; }

void FrmConsultaLanc::mostraTotais(const QString& lancado, const QString& baixado, const QString& aPagar,
                                   const QString& vencido) {
    ui->LblVlLancado->setText(lancado);
    ui->LblValorBaixado->setText(baixado);
    ui->LblVlaPagar->setText(aPagar);
    ui->LblVlVencido->setText(vencido);
}

void FrmConsultaLanc::AtualizaDams() {
    const SelecaoLancamentos s = selecao();
    // The DAM grid is reloaded even for an empty selection; Check1's state is passed on as the
    // reading flag.
    MostraNaGrade(ui->DbgDams, LeDamsLancados(s, ui->Check1->isChecked()));
    // With an empty selection the totals and the two buttons keep whatever they showed before.
    if (s.vazia()) return;
    const TotaisLancamentos t = SomaLancamentos(s, QDate::currentDate());
    mostraTotais(FormataValor(t.lancado), FormataValor(t.baixado), FormataValor(t.aPagar), FormataValor(t.vencido));
    // A taxpayer with overdue instalments gets an agreement, not a certificate.
    const bool vencido = !t.vencido.isZero();
    ui->CmdCertidao->setEnabled(!vencido);
    ui->CmdParcelamento->setEnabled(vencido);
}

void FrmConsultaLanc::AtualizaParcelasDams(const QString& dam) {
    // The typed unit is passed along with the DAM, so the instalments read also depend on the unit
    // box.
    MostraNaGrade(ui->DbgParcelas, LeParcelasLancadas(dam, textoImovel()));
}

// ---- the taxpayer box

void FrmConsultaLanc::entraContribuinte() {
    // Any new entry into the box means the debt must be brought up to date again and no instalment
    // is chosen.
    dividaAtualizada_ = false;
    ui->CmdDesconto->setEnabled(false);
    AtualizaDams();
    AtualizaParcelasDams(NenhumDam);
}

void FrmConsultaLanc::saiContribuinte(QWidget* novoFoco) {
    SuspendeFoco guarda;
    QComboBox* c = ui->CboContribuinte;
    RealcaCombo(c, false, true, QStringLiteral("000000"));
    // Leaving for a button or staying inside the box skips the lookup, so clicking a search button
    // does not check a half-typed code.
    if (ehBotao(novoFoco) || dentroDe(novoFoco, c)) return;
    const QString codigo = textoContribuinte();
    if (codigo.isEmpty()) {
        // An empty box gets "0" and no lookup, leaving the grids as they were.
        c->setEditText(QStringLiteral("0"));
        return;
    }
    const std::optional<PessoaConsulta> pessoa = LePessoaConsulta(codigo);
    // An unknown code clears the box and the three labels and puts focus back before the message,
    // so the clerk types again.
    if (!pessoa) {
        c->clearEditText();
        for (QLabel* l : {ui->LblNomeContribuinte, ui->LblFantasia, ui->LblCpfCnpj}) l->clear();
        c->setFocus();
        Mensagem(QStringLiteral("Contribuinte não cadastrado"), vbInformation, QStringLiteral("ATENÇÃO"));
        return;
    }
    AtribuiValor(ui->LblNomeContribuinte, pessoa->nome);
    // The trade-name label shows the same name as the name label.
    AtribuiValor(ui->LblFantasia, pessoa->nome);
    AtribuiValor(ui->LblCpfCnpj, pessoa->documento);
    ui->CboImovel->clear();
    // The unit box is refilled with this taxpayer's units, none current, so no previous unit stays
    // in the selection.
    ui->CboImovel->addItems(UnidadesDoContribuinte(codigo));
    ui->CboImovel->setCurrentIndex(-1);
    ui->CboImovel->clearEditText();
    AtualizaDams();
}

// Backspace: the whole consultation is cleared, the totals left blank.
void FrmConsultaLanc::apagaContribuinte() {
    ui->CboContribuinte->clearEditText();
    for (QLabel* l : {ui->LblNomeContribuinte, ui->LblCpfCnpj, ui->LblFantasia, ui->LblEnderecoImovel, ui->LblInscricao})
        l->clear();
    ui->CboImovel->clearEditText();
    // Unlike mudaContribuinte, the totals are blanked rather than shown as zero.
    mostraTotais(QString(), QString(), QString(), QString());
    AtualizaDams();
}

void FrmConsultaLanc::mudaContribuinte(const QString& texto) {
    // Only a box emptied by editing clears the labels; any other text waits for the lookup on
    // leaving the box.
    if (!texto.isEmpty()) return;
    for (QLabel* l : {ui->LblNomeContribuinte, ui->LblCpfCnpj, ui->LblFantasia, ui->LblEnderecoImovel, ui->LblInscricao})
        l->clear();
    ui->CboImovel->clearEditText();
    const QString zero = FormataValor(Decimal(0));
    // An emptied box shows zero totals; Backspace, through apagaContribuinte, leaves them blank
    // instead.
    mostraTotais(zero, zero, zero, zero);
}

void FrmConsultaLanc::pesquisaContribuinte() { pesquisaContribuintePor(QString()); }

void FrmConsultaLanc::pesquisaContribuintePor(const QString& tecla) {
    const QString dialogo = QStringLiteral("FrmPesqPessoa");
    // Checked before the question, so when the search dialog is not registered nothing after the
    // question runs.
    const bool existe = Forms::registrado(dialogo);
    if (const std::optional<EscolhaPessoa> e =
            Pergunta(DialogoPesqPessoa, PedidoPesqPessoa{PessoasPesquisadas::Todas, tecla},
                           windowTitle())) {
        EscreveNoControle(ui->CboContribuinte, e->codigo);
        EscreveNoControle(ui->LblNomeContribuinte, e->nome);
        EscreveNoControle(ui->LblCpfCnpj, e->cnpj);
    }
    // A registered search goes on even when it was cancelled, looking up whatever the box holds.
    if (!existe) return;
    // The chosen taxpayer is looked up as when the clerk leaves the box.
    {
        SuspendeFoco guarda;
        // Focus moves to the unit box without the focus handlers; saiContribuinte is then called
        // with that box as the new focus, which is neither a button nor inside the taxpayer box,
        // so the lookup always runs.
        ui->CboImovel->setFocus();
    }
    saiContribuinte(ui->CboImovel);
    entraImovel();
}

// ---- the property box

void FrmConsultaLanc::entraImovel() {
    dividaAtualizada_ = false;
    ui->CmdDesconto->setEnabled(false);
}

void FrmConsultaLanc::saiImovel(QWidget* novoFoco) {
    SuspendeFoco guarda;
    QComboBox* c = ui->CboImovel;
    RealcaCombo(c, false, true, QStringLiteral("000000"));
    const QString cci = textoImovel();
    // An empty code, focus staying in the box or a move to the search button skips the lookup.
    if (cci.isEmpty() || dentroDe(novoFoco, c) || novoFoco == ui->CmdPesImovel) return;
    const std::optional<QString> dono = DonoDaUnidade(cci);
    if (!dono) {
        Mensagem(QStringLiteral("Código de Imóvel Inexistente"), vbInformation, QStringLiteral("Procura Código de Imóvel"));
        ui->LblEnderecoImovel->clear();
        c->clearEditText();
        c->setFocus();
        return;
    }
    // A unit owned by someone other than the typed taxpayer gets only a warning; its address and
    // the DAMs are still shown.
    if (selecao().temContribuinte() && textoContribuinte() != *dono)
        Mensagem(QStringLiteral("Este imóvel não pertecente (mais) ao contribuinte em questão!"), vbExclamation,
                 QStringLiteral("ATENÇÃO"));
    ui->LblEnderecoImovel->setText(MontaEnderecoImovel(cci));
    AtualizaDams();
}

void FrmConsultaLanc::pesquisaImovel() {
    if (const std::optional<EscolhaImovel> e =
            Pergunta(DialogoPesqImovel, PedidoPesqImovel{}, windowTitle())) {
        EscreveNoControle(ui->CboImovel, e->cci);
        // The unit chosen is looked up as a typed one: its address and DAMs.
        ConfereCaixaPesquisada(ui->CboImovel);
        return;
    }
    // A cancelled search returns focus to the unit box without running its entry step.
    SuspendeFoco guarda;
    ui->CboImovel->setFocus();
}

// ---- the grids

void FrmConsultaLanc::mudaDam() {
    // A new DAM has no instalment chosen yet, so the discount waits for mudaParcela.
    ui->CmdDesconto->setEnabled(false);
    const QString dam = TextoDaGrade(ui->DbgDams, 0);
    // An empty DAM cell leaves the instalment grid as it was.
    if (!dam.isEmpty()) AtualizaParcelasDams(dam);
}

void FrmConsultaLanc::mudaParcela() {
    // The button is enabled only while the current instalment row has a number in column 0.
    ui->CmdDesconto->setEnabled(!TextoDaGrade(ui->DbgParcelas, 0).isEmpty());
}

// ---- the buttons

void FrmConsultaLanc::recarregaListas() {
    AtualizaDams();
    const QString dam = TextoDaGrade(ui->DbgDams, 0);
    // After the reload, the instalments shown are those of the current DAM, or none when the grid
    // has no DAM.
    AtualizaParcelasDams(dam.isEmpty() ? NenhumDam : dam);
}

// "Atualizar": the open instalments brought up to date to today, once per
// visit of a selection; then the lists again.
void FrmConsultaLanc::atualiza() {
    if (selecao().vazia()) return;
    // A second click on the same visit skips the update and only reloads the lists.
    if (!dividaAtualizada_) {
        Ampulheta ampulheta;
        const ResumoAtualizacao r = AtualizaParcelasEmAberto(ContextoTributarioDaSessao(), textoContribuinte(),
                                                             textoImovel(), QDate::currentDate());
        // The busy cursor is released before the notices are shown.
        ampulheta.solta();
        // Set only after AtualizaParcelasEmAberto returns; if it throws, the flag stays false and
        // the next click tries again.
        dividaAtualizada_ = true;
        MostraAvisos(r.avisos);
    }
    recarregaListas();
}

void FrmConsultaLanc::desconto() {
    if (selecao().vazia()) return;
    const QString lancado = ui->LblVlLancado->text().trimmed();
    // Nothing is done while the assessed total is blank or reads as zero.
    if (lancado.isEmpty() || lancado == FormataValor(Decimal(0))) return;
    const ModeloGrade* m = ModeloDaGrade(ui->DbgParcelas);
    const int linha = ui->DbgParcelas->currentIndex().row();
    if (!m || linha < 0 || m->valor(linha, 0).isNull()) return;
    // An empty paid amount counts as nothing paid.
    const QVariant pago = m->valor(linha, 3);
    // An unreadable amount falls back to Decimal(); for example NULL or "0,00" counts as unpaid,
    // while "12,50" counts as paid.
    const bool temPagamento = !pago.isNull() && !Decimal::leSql(pago).value_or(Decimal()).isZero();
    // A notice of payment in column 10 or any paid amount blocks the discount.
    if (!m->texto(linha, 10).trimmed().isEmpty() || temPagamento) {
        Mensagem(QStringLiteral("Parcela já baixada. Aviso: ") + m->texto(linha, 10), vbInformation, windowTitle());
        return;
    }
    // Without the right to FrmDescontoDAM the dialog is skipped, but atualiza below still runs.
    if (PermiteAcesso(QStringLiteral("FrmDescontoDAM"))) {
        ChamadaDesconto chamada;
        chamada.dam = TextoDaGrade(ui->DbgDams, 0);
        chamada.parcela = TextoDaGrade(ui->DbgParcelas, 0);
        auto valor = [m, linha](int coluna) { return Decimal::leSql(m->valor(linha, coluna)).value_or(Decimal()); };
        chamada.valores.principal = valor(1);
        chamada.valores.multa = valor(5);
        chamada.valores.juros = valor(7);
        chamada.valores.atualizacao = valor(8);
        chamada.valores.aPagar = valor(9);
        Abre(DialogoDesconto, chamada, windowTitle());
    }
    // Reloads the lists after the dialog; within the same visit only the reload happens, since the
    // flag is already set.
    atualiza();
}

void FrmConsultaLanc::extrato() {
    if (selecao().vazia()) return;
    // The debt is brought up to date first, so the statement is taken from current amounts.
    atualiza();
    ChamadaExtrato chamada;
    // The untrimmed box texts are passed, unlike the trimmed codes sent to the certificate and the
    // agreement.
    chamada.contribuinte = ui->CboContribuinte->currentText();
    chamada.nomeContribuinte = ui->LblNomeContribuinte->text();
    chamada.imovel = ui->CboImovel->currentText();
    chamada.enderecoImovel = ui->LblEnderecoImovel->text();
    Abre(DialogoExtrato, chamada, windowTitle());
}

void FrmConsultaLanc::certidao() {
    // Without the right to FrmCertidao nothing opens; there is no test for an empty selection
    // here.
    if (!PermiteAcesso(QStringLiteral("FrmCertidao"))) return;
    Abre(DialogoCertidao, ChamadaCertidao{textoContribuinte(), textoImovel()}, windowTitle());
}

void FrmConsultaLanc::imprimeDam() {
    const QString dam = TextoDaGrade(ui->DbgDams, 0);
    if (dam.isEmpty()) return;
    ChamadaImpressaoDam chamada;
    chamada.dam = dam;
    Abre(DialogoImpressaoDam, chamada, windowTitle());
    // Printing brings the amounts up to the days chosen.
    AtualizaParcelasDams(dam);
}

void FrmConsultaLanc::parcelamento() {
    if (!PermiteAcesso(QStringLiteral("FrmParcelamentos"))) return;
    // An agreement rolls instalments into its own DAM.
    if (Abre(DialogoParcelamento, ChamadaParcelamento{textoContribuinte(), textoImovel()}, windowTitle()))
        recarregaListas();
}

// "Voltar": with a taxpayer chosen the consultation starts again; without
// one the form closes.
void FrmConsultaLanc::cancela() {
    // With no taxpayer typed, a unit alone does not hold the form open: "Voltar" closes it.
    if (!selecao().temContribuinte()) {
        close();
        return;
    }
    SuspendeFoco guarda;
    ui->CboContribuinte->clearEditText();
    ui->CboImovel->clearEditText();
    // The focus handlers are held off while the boxes are cleared, the taxpayer box is highlighted
    // again and the grids are emptied.
    RealcaCombo(ui->CboContribuinte, true);
    AtualizaDams();
    AtualizaParcelasDams(NenhumDam);
    for (QLabel* l : {ui->LblCpfCnpj, ui->LblEnderecoImovel, ui->LblFantasia, ui->LblNomeContribuinte}) l->clear();
    ui->CboContribuinte->setFocus();
}

// "Imóvel (...)": the list of the taxpayer's units.
void FrmConsultaLanc::imprimeImoveis() {
    try {
        // The report is kept in report_ so Report() can expose it after it is sent; each call
        // replaces the previous one.
        report_ = AbreRelatorio(QStringLiteral("imoveis-contrib.rpt"));
        report_->defineTextoFormula(1, NomePrefeitura.trimmed());
        report_->defineTextoFormula(2, TituloSistema);
        report_->defineSelecao(QStringLiteral("{TbUndImobiliaria.CodPessoa}=") +
                               AspasFormula(ui->CboContribuinte->currentText()));
        EnviaRelatorio(*report_, DestinoRelatorio::Video);
    } catch (const ErroExecucao& e) {
        Mensagem(QStringLiteral("Erro: ") + e.descricao() + '\r' + QStringLiteral("Erro No. ") + QString::number(e.numero()),
                 vbInformation, windowTitle());
    }
}
