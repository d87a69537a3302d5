// Saving and deleting the individual DAM through the DAM writer, printing it,
// and the two editors of its tabs: the extra revenue lines and the dates of
// single instalments, each written at once.
#include "FrmDamAvulso.h"

#include "ApoioFormsDam.h"
#include "ChamadaImpressaoDam.h"
#include "PedeVencimentos.h"
#include "Vencimentos.h"
#include "ui_FrmDamAvulso.h"

#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Direitos.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/GravaRegistro.h"
#include "core/Integridade.h"
#include "core/Mensagens.h"
#include "core/Validacoes.h"
#include "tax_engine/AuxiliaresDam.h"

#include <QTableView>

namespace {

// Takes the box's main value and returns a date only when ValidaData accepts it, so a blank or
// malformed box gives no date; callers turn that into a null QDate with value_or(QDate()).
std::optional<QDate> dataDe(const QLineEdit* caixa) {
    const QString t = ValorPrincipal(caixa);
    return ValidaData(t) ? LeData(t) : std::nullopt;
}

}  // namespace

// ---- the stored lines and instalments on the screen

void FrmDamAvulso::AtualizaReceitas() {
    Recordset linhas;
    // somaLinhas fills linhas with the stored revenue lines of the DAM shown in CboCodigo and
    // returns their sum, so the grid and the total come from the same read.
    totalLinhas_ = somaLinhas(ui->CboCodigo->currentText(), &linhas);
    // Each refresh rebuilds the total from the main revenue's value: the
    // lines are never added twice.
    totalARecolher_ = valorPrincipal_ + totalLinhas_;
    MostraNaGrade(ui->DataGReceitas, linhas);
}

// Each column pairs a field of the recordset with its header; the valor columns are shown as
// values, and the Parcela column goes through NomeDaParcela.
void FrmDamAvulso::preparaGrades() {
    using C = ModeloGrade::Coluna;
    PreparaGrade(ui->DataGReceitas, {C{QStringLiteral("Receita"), QStringLiteral("Receita")},
                                     C{QStringLiteral("DescReceita"), QStringLiteral("Descrição")},
                                     ModeloGrade::valor(QStringLiteral("Valor"), QStringLiteral("Valor")),
                                     C{QStringLiteral("Desc_Base_Calculo"), QStringLiteral("Base de Cálculo")},
                                     ModeloGrade::valor(QStringLiteral("Base_De_Calculo"), QStringLiteral("Valor Base")),
                                     ModeloGrade::valor(QStringLiteral("Aliquota_Base_Calculo"), QStringLiteral("Alíquota"))});
    PreparaGrade(ui->DbgParcelas,
                 {ModeloGrade::comFormato(QStringLiteral("Parcela"), QStringLiteral("Parcela"), NomeDaParcela),
                  ModeloGrade::valor(QStringLiteral("Valor"), QStringLiteral("Valor")),
                  C{QStringLiteral("Vencimento"), QStringLiteral("Vencimento")},
                  C{QStringLiteral("Data_Para_Pagamento"), QStringLiteral("Data p/ Pagto")},
                  ModeloGrade::valor(QStringLiteral("Valor_pago"), QStringLiteral("Valor Pago")),
                  ModeloGrade::valor(QStringLiteral("Aliquota_Multa"), QStringLiteral("Multa %")),
                  ModeloGrade::valor(QStringLiteral("Valor_Multa"), QStringLiteral("Multa")),
                  ModeloGrade::valor(QStringLiteral("Aliquota_Juros"), QStringLiteral("Juros %")),
                  ModeloGrade::valor(QStringLiteral("Valor_Juros"), QStringLiteral("Juros")),
                  ModeloGrade::valor(QStringLiteral("Valor_Atualizacao_Monetaria"), QStringLiteral("Atualização")),
                  ModeloGrade::valor(QStringLiteral("Total_Descontos"), QStringLiteral("Descontos")),
                  C{QStringLiteral("Aviso"), QStringLiteral("Aviso")},
                  C{QStringLiteral("Data_Pagamento"), QStringLiteral("Pagamento")},
                  C{QStringLiteral("ValidoParaPagto"), QStringLiteral("Válida")},
                  C{QStringLiteral("Emissao"), QStringLiteral("Emissão")},
                  C{QStringLiteral("Processo_Divida_Ativa"), QStringLiteral("Processo Dívida")},
                  C{QStringLiteral("Data_Inscricao_Divida"), QStringLiteral("Inscrição")},
                  C{QStringLiteral("CDAM"), QStringLiteral("Certidão")}});
}

void FrmDamAvulso::AtualizaParcelas() {
    // The instalments are read again from the stored DAM, so the grid and the labels below show
    // what was written, not what is typed.
    const Recordset rs = LeParcelasDam(ui->CboCodigo->currentText());
    MostraNaGrade(ui->DbgParcelas, rs);
    const SomasParcelas s = SomaParcelas(rs);
    // This flag is read by exclui, which refuses to delete, and aposGravar copies it into
    // alteraComParcelaPaga_, which makes GravaDam keep the instalments as they are.
    existeParcelaPaga_ = s.existeParcelaPaga;
    // The instalment list is only replaced when rows exist; with none, the combo keeps whatever
    // list it had.
    if (rs.recordCount() > 0) {
        ui->CboParcelas->clear();
        ui->CboParcelas->addItems(s.parcelas);
        // No instalment is preselected and the edit text is cleared, so the date editor starts
        // empty until one is picked or typed.
        ui->CboParcelas->setCurrentIndex(-1);
        ui->CboParcelas->clearEditText();
    }
    // descontos_ keeps the summed discounts for the rest of the form; the same sums fill the
    // labels, and the total goes into both value labels.
    descontos_ = s.descontos;
    ui->LblValor_Base->setText(FormataValor(s.principal));
    ui->LblValor_Multa->setText(FormataValor(s.multa));
    ui->LblValor_Juros->setText(FormataValor(s.juros));
    ui->LblAtualizacao_Monetaria->setText(FormataValor(s.correcao));
    ui->LblValor_Desconto->setText(FormataValor(s.descontos));
    ui->lblValor->setText(FormataValor(s.total()));
    ui->LblValor2->setText(FormataValor(s.total()));
}

