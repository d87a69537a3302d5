#include "FrmLanc.h"

#include "ui_FrmLanc.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Dialogo.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/ModosDeAbertura.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"
#include "dam/ApoioFormsDam.h"
#include "dam/ConsultaDam.h"

#include <QSignalBlocker>

namespace {

// Turns a UTF-8 literal into a QString so the accented texts reach Qt intact.
QString S(const char* t) { return QString::fromUtf8(t); }

// The collection regimes and the kinds of person the economic register
// assesses, as their boxes list them; the first character is the code.
const QStringList& Regimes() {
    static const QStringList r{S("1 - Movimento Apurado"), S("2 - Valor Estimado"), S("3 - Valor Fixo"),
                               S("4 - ME - Micro Empresa"), S("5 - EPP - Empresa de Pequeno Porte")};
    return r;
}
const QStringList& Naturezas() {
    static const QStringList n{S("2 - Pessoa Jurídica"), S("3 - Pessoa Física (Autônomos)")};
    return n;
}
// The entry of the list whose code is the text's first character; "" for none.
QString EntradaDe(const QStringList& lista, const QString& texto) {
    if (texto.isEmpty()) return QString();
    // Each list has distinct leading digits, so at most one entry can match.
    for (const QString& e : lista)
        if (e.at(0) == texto.at(0)) return e;
    return QString();
}

// Replaces the box's text by its entry, without announcing the change again.
QString AjustaEntrada(QComboBox* c, const QStringList& lista) {
    // An unmatched text empties the box, since the entry is then "". The blocker keeps
    // editTextChanged from calling mudaRegime or mudaNatureza again on this rewrite.
    const QString entrada = EntradaDe(lista, c->currentText());
    if (c->currentText() != entrada) {
        const QSignalBlocker b(c);
        c->setEditText(entrada);
    }
    return entrada;
}

}  // namespace

FrmLanc::FrmLanc(QWidget* parent)
    : FormLancamento(ClasseLancamento::Economico, parent), ui(std::make_unique<Ui::FrmLanc>()),
      tipo_(TomaPedido(DialogoLanc).tipo) {
    ui->setupUi(this);
    // FormLancamento drives these widgets from here on, so instalaCampos must run after setupUi
    // has created them.
    ControlesLancamento c;
    c.referencia = ui->CboReferencia;
    c.ano = ui->CboAno;
    c.mes = ui->CboMes;
    c.ufm = ui->LblUFM;
    c.receita = ui->CboCodReceita;
    c.formula = ui->CboFormulaRP;
    c.grupoVencto = ui->LblGrupoVencto;
    c.acessorias = {ui->CboReceita1, ui->CboReceita2, ui->CboReceita3, ui->CboReceita4, ui->CboReceita5};
    c.formulas = {ui->CboFormulaR1, ui->CboFormulaR2, ui->CboFormulaR3, ui->CboFormulaR4, ui->CboFormulaR5};
    c.qtdParcelas = ui->MskQtd_Parcelas;
    c.vencimento = ui->MskDataVencimento;
    c.diaVencto = ui->MskDiaVencto;
    c.rotuloVencimento = ui->Label14;
    c.rotuloDia = ui->Label17;
    c.opcoes = {ui->OptTipoProcessamento_0, ui->OptTipoProcessamento_1, ui->OptTipoProcessamento_2};
    c.dam = ui->cboCodigo;
    c.progresso = ui->ProgressBar1;
    c.processa = ui->CmdProcessa;
    c.cancela = ui->CmdCancela;
    c.bloqueados = {ui->Frame1, ui->Frame2, ui->Frame3};
    instalaCampos(c);

    ui->CboRegime_Recolhimento->addItems(Regimes());
    ui->CboNatureza->addItems(Naturezas());
    for (QComboBox* b : {ui->CboRegime_Recolhimento, ui->CboNatureza}) InstalaAutoCompletar(b);
    // The taxpayer box is registered as a six-character code box whose callback closes the form.
    teclado()->defineCaixaCodigo(ui->CboContribuinte, 6, [this] { close(); }, {});
    FiltraCaixasMascaradas(teclado(), this);
    InstalaFormatoValor(ui->MskValor);

    // passo wraps a step so it runs under ExecutaProtegido. The wrapper works both as a slot and
    // as something called at once, as on leaving the taxpayer box, where saiContribuinte's result
    // is dropped.
    auto passo = [](std::function<void()> p) { return [p] { ExecutaProtegido(p); }; };
    Foco::aoEntrar(ui->CboContribuinte, [this] { entraContribuinte(); });
    Foco::aoSair(ui->CboContribuinte, [this, passo](QWidget*) { passo([this] { saiContribuinte(); })(); });
    // While typing, the regime is normalised with saindo false. On leaving, saindo is true, so
    // only the caption is set and visibility stays as it is.
    connect(ui->CboRegime_Recolhimento, &QComboBox::editTextChanged, this, [this] { mudaRegime(false); });
    Foco::aoSair(ui->CboRegime_Recolhimento, [this](QWidget*) { mudaRegime(true); });
    connect(ui->CboNatureza, &QComboBox::editTextChanged, this, [this] { mudaNatureza(); });
    // The widget that takes the focus is passed on, so the look-up can be skipped when the focus
    // stays on the box or moves to Cancel.
    Foco::aoSair(ui->CboCodReceita,
                 [this](QWidget* novo) { ExecutaProtegido([&] { saiReceitaPrincipal(novo); }); });
    connect(ui->CmdPesqPessoa, &QPushButton::clicked, this, passo([this] { pesquisaContribuinte(); }));
    connect(ui->CmdProcessa, &QPushButton::clicked, this, passo([this] { Processa(); }));
    connect(ui->CmdCancela, &QPushButton::clicked, this, [this] { volta(); });
    // However it closes, the main window's menus come back.
    connect(this, &Formulario::descarregado, this, [] { HabilitaMenus(true); });
    // Loading runs under the same protection as the steps, not bare inside the constructor.
    ExecutaProtegido([this] { carrega(); });
}

