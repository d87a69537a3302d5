#include "ProtocoloRelatorio.h"

#include "Impressao.h"

#include "core/Ampulheta.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Programa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHash>

namespace {

EscolhaArquivoPdf& escolhaPdf() {
    static EscolhaArquivoPdf e;
    return e;
}

QString perguntaArquivoPdf(const QString& sugestao) {
    QWidget* pai = QApplication::activeWindow();
    if (escolhaPdf()) return escolhaPdf()(pai, sugestao);
    return QFileDialog::getSaveFileName(pai, QStringLiteral("Salvar relatório em PDF"), sugestao,
                                        QStringLiteral("Documento PDF (*.pdf)"));
}

}  // namespace

DestinoRelatorio DestinoEscolhido(QWidget* formulario) {
    auto marcado = [formulario](const char* nome) {
        if (!formulario) return false;
        const auto filhos = formulario->findChildren<QAbstractButton*>();
        for (QAbstractButton* b : filhos)
            if (b->objectName().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return b->isChecked();
        return false;
    };
    if (marcado("OptDestino_1")) return DestinoRelatorio::Impressora;
    if (marcado("OptDestino_2")) return DestinoRelatorio::Pdf;
    return DestinoRelatorio::Video;
}

bool EnviaRelatorio(Relatorio& relatorio, DestinoRelatorio destino, const QString& arquivoPdf) {
    switch (destino) {
    case DestinoRelatorio::Video: Forms::mostra(QStringLiteral("FrmCrystal1"), true); return true;
    case DestinoRelatorio::Impressora: ImprimeRelatorio(relatorio); return true;
    case DestinoRelatorio::Pdf: {
        QString arquivo = arquivoPdf;
        if (arquivo.isEmpty()) {
            QString base = relatorio.nomeArquivo();
            base = base.left(base.lastIndexOf('.') > 0 ? base.lastIndexOf('.') : base.size());
            arquivo = perguntaArquivoPdf(QDir::home().filePath(base + QStringLiteral(".pdf")));
        }
        if (arquivo.isEmpty()) return false;
        relatorio.exportaPdf(arquivo);
        return true;
    }
    }
    return false;
}

QString FormularioChamadorRelatorio(const QString& nomeFormAtivo) {
    // The printing forms the viewer serves. The ITBI form is found by the
    // name it really has.
    static const QHash<QString, QString> chamadores{
        {QStringLiteral("FRMTBPESSOAJURIDICA"), QStringLiteral("FrmTbPessoaJuridica")},
        {QStringLiteral("FRMIMPRELNOTA"), QStringLiteral("frmImpRelNota")},
        {QStringLiteral("FRMIMPDAM"), QStringLiteral("FrmImpDam")},
        {QStringLiteral("FRMIMPEXTRATO"), QStringLiteral("FrmImpExtrato")},
        {QStringLiteral("FRMTBAUTONOMOS"), QStringLiteral("FrmTbAutonomos")},
        {QStringLiteral("FRMTBPESSOA"), QStringLiteral("FrmTbPessoa")},
        {QStringLiteral("FRMCERTIDAO"), QStringLiteral("FrmCertidao")},
        {QStringLiteral("FRMALVARA"), QStringLiteral("FrmAlvara")},
        {QStringLiteral("FRMCONSULTALANC"), QStringLiteral("FrmConsultaLanc")},
        {QStringLiteral("FRMEXPLORAIMOVEIS"), QStringLiteral("FrmExploraImoveis")},
        {QStringLiteral("FRMIMPTABELA"), QStringLiteral("FrmImpTabela")},
        {QStringLiteral("FRMIMPRELS"), QStringLiteral("FrmImpRels")},
        {QStringLiteral("FRMBAIXAELETRONICA"), QStringLiteral("FrmBaixaEletronica")},
        {QStringLiteral("FRMPARCVENCIDOS"), QStringLiteral("FrmParcVencidos")},
        {QStringLiteral("FRMLIVROTOMBO"), QStringLiteral("FrmLivroTombo")},
        {QStringLiteral("FRMNFAVULSA"), QStringLiteral("FrmNfAvulsa")},
        {QStringLiteral("FRMTBIMOVEL"), QStringLiteral("FrmTbImovel")},
        {QStringLiteral("FRMBAIXAMANUAL"), QStringLiteral("FrmBaixaManual")},
        {QStringLiteral("FRMIMPARRECADA"), QStringLiteral("FrmImpArrecada")},
        {QStringLiteral("FRMPARCELAMENTOS"), QStringLiteral("FrmParcelamentos")},
        {QStringLiteral("FRMITBIZEVA"), QStringLiteral("FrmItbiZeva")},
    };
    return chamadores.value(nomeFormAtivo.toUpper());
}

Relatorio* RelatorioDoChamador(const QString& nomeFormAtivo) {
    const QString form = FormularioChamadorRelatorio(nomeFormAtivo);
    if (form.isEmpty()) return nullptr;
    auto* com = dynamic_cast<ComRelatorio*>(Forms::instancia(form));
    return com ? com->Report() : nullptr;
}

void defineEscolhaArquivoPdf(EscolhaArquivoPdf escolha) { escolhaPdf() = std::move(escolha); }

void MostraRelatorioDoForm(QWidget* form, std::unique_ptr<Relatorio>& guarda,
                           const std::function<std::unique_ptr<Relatorio>()>& prepara) {
    std::unique_ptr<Relatorio> r;
    {
        Ampulheta a;
        r = prepara();
    }
    guarda = std::move(r);
    NomeFormAtivo = form->objectName();
    EnviaRelatorio(*guarda, DestinoRelatorio::Video);
}
