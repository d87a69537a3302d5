/*
 * Paints the program's fixed pictures with QPainter onto transparent pixmaps, and maps toolbar
 * positions to the current style's standard icons. Each function builds a fresh picture on every
 * call; nothing is kept between calls. The logo's title comes from Programa::nomeProduto in the
 * application's default font, enlarged, so it follows the product name and the font in use.
 */
#include "Figuras.h"

#include "core/Programa.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

QPixmap FiguraLogotipo() {
    QPixmap p(440, 150);
    // Filled with transparency first, since a new QPixmap's contents are undefined and the rounded
    // corners must let the background show through.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, p.height());
    fundo.setColorAt(0, QColor(28, 74, 128));
    fundo.setColorAt(1, QColor(14, 40, 72));
    g.setBrush(fundo);
    g.setPen(Qt::NoPen);
    // Inset by one pixel on each side so that the antialiased edge of the rounded rectangle is not
    // cut off by the pixmap border.
    g.drawRoundedRect(p.rect().adjusted(1, 1, -1, -1), 10, 10);
    // An emblem: a column of a public building.
    g.setBrush(QColor(236, 196, 82));
    QPainterPath frontao;
    frontao.moveTo(30, 62);
    frontao.lineTo(75, 30);
    frontao.lineTo(120, 62);
    frontao.closeSubpath();
    g.drawPath(frontao);
    // Four columns 10 wide with a step of 22 start at x 38, 60, 82 and 104. The last ends at 114,
    // inside the 30 to 120 span of the pediment and the base.
    for (int i = 0; i < 4; ++i) g.drawRect(38 + i * 22, 68, 10, 44);
    g.drawRect(30, 114, 90, 8);
    g.setPen(Qt::white);
    QFont f = QApplication::font();
    f.setPointSize(26);
    f.setBold(true);
    g.setFont(f);
    // The title starts at x 140, clear of the emblem, which ends at x 120; the subtitle below
    // wraps within the same 290-wide column.
    g.drawText(QRect(140, 28, 290, 50), Qt::AlignLeft | Qt::AlignVCenter, Programa::nomeProduto());
    f.setPointSize(10);
    f.setBold(false);
    g.setFont(f);
    g.drawText(QRect(142, 80, 290, 44), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Administração Tributária Municipal"));
    return p;
}

QPixmap FiguraCadeado() {
    QPixmap p(56, 64);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(90, 90, 96), 6));
    g.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half of the ellipse
    // as the shackle. Its ends sit at y 24, and the two short lines carry them down into the body,
    // which starts at y 28.
    g.drawArc(QRect(12, 4, 32, 40), 0, 180 * 16);
    g.drawLine(12, 24, 12, 30);
    g.drawLine(44, 24, 44, 30);
    g.setPen(QPen(QColor(120, 90, 20), 1));
    QLinearGradient corpo(0, 28, 0, 62);
    corpo.setColorAt(0, QColor(245, 205, 90));
    corpo.setColorAt(1, QColor(200, 150, 40));
    g.setBrush(corpo);
    g.drawRoundedRect(QRect(4, 28, 48, 34), 5, 5);
    g.setBrush(QColor(70, 50, 10));
    // The keyhole: a round head at the middle of the body with a slot below it.
    g.drawEllipse(QPoint(28, 42), 4, 4);
    g.drawRect(26, 44, 4, 10);
    return p;
}

QIcon IconeBarra(int n) {
    static const QStyle::StandardPixmap figuras[] = {
        QStyle::SP_FileDialogContentsView,  // 1 consulta de lançamentos
        QStyle::SP_DirIcon,                 // 2 lotes
        QStyle::SP_DirOpenIcon,             // 3 explorador de imóveis
        QStyle::SP_FileIcon,                // 4 DAM
        QStyle::SP_FileDialogDetailedView,  // 5 DAM por ato
        QStyle::SP_ComputerIcon,            // 6 pessoas jurídicas
        QStyle::SP_DesktopIcon,             // 7 autônomos
        QStyle::SP_DirHomeIcon,             // 8 pessoas físicas
        QStyle::SP_DialogApplyButton,       // 9 baixa manual
        QStyle::SP_DriveNetIcon,            // 10 baixa eletrônica
        QStyle::SP_FileDialogNewFolder,     // 11 nota fiscal avulsa
        QStyle::SP_DialogCloseButton,       // 12 sair
    };
    // Positions outside 1 to 12 give an empty icon instead of reading past the table; n counts
    // from 1, hence n - 1.
    if (n < 1 || n > 12) return QIcon();
    return QApplication::style()->standardIcon(figuras[n - 1]);
}
