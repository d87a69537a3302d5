// The act DAM form: the screen, its loading and keyboard, the group and act
// boxes with the pricing of the act, the quantity, the total and printing.
// The parties, dates, count and the save are in FrmDamAtoGravacao.cpp.
#include "FrmDamAto.h"

#include "ApoioFormsDam.h"
#include "ChamadaImpressaoDam.h"
#include "ConsultaDam.h"
#include "ui_FrmDamAto.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Combos.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace {

// Whether focus moves into the control itself or into a child of it, such as a combo's line edit,
// so a leave handler can ignore moves inside its own box; a null widget gives false.
bool eh(const QWidget* novo, const QWidget* controle) {
    return novo && (novo == controle || controle->isAncestorOf(novo));
}

}  // namespace

FrmDamAto::FrmDamAto(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmDamAto>()) {
    ui->setupUi(this);
    for (QLineEdit* data : {ui->MskDataVencimento, ui->MskPeriodo_Inicial, ui->MskPeriodo_Final})
        data->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    ui->MskDiaVencto->setInputMask(MascaraQt(QStringLiteral("##")));
    ui->MskQtd_Parcelas->setInputMask(MascaraQt(QStringLiteral("###")));
    // The built-in completers are turned off; the group box completes through AutoCompletaCombo in
    // the keyboard filter.
    for (QComboBox* c : findChildren<QComboBox*>()) c->setCompleter(nullptr);
    ui->CmdGrava->setEnabled(false);
    ui->CmdImprime->setEnabled(false);
    // The quantity, base and due-day boxes stay hidden until saiAto shows the ones the chosen act
    // needs.
    for (QWidget* w : {static_cast<QWidget*>(ui->Label19), static_cast<QWidget*>(ui->MskQtde),
                       static_cast<QWidget*>(ui->Label13), static_cast<QWidget*>(ui->MskBase_de_Calculo_1),
                       static_cast<QWidget*>(ui->Label17), static_cast<QWidget*>(ui->MskDiaVencto)})
        w->hide();
    instalaTeclado();
    instalaFoco();

    const std::pair<QPushButton*, void (FrmDamAto::*)()> botoes[] = {
        {ui->CmdGrava, &FrmDamAto::grava},
        {ui->CmdImprime, &FrmDamAto::imprime},
        {ui->CmdPesqPessoa, &FrmDamAto::pesquisaContribuinte},
        {ui->CmdPesImovel, &FrmDamAto::pesquisaImovel},
    };
    // Each button's step runs inside ExecutaProtegido, by way of protegido.
    for (const auto& [botao, passo] : botoes)
        connect(botao, &QPushButton::clicked, this, [this, p = passo] { protegido([this, p] { (this->*p)(); }); });
    // Cancel goes through close, so closeEvent gives the menus back.
    connect(ui->CmdCancela, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->MskQtde, &QLineEdit::textChanged, this, [this] { mudaQuantidade(); });
    connect(ui->MskQtd_Parcelas, &QLineEdit::textChanged, this, [this] { mudaQtdParcelas(); });

    // Loading comes last, after the keyboard filter and the focus handlers are in place.
    carrega();
}

FrmDamAto::~FrmDamAto() = default;

void FrmDamAto::protegido(const std::function<void()>& passo) { ExecutaProtegido(passo); }

bool FrmDamAto::ehBotao(const QWidget* w) { return EhBotao(w); }

// ---- loading

void FrmDamAto::carrega() {
    AplicaCores(this);
    CentralizaForm(this, 6540, 10605);
    InstalaRealce(this);
    // The main menus stay disabled while the form is open; closeEvent enables them again.
    HabilitaMenus(false);
    ui->lblUsuario_Inclusao->setText(CodUsuario);
    ui->lblData_Inclusao->setText(FormataData(QDate::currentDate()));
    protegido([this] {
        ui->CboGrupo->addItems(ItensGruposAtos());
        ui->CboGrupo->setCurrentIndex(-1);
        const std::optional<Decimal> ufm = ValorUfmDoMes(ExercicioAtual, QDate::currentDate().month());
        // Without a fiscal unit for this month, the label shows a fixed value and the return also
        // skips filling the taxpayer list.
        if (!ufm) {
            // Acts priced in fiscal units are refused when chosen (DamAto.h).
            Mensagem(TextoUfmNaoCadastrada(), vbInformation);
            valorUfm_ = *Decimal::leSql(QStringLiteral("99999.99"));
            ui->LblUFM->setText(FormataValor(valorUfm_));
            return;
        }
        valorUfm_ = *ufm;
        ui->LblUFM->setText(FormataValor(valorUfm_));
        // The taxpayer list starts with the ten highest person codes.
        PreencheCombo(ui->CboContribuinte,
                      QStringLiteral("select CodPessoa from TbPessoas order by CodPessoa desc limit 10"),
                      QStringLiteral("CodPessoa"));
    });
    ui->CboGrupo->setFocus();
}

// ---- keyboard