FrmLanc::~FrmLanc() = default;

void FrmLanc::carrega() {
    CentralizaForm(this, 7230, 8265);
    AplicaCores(this);
    InstalaRealce(this);
    carregaListas();
    // The ten taxpayers the box offers come from a bounded read.
    ui->CboContribuinte->addItems(ContribuintesRecentes());
    // addItems leaves an editable combo showing its first item, so the edit texts are emptied
    // afterwards to start every box blank.
    for (QComboBox* b : {ui->CboContribuinte, ui->CboReferencia, ui->CboAno, ui->CboMes, ui->CboRegime_Recolhimento,
                         ui->CboNatureza})
        b->clearEditText();
    // The title gains ": ISSQN" or ": TLF", as the form was opened.
    setWindowTitle(windowTitle() + QStringLiteral(": ") + tipo_);
}

// saiContribuinte turns any all-zero text into "0", so "000" also counts as every taxpayer once
// the box is left.
bool FrmLanc::todos() const {
    const QString c = ui->CboContribuinte->currentText().trimmed();
    return c.isEmpty() || c == QLatin1String("0");
}

// ---- the taxpayer scope

void FrmLanc::entraContribuinte() {
    // A single taxpayer had locked regime and kind. Forgetting the due dates makes the next run
    // with more than one instalment ask for them again.
    ui->CboRegime_Recolhimento->setEnabled(true);
    ui->CboNatureza->setEnabled(true);
    esqueceVencimentos();
}

