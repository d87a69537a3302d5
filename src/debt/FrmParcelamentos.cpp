/*
 * Negotiates the debts of one owner, a taxpayer or a property, into an instalment agreement in
 * three steps. The constructor takes the owner from the consultation's request, and carrega fills
 * the revenues, dates and code combos; code fields are looked up when they reach full length and
 * checked when they lose focus. Parcelar reads the marked debts into debitos_ and shows the debt
 * and the instalment value. imprimeTermo recomputes them and prints the confession term, which
 * enables Confirma, and confirma asks for the due dates and writes the agreement through
 * ConfirmaParcelamento. A change of the marks, or a refused confirmation, keeps Confirma off until
 * a new term is printed.
 */
#include "FrmParcelamentos.h"

#include "ui_FrmParcelamentos.h"

#include "dam_print/ChamadaParcelamento.h"

#include "core/Ampulheta.h"
#include "core/Aparencia.h"
#include "core/Combos.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/Dialogo.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"
#include "dam/GravacaoDam.h"
#include "dam/PedeVencimentos.h"
#include "dam/Vencimentos.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

// Used both as the form's object name and as the key given to RegistraFormulario.
const QString NomeForm = QStringLiteral("FrmParcelamentos");
const QString ArquivoTermo = QStringLiteral("termodivpessoa.rpt");

// True only for non-blank text that CodigoNumerico accepts; surrounding spaces are ignored.
bool numerico(const QString& texto) {
    const QString t = texto.trimmed();
    return !t.isEmpty() && CodigoNumerico(t);
}

// Pads to two digits, so 7 gives "07"; the count entries and any lowered count share this form, so
// they match the combo's items.
QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The combo's text filled with zeros on the left, as a change of its text.
void completaComZeros(QComboBox* combo, int largura) {
    const QString cheio = ComZeros(combo->currentText().trimmed(), largura);
    // Setting the text only on a real change keeps editTextChanged, and the lookup it triggers,
    // from firing when nothing was padded.
    if (cheio != combo->currentText()) combo->setEditText(cheio);
}

}  // namespace

