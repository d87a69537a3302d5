// The act DAM form: the taxpayer and property boxes with their searches, the
// due date, reference period and instalment count, and the save.
#include "FrmDamAto.h"

#include "ApoioFormsDam.h"
#include "ConsultaDam.h"
#include "PedeVencimentos.h"
#include "Vencimentos.h"
#include "ui_FrmDamAto.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Combos.h"
#include "core/Conexao.h"
#include "core/Consultas.h"
#include "core/Direitos.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Localizacao.h"
#include "core/Mensagens.h"
#include "core/Validacoes.h"
#include "tax_engine/AuxiliaresDam.h"

#include <utility>

namespace {

// True when the new focus is the control itself or sits inside it, such as the line edit of an
// editable combo; a null new focus is never inside.
bool eh(const QWidget* novo, const QWidget* controle) {
    return novo && (novo == controle || controle->isAncestorOf(novo));
}

// Returns a date only when ValidaData accepts the box's main value, so an empty or malformed box
// gives nullopt rather than a null QDate.
std::optional<QDate> dataDe(const QLineEdit* caixa) {
    const QString t = ValorPrincipal(caixa);
    return ValidaData(t) ? LeData(t) : std::nullopt;
}

// Shared by the due date checks in saiVencimento and in GravaDam.
const QString DataInvalida = QStringLiteral("Informe uma data válida!    ");

}  // namespace

// Walks the focus chain from CboGrupo, recording the step at which a (or a widget holding it) and
// b appear. It answers true only when a comes strictly before b. A null a, a widget outside the
// chain or one past step 200 gives false. Example: a at step 4 and b at step 9 give true, so
// saiQtdParcelas treats the move as going back.
bool FrmDamAto::anteriorNaOrdem(const QWidget* a, const QWidget* b) const {
    int ia = -1, ib = -1;
    QWidget* w = ui->CboGrupo;
    // The 200 step limit and the wrap check both end the walk, so a chain that never returns to
    // CboGrupo still stops.
    for (int i = 0; i < 200 && w; ++i) {
        if (a && (w == a || w->isAncestorOf(a))) ia = i;
        if (w == b) ib = i;
        w = w->nextInFocusChain();
        if (w == ui->CboGrupo) break;
    }
    return ia >= 0 && ib >= 0 && ia < ib;
}

// The count of the box by its leading digits; an empty box counts as 1.
int FrmDamAto::quantidadeParcelas() const {
    const QString t = ui->MskQtd_Parcelas->text().trimmed();
    // toInt reads the whole trimmed text, so "003" gives 3 and text it cannot read gives 0.
    return t.isEmpty() ? 1 : t.toInt();
}

// ---- taxpayer

void FrmDamAto::entraContribuinte() {
    // Gravar stays disabled until saiContribuinte accepts a taxpayer. Both period boxes are reset
    // to today on every entry, so a period typed before coming back here is overwritten.
    ui->CmdGrava->setEnabled(false);
    ui->MskPeriodo_Inicial->setText(FormataData(QDate::currentDate()));
    ui->MskPeriodo_Final->setText(FormataData(QDate::currentDate()));
}

