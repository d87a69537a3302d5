// The declaration form: its two DAMs (issued through the DAM library and
// printed through the DAM print dialog) and its two prints.
#include "FrmItbiZeva.h"
#include "ImpressaoItbi.h"

#include "ui_FrmItbiZeva.h"

#include "core/Ampulheta.h"
#include "core/Chamador.h"
#include "core/ContextoDaSessao.h"
#include "core/Direitos.h"
#include "core/EstadosForm.h"
#include "core/FormatoSql.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/GravaRegistro.h"
#include "core/Mensagens.h"
#include "core/Validacoes.h"
#include "dam/ChamadaImpressaoDam.h"
#include "tax_engine/AuxiliaresDam.h"

namespace {

const QString Gera = QStringLiteral("Gera");
const QString Emite = QStringLiteral("Emite");
const QString DataInvalida = QStringLiteral(" Informe uma data válida ! ");

std::optional<QDate> dataDe(const QLineEdit* caixa) {
    const QString t = ValorPrincipal(caixa);
    return ValidaData(t) ? LeData(t) : std::nullopt;
}

}  // namespace

QLineEdit* FrmItbiZeva::caixaDam(TipoDamItbi tipo) const {
    return tipo == TipoDamItbi::Taxas ? ui->TxtDamTaxa : ui->TxtDamItbi;
}
QLineEdit* FrmItbiZeva::caixaVencimento(TipoDamItbi tipo) const {
    return tipo == TipoDamItbi::Taxas ? ui->MskVencimentoTaxas : ui->MskVencimentoItbi;
}
QPushButton* FrmItbiZeva::botaoDam(TipoDamItbi tipo) const {
    return tipo == TipoDamItbi::Taxas ? ui->CmdGeraTaxa : ui->CmdGeraItbi;
}

void FrmItbiZeva::DesabilitaDams() {
    for (QWidget* w : std::initializer_list<QWidget*>{ui->TxtDamTaxa, ui->TxtDamItbi, ui->MskVencimentoTaxas,
                                                      ui->MskVencimentoItbi, ui->CmdGeraTaxa, ui->CmdGeraItbi})
        w->setEnabled(false);
}

// After a load: a DAM issued is printed by its button ("Emite"), one not yet
// issued is issued by it ("Gera").
void FrmItbiZeva::mostraBotoesDam() {
    for (TipoDamItbi t : {TipoDamItbi::Itbi, TipoDamItbi::Taxas}) {
        QPushButton* b = botaoDam(t);
        if (caixaDam(t)->text().trimmed().isEmpty()) {
            b->setText(Gera);
        } else {
            b->setText(Emite);
            b->setEnabled(true);
        }
    }
}

// A due date left on a weekend or holiday moves to the next working day.
void FrmItbiZeva::saiVencimento(QLineEdit* caixa, QWidget* novoFoco) {
    const QString texto = ValorPrincipal(caixa);
    if (DataVazia(texto) || novoFoco == caixa) return;
    if (caixa == ui->MskVencimentoTaxas && novoFoco == ui->CmdRetorna) return;
    if (!ValidaData(texto)) {
        Mensagem(DataInvalida, vbInformation, windowTitle());
        caixa->setFocus();
        return;
    }
    caixa->setText(ProximoDiaUtil(texto, false));
}

void FrmItbiZeva::geraOuImprime(TipoDamItbi tipo) {
    QLineEdit* vencimento = caixaVencimento(tipo);
    if (!dataDe(vencimento)) {
        Mensagem(DataInvalida, vbInformation, windowTitle());
        if (vencimento->isEnabled()) vencimento->setFocus();
        return;
    }
    if (botaoDam(tipo)->text() == Gera) AtualizaDamITBI(tipo);
    else imprimeDam(tipo);
}