FrmParcelamentos::FrmParcelamentos(QWidget* parent) : Formulario(parent), ui(std::make_unique<Ui::FrmParcelamentos>()) {
    ui->setupUi(this);
    setObjectName(NomeForm);
    // The owner chosen in the consultation, kept while the form is open.
    const ChamadaParcelamento chamada = TomaPedido(DialogoParcelamento);
    dono_.contribuinte = chamada.contribuinte.trimmed();
    dono_.imovel = chamada.imovel.trimmed();
    instalaCampos();
    CentralizaForm(this, 7000, 9900);
    AplicaCores(this);
    // The caption of the revenue list stands out in grey.
    QPalette cinza = ui->LabelReceitas->palette();
    cinza.setColor(QPalette::Window, QColor(192, 192, 192));
    ui->LabelReceitas->setPalette(cinza);
    InstalaRealce(this);
    // Confirma stays off until imprimeTermo has printed a term.
    ui->CmdConfirma->setEnabled(false);
    // naoMostrar_ is set inside carrega, so the check below has to come after it.
    ExecutaProtegido([this] { carrega(); });
    // An owner without debts: the form closes before it is seen (modeless too).
    if (naoMostrar_) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

FrmParcelamentos::~FrmParcelamentos() = default;

// For an owner without debts, exec closes at once and returns Rejected, so a modal caller never
// sees the form.
int FrmParcelamentos::exec() {
    if (naoMostrar_) {
        close();
        return Rejected;
    }
    return Formulario::exec();
}

void FrmParcelamentos::instalaCampos() {
    for (QLineEdit* data : {ui->MskDataInicial, ui->MskDataFinal, ui->MskVctoPrimeiraParcela})
        data->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    // Several revenues may be marked; receitasMarcadas collects them in list order.
    ui->LstReceitas->setSelectionMode(QAbstractItemView::MultiSelection);
    for (QComboBox* c : {ui->CboReceita, ui->CboCodBaixa, ui->CboConta, ui->CboParcelas, ui->CboTermo, ui->cboCodigo})
        c->setCompleter(nullptr);
    // The maximum lengths match the lengths at which the handlers below look a code up.
    ui->CboReceita->lineEdit()->setMaxLength(3);
    ui->CboCodBaixa->lineEdit()->setMaxLength(3);
    ui->CboConta->lineEdit()->setMaxLength(2);
    // Placeholder until confirma writes the new DAM's code here.
    ui->cboCodigo->setEditText(QStringLiteral("Aviso/Dam"));
    ui->cboCodigo->setEnabled(false);

    auto* teclado = new FiltroTeclado(this);
    teclado->defineCaixaDigitos(ui->CboReceita, 3);
    teclado->defineCaixaDigitos(ui->CboCodBaixa, 3);
    teclado->defineCaixaDigitos(ui->CboConta, 2);
    InstalaAutoCompletar(ui->CboParcelas);
    InstalaAutoCompletar(ui->CboTermo);

    // passo wraps each handler in ExecutaProtegido, so a failing lookup is handled there instead
    // of escaping from the signal.
    auto passo = [](std::function<void()> f) { return [f] { ExecutaProtegido(f); }; };
    // Lookups fire only at full length: 3 digits for the revenue and the write-off code, 2 for the
    // account.
    connect(ui->CboReceita, &QComboBox::editTextChanged, this, passo([this] {
                if (ui->CboReceita->currentText().size() == 3) MostraReceita();
            }));
    connect(ui->CboCodBaixa, &QComboBox::editTextChanged, this, passo([this] {
                if (ui->CboCodBaixa->currentText().size() == 3) MostraCodBaixa();
            }));
    connect(ui->CboConta, &QComboBox::editTextChanged, this, passo([this] {
                if (ui->CboConta->currentText().size() == 2) MostraConta();
            }));
    connect(ui->CboParcelas, &QComboBox::editTextChanged, this, passo([this] {
                // A new count recomputes only when all four codes are numeric, so the blank count
                // left by mudaMarcas computes nothing.
                if (codigosNumericos()) Parcelar();
            }));
    connect(ui->LstReceitas, &QListWidget::itemSelectionChanged, this, [this] { mudaMarcas(); });
    Foco::aoSair(ui->CboReceita, [this](QWidget*) { ExecutaProtegido([this] { saiReceita(); }); });
    Foco::aoSair(ui->CboCodBaixa, [this](QWidget*) { ExecutaProtegido([this] { saiCodBaixa(); }); });
    // The account check receives the widget that gains the focus, which saiConta uses to let the
    // user go back or quit.
    Foco::aoSair(ui->CboConta, [this](QWidget* novo) { ExecutaProtegido([this, novo] { saiConta(novo); }); });
    // Leaving the first-instalment date recomputes the agreement with the new date.
    Foco::aoSair(ui->MskVctoPrimeiraParcela, [this](QWidget*) {
        ExecutaProtegido([this] {
            if (codigosNumericos()) Parcelar();
        });
    });
    connect(ui->CmdImprimir, &QPushButton::clicked, this, &FrmParcelamentos::imprimeTermo);
    connect(ui->CmdConfirma, &QPushButton::clicked, this, &FrmParcelamentos::confirma);
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &QWidget::close);
}

// ---- loading

