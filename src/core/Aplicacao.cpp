/*
 * Draws the program's icon in code at several sizes and loads Qt's own Brazilian Portuguese
 * translation once. PreparaAplicacao gives the application the icon, the translation and the
 * entry-selection rule.
 */
#include "Aplicacao.h"

#include "SelecaoNaEntrada.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTranslator>

namespace {

// The icon drawn on a square of `lado` pixels, designed on 256 units.
QPixmap desenhaIcone(int lado) {
    // A transparent square, scaled to 256 design units so that every size is drawn from the same
    // geometry.
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.scale(lado / 256.0, lado / 256.0);

    // The tile: a deep blue turning to teal.
    QLinearGradient fundo(0, 0, 0, 256);
    fundo.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    fundo.setColorAt(1, QColor(0x1c, 0x7c, 0x7d));
    g.setPen(Qt::NoPen);
    g.setBrush(fundo);
    g.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

    // The document, its corner folded.
    QPainterPath folha;
    folha.moveTo(52, 34);
    folha.lineTo(160, 34);
    folha.lineTo(198, 72);
    folha.lineTo(198, 222);
    folha.lineTo(52, 222);
    folha.closeSubpath();
    g.setBrush(QColor(0xfb, 0xfb, 0xf7));
    g.drawPath(folha);
    QPainterPath dobra;
    dobra.moveTo(160, 34);
    dobra.lineTo(160, 72);
    dobra.lineTo(198, 72);
    dobra.closeSubpath();
    g.setBrush(QColor(0xc9, 0xd3, 0xdc));
    g.drawPath(dobra);

    // Its lines of text.
    g.setBrush(QColor(0x8a, 0x99, 0xa8));
    for (int i = 0; i < 3; ++i) g.drawRoundedRect(QRectF(72, 62 + i * 24, i == 0 ? 76 : 106, 10), 5, 5);

    // Its bar code.
    g.setBrush(QColor(0x1b, 0x23, 0x2c));
    // Even entries are drawn as bars and odd ones only advance x; every entry adds a 2-unit gap.
    static const int barras[] = {6, 3, 3, 6, 3, 6, 6, 3, 3, 3, 6, 3, 6, 6};
    double x = 72;
    for (int i = 0; i < int(sizeof barras / sizeof *barras); ++i) {
        if (i % 2 == 0) g.drawRect(QRectF(x, 150, barras[i], 52));
        x += barras[i] + 2;
    }

    // The coin the document collects.
    QRadialGradient ouro(QPointF(176, 178), 52, QPointF(164, 166));
    ouro.setColorAt(0, QColor(0xff, 0xe0, 0x82));
    ouro.setColorAt(1, QColor(0xe0, 0x9b, 0x1a));
    g.setPen(QPen(QColor(0xa8, 0x6b, 0x0c), 5));
    g.setBrush(ouro);
    g.drawEllipse(QPointF(180, 182), 44, 44);
    g.setPen(QPen(QColor(0xa8, 0x6b, 0x0c), 9, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(180, 160), QPointF(180, 204));
    // Qt takes arc angles in sixteenths of a degree.
    g.drawArc(QRectF(166, 164, 28, 18), 30 * 16, 220 * 16);
    g.drawArc(QRectF(166, 182, 28, 18), 210 * 16, 220 * 16);
    return p;
}

}  // namespace

QIcon IconePrograma() {
    // Built on the first call and kept; later calls return the same icon.
    static QIcon icone;
    if (icone.isNull())
        for (int lado : {16, 24, 32, 48, 64, 128, 256}) icone.addPixmap(desenhaIcone(lado));
    return icone;
}

bool CarregaTraducaoQt(const QString& pasta) {
    // After a successful install, later calls return true at once. A failed load leaves the
    // pointer null, so a later call tries again.
    static QTranslator* traducao = nullptr;
    if (traducao) return true;
    auto* t = new QTranslator(qApp);
    // An empty folder means Qt's installed translations directory.
    const QString onde = pasta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : pasta;
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"), onde)) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traducao = t;
    return true;
}

void PreparaAplicacao(QApplication& app) {
    app.setWindowIcon(IconePrograma());
    // The result is ignored: when no translation is found, Qt's own texts stay in English.
    CarregaTraducaoQt();
    InstalaSelecaoNaEntrada();
}
