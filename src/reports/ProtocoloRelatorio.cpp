/*
 * Routes a report to one of three destinations chosen with a form's option buttons: the modal
 * viewer, the current printer or a PDF file, asking for the file name when none is given. The file
 * chooser can be replaced through defineEscolhaArquivoPdf.
 */
#include "ProtocoloRelatorio.h"

#include "Impressao.h"

#include "core/Ampulheta.h"
#include "core/Chamador.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Programa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>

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

// The printer button wins over the PDF one; null or unchecked buttons mean the viewer.
DestinoRelatorio DestinoEscolhido(const QAbstractButton* impressora, const QAbstractButton* pdf) {
    if (impressora && impressora->isChecked()) return DestinoRelatorio::Impressora;
    if (pdf && pdf->isChecked()) return DestinoRelatorio::Pdf;
    return DestinoRelatorio::Video;
}

bool EnviaRelatorio(Relatorio& relatorio, DestinoRelatorio destino, const QString& arquivoPdf) {
    switch (destino) {
    case DestinoRelatorio::Video: MostraNoVisualizador(ChamadaVisualizador{&relatorio}); return true;
    case DestinoRelatorio::Impressora: ImprimeRelatorio(relatorio); return true;
    case DestinoRelatorio::Pdf: {
        QString arquivo = arquivoPdf;
        if (arquivo.isEmpty()) {
            QString base = relatorio.nomeArquivo();
            // Drops the extension for the suggested name: "Carne.rpt" gives Carne.pdf in the home
            // folder, while a name whose only dot is its first character, as in ".rpt", is kept
            // whole.
            base = base.left(base.lastIndexOf('.') > 0 ? base.lastIndexOf('.') : base.size());
            arquivo = perguntaArquivoPdf(QDir::home().filePath(base + QStringLiteral(".pdf")));
        }
        // A cancelled dialog gives no name, so nothing is written and false is returned.
        if (arquivo.isEmpty()) return false;
        relatorio.exportaPdf(arquivo);
        return true;
    }
    }
    return false;
}

void MostraNoVisualizador(const ChamadaVisualizador& chamada) {
    Abre(DialogoVisualizador, chamada);
}

void defineEscolhaArquivoPdf(EscolhaArquivoPdf escolha) { escolhaPdf() = std::move(escolha); }

void MostraRelatorioDoForm(std::unique_ptr<Relatorio>& guarda,
                           const std::function<std::unique_ptr<Relatorio>()>& prepara) {
    std::unique_ptr<Relatorio> r;
    {
        Ampulheta a;
        r = prepara();
    }
    // The report is stored in guarda before the viewer opens, because the request holds only its
    // address; any report guarda held before is destroyed here.
    guarda = std::move(r);
    EnviaRelatorio(*guarda, DestinoRelatorio::Video);
}
