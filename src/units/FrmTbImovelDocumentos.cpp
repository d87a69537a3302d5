// The documents of the unit shown in the unit register: the survey bulletin,
// the IPTU booklet, the cadastral certificate and declaration of its lot, and
// its statement. The reports and the booklet's checks are DocumentosUnidade.h.
#include "FrmTbImovel.h"

#include "DocumentosUnidade.h"
#include "ImpressaoDoForm.h"
#include "ui_FrmTbImovel.h"

#include "core/Ampulheta.h"
#include "core/Erros.h"
#include "core/Globals.h"
#include "core/Mensagens.h"

// Each document is the unit's on the screen; with none shown (the form
// emptied, or another code typed over it) the buttons do nothing.
void FrmTbImovel::ligaDocumentos() {
    auto liga = [this](QPushButton* botao, std::function<void()> passo) {
        connect(botao, &QPushButton::clicked, this, [this, passo] {
            if (registroNaTela()) passo();
        });
    };
    liga(ui->cmdBic, [this] { ImpBIC(); });
    liga(ui->CmdCarne, [this] { ImpCarneIptu(); });
    liga(ui->CmdPrint, [this] { ImpCertidaoCadastro(); });
    liga(ui->cmdDecla, [this] { ImpDeclaracaoCadastro(); });
    // The statement dialog reads the unit from cboCodigo.
    liga(ui->CmdExtrato, [this] { AbreExtratoDoForm(this, ui->cboCodigo->currentText()); });
}

QStringList FrmTbImovel::botoesDoRegistro() const {
    return {QStringLiteral("CmdExclui"), QStringLiteral("CmdEdita"),  QStringLiteral("CmdPrint"),
            QStringLiteral("CmdExtrato"), QStringLiteral("cmdDecla"), QStringLiteral("CmdCarne"),
            QStringLiteral("cmdBic")};
}

void FrmTbImovel::imprimeDocumento(const std::function<std::unique_ptr<Relatorio>()>& prepara) {
    ImprimeDocumentoDoForm(report_, prepara);
}

void FrmTbImovel::ImpBIC() {
    const QString lote = ui->LblLoteAtual->text().trimmed();
    const QString exercicio = ExercicioAtual;
    imprimeDocumento([lote, exercicio] { return PreparaBic(lote, exercicio); });
}

void FrmTbImovel::ImpCertidaoCadastro() {
    const QString lote = ui->LblLoteAtual->text().trimmed();
    imprimeDocumento([lote] { return PreparaCertidaoCadastro(lote); });
}

void FrmTbImovel::ImpDeclaracaoCadastro() {
    const QString lote = ui->LblLoteAtual->text().trimmed();
    imprimeDocumento([lote] { return PreparaDeclaracaoCadastro(lote); });
}

void FrmTbImovel::ImpCarneIptu() {
    const QString cci = ui->cboCodigo->currentText().trimmed();
    ResultadoCarne r;
    {
        Ampulheta ampulheta;
        r = PreparaCarneDoCadastro(cci, ExercicioAtual);
    }
    if (r.falhou()) {
        Mensagem(TextoErroImpressao(r.erro.numero, r.erro.descricao), vbCritical, TituloErroImpressao());
        return;
    }
    if (!r.sucesso) {
        Mensagem(r.mensagem, r.vencido ? vbExclamation : vbCritical, windowTitle());
        return;
    }
    MostraAvisos(r.avisos);
    const QString exercicio = r.exercicio;
    imprimeDocumento([cci, exercicio] { return PreparaCarneUnidade(cci, exercicio); });
}
