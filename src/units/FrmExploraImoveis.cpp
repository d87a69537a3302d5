/*
 * Shows the property register as a tree that is read one level at a time, with the detail list of
 * the node last clicked beside it. From that list a unit can be opened in the unit register or its
 * documents printed. The constructor wires the tree's click, activation, expansion and collapse
 * signals, the list's header and rows, and the four buttons, then builds the root and its
 * districts. Three containers are kept in step: itens_ finds an item by node key, nos_ finds the
 * node behind an item, and carregados_ marks items whose children were already read. Clicks set
 * unidadeEscolhida_ and loteEscolhido_, which the unit button and the print actions read.
 */
#include "FrmExploraImoveis.h"

#include "DocumentosUnidade.h"
#include "ImpressaoDoForm.h"
#include "ui_FrmExploraImoveis.h"

#include "core/Ampulheta.h"
#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Erros.h"
#include "core/Grade.h"
#include "core/Mensagens.h"
#include "lots/ChamadaUnidade.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

namespace {

// The window's designed height, and its width showing the tree alone or the
// tree and the detail list, in twips.
constexpr int Altura = 6825;
// Widths used by alarga: the narrow one with the detail panel hidden, the wide one with it shown.
constexpr int LarguraEstreita = 6765;
constexpr int LarguraLarga = 12000;

// Cells per list row that get an alignment; it matches the eight entries of alinhamentos_, so
// cells past the eighth keep the default alignment.
constexpr int ColunasLista = 8;
// Header columns whose titles mostraLista writes and limpaView blanks; titles past the fifth
// column are never set here.
constexpr int ColunasComTitulo = 5;
// Item data roles on column 0: the node's tag, and the name of the icon last given by
// mostraImagem.
constexpr int PapelTag = Qt::UserRole;
constexpr int PapelImagem = Qt::UserRole + 1;

// Maps an image name to a standard style icon: "Aberto" gives an open folder, "Vago" a file, and
// "Edificado" or "Casa" a home. Any other name, the empty one included, gives a closed folder.
QIcon icone(const QWidget* w, const QString& nome) {
    QStyle* s = w->style();
    if (nome == QLatin1String("Aberto")) return s->standardIcon(QStyle::SP_DirOpenIcon);
    if (nome == QLatin1String("Vago")) return s->standardIcon(QStyle::SP_FileIcon);
    if (nome == QLatin1String("Edificado") || nome == QLatin1String("Casa")) return s->standardIcon(QStyle::SP_DirHomeIcon);
    return s->standardIcon(QStyle::SP_DirClosedIcon);
}

}  // namespace

FrmExploraImoveis::FrmExploraImoveis(QWidget* parent)
    : Formulario(parent), ui(std::make_unique<Ui::FrmExploraImoveis>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QTreeWidget* arvore = ui->TreeMenu;
    // Double-click does not toggle the node. It activates it instead, which runs clicaNo as a
    // single click or Enter does, and clicaNo expands the node itself.
    arvore->setExpandsOnDoubleClick(false);
    connect(arvore, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { clicaNo(i); });
    connect(arvore, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* i) { clicaNo(i); });
    connect(arvore, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) { abreNo(i); });
    // Collapsing only restores the closed icon. The children stay loaded and the item stays in
    // carregados_, so reopening it does not query again.
    connect(arvore, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* i) { mostraImagem(i, false); });

    QTreeWidget* lista = ui->ListViewCCI;
    // Rows keep the order the query gave until a header is clicked; sortItems below still sorts
    // with automatic sorting off.
    lista->setSortingEnabled(false);
    lista->header()->setSectionsClickable(true);
    AplicaRegraGrade(lista);
    // A header sorts the rows by its column, always in ascending order.
    connect(lista->header(), &QHeaderView::sectionClicked, this,
            [lista](int coluna) { lista->sortItems(coluna, Qt::AscendingOrder); });
    connect(lista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* l) { clicaLinha(l); });
    connect(lista, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* l) { clicaLinha(l); });

    connect(ui->CmdImprimir, &QPushButton::clicked, this, [this] { imprime(); });
    connect(ui->CmdUndImobiliaria, &QPushButton::clicked, this, [this] { abreUnidade(); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { alarga(); });
    connect(ui->cmdSair, &QPushButton::clicked, this, &QDialog::close);

    // The guard lives until the constructor returns, so it spans the first load of the tree.
    Ampulheta ampulheta;
    ui->PainelLista->hide();
    CentralizaForm(this, Altura, LarguraEstreita);
    // The main window's menus stay off while the explorer is open; closeEvent turns them back on
    // once.
    HabilitaMenus(false);
    AplicaCores(this);
    ui->CmdUndImobiliaria->setEnabled(false);
    // An error reading the root or the districts is reported and the constructor goes on, so the
    // window still opens with an empty list.
    protegido([this] { inicializaTreeDados(); });
    limpaView();
}

