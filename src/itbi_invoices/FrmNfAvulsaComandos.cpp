// The invoice form's commands: loading an invoice, new, alteration,
// deletion, the save, clearing, going back, the searches, adding a taker,
// and printing the invoice and its DAM.
#include "FrmNfAvulsa.h"

#include "ui_FrmNfAvulsa.h"

#include "core/Ampulheta.h"
#include "core/Aparencia.h"
#include "core/Chamador.h"
#include "core/Conexao.h"
#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/EstadosForm.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Validacoes.h"
#include "dam/ApoioFormsDam.h"
#include "dam/ChamadaImpressaoDam.h"

#include <utility>
#include <QDir>
#include <QFileInfo>

namespace {

QString Negado(const QString& texto) { return NomeOperador + '\r' + texto; }

void Nega(const QString& texto) { Mensagem(Negado(texto), vbInformation, QStringLiteral("Alteração de Registro")); }

}  // namespace

// ---- loading

void FrmNfAvulsa::MontaTelaNF(const QString& numero) {
    // A number that is not stored sets inclusion mode with only New enabled, and fills emission
    // with today and validity with 60 days later. A stored one sets alteration mode, fills every
    // header field and the grid, then recomputes the totals. In both cases the entry fields and
    // the number box end disabled, so nothing can be typed until Edit or New is pressed.
    const std::optional<NotaAvulsa> n = LeNotaAvulsa(numero);
    defineModoEdicao(n ? ModoEdicao::Alteracao : ModoEdicao::Inclusao);
    CabecalhoGridItens();
    if (!n) {
        ui->CmdEdita->setEnabled(false);
        ui->CmdPrint->setEnabled(false);
        ui->CmdExclui->setEnabled(false);
        ui->CmdNovo->setEnabled(true);
        ui->CmdNovo->setFocus();
        ui->MskEmissao->setText(FormataData(QDate::currentDate()));
        ui->MskValidade->setText(FormataData(QDate::currentDate().addDays(60)));
    } else {
        ui->CmdExclui->setEnabled(true);
        ui->CmdEdita->setEnabled(true);
        ui->CmdPrint->setEnabled(true);
        ui->CmdNovo->setEnabled(false);
        // The call names cboCodigo, which keeps the number box out of the clearing, so the number
        // just looked up stays on screen.
        LimpaCampos(this, QStringLiteral("cboCodigo"));
        ui->MskEmissao->setText(FormataData(n->emissao));
        ui->MskValidade->setText(FormataData(n->validade));
        ui->CboContribuinte->setEditText(n->contribuinte);
        ui->CboTomador->setEditText(n->tomador);
        ui->CboNaturezaOperacao->setEditText(n->naturezaOperacao);
        ui->TxtObservacao->setText(n->observacao);
        ui->CboNumero_Banco->setEditText(n->banco);
        ui->TxtAgencia->setText(n->agencia);
        ui->TxtCC->setText(n->contaCorrente);
        ui->MskAliquota->setText(FormataValor(n->aliquota));
        ui->MskValorReducaoBase->setText(FormataValor(n->reducao));
        ui->TxtReducaoBase->setText(n->descReducao);
        ui->CboDam->setEditText(n->dam);
        ui->ChkCancelada->setChecked(n->cancelada);
        ui->CboMes->setEditText(n->mesRef);
        ui->CboAno->setEditText(n->anoRef);
        ui->mskVlINSS->setText(FormataValor(n->inss));
        ui->mskVlIRRF->setText(FormataValor(n->irrf));
        ui->txtPisPasepNit->setText(n->pisPasepNit);
        // No field shows the creation user and date, so they are kept here; notaDaTela copies them
        // back, and an alteration saves the values first stored.
        usuarioInclusao_ = n->usuarioInclusao;
        dataInclusao_ = n->dataInclusao;
        PopulaItensNF(n->itens);
        // Called after the items so that the base, total and ISS labels match the loaded lines. It
        // also fills a blank rate with 3,00 and an invalid reduction with 0,00.
        CalTotal();
    }
    habilitaEntrada(false);
    ui->cboCodigo->setEnabled(false);
}