// True when the box is left with a scope: empty, all, or a taxpayer whose
// regime and kind now stand in their boxes.
bool FrmLanc::saiContribuinte() {
    QComboBox* caixa = ui->CboContribuinte;
    const QString texto = caixa->currentText().trimmed();
    if (texto.isEmpty()) return true;
    if (QString(texto).remove(QLatin1Char('0')).isEmpty()) {
        caixa->setEditText(QStringLiteral("0"));
        ui->LblNomeContribuinte->setText(QStringLiteral("TODOS"));
        return true;
    }
    // The code padded to six by ComZeros is written back, so the box and the query use the same
    // text.
    const QString codigo = ComZeros(texto, 6);
    if (caixa->currentText() != codigo) caixa->setEditText(codigo);
    const Recordset rs =
        LeConsulta(QStringLiteral("select TipoPessoa, Nome_Razao, Regime_Recolhimento from TbPessoas where CodPessoa = ") +
                   Aspas(codigo));
    if (rs.vazio()) {
        Mensagem(S("Código inexistente"), vbInformation);
        caixa->setFocus();
        return false;
    }
    const QString naoRecolhe = S("Tipo de pessoa não recolhe ISS(QN)");
    // A null kind rejects the taxpayer outright, while a kind other than 2 or 3 is only warned
    // about below.
    if (rs.nulo(QStringLiteral("TipoPessoa"))) {
        Mensagem(naoRecolhe, vbInformation);
        return false;
    }
    // Another kind is only warned about: the taxpayer is still taken.
    const QString tipo = rs.texto(QStringLiteral("TipoPessoa")).trimmed();
    if (tipo != QLatin1String("2") && tipo != QLatin1String("3")) Mensagem(naoRecolhe, vbInformation);
    ui->LblNomeContribuinte->setText(rs.texto(QStringLiteral("Nome_Razao")).trimmed());
    const QString regime = rs.texto(QStringLiteral("Regime_Recolhimento")).trimmed();
    // An empty regime clears the label and the box and sends the focus back, so the scope is left
    // unset.
    if (regime.isEmpty()) {
        Mensagem(S("O regime de recolhimento deste contribuinte está inválido") + QLatin1Char('\r') +
                     S("Acerte o cadastro antes de proceder esta operação"),
                 vbCritical, windowTitle());
        ui->LblNomeContribuinte->clear();
        caixa->clearEditText();
        caixa->setFocus();
        return false;
    }
    // One taxpayer: its regime and kind are the register's.
    ui->CboRegime_Recolhimento->setEditText(regime);
    ui->CboNatureza->setEditText(tipo);
    ui->CboRegime_Recolhimento->setEnabled(false);
    ui->CboNatureza->setEnabled(false);
    return true;
}

// The declared turnover needs a longer caption; for every taxpayer of that
// regime there is no value to declare.
void FrmLanc::mudaRegime(bool saindo) {
    // The caption is reset first, so every regime other than 1 ends with "Valor".
    ui->Label13->setText(S("Valor"));
    const QString entrada = AjustaEntrada(ui->CboRegime_Recolhimento, Regimes());
    if (!entrada.startsWith(QLatin1Char('1'))) return;
    ui->Label13->setText(S("Movimento Apurado"));
    if (saindo) return;
    // Only regime 1 touches the value's visibility here. Other regimes leave it as mostraValor
    // last set it.
    ui->MskValor->setVisible(!todos());
    ui->Label13->setVisible(!todos());
}

void FrmLanc::mudaNatureza() { AjustaEntrada(ui->CboNatureza, Naturezas()); }

void FrmLanc::pesquisaContribuinte() {
    const QString antes = ui->CboContribuinte->currentText();
    if (const std::optional<EscolhaPessoa> e = Pergunta(DialogoPesqPessoa, PedidoPesqPessoa{PessoasPesquisadas::Todas, {}})) {
        EscreveNoControle(ui->CboContribuinte, e->codigo);
        EscreveNoControle(ui->LblNomeContribuinte, e->nome);
    }
    // When the search is cancelled or returns the same code, nothing is checked again.
    if (ui->CboContribuinte->currentText() == antes) return;
    // The chosen taxpayer is checked as a typed one: its regime and kind fill in.
    entraContribuinte();
    // On success the focus moves on, as it would after a typed code.
    if (saiContribuinte()) focusNextChild();
}

void FrmLanc::volta() {
    // With no taxpayer there is nothing to reset, so Cancel closes the form.
    if (ui->CboContribuinte->currentText().isEmpty()) {
        close();
        return;
    }
    {
        SuspendeFoco guarda;
        LimpaCampos(this);
        // Emptying the due date gave the due day today's.
        ui->MskDiaVencto->clear();
    }
    // Forgetting the accepted revenue makes Processa run its check again before the next run.
    receitaAceita_.clear();
    BaseCalculoPrincipal.clear();
    AliquotaPadraoPrincipal = Decimal(0);
    ui->CboContribuinte->setEnabled(true);
    ui->CboContribuinte->setFocus();
    // Also when called from a box's check, where entering runs no step.
    entraContribuinte();
}

