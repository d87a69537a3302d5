// The invoice form: the screen, its loading and keyboard, and the header
// fields with their lookups. Commands, loading, the save and printing are in
// FrmNfAvulsaComandos.cpp, the item grid in FrmNfAvulsaItens.cpp.
#include "FrmNfAvulsa.h"

#include "ui_FrmNfAvulsa.h"

#include "core/Aparencia.h"
#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/GravaRegistro.h"
#include "core/Listas.h"
#include "core/Mensagens.h"
#include "core/SelecaoNaEntrada.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"
#include "dam/ApoioFormsDam.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QStandardItemModel>

namespace {

// True when the widget taking the focus is the control itself or lies inside it (the line edit of
// an editable combo box, for instance); a null widget gives false.
bool eh(const QWidget* novo, const QWidget* controle) {
    return novo && (novo == controle || controle->isAncestorOf(novo));
}

}  // namespace

// The item editor Text1 must exist before instalaTeclado, which hands it to the keyboard filter
// and installs this form's event filter on it.
FrmNfAvulsa::FrmNfAvulsa(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmNfAvulsa>()) {
    ui->setupUi(this);
    for (QLineEdit* data : {ui->MskEmissao, ui->MskValidade, ui->MskDataVencimento})
        data->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    // An editable combo box's default completer can fill in a longer list item while a code is
    // typed. That would change the text the six-character lookups react to.
    for (QComboBox* c : findChildren<QComboBox*>()) c->setCompleter(nullptr);
    // The DAM number is only shown and is never typed; habilitaEntrada keeps this box off as well.
    ui->CboDam->setEnabled(false);
    itens_ = new QStandardItemModel(this);
    ui->MsfgItens->setModel(itens_);
    // Cells are never edited by the view's own editors, only through Text1, which a double click
    // opens.
    ui->MsfgItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->MsfgItens->verticalHeader()->hide();
    // As a child of the grid's viewport, the editor is drawn over the cells. It stays hidden until
    // an item is edited.
    Text1 = new QLineEdit(ui->MsfgItens->viewport());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(500);
    Text1->hide();
    // Entered, the item editor puts the caret after its text.
    DefineEntradaDaCaixa(Text1, [this] { Text1->setCursorPosition(Text1->text().size()); });
    instalaTeclado();
    instalaFoco();

    // The array is local to the constructor, so each lambda copies its member pointer into p
    // instead of referring to the loop's binding. Each click then runs that step inside protegido.
    const std::pair<QPushButton*, void (FrmNfAvulsa::*)()> botoes[] = {
        {ui->CmdNovo, &FrmNfAvulsa::novo},
        {ui->CmdEdita, &FrmNfAvulsa::altera},
        {ui->CmdGrava, &FrmNfAvulsa::grava},
        {ui->CmdExclui, &FrmNfAvulsa::exclui},
        {ui->CmdLimpa, &FrmNfAvulsa::limpa},
        {ui->CmdPrint, &FrmNfAvulsa::imprime},
        {ui->CmdRetorna, &FrmNfAvulsa::retorna},
        {ui->CmdConsulta, &FrmNfAvulsa::consulta},
        {ui->CmdConsultaContrib, &FrmNfAvulsa::consultaContribuinte},
        {ui->CmdConsultaToma, &FrmNfAvulsa::consultaTomador},
        {ui->CmdAdicionar, &FrmNfAvulsa::adicionaTomador},
        {ui->CmdImpDam, &FrmNfAvulsa::imprimeDam},
    };
    for (const auto& [botao, passo] : botoes)
        connect(botao, &QPushButton::clicked, this, [this, p = passo] { protegido([this, p] { (this->*p)(); }); });
    // "Atualizar" beside the DAM box only reads the number: the DAM follows the save.
    connect(ui->CboContribuinte, &QComboBox::editTextChanged, this, [this] { protegido([this] { mudaContribuinte(); }); });
    connect(ui->CboTomador, &QComboBox::editTextChanged, this, [this] { protegido([this] { mudaTomador(); }); });
    // textEdited fires only on the clerk's typing, not on setText, so filling these boxes from
    // code does not recompute the total.
    for (QLineEdit* valor : {ui->MskAliquota, ui->MskValorReducaoBase})
        connect(valor, &QLineEdit::textEdited, this, [this] { CalTotal(); });
    connect(ui->MsfgItens, &QAbstractItemView::clicked, this, [this] { protegido([this] { GravaCelulaItem(); }); });
    // Any open editor is hidden before the edit of the double-clicked cell begins.
    connect(ui->MsfgItens, &QAbstractItemView::doubleClicked, this, [this] {
        OcultaEditorItem();
        IniciaEdicaoItem();
    });

    // Runs last, once the buttons and the keyboard and focus hooks are in place, because it fills
    // the boxes and moves the focus.
    carrega();
}