void FrmDamAto::instalaTeclado() {
    teclado_ = new FiltroTeclado(this);
    // The group box closes the form on Escape and completes the typed text
    // from its list.
    teclado_->defineTecla(ui->CboGrupo, [this](const QString& t, int tecla) {
        if (tecla == Qt::Key_Escape) {
            close();
            return true;
        }
        // Multi-character text and non-printable keys are left to the box's normal handling.
        if (t.size() != 1 || !t.at(0).isPrint()) return false;
        int k = t.at(0).unicode();
        AutoCompletaCombo(ui->CboGrupo, k);
        return k == 0;
    });
    // A letter in the taxpayer box is kept for the person search, which
    // starts with it.
    teclado_->defineCaixaCodigo(ui->CboContribuinte, 6, [this] { close(); },
                                [this](const QString& tecla) { teclaPesquisa_ = tecla; });
    // Backspace in a party's box starts that party again.
    teclado_->defineTecla(ui->CboContribuinte, [this](const QString&, int tecla) {
        // The party is cleared, but false is returned so the box still handles the Backspace
        // itself.
        if (tecla == Qt::Key_Backspace) LimpaSujeito();
        return false;
    });
    teclado_->defineCaixaDigitos(ui->CboImovel, 6);
    teclado_->defineTecla(ui->CboImovel, [this](const QString&, int tecla) {
        // In the property box, Backspace clears the address, the registration and the whole typed
        // text, and the key goes no further.
        if (tecla != Qt::Key_Backspace) return false;
        ui->LblEnderecoImovel->clear();
        ui->LblInscricao->clear();
        ui->CboImovel->clearEditText();
        return true;
    });
    FiltraCaixasMascaradas(teclado_, this);
}

void FrmDamAto::keyPressEvent(QKeyEvent* e) {
    // Escape closes the form only from the group and taxpayer boxes.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    Formulario::keyPressEvent(e);
}

void FrmDamAto::closeEvent(QCloseEvent* e) {
    Formulario::closeEvent(e);
    // The flag makes the menus come back once, and only when the close was accepted.
    if (e->isAccepted() && !menusDevolvidos_) {
        menusDevolvidos_ = true;
        HabilitaMenus(true);
    }
}

// ---- focus

void FrmDamAto::instalaFoco() {
    // Wraps each leave handler in protegido and passes it the widget that is getting focus.
    auto sai = [this](QWidget* c, void (FrmDamAto::*passo)(QWidget*)) {
        Foco::aoSair(c, [this, passo](QWidget* novo) { protegido([this, passo, novo] { (this->*passo)(novo); }); });
    };
    Foco::aoEntrar(ui->CboGrupo, [this] { protegido([this] { entraGrupo(); }); });
    sai(ui->CboGrupo, &FrmDamAto::saiGrupo);
    Foco::aoEntrar(ui->CboAto, [this] { protegido([this] { ZeraReceitas(); }); });
    sai(ui->CboAto, &FrmDamAto::saiAto);
    Foco::aoEntrar(ui->CboContribuinte, [this] { protegido([this] { entraContribuinte(); }); });
    sai(ui->CboContribuinte, &FrmDamAto::saiContribuinte);
    sai(ui->CboImovel, &FrmDamAto::saiImovel);
    sai(ui->MskDataVencimento, &FrmDamAto::saiVencimento);
    sai(ui->MskPeriodo_Inicial, &FrmDamAto::saiPeriodoInicial);
    sai(ui->MskPeriodo_Final, &FrmDamAto::saiPeriodoFinal);
    sai(ui->MskQtd_Parcelas, &FrmDamAto::saiQtdParcelas);
}

// ---- group and act

void FrmDamAto::entraGrupo() {
    // Acts belong to a group, so entering the group box drops the act list along with the pricing
    // and parties.
    ui->CboAto->clear();
    ZeraReceitas();
}

void FrmDamAto::saiGrupo(QWidget* novoFoco) {
    if (eh(novoFoco, ui->CboGrupo)) return;
    SuspendeFoco guarda;
    QComboBox* g = ui->CboGrupo;
    ui->CboAto->clear();
    const QString t = g->currentText().trimmed();
    // A typed number is padded to three digits, so "7" becomes "007".
    if (CodigoNumerico(t)) g->setEditText(FormataNumero(t, QStringLiteral("000")));
    if (g->currentText().trimmed().isEmpty()) return;
    // The group code is always the first three characters, also after the text becomes "007 -
    // description".
    const QString grupo = g->currentText().left(3);
    const std::optional<QString> descricao = DescricaoGrupoAtos(grupo);
    if (!descricao) {
        Mensagem(QStringLiteral("Grupo inexistente"), vbInformation, windowTitle());
        g->setFocus();
        return;
    }
    g->setEditText(grupo + QStringLiteral(" - ") + *descricao);
    CarregaComboPesquisa(QStringLiteral("TbAtosAcoes"), QStringLiteral("Codigo"), QStringLiteral("Descricao"),
                         ui->CboAto, QStringLiteral("Grupo"), grupo, ItemCombo::CodigoEDescricao);
}