// ---- saving

bool FrmDamAvulso::validaTela() {
    // The instalments of the DAM are brought up to date from its reference
    // month: it is never saved without one.
    if (!ReferenciaValida(ui->CboMes->currentText(), ui->CboAno->currentText())) {
        // The checks run in order (reference, then dates, then numbers), and the first failure
        // focuses its box and stops the save.
        Mensagem(TextosDam::SemReferencia(), vbExclamation, windowTitle());
        foca(ui->CboMes);
        return false;
    }
    // The due date must be a valid date; the launch date and both period dates may also be left
    // blank.
    for (QLineEdit* caixa : {ui->MskDataVencimento, ui->MskData_Lancamento, ui->MskPeriodo_Inicial, ui->MskPeriodo_Final}) {
        const QString t = ValorPrincipal(caixa);
        if (ValidaData(t) || (caixa != ui->MskDataVencimento && DataEmBranco(t))) continue;
        Mensagem(QStringLiteral("Informe uma data válida!"), vbExclamation, windowTitle());
        foca(caixa);
        return false;
    }
    for (QLineEdit* caixa : {ui->MskBase_de_Calculo_1, ui->MskBase_de_Calculo_2, ui->MskBase_de_Calculo_3,
                             ui->MskQtde_Base_Calculo1, ui->MskQtde_Base_Calculo2, ui->MskQtde_Base_Calculo3,
                             ui->MskAliquotaBaseCalc1, ui->MskAliquotaBaseCalc2, ui->MskAliquotaBaseCalc3,
                             ui->Msk_Perc_Red_BC}) {
        // A blank number box passes; any other text must be readable by Decimal::leDigitado.
        if (caixa->text().trimmed().isEmpty() || Decimal::leDigitado(caixa->text())) continue;
        Mensagem(QStringLiteral("Informe um valor válido!"), vbExclamation, windowTitle());
        foca(caixa);
        return false;
    }
    return true;
}

// The DAM comes to nothing: the first calculation base that lacks what
// makes it count is named (Calcula: a value above 0 and a quantity or a
// rate above 0), or the total when every base has them (a reduction that
// takes it all).
void FrmDamAvulso::recusaSemValor() {
    const std::array<QLineEdit*, 3> bases{ui->MskBase_de_Calculo_1, ui->MskBase_de_Calculo_2, ui->MskBase_de_Calculo_3};
    const std::array<QLineEdit*, 3> quantidades{ui->MskQtde_Base_Calculo1, ui->MskQtde_Base_Calculo2,
                                                ui->MskQtde_Base_Calculo3};
    const std::array<QLineEdit*, 3> aliquotas{ui->MskAliquotaBaseCalc1, ui->MskAliquotaBaseCalc2, ui->MskAliquotaBaseCalc3};
    // A box whose text can't be read counts as 0, so it is never above zero.
    const auto acima = [](const QLineEdit* c) { return Decimal::leDigitado(c->text()).value_or(Decimal()) > Decimal(0); };
    QString texto = TextosDam::SemValor();
    QLineEdit* caixa = ui->MskBase_de_Calculo_1;
    // comValor is the index of the first base whose value is above zero; later bases are not
    // looked at. Example: base 1 blank and base 2 at 100 with quantity 0 and rate 0 gives comValor
    // 1, and the message names base 2 and focuses its quantity.
    int comValor = -1;
    for (int i = 0; i < 3 && comValor < 0; ++i)
        if (acima(bases[i])) comValor = i;
    // With no base above zero, base 1 is named and the focus stays on its value box.
    if (comValor < 0) {
        texto += QStringLiteral("\rInforme o Valor Base e a Qtde. ou a Alíquota da base de cálculo 1.");
    } else if (!acima(quantidades[comValor]) && !acima(aliquotas[comValor])) {
        texto += QStringLiteral("\rInforme a Qtde. ou a Alíquota da base de cálculo %1.").arg(comValor + 1);
        caixa = quantidades[comValor];
    }
    Mensagem(texto, vbExclamation, windowTitle());
    foca(caixa);
}