FrmNfAvulsa::~FrmNfAvulsa() = default;

// Every button, signal and focus step goes through this one wrapper, so they all share
// ExecutaProtegido.
void FrmNfAvulsa::protegido(const std::function<void()>& passo) { ExecutaProtegido(passo); }

// ---- loading

void FrmNfAvulsa::carrega() {
    // The form opens with no edit mode, all input closed and menus off; only the number box is
    // enabled.
    defineModoEdicao(ModoEdicao::Nenhum);
    AplicaCores(this);
    CentralizaForm(this, 7395, 11370);
    InstalaRealce(this);
    HabilitaMenus(false);
    habilitaEntrada(false);
    ui->cboCodigo->setEnabled(true);
    // The six list loads form one protected step. If one of them throws, the loads after it in
    // this step are skipped, but the grid header, the buttons and the focus below are still set.
    protegido([this] {
        PopulaNF();
        PopulaBanco();
        PopulaNaturezaOp();
        CarregaAnos(ui->CboAno);
        CarregaMeses(ui->CboMes);
        PopPessoa();
        PopTomador();
    });
    CabecalhoGridItens();
    AcertaBotoes(this, QStringLiteral("Inicio"));
    ui->cboCodigo->setFocus();
}

// Every input control but the code box and the DAM box, which the form
// never opens to typing.
void FrmNfAvulsa::habilitaEntrada(bool habilita) {
    HabilitaCampos(this, QStringLiteral("cboCodigo"), QStringLiteral("CboDam"), QString(), habilita);
    HabilitaGrade(ui->MsfgItens, habilita);
    ui->CboDam->setEnabled(false);
}

void FrmNfAvulsa::PopulaNF() {
    // Only the 100 highest numbers are offered, newest first; older notes are reached by typing
    // their number.
    PreencheCombo(ui->cboCodigo,
                  QStringLiteral("select NumeroNF from TbNfAvulsa order by NumeroNF desc limit 100"),
                  QStringLiteral("NumeroNF"), true);
}

void FrmNfAvulsa::PopPessoa() {
    // Like the taker list, only the 50 highest codes are listed; any other code is typed and
    // checked on leaving.
    PreencheCombo(ui->CboContribuinte,
                  QStringLiteral("select CodPessoa from TbPessoas order by CodPessoa desc limit 50"),
                  QStringLiteral("CodPessoa"), true);
}

void FrmNfAvulsa::PopTomador() {
    PreencheCombo(ui->CboTomador, QStringLiteral("select Tomador from TbTomador order by Tomador desc limit 50"),
                  QStringLiteral("Tomador"), true);
}

void FrmNfAvulsa::PopulaBanco() {
    PreencheCombo(ui->CboNumero_Banco,
                  QStringLiteral("select CodInstituicao from TbInstituicaoFin order by Instituicao"),
                  QStringLiteral("CodInstituicao"), true);
    // With no institutions read, the three fixed codes that AchaBanco itself can name are offered.
    // Index -1 leaves no bank chosen.
    if (ui->CboNumero_Banco->count() == 0)
        ui->CboNumero_Banco->addItems({QStringLiteral("001"), QStringLiteral("104"), QStringLiteral("237")});
    ui->CboNumero_Banco->setCurrentIndex(-1);
}

void FrmNfAvulsa::PopulaNaturezaOp() {
    // Cleared first so that a second load does not add the single nature twice.
    ui->CboNaturezaOperacao->clear();
    ui->CboNaturezaOperacao->addItem(QStringLiteral("Prestação de Serviços"));
    ui->CboNaturezaOperacao->setCurrentIndex(0);
}

