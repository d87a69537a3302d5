/*
 * Shared form of the property (Imobiliario) and economic (Economico) assessments: it wires the
 * controls handed over by instalaCampos, fills their lists, checks each box as the focus leaves
 * it, and gathers the input into an EmissaoDams for the run. instalaCampos must come before every
 * other method, since they all read the stored controls in c_. Due dates come from PedeVencimentos
 * and are cached in vencimentos_ so that a repeated run with the same input asks nothing again.
 * During a run, bloqueia sets processando_, which disables the controls and refuses closing,
 * cancelling and a second confirmation; mostraResultado then turns the ResultadoEmissao into
 * messages.
 */
#include "FormLancamento.h"

#include "LancamentoImovel.h"

#include "core/Combos.h"
#include "core/Aparencia.h"
#include "core/Consultas.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"
#include "core/Validacoes.h"
#include "dam/PedeVencimentos.h"
#include "dam/Vencimentos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Literals are UTF-8, so accented messages need fromUtf8 to show correctly.
QString S(const char* t) { return QString::fromUtf8(t); }
// Tomorrow in the display format; used to reset a due date that is not a valid date.
QString amanha() { return FormataData(QDate::currentDate().addDays(1)); }
// Pads to two digits: 5 gives "05"; used for months and due days.
QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// "code-description" entries of the rows, the typed text kept.
void preencheEntradas(QComboBox* combo, const QString& sql, const QString& chave) {
    // clear() also empties the edit text, so the typed text is saved here and restored after the
    // refill.
    const QString texto = combo->currentText();
    combo->clear();
    const Recordset rs = LeConsulta(sql);
    // Each row becomes an entry such as "001-Description", which codigoDe later cuts back to
    // "001".
    for (int i = 0; i < rs.recordCount(); ++i)
        combo->addItem(rs.texto(i, chave).trimmed() + QLatin1Char('-') + rs.texto(i, QStringLiteral("Descricao")).trimmed());
    combo->setEditText(texto);
}

}  // namespace

FormLancamento::FormLancamento(ClasseLancamento classe, QWidget* parent) : Formulario(parent), classe_(classe) {}

// The first three characters, trimmed: "001-Description" gives "001".
QString FormLancamento::codigoDe(const QComboBox* c) { return c->currentText().left(3).trimmed(); }

int FormLancamento::limiteParcelas() {
    // A non-positive MaxParcelas falls back to MaximoParcelasVencimentos, and a larger one is
    // capped by it: with 24 against a cap of 12 the limit is 12.
    return qMin(MaxParcelas > 0 ? MaxParcelas : MaximoParcelasVencimentos, MaximoParcelasVencimentos);
}

QString FormLancamento::condicaoReceita() const {
    // Property revenues carry Imovel '1'; the economic class takes every other revenue.
    return classe_ == ClasseLancamento::Imobiliario ? QStringLiteral("Imovel = '1'") : QStringLiteral("Imovel <> '1'");
}

QString FormLancamento::condicaoAcessoria() const {
    if (classe_ == ClasseLancamento::Economico) return condicaoReceita();
    // A property accessory may be any property revenue or ReceitaExpediente, whatever the latter's
    // Imovel flag.
    return QStringLiteral("(Imovel = '1' or Receita = ") + Aspas(ReceitaExpediente) + QLatin1Char(')');
}