void FrmDamAto::saiContribuinte(QWidget* novoFoco) {
    SuspendeFoco guarda;
    QComboBox* c = ui->CboContribuinte;
    RealcaCombo(c, false, true, QStringLiteral("000000"));
    // A move to a button, or within the combo, skips the lookup, so leaving for a button raises no
    // message.
    if (ehBotao(novoFoco) || eh(novoFoco, c)) return;
    const QString codigo = c->currentText().trimmed();
    // An empty box becomes "0" and the method returns before Gravar is enabled.
    if (codigo.isEmpty()) {
        c->setEditText(QStringLiteral("0"));
        return;
    }
    const Recordset rs = LeConsulta(QStringLiteral("select Nome_Razao, TipoPessoa, CNPJ, Cpf, InscricaoMunicipal from "
                                                   "TbPessoas where CodPessoa = ") +
                                    Aspas(codigo));
    // An unknown code clears the box and the three labels and puts focus back; Gravar stays
    // disabled.
    if (rs.vazio()) {
        c->clearEditText();
        for (QLabel* l : {ui->LblNomeContribuinte, ui->LblFantasia, ui->LblCpfCnpj}) l->clear();
        c->setFocus();
        Mensagem(QStringLiteral("Contribuinte não cadastrado"), vbInformation, QStringLiteral("ATENÇÃO"));
        return;
    }
    ui->LblNomeContribuinte->setText(rs.texto(QStringLiteral("Nome_Razao")));
    ui->LblFantasia->setText(rs.texto(QStringLiteral("Nome_Razao")));
    // TipoPessoa "2" takes the CNPJ column; any other value takes Cpf.
    const bool firma = rs.texto(QStringLiteral("TipoPessoa")).trimmed() == QLatin1String("2");
    AtribuiValor(ui->LblCpfCnpj, rs.valor(firma ? QStringLiteral("CNPJ") : QStringLiteral("Cpf")));
    // When the act needs a municipal registration and the person has none, focus returns to the
    // box and Gravar stays disabled.
    if (preco_.exigeInscricao && rs.texto(QStringLiteral("InscricaoMunicipal")).trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Para este tipo de receita é necessária a inscrição municipal"), vbCritical,
                 windowTitle());
        c->setFocus();
        return;
    }
    // Gravar is enabled only here, after a registered taxpayer has passed every check above.
    ui->CmdGrava->setEnabled(true);
    // The property combo lists only this taxpayer's units, and only for acts that need a unit.
    if (preco_.exigeImovel) {
        PreencheCombo(ui->CboImovel, QStringLiteral("select CCI from TbUndImobiliaria where CodPessoa = ") + Aspas(codigo),
                      QStringLiteral("CCI"));
    }
}

void FrmDamAto::pesquisaContribuinte() {
    // std::exchange hands the kept key to the search and empties teclaPesquisa_ in one step, so a
    // key is used by one search at most.
    const PedidoPesqPessoa pedido{PessoasPesquisadas::Todas, std::exchange(teclaPesquisa_, QString())};
    if (const std::optional<EscolhaPessoa> e = Pergunta(DialogoPesqPessoa, pedido)) {
        EscreveNoControle(ui->CboContribuinte, e->codigo);
        EscreveNoControle(ui->LblNomeContribuinte, e->nome);
        EscreveNoControle(ui->LblCpfCnpj, e->cnpj);
        // The code chosen is checked as when the clerk leaves the box.
        ConfereCaixaPesquisada(ui->CboContribuinte);
        return;
    }
    {
        SuspendeFoco guarda;
        ui->CboContribuinte->setFocus();
    }
    saiContribuinte(nullptr);
}

// ---- property unit

void FrmDamAto::saiImovel(QWidget* novoFoco) {
    SuspendeFoco guarda;
    QComboBox* c = ui->CboImovel;
    RealcaCombo(c, false, true, QStringLiteral("000000"));
    // Unlike the taxpayer box, a move to a button still checks the unit; only a disabled or empty
    // box, or focus staying inside, skips it.
    if (!c->isEnabled() || c->currentText().trimmed().isEmpty() || eh(novoFoco, c)) return;
    const QString cci = c->currentText().trimmed();
    const std::optional<DadosUnidade> unidade = LeUnidade(cci);
    // An unknown CCI clears the address and the box and keeps focus there.
    if (!unidade) {
        Mensagem(QStringLiteral("Código de Imóvel Inexistente"), vbInformation, QStringLiteral("Procura Código de Imóvel"));
        ui->LblEnderecoImovel->clear();
        c->clearEditText();
        c->setFocus();
        return;
    }
    QComboBox* contribuinte = ui->CboContribuinte;
    // An empty taxpayer box takes the unit's owner.
    if (contribuinte->currentText().trimmed().isEmpty()) contribuinte->setEditText(unidade->dono);
    // A unit owned by someone else only warns: the unit stays and its address is shown. The "0"
    // written for an empty taxpayer box skips the warning.
    if (unidade->dono != contribuinte->currentText().trimmed() && contribuinte->currentText().trimmed() != QLatin1String("0"))
        Mensagem(QStringLiteral("Este imóvel não pertecente (mais) ao contribuinte em questão!"), vbExclamation,
                 QStringLiteral("ATENÇÃO"));
    ui->LblEnderecoImovel->setText(MontaEnderecoImovel(cci));
}