// ---- keyboard

void FrmNfAvulsa::instalaTeclado() {
    teclado_ = new FiltroTeclado(this);
    // Widths 5 and 6 match the patterns the leave steps pad to. Escape's close applies to the
    // number box only; the party boxes get an empty action. A search first stores the key that
    // called it in teclaPesquisa_.
    teclado_->defineCaixaCodigo(ui->cboCodigo, 5, [this] { close(); }, [this](const QString& tecla) {
        teclaPesquisa_ = tecla;
        protegido([this] { consulta(); });
    });
    teclado_->defineCaixaCodigo(ui->CboContribuinte, 6, [] {}, [this](const QString& tecla) {
        teclaPesquisa_ = tecla;
        protegido([this] { consultaContribuinte(); });
    }, true);
    teclado_->defineCaixaCodigo(ui->CboTomador, 6, [] {}, [this](const QString& tecla) {
        teclaPesquisa_ = tecla;
        protegido([this] { consultaTomador(); });
    }, true);
    // Three digits, the width saiBanco pads the bank code to.
    teclado_->defineCaixaDigitos(ui->CboNumero_Banco, 3);
    // The grid and its editor take Enter, Escape and their keys themselves.
    teclado_->defineLivre(ui->MsfgItens);
    teclado_->defineLivre(Text1);
    // Key presses on the grid and its editor reach eventFilter below before the widgets see them.
    ui->MsfgItens->installEventFilter(this);
    Text1->installEventFilter(this);
}

// An Escape that reaches the form is accepted and dropped, so it never gets to
// Formulario::keyPressEvent. Every other key passes on.
void FrmNfAvulsa::keyPressEvent(QKeyEvent* e) {
    // Escape closes the form only from the number box.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    Formulario::keyPressEvent(e);
}

// The menus switched off by carrega come back only when the close is accepted, and the flag keeps
// that to one time if more close events arrive.
void FrmNfAvulsa::closeEvent(QCloseEvent* e) {
    Formulario::closeEvent(e);
    if (e->isAccepted() && !menusDevolvidos_) {
        menusDevolvidos_ = true;
        HabilitaMenus(true);
    }
}

// tratada is captured by reference and stays false if the step throws. Handled keys are eaten; any
// other key or event goes on to Formulario.
bool FrmNfAvulsa::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        bool tratada = false;
        if (objeto == ui->MsfgItens) protegido([&] { tratada = teclaDaGrade(tecla); });
        else if (objeto == Text1) protegido([&] { tratada = teclaDoEditor(tecla); });
        if (tratada) return true;
    }
    return Formulario::eventFilter(objeto, evento);
}

// ---- focus

void FrmNfAvulsa::instalaFoco() {
    // Wraps each leave step in protegido and hands it the widget taking the focus, which may be
    // null.
    auto sai = [this](QWidget* c, void (FrmNfAvulsa::*passo)(QWidget*)) {
        Foco::aoSair(c, [this, passo](QWidget* novo) { protegido([this, passo, novo] { (this->*passo)(novo); }); });
    };
    Foco::aoEntrar(ui->cboCodigo, [this] { entraCodigo(); });
    sai(ui->cboCodigo, &FrmNfAvulsa::saiCodigo);
    sai(ui->CboContribuinte, &FrmNfAvulsa::saiContribuinte);
    sai(ui->CboTomador, &FrmNfAvulsa::saiTomador);
    sai(ui->CboNumero_Banco, &FrmNfAvulsa::saiBanco);
    // Leaving the agency box switches the item grid on, whatever that widget's focus goes to next.
    Foco::aoSair(ui->TxtAgencia, [this](QWidget*) { HabilitaGrade(ui->MsfgItens, true); });
    Foco::aoEntrar(ui->MskDataVencimento, [this] { protegido([this] { entraVencimento(); }); });
    Foco::aoEntrar(ui->MsfgItens, [this] { CalTotal(); });
    // Moving from the grid into its own editor skips the recount; the total is recounted on
    // entering the grid and on leaving it for anything else.
    Foco::aoSair(ui->MsfgItens, [this](QWidget* novo) {
        if (novo != Text1) CalTotal();
    });
}

// ---- the number box

