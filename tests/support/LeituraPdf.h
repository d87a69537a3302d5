#pragma once
// Reading back what a report wrote to PDF, as a clerk's eyes and a bank's
// scanner would: the text of each page (pdftotext) and the bars of each
// Interleaved 2 of 5 symbol (a strip of the page rendered by pdftoppm, its
// dark and light runs measured and decoded).

#include "reports/DocumentoRelatorio.h"

#include <QDir>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace LeituraPdf {

// Runs a program to its end and returns what it wrote; a failure fails the test.
inline QString Executa(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << QString::fromUtf8(p.readAllStandardError()).toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The lines of each page of a PDF, blanks squeezed.
inline QList<QStringList> LinhasPdf(const QString& pdf) {
    const QString texto = Executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QList<QStringList> paginas;
    for (const QString& pagina : texto.split('\f', Qt::SkipEmptyParts)) {
        QStringList linhas;
        for (const QString& l : pagina.split('\n'))
            if (!l.simplified().isEmpty()) linhas << l.simplified();
        if (!linhas.isEmpty()) paginas << linhas;
    }
    return paginas;
}

// Reads an Interleaved 2 of 5 symbol along one line of a picture: the runs of
// dark and light pixels are narrow or wide; 4 narrow runs start it, wide bar,
// narrow space, narrow bar stop it, and each 10 runs between carry two digits
// (one in the bars, one in the spaces). Returns "" when the line is no such
// symbol; `razao` receives wide over narrow.
inline QString LeI2de5(const QImage& img, int y, double* razao = nullptr) {
    QVector<int> corridas;
    bool escuro = false;
    int x0 = -1;
    for (int x = 0; x < img.width(); ++x) {
        const bool e = qGray(img.pixel(x, y)) < 128;
        if (x0 < 0) {
            if (!e) continue;
            x0 = x;
            escuro = true;
            corridas << 0;
        }
        if (e != escuro) {
            corridas << 0;
            escuro = e;
        }
        ++corridas.last();
    }
    if (!corridas.isEmpty() && corridas.size() % 2 == 0) corridas.removeLast();  // light tail
    if (corridas.size() < 17 || (corridas.size() - 7) % 10 != 0) return {};
    const int menor = *std::min_element(corridas.begin(), corridas.end());
    const int maior = *std::max_element(corridas.begin(), corridas.end());
    const double limite = (menor + maior) / 2.0;
    double somaEstreitas = 0, somaLargas = 0;
    int estreitas = 0, largas = 0;
    QString padrao;
    for (int c : corridas) {
        const bool larga = c > limite;
        padrao += larga ? 'W' : 'N';
        (larga ? somaLargas : somaEstreitas) += c;
        ++(larga ? largas : estreitas);
    }
    if (razao && estreitas && largas) *razao = (somaLargas / largas) / (somaEstreitas / estreitas);
    if (!padrao.startsWith(QStringLiteral("NNNN")) || !padrao.endsWith(QStringLiteral("WNN"))) return {};
    static const QStringList tabela{"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                                    "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};
    QString digitos;
    for (int i = 4; i + 10 <= padrao.size() - 3; i += 10) {
        QString barras, espacos;
        for (int k = 0; k < 10; k += 2) {
            barras += padrao[i + k];
            espacos += padrao[i + k + 1];
        }
        const int a = int(tabela.indexOf(barras)), b = int(tabela.indexOf(espacos));
        if (a < 0 || b < 0) return {};
        digitos += QString::number(a) + QString::number(b);
    }
    return digitos;
}

// Every bar code of the document, page by page in drawing order, read from
// the PDF written of it: a strip across the middle of each symbol, with some
// paper on each side, rendered at 600 dpi into the folder. `razoes`, when
// given, receives each symbol's wide over narrow.
inline QStringList CodigosDeBarras(const QString& pdf, const DocumentoRelatorio& doc, const QString& pasta,
                                   QList<double>* razoes = nullptr) {
    const double dpi = 600;
    QStringList lidos;
    for (int pagina = 0; pagina < doc.quantidadePaginas(); ++pagina) {
        for (const OperacaoDesenho& o : doc.paginas[pagina].operacoes) {
            if (o.tipo != OperacaoDesenho::Barras) continue;
            const QRectF px(o.ret.topLeft() * dpi / 1440, o.ret.size() * dpi / 1440);
            const int x = int(px.left()) - 40, y = int(px.center().y()) - 4, w = int(px.width()) + 80;
            const QString base = QDir(pasta).filePath(QStringLiteral("faixa"));
            Executa(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
                     QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(pagina + 1), QStringLiteral("-l"),
                     QString::number(pagina + 1), QStringLiteral("-x"), QString::number(x), QStringLiteral("-y"),
                     QString::number(y), QStringLiteral("-W"), QString::number(w), QStringLiteral("-H"), QStringLiteral("8"),
                     pdf, base});
            const QImage img(base + QStringLiteral(".png"));
            EXPECT_FALSE(img.isNull());
            double razao = 0;
            lidos << LeI2de5(img, 4, &razao);
            if (razoes) *razoes << razao;
        }
    }
    return lidos;
}

}  // namespace LeituraPdf