// ---- commands

void FrmNfAvulsa::novo() {
    // The permission is checked before anything changes. On a refusal the form stays as it was.
    if (!PermiteIncluir(objectName())) {
        Nega(QStringLiteral("Você não tem permissão para inclusão nesta tabela."));
        return;
    }
    defineModoEdicao(ModoEdicao::Inclusao);
    LimpaCampos(this, QStringLiteral("cboCodigo"));
    CabecalhoGridItens();
    habilitaEntrada(true);
    AcertaBotoes(this, QStringLiteral("Novo"));
    ui->cboCodigo->setEnabled(false);
    const QDate hoje = QDate::currentDate();
    // These are cleared so a new invoice does not carry over the creation data of the invoice
    // shown before it.
    usuarioInclusao_.clear();
    dataInclusao_ = QDate();
    ui->MskEmissao->setText(FormataData(hoje));
    ui->MskValidade->setText(FormataData(hoje.addDays(60)));
    // The format "MM" always gives two digits, so a month below ten starts with a zero.
    ui->CboMes->setEditText(hoje.toString(QStringLiteral("MM")));
    ui->CboAno->setEditText(hoje.toString(QStringLiteral("yyyy")));
    ui->CboNaturezaOperacao->setEditText(QStringLiteral("Prestação de Serviços"));
    // The due date is what ProximoDiaUtil gives when it starts from tomorrow.
    ui->MskDataVencimento->setText(FormataData(ProximoDiaUtil(hoje.addDays(1), false)));
    HabilitaGrade(ui->MsfgItens, true);
    if (ui->MskEmissao->isEnabled()) ui->MskEmissao->setFocus();
}

void FrmNfAvulsa::altera() {
    defineModoEdicao(ModoEdicao::Alteracao);
    if (!PermiteAlterar(objectName())) {
        Nega(QStringLiteral("Você não tem permissão para alteração nesta tabela."));
        return;
    }
    // Alteration uses the same button state as a new invoice, which is the editing state.
    AcertaBotoes(this, QStringLiteral("Novo"));
    habilitaEntrada(true);
    ui->cboCodigo->setEnabled(false);
    if (ui->MskEmissao->isEnabled()) ui->MskEmissao->setFocus();
}

void FrmNfAvulsa::exclui() {
    if (!PermiteExcluir(objectName())) {
        Nega(QStringLiteral("Você não tem permissão para Excluir nesta tabela."));
        return;
    }
    // Deletion is sent through grava, so it passes the same checks and the same AutorizaGravacao
    // step as a save.
    defineModoEdicao(ModoEdicao::Exclusao);
    grava();
}

void FrmNfAvulsa::limpa() {
    // While a record is being edited, this clears its fields but keeps the number and the mode.
    // While browsing, it clears everything and reopens the number box.
    if (modoEdicao() != ModoEdicao::Nenhum) {
        LimpaCampos(this, QStringLiteral("cboCodigo"));
        CabecalhoGridItens();
        if (ui->cboCodigo->isEnabled()) ui->cboCodigo->setFocus();
        return;
    }
    LimpaCampos(this);
    CabecalhoGridItens();
    ui->cboCodigo->setEnabled(true);
    ui->cboCodigo->setFocus();
}

void FrmNfAvulsa::retorna() {
    // With no number typed, Return closes the form. Otherwise it goes back to an empty browse.
    if (ui->cboCodigo->currentText().trimmed().isEmpty()) {
        close();
        return;
    }
    voltaAoInicio();
}

// The form back to browsing, empty, with only the number box open.
void FrmNfAvulsa::voltaAoInicio() {
    // The guard lives until the method ends, so every step below runs under it, entraCodigo
    // included.
    SuspendeFoco guarda;
    LimpaCampos(this);
    CabecalhoGridItens();
    habilitaEntrada(false);
    defineModoEdicao(ModoEdicao::Nenhum);
    // PopulaNF runs here, and so after every save or deletion too, because grava ends by calling
    // voltaAoInicio.
    PopulaNF();
    ui->cboCodigo->setEditText(QString());
    ui->cboCodigo->setEnabled(true);
    ui->cboCodigo->setFocus();
    entraCodigo();
}