void FrmNfAvulsa::entraCodigo() {
    // Entering the number box puts the buttons back to their starting set and leaves edit mode.
    AcertaBotoes(this, QStringLiteral("Inicio"));
    defineModoEdicao(ModoEdicao::Nenhum);
}

void FrmNfAvulsa::saiCodigo(QWidget* novoFoco) {
    // Focus moving inside the box itself is ignored.
    if (eh(novoFoco, ui->cboCodigo)) return;
    const QString texto = ui->cboCodigo->currentText().trimmed();
    if (texto.isEmpty()) {
        // An empty number sends the clerk to CmdNovo unless the focus is already heading to a
        // button.
        if (EhBotao(novoFoco)) return;
        if (ui->CmdNovo->isEnabled()) ui->CmdNovo->setFocus();
        return;
    }
    // The guard holds while the number is padded to the 00000 pattern (42 becomes 00042) and the
    // note is loaded. Focus moves made by MontaTelaNF then run no enter or leave steps.
    SuspendeFoco guarda;
    ui->cboCodigo->setEditText(FormataNumero(texto, QStringLiteral("00000")));
    MontaTelaNF(ui->cboCodigo->currentText());
}

// ---- provider and taker

void FrmNfAvulsa::mudaContribuinte() {
    const QString codigo = ui->CboContribuinte->currentText();
    // Reacts only once six characters are typed. Shorter or longer text is left for
    // saiContribuinte.
    if (codigo.size() != 6) return;
    const Recordset rs = LeConsulta(QStringLiteral("select Nome_Razao from TbPessoas where CodPessoa = ") + Aspas(codigo));
    if (!rs.vazio()) {
        ui->LblNomeContribuinte->setText(rs.texto(QStringLiteral("Nome_Razao")));
        return;
    }
    // Blocking signals keeps the clearing from firing editTextChanged, which would run this step
    // again on empty text.
    QSignalBlocker bloqueio(ui->CboContribuinte);
    ui->CboContribuinte->setEditText(QString());
    ui->LblNomeContribuinte->clear();
    Mensagem(QStringLiteral("Contribuinte não cadastrado!"), vbInformation, windowTitle());
}

void FrmNfAvulsa::saiContribuinte(QWidget* novoFoco) {
    QComboBox* c = ui->CboContribuinte;
    const QString t = c->currentText().trimmed();
    // The code is padded even when the focus goes to a button or back to the number box.
    if (!t.isEmpty()) c->setEditText(FormataNumero(t, QStringLiteral("000000")));
    if (!novoFoco || EhBotao(novoFoco) || eh(novoFoco, ui->cboCodigo) || eh(novoFoco, c)) return;
    SuspendeFoco guarda;
    if (c->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o contribuinte"), vbExclamation);
        if (c->isEnabled()) c->setFocus();
        return;
    }
    // The whole row is read so that Data_Baixa can be checked.
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbPessoas where CodPessoa = ") + Aspas(c->currentText()));
    if (rs.vazio()) {
        {
            QSignalBlocker bloqueio(c);
            c->setEditText(QString());
        }
        ui->LblNomeContribuinte->clear();
        if (c->isEnabled()) c->setFocus();
        Mensagem(QStringLiteral("Contribuinte não cadastrado!"), vbInformation, windowTitle());
        return;
    }
    // A Data_Baixa that is not a valid date means the taxpayer is active, and only then is the
    // name shown. A closed one is warned about, its name is not shown, and the focus returns to
    // the box.
    if (!ValidaData(rs.valor(QStringLiteral("Data_Baixa")))) {
        ui->LblNomeContribuinte->setText(rs.texto(QStringLiteral("Nome_Razao")));
        return;
    }
    Mensagem(QStringLiteral("Este Contribuinte não está ativo") + '\r' + QStringLiteral("Motivo: ") +
                 rs.texto(QStringLiteral("Motivo_Baixa")),
             vbExclamation, QStringLiteral("Busca Dados do Contribuinte"));
    if (c->isEnabled()) c->setFocus();
}