void FormLancamento::instalaCampos(const ControlesLancamento& c) {
    c_ = c;
    // The default completers are removed from every combo; only the revenue and formula boxes get
    // InstalaAutoCompletar below.
    for (QComboBox* b : findChildren<QComboBox*>()) b->setCompleter(nullptr);
    // The revenue and formula boxes are as wide as their widest
    // "code-description" entry: the one chosen shows whole.
    for (QComboBox* b : QList<QComboBox*>{c_.receita, c_.formula} + c_.acessorias + c_.formulas) {
        InstalaAutoCompletar(b);
        AlargaCaixaAosItens(b);
    }
    c_.vencimento->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    c_.qtdParcelas->setInputMask(MascaraQt(QStringLiteral("###")));
    c_.diaVencto->setInputMask(MascaraQt(QStringLiteral("##")));
    teclado_ = new FiltroTeclado(this);

    // Each leaving step runs inside ExecutaProtegido and receives the widget taking the focus,
    // which several steps use to skip their checks.
    auto aoSair = [](QWidget* w, std::function<void(QWidget*)> passo) {
        Foco::aoSair(w, [passo](QWidget* novo) { ExecutaProtegido([&] { passo(novo); }); });
    };
    for (int n = 0; n < c_.acessorias.size(); ++n)
        aoSair(c_.acessorias.at(n), [this, n](QWidget* novo) { saiReceitaAcessoria(n, novo); });
    for (QComboBox* f : c_.formulas)
        connect(f, &QComboBox::editTextChanged, this, [this, f] { ExecutaProtegido([&] { expandeFormula(f); }); });
    // While the clerk types in the main formula nothing expands; only text set from code (an
    // unfocused box) is expanded here, and the property form expands on leaving.
    connect(c_.formula, &QComboBox::editTextChanged, this, [this] {
        if (!c_.formula->hasFocus()) ExecutaProtegido([&] { expandeFormula(c_.formula); });
    });
    if (classe_ == ClasseLancamento::Imobiliario)
        aoSair(c_.formula, [this](QWidget*) {
            c_.formula->setEditText(BuscaDescricao(QStringLiteral("TbFormulas"), QStringLiteral("Formula"),
                                                   codigoDe(c_.formula), QStringLiteral("Descricao"), true));
        });
    aoSair(c_.ano, [this](QWidget* novo) { saiAno(novo); });
    aoSair(c_.mes, [this](QWidget*) { saiMes(); });
    // Every edit of the reference is copied into the exercise box.
    connect(c_.referencia, &QComboBox::editTextChanged, c_.ano, &QComboBox::setEditText);
    aoSair(c_.referencia, [this](QWidget*) { saiReferencia(); });
    // Runs on each keystroke so the label and the due-day box follow the quantity as typed.
    connect(c_.qtdParcelas, &QLineEdit::textChanged, this, [this] { mudaQuantidade(); });
    aoSair(c_.qtdParcelas, [this](QWidget* novo) { saiQuantidade(novo); });
    if (classe_ == ClasseLancamento::Economico)
        connect(c_.vencimento, &QLineEdit::textChanged, this, [this] { mudaVencimento(); });
    aoSair(c_.vencimento, [this](QWidget* novo) { saiVencimento(novo); });
    // Called once so the label and the due-day visibility match the initial quantity.
    mudaQuantidade();
}

void FormLancamento::carregaListas() {
    preencheEntradas(c_.receita,
                     QStringLiteral("select Receita, Descricao from TbReceitas where ") + condicaoReceita() +
                         QStringLiteral(" order by Receita"),
                     QStringLiteral("Receita"));
    for (QComboBox* f : QList<QComboBox*>{c_.formula} + c_.formulas)
        preencheEntradas(f, QStringLiteral("select Formula, Descricao from TbFormulas order by Formula"),
                         QStringLiteral("Formula"));
    const int ano = QDate::currentDate().year();
    for (QComboBox* b : {c_.referencia, c_.ano})
        for (int i = 0; i < 7; ++i) b->addItem(QString::number(ano - i));
    for (int m = 1; m <= 12; ++m) c_.mes->addItem(doisDigitos(m));
}

// ---- revenues and formulas

std::optional<Recordset> FormLancamento::leReceita(const QString& codigo) const {
    // The revenue is searched only among those of the form's class; none found gives nullopt.
    Recordset rs = LeConsulta(
        QStringLiteral("select Formula, BaseDeCalculo, Aliquota_Padrao, GrupoVencimento from TbReceitas where Receita = ") +
        Aspas(codigo) + QStringLiteral(" and ") + condicaoReceita());
    if (rs.vazio()) return std::nullopt;
    return rs;
}

