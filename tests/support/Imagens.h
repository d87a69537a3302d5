#pragma once
// Pictures the tests store or place in reports: a square of one colour, as
// the PNG bytes a picture column or file holds.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

inline QByteArray PngDeCor(const QColor& cor, int lado = 20) {
    QImage img(lado, lado, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return png;
}