DocumentoDam FrmDamAvulso::documentoDaTela(int quantidade, const QVector<QDate>& vencimentos) const {
    DocumentoDam d;
    d.nomeForm = objectName();
    CabecalhoDam& c = d.cabecalho;
    // A new DAM goes out with an empty number; only an alteration carries the number typed in
    // CboCodigo.
    c.dam = modoEdicao() == ModoEdicao::Alteracao ? ui->CboCodigo->currentText().trimmed() : QString();
    c.contribuinte = ui->CboContribuinte->currentText();
    c.imovel = ui->CboImovel->currentText();
    c.exercicio = ExercicioAtual;
    // The revenue code is the first three characters of the combo, which may show
    // "code-description".
    c.receita = ui->CboCodReceita->currentText().left(3);
    c.mesRef = ui->CboMes->currentText();
    c.anoRef = ui->CboAno->currentText();
    c.qtdParcelas = quantidade;
    // This is the total without the expediente fee; GravaDam replaces it with the total that
    // includes the fee.
    c.valor = totalARecolher_;
    c.diaVencimento = ui->MskDiaVencto->text().trimmed();
    // A blank or invalid launch or period date is sent as a null QDate.
    c.dataLancamento = dataDe(ui->MskData_Lancamento).value_or(QDate());
    c.periodoInicial = dataDe(ui->MskPeriodo_Inicial).value_or(QDate());
    c.periodoFinal = dataDe(ui->MskPeriodo_Final).value_or(QDate());
    const std::array<QComboBox*, 3> descricoes{ui->CboDescBase1, ui->CboDescBase2, ui->CboDescBase3};
    const std::array<QLineEdit*, 3> bases{ui->MskBase_de_Calculo_1, ui->MskBase_de_Calculo_2, ui->MskBase_de_Calculo_3};
    const std::array<QLineEdit*, 3> aliquotas{ui->MskAliquotaBaseCalc1, ui->MskAliquotaBaseCalc2, ui->MskAliquotaBaseCalc3};
    const std::array<QLineEdit*, 3> quantidades{ui->MskQtde_Base_Calculo1, ui->MskQtde_Base_Calculo2,
                                                ui->MskQtde_Base_Calculo3};
    // Each of the three bases takes its value, description, rate and quantity; any text that can't
    // be read becomes a zero Decimal.
    for (int i = 0; i < 3; ++i)
        c.bases[i] = {Decimal::leDigitado(bases[i]->text()).value_or(Decimal()), descricoes[i]->currentText(),
                      Decimal::leDigitado(aliquotas[i]->text()).value_or(Decimal()), Decimal::leDigitado(quantidades[i]->text()).value_or(Decimal())};
    c.percRedBaseCalculo = Decimal::leDigitado(ui->Msk_Perc_Red_BC->text()).value_or(Decimal());
    c.observacao = ui->TxtObservacao->text();
    // The inclusion date is the one shown on the label, or today when the label holds no readable
    // date.
    c.dataInclusao = LeData(ui->lblData_Inclusao->text()).value_or(QDate::currentDate());
    c.usuarioInclusao = ui->lblUsuario_Inclusao->text();
    c.usuarioAlteracao = CodUsuario;
    c.dataVencimento = dataDe(ui->MskDataVencimento).value_or(QDate());
    // vencimentos is empty unless GravaDam asked for the due dates; the reference year serves as
    // both the exercise and the quotation year, and the month as the quotation month.
    d.parcelas.vencimentos = vencimentos;
    d.parcelas.exercicio = ui->CboAno->currentText();
    d.parcelas.mesCotacao = ui->CboMes->currentText();
    d.parcelas.anoCotacao = ui->CboAno->currentText();
    d.parcelas.usuarioAlteracao = ui->lblUsuario_Inclusao->text().left(11);
    // Instalments are split with any rounding difference put on the last one.
    d.parcelas.rateio = RateioParcelas::DiferencaNaUltima;
    d.parcelas.aPagarPelaCota = true;
    return d;
}

void FrmDamAvulso::mostraRecusa(const ResultadoDam& r, const QString& titulo) {
    switch (r.motivo) {
    // A database error is shown with its number and description rather than with r.mensagem.
    case MotivoDam::ErroBanco: MostraErroBanco(r.erro.numero, r.erro.descricao); break;
    // An invalid revenue is shown as critical, without the given title.
    case MotivoDam::ReceitaInvalida: Mensagem(r.mensagem, vbCritical); break;
    case MotivoDam::SemDireito:
    case MotivoDam::Pago:
        // For these two reasons an empty message means nothing is shown at all.
        if (!r.mensagem.isEmpty()) Mensagem(r.mensagem, vbInformation, titulo);
        break;
    // Every other reason shows its message as a warning under the given title.
    default: Mensagem(r.mensagem, vbExclamation, titulo); break;
    }
}