void FormLancamento::defineGrupoVencimento(const QString& grupo) {
    c_.grupoVencto->setText(grupo);
}

void FormLancamento::PopulaReceita(QComboBox* combo, const QString& excecao) {
    combo->clear();
    const QString sql =
        classe_ == ClasseLancamento::Imobiliario
            ? QStringLiteral("select Receita, Descricao from TbReceitas where (Receita <> ") + Aspas(excecao) +
                  QStringLiteral(" and Imovel = '1') or Receita = ") + Aspas(ReceitaExpediente)
            : QStringLiteral("select Receita, Descricao from TbReceitas where Receita <> ") + Aspas(excecao) +
                  QStringLiteral(" and Imovel <> '1'");
    // preencheEntradas restores the typed text, so clearEditText below is what leaves the box
    // empty.
    preencheEntradas(combo, sql, QStringLiteral("Receita"));
    combo->clearEditText();
}

void FormLancamento::expandeFormula(QComboBox* combo) {
    // Fewer than three characters is no full code yet; the box is left as typed.
    if (combo->currentText().size() < 3) return;
    const QString entrada = BuscaDescricao(QStringLiteral("TbFormulas"), QStringLiteral("Formula"), codigoDe(combo),
                                           QStringLiteral("Descricao"), true);
    // The comparison stops the loop: setEditText emits editTextChanged, which calls this again,
    // and it ends once the text already matches.
    if (entrada != combo->currentText()) combo->setEditText(entrada);
}

// A revenue already on the DAM, as the principal or an earlier accessory,
// is refused: it would be charged twice.
void FormLancamento::saiReceitaAcessoria(int n, QWidget* novoFoco) {
    QComboBox* receita = c_.acessorias.at(n);
    QComboBox* formula = c_.formulas.at(n);
    // An empty box, the focus staying in it, or a move to the cancel button skips every check.
    if (receita->currentText().trimmed().isEmpty() || novoFoco == receita || novoFoco == c_.cancela) return;
    const QString codigo = codigoDe(receita);
    const Recordset rs = LeConsulta(QStringLiteral("select Formula from TbReceitas where Receita = ") + Aspas(codigo) +
                                    QStringLiteral(" and ") + condicaoAcessoria());
    if (rs.vazio()) {
        Mensagem(S("Receita não cadastrada"), vbInformation);
        receita->setFocus();
        return;
    }
    // The formula comes from the revenue's row; an empty box after expanding it refuses the
    // revenue.
    formula->setEditText(rs.texto(QStringLiteral("Formula")).trimmed());
    expandeFormula(formula);
    if (formula->currentText().isEmpty()) {
        Mensagem(S("Receita sem fórmula"), vbCritical, windowTitle());
        receita->setFocus();
        return;
    }
    // Only the principal and the accessories before n are compared; later rows are checked when
    // their own boxes are left.
    QList<QComboBox*> anteriores{c_.receita};
    anteriores += c_.acessorias.mid(0, n);
    for (QComboBox* a : anteriores) {
        if (codigo != codigoDe(a)) continue;
        Mensagem(S("Receita já aplicada anteriormente"), vbCritical, windowTitle());
        receita->setFocus();
        return;
    }
    // The next accessory box is refilled without the code just accepted.
    if (n + 1 < c_.acessorias.size()) PopulaReceita(c_.acessorias.at(n + 1), codigo);
}

// ---- exercise, month, reference

