/*
 * Turns a digit string into Interleaved 2 of 5 bar positions through libzint, then lays them into
 * a rectangle. CodificaI2de5 checks the digits, has zint build a vector symbol, and converts each
 * drawn rectangle back to whole modules. BarrasNoRetangulo multiplies those modules by the
 * rectangle's width per module, so a symbol encoded once can be placed at any size.
 */
#include "CodigoBarras.h"

#include "ErrosRelatorio.h"

#include <QRegularExpression>
#include <cmath>
#include <memory>
#include <zint.h>

BarrasI2de5 CodificaI2de5(const QString& digitos) {
    // The + needs at least one digit, so an empty string is also refused here, before zint is
    // called.
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    if (!soDigitos.match(digitos).hasMatch())
        throw ErroExecucao(ErroFormulaRelatorio,
                           QStringLiteral("Código de barras inválido: \"%1\" (só algarismos).").arg(digitos));
    // The deleter frees the symbol on every throw below as well as on return.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    if (!s) throw ErroExecucao(ErroFormulaRelatorio, QStringLiteral("Sem memória para o código de barras."));
    s->symbology = BARCODE_C25INTER;
    s->show_hrt = 0;
    s->whitespace_width = 0;
    s->border_width = 0;
    s->option_2 = 0;  // no check digit: the collection code carries its own
    const QByteArray dados = digitos.toLatin1();
    const int r = ZBarcode_Encode_and_Buffer_Vector(s.get(), reinterpret_cast<const unsigned char*>(dados.constData()),
                                                     dados.size(), 0);
    if (r >= ZINT_ERROR || !s->vector || s->width <= 0)
        throw ErroExecucao(ErroFormulaRelatorio, QStringLiteral("Código de barras \"%1\" não pôde ser gerado: %2")
                                                     .arg(digitos, QString::fromLatin1(s->errtxt)));
    BarrasI2de5 c;
    c.modulos = s->width;
    // zint's vector width is in its own units, so dividing by the module count gives units per
    // module and lround snaps each bar back to whole modules: a vector width of 200 over 100
    // modules gives 2, and a bar at x 14 with width 2 becomes (7, 1).
    const double porModulo = double(s->vector->width) / double(s->width);
    for (const zint_vector_rect* q = s->vector->rectangles; q; q = q->next)
        c.barras << qMakePair(int(std::lround(q->x / porModulo)), int(std::lround(q->width / porModulo)));
    // Sorting by first module orders the bars left to right, whatever order the rectangle list
    // had.
    std::sort(c.barras.begin(), c.barras.end());
    return c;
}

QVector<QRectF> BarrasNoRetangulo(const BarrasI2de5& codigo, const QRectF& ret) {
    QVector<QRectF> r;
    if (codigo.modulos <= 0) return r;
    const double m = ret.width() / codigo.modulos;
    for (const auto& b : codigo.barras) r << QRectF(ret.left() + b.first * m, ret.top(), b.second * m, ret.height());
    return r;
}