bool FrmDamAvulso::GravaDam() {
    SuspendeFoco guarda;
    const ModoEdicao modo = modoEdicao();
    const bool inclui = modo == ModoEdicao::Inclusao;
    // Only inclusion and alteration save; any other mode returns false without a message.
    if (!inclui && modo != ModoEdicao::Alteracao) return false;
    QString receita = ui->CboCodReceita->currentText().left(3);
    // The first three characters must be a numeric code before anything else is looked at.
    if (!CodigoNumerico(receita.trimmed())) {
        Mensagem(TextosDam::ReceitaInvalida(), vbCritical);
        return false;
    }
    // A revenue put into its box without the box being left for a field
    // (picked from its list with the mouse, or typed, and then a button) is
    // taken now, as leaving the box takes it: the reference, the bases and
    // the instalments it sets come before the save, and its refusals stop it.
    if (receita.trimmed() != receitaAceita_) {
        if (!aceitaReceitaPrincipal()) return false;
        // Accepting the revenue can change the combo, so the code is read again.
        receita = ui->CboCodReceita->currentText().left(3);
    }
    // totalARecolher_ is recomputed before the permission check and before the total is used
    // below.
    CalcTotalARecolher();
    // The permission asked for depends on the mode and is looked up by the form's name; a refusal
    // names the operator.
    if (inclui ? !PermiteIncluir(objectName()) : !PermiteAlterar(objectName())) {
        Mensagem(NomeOperador + '\r' + (inclui ? TextosDam::SemAlcadaInclusao() : TextosDam::SemAlcadaAlteracao()),
                 vbInformation, windowTitle());
        return false;
    }
    if (!validaTela()) return false;

    // The expediente fee of a new DAM is one of its lines, in its total.
    LinhaReceitaDam taxa;
    // The fee is added only to a new DAM, only when its box is checked and a fee revenue is set,
    // and never when that revenue is the main one, which would put the same revenue on the DAM
    // twice.
    const bool comTaxa = inclui && ui->ChkTxaExpediente->isChecked() && !ReceitaExpediente.isEmpty() &&
                         ReceitaExpediente != receita;
    if (comTaxa) {
        taxa.receita = ReceitaExpediente;
        // The fee is worked out for its own revenue with a zero base, quantity and rate.
        taxa.valor = calculaTributo(ReceitaExpediente, Decimal(0), Decimal(0), Decimal(0));
        taxa.descricaoBase = QStringLiteral("UFM ATUAL");
    }
    const Decimal total = totalARecolher_ + (comTaxa ? taxa.valor : Decimal(0));
    // The total rounded to two places must be above zero. Example: a total of 0.004 rounds to 0.00
    // and is refused through recusaSemValor.
    if (!(total.arredonda(2) > Decimal(0))) {
        recusaSemValor();
        return false;
    }

    const QString textoQtd = ui->MskQtd_Parcelas->text().trimmed();
    // A blank box means one instalment; text that isn't a number gives 0 from toInt and is refused
    // as below 1.
    int quantidade = textoQtd.isEmpty() ? 1 : textoQtd.toInt();
    // Above LimiteParcelas the message names the limit; below 1 it is the plain quantity message.
    if (quantidade < 1 || quantidade > LimiteParcelas()) {
        Mensagem(quantidade < 1 ? TextosDam::QuantidadeParcelas() : TextoQuantidadeParcelasAcimaDoLimite(LimiteParcelas()),
                 vbExclamation);
        foca(ui->MskQtd_Parcelas);
        return false;
    }
    // The instalment count goes through AjustaParcelasAoMinimo with the total and valorUfm_ before
    // any question about dates is asked.
    AjustaParcelasAoMinimo(quantidade, total, valorUfm_, ui->MskQtd_Parcelas, windowTitle());

    // Every question is asked before anything is written.
    AlteracaoParcelas acao = AlteracaoParcelas::Refaz;
    // An alteration of a DAM that had a paid instalment when it was last read keeps its
    // instalments: no question is asked and no due dates are requested.
    const bool mantemParcelas = !inclui && alteraComParcelaPaga_;
    // The question is only asked when altering a DAM of more than one instalment. Yes redoes the
    // dates and values, and No keeps the dates and divides the values again. A new DAM or a single
    // instalment stays on Refaz.
    if (!inclui && !mantemParcelas && quantidade > 1) {
        const int resposta =
            Mensagem(QStringLiteral("Não houve pagamento.\rDeseja alterar as datas e valores das parcelas?"),
                     vbYesNo | vbQuestion, QStringLiteral("Alteração de dados"));
        acao = resposta == vbYes ? AlteracaoParcelas::Refaz : AlteracaoParcelas::Redivide;
    }
    QVector<QDate> vencimentos;
    // Due dates are asked only when more than one instalment is being made anew; otherwise
    // vencimentos stays empty.
    if (quantidade > 1 && !mantemParcelas && acao == AlteracaoParcelas::Refaz) {
        ChamadaVencimentos chamada;
        // The request carries the count, the due-date group, the reference year, the due date and
        // the day of the month, as shown on the screen.
        chamada.pedido = PedidoVencimentosDiaDoMes(quantidade, ValorPrincipal(ui->LblGrupoVencto), ValorPrincipal(ui->CboAno),
                                                   ValorPrincipal(ui->MskDataVencimento), ValorPrincipal(ui->MskDiaVencto));
        const auto datas = PedeVencimentos(chamada);
        if (!datas) return false;  // the due dates were not confirmed: nothing is written
        vencimentos = *datas;
    }

    // A DAM is launched on the day it was entered when the launch date was
    // never filled (it is filled when the reference year is left).
    if (DataEmBranco(ValorPrincipal(ui->MskData_Lancamento)))
        ui->MskData_Lancamento->setText(
            FormataData(LeData(ui->lblData_Inclusao->text()).value_or(QDate::currentDate())));
    // The document is built from the screen after the launch date is settled, then given the total
    // with the fee and the fee as one of its lines.
    DocumentoDam documento = documentoDaTela(quantidade, vencimentos);
    documento.cabecalho.valor = total;
    if (comTaxa) documento.receitas << taxa;
    // The buttons are set for the mode before the write, and the failure path below puts them
    // back.
    AcertaBotoesSituacao(this, modo);
    // Alteration passes acao, so the writer knows whether to redo or only re-divide the
    // instalments.
    const ResultadoDam r = inclui ? IncluiDam(documento) : AlteraDam(documento, acao);
    if (!r.sucesso) {
        // Nothing was written: the screen stays as typed, in its mode.
        mostraRecusa(r, windowTitle());
        // Print is enabled again only for an existing DAM, which already has a number to print.
        AcertaBotoes(this, QStringLiteral("Novo"));
        if (!inclui) ui->CmdPrint->setEnabled(true);
        return false;
    }
    aposGravar(r);
    return true;
}