void FrmNfAvulsa::mudaTomador() {
    const QString codigo = ui->CboTomador->currentText();
    // Same six-character rule as the provider: a known code shows its name, and an unknown one is
    // cleared with signals blocked.
    if (codigo.size() != 6) return;
    const Recordset rs = LeConsulta(QStringLiteral("select Nome from TbTomador where Tomador = ") + Aspas(codigo));
    if (!rs.vazio()) {
        ui->LblTomadorServicos->setText(rs.texto(QStringLiteral("Nome")));
        return;
    }
    QSignalBlocker bloqueio(ui->CboTomador);
    ui->CboTomador->setEditText(QString());
    ui->LblTomadorServicos->clear();
    Mensagem(QStringLiteral("Tomador não cadastrado!"), vbInformation, windowTitle());
}

void FrmNfAvulsa::saiTomador(QWidget* novoFoco) {
    QComboBox* c = ui->CboTomador;
    const QString t = c->currentText().trimmed();
    if (!t.isEmpty()) c->setEditText(FormataNumero(t, QStringLiteral("000000")));
    // Moving back to the provider box also skips the check, so the clerk can return to it without
    // a warning.
    if (!novoFoco || EhBotao(novoFoco) || eh(novoFoco, ui->cboCodigo) || eh(novoFoco, ui->CboContribuinte) ||
        eh(novoFoco, c))
        return;
    SuspendeFoco guarda;
    if (c->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o Tomador dos serviços ou cadastre um..."), vbExclamation);
        if (c->isEnabled()) c->setFocus();
        return;
    }
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbTomador where Tomador = ") + Aspas(c->currentText()));
    if (!rs.vazio()) {
        ui->LblTomadorServicos->setText(rs.texto(QStringLiteral("Nome")));
        return;
    }
    {
        QSignalBlocker bloqueio(c);
        c->setEditText(QString());
    }
    ui->LblTomadorServicos->clear();
    if (c->isEnabled()) c->setFocus();
    Mensagem(QStringLiteral("Tomador não cadastrado!"), vbInformation, windowTitle());
}

// ---- bank

void FrmNfAvulsa::saiBanco(QWidget* novoFoco) {
    QComboBox* c = ui->CboNumero_Banco;
    // Empty text or focus staying inside the box does nothing; otherwise the code is padded to
    // three digits (1 becomes 001) and looked up.
    if (c->currentText().trimmed().isEmpty() || eh(novoFoco, c)) return;
    SuspendeFoco guarda;
    c->setEditText(FormataNumero(c->currentText().trimmed(), QStringLiteral("000")));
    AchaBanco(c->currentText());
}

void FrmNfAvulsa::AchaBanco(const QString& QualBanco) {
    // The query reads the box, while the fallback checks QualBanco. saiBanco passes the box's
    // padded text, so the two agree.
    const Recordset rs = LeConsulta(QStringLiteral("select * from TbInstituicaoFin where CodInstituicao = ") +
                                    Aspas(ui->CboNumero_Banco->currentText()));
    if (!rs.vazio()) {
        ui->LblNome_Banco->setText(rs.texto(QStringLiteral("Instituicao")));
        return;
    }
    static const QHash<QString, QString> conhecidos{{QStringLiteral("001"), QStringLiteral("Banco do Brasil")},
                                                    {QStringLiteral("104"), QStringLiteral("Caixa Econômica Federal")},
                                                    {QStringLiteral("237"), QStringLiteral("Bradesco S/A")}};
    // A code the table lacks can still be one of the three fixed banks. Any other code is marked
    // unregistered and the focus returns to the box.
    if (conhecidos.contains(QualBanco)) {
        ui->LblNome_Banco->setText(conhecidos.value(QualBanco));
        return;
    }
    ui->LblNome_Banco->setText(QStringLiteral("BANCO NÃO CADASTRADO"));
    Mensagem(QStringLiteral("Informe um banco válido!"), vbOKOnly);
    if (ui->CboNumero_Banco->isEnabled()) ui->CboNumero_Banco->setFocus();
}

// ---- due date

void FrmNfAvulsa::entraVencimento() {
    QLineEdit* v = ui->MskDataVencimento;
    // An empty or invalid due date is left for the clerk. A valid one moves to the next working
    // day on entry, with the guard keeping that change from firing focus steps.
    if (DataEmBranco(v->text()) || !ValidaData(v->text())) return;
    SuspendeFoco guarda;
    v->setText(ProximoDiaUtil(v->text(), true));
}