void FrmParcelamentos::carrega() {
    // The minimum instalment lives in this label, and minimo() reads it back from there.
    ui->LblValorMininoParcela->setText(FormataValor(MinimoParcelaUfm));
    qtdReceitas_ = 0;
    QStringList contagens;
    // The counts run from 01 up to LimiteParcelas(); "01" is the starting count.
    for (int k = 1; k <= LimiteParcelas(); ++k) contagens << doisDigitos(k);
    ui->CboParcelas->addItems(contagens);
    ui->CboParcelas->setEditText(QStringLiteral("01"));

    const DonoParcelamento d = dono();
    // With no owner the frames are disabled and the form stays open, but nothing is loaded or
    // registered.
    if (d.vazio()) {
        // Only the consultation names whose debts are negotiated.
        for (QWidget* w : {static_cast<QWidget*>(ui->Frame1), static_cast<QWidget*>(ui->Frame2),
                           static_cast<QWidget*>(ui->Frame3)})
            HabilitaMoldura(w, false);
        informa(QStringLiteral("Escolha o contribuinte ou o imóvel na Consulta Lançamentos para parcelar os seus débitos."));
        return;
    }
    const CargaParcelamento c = CarregaParcelamento(d);
    ui->LstReceitas->clear();
    ui->LstReceitas->addItems(c.receitas);
    qtdReceitas_ = c.receitas.size();
    // The revenues are listed even when nothing can be split; naoMostrar_ then makes the
    // constructor and exec close the form.
    if (c.qtdParcelasValidas == 0) {
        informa(QStringLiteral("Não existem débitos para parcelar"));
        naoMostrar_ = true;
        return;
    }
    qtdParcelasValidas_ = c.qtdParcelasValidas;
    ui->MskDataInicial->setText(FormataData(c.primeiroVencimento));
    ui->MskDataFinal->setText(FormataData(c.ultimoVencimento));
    // The first instalment defaults to tomorrow.
    ui->MskVctoPrimeiraParcela->setText(FormataData(QDate::currentDate().addDays(1)));

    PreencheCombo(ui->CboCodBaixa, LeCodigosBaixaManuais(), QStringLiteral("CodBaixa"), true);
    PreencheCombo(ui->CboConta, LeContasCaixa(), QStringLiteral("Conta"), true);
    const Recordset receitas = LeReceitasParcelamento();
    PreencheCombo(ui->CboReceita, receitas, QStringLiteral("Receita"), true);
    if (receitas.vazio())
        Mensagem(QStringLiteral("Atenção, não existem receitas de parcelamento cadastradas\r"
                                "Informe ao administrador do sistema"),
                 vbInformation);
    // The term list is left unselected and blank, so imprimeTermo refuses to print until a text is
    // chosen.
    ui->CboTermo->clear();
    const QStringList textos = TextosTermo();
    ui->CboTermo->addItems(textos);
    ui->CboTermo->setCurrentIndex(-1);
    ui->CboTermo->clearEditText();
    if (textos.isEmpty())
        Mensagem(QStringLiteral("Atenção, não existem textos padrões para parcelamentos cadastrados no sistema\r"
                                "Estes são criados no menu Tabelas - Textos Padrões"),
                 vbInformation);
    // Reached only after a complete load; both early returns skip the registration.
    RegistraFormulario(NomeForm, windowTitle());
}

// ---- what the screen holds

DonoParcelamento FrmParcelamentos::dono() const { return dono_; }

QStringList FrmParcelamentos::receitasMarcadas() const {
    QStringList r;
    for (int i = 0; i < ui->LstReceitas->count(); ++i)
        if (ui->LstReceitas->item(i)->isSelected()) r << ui->LstReceitas->item(i)->text();
    // CodigosReceitas turns the list texts into the revenue codes that the lookups use.
    return CodigosReceitas(r);
}

CriteriosParcelamento FrmParcelamentos::criterios() const {
    CriteriosParcelamento c;
    c.dono = dono();
    // Dates that don't read become null QDate values.
    c.dataInicial = LeData(ui->MskDataInicial->text()).value_or(QDate());
    c.dataFinal = LeData(ui->MskDataFinal->text()).value_or(QDate());
    c.receitas = receitasMarcadas();
    return c;
}

// Blank or non-numeric text in any one of the four fields gives false.
bool FrmParcelamentos::codigosNumericos() const {
    for (const QComboBox* c : {ui->CboConta, ui->CboCodBaixa, ui->CboReceita, ui->CboParcelas})
        if (!numerico(c->currentText())) return false;
    return true;
}

// Label text that doesn't read as a value gives a default-constructed Decimal.
Decimal FrmParcelamentos::minimo() const { return Decimal::leDigitado(ui->LblValorMininoParcela->text()).value_or(Decimal()); }

// toInt gives 0 for blank or non-numeric text.
int FrmParcelamentos::quantidade() const { return ui->CboParcelas->currentText().trimmed().toInt(); }

void FrmParcelamentos::informa(const QString& texto, int estilo) {
    // A style of 0 means information.
    Mensagem(texto, estilo ? estilo : int(vbInformation), windowTitle());
}

// A change of the marks asks for a new count and a new term.
void FrmParcelamentos::mudaMarcas() {
    // Clearing the count fires editTextChanged, but with the count blank codigosNumericos fails,
    // so nothing is recomputed.
    ui->CboParcelas->clearEditText();
    ui->CboTermo->clearEditText();
    ui->CmdConfirma->setEnabled(false);
}

// ---- the code fields

void FrmParcelamentos::esvazia(QComboBox* combo) {
    SuspendeFoco guarda;
    {
        // The clear happens with the combo's signals blocked, so the lookup doesn't run again on
        // the empty text; the focus then returns to the combo for a new code.
        const QSignalBlocker calado(combo);
        combo->clearEditText();
    }
    combo->setFocus();
}