void FrmDamAvulso::aposGravar(const ResultadoDam& r) {
    // The code list is refreshed before the returned number is put in the combo, so a newly
    // included number can be found in it.
    PopulaCodDuam();
    ui->CboCodigo->setEditText(r.dam);
    // The form moves to alteration with the number locked, so a second save on this screen alters
    // this DAM instead of including another.
    ui->CboCodigo->setEnabled(false);
    defineModoEdicao(ModoEdicao::Alteracao);
    // The fee box is hidden because the fee only applies when a DAM is included.
    ui->ChkTxaExpediente->hide();
    ui->LblUsuario_Alteracao->setText(CodUsuario);
    ui->LblData_Ultima_Alteracao->setText(FormataData(QDate::currentDate()));
    // The total, the lines and the instalments are read again in this order, and the paid flag is
    // copied only after AtualizaParcelas has set it.
    CalcTotalARecolher();
    AtualizaReceitas();
    AtualizaParcelas();
    alteraComParcelaPaga_ = existeParcelaPaga_;
    // The instalment tab opens once the DAM exists.
    ui->SStabDam->setTabEnabled(1, true);
    AcertaBotoes(this, QStringLiteral("Novo"));
    ui->CmdPrint->setEnabled(true);
    ui->CmdExclui->setEnabled(true);
    // Warnings are shown in the order returned; the one asking to alter the remaining instalments
    // first switches to the instalment tab.
    for (const Aviso& aviso : r.avisos.lista()) {
        if (aviso.texto == TextosDam::AltereParcelasRestantes()) ui->SStabDam->setCurrentIndex(1);
        Mensagem(aviso.texto, aviso.estilo, aviso.titulo);
    }
}

void FrmDamAvulso::exclui() {
    SuspendeFoco guarda;
    const QString dam = ui->CboCodigo->currentText().trimmed();
    // With no number nothing happens. After that the checks run in a fixed order (judicial, paid
    // instalment, permission, integrity) before the confirmation is asked.
    if (dam.isEmpty()) return;
    if (ChecaLivroTombo(dam)) {
        Mensagem(TextosDam::Ajuizado(), vbExclamation, windowTitle());
        return;
    }
    if (existeParcelaPaga_) {
        Mensagem(TextosDam::ExistePagamento(), vbInformation, windowTitle());
        return;
    }
    if (!PermiteExcluir(objectName())) {
        Mensagem(NomeOperador + '\r' + TextosDam::SemAlcadaExclusao(), vbInformation, windowTitle());
        return;
    }
    // VerificaIntegridade is given the table and the DAM key; a false result stops the deletion
    // before the confirmation.
    if (!VerificaIntegridade(NomeTabela(), {{QStringLiteral("DAM"), ValorSql::texto(dam)}})) return;
    const int resposta = Mensagem(QStringLiteral("Confirma a exclusão?"), vbYesNo | vbQuestion,
                                  QStringLiteral("Cuidado com a Exclusão de Registros!"));
    if (resposta != vbYes) return;
    const ModoEdicao modo = modoEdicao();
    // The mode is Exclusao while the writer runs and goes back to what it was if the deletion
    // fails.
    defineModoEdicao(ModoEdicao::Exclusao);
    const ResultadoDam r = ExcluiDam(dam, objectName());
    if (!r.sucesso) {
        defineModoEdicao(modo);
        mostraRecusa(r, windowTitle());
        return;
    }
    // After a deletion the screen is cleared, the number list is read again and the focus goes
    // back to the number.
    LimpaCampos(this);
    PopulaCodDuam();
    focaNumero();
}

void FrmDamAvulso::receitas() {
    // The lines tab needs a DAM number in the combo.
    if (ui->CboCodigo->currentText().trimmed().isEmpty()) return;
    // A new DAM is saved first: its lines hang on its number.
    if (modoEdicao() == ModoEdicao::Inclusao && !GravaDam()) return;
    // The lines tab is opened and both frames enabled, with CmdReceitas disabled while the lines
    // are edited.
    ui->SStabDam->setTabEnabled(0, true);
    ui->SStabDam->setCurrentIndex(0);
    HabilitaMoldura(ui->FreReceitas, true);
    HabilitaMoldura(ui->FreParcelas, true);
    ui->CmdReceitas->setEnabled(false);
    foca(ui->CboCodigoReceita);
}

// "&Parcelas": the instalments are written with the DAM they belong to,
// so the DAM is saved (a new one, or an alteration that makes or splits
// its instalments again) and its instalments shown.
void FrmDamAvulso::geraParcelas() {
    // Nothing is done without a number; CmdReceitas is disabled before the save, and this method
    // does not enable it again.
    if (ui->CboCodigo->currentText().trimmed().isEmpty()) return;
    ui->CmdReceitas->setEnabled(false);
    if (!GravaDam()) return;
    // The instalment tab is enabled only after a successful save.
    ui->SStabDam->setTabEnabled(1, true);
}

void FrmDamAvulso::imprime() {
    const QString dam = ui->CboCodigo->currentText().trimmed();
    // Only a numeric DAM number is printed; anything else returns silently.
    if (!CodigoNumerico(dam)) return;
    // A DAM found by ChecaLivroTombo is printed only after a Yes.
    if (ChecaLivroTombo(dam) &&
        Mensagem(QStringLiteral("Atenção, DAM Ajuizado\rDeseja imprimir assim mesmo?"), vbYesNo | vbQuestion,
                 windowTitle()) != vbYes)
        return;
    ChamadaImpressaoDam chamada;
    chamada.dam = ui->CboCodigo->currentText();
    chamada.observacao = ValorPrincipal(ui->TxtObservacao);
    Abre(DialogoImpressaoDam, chamada, windowTitle());
    // The instalment grid and the totals are read again after the print dialog call.
    AtualizaParcelas();
}

// ---- the revenue lines

void FrmDamAvulso::habBotoesReceita(bool habilita) {
    // All six buttons of the lines tab are switched together.
    for (QWidget* b : {ui->CmdIncluiRec, ui->CmdGravaRec, ui->CmdAlteraRec, ui->CmdRemoveRec, ui->CmdReceitas,
                       ui->CmdGeraParcela})
        b->setEnabled(habilita);
}

