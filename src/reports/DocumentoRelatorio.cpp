/*
 * Replays a report's recorded drawing operations with a QPainter, either on any device or into a
 * raster image at a chosen resolution, and lists each page's texts. Coordinates are in twips and
 * are scaled only when drawn. Page-number placeholders in texts are filled in when a page is drawn
 * or read, using that page's index and the document's page count at that moment.
 */
#include "DocumentoRelatorio.h"

#include <QPainter>
#include <cmath>

QFont FonteTwips(const QString& familia, double pontos, bool negrito, bool italico, bool sublinhado) {
    QFont f(familia);
    f.setStyleHint(QFont::SansSerif);
    // Pixel size is points times 20, the size in twips, which the painter's twip-based scale turns
    // into device pixels: 9 points becomes 180 units. At least 1, so a tiny size never gives zero.
    f.setPixelSize(std::max(1, int(std::lround(pontos * 20))));
    f.setBold(negrito);
    f.setItalic(italico);
    f.setUnderline(sublinhado);
    // Hinting would fit glyphs to the device's pixels and make the same text
    // wider on screen than on paper.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QSizeF DocumentoRelatorio::tamanhoTwips() const {
    QSizeF s = tamanho.size(QPageSize::Millimeter) * TwipsPorMm;
    return orientacao == QPageLayout::Landscape ? s.transposed() : s;
}

namespace {

QString numera(const QString& texto, int pagina, int total) {
    QString t = texto;
    t.replace(QStringLiteral("{#pagina}"), QString::number(pagina));
    t.replace(QStringLiteral("{#paginas}"), QString::number(total));
    return t;
}

}  // namespace

void DocumentoRelatorio::desenha(QPainter& p, int indice, double escala) const {
    // An out-of-range index draws nothing.
    if (indice < 0 || indice >= paginas.size()) return;
    // save and restore around the scale hand the caller back its painter unchanged.
    p.save();
    p.scale(escala, escala);
    for (const OperacaoDesenho& o : paginas[indice].operacoes) {
        switch (o.tipo) {
        case OperacaoDesenho::Texto: {
            if (o.fundo.isValid()) p.fillRect(o.ret, o.fundo);
            if (o.espessura > 0) {
                p.setPen(QPen(o.cor, o.espessura));
                p.setBrush(Qt::NoBrush);
                p.drawRect(o.ret);
            }
            p.save();
            // IntersectClip keeps any clip the caller set, and the inner restore drops this clip
            // before the next operation.
            if (o.recorta) p.setClipRect(o.ret, Qt::IntersectClip);
            p.setFont(o.fonte);
            p.setPen(o.cor);
            // Pages are numbered from 1: index 0 prints as page 1.
            p.drawText(o.ret, o.flags, o.numeraPagina ? numera(o.texto, indice + 1, paginas.size()) : o.texto);
            p.restore();
            break;
        }
        case OperacaoDesenho::Linha:
            // FlatCap stops the line's ends from reaching half a pen width past its endpoints.
            p.setPen(QPen(o.cor, o.espessura, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(o.linha);
            break;
        case OperacaoDesenho::Caixa:
            if (o.fundo.isValid()) p.fillRect(o.ret, o.fundo);
            if (o.espessura > 0) {
                p.setPen(QPen(o.cor, o.espessura));
                p.setBrush(Qt::NoBrush);
                p.drawRect(o.ret);
            }
            break;
        case OperacaoDesenho::Imagem:
            p.drawImage(o.ret, o.imagem);
            break;
        case OperacaoDesenho::Barras:
            for (const QRectF& b : o.barras) p.fillRect(b, o.cor);
            break;
        }
    }
    p.restore();
}

QImage DocumentoRelatorio::imagemPagina(int indice, double dpi) const {
    // Twips are 1440 per inch, so 300 dpi gives about 0.2083 pixels per twip.
    const double escala = dpi / 1440.0;
    const QSizeF s = tamanhoTwips() * escala;
    // Rounding up keeps the last partial pixel row and column of the page.
    QImage img(QSize(int(std::ceil(s.width())), int(std::ceil(s.height()))), QImage::Format_RGB32);
    // Dots per metre is dpi over 0.0254 metres per inch: 300 dpi gives 11811.
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    QPainter p(&img);
    // Shapes are drawn without antialiasing, so bars and rules get hard pixel edges, while text
    // stays smoothed.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    desenha(p, indice, escala);
    return img;
}

QStringList DocumentoRelatorio::textosPagina(int indice) const {
    QStringList t;
    if (indice < 0 || indice >= paginas.size()) return t;
    // The texts come out in drawing order, with page placeholders filled in as they would print.
    for (const OperacaoDesenho& o : paginas[indice].operacoes)
        if (o.tipo == OperacaoDesenho::Texto)
            t << (o.numeraPagina ? numera(o.texto, indice + 1, paginas.size()) : o.texto);
    return t;
}