void FrmParcelamentos::MostraReceita() {
    // A blank description marks an unknown code; the due-date group is shown only for a known
    // code.
    const ReceitaAcordo r = LeReceitaAcordo(ui->CboReceita->currentText());
    ui->LblReceita->setText(r.descricao);
    ui->LblGrupoVencto->setText(r.descricao.isEmpty() ? QString() : r.grupoVencimento);
    if (!r.descricao.isEmpty()) return;
    informa(QStringLiteral("Código inválido!"), vbCritical);
    esvazia(ui->CboReceita);
}

void FrmParcelamentos::MostraCodBaixa() {
    const CodigoBaixaAcordo c = LeCodigoBaixa(ui->CboCodBaixa->currentText());
    ui->LblTipoBaixa->setText(c.descricao);
    if (c.descricao.isEmpty()) {
        informa(QStringLiteral("Código inválido!"), vbCritical);
        esvazia(ui->CboCodBaixa);
        return;
    }
    // A code with a default account brings it in, with the account's check.
    if (c.contaPadrao) ui->CboConta->setEditText(*c.contaPadrao);
}

void FrmParcelamentos::MostraConta() {
    const ContaAcordo c = LeConta(ui->CboConta->currentText());
    ui->LblConta->setText(c.descricao);
    // RecusaConta gives the refusal text, and an empty text when the account is accepted.
    const QString recusa = RecusaConta(c);
    if (recusa.isEmpty()) return;
    informa(recusa);
    ui->LblConta->clear();
    esvazia(ui->CboConta);
}

void FrmParcelamentos::saiReceita() {
    const QString antes = ui->CboReceita->currentText();
    completaComZeros(ui->CboReceita, 3);
    // A text the zeros changed was looked up as it changed.
    if (antes == ui->CboReceita->currentText() && antes.size() == 3) MostraReceita();
    if (codigosNumericos()) Parcelar();
}

void FrmParcelamentos::saiCodBaixa() { completaComZeros(ui->CboCodBaixa, 3); }

void FrmParcelamentos::saiConta(QWidget* novoFoco) {
    // Moving to the write-off code or to the exit button skips the check, so the user can go back
    // or leave.
    if (novoFoco == ui->CboCodBaixa || novoFoco == ui->CmdRetorna) return;
    completaComZeros(ui->CboConta, 2);
    // An account that is still blank after the padding is refused.
    if (!ui->CboConta->currentText().trimmed().isEmpty()) return;
    informa(QStringLiteral("Conta não cadastrada"));
    esvazia(ui->CboConta);
}

// ---- step 1

bool FrmParcelamentos::Parcelar() {
    // The checks below run in this order and stop at the first failure, each with its own message
    // and focus.
    if (ui->CboConta->currentText().trimmed().isEmpty() || ui->CboCodBaixa->currentText().trimmed().isEmpty()) {
        informa(QStringLiteral("Informe os dados necessários para o cálculo"));
        ui->CboCodBaixa->setFocus();
        return false;
    }
    // A date that is not one stops the computation as a missing one does.
    for (const QLineEdit* d : {ui->MskVctoPrimeiraParcela, ui->MskDataFinal, ui->MskDataInicial})
        if (!ValidaData(d->text())) {
            informa(QStringLiteral("Informe as datas necessárias para o cálculo"));
            ui->MskDataInicial->setFocus();
            return false;
        }
    // qtdReceitas_ counts the list that carrega loaded, not the marks.
    if (qtdReceitas_ <= 0) {
        informa(QStringLiteral("Não existem receitas para parcelar..."));
        return false;
    }
    if (ui->CboReceita->currentText().trimmed().isEmpty()) {
        informa(QStringLiteral("Informe a receita para o parcelamento..."));
        return false;
    }
    const CriteriosParcelamento c = criterios();
    if (c.receitas.isEmpty()) {
        informa(QStringLiteral("Não foram escolhidas receitas para parcelar...\r"
                               "Marque as receitas que deseja incluir no parcelamento conforme as regras "
                               "estabelecidas pelo CTM"));
        ui->LstReceitas->setFocus();
        return false;
    }
    // Revenues of different natures only give a warning; the computation goes on.
    if (ReceitasDeNaturezaDiferente(c.receitas)) {
        const Aviso a = AvisoNaturezaDiferente();
        Mensagem(a.texto, a.estilo, a.titulo);
    }
    debitos_ = LeDebitosParcelamento(c);
    // Both values are zeroed first, so a search that finds nothing doesn't leave the previous
    // figures; that case still returns true.
    ui->LblValorDebito->setText(FormataValor(Decimal(0)));
    ui->LblValorCadaParcela->setText(FormataValor(Decimal(0)));
    if (!debitos_.encontrou()) return true;
    ui->LblValorDebito->setText(FormataValor(debitos_.valor));
    // ValordaParcela receives the debt, the count and the minimum; when it lowers the count,
    // v.quantidade holds the new one.
    const ValorParcelaAcordo v = ValordaParcela(debitos_.valor, quantidade(), minimo());
    // The lowered count is shown, which computes the agreement again with it.
    if (v.reduzida) ui->CboParcelas->setEditText(doisDigitos(v.quantidade));
    ui->LblValorCadaParcela->setText(FormataValor(v.valor));
    return true;
}

