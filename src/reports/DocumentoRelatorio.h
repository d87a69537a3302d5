#pragma once
// A report laid out into pages: what to draw where, in twips (1/1440 inch)
// from the top-left corner of the paper. The same pages go to the viewer, the
// printer and PDF, so what the clerk sees is what is printed.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

constexpr double TwipsPorMm = 1440.0 / 25.4;

struct OperacaoDesenho {
    enum Tipo { Texto, Linha, Caixa, Imagem, Barras };
    Tipo tipo = Texto;
    QRectF ret;
    QLineF linha;
    QString texto;          // may hold {#pagina} and {#paginas}, filled in when drawn
    QFont fonte;            // pixel size in twips
    int flags = 0;          // Qt alignment and word-wrap flags
    bool recorta = true;    // text kept inside its rectangle
    bool numeraPagina = false;
    QColor cor = Qt::black;
    QColor fundo;
    double espessura = 0;   // twips; 0 for no border on texts
    QImage imagem;
    QVector<QRectF> barras;
};

struct PaginaRelatorio {
    QVector<OperacaoDesenho> operacoes;
};

class DocumentoRelatorio {
public:
    QString titulo;
    QPageSize tamanho = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
    QVector<PaginaRelatorio> paginas;

    int quantidadePaginas() const { return paginas.size(); }
    // Paper size in twips, turned by the orientation.
    QSizeF tamanhoTwips() const;
    // Draws page `indice` (from 0) with the painter's origin at the paper's
    // top-left corner; `escala` device units per twip.
    void desenha(QPainter& p, int indice, double escala) const;
    // The page as a picture at the given resolution (dots per inch).
    QImage imagemPagina(int indice, double dpi) const;
    // The texts of a page, in drawing order, page numbers filled in.
    QStringList textosPagina(int indice) const;
};

// A font for a report: family, points, weight, with its pixel size in twips
// so that text measures the same on every device.
QFont FonteTwips(const QString& familia, double pontos, bool negrito, bool italico, bool sublinhado);