void FormLancamento::saiAno(QWidget* novoFoco) {
    // Moving between exercise and month skips the check, so both can be filled before the UFM is
    // read.
    if (novoFoco == c_.ano || novoFoco == c_.mes) return;
    if (c_.ano->currentText().trimmed().isEmpty()) c_.ano->setEditText(QString::number(QDate::currentDate().year()));
    // An empty year becomes the current one, then it is padded to four digits.
    c_.ano->setEditText(FormataNumero(c_.ano->currentText().trimmed(), QStringLiteral("0000")));
    if (c_.mes->currentText().trimmed().isEmpty()) {
        Mensagem(S("Informe o mês de referência"), vbInformation);
        c_.mes->setFocus();
        return;
    }
    // The UFM of that exercise and month must exist; without it the month gets the focus again.
    const Recordset rs = LeConsulta(QStringLiteral("select Valor from TbUFM where Exercicio = ") +
                                    Aspas(c_.ano->currentText()) + QStringLiteral(" and Mes = ") +
                                    Aspas(c_.mes->currentText().trimmed()));
    if (rs.vazio()) {
        Mensagem(S("UFM inválida!"), vbInformation);
        c_.mes->setFocus();
        return;
    }
    const Decimal ufm = rs.decimal(QStringLiteral("Valor"));
    // The economic form shows the value as it stands, the property form as money.
    c_.ufm->setText(classe_ == ClasseLancamento::Imobiliario ? FormataValor(ufm)
                                                              : ufm.toPlain().replace(QLatin1Char('.'), QLatin1Char(',')));
}

void FormLancamento::saiMes() {
    // An empty month becomes "01"; "1" is padded to "01".
    if (c_.mes->currentText().trimmed().isEmpty()) c_.mes->setEditText(QStringLiteral("01"));
    c_.mes->setEditText(FormataNumero(c_.mes->currentText().trimmed(), QStringLiteral("00")));
}

void FormLancamento::saiReferencia() {
    c_.ano->setEditText(c_.referencia->currentText());
    // Only the economic form resets the month, to the current one.
    if (classe_ == ClasseLancamento::Economico) c_.mes->setEditText(doisDigitos(QDate::currentDate().month()));
}

// ---- instalments and due dates

void FormLancamento::mudaQuantidade() {
    // More than one instalment relabels the due date as the first instalment's and shows the
    // due-day box.
    const bool varias = ValorNumericoCaixa(c_.qtdParcelas->text()) > 1;
    const bool imobiliario = classe_ == ClasseLancamento::Imobiliario;
    c_.rotuloVencimento->setText(varias ? (imobiliario ? S("Vencto 1ª parcela:") : S("Venc 1ª parcela:"))
                                        : (imobiliario ? S("Vencto parc única:") : S("Venc parc única:")));
    c_.diaVencto->setVisible(varias);
    c_.rotuloDia->setVisible(varias);
}