// The flags go in the order include, alter, save, remove. While entering the line, all four are
// off. A code with no stored line enables only include, a stored line enables alter and remove,
// and editing enables only save.
void FrmDamAvulso::habMenuReceitas(bool inclui, bool altera, bool grava, bool remove) {
    ui->CmdAlteraRec->setEnabled(altera);
    ui->CmdIncluiRec->setEnabled(inclui);
    ui->CmdGravaRec->setEnabled(grava);
    ui->CmdRemoveRec->setEnabled(remove);
}

void FrmDamAvulso::entraLinhaReceita() {
    ui->SStabDam->setCurrentIndex(0);
    habMenuReceitas(false, false, false, false);
}

void FrmDamAvulso::saiLinhaReceita(QWidget* novoFoco) {
    SuspendeFoco guarda;
    QComboBox* c = ui->CboCodigoReceita;
    RealcaCombo(c, false);
    // A code whose first three characters aren't numeric ends here without any lookup.
    if (!CodigoNumerico(c->currentText().left(3))) return;
    // A code shorter than three characters is formatted with the "000" pattern before the focus
    // test.
    if (c->currentText().trimmed().size() < 3) c->setEditText(FormataNumero(c->currentText().trimmed(), QStringLiteral("000")));
    // While the focus stays in the combo or one of its children, the lookup waits until the focus
    // really leaves.
    if (novoFoco == c || (novoFoco && c->isAncestorOf(novoFoco))) return;
    const QString codigo = c->currentText().left(3);
    const auto r = LeReceita(codigo);
    // An unknown revenue keeps the focus in the combo.
    if (!r) {
        Mensagem(QStringLiteral("Receita não cadastrada"), vbExclamation);
        c->setFocus();
        return;
    }
    // The main revenue of the DAM can't be a line; the combo is cleared and keeps the focus.
    if (codigo == ui->CboCodReceita->currentText().trimmed().left(3)) {
        Mensagem(QStringLiteral("A receita principal deve ser alterada na janela principal"), vbExclamation);
        c->clearEditText();
        c->setFocus();
        return;
    }
    // A bare three-character code is shown as "code-description"; left(3) still reads the code
    // from it.
    if (c->currentText().trimmed().size() == 3) c->setEditText(r->receita + '-' + r->descricao);
    // linhaReceita_ holds the stored line of this DAM and revenue, if any; alteraLinha reads it
    // again later.
    linhaReceita_ = LeConsulta(QStringLiteral("select * from TbReceitasDam where DAM = ") +
                               Aspas(ui->CboCodigo->currentText()) + QStringLiteral(" and Receita = ") + Aspas(codigo));
    // The revenue's default base description is shown whether or not a line is stored.
    if (r->baseDeCalculo) ui->CboDBase->setEditText(*r->baseDeCalculo);
    // With no stored line, the revenue's default rate is offered and only include is enabled.
    if (linhaReceita_.vazio()) {
        if (r->aliquotaPadrao) ui->MskAliq->setText(FormataValor(*r->aliquotaPadrao));
        habMenuReceitas(true, false, false, false);
        ui->CmdIncluiRec->setFocus();
        return;
    }
    // Only columns that aren't null overwrite the boxes; the reduction is shown with four
    // decimals.
    if (!linhaReceita_.nulo(QStringLiteral("Base_de_Calculo")))
        ui->MskVlBase->setText(FormataValor(linhaReceita_.decimal(QStringLiteral("Base_de_Calculo"))));
    if (!linhaReceita_.nulo(QStringLiteral("Aliquota_Base_Calculo")))
        ui->MskAliq->setText(FormataValor(linhaReceita_.decimal(QStringLiteral("Aliquota_Base_Calculo"))));
    if (!linhaReceita_.nulo(QStringLiteral("PercRedBaseCalculo")))
        ui->MskPercReduBaseCalc->setText(FormataValor(linhaReceita_.decimal(QStringLiteral("PercRedBaseCalculo")), 4));
    habMenuReceitas(false, true, false, true);
    ui->CmdAlteraRec->setFocus();
}

void FrmDamAvulso::calcTotalReceitas() {
    // calculando_ is true only while boxes are filled here or cleared in gravaLinha, and a call
    // arriving then returns at once.
    if (calculando_) return;
    QLineEdit* base = ui->MskVlBase;
    QLineEdit* aliquota = ui->MskAliq;
    QLineEdit* quantidade = ui->MskQtdR;
    QLineEdit* reducao = ui->MskPercReduBaseCalc;
    // With no revenue and the other three boxes empty, nothing is filled or computed.
    if (ui->CboCodigoReceita->currentText().isEmpty() && quantidade->text().isEmpty() && aliquota->text().isEmpty() &&
        base->text().isEmpty())
        return;
    calculando_ = true;
    // Blank boxes become "0,00" so that every value below can be read.
    for (QLineEdit* c : {base, aliquota, quantidade, reducao})
        if (c->text().trimmed().isEmpty()) c->setText(QStringLiteral("0,00"));
    calculando_ = false;
    const QString receita = ui->CboCodigoReceita->currentText().left(3);
    if (!CodigoNumerico(receita)) return;
    Decimal valorBase = Decimal::leDigitado(base->text()).value_or(Decimal());
    const Decimal percentual = Decimal::leDigitado(reducao->text()).value_or(Decimal());
    // The reduction is a percentage of the base. Example: base 200 with 10 gives 200 - 200 × 10 /
    // 100 = 180.
    if (percentual > Decimal(0)) valorBase = valorBase - valorBase * percentual / Decimal(100);
    // The result is kept in valorLinhaReceita_, and gravaLinha writes this last computed value
    // without computing it again.
    valorLinhaReceita_ =
        calculaTributo(receita, valorBase, Decimal::leDigitado(quantidade->text()).value_or(Decimal()), Decimal::leDigitado(aliquota->text()).value_or(Decimal()));
}

