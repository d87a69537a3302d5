// The fields of the individual DAM: the main revenue, the taxpayer and the
// property unit (typed or searched), the reference, period and due date, the
// instalment count and the value.
#include "FrmDamAvulso.h"

#include "ApoioFormsDam.h"
#include "ValorDam.h"
#include "Vencimentos.h"
#include "ui_FrmDamAvulso.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/Mensagens.h"
#include "core/Paginas.h"
#include "core/Validacoes.h"

#include <utility>
#include <QApplication>

namespace {

// The control (a combo box, not its inner line edit) that took the focus.
bool eh(const QWidget* novo, const QWidget* controle) {
    // True when the focus went to the control itself or to a widget inside it, such as the line
    // edit of an editable combo box; a null new focus gives false.
    return novo && (novo == controle || controle->isAncestorOf(novo));
}

// Pads to two digits with a leading zero: 3 gives "03" and 12 gives "12".
QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

// ---- main revenue

void FrmDamAvulso::mudaReceitaPrincipal() {
    const QString t = ui->CboCodReceita->currentText().trimmed();
    // Only a typed code of exactly three digits is looked up, so "7" or "07" does nothing yet. An
    // unknown code leaves the text as typed; a known one becomes "code - description".
    if (t.size() != 3 || !CodigoNumerico(t)) return;
    if (const auto r = LeReceita(t)) ui->CboCodReceita->setEditText(r->receita + QStringLiteral(" - ") + r->descricao);
}

void FrmDamAvulso::saiReceitaPrincipal(QWidget* novoFoco) {
    // Going back to the taxpayer, or to a button (the clerk clears or
    // leaves), checks nothing: a button that saves takes the revenue itself.
    if (eh(novoFoco, ui->CboCodReceita) || eh(novoFoco, ui->CboContribuinte) || ehBotao(novoFoco)) return;
    // The result is not needed here: a refusal has already shown its message and put the focus
    // back in the box.
    aceitaReceitaPrincipal();
}

bool FrmDamAvulso::aceitaReceitaPrincipal() {
    // The guard is held until return, so the setFocus calls on each refusal below happen under it.
    SuspendeFoco guarda;
    // Cleared first, so any refusal below leaves no revenue taken and the save must take it again.
    receitaAceita_.clear();
    RealcaCombo(ui->CboCodReceita, false);
    QComboBox* c = ui->CboCodReceita;
    if (c->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe a receita principal!"), vbExclamation);
        c->setFocus();
        return false;
    }
    // A numeric code is formatted with the "000" mask, so the first three characters read next are
    // the code even when a description follows.
    if (CodigoNumerico(c->currentText().trimmed())) c->setEditText(FormataNumero(c->currentText().trimmed(), QStringLiteral("000")));
    const auto r = LeReceita(c->currentText().left(3));
    if (!r) {
        Mensagem(QStringLiteral("Receita não cadastrada"), vbExclamation);
        c->setFocus();
        return false;
    }
    // For every mode the day box follows the revenue's due-date type; for a new DAM the instalment
    // rule below overrides this.
    ui->MskDiaVencto->setEnabled(r->tipoVencimento != QLatin1String("P"));
    aplicaReceita(*r);
    // Altering a stored DAM keeps its period, bases and instalments.
    if (modoEdicao() != ModoEdicao::Inclusao) {
        // Only the code is taken here; the inscription requirement and the reference are left as
        // they were.
        receitaAceita_ = r->receita;
        return true;
    }

    // A new DAM starts with the reference set to the current month and year.
    ui->CboMes->setEditText(doisDigitos(QDate::currentDate().month()));
    ui->CboAno->setEditText(QString::number(QDate::currentDate().year()));
    receitaExigeInscricao_ = r->inscricao;
    // contribuinteInscrito_ is false when the taxpayer box was last left without a valid active
    // taxpayer, so such a revenue is refused then too. Its text is cleared, so leaving again asks
    // for a revenue.
    if (receitaExigeInscricao_ && !contribuinteInscrito_) {
        Mensagem(QStringLiteral("Receita somente para contribuintes com inscrição municipal!"), vbInformation);
        c->clearEditText();
        c->setFocus();
        return false;
    }
    receitaAceita_ = r->receita;
    // The default base description goes into the first box and into the item lists of all three
    // description boxes.
    if (r->baseDeCalculo) {
        ui->CboDescBase1->setEditText(*r->baseDeCalculo);
        for (QComboBox* d : {ui->CboDescBase1, ui->CboDescBase2, ui->CboDescBase3}) d->addItem(*r->baseDeCalculo);
    }
    if (r->aliquotaPadrao) ui->MskAliquotaBaseCalc1->setText(FormataValor(*r->aliquotaPadrao));
    // A revenue whose maximum is above one allows instalments. The count restarts at 1, and the
    // day box and its label are shown only for such revenues.
    const bool parcelado = r->qtdMaxParcelas > Decimal(1);
    ui->MskQtd_Parcelas->setText(QStringLiteral("1"));
    ui->MskQtd_Parcelas->setEnabled(parcelado);
    ui->MskDiaVencto->setEnabled(parcelado);
    ui->MskDiaVencto->setVisible(parcelado);
    ui->Label17->setVisible(parcelado);
    ui->Label4->setText(parcelado ? QStringLiteral("Vencto 1ª parcela") : QStringLiteral("Vencimento"));
    return true;
}

// The due-date group and the property requirement of the main revenue.
void FrmDamAvulso::aplicaReceita(const DadosReceita& r) {
    ui->LblGrupoVencto->setText(r.grupoVencimento);
    // Read later by saiImovel and ChecaDuplicacaoDam.
    receitaExigeImovel_ = r.imovel;
    // The unit's search button follows its box.
    for (QWidget* w : {static_cast<QWidget*>(ui->CboImovel), static_cast<QWidget*>(ui->Label12)})
        w->setEnabled(receitaExigeImovel_);
}

// ---- taxpayer

void FrmDamAvulso::entraContribuinte() {
    // Entering the taxpayer goes back to the first tab and disables the line buttons; the revenue
    // and instalment frames are disabled only for a new DAM.
    ui->SStabDam->setCurrentIndex(0);
    for (QWidget* b : {ui->CmdIncluiRec, ui->CmdGravaRec, ui->CmdAlteraRec, ui->CmdRemoveRec}) b->setEnabled(false);
    if (modoEdicao() == ModoEdicao::Inclusao) {
        HabilitaMoldura(ui->FreReceitas, false);
        HabilitaMoldura(ui->FreParcelas, false);
    }
    ui->CmdReceitas->setEnabled(true);
    ui->CmdGeraParcela->setEnabled(true);
}

void FrmDamAvulso::saiContribuinte(QWidget* novoFoco) {
    SuspendeFoco guarda;
    QComboBox* c = ui->CboContribuinte;
    // The inscribed flag is reset before any early return, so it is true only after an active
    // taxpayer was read on this exit.
    RealcaCombo(c, false, true, QStringLiteral("000000"));
    contribuinteInscrito_ = false;
    // Leaving for a button, the box itself or the DAM number checks nothing.
    if (ehBotao(novoFoco) || eh(novoFoco, c) || eh(novoFoco, ui->CboCodigo)) return;
    const QString codigo = c->currentText().trimmed();
    if (codigo.isEmpty()) {
        Mensagem(QStringLiteral("Informe o contribuinte"), vbExclamation);
        if (c->isEnabled()) c->setFocus();
        return;
    }
    const auto pessoa = LeContribuinte(codigo);
    // An unknown code empties the box and the name and keeps the focus here; no message is shown
    // by this method.
    if (!pessoa) {
        c->clearEditText();
        ui->LblNomeContribuinte->clear();
        c->setFocus();
        return;
    }
    if (!pessoa->baixado) {
        ui->LblNomeContribuinte->setText(pessoa->nome);
        contribuinteInscrito_ = pessoa->inscrito;
        return;
    }
    // An inactive taxpayer keeps the focus with its reason shown; the name is not written and the
    // flag stays false.
    Mensagem(QStringLiteral("Este Contribuinte não está ativo\rMotivo: ") + pessoa->motivoBaixa, vbExclamation,
             QStringLiteral("Busca Dados do Contribuinte"));
    if (c->isEnabled()) c->setFocus();
}

void FrmDamAvulso::pesquisaContribuinte() {
    ui->CboContribuinte->setEnabled(true);
    // Opened by a key typed in the box, or by the button.
    const QString tecla = std::exchange(teclaPesquisa_, QString());
    const PedidoPesqPessoa pedido{PessoasPesquisadas::Todas, tecla};
    // On cancel the boxes keep their text, but the check below still runs.
    if (const std::optional<EscolhaPessoa> e = Pergunta(DialogoPesqPessoa, pedido)) {
        EscreveNoControle(ui->CboContribuinte, e->codigo);
        EscreveNoControle(ui->LblNomeContribuinte, e->nome);
    }
    voltaDaPesquisa(ui->CboContribuinte);
}

void FrmDamAvulso::pesquisaImovel() {
    if (const std::optional<EscolhaImovel> e = Pergunta(DialogoPesqImovel, PedidoPesqImovel{}))
        EscreveNoControle(ui->CboImovel, e->cci);
    voltaDaPesquisa(ui->CboImovel);
}

// After a search the box it filled is checked as when the clerk leaves it.
void FrmDamAvulso::voltaDaPesquisa(QComboBox* caixa) {
    // A disabled box is not checked at all.
    if (!caixa->isEnabled()) return;
    activateWindow();
    {
        SuspendeFoco guarda;
        caixa->setFocus();
    }
    // The focus before the move is kept to see whether FocaProximoControle actually moved it.
    QWidget* antes = QApplication::focusWidget();
    FocaProximoControle(this, caixa);
    // Without the window active no move of the focus is seen: check it here.
    if (!isActiveWindow() || QApplication::focusWidget() == antes) {
        // The exit check is called directly with the current focus, as the focus-out path would
        // have done.
        if (caixa == ui->CboContribuinte) saiContribuinte(QApplication::focusWidget());
        else saiImovel(QApplication::focusWidget());
    }
}

// ---- property unit

void FrmDamAvulso::saiImovel(QWidget* novoFoco) {
    SuspendeFoco guarda;
    QComboBox* c = ui->CboImovel;
    RealcaCombo(c, false, true, QStringLiteral("000000"));
    // The highlight is reset even for a disabled box, which is then not checked.
    if (!c->isEnabled()) return;
    // Nothing is checked either when the main revenue needs no property unit.
    if (eh(novoFoco, c) || eh(novoFoco, ui->CboCodReceita) || novoFoco == ui->CmdRetorna || novoFoco == ui->CmdLimpa ||
        novoFoco == ui->CmPesImovel || !receitaExigeImovel_)
        return;
    const QString cci = c->currentText().trimmed();
    if (cci.isEmpty()) {
        Mensagem(QStringLiteral("Informe o imóvel"), vbExclamation);
        c->setFocus();
        return;
    }
    const auto unidade = LeUnidade(cci);
    if (!unidade) {
        Mensagem(QStringLiteral("Código de imóvel não cadastrado!"), vbExclamation, QStringLiteral("Pesquisa Imóvel"));
        ui->LblEnderecoImovel->clear();
        c->clearEditText();
        c->setFocus();
        return;
    }
    // The unit's data is filled in only for a new DAM whose revenue code equals a non-empty
    // ReceitaIptu.
    if (modoEdicao() == ModoEdicao::Inclusao && !ReceitaIptu.isEmpty() && ui->CboCodReceita->currentText().left(3) == ReceitaIptu)
        preencheIptu(cci);
    // The owner is compared with the raw text of the taxpayer box; a mismatch only warns and keeps
    // the unit.
    if (unidade->dono != ui->CboContribuinte->currentText())
        Mensagem(QStringLiteral("ATENÇÃO - Este imóvel não pertecente ao contribuinte em questão!"), vbExclamation,
                 QStringLiteral("ATENÇÃO"));
}

// ---- reference, period and due date

void FrmDamAvulso::saiAno(QWidget* novoFoco) {
    SuspendeFoco guarda;
    RealcaCombo(ui->CboAno, false);
    // Going back to the unit or the revenue, or to clear or return, checks nothing.
    if (eh(novoFoco, ui->CboAno) || novoFoco == ui->CmdLimpa || eh(novoFoco, ui->CboImovel) ||
        eh(novoFoco, ui->CboCodReceita) || novoFoco == ui->CmdRetorna)
        return;
    const QString mes = ui->CboMes->currentText().trimmed();
    const QString ano = ui->CboAno->currentText().trimmed();
    // An invalid month and year sends the focus to the month box, the first of the pair.
    if (!ValidaMesAno(mes + ano, false)) {
        ui->CboMes->setFocus();
        return;
    }
    // A valid reference also stamps the launch date with today.
    ui->MskData_Lancamento->setText(FormataData(QDate::currentDate()));
    // Month "03" gives "01/03/" followed by the year; both period dates start on that day, and an
    // invalid day also lets the method reach the message below.
    const QString primeiro = QStringLiteral("01/") + mes + '/' + ano;
    if (ValidaData(primeiro)) {
        ui->MskPeriodo_Inicial->setText(primeiro);
        ui->MskPeriodo_Final->setText(primeiro);
        return;
    }
    Mensagem(QStringLiteral("Informe uma referência Válida"), vbInformation, windowTitle());
    if (ui->CboMes->isEnabled()) ui->CboMes->setFocus();
}

void FrmDamAvulso::saiPeriodoInicial(QWidget* novoFoco) { SaiPeriodoInicial(ui->MskPeriodo_Inicial, novoFoco); }

void FrmDamAvulso::saiPeriodoFinal(QWidget* novoFoco) {
    SaiPeriodoFinal(ui->MskPeriodo_Inicial, ui->MskPeriodo_Final, novoFoco);
}

void FrmDamAvulso::saiVencimento(QWidget* novoFoco) {
    SuspendeFoco guarda;
    QLineEdit* v = ui->MskDataVencimento;
    // Moving to the instalment count checks nothing, so both can be filled before the date is
    // judged.
    if (novoFoco == v || novoFoco == ui->MskQtd_Parcelas) return;
    const QString t = ValorPrincipal(v);
    const QString invalida = QStringLiteral("Informe uma data válida!    ");
    // A date that cannot be used is refused in every mode; one before today
    // is asked about only for a new DAM.
    if (!ValidaData(t) && (modoEdicao() == ModoEdicao::Inclusao || !DataEmBranco(t))) {
        Mensagem(invalida, vbExclamation);
        v->setFocus();
        return;
    }
    // Only a new DAM asks about an earlier date; answering No refuses it as invalid.
    if (modoEdicao() == ModoEdicao::Inclusao && !ValidaDataLimite(t, QDate::currentDate(), QStringLiteral("2")) &&
        Mensagem(QStringLiteral("Confirma a utilização de data menor que a atual"), vbYesNo | vbQuestion,
                 windowTitle()) != vbYes) {
        Mensagem(invalida, vbExclamation);
        v->setFocus();
        return;
    }
    // The due day follows a valid date: the 5th writes "05".
    if (ValidaData(t)) ui->MskDiaVencto->setText(doisDigitos(LeData(t)->day()));
    // A duplicate is only reported and the focus sent to the year; nothing is blocked here.
    if (ChecaDuplicacaoDam()) {
        Mensagem(QStringLiteral("Já existem DAM desta receita cadastrada neste período para este imóvel"), vbInformation,
                 windowTitle());
        ui->CboAno->setFocus();
    }
}

bool FrmDamAvulso::ChecaDuplicacaoDam() {
    PedidoDuplicacao p;
    // The request carries the raw texts of the boxes. The revenue is cut to its first three
    // characters, and the DAM's own number is passed along.
    p.exigeImovel = receitaExigeImovel_;
    p.exigeInscricao = receitaExigeInscricao_;
    p.dam = ui->CboCodigo->currentText();
    p.contribuinte = ui->CboContribuinte->currentText();
    p.imovel = ui->CboImovel->currentText();
    p.receita = ui->CboCodReceita->currentText().left(3);
    p.ano = ui->CboAno->currentText();
    p.mes = ui->CboMes->currentText();
    return ::ChecaDuplicacaoDam(p);
}

// ---- instalment count

void FrmDamAvulso::mudaQtdParcelas() {
    // Each change of the count re-labels the due date and shows or hides the due-day box.
    MostraVencimentoParcelas(ui->MskQtd_Parcelas, ui->Label4, ui->MskDiaVencto, ui->Label17);
}

void FrmDamAvulso::saiQtdParcelas(QWidget* novoFoco) {
    SuspendeFoco guarda;
    QLineEdit* q = ui->MskQtd_Parcelas;
    if (novoFoco == q) return;
    // The count is formatted with the "000" mask before any check, even when moving backwards.
    q->setText(FormataNumero(q->text().trimmed(), QStringLiteral("000")));
    // Moving back in the tab order skips the check.
    if (anteriorNaOrdem(novoFoco, q)) return;
    // A failed check leaves the button as it was.
    if (ConfereQuantidadeParcelas(q)) ui->CmdGeraParcela->setEnabled(true);
}

// ---- value

void FrmDamAvulso::mudaAliquota1() {
    QLineEdit* a = ui->MskAliquotaBaseCalc1;
    if (!Decimal::leDigitado(a->text())) {
        a->setText(QStringLiteral("0,00"));  // recomputes through its own change
        return;
    }
    mudaValor();
}

void FrmDamAvulso::mudaValor() {
    // CalcTotalARecolher writes boxes whose change handlers lead back here; the flag stops that
    // loop.
    if (calculando_) return;
    CalcTotalARecolher();
}

void FrmDamAvulso::CalcTotalARecolher() {
    const std::optional<Decimal> base1 = Decimal::leDigitado(ui->MskBase_de_Calculo_1->text());
    // An unreadable first base recomputes nothing, so the totals on screen stay as they were.
    if (!base1) return;
    calculando_ = true;
    // Every empty box gets "0,00", so later reads and the saved document see a number.
    for (QLineEdit* c : {ui->MskBase_de_Calculo_2, ui->MskBase_de_Calculo_3, ui->MskAliquotaBaseCalc1,
                         ui->MskAliquotaBaseCalc2, ui->MskAliquotaBaseCalc3, ui->MskQtde_Base_Calculo1,
                         ui->MskQtde_Base_Calculo2, ui->MskQtde_Base_Calculo3, ui->Msk_Perc_Red_BC})
        if (c->text().trimmed().isEmpty()) c->setText(QStringLiteral("0,00"));
    const Decimal percentual = Decimal::leDigitado(ui->Msk_Perc_Red_BC->text()).value_or(Decimal());
    // The reduction value is recomputed only for a percentage above zero; with zero a typed value
    // is kept and used.
    if (percentual > Decimal(0)) ui->MskValor_Red_BC->setText(FormataValor(ValorReducaoBase(*base1, percentual)));
    if (ui->MskValor_Red_BC->text().trimmed().isEmpty()) ui->MskValor_Red_BC->setText(QStringLiteral("0,00"));
    // The flag is lowered before the reads and labels below, which write no input boxes.
    calculando_ = false;

    // A box holding no number counts as 0, as an empty one.
    EntradaValorDam e;
    const std::array<QLineEdit*, 3> bases{ui->MskBase_de_Calculo_1, ui->MskBase_de_Calculo_2, ui->MskBase_de_Calculo_3};
    const std::array<QLineEdit*, 3> quantidades{ui->MskQtde_Base_Calculo1, ui->MskQtde_Base_Calculo2,
                                                ui->MskQtde_Base_Calculo3};
    const std::array<QLineEdit*, 3> aliquotas{ui->MskAliquotaBaseCalc1, ui->MskAliquotaBaseCalc2, ui->MskAliquotaBaseCalc3};
    for (int i = 0; i < 3; ++i)
        e.conjuntos[i] = {Decimal::leDigitado(bases[i]->text()).value_or(Decimal()), Decimal::leDigitado(quantidades[i]->text()).value_or(Decimal()),
                          Decimal::leDigitado(aliquotas[i]->text()).value_or(Decimal())};
    e.reducaoBase1 = Decimal::leDigitado(ui->MskValor_Red_BC->text()).value_or(Decimal());
    valorPrincipal_ = Calcula(e);
    // The total starts at the main value before AtualizaReceitas runs, so the labels below show
    // whatever total it leaves.
    totalARecolher_ = valorPrincipal_;
    AtualizaReceitas();
    ui->LblValor_Base->setText(FormataValor(valorPrincipal_));
    ui->lblValor->setText(FormataValor(totalARecolher_));
    ui->LblValor2->setText(FormataValor(totalARecolher_));
    // The discounts are shown as stored; nothing here computes them.
    ui->LblValor_Desconto->setText(FormataValor(descontos_));
}

// The value comes only from the stored DAM. When there is none, the message is shown here and the
// empty result is returned to the caller.
std::optional<Decimal> FrmDamAvulso::CalculaDam(const QString& dam, const QDate&) {
    const std::optional<Decimal> valor = ::CalculaDam(dam);
    if (!valor) Mensagem(TextoDamNaoCalculado(dam), vbCritical, TituloCalculaDam());
    return valor;
}

std::optional<Decimal> FrmDamAvulso::CalculaMultaDam(const QString& dam, const QString& parcela, const Decimal& multa,
                                                     const Decimal& juros, bool atualizar) {
    // Passes everything through unchanged; any message is left to the routine it calls.
    return ::CalculaMultaDam(dam, parcela, multa, juros, atualizar);
}