FrmExploraImoveis::~FrmExploraImoveis() = default;


// The pointer points into nos_, and the value can move when nos_ grows; callers that go on to add
// items therefore copy the node first. Items added outside adiciona give nullptr.
const NoExplorador* FrmExploraImoveis::no(QTreeWidgetItem* item) const {
    auto it = nos_.constFind(item);
    return it == nos_.constEnd() ? nullptr : &it.value();
}

// The base class decides whether the window closes. The menus are given back only for an accepted
// close, and menusDevolvidos_ makes that happen only the first time.
void FrmExploraImoveis::closeEvent(QCloseEvent* e) {
    Formulario::closeEvent(e);
    if (!e->isAccepted() || menusDevolvidos_) return;
    menusDevolvidos_ = true;
    HabilitaMenus(true);
}

// The window reports its own errors: "Erro: ", the description and the
// number; the step after the one that failed goes on.
void FrmExploraImoveis::protegido(const std::function<void()>& passo) {
    // Only ErroExecucao is caught; any other exception leaves this method. The message joins the
    // description and the number with a carriage return.
    try {
        passo();
    } catch (const ErroExecucao& e) {
        Mensagem(QStringLiteral("Erro: ") + e.descricao() + QLatin1Char('\r') + QString::number(e.numero()), vbOKOnly);
    }
}

// ---------------------------------------------------------------- the tree

void FrmExploraImoveis::inicializaTreeDados() {
    // The list, the print choices, the tree and all three containers are cleared together, so no
    // key or item from a former tree is left behind.
    ui->ListViewCCI->clear();
    populaImpressao(0);
    ui->TreeMenu->clear();
    itens_.clear();
    nos_.clear();
    carregados_.clear();
    QTreeWidgetItem* raiz = adiciona(nullptr, RaizExplorador());
    // A district whose key is already in the tree is skipped by adiciona.
    for (const NoExplorador& d : DistritosExplorador()) adiciona(raiz, d);
    // The root is marked loaded before it is expanded, so when the expansion signal reaches abreNo
    // it does not query for children the root already has.
    carregados_.insert(raiz);
    raiz->setExpanded(true);
    mostraImagem(raiz, true);
}

QTreeWidgetItem* FrmExploraImoveis::adiciona(QTreeWidgetItem* pai, const NoExplorador& no) {
    // A node already in the tree stays as it is.
    if (itens_.contains(no.chave)) return nullptr;
    auto* item = new QTreeWidgetItem;
    item->setText(0, no.texto);
    item->setData(0, PapelTag, no.tag());
    // A node that can have children shows an arrow before any child is read, so the clerk can
    // expand it and start the lazy load in abreNo.
    if (no.abre()) item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    if (pai)
        pai->addChild(item);
    else
        ui->TreeMenu->addTopLevelItem(item);
    // Both containers are filled before mostraImagem, which finds the node through nos_; without
    // them the new item would get no icon.
    itens_.insert(no.chave, item);
    nos_.insert(item, no);
    mostraImagem(item, false);
    return item;
}

void FrmExploraImoveis::mostraImagem(QTreeWidgetItem* item, bool aberto) {
    const NoExplorador* n = no(item);
    if (!n) return;
    // The open image is used only when asked for and when the node has one. For example, an
    // expanded node with no imagemAberta keeps its closed icon.
    const QString nome = aberto && !n->imagemAberta.isEmpty() ? n->imagemAberta : n->imagem;
    item->setIcon(0, icone(this, nome));
    item->setData(0, PapelImagem, nome);
}