void FrmNfAvulsa::consulta() {
    voltaAoInicio();
    // std::exchange gives the keys that opened the search to the request and empties
    // teclaPesquisa_ in the same step, so the next search starts without them.
    const PedidoPesqTab pedido{TabelaPesquisada::NotaAvulsa, std::exchange(teclaPesquisa_, QString())};
    if (const std::optional<EscolhaTabela> e = Pergunta(DialogoPesqTab, pedido)) EscreveNoControle(ui->cboCodigo, e->codigo());
    // saiCodigo runs whether or not a number was chosen, as if the box had been left, so a chosen
    // number is loaded.
    saiCodigo(nullptr);
}

void FrmNfAvulsa::consultaContribuinte() {
    const PedidoPesqPessoa pedido{PessoasPesquisadas::Todas, std::exchange(teclaPesquisa_, QString())};
    if (const std::optional<EscolhaPessoa> e = Pergunta(DialogoPesqPessoa, pedido)) EscreveNoControle(ui->CboContribuinte, e->codigo);
    // The leave handler runs with CboTomador as the next focus, then the focus really moves there.
    // consultaTomador does the same with CboNaturezaOperacao.
    saiContribuinte(ui->CboTomador);
    ui->CboTomador->setFocus();
}

void FrmNfAvulsa::consultaTomador() {
    const PedidoPesqTab pedido{TabelaPesquisada::Tomador, std::exchange(teclaPesquisa_, QString())};
    if (const std::optional<EscolhaTabela> e = Pergunta(DialogoPesqTab, pedido)) EscreveNoControle(ui->CboTomador, e->codigo());
    saiTomador(ui->CboNaturezaOperacao);
    ui->CboNaturezaOperacao->setFocus();
}

void FrmNfAvulsa::adicionaTomador() {
    // The mode is saved and put back around the taker register, so whatever that form does to the
    // mode, this invoice keeps its own.
    const ModoEdicao modo = modoEdicao();
    if (PermiteAcesso(QStringLiteral("FrmTbTomador"))) Forms::mostra(QStringLiteral("FrmTbTomador"), true);
    defineModoEdicao(modo);
    // The taker register takes the main window's menus back when it closes.
    HabilitaMenus(false);
}

void FrmNfAvulsa::imprimeDam() {
    // Without a DAM number nothing is printed. Otherwise the print dialog gets the number in the
    // call and opens under this window's title.
    if (ui->CboDam->currentText().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Não existe DAM a imprimir"), vbInformation, windowTitle());
        return;
    }
    ChamadaImpressaoDam chamada;
    chamada.dam = ui->CboDam->currentText();
    Abre(DialogoImpressaoDam, chamada, windowTitle());
}

void FrmNfAvulsa::imprime() {
    if (!PermiteImprimir(objectName())) {
        Nega(QStringLiteral("Você não tem permissão para impressão nesta tabela."));
        return;
    }
    ImprimeNF();
}