// ---- step 2: the term

void FrmParcelamentos::imprimeTermo() {
    // Confirma goes off first, so every refusal below leaves it off until a term prints.
    ui->CmdConfirma->setEnabled(false);
    try {
        if (ui->CboTermo->currentText().trimmed().isEmpty()) {
            informa(QStringLiteral("Informe o texto padrão para o termo de confissão de dívida"));
            ui->CboTermo->setFocus();
            return;
        }
        if (ui->CboParcelas->currentText().trimmed().isEmpty()) {
            informa(QStringLiteral("Informe a quantidade de parcelas"));
            ui->CboParcelas->setFocus();
            return;
        }
        // Below the minimum, the user may still go on by answering Yes.
        if (Decimal::leDigitado(ui->LblValorCadaParcela->text()).value_or(Decimal()) < minimo() &&
            Mensagem(QStringLiteral("O valor da parcela é menor que o valor mínimo permitido para a parcela\r"
                                    "Continuar assim mesmo?"),
                     vbYesNo | vbQuestion, windowTitle()) != vbYes)
            return;
        // The term carries the agreement as computed now, never older figures.
        if (!codigosNumericos()) {
            informa(QStringLiteral("Informe os dados necessários para o cálculo"));
            ui->CboCodBaixa->setFocus();
            return;
        }
        // Parcelar refreshes debitos_ and the labels that the report reads.
        if (!Parcelar()) return;
        ImprimeTermoDiv();
        ui->CmdConfirma->setEnabled(true);
    } catch (const ErroExecucao&) {
        Mensagem(QStringLiteral("Erro ao tentar imprimir o termo"), vbCritical, windowTitle());
    }
}