// Only save stays enabled, and the focus goes to the rate.
void FrmDamAvulso::incluiLinha() {
    modoEdicaoReceita_ = ModoEdicao::Inclusao;
    habMenuReceitas(false, false, true, false);
    foca(ui->MskAliq);
}

void FrmDamAvulso::alteraLinha() {
    modoEdicaoReceita_ = ModoEdicao::Alteracao;
    // The stored line fills the rate, the description, the quantity and the base; null columns
    // leave their box as it is. The reduction is not read again here.
    if (!linhaReceita_.vazio()) {
        linhaReceita_.moveFirst();
        auto valor = [this](QLineEdit* caixa, const char* coluna) {
            const QString c = QString::fromLatin1(coluna);
            if (!linhaReceita_.nulo(c)) caixa->setText(FormataValor(linhaReceita_.decimal(c)));
        };
        valor(ui->MskAliq, "Aliquota_Base_Calculo");
        if (!linhaReceita_.nulo(QStringLiteral("Desc_Base_Calculo")))
            ui->CboDBase->setEditText(linhaReceita_.texto(QStringLiteral("Desc_Base_Calculo")));
        valor(ui->MskQtdR, "Qtde_Base_Calculo");
        valor(ui->MskVlBase, "Base_de_Calculo");
    }
    habMenuReceitas(false, false, true, false);
    foca(ui->MskAliq);
}

void FrmDamAvulso::gravaLinha() {
    SuspendeFoco guarda;
    // A blank box passes; any other text must be readable as a number.
    for (QLineEdit* caixa : {ui->MskVlBase, ui->MskAliq, ui->MskQtdR, ui->MskPercReduBaseCalc}) {
        if (caixa->text().trimmed().isEmpty() || Decimal::leDigitado(caixa->text())) continue;
        Mensagem(QStringLiteral("Informe um valor válido!"), vbExclamation, windowTitle());
        foca(caixa);
        return;
    }
    // The menu is switched off before the write and stays off until the next line is entered.
    habMenuReceitas(false, false, false, false);
    LinhaReceitaDam linha;
    linha.receita = ui->CboCodigoReceita->currentText().left(3);
    // The value is the one from the last calcTotalReceitas, not worked out from the boxes as they
    // stand.
    linha.valor = valorLinhaReceita_;
    linha.quantidade = Decimal::leDigitado(ui->MskQtdR->text()).value_or(Decimal());
    linha.aliquota = Decimal::leDigitado(ui->MskAliq->text()).value_or(Decimal());
    linha.base = Decimal::leDigitado(ui->MskVlBase->text()).value_or(Decimal());
    linha.descricaoBase = ui->CboDBase->currentText();
    linha.percReducao = Decimal::leDigitado(ui->MskPercReduBaseCalc->text()).value_or(Decimal());
    const bool inclui = modoEdicaoReceita_ == ModoEdicao::Inclusao;
    // Inclusion or alteration of the line follows modoEdicaoReceita_, as set by incluiLinha or
    // alteraLinha.
    const ResultadoDam r = GravaReceitaDam(ui->CboCodigo->currentText(), linha, modoEdicaoReceita_, objectName());
    // A refusal is shown, but the screen is still refreshed from what is stored.
    if (!r.sucesso)
        mostraRecusa(r, inclui ? QStringLiteral("Inclusão de Registro") : QStringLiteral("Alteração de Registro"));
    // Both the lines and the instalments are read again, since a line changes the total that the
    // instalments come from.
    AtualizaReceitas();
    AtualizaParcelas();
    // The boxes are cleared under calculando_ so calcTotalReceitas does not refill them; the
    // reduction box keeps its text.
    calculando_ = true;
    for (QWidget* c : {static_cast<QWidget*>(ui->MskAliq), static_cast<QWidget*>(ui->CboDBase),
                       static_cast<QWidget*>(ui->MskQtdR), static_cast<QWidget*>(ui->MskVlBase)})
        AtribuiValor(c, QString());
    calculando_ = false;
    ui->CmdReceitas->setEnabled(true);
    ui->CmdGrava->setEnabled(true);
    ui->CmdReceitas->setFocus();
}

void FrmDamAvulso::removeLinha() {
    // Without delete permission nothing is asked; the code is only cleared.
    habMenuReceitas(false, false, false, false);
    if (PermiteExcluir(objectName())) {
        // Answering No returns before the code is cleared.
        if (Mensagem(QStringLiteral("Confirma a exclusão desta receita"), vbYesNo | vbQuestion, windowTitle()) != vbYes)
            return;
        const ResultadoDam r = ExcluiReceitaDam(ui->CboCodigo->currentText(),
                                                ui->CboCodigoReceita->currentText().left(3), objectName());
        if (!r.sucesso) mostraRecusa(r, windowTitle());
        // Only the lines and the total are read again here; the instalment grid isn't.
        AtualizaReceitas();
    }
    ui->CboCodigoReceita->clearEditText();
}

// ---- the dates of single instalments

void FrmDamAvulso::habMenuParcelas(bool inclui, bool altera, bool grava, bool remove) {
    // CmdAtualiza follows the alter flag.
    ui->CmdAlteraParcela->setEnabled(altera);
    ui->CmdAtualiza->setEnabled(altera);
    ui->CmdIncluiParcela->setEnabled(inclui);
    ui->CmdGravaParcela->setEnabled(grava);
    ui->CmdRemoveParcela->setEnabled(remove);
}