void FormLancamento::saiQuantidade(QWidget* novoFoco) {
    const long long n = ValorNumericoCaixa(c_.qtdParcelas->text());
    // The quantity is rewritten with three digits: "5" becomes "005".
    c_.qtdParcelas->setText(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
    // Stepping back to an earlier box is never refused.
    for (QWidget* w = novoFoco; w && w != c_.cancela; w = w->nextInFocusChain())
        if (w == c_.qtdParcelas) return;
    const int limite = limiteParcelas();
    // Above the limit or zero is refused and the focus returns to the box.
    if (n > limite) {
        Mensagem(S("Informe um número menor de parcelas") + QLatin1Char('\r') +
                     S("A quantidade máxima permitida pelo sistema é de ") + QString::number(limite) + S(" parcelas"),
                 vbExclamation);
        c_.qtdParcelas->setFocus();
    } else if (n == 0) {
        Mensagem(S("Informe a quantidade de parcelas"), vbExclamation);
        c_.qtdParcelas->setFocus();
    }
}

// While a date is typed the due day follows it; today's day until it is one.
void FormLancamento::mudaVencimento() {
    // An invalid or half-typed date falls back to today's day.
    const auto data = ValidaData(c_.vencimento->text()) ? LeData(c_.vencimento->text()) : std::nullopt;
    c_.diaVencto->setText(doisDigitos((data ? *data : QDate::currentDate()).day()));
}

void FormLancamento::saiVencimento(QWidget* novoFoco) {
    // Going to the exercise or month skips the check, since the year is compared below.
    if (novoFoco == c_.ano || novoFoco == c_.mes) return;
    const QString texto = c_.vencimento->text();
    if (!ValidaData(texto)) {
        Mensagem(S("Informe uma data válida para vencimento"), vbInformation, S("Lançamento de Tributos"));
        c_.vencimento->setText(amanha());
        c_.vencimento->setFocus();
        return;
    }
    const QDate data = *LeData(texto);
    // A past date is refused by the economic form; the property form accepts it when its year is
    // the exercise, and otherwise only warns and keeps it as typed, without moving it to a
    // business day.
    if (data < QDate::currentDate()) {
        if (classe_ == ClasseLancamento::Economico) {
            Mensagem(S("Informe uma data maior ou igual que a data atual"), vbInformation, S("Lançamento de Tributos"));
            c_.vencimento->setFocus();
            return;
        }
        if (data.year() != ValorNumericoCaixa(c_.ano->currentText())) {
            Mensagem(S("Certifique-se que a data de vencimento está correta"), vbInformation,
                     S("Lançamento de Tributos"));
            return;
        }
    }
    // The accepted date is replaced by the one ProximoDiaUtil gives, and the due day follows it.
    const QDate util = ProximoDiaUtil(data, false);
    c_.vencimento->setText(FormataData(util));
    c_.diaVencto->setText(doisDigitos(util.day()));
}

// ---- the run

bool FormLancamento::confirmaProcessamento() {
    // Its leaving step has not run yet.
    if (processando_ || c_.receita->hasFocus()) return false;
    // faltaDadoMinimo gives the first control still missing, which then gets the focus.
    if (QWidget* falta = faltaDadoMinimo()) {
        Mensagem(S("Informe os dados mínimos necessários"), vbInformation, S("Lançamento de Tributos"));
        falta->setFocus();
        return false;
    }
    const int resposta = Mensagem(S("Confirma?"), vbQuestion | vbYesNo, S("Lançamento de créditos tributários"));
    return resposta == vbYes;
}

int FormLancamento::qtdParcelas() const {
    const QString quantidade = c_.qtdParcelas->text().trimmed();
    // An empty quantity means the single payment.
    return quantidade.isEmpty() ? 1 : int(ValorNumericoCaixa(quantidade));
}

QDate FormLancamento::vencimento() const {
    const auto d = LeData(c_.vencimento->text());
    // An unreadable date gives a null QDate.
    return d ? *d : QDate();
}

QString FormLancamento::diaVencimento() const { return c_.diaVencto->text().trimmed(); }

// No option chosen replaces the earlier DAM under a new number.
OpcaoDamExistente FormLancamento::opcaoDam() const {
    // value() gives null for a position past the list's end, so fewer than three option buttons
    // are tolerated.
    if (c_.opcoes.value(0) && c_.opcoes.at(0)->isChecked()) return OpcaoDamExistente::AdicionarNovo;
    if (c_.opcoes.value(2) && c_.opcoes.at(2)->isChecked()) return OpcaoDamExistente::IncluirNovo;
    return OpcaoDamExistente::AlterarSeExistir;
}

void FormLancamento::preencheEmissao(EmissaoDams& e) const {
    e.receita = codigoDe(c_.receita);
    e.acessorias.clear();
    e.formulas.clear();
    // Every accessory row is copied, empty ones as empty codes, keeping formulas in the same
    // positions.
    for (int n = 0; n < c_.acessorias.size(); ++n) {
        e.acessorias << codigoDe(c_.acessorias.at(n));
        e.formulas << codigoDe(c_.formulas.at(n));
    }
    e.exercicio = c_.ano->currentText().trimmed();
    e.mes = c_.mes->currentText().trimmed();
    e.referencia = c_.referencia->currentText().trimmed();
    e.opcao = opcaoDam();
    e.qtdParcelas = qtdParcelas();
    e.vencimento = vencimento();
    e.diaVencimento = diaVencimento();
    e.nomeForm = objectName();
}

std::optional<QVector<QDate>> FormLancamento::vencimentosDaExecucao(int quantidade, bool reutiliza) {
    const QString primeiro = c_.vencimento->text();
    // The dates asked before are reused only when the quantity, the first due date's text and the
    // due day are all unchanged.
    if (reutiliza && vencimentos_ && vencimentos_->quantidade == quantidade && vencimentos_->primeiro == primeiro &&
        vencimentos_->dia == diaVencimento())
        return vencimentos_->datas;
    ChamadaVencimentos chamada;
    chamada.pedido = PedidoVencimentosDiaDoMes(quantidade, ValorPrincipal(c_.grupoVencto), ValorPrincipal(c_.ano),
                                               ValorPrincipal(c_.vencimento), ValorPrincipal(c_.diaVencto));
    // The property assessment without a due day takes the one the dates
    // were computed with.
    if (classe_ == ClasseLancamento::Imobiliario)
        chamada.defineDiaVencimento = [this](const QString& dia) { DefineValorPrincipal(c_.diaVencto, dia); };
    // When PedeVencimentos gives no dates, the run gets none and nothing is cached.
    const auto datas = PedeVencimentos(chamada);
    if (!datas) return std::nullopt;
    // The due day is read after the call, since the property callback may have set it.
    vencimentos_ = VencimentosPedidos{quantidade, primeiro, diaVencimento(), *datas};
    return datas;
}

void FormLancamento::bloqueia(bool bloqueado) {
    // processando_ is what makes closeEvent, reject and confirmaProcessamento refuse during a run.
    processando_ = bloqueado;
    if (bloqueado) focoAntes_ = focusWidget();
    SuspendeFoco guarda;
    for (QWidget* w : c_.bloqueados) w->setEnabled(!bloqueado);
    c_.processa->setEnabled(!bloqueado);
    c_.cancela->setEnabled(!bloqueado);
    // The focus goes back where it was: disabled controls lost it, and the
    // next box the clerk enters must see where it comes from.
    if (!bloqueado && focoAntes_) focoAntes_->setFocus();
}

void FormLancamento::avanca(int atual, int total) {
    QProgressBar* b = c_.progresso;
    if (!b->isVisible()) b->setVisible(true);
    // The range is reset only when the total changes; a negative total counts as 0 and the value
    // is kept inside the range.
    if (b->maximum() != total) b->setRange(0, qMax(total, 0));
    b->setValue(qBound(0, atual, qMax(total, 0)));
}

void FormLancamento::mostraResultado(const ResultadoEmissao& r, const QString& termino, const QString& semDam) {
    // The last DAM is shown whatever the outcome; a refused run leaves it empty.
    c_.dam->setEditText(r.ultimoDam);
    switch (r.situacao) {
    case SituacaoLancamento::Recusado:
        Mensagem(r.mensagem, vbCritical, r.titulo);
        return;
    case SituacaoLancamento::SemImoveis:
        Mensagem(r.mensagem, vbInformation, windowTitle());
        return;
    case SituacaoLancamento::Interrompido:
    case SituacaoLancamento::Concluido:
        break;
    }
    // Warnings reach only interrupted or concluded runs; an interruption's message precedes the
    // closing one, and the list of subjects without a DAM comes last.
    MostraAvisos(r.avisos);
    c_.progresso->setVisible(false);
    if (r.situacao == SituacaoLancamento::Interrompido) Mensagem(r.mensagem, vbCritical, windowTitle());
    Mensagem(termino, vbInformation, windowTitle());
    if (!semDam.isEmpty()) Mensagem(semDam, vbExclamation, windowTitle());
}

void FormLancamento::closeEvent(QCloseEvent* e) {
    // During a run the window cannot be closed.
    if (processando_) {
        e->ignore();
        return;
    }
    Formulario::closeEvent(e);
}

void FormLancamento::reject() {
    // Escape or cancel does nothing while a run is going on.
    if (!processando_) Formulario::reject();
}
