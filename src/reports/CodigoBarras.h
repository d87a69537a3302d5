#pragma once
// Interleaved 2 of 5 bar codes, the symbology of the FEBRABAN collection
// code printed on every DAM, encoded by libzint.

#include <QRectF>
#include <QString>
#include <QVector>

// The bars of the symbol for the given digits, in modules: x and width of
// each dark bar, from the start pattern to the stop pattern, with no quiet
// zone and no check digit added. An odd count of digits gets a leading zero,
// as the symbology requires. Anything but digits, or no digits at all,
// throws ErroExecucao(ErroFormulaRelatorio) naming the data.
struct BarrasI2de5 {
    int modulos = 0;                // width of the symbol
    QVector<QPair<int, int>> barras; // (first module, width in modules)
};
BarrasI2de5 CodificaI2de5(const QString& digitos);

// The bars laid into a rectangle (any unit): the symbol fills its width.
QVector<QRectF> BarrasNoRetangulo(const BarrasI2de5& codigo, const QRectF& ret);