void FrmDamAto::saiAto(QWidget* novoFoco) {
    // Nothing of an act chosen before counts once the box is left.
    preco_ = PrecoAto();
    if (eh(novoFoco, ui->CboAto) || eh(novoFoco, ui->CboGrupo)) return;
    SuspendeFoco guarda;
    QComboBox* a = ui->CboAto;
    const QString t = a->currentText().trimmed();
    // As with groups, a numeric act code is padded, "12" to "0012".
    if (CodigoNumerico(t)) a->setEditText(FormataNumero(t, QStringLiteral("0000")));
    if (a->currentText().trimmed().isEmpty()) {
        mostraPreco();
        return;
    }
    const std::optional<AtoDam> ato = LeAto(a->currentText().left(4), ui->CboGrupo->currentText().left(3));
    if (!ato) {
        Mensagem(QStringLiteral("Ato inexistente ou não pertencente a este grupo"), vbInformation, windowTitle());
        a->setFocus();
        return;
    }
    a->setEditText(ato->codigo + QStringLiteral(" - ") + ato->descricao);
    for (QLabel* l : {ui->LblDescReceita, ui->LblReceita2, ui->LblReceita3, ui->LblReceita4, ui->LblReceita5}) l->clear();
    // The fiscal unit is read again for each act rather than taken from valorUfm_.
    const PrecoAto preco = PrecificaAto(*ato, ValorUfmDoMes(ExercicioAtual, QDate::currentDate().month()));
    MostraAvisos(preco.avisos);
    // An act priced per unit asks for the quantity, under the unit's name.
    const bool porUnidade = preco.valorUnidade > Decimal(0);
    ui->Label19->setVisible(porUnidade);
    ui->MskQtde->setVisible(porUnidade);
    ui->Label19->setText(porUnidade && !ato->descricaoUnidade.isEmpty() ? ato->descricaoUnidade + ':'
                                                                        : QStringLiteral("Quantidade:"));
    // The box shown now is the next one to fill.
    if (porUnidade && !preco.recusa && novoFoco == ui->TxtObservacao) ui->MskQtde->setFocus();
    // On a refusal preco_ stays empty, so the total shown and any quantity typed later start from
    // nothing.
    if (preco.recusa) {
        Mensagem(*preco.recusa, vbInformation, windowTitle());
        a->setFocus();
        return;
    }
    preco_ = preco;
    ui->LblDescReceita->setText(preco.principal.sigla + QStringLiteral(" - ") + preco.principal.descricao);
    ui->MskQtd_Parcelas->setText(QString::number(preco.qtdParcelas));
    // The instalment count can only be edited when the act's count is not 1.
    ui->MskQtd_Parcelas->setEnabled(preco.qtdParcelas != 1);
    ui->Label13->setVisible(ato->baseCalculo);
    ui->MskBase_de_Calculo_1->setVisible(ato->baseCalculo);
    // The due date starts as tomorrow.
    ui->MskDataVencimento->setText(FormataData(QDate::currentDate().addDays(1)));
    const std::array<QLabel*, 4> siglas{ui->LblReceita2, ui->LblReceita3, ui->LblReceita4, ui->LblReceita5};
    // Only the extra revenues the act has get their label.
    for (int i = 0; i < 4; ++i)
        if (preco.outras[i]) siglas[i]->setText(preco.outras[i]->sigla);
    mostraPreco();
}

// The total of the act as priced.
void FrmDamAto::mostraPreco() { ui->lblValor->setText(FormataValor(preco_.total())); }

void FrmDamAto::mudaQuantidade() {
    const QString t = ui->MskQtde->text().trimmed();
    // An empty quantity shows 0,00; a value that cannot be read, or no value from
    // ValorPelaQuantidade, leaves the label as it was.
    if (t.isEmpty()) {
        ui->lblValor->setText(QStringLiteral("0,00"));
        return;
    }
    const std::optional<Decimal> q = Decimal::leDigitado(t);
    if (!q) return;
    if (const std::optional<Decimal> valor = ValorPelaQuantidade(preco_, *q)) ui->lblValor->setText(FormataValor(*valor));
}

// A new choice of group or act starts from nothing: its values, its
// revenues and the parties given for the act before.
void FrmDamAto::ZeraReceitas() {
    preco_ = PrecoAto();
    for (QLabel* l : {ui->LblDescReceita, ui->LblReceita2, ui->LblReceita3, ui->LblReceita4, ui->LblReceita5}) l->clear();
    LimpaSujeito();
    ui->lblValor->clear();
    // Printing waits for a new save once the act changes.
    ui->CmdImprime->setEnabled(false);
}

// ---- printing

void FrmDamAto::imprime() {
    ChamadaImpressaoDam chamada;
    // The number printed is the one the DAM label shows; the form closes once the dialog returns.
    chamada.dam = ui->LblDam->text();
    Abre(DialogoImpressaoDam, chamada, windowTitle());
    close();
}
