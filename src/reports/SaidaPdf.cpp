/*
 * Draws a laid-out report's pages on any paged device and writes them to a PDF file. GravaPdf
 * first opens the target itself, so an unwritable path is reported with the system's reason. It
 * then sets a 1200 dpi PDF writer to the document's paper size and orientation with no margins.
 * DesenhaPaginas draws each page in turn on that device and asks for a new page before every page
 * but the first.
 */
#include "SaidaPdf.h"

#include "DocumentoRelatorio.h"
#include "ErrosRelatorio.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

bool DesenhaPaginas(const DocumentoRelatorio& doc, QPagedPaintDevice& dispositivo, int resolucao) {
    QPainter p;
    if (!p.begin(&dispositivo)) return false;
    // Report coordinates are in twips, 1440 to the inch; at 1200 dpi the scale is 1200 / 1440 ≈
    // 0.833 dots per twip.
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

void GravaPdf(const DocumentoRelatorio& documento, const QString& arquivo) {
    {
        // This test open also creates or empties the file, and its errorString gives the reason; a
        // later drawing failure only names the file.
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
    if (!DesenhaPaginas(documento, pdf, pdf.resolution()))
        throw ErroExecucao(ErroSaidaRelatorio, QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
}