void FrmNfAvulsa::ImprimeNF() {
    // The report file's name is read from the RptNfAvulsa column of TbEmpresa. It is appended to
    // PastaRelatorios with no separator added, so that folder must end in one.
    const QString arquivo = LeConsulta(QStringLiteral("select RptNfAvulsa from TbEmpresa"))
                                .texto(QStringLiteral("RptNfAvulsa"))
                                .trimmed();
    if (arquivo.isEmpty()) {
        Mensagem(QStringLiteral("Informe o nome do relatório de NF Avulsa na configuração do sistema (parâmetros)"),
                 vbInformation, windowTitle());
        return;
    }
    if (!QFileInfo::exists(PastaRelatorios + arquivo)) {
        Mensagem(QStringLiteral("Erro: Arquivo de impressão não encontrado: ") + '\r' + PastaRelatorios + arquivo,
                 vbInformation, windowTitle());
        return;
    }
    // The Print button is disabled while the report is built and sent. It is enabled again
    // afterwards, whether or not an error occurred.
    ui->CmdPrint->setEnabled(false);
    {
        Ampulheta ampulheta;
        try {
            auto relatorio = AbreRelatorio(arquivo);
            DefineCabecalhoPadrao(*relatorio);
            // The selection formula limits the report to the number in cboCodigo, quoted by
            // AspasFormula.
            relatorio->defineSelecao(QStringLiteral("{TbNfAvulsa.NumeroNF}=") +
                                     AspasFormula(ui->cboCodigo->currentText().trimmed()));
            // report_ keeps the report alive after this method returns, because Report() hands it
            // out.
            report_ = std::move(relatorio);
            EnviaRelatorio(*report_, DestinoRelatorio::Video);
        } catch (const ErroExecucao& e) {
            // The hourglass is released before the error message, so the message is not shown
            // under a busy cursor.
            ampulheta.solta();
            Mensagem(QStringLiteral("Erro: ") + QString::number(e.numero()) + '\r' + e.descricao(), vbCritical,
                     windowTitle());
        }
    }
    ui->CmdPrint->setEnabled(true);
}

// ---- the save

NotaAvulsa FrmNfAvulsa::notaDaTela() const {
    // A number that cannot be read becomes zero and an unreadable date becomes a null QDate, so
    // confere must pass before this result is saved.
    NotaAvulsa n;
    n.numero = ui->cboCodigo->currentText().trimmed();
    n.contribuinte = ui->CboContribuinte->currentText().trimmed();
    n.tomador = ui->CboTomador->currentText().trimmed();
    n.nomeTomador = ui->LblTomadorServicos->text();
    n.dam = ui->CboDam->currentText().trimmed();
    n.emissao = LeData(ui->MskEmissao->text()).value_or(QDate());
    n.validade = LeData(ui->MskValidade->text()).value_or(QDate());
    n.naturezaOperacao = ui->CboNaturezaOperacao->currentText();
    n.observacao = ui->TxtObservacao->text();
    n.banco = ui->CboNumero_Banco->currentText().trimmed();
    n.agencia = ui->TxtAgencia->text();
    n.contaCorrente = ui->TxtCC->text();
    n.reducao = Decimal::leDigitado(ui->MskValorReducaoBase->text()).value_or(Decimal(0));
    n.descReducao = ui->TxtReducaoBase->text();
    n.cancelada = ui->ChkCancelada->isChecked();
    n.aliquota = Decimal::leDigitado(ui->MskAliquota->text()).value_or(Decimal(0));
    n.mesRef = ui->CboMes->currentText();
    n.anoRef = ui->CboAno->currentText();
    n.inss = Decimal::leDigitado(ui->mskVlINSS->text()).value_or(Decimal(0));
    n.irrf = Decimal::leDigitado(ui->mskVlIRRF->text()).value_or(Decimal(0));
    n.pisPasepNit = ui->txtPisPasepNit->text();
    n.vencimento = LeData(ui->MskDataVencimento->text()).value_or(QDate());
    n.usuarioInclusao = usuarioInclusao_;
    n.dataInclusao = dataInclusao_;
    n.itens = itensDaTela();
    return n;
}