// ---- the main revenue

void FrmLanc::mostraValor(bool visivel) {
    // The value, its two captions and the rate are shown or hidden together.
    for (QWidget* w : {static_cast<QWidget*>(ui->MskValor), static_cast<QWidget*>(ui->Label12),
                       static_cast<QWidget*>(ui->Label13), static_cast<QWidget*>(ui->MskAliquota)})
        w->setVisible(visivel);
}

void FrmLanc::saiReceitaPrincipal(QWidget* novoFoco) {
    // The state is forgotten first, so every early return below leaves the revenue unaccepted.
    receitaAceita_.clear();
    BaseCalculoPrincipal.clear();
    AliquotaPadraoPrincipal = Decimal(0);
    if (novoFoco == ui->CboCodReceita || novoFoco == ui->CmdCancela) return;
    const QString codigo = codigoDe(ui->CboCodReceita);
    const auto rs = leReceita(codigo);
    if (!rs) {
        Mensagem(S("Receita não cadastrada"), vbInformation);
        ui->CboCodReceita->setFocus();
        return;
    }
    // The formula, base, rate and due-date group are filled before the formula check, so an empty
    // formula still leaves these shown.
    ui->CboFormulaRP->setEditText(rs->texto(QStringLiteral("Formula")).trimmed());
    BaseCalculoPrincipal = rs->texto(QStringLiteral("BaseDeCalculo"));
    AliquotaPadraoPrincipal = rs->decimal(QStringLiteral("Aliquota_Padrao"));
    ui->MskAliquota->setText(FormataValor(AliquotaPadraoPrincipal));
    defineGrupoVencimento(rs->texto(QStringLiteral("GrupoVencimento")).trimmed());
    if (ui->CboFormulaRP->currentText().isEmpty()) {
        Mensagem(S("Receita sem fórmula"), vbCritical, windowTitle());
        ui->CboCodReceita->setFocus();
        return;
    }
    // On the ISSQN form only the ISSQN revenue is accepted, and the box is reset to it. On the TLF
    // form the ISSQN revenue is refused and the box is emptied.
    const QString iss = ReceitaIssqn.trimmed();
    if (tipo_ == QLatin1String("ISSQN")) {
        if (codigo != iss) {
            Mensagem(S("A receita principal deve ser a receita para ISSQN"), vbExclamation, S("Lançamento do ISSQN"));
            ui->CboCodReceita->setEditText(iss);
            ui->CboCodReceita->setFocus();
            return;
        }
    } else if (codigo == iss) {
        Mensagem(S("Utilize a opção apropriada para lançamento do ISSQN"), vbExclamation,
                 S("Lançamento de Taxas do Cadastro Econômico"));
        ui->CboCodReceita->clearEditText();
        ui->CboCodReceita->setFocus();
        return;
    }
    // The value and rate appear only for ISSQN with one taxpayer.
    mostraValor(codigo == iss && !todos());
    if (codigo == ReceitaIssAutonomo.trimmed() && ui->CboRegime_Recolhimento->currentText().startsWith(QLatin1Char('1'))) {
        Mensagem(S("ISS para autônomos não pode ser baseado em movimento apurado"), vbInformation, windowTitle());
        // This combination resets the whole form to the taxpayer box through volta.
        volta();
        return;
    }
    PopulaReceita(ui->CboReceita1, codigo);
    // A code is accepted only after every check has passed.
    receitaAceita_ = codigo;
}

// ---- the run