void FrmDamAto::pesquisaImovel() {
    // A key kept for the taxpayer search is not this search's.
    teclaPesquisa_.clear();
    // A dismissed search leaves the box as it was.
    if (const std::optional<EscolhaImovel> e = Pergunta(DialogoPesqImovel, PedidoPesqImovel{}))
        EscreveNoControle(ui->CboImovel, e->cci);
    {
        // Whether or not a unit was chosen, focus returns to the box and the leave check runs, so
        // the CCI is validated and the address filled.
        SuspendeFoco guarda;
        ui->CboImovel->setFocus();
    }
    saiImovel(nullptr);
}

// Clears the taxpayer box and the unit box, together with every label that shows their data,
// LblInscricao included.
void FrmDamAto::LimpaSujeito() {
    RealcaCombo(ui->CboContribuinte, true);
    ui->CboContribuinte->clearEditText();
    for (QLabel* l : {ui->LblNomeContribuinte, ui->LblCpfCnpj, ui->LblFantasia, ui->LblEnderecoImovel, ui->LblInscricao})
        l->clear();
    ui->CboImovel->clearEditText();
}

// ---- due date, period and count

void FrmDamAto::saiVencimento(QWidget* novoFoco) {
    SuspendeFoco guarda;
    QLineEdit* v = ui->MskDataVencimento;
    // Staying in the box or moving to the count box skips the check, which is why GravaDam reads
    // the date again before writing.
    if (novoFoco == v || novoFoco == ui->MskQtd_Parcelas) return;
    const QString t = ValorPrincipal(v);
    if (!ValidaData(t)) {
        Mensagem(DataInvalida, vbExclamation);
        v->setFocus();
        return;
    }
    // A date that ValidaDataLimite rejects against today needs the clerk's confirmation; only a
    // refusal reports the date as invalid and keeps focus here.
    if (!ValidaDataLimite(t, QDate::currentDate(), QStringLiteral("2")) &&
        Mensagem(QStringLiteral("Confirma a utilização de data menor que a atual"), vbYesNo | vbQuestion,
                 windowTitle()) != vbYes) {
        Mensagem(DataInvalida, vbExclamation);
        v->setFocus();
        return;
    }
    // The day of the accepted date fills the day box; a date on the 7th gives "07".
    ui->MskDiaVencto->setText(LeData(t)->toString(QStringLiteral("dd")));
}

void FrmDamAto::saiPeriodoInicial(QWidget* novoFoco) { SaiPeriodoInicial(ui->MskPeriodo_Inicial, novoFoco); }

void FrmDamAto::saiPeriodoFinal(QWidget* novoFoco) {
    SaiPeriodoFinal(ui->MskPeriodo_Inicial, ui->MskPeriodo_Final, novoFoco);
}

void FrmDamAto::mudaQtdParcelas() {
    MostraVencimentoParcelas(ui->MskQtd_Parcelas, ui->Label7, ui->MskDiaVencto, ui->Label17);
}

void FrmDamAto::saiQtdParcelas(QWidget* novoFoco) {
    SuspendeFoco guarda;
    QLineEdit* q = ui->MskQtd_Parcelas;
    // Staying in the box or moving to Cancelar leaves the text unformatted.
    if (novoFoco == q || novoFoco == ui->CmdCancela) return;
    // The count is padded to three digits: "5" becomes "005".
    q->setText(FormataNumero(q->text().trimmed(), QStringLiteral("000")));
    // Going back skips the checks; the due dates are kept for 45 instalments
    // at most, whatever the parameter says.
    if (!anteriorNaOrdem(novoFoco, q)) ConfereQuantidadeParcelas(q);
}

