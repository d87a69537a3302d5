#include "Impressao.h"

#include "DocumentoRelatorio.h"
#include "ErrosRelatorio.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

SaidaImpressora& saida() {
    static SaidaImpressora s;
    return s;
}

// Pages of the document on any paint device whose page was set up for it:
// the painter's origin is the paper's corner, so the report's own margins
// place everything.
bool desenhaPaginas(const DocumentoRelatorio& doc, QPagedPaintDevice& dispositivo, int resolucao) {
    QPainter p;
    if (!p.begin(&dispositivo)) return false;
    const double escala = resolucao / 1440.0;
    for (int i = 0; i < doc.quantidadePaginas(); ++i) {
        if (i > 0 && !dispositivo.newPage()) {
            p.end();
            return false;
        }
        doc.desenha(p, i, escala);
    }
    return p.end();
}

}  // namespace

void ImprimeDocumento(const DocumentoRelatorio& documento) {
    const QString nome = ImpressoraAtual();
    if (saida()) {
        saida()(documento, nome);
        return;
    }
    if (nome.isEmpty())
        throw ErroExecucao(ErroImpressora, QStringLiteral("Nenhuma impressora está instalada neste computador."));
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPrinterName(nome);
    if (!impressora.isValid())
        throw ErroExecucao(ErroImpressora, QStringLiteral("A impressora \"%1\" não está disponível.").arg(nome));
    impressora.setDocName(documento.titulo);
    impressora.setFullPage(true);
    impressora.setPageLayout(QPageLayout(documento.tamanho, documento.orientacao, QMarginsF()));
    if (!desenhaPaginas(documento, impressora, impressora.resolution()))
        throw ErroExecucao(ErroImpressora, QStringLiteral("A impressora \"%1\" não aceitou a impressão.").arg(nome));
}

void GravaPdf(const DocumentoRelatorio& documento, const QString& arquivo) {
    {
        QFile teste(arquivo);
        if (!teste.open(QIODevice::WriteOnly))
            throw ErroExecucao(ErroSaidaRelatorio,
                               QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, teste.errorString()));
    }
    QPdfWriter pdf(arquivo);
    pdf.setTitle(documento.titulo);
    pdf.setCreator(QStringLiteral("Quorvane"));
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(documento.tamanho, documento.orientacao, QMarginsF()));
    if (!desenhaPaginas(documento, pdf, pdf.resolution()))
        throw ErroExecucao(ErroSaidaRelatorio, QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
}

void defineSaidaImpressora(SaidaImpressora s) { saida() = std::move(s); }