QWidget* FrmLanc::faltaDadoMinimo() const {
    // The first widget lacking data is returned, or null when all are set. Regime and kind go
    // through EntradaDe, so a typed "7" counts as missing. For instance, an instalment count of 0
    // returns the count box.
    auto vazia = [](const QComboBox* c) { return c->currentText().trimmed().isEmpty(); };
    if (todos()) {
        if (EntradaDe(Regimes(), ui->CboRegime_Recolhimento->currentText()).isEmpty()) return ui->CboRegime_Recolhimento;
        if (EntradaDe(Naturezas(), ui->CboNatureza->currentText()).isEmpty()) return ui->CboNatureza;
    }
    if (vazia(ui->CboCodReceita) || vazia(ui->CboFormulaRP)) return ui->CboCodReceita;
    if (vazia(ui->CboAno)) return ui->CboAno;
    if (vazia(ui->CboMes)) return ui->CboMes;
    if (!ValidaData(ui->MskDataVencimento->text()) || vencimento() < QDate::currentDate()) return ui->MskDataVencimento;
    const long long n = ValorNumericoCaixa(ui->MskQtd_Parcelas->text());
    if (n < 1 || n > limiteParcelas()) return ui->MskQtd_Parcelas;
    // A value that is not an amount would be taken as 0.
    if (ui->MskValor->isVisibleTo(this) && !ui->MskValor->text().trimmed().isEmpty() &&
        !Decimal::leDigitado(ui->MskValor->text()))
        return ui->MskValor;
    return nullptr;
}

PedidoLancamentoEconomico FrmLanc::pedido() const {
    PedidoLancamentoEconomico p;
    // Every taxpayer of the regime and kind is sent as "0", which prepara reads the same way.
    p.contribuinte = todos() ? QStringLiteral("0") : ComZeros(ui->CboContribuinte->currentText().trimmed(), 6);
    p.regime = ui->CboRegime_Recolhimento->currentText();
    p.natureza = ui->CboNatureza->currentText();
    // An empty or unreadable value is sent as 0.
    p.valorDeclarado = Decimal::leDigitado(ui->MskValor->text()).value_or(Decimal(0));
    p.aliquotaPrincipal = AliquotaPadraoPrincipal;
    preencheEmissao(p.emissao);
    // The economic DAMs belong to the working exercise.
    p.emissao.referencia = ExercicioAtual;
    p.emissao.simulacao = ui->ChkSimular->isChecked();
    p.emissao.observacao = ui->TxtObservacao->text();
    return p;
}

void FrmLanc::Processa() {
    // A click while a run is under way is ignored.
    if (processando()) return;
    // A main revenue typed but not yet accepted goes through its check first:
    // the run takes its rate and base from there.
    const QString receita = codigoDe(ui->CboCodReceita);
    // When the box still has the focus, its own check runs on leaving. If the check fails or
    // rewrites the box, e.g. to the ISSQN revenue, the codes differ and nothing runs.
    if (!ui->CboCodReceita->hasFocus() && !receita.isEmpty() && receita != receitaAceita_) {
        saiReceitaPrincipal(ui->CmdProcessa);
        if (codigoDe(ui->CboCodReceita) != receitaAceita_) return;
    }
    if (!confirmaProcessamento()) return;
    // The box shows the scope that pedido sends.
    if (ui->CboContribuinte->currentText().trimmed().isEmpty()) ui->CboContribuinte->setEditText(QStringLiteral("0"));
    if (ui->MskValor->text().trimmed().isEmpty()) ui->MskValor->setText(QStringLiteral("0,00"));
    PedidoLancamentoEconomico p = pedido();
    // Asked once, before anything is written; the same schedule reuses them
    // until the taxpayer box is entered again.
    if (p.emissao.qtdParcelas > 1) {
        const auto datas = vencimentosDaExecucao(p.emissao.qtdParcelas, true);
        if (!datas) return;
        p.emissao.vencimentos = *datas;
        p.emissao.diaVencimento = diaVencimento();
    }
    const auto r = executa<ResultadoLancamentoEconomico>(
        [&p](const Rotinas::Progresso& progresso) { return LancaImpIss(p, progresso); });
    // The activity value the run computed is shown in the value box.
    if (r.valorAtividade) ui->MskValor->setText(FormataValor(*r.valorAtividade));
    mostraResultado(r, TextosLancamento::TerminoContribuintes(r.processados),
                    TextosLancamento::ContribuintesRecusados(r.recusadas));
}
