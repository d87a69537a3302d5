/*
 * The agreement-cancellation screen wires widgets to the logic of DenunciaParcelamento.h. The
 * constructor limits the fields to digits and hooks the three code combos so their look-up runs
 * when a code reaches its width or the combo is left. It then fills the combos from the revenue,
 * posting-code and account tables. Leaving txtDam pads the DAM number and runs MontaTelaDAM, which
 * shows what CarregaDamDenuncia returns and enables Processar only when the loaded situation
 * allows it. processa sends the typed codes and the shown value and due date to ProcessaDenuncia,
 * and the outcome decides whether the screen is emptied, reloaded or only cleared.
 */
#include "frmDenunciaParcelamento.h"

#include "DenunciaParcelamento.h"
#include "ui_frmDenunciaParcelamento.h"

#include "core/Aparencia.h"
#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/Consultas.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Teclado.h"

#include <QSignalBlocker>

namespace {

// The control, or a part of it (the line edit of a combo box), is the one named.
bool dentroDe(const QWidget* foco, const QWidget* controle) {
    // A null focus is inside no control, so it never matches.
    return foco && (foco == controle || controle->isAncestorOf(foco));
}

// Pads a code combo to its width without running its change step: leaving
// runs the look-up itself, once.
void completaCaixa(QComboBox* caixa, int largura) {
    const QSignalBlocker calado(caixa);
    // For example, with width 3, "7" is padded against the mask "000"; no editTextChanged is
    // emitted while the blocker lives.
    caixa->setEditText(FormataNumero(caixa->currentText().trimmed(), QString(largura, QLatin1Char('0'))));
}

// Empties a combo that holds a refused code and gives it the focus back.
void recusaCodigo(QComboBox* caixa) {
    SuspendeFoco guarda;
    // Clearing emits editTextChanged, but an empty text never has the combo's width, so aoMudar
    // runs no second look-up.
    caixa->clearEditText();
    caixa->setFocus();
}

}  // namespace