// ---- the save

bool FrmDamAto::ChecaDuplicacaoDam() {
    // The due date's year and month place the DAM in its period; an invalid date leaves both
    // empty.
    const std::optional<QDate> vencimento = dataDe(ui->MskDataVencimento);
    PedidoDuplicacao p;
    p.exigeImovel = preco_.exigeImovel;
    p.exigeInscricao = preco_.exigeInscricao;
    p.dam = ui->cboCodigo->currentText();
    p.contribuinte = ui->CboContribuinte->currentText().trimmed();
    p.imovel = ui->CboImovel->currentText().trimmed();
    // Only the first three characters of the revenue code take part in the duplicate check.
    p.receita = preco_.principal.receita.left(3);
    p.ano = vencimento ? QString::number(vencimento->year()) : QString();
    p.mes = vencimento ? vencimento->toString(QStringLiteral("MM")) : QString();
    // The :: prefix calls the free function of the same name, not this member.
    return ::ChecaDuplicacaoDam(p);
}

// The checks run in this order: unit, taxpayer, duplicate DAM. Each failure puts focus on the
// field to correct and returns without touching Gravar.
void FrmDamAto::grava() {
    SuspendeFoco guarda;
    if (preco_.exigeImovel && ui->CboImovel->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o código do imóvel...\rEste Ato e/ou Receita, dependem de um imóvel."),
                 vbInformation, windowTitle());
        ui->CboImovel->setFocus();
        return;
    }
    if (preco_.exigeInscricao && ui->CboContribuinte->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o código do contribuinte...\r"
                                "Este Ato e/ou Receita, dependem de um constribuinte cadastrado."),
                 vbInformation, windowTitle());
        ui->CboContribuinte->setFocus();
        return;
    }
    if (ChecaDuplicacaoDam()) {
        Mensagem(QStringLiteral("Já existem DAM desta receita cadastrada neste período para este imóvel"), vbInformation,
                 windowTitle());
        ui->MskDataVencimento->setFocus();
        return;
    }
    // Gravar is disabled before writing so that a second click while dialogs are open cannot start
    // another save; GravaDam enables it again on the failures that the clerk can correct on
    // screen.
    ui->CmdGrava->setEnabled(false);
    GravaDam();
}