// Issues the DAM of the kind for the declaration on the screen. Its number
// and due date go into the stored declaration in the DAM's own transaction;
// a refusal leaves both as they were and the button ready to issue again.
void FrmItbiZeva::AtualizaDamITBI(TipoDamItbi tipo) {
    const bool taxas = tipo == TipoDamItbi::Taxas;
    if (ui->LblValorImposto->text().trimmed().isEmpty()) ui->LblValorImposto->setText(QStringLiteral("0,00"));
    const bool adquirentePaga = taxas ? ui->OptSPavissoTaxas_0->isChecked() : ui->OptSPassivoItbi_0->isChecked();
    const auto valor = [](const QLineEdit* c) { return Decimal::leDigitado(c->text()).value_or(Decimal()); };

    EntradaDamItbi e;
    e.tipo = tipo;
    e.declaracao = codigo().trimmed();
    e.pagador = (adquirentePaga ? ui->CboAdquirente : ui->CboTransmitente)->currentText();
    e.imovel = ui->CboImovel->currentText().trimmed();
    e.nomeAdquirente = ui->LblNomeAdquirente->text();
    e.vencimento = *dataDe(caixaVencimento(tipo));
    e.emissao = dataDe(ui->MskEmissao).value_or(QDate());
    e.validade = dataDe(ui->MskValidade).value_or(QDate());
    e.base1 = valor(ui->mskBaseCalculo1);
    e.aliquota1 = valor(ui->MskAliquota);
    e.base2 = valor(ui->mskBaseCalculo2);
    e.aliquota2 = valor(ui->MskAliquota2);
    // The tax as shown: to the cent.
    e.valorItbi = Decimal::leDigitado(ui->LblValorImposto->text()).value_or(Decimal()).arredonda(2);
    e.dataInclusao = dataInclusao_;
    e.usuarioInclusao = usuarioInclusao_;
    e.usuarioAlteracao = usuarioAlteracao_;
    e.complemento = MarcaDamNaDeclaracao(e.declaracao, tipo, e.vencimento);
    const ResultadoDam r = EmiteDamItbi(e);
    MostraAvisos(r.avisos);
    if (!r.sucesso) {
        switch (r.motivo) {
        case MotivoDam::ErroBanco: MostraErroBanco(r.erro.numero, r.erro.descricao); break;
        case MotivoDam::SemPagador: Mensagem(r.mensagem, vbCritical); break;
        case MotivoDam::ReceitaInvalida: Mensagem(r.mensagem, vbCritical, windowTitle()); break;
        case MotivoDam::SemDireito: Mensagem(r.mensagem, vbInformation, QStringLiteral("Inclusão de Registro")); break;
        default: Mensagem(r.mensagem, vbInformation, windowTitle()); break;
        }
        if (r.motivo == MotivoDam::ValorInvalido && !taxas && ui->mskBaseCalculo1->isEnabled())
            ui->mskBaseCalculo1->setFocus();
        return;
    }
    caixaDam(tipo)->setText(r.dam);
    QPushButton* b = botaoDam(tipo);
    b->setText(Emite);
    b->setEnabled(true);
    if (taxas) taxasEmitidas_[e.declaracao] = r.valorPrincipal;
}

// Prints the DAM of the kind through the DAM print dialog, the unit's open
// instalments brought up to date for today first.
void FrmItbiZeva::imprimeDam(TipoDamItbi tipo) {
    if (!PermiteImprimir(QStringLiteral("FrmDamAvulso"))) {
        Mensagem(QStringLiteral("Você não tem alçada para imprimir DAM"), vbInformation, windowTitle());
        return;
    }
    if (caixaDam(tipo)->text().trimmed().isEmpty()) return;
    const QString imovel = ui->CboImovel->currentText().trimmed();
    if (!imovel.isEmpty()) {
        Ampulheta ampulheta;
        const ResumoAtualizacao resumo =
            AtualizaParcelasEmAberto(ContextoTributarioDaSessao(), QString(), imovel, QDate::currentDate());
        ampulheta.solta();
        MostraAvisos(resumo.avisos);
    }
    ChamadaImpressaoDam chamada;
    chamada.dam = caixaDam(tipo)->text();
    chamada.vencimento = ValorPrincipal(tipo == TipoDamItbi::Taxas ? ui->MskVencimentoTaxas : ui->MskVencimentoItbi);
    Abre(DialogoImpressaoDam, chamada, windowTitle());
}

// ---- the prints

void FrmItbiZeva::imprimeZeva() {
    if (RelatorioZeva.trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Formulário para impressão não cadastrado nos parâmetros do sistema.\r"
                                "Favor verificar com o responsável"),
                 vbInformation, windowTitle());
        return;
    }
    const QString numero = codigo().trimmed();
    if (numero.isEmpty()) {
        Mensagem(QStringLiteral("Selecione a ZEVA que deseja imprimir"), vbInformation, windowTitle());
        return;
    }
    mostraRelatorio([&] { return PreparaZeva(numero, valorTaxa(numero)); },
                    [this](const ErroExecucao& e) {
                        Mensagem(TextoErroZeva(e.numero(), e.descricao()), vbCritical, windowTitle());
                    });
}

// The register sheet of the lot of the unit. A sheet that cannot be prepared
// is reported and nothing is shown (never the report prepared before).
void FrmItbiZeva::ImpBIC() {
    const QString cci = ui->CboImovel->currentText().trimmed();
    mostraRelatorio([&] { return PreparaEspelhoBci(cci); }, [](const ErroExecucao& e) {
        Mensagem(TextoErroEspelho(e.numero(), e.descricao()), vbCritical, QStringLiteral("Impressão do DUAM"));
    });
}

// Prepares a report and shows it in the viewer as this form's Report(); a
// failure on the way is told by `falha`, and then nothing is shown.
void FrmItbiZeva::mostraRelatorio(const std::function<std::unique_ptr<Relatorio>()>& prepara,
                                  const std::function<void(const ErroExecucao&)>& falha) {
    Ampulheta ampulheta;
    try {
        std::unique_ptr<Relatorio> r = prepara();
        report_ = std::move(r);
        ampulheta.solta();
        EnviaRelatorio(*report_, DestinoRelatorio::Video);
    } catch (const ErroExecucao& e) {
        ampulheta.solta();
        falha(e);
    }
}