// The checks of the save, before any number is drawn; false once the clerk
// has been told.
bool FrmNfAvulsa::confere() {
    // Any open cell edit is written and the totals are recomputed first, so the checks see the
    // latest values.
    GravaCelulaItem();
    CalTotal();
    // A blank INSS or IRRF becomes "0,00", so an empty field counts as zero while text that is not
    // a number is still rejected below.
    for (QLineEdit* retido : {ui->mskVlINSS, ui->mskVlIRRF})
        if (retido->text().trimmed().isEmpty()) retido->setText(QStringLiteral("0,00"));
    DigitacaoNota d{ui->MskEmissao->text(),       ui->MskValidade->text(),      ui->CboContribuinte->currentText(),
                    ui->CboTomador->currentText(), ui->MskAliquota->text(),      ui->MskValorReducaoBase->text(),
                    ui->TxtReducaoBase->text(),    ui->LblValorTotalNf->text()};
    const std::optional<RecusaNota> recusa = ConfereNota(d);
    const bool retencoes = Decimal::leDigitado(ui->mskVlINSS->text()) && Decimal::leDigitado(ui->mskVlIRRF->text());
    if (!recusa && retencoes) return true;
    SuspendeFoco guarda;
    if (!recusa) {
        // When the invoice passes but a withheld value does not, the focus goes to INSS if INSS is
        // invalid, and to IRRF otherwise.
        QLineEdit* errado = Decimal::leDigitado(ui->mskVlINSS->text()) ? ui->mskVlIRRF : ui->mskVlINSS;
        Mensagem(QStringLiteral("Informe um valor válido ! "), vbCritical, windowTitle());
        if (errado->isEnabled()) errado->setFocus();
        return false;
    }
    // Errors are shown as critical and other refusals as information. A wrong reduction is reset
    // to zero. A refusal about the grid reopens it, except during a deletion.
    Mensagem(recusa->texto, recusa->erro ? vbCritical : vbInformation, windowTitle());
    if (recusa->texto == TextosNota::ReducaoIncorreta()) ui->MskValorReducaoBase->setText(QStringLiteral("0,00"));
    if (recusa->controle == QLatin1String("MsfgItens") && modoEdicao() != ModoEdicao::Exclusao)
        HabilitaGrade(ui->MsfgItens, true);
    QWidget* alvo = ProcuraControle(this, recusa->controle);
    if (alvo && alvo->isEnabled()) alvo->setFocus();
    return false;
}

void FrmNfAvulsa::grava() {
    const ModoEdicao modo = modoEdicao();
    // Outside any edit mode a save does nothing. A failed check returns before AutorizaGravacao is
    // called.
    if (modo == ModoEdicao::Nenhum) return;
    if (!confere()) return;
    const QString numero = ui->cboCodigo->currentText().trimmed();
    const ResultadoGravacao autorizado = AutorizaGravacao(objectName(), QStringLiteral("TbNfAvulsa"), modo,
                                                          {{QStringLiteral("NumeroNF"), ValorSql::texto(numero)}});
    if (autorizado == ResultadoGravacao::Desistiu) {
        // The deletion declined: the invoice stays, as it is stored.
        MontaTelaNF(numero);
        return;
    }
    // Any result other than Gravado or Desistiu stops here and leaves the screen as it is.
    if (autorizado != ResultadoGravacao::Gravado) return;
    AcertaBotoesSituacao(this, modo);
    Ampulheta ampulheta;
    const ResultadoNota r = GravaNotaAvulsa(notaDaTela(), modo);
    ampulheta.solta();
    MostraAvisos(r.avisos);
    if (!r.sucesso) {
        // Nothing was written: the invoice stays on the screen as typed.
        if (r.situacao == ResultadoGravacao::Falhou) MostraErroBanco(0, r.erro.descricao);
        else if (!r.mensagem.isEmpty()) Mensagem(r.mensagem, vbInformation, windowTitle());
        // A failed deletion goes back to the editing buttons and alteration mode. A failed
        // inclusion or alteration stays in the New state so the clerk can try again.
        AcertaBotoes(this, modo == ModoEdicao::Exclusao ? QStringLiteral("Edicao") : QStringLiteral("Novo"));
        if (modo == ModoEdicao::Exclusao) defineModoEdicao(ModoEdicao::Alteracao);
        return;
    }
    // The saved number and DAM are written to the screen first, because ImprimeNF reads the number
    // from cboCodigo. An inclusion always prints, an alteration prints only when a DAM was issued,
    // and a deletion never prints.
    ui->cboCodigo->setEditText(r.numero);
    ui->CboDam->setEditText(r.dam);
    if (modo == ModoEdicao::Inclusao || (modo == ModoEdicao::Alteracao && r.damEmitido)) ImprimeNF();
    voltaAoInicio();
}