frmDenunciaParcelamento::frmDenunciaParcelamento(QWidget* parent)
    : Formulario(parent), ui(std::make_unique<Ui::frmDenunciaParcelamento>()) {
    ui->setupUi(this);
    auto* teclado = new FiltroTeclado(this);
    // These widths (8 for the DAM, 3 for revenue and posting code, 2 for the account) are the ones
    // the padding and aoMudar use below.
    teclado->defineCaixaDigitos(ui->txtDam, 8);
    teclado->defineCaixaDigitos(ui->CboReceita, 3);
    teclado->defineCaixaDigitos(ui->CboCodBaixa, 3);
    teclado->defineCaixaDigitos(ui->CboConta, 2);
    for (QComboBox* c : {ui->CboReceita, ui->CboCodBaixa, ui->CboConta}) {
        // Without a completer and with NoInsert, typed codes never become new items and no
        // completion alters the text before the width check.
        c->setCompleter(nullptr);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    ui->LayoutFrame1->setColumnStretch(2, 1);

    Foco::aoSair(ui->txtDam, [this](QWidget*) { saiDam(); });
    // Only a text of exactly the width runs the look-up, so partial typing never queries.
    connect(ui->CboReceita, &QComboBox::editTextChanged, this,
            [this] { aoMudar(ui->CboReceita, 3, &frmDenunciaParcelamento::MostraReceita); });
    connect(ui->CboCodBaixa, &QComboBox::editTextChanged, this,
            [this] { aoMudar(ui->CboCodBaixa, 3, &frmDenunciaParcelamento::MostraCodBaixa); });
    connect(ui->CboConta, &QComboBox::editTextChanged, this,
            [this] { aoMudar(ui->CboConta, 2, &frmDenunciaParcelamento::MostraConta); });
    // The padding is silent, so the look-up is run here explicitly; a code already at full width
    // was looked up when typed and is looked up again on leaving.
    Foco::aoSair(ui->CboReceita, [this](QWidget*) {
        completaCaixa(ui->CboReceita, 3);
        aoMudar(ui->CboReceita, 3, &frmDenunciaParcelamento::MostraReceita);
    });
    Foco::aoSair(ui->CboCodBaixa, [this](QWidget*) {
        completaCaixa(ui->CboCodBaixa, 3);
        aoMudar(ui->CboCodBaixa, 3, &frmDenunciaParcelamento::MostraCodBaixa);
    });
    // Going back to the posting code (whose default account may replace it)
    // or closing the form does not check the account yet.
    Foco::aoSair(ui->CboConta, [this](QWidget* novo) {
        completaCaixa(ui->CboConta, 2);
        if (dentroDe(novo, ui->CboConta) || dentroDe(novo, ui->CboCodBaixa) || novo == ui->CmdRetorna) return;
        // MostraConta is called directly rather than through aoMudar, so the check runs whatever
        // the padded text's width.
        ExecutaProtegido([this] { MostraConta(); });
    });
    connect(ui->CmdProcessa, &QPushButton::clicked, this, &frmDenunciaParcelamento::processa);
    connect(ui->CmdRetorna, &QPushButton::clicked, this, &QWidget::close);

    AplicaCores(this);
    InstalaRealce(this);
    ExecutaProtegido([this] {
        PreencheCombo(ui->CboReceita, QStringLiteral("select Receita from TbReceitas where Divida_Ativa = '1'"),
                      QStringLiteral("Receita"));
        // Only revenues flagged Divida_Ativa '1' are offered; with none the clerk is told, but the
        // other combos are still filled and the form opens.
        if (ui->CboReceita->count() == 0) Mensagem(TextosDenuncia::SemReceitasDivida(), vbInformation);
        PreencheCombo(ui->CboCodBaixa,
                      QStringLiteral("select CodBaixa from TbCodBaixa where Descricao <> 'PAGAMENTO' order by CodBaixa"),
                      QStringLiteral("CodBaixa"));
        PreencheCombo(ui->CboConta, QStringLiteral("select Conta from TbContas where ContaCaixa = '1' order by Conta"),
                      QStringLiteral("Conta"));
    });
}

frmDenunciaParcelamento::~frmDenunciaParcelamento() = default;

void frmDenunciaParcelamento::aoMudar(QComboBox* combo, int largura, void (frmDenunciaParcelamento::*mostra)()) {
    // For example, "01" in CboReceita (width 3) does nothing, while "012" runs MostraReceita
    // through the member pointer.
    if (combo->currentText().size() == largura) ExecutaProtegido([this, mostra] { (this->*mostra)(); });
}

void frmDenunciaParcelamento::saiDam() {
    const QString dam = ui->txtDam->text().trimmed();
    // An empty DAM field leaves the screen as it is and loads nothing.
    if (dam.isEmpty()) return;
    ui->txtDam->setText(ComZeros(dam, 8));
    MontaTelaDAM();
}

void frmDenunciaParcelamento::LimpaTelaDenuncia() {
    for (QLabel* l : {ui->LblNomeContribuinte, ui->LblReceita, ui->LblReceitaNova, ui->lblVencimento}) l->clear();
    // The numeric labels go back to "0,00" and "0" rather than empty. cboCodigo, where a confirmed
    // notice's number is put, is emptied too.
    ui->lblValor->setText(QStringLiteral("0,00"));
    ui->lblcci->setText(QStringLiteral("0"));
    ui->lblContribuinte->setText(QStringLiteral("0"));
    ui->cboCodigo->clearEditText();
}

void frmDenunciaParcelamento::limpaTudo() {
    SuspendeFoco guarda;
    {
        // The blockers last only while LimpaCampos runs, so emptying the combos triggers no
        // look-up and no refusal message.
        const QSignalBlocker r(ui->CboReceita), b(ui->CboCodBaixa), c(ui->CboConta);
        LimpaCampos(this);
    }
    ui->txtDam->setFocus();
}

void frmDenunciaParcelamento::MontaTelaDAM() {
    using S = CargaDenuncia::Situacao;
    // Processar is disabled first and is enabled again only by podeProcessar at the end, so every
    // early return leaves it off. A database error leaves the cleared display.
    ui->CmdProcessa->setEnabled(false);
    LimpaTelaDenuncia();
    CargaDenuncia c;
    try {
        c = CarregaDamDenuncia(ui->txtDam->text().trimmed());
    } catch (const ErroExecucao& e) {
        MostraErroBanco(e.numero(), e.descricao());
        return;
    }
    if (c.situacao == S::Inexistente) {
        Mensagem(c.mensagem, c.estilo, windowTitle());
        limpaTudo();
        return;
    }
    // From here the DAM exists: the owner and revenue are shown before the situation decides the
    // rest.
    defineModoEdicao(ModoEdicao::Alteracao);
    ui->lblContribuinte->setText(c.contribuinte);
    ui->lblcci->setText(c.imovel);
    ui->LblNomeContribuinte->setText(c.nomeContribuinte);
    ui->LblReceita->setText(c.descricaoReceita);
    MostraAvisos(c.avisos);
    switch (c.situacao) {
    // SemContribuinte and SemReceita keep what was found. NaoParcelamento and SemPagamento empty
    // every field. Denunciado clears the display but keeps the typed DAM with the focus.
    case S::SemContribuinte:
    case S::SemReceita:
        // What was found stays on the screen; nothing can be processed.
        Mensagem(c.mensagem, c.estilo, windowTitle());
        return;
    case S::NaoParcelamento:
    case S::SemPagamento:
        Mensagem(c.mensagem, c.estilo, windowTitle());
        limpaTudo();
        return;
    case S::Denunciado: {
        Mensagem(c.mensagem, c.estilo, windowTitle());
        LimpaTelaDenuncia();
        SuspendeFoco guarda;
        ui->txtDam->setFocus();
        return;
    }
    // A settled single payment shows no value or due date, yet still reaches podeProcessar.
    case S::QuitadoUnica:
        break;
    default:
        // These two labels are the ones processa reads back as the value and due date to be
        // cancelled.
        ui->lblValor->setText(FormataValor(c.valor));
        ui->lblVencimento->setText(FormataData(c.vencimento));
        break;
    }
    ui->CmdProcessa->setEnabled(c.podeProcessar());
}

void frmDenunciaParcelamento::MostraReceita() {
    const QString descricao = BuscaDescricao(QStringLiteral("TbReceitas"), QStringLiteral("Receita"),
                                             ui->CboReceita->currentText(), QStringLiteral("Descricao"), false);
    ui->LblReceitaNova->setText(descricao);
    // An empty description means an unknown code: it is told, then removed from the combo; a known
    // code only fills LblReceitaNova.
    if (!descricao.isEmpty()) return;
    Mensagem(TextosDenuncia::CodigoInvalido(), vbCritical, windowTitle());
    recusaCodigo(ui->CboReceita);
}

void frmDenunciaParcelamento::MostraCodBaixa() {
    Recordset linha;
    const QString descricao = BuscaDescricao(QStringLiteral("TbCodBaixa"), QStringLiteral("CodBaixa"),
                                             ui->CboCodBaixa->currentText(), QStringLiteral("Descricao"), false, &linha);
    ui->LblTipoBaixa->setText(descricao);
    if (descricao.isEmpty()) {
        Mensagem(TextosDenuncia::CodigoInvalido(), vbCritical, windowTitle());
        recusaCodigo(ui->CboCodBaixa);
        return;
    }
    // A code with a default account brings it in, with the account's look-up.
    if (!linha.vazio() && !linha.nulo(QStringLiteral("ContaPadrao")))
        ui->CboConta->setEditText(linha.texto(QStringLiteral("ContaPadrao")).trimmed());
}

void frmDenunciaParcelamento::MostraConta() {
    ui->LblConta->clear();
    const Recordset rs = LeConsulta(QStringLiteral("select Descricao, ContaCaixa from TbContas where Conta = ") +
                                    Aspas(ui->CboConta->currentText()));
    QString recusa;
    // A missing account and one whose ContaCaixa is not "1" are both refused, with the information
    // icon; only an accepted account fills LblConta.
    if (rs.vazio()) recusa = TextosDenuncia::ContaNaoCadastrada();
    else if (rs.texto(QStringLiteral("ContaCaixa")).trimmed() != QLatin1String("1")) recusa = TextosDenuncia::ContaNaoCaixa();
    if (recusa.isEmpty()) {
        ui->LblConta->setText(rs.texto(QStringLiteral("Descricao")).trimmed());
        return;
    }
    Mensagem(recusa, vbInformation, windowTitle());
    ui->LblConta->clear();
    recusaCodigo(ui->CboConta);
}

void frmDenunciaParcelamento::processa() {
    PedidoDenuncia p;
    p.dam = ui->txtDam->text().trimmed();
    p.receita = ui->CboReceita->currentText().trimmed();
    p.codBaixa = ui->CboCodBaixa->currentText().trimmed();
    p.conta = ui->CboConta->currentText().trimmed();
    if (!DadosCompletos(p)) {
        Mensagem(TextosDenuncia::InformeDados(), vbExclamation, windowTitle());
        return;
    }
    // The confirmation is asked only once DadosCompletos accepts the fields; answering no leaves
    // everything as it was.
    if (Mensagem(TextosDenuncia::Confirma(), vbYesNo | vbQuestion, windowTitle()) != vbYes) return;
    // What the clerk was shown is what gets cancelled: the cancellation is
    // refused when the agreement no longer gives it.
    p.valor = Decimal::leDigitado(ui->lblValor->text()).value_or(Decimal(0));
    p.vencimento = LeData(ui->lblVencimento->text()).value_or(QDate());

    // Inclusao mode lasts only for the call and is set back to Nenhum whatever the outcome.
    defineModoEdicao(ModoEdicao::Inclusao);
    const ResultadoDenuncia r = ProcessaDenuncia(p);
    defineModoEdicao(ModoEdicao::Nenhum);
    if (r.sucesso) {
        // The notice's number is put in cboCodigo before the success message, and limpaTudo then
        // empties the fields.
        ui->cboCodigo->setEditText(r.aviso);
        Mensagem(r.mensagem, r.estilo, windowTitle());
        limpaTudo();
        return;
    }
    // A refusal uses its own title when it has one, otherwise the form's caption.
    Mensagem(r.mensagem, r.estilo, r.titulo.isEmpty() ? windowTitle() : r.titulo);
    using M = ResultadoDenuncia::Motivo;
    if (r.motivo == M::Agrupamento) {
        // The agreement as it stands now, for the clerk to check again.
        MontaTelaDAM();
    } else if (r.motivo == M::Denunciado) {
        LimpaTelaDenuncia();
        ui->CmdProcessa->setEnabled(false);
        SuspendeFoco guarda;
        ui->txtDam->setFocus();
    }
}