void FrmParcelamentos::ImprimeTermoDiv() {
    try {
        // The lambda builds the report from the current screen and from debitos_.
        MostraRelatorioDoForm(report_, [this] {
            std::unique_ptr<Relatorio> r = AbreRelatorio(ArquivoTermo);
            const QString termo = ui->CboTermo->currentText();
            // The selection comes from the criteria that found the debts, not from the marks as
            // they stand now.
            r->defineSelecao(SelecaoTermo(debitos_.criterios));
            r->defineTextoFormula(10, QStringLiteral("2"));
            r->defineTextoFormula(1, NomePrefeitura.trimmed());
            r->defineTextoFormula(2, TituloRelatorio());
            // The term text carries its code in the first two characters and its title from the
            // fifth on: "07 - Acordo" gives 7 to formula 13 and "Acordo" to formula 12.
            r->defineTextoFormula(12, termo.mid(4, 50).trimmed());
            r->defineFormula(13, QString::number(termo.left(2).trimmed().toInt()));
            r->defineTextoFormula(14, ui->LblValorDebito->text());
            // The instalments as the agreement DAM will hold them: their total
            // is the debt confessed, and a last one that takes the cents is
            // stated as such.
            const ParcelasTermo parcelas = ParcelasDoTermo(debitos_.valor, quantidade());
            r->defineTextoFormula(20, FormataValor(parcelas.total));
            r->defineTextoFormula(15, ui->CboParcelas->currentText());
            r->defineTextoFormula(16, ui->LblValorCadaParcela->text());
            r->defineTextoFormula(17, ui->MskVctoPrimeiraParcela->text());
            // Check1 reaches the report as 1 or 0.
            r->defineFormula(18, ui->Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            r->defineTextoFormula(19, TextoParcelasTermo(parcelas));
            return r;
        });
    } catch (const ErroExecucao& e) {
        Mensagem(QStringLiteral("Erro na impressão. Avise o administrador do sistema.\r") + QString::number(e.numero()) +
                     QLatin1Char('\r') + e.descricao(),
                 vbCritical, QStringLiteral("Impressão do DUAM"));
    }
}

// ---- step 3: the confirmation

void FrmParcelamentos::confirma() {
    // Two confirmations, first the term and then the write, come before anything changes.
    if (Mensagem(QStringLiteral("O Termo de Confissão de Dívida foi impresso e está ok?\rParcelamento"),
                 vbYesNo | vbQuestion, windowTitle()) != vbYes)
        return;
    if (Mensagem(QStringLiteral("Após a confirmação os débitos selecionados serão baixados e serão \r"
                                "criados novos DAMs relativos a este parcelamento\rConfirma esta operação?"),
                 vbYesNo | vbQuestion, windowTitle()) != vbYes)
        return;
    // Both buttons go off for the run; on a failure only CmdImprimir comes back.
    ui->CmdConfirma->setEnabled(false);
    ui->CmdImprimir->setEnabled(false);
    // Whatever stops the confirmation, the term can be printed (and the
    // agreement computed) again; confirming asks for a new term.
    auto recusa = [this](const RecusaParcelamento& r) {
        Mensagem(r.texto, r.estilo ? r.estilo : int(vbInformation), r.titulo.isEmpty() ? windowTitle() : r.titulo);
        ui->CmdImprimir->setEnabled(true);
    };
    bool concluido = false;
    ExecutaProtegido([&] {
        PedidoParcelamento p;
        p.criterios = criterios();
        p.calculo = debitos_;
        p.receita = ui->CboReceita->currentText().trimmed();
        p.codBaixa = ui->CboCodBaixa->currentText().trimmed();
        p.conta = ui->CboConta->currentText().trimmed();
        p.quantidade = quantidade();
        p.primeiroVencimento = LeData(ui->MskVctoPrimeiraParcela->text()).value_or(QDate());
        p.qtdParcelasValidas = qtdParcelasValidas_;
        // ConfereParcelamento gives a refusal when the request breaks a rule, and nothing when it
        // may go on.
        if (const auto r = ConfereParcelamento(p)) return recusa(*r);
        // The due dates are asked before anything is written.
        if (p.quantidade > 1) {
            ChamadaVencimentos chamada;
            chamada.pedido.quantidade = p.quantidade;
            chamada.pedido.regra = RegraVencimentos::Parcelamento;
            chamada.pedido.grupo = ValorPrincipal(ui->LblGrupoVencto);
            chamada.pedido.exercicio = QDate::currentDate().year();
            chamada.pedido.primeiroVencimento = ValorPrincipal(ui->MskVctoPrimeiraParcela);
            const auto datas = PedeVencimentos(chamada);
            // Cancelling the due dates is refused like any other rule.
            if (!datas) return recusa({QStringLiteral("Informe o vencimento de cada parcela."), vbInformation, {}});
            p.vencimentos = *datas;
        }
        ResultadoParcelamento r;
        {
            // The hourglass lasts only for the write, so it is gone before any message.
            Ampulheta a;
            r = ConfirmaParcelamento(p);
        }
        if (!r.sucesso) {
            // A database failure shows its number and text; any other failure shows its refusal
            // through recusa.
            if (r.falhou()) {
                MostraErroBanco(r.erro.numero, r.erro.descricao);
                ui->CmdImprimir->setEnabled(true);
                return;
            }
            return recusa(r.recusaMostrada());
        }
        // The new DAM's code replaces the placeholder in cboCodigo.
        ui->cboCodigo->setEditText(r.dam);
        // Each warning from the write gets its own message box before the final message.
        for (const QString& a : r.avisos.textos()) Mensagem(a, vbExclamation, windowTitle());
        Mensagem(QStringLiteral("Processo concluído"), vbInformation, windowTitle());
        concluido = true;
    });
    // concluido stays false on every path that leaves the lambda early, and whenever the lambda
    // doesn't run to its end.
    if (!concluido) {
        // A database error on the way: nothing was written.
        ui->CmdImprimir->setEnabled(true);
        return;
    }
    // After a successful write the exit button is enabled and focused, and then the form closes.
    ui->CmdRetorna->setEnabled(true);
    ui->CmdRetorna->setFocus();
    close();
}