void FrmDamAvulso::entraParcela() {
    ui->SStabDam->setCurrentIndex(1);
    habMenuParcelas(false, false, false, false);
}

void FrmDamAvulso::saiParcela(QWidget* novoFoco) {
    SuspendeFoco guarda;
    QComboBox* c = ui->CboParcelas;
    RealcaCombo(c, false);
    // A blank instalment ends here without any lookup.
    if (c->currentText().trimmed().isEmpty()) return;
    // The number is formatted with the "00" pattern before the focus test, and looked up only once
    // the focus leaves the combo.
    c->setEditText(FormataNumero(c->currentText().trimmed(), QStringLiteral("00")));
    if (novoFoco == c || (novoFoco && c->isAncestorOf(novoFoco))) return;
    // "ÚNICA" in any case becomes "00" before the lookup.
    if (c->currentText().compare(QStringLiteral("ÚNICA"), Qt::CaseInsensitive) == 0) c->setEditText(QStringLiteral("00"));
    // parcela_ holds the stored instalment of this DAM, if any; alteraParcela reads it again.
    parcela_ = LeConsulta(QStringLiteral("select * from TbParcelasDam where Dam = ") + Aspas(ui->CboCodigo->currentText()) +
                          QStringLiteral(" and Parcela = ") + Aspas(c->currentText()));
    // With no stored instalment only include is enabled; a stored one fills both dates and enables
    // alter and remove.
    if (parcela_.vazio()) {
        habMenuParcelas(true, false, false, false);
        ui->CmdIncluiParcela->setFocus();
        return;
    }
    AtribuiValor(ui->MskVenctoParc, parcela_.valor(QStringLiteral("Vencimento")));
    AtribuiValor(ui->MskDataPagParcela, parcela_.valor(QStringLiteral("Data_Para_Pagamento")));
    habMenuParcelas(false, true, false, true);
    ui->CmdAlteraParcela->setFocus();
}

void FrmDamAvulso::incluiParcela() {
    // The mode is set even when the combo is empty, and the method then returns with the menu
    // unchanged.
    modoEdicaoParcela_ = ModoEdicao::Inclusao;
    if (ui->CboParcelas->currentText().isEmpty()) return;
    habMenuParcelas(false, false, true, false);
    foca(ui->MskVenctoParc);
}

void FrmDamAvulso::alteraParcela() {
    // As in incluiParcela, the mode is set before the empty check.
    modoEdicaoParcela_ = ModoEdicao::Alteracao;
    if (ui->CboParcelas->currentText().isEmpty()) return;
    // The stored dates are put back in the boxes, undoing any edit made since the instalment was
    // found.
    if (!parcela_.vazio()) {
        parcela_.moveFirst();
        AtribuiValor(ui->MskVenctoParc, parcela_.valor(QStringLiteral("Vencimento")));
        AtribuiValor(ui->MskDataPagParcela, parcela_.valor(QStringLiteral("Data_Para_Pagamento")));
    }
    habMenuParcelas(false, false, true, false);
    ui->SStabDam->setCurrentIndex(1);
    foca(ui->MskVenctoParc);
}

void FrmDamAvulso::gravaParcela() {
    SuspendeFoco guarda;
    const QString parcela = ui->CboParcelas->currentText();
    // An empty instalment number writes nothing.
    if (parcela.isEmpty()) return;
    // A date that is not one is refused; an empty box writes no date.
    for (QLineEdit* caixa : {ui->MskVenctoParc, ui->MskDataPagParcela}) {
        const QString t = ValorPrincipal(caixa);
        if (DataEmBranco(t) || ValidaData(t)) continue;
        Mensagem(QStringLiteral("Informe uma data válida!"), vbExclamation, windowTitle());
        foca(caixa);
        return;
    }
    habMenuParcelas(false, false, false, false);
    // Blank dates go to the writer as null QDate values, and the mode comes from incluiParcela or
    // alteraParcela.
    const bool inclui = modoEdicaoParcela_ == ModoEdicao::Inclusao;
    const ResultadoDam r = GravaDatasParcela(ui->CboCodigo->currentText(), parcela,
                                             dataDe(ui->MskVenctoParc).value_or(QDate()),
                                             dataDe(ui->MskDataPagParcela).value_or(QDate()), modoEdicaoParcela_,
                                             objectName());
    // A refusal is shown, but the instalments are still read again from what is stored.
    if (!r.sucesso)
        mostraRecusa(r, inclui ? QStringLiteral("Inclusão de Registro") : QStringLiteral("Alteração de Registro"));
    AtualizaParcelas();
    // Both date boxes are cleared, and the focus goes back to the instalment number for the next
    // one.
    AtribuiValor(ui->MskVenctoParc, QString());
    AtribuiValor(ui->MskDataPagParcela, QString());
    ui->CmdReceitas->setEnabled(true);
    ui->CmdGrava->setEnabled(true);
    ui->CboParcelas->setFocus();
}

void FrmDamAvulso::removeParcela() {
    habMenuParcelas(false, false, false, false);
    // Without delete permission nothing is asked and the menu stays off.
    if (!PermiteExcluir(objectName())) return;
    const QString parcela = ui->CboParcelas->currentText();
    if (Mensagem(QStringLiteral("Confirma a exclusão da parcela ") + parcela, vbYesNo | vbQuestion, windowTitle()) != vbYes)
        return;
    // The instalment named in the combo is removed, and the grid and totals are read again whether
    // or not it succeeded.
    const ResultadoDam r = RemoveParcelaDam(ui->CboCodigo->currentText(), parcela, objectName());
    if (!r.sucesso) mostraRecusa(r, windowTitle());
    AtualizaParcelas();
}