// The children of the node, those not yet in the tree, from one query.
void FrmExploraImoveis::carregaFilhos(QTreeWidgetItem* item) {
    const NoExplorador* n = no(item);
    if (!n) return;
    // The node is copied because adiciona inserts into nos_, which can move the value n points at.
    const NoExplorador pai = *n;
    // The node is marked before the query, so if the query raises an error the node is not queried
    // again on later expansions; clicaNo still calls this method directly.
    carregados_.insert(item);
    // Children whose keys already exist are skipped, so calling this again, as each click does,
    // adds only new children.
    for (const NoExplorador& f : FilhosDoNo(pai)) adiciona(item, f);
    // With no child at all, the arrow set by adiciona is hidden.
    if (item->childCount() == 0) item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// A node opened by its arrow grows its children the first time.
void FrmExploraImoveis::abreNo(QTreeWidgetItem* item) {
    // Only the first expansion queries; the hourglass guard lives just for that load.
    if (!carregados_.contains(item)) {
        Ampulheta ampulheta;
        protegido([this, item] { carregaFilhos(item); });
    }
    mostraImagem(item, true);
}

void FrmExploraImoveis::clicaNo(QTreeWidgetItem* item) {
    // Each click first drops the unit choice, the list, its title and headers, and the print
    // choices, so nothing from the former node survives a failure below.
    ui->CmdUndImobiliaria->setEnabled(false);
    unidadeEscolhida_.clear();
    ui->ListViewCCI->clear();
    populaImpressao(0);
    limpaView();
    const NoExplorador* n = no(item);
    // The root, and items without a node, stop here with everything cleared.
    if (!n || n->nivel == NivelNo::Raiz) return;
    const NoExplorador clicado = *n;
    Ampulheta ampulheta;
    // A unit gets no list and no children query; it only sets the lot and the unit that the unit
    // button and the documents act on.
    if (clicado.nivel == NivelNo::Unidade) {
        // The unit chosen, on its own lot.
        loteEscolhido_ = clicado.lote;
        ui->lblLote->setText(clicado.lote);
        escolheUnidade(clicado.cci);
        populaImpressao(NivelImpressao(clicado));
        return;
    }
    // Only a lot or a unit changes the lot; any other level keeps, in lblLote and loteEscolhido_,
    // the lot of the last lot or unit clicked.
    if (clicado.nivel == NivelNo::Lote) {
        loteEscolhido_ = clicado.lote;
        ui->lblLote->setText(clicado.lote);
    }
    populaImpressao(NivelImpressao(clicado));
    // Each step is guarded on its own, so a failed children query still lets the list be shown.
    // Expanding after the load means abreNo finds the item loaded and only changes its icon.
    protegido([this, item] {
        carregaFilhos(item);
        item->setExpanded(true);
    });
    // clicado is captured by reference; the call runs before clicaNo returns.
    protegido([this, &clicado] { mostraLista(ListaDoNo(clicado)); });
}

// ---------------------------------------------------------------- the list

void FrmExploraImoveis::limpaView() {
    ui->ListViewCCI->clear();
    ui->Label1->clear();
    for (int c = 0; c < ColunasComTitulo; ++c) ui->ListViewCCI->headerItem()->setText(c, QString());
}

void FrmExploraImoveis::mostraLista(const ListaExplorador& lista) {
    QTreeWidget* l = ui->ListViewCCI;
    // An empty list only blanks the title; the headers and rows were already cleared by clicaNo.
    if (lista.vazia()) {
        ui->Label1->clear();
        return;
    }
    ui->Label1->setText(lista.titulo);
    for (int c = 0; c < lista.colunas.size() && c < ColunasComTitulo; ++c) {
        const ColunaLista& col = lista.colunas.at(c);
        l->headerItem()->setText(c, col.titulo);
        // A column with no width keeps the alignment an earlier list left in alinhamentos_, or the
        // initial left alignment.
        if (col.larguraTwips <= 0) continue;
        alinhamentos_[c] = col.alinhamento;
    }
    l->clear();
    QList<QTreeWidgetItem*> linhas;
    linhas.reserve(lista.linhas.size());
    // Rows are built first and then added in one call.
    for (const QStringList& celulas : lista.linhas) {
        auto* linha = new QTreeWidgetItem(celulas);
        for (int c = 0; c < celulas.size() && c < ColunasLista; ++c)
            linha->setTextAlignment(c, alinhamentos_[c] | Qt::AlignVCenter);
        linhas << linha;
    }
    l->addTopLevelItems(linhas);
}

void FrmExploraImoveis::clicaLinha(QTreeWidgetItem* linha) {
    // Only a list whose first header is "CCI" holds units, and its first cell is then taken as the
    // unit code; a row of any other list is ignored.
    if (!linha || ui->ListViewCCI->headerItem()->text(0).trimmed() != QLatin1String("CCI")) return;
    escolheUnidade(linha->text(0));
}

void FrmExploraImoveis::escolheUnidade(const QString& cci) {
    // The code is trimmed, and the unit button is on only for a non-empty code.
    unidadeEscolhida_ = cci.trimmed();
    ui->CmdUndImobiliaria->setEnabled(!unidadeEscolhida_.isEmpty());
}

// ---------------------------------------------------------------- buttons

void FrmExploraImoveis::abreUnidade() {
    // The call is marked external and carries the lot with the unit; the lot is the one from the
    // last lot or unit clicked.
    if (unidadeEscolhida_.isEmpty()) return;
    ChamadaUnidade chamada;
    chamada.lote = loteEscolhido_;
    chamada.unidade = unidadeEscolhida_;
    chamada.externa = true;
    Abre(DialogoUnidade, chamada, windowTitle());
    // The unit register gives the menus back when it closes; the explorer
    // still holds them.
    HabilitaMenus(false);
}

void FrmExploraImoveis::alarga() {
    // The button's text holds the state. With ">>", the panel is shown at 12000 twips and the text
    // becomes "<<"; with "<<", the panel is hidden at 6765 twips.
    const bool alargar = ui->Command1->text() == QLatin1String(">>");
    ui->Command1->setText(alargar ? QStringLiteral("<<") : QStringLiteral(">>"));
    ui->PainelLista->setVisible(alargar);
    CentralizaForm(this, Altura, alargar ? LarguraLarga : LarguraEstreita);
}

// ---------------------------------------------------------------- printing

void FrmExploraImoveis::populaImpressao(char nivel) {
    // Level 0 is used to clear the choices when no node is chosen. No item starts selected, and
    // the combo is off when the level offers none.
    ui->CboImprimir->clear();
    const QStringList itens = ItensImpressao(nivel);
    ui->CboImprimir->addItems(itens);
    ui->CboImprimir->setCurrentIndex(-1);
    ui->CboImprimir->setEnabled(!itens.isEmpty());
}

void FrmExploraImoveis::imprime() {
    // The action is chosen by the combo's text. The certificate and the BIC act on the lot in
    // lblLote and need no unit; the statement and the carnê go through exigeUnidade.
    switch (AcaoDoItem(ui->CboImprimir->currentText())) {
    case AcaoImpressao::Extrato: imprimeExtrato(); break;
    case AcaoImpressao::Certidao: {
        const QString lote = ui->lblLote->text();
        imprimeRelatorio([lote] { return PreparaCertidaoCadastro(lote); });
        break;
    }
    case AcaoImpressao::Carne: ImpCarneIptu(); break;
    case AcaoImpressao::Bic: ImpBIC(); break;
    case AcaoImpressao::Nenhuma: break;
    }
}

// The unit documents act on the unit chosen in the tree or in the list,
// never on one the clerk did not pick.
bool FrmExploraImoveis::exigeUnidade() {
    if (!unidadeEscolhida_.isEmpty()) return true;
    Mensagem(QStringLiteral("Escolha a unidade imobiliária na árvore ou na lista de unidades do lote."), vbInformation,
             windowTitle());
    return false;
}

void FrmExploraImoveis::imprimeExtrato() {
    if (!exigeUnidade()) return;
    // The unit is copied into lblcci because the statement dialog reads it from there.
    ui->lblcci->setText(unidadeEscolhida_);
    AbreExtratoDoForm(this, ui->lblcci->text());
}

void FrmExploraImoveis::imprimeRelatorio(const std::function<std::unique_ptr<Relatorio>()>& prepara) {
    // report_ is passed along with the preparer; Report() returns whatever report_ then holds.
    ImprimeDocumentoDoForm(report_, prepara);
}

void FrmExploraImoveis::ImpCarneIptu() {
    if (!exigeUnidade()) return;
    // The code is copied so that the preparer captures a fixed value.
    const QString cci = unidadeEscolhida_;
    QString exercicio;
    // A failed query for the exercise is reported as a print error, and nothing is printed.
    try {
        Ampulheta ampulheta;
        exercicio = ExercicioDoCarne(cci);
    } catch (const ErroExecucao& e) {
        Mensagem(TextoErroImpressao(e.numero(), e.descricao()), vbCritical, TituloErroImpressao());
        return;
    }
    // No exercise found means the unit has no carnê to print.
    if (exercicio.isEmpty()) {
        Mensagem(TextoSemCarne(), vbCritical, windowTitle());
        return;
    }
    imprimeRelatorio([cci, exercicio] { return PreparaCarneUnidade(cci, exercicio); });
}

void FrmExploraImoveis::ImpBIC() {
    // The BIC is printed for the lot in lblLote, with no unit required.
    const QString lote = ui->lblLote->text();
    imprimeRelatorio([lote] { return PreparaBic(lote); });
}
