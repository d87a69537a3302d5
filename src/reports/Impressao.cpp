/*
 * Sends laid-out reports to the current printer, unless a replacement output set with
 * defineSaidaImpressora is present, in which case that function receives the document instead.
 */
#include "Impressao.h"

#include "DocumentoRelatorio.h"
#include "ErrosRelatorio.h"
#include "Relatorio.h"
#include "SaidaPdf.h"

#include <QPageLayout>
#include <QPrinter>

namespace {

// Empty until defineSaidaImpressora stores a function; while it is empty, the physical printer is
// used.
SaidaImpressora& saida() {
    static SaidaImpressora s;
    return s;
}

}  // namespace

void PreparaImpressora(QPrinter& impressora, const QString& nome) {
    if (nome.isEmpty())
        throw ErroExecucao(ErroImpressora, QStringLiteral("Nenhuma impressora está instalada neste computador."));
    impressora.setPrinterName(nome);
    if (!impressora.isValid())
        throw ErroExecucao(ErroImpressora, QStringLiteral("A impressora \"%1\" não está disponível.").arg(nome));
}

void ImprimeDocumento(const DocumentoRelatorio& documento) {
    // The name is looked up before the check so that a replacement output also receives it.
    const QString nome = ImpressoraAtual();
    if (saida()) {
        saida()(documento, nome);
        return;
    }
    QPrinter impressora(QPrinter::HighResolution);
    PreparaImpressora(impressora, nome);
    impressora.setDocName(documento.titulo);
    // Full page and zero margins put the painter's origin at the paper's top-left corner, where
    // the document's twips are measured from.
    impressora.setFullPage(true);
    impressora.setPageLayout(QPageLayout(documento.tamanho, documento.orientacao, QMarginsF()));
    if (!DesenhaPaginas(documento, impressora, impressora.resolution()))
        throw ErroExecucao(ErroImpressora, QStringLiteral("A impressora \"%1\" não aceitou a impressão.").arg(nome));
}

void ImprimeRelatorio(Relatorio& relatorio) { ImprimeDocumento(relatorio.documento()); }

void defineSaidaImpressora(SaidaImpressora s) { saida() = std::move(s); }