void FrmDamAto::GravaDam() {
    // The revenue code must be numeric before anything is priced.
    if (!CodigoNumerico(preco_.principal.receita)) {
        Mensagem(TextosDam::ReceitaInvalida(), vbCritical);
        return;
    }
    // Permission to include is checked against the form's object name.
    if (!PermiteIncluir(objectName())) {
        Mensagem(NomeOperador + '\r' + TextoSemAlcadaDamAto(), vbInformation, windowTitle());
        return;
    }
    // The due date may have been left unchecked (towards the count box).
    if (!dataDe(ui->MskDataVencimento)) {
        Mensagem(DataInvalida, vbExclamation);
        ui->CmdGrava->setEnabled(true);
        ui->MskDataVencimento->setFocus();
        return;
    }
    EntradaDamAto e;
    e.preco = preco_;
    // The quantity counts only while its box is visible; a quantity that can be read but cannot be
    // priced adds 0.
    if (ui->MskQtde->isVisible())
        if (const auto q = Decimal::leDigitado(ui->MskQtde->text()))
            e.valorQuantidade = ValorPelaQuantidade(preco_, *q).value_or(Decimal(0));
    // The fee follows the checkbox. Its warnings are shown first, and a refusal ends the save.
    e.taxaExpediente = TaxaExpedienteAto(preco_, ui->ChkTxaExpediente->isChecked());
    if (e.taxaExpediente) {
        MostraAvisos(e.taxaExpediente->avisos);
        if (e.taxaExpediente->recusa) {
            Mensagem(*e.taxaExpediente->recusa, vbInformation, windowTitle());
            return;
        }
    }
    // The total is shown on screen before the count is settled.
    const Decimal total = TotalDamAto(e);
    ui->lblValor->setText(FormataValor(total));

    int quantidade = quantidadeParcelas();
    // The count is given the total and the UFM value (99999.99 when the month has none) before it
    // is used below.
    AjustaParcelasAoMinimo(quantidade, total, valorUfm_, ui->MskQtd_Parcelas, windowTitle());
    // An empty day box takes the due date's day unpadded: the 7th gives "7". The date was checked
    // above, so the dereference holds.
    if (ui->MskDiaVencto->text().trimmed().isEmpty())
        ui->MskDiaVencto->setText(QString::number(dataDe(ui->MskDataVencimento)->day()));

    // The due dates are asked before anything is written.
    QVector<QDate> vencimentos;
    // Due dates are asked only for counts from 2 up to MaximoParcelasVencimentos; a count of 1, or
    // one above that maximum, leaves vencimentos empty.
    if (quantidade > 1 && quantidade <= MaximoParcelasVencimentos) {
        // No rule of its own: the clerk types every date, the first included.
        ChamadaVencimentos chamada;
        chamada.pedido.quantidade = quantidade;
        chamada.pedido.primeiroVencimento = ValorPrincipal(ui->MskDataVencimento);
        const auto datas = PedeVencimentos(chamada);
        // Cancelling the dates dialog writes nothing and enables Gravar again.
        if (!datas) {
            ui->CmdGrava->setEnabled(true);
            return;
        }
        vencimentos = *datas;
    }
    e.observacao = ui->TxtObservacao->text();
    e.contribuinte = ui->CboContribuinte->currentText();
    e.imovel = ui->CboImovel->currentText();
    // A period box that holds no valid date is passed on as a null QDate.
    e.periodoInicial = dataDe(ui->MskPeriodo_Inicial).value_or(QDate());
    e.periodoFinal = dataDe(ui->MskPeriodo_Final).value_or(QDate());
    e.quantidade = quantidade;
    // The due date was found valid at the start of this method.
    e.vencimento = *dataDe(ui->MskDataVencimento);
    e.diaVencimento = ui->MskDiaVencto->text().trimmed();
    e.vencimentos = vencimentos;
    // The inclusion date is read from its label; if the label cannot be read, today's date is
    // used.
    e.dataInclusao = LeData(ui->lblData_Inclusao->text()).value_or(QDate::currentDate());
    e.usuarioInclusao = ui->lblUsuario_Inclusao->text();
    const ResultadoDam r = EmiteDamAto(e);
    if (!r.sucesso) {
        // Database errors show their number and description, an invalid revenue gets a critical
        // message, and every other reason gets an information box.
        if (r.motivo == MotivoDam::ErroBanco) MostraErroBanco(r.erro.numero, r.erro.descricao);
        else if (r.motivo == MotivoDam::ReceitaInvalida) Mensagem(r.mensagem, vbCritical);
        else Mensagem(r.mensagem, vbInformation, windowTitle());
        // Nothing was written: the clerk corrects the screen and saves again.
        ui->CmdGrava->setEnabled(true);
        // An invalid value sends focus to the quantity box, but only while that box is shown.
        if (r.motivo == MotivoDam::ValorInvalido && ui->MskQtde->isVisible()) ui->MskQtde->setFocus();
        return;
    }
    // LblDam must hold the new number before imprime runs.
    ui->cboCodigo->setEditText(r.dam);
    ui->LblDam->setText(r.dam);
    ui->CmdImprime->setEnabled(true);
    MostraAvisos(r.avisos);
    if (ui->ChkImpDam->isChecked()) imprime();
    else close();
}
