/*
 * Runs the manual discount dialog for one instalment. The constructor fills the component list,
 * connects every input to a recomputation, and loads the instalment the caller handed over into
 * the labels and `valores_`. Any change to the component box, the type buttons or the typed value
 * runs `CalculaDesconto`. That method asks the shared `::CalculaDesconto` for the split and paints
 * each of the four components' discount and net amount, plus the totals. Confirming either removes
 * the discount or sends a `PedidoDesconto` built from the screen and `valores_`. On success the
 * dialog closes; otherwise it shows the returned message and moves focus to the field the result
 * names.
 */
#include "FrmDescontoDAM.h"

#include "ui_FrmDescontoDAM.h"

#include "core/Aparencia.h"
#include "core/Dialogo.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

FrmDescontoDAM::FrmDescontoDAM(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmDescontoDAM>()) {
    ui->setupUi(this);
    ui->CboLocalDesconto->addItems(ItensComponentesDesconto());
    // With no completer, the typed text is rewritten only by `mudaComponente`, which reacts to
    // `editTextChanged`.
    ui->CboLocalDesconto->setCompleter(nullptr);
    ui->CboLocalDesconto->setCurrentIndex(0);
    auto* teclado = new FiltroTeclado(this);
    // Passwords keep the case they were given with.
    teclado->defineLivre(ui->Txtsenha);

    // `editTextChanged` fires on each keystroke and also when `mudaComponente` itself calls
    // `setEditText`, which is why that method guards against re-entry with `mudando_`.
    connect(ui->CboLocalDesconto, &QComboBox::editTextChanged, this, [this](const QString& t) { mudaComponente(t); });
    // `activated` covers picking an item from the list, which recomputes even when the text shown
    // was already that item's.
    connect(ui->CboLocalDesconto, &QComboBox::activated, this, [this] { CalculaDesconto(); });
    connect(ui->OptTipoDesc_0, &QRadioButton::clicked, this, [this] { CalculaDesconto(); });
    connect(ui->OptTipoDesc_1, &QRadioButton::clicked, this, [this] { CalculaDesconto(); });
    connect(ui->MskValorDesc, &QLineEdit::textChanged, this, [this] { CalculaDesconto(); });
    // Ticking removal disables the discount frame. `confirma` reads the same box to choose between
    // removing and granting.
    connect(ui->chkRemover, &QCheckBox::toggled, ui->FreDesconto, &QWidget::setDisabled);
    connect(ui->CmdConfDesconto, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { confirma(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, &QWidget::close);
    // Entering the value box selects its contents, so a new amount replaces the old one instead of
    // being appended to it.
    Foco::aoEntrar(ui->MskValorDesc, [this] { ui->MskValorDesc->selectAll(); });
    // `carrega` runs after the connections on purpose: its `setText` on the value box emits
    // `textChanged`, which gives the first computation.
    carrega();
}

FrmDescontoDAM::~FrmDescontoDAM() = default;

void FrmDescontoDAM::carrega() {
    CentralizaForm(this, 4710, 6780);
    AplicaCores(this);
    InstalaRealce(this);
    // Opened without an instalment, it shows none.
    const std::optional<ChamadaDesconto> chamada = TomaPedidoSeHouver(DialogoDesconto);
    // Without a pending request, the labels stay as the form was built, `valores_` keeps its
    // default, and the value box is never set.
    if (!chamada) return;
    ui->LblDam->setText(chamada->dam);
    ui->LblParcela->setText(chamada->parcela);
    // `valores_` must hold the loaded amounts before the value box is set below, because that
    // assignment already triggers `CalculaDesconto`.
    valores_ = chamada->valores;
    ui->LblVlPrincipal->setText(FormataValor(valores_.principal));
    ui->LblVlMulta->setText(FormataValor(valores_.multa));
    ui->LblVlJuros->setText(FormataValor(valores_.juros));
    ui->LblVlAtualizacao->setText(FormataValor(valores_.atualizacao));
    ui->LblTotalAPagar->setText(FormataValor(valores_.aPagar));
    ui->MskValorDesc->setText(QStringLiteral("0,00"));
    // The authorising user is the one logged in unless another is typed;
    // the password is always typed.
    ui->TxtMatricula->setText(CodUsuario);
}

// The component comes from the box's current text, which `mudaComponente` keeps in its whole-entry
// form.
ComponenteDesconto FrmDescontoDAM::componente() const { return ComponenteDoTexto(ui->CboLocalDesconto->currentText()); }

TipoValorDesconto FrmDescontoDAM::tipo() const {
    // Only `OptTipoDesc_0` means an amount in reais; any other state, including neither button
    // checked, is read as a percentage.
    return ui->OptTipoDesc_0->isChecked() ? TipoValorDesconto::Reais : TipoValorDesconto::Percentual;
}

// A component typed by its digit becomes the whole entry; anything else
// empties the box.
void FrmDescontoDAM::mudaComponente(const QString& texto) {
    // `setEditText` below emits `editTextChanged` again. The flag makes that nested call return at
    // once instead of looping.
    if (mudando_) return;
    mudando_ = true;
    const QString inteiro = TextoDoComponente(ComponenteDoTexto(texto));
    // Rewriting only when the text differs avoids one more signal when the entry is already whole.
    if (inteiro != texto) ui->CboLocalDesconto->setEditText(inteiro);
    mudando_ = false;
    // The recomputation runs after the flag is cleared, so each outer edit computes once.
    CalculaDesconto();
}

void FrmDescontoDAM::CalculaDesconto() {
    const std::optional<Decimal> x = Decimal::leDigitado(ui->MskValorDesc->text());
    // An unreadable value leaves the figures of the last valid computation on screen.
    if (!x) return;
    const ::CalculoDesconto c = ::CalculaDesconto(valores_, componente(), tipo(), *x);
    // `componentes`, `descontos` and `liquidos` are parallel: index i is the same component in all
    // three, so their orders must match.
    const std::array<ComponenteDesconto, 4> componentes{ComponenteDesconto::Principal, ComponenteDesconto::Multa,
                                                        ComponenteDesconto::Juros, ComponenteDesconto::Atualizacao};
    const std::array<QLabel*, 4> descontos{ui->LblDescPrincipal, ui->LblDescMulta, ui->LblDescJuros,
                                           ui->LblDescAtualizacao};
    const std::array<QLabel*, 4> liquidos{ui->LblVlDescPrincipal, ui->LblVlDescMulta, ui->LblVlDescJuros,
                                          ui->LblVlDescAtualizacao};
    for (int i = 0; i < 4; ++i) {
        descontos[i]->setText(FormataValor(c.descontoDe(componentes[i])));
        // The net amount is the stored component less its discount. For example, a principal of
        // 100,00 with 10,00 off shows 90,00.
        liquidos[i]->setText(FormataValor(valores_.valorDe(componentes[i]) - c.descontoDe(componentes[i])));
    }
    ui->LblDescTotal->setText(FormataValor(c.total));
    // The amount to pay with discount is the stored total less the sum of all component discounts.
    ui->LblTotalAPagarComDesconto->setText(FormataValor(valores_.aPagar - c.total));
}

void FrmDescontoDAM::confirma() {
    const QString dam = ui->LblDam->text();
    const QString parcela = ui->LblParcela->text();
    ResultadoDesconto r;
    if (ui->chkRemover->isChecked()) {
        // Removal sends only the DAM, the instalment and the authorising user; the value and the
        // password are not used.
        r = RemoveDesconto(dam, parcela, ui->TxtMatricula->text());
    } else {
        // An unreadable value is reset on screen to "0,00", which also recomputes the figures, so
        // the request carries zero.
        if (!Decimal::leDigitado(ui->MskValorDesc->text())) ui->MskValorDesc->setText(QStringLiteral("0,00"));
        PedidoDesconto p;
        p.dam = dam;
        p.parcela = parcela;
        p.usuario = ui->TxtMatricula->text();
        p.senha = ui->Txtsenha->text();
        p.componente = componente();
        p.tipo = tipo();
        p.digitado = Decimal::leDigitado(ui->MskValorDesc->text()).value_or(Decimal());
        p.valores = valores_;
        r = ConcedeDesconto(p);
        // On a refusal that carries a message, the figures are recomputed from the screen before
        // the message is shown.
        if (!r.sucesso && !r.mensagem.isEmpty()) CalculaDesconto();
    }
    if (r.sucesso) {
        // A success closes at once, without any message.
        close();
        return;
    }
    if (!r.mensagem.isEmpty()) Mensagem(r.mensagem, r.estilo, r.titulo);
    // Focus goes to the field the result names, so the clerk can correct the user or the value
    // directly.
    if (r.foco == CampoDesconto::Usuario) ui->TxtMatricula->setFocus();
    if (r.foco == CampoDesconto::Valor) ui->MskValorDesc->setFocus();
}
