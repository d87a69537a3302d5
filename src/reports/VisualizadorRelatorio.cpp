/*
 * Shows a report's laid-out pages in a scroll area, one page at a time, with navigation buttons,
 * keys and a zoom box. defineRelatorio takes the report, and mostra asks it for its pages and
 * keeps a pointer to them. Every change then passes through atualiza, which sets the label and the
 * buttons and hands the page index and a pixels-per-twip scale to the sheet widget, which draws
 * that page itself. The fit-to-page zooms are computed from the viewport again on each resize. An
 * event filter on the viewer and its parts turns focus and clicks into recebeuFoco, and page keys
 * into navigation.
 */
#include "VisualizadorRelatorio.h"

#include "DocumentoRelatorio.h"
#include "Impressao.h"
#include "Relatorio.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

// The sheet of paper on screen: the current page drawn at the zoom.
class PaginaRelatorioWidget : public QWidget {
public:
    explicit PaginaRelatorioWidget(QWidget* parent) : QWidget(parent) {
        // paintEvent fills the whole rect white before drawing, so Qt need not erase the
        // background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::ClickFocus);
    }
    // The widget is sized to the page: twips times pixels per twip. For example, a page 12240
    // twips wide at 96 dpi and 100% gives 12240 × 96 / 1440 = 816 pixels. A null document shrinks
    // the widget to nothing.
    void define(const DocumentoRelatorio* d, int indice, double pixelsPorTwip) {
        documento_ = d;
        indice_ = indice;
        escala_ = pixelsPorTwip;
        if (d) {
            const QSizeF s = d->tamanhoTwips() * escala_;
            setFixedSize(s.toSize());
        } else {
            setFixedSize(0, 0);
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!documento_) return;
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        documento_->desenha(p, indice_, escala_);
    }

private:
    const DocumentoRelatorio* documento_ = nullptr;
    int indice_ = 0;
    double escala_ = 1;
};

namespace {

QToolButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    return b;
}

const QString ZoomPaginaInteira = QStringLiteral("Página inteira");
const QString ZoomLarguraPagina = QStringLiteral("Largura da página");

// The first two entries are computed from the viewer's size in aplicaZoom; every other entry is
// read as a per cent number.
const QStringList& zooms() {
    static const QStringList z{ZoomPaginaInteira, ZoomLarguraPagina, QStringLiteral("50%"),
                               QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
                               QStringLiteral("200%")};
    return z;
}

}  // namespace

VisualizadorRelatorio::VisualizadorRelatorio(QWidget* parent) : QWidget(parent) {
    // FrmCrystal1 finds this control by that object name.
    setObjectName(QStringLiteral("CrystalActiveXReportViewer1"));
    setFocusPolicy(Qt::StrongFocus);
    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(4, 2, 4, 2);
    primeira_ = botao(this, "CmdPrimeiraPagina", QStringLiteral("|◀"), QStringLiteral("Primeira página"));
    anterior_ = botao(this, "CmdPaginaAnterior", QStringLiteral("◀"), QStringLiteral("Página anterior"));
    proxima_ = botao(this, "CmdProximaPagina", QStringLiteral("▶"), QStringLiteral("Próxima página"));
    ultima_ = botao(this, "CmdUltimaPagina", QStringLiteral("▶|"), QStringLiteral("Última página"));
    rotulo_ = new QLabel(this);
    rotulo_->setObjectName(QStringLiteral("LblPagina"));
    rotulo_->setMinimumWidth(110);
    rotulo_->setAlignment(Qt::AlignCenter);
    zoomCombo_ = new QComboBox(this);
    zoomCombo_->setObjectName(QStringLiteral("CboZoom"));
    zoomCombo_->addItems(zooms());
    zoomCombo_->setCurrentText(QStringLiteral("100%"));
    zoomCombo_->setToolTip(QStringLiteral("Zoom"));
    barra->addWidget(primeira_);
    barra->addWidget(anterior_);
    barra->addWidget(rotulo_);
    barra->addWidget(proxima_);
    barra->addWidget(ultima_);
    barra->addSpacing(12);
    barra->addWidget(zoomCombo_);
    barra->addStretch();

    rolagem_ = new QScrollArea(this);
    rolagem_->setObjectName(QStringLiteral("AreaPagina"));
    rolagem_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rolagem_->setBackgroundRole(QPalette::Dark);
    folha_ = new PaginaRelatorioWidget(rolagem_);
    folha_->setObjectName(QStringLiteral("FolhaRelatorio"));
    rolagem_->setWidget(folha_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(barra);
    layout->addWidget(rolagem_, 1);

    // The handlers pass raw page numbers; vaiParaPagina clamps them, so "previous" on page 1 stays
    // on page 1.
    connect(primeira_, &QToolButton::clicked, this, [this] { vaiParaPagina(1); });
    connect(anterior_, &QToolButton::clicked, this, [this] { vaiParaPagina(pagina_ - 1); });
    connect(proxima_, &QToolButton::clicked, this, [this] { vaiParaPagina(pagina_ + 1); });
    connect(ultima_, &QToolButton::clicked, this, [this] { vaiParaPagina(quantidadePaginas()); });
    connect(zoomCombo_, &QComboBox::currentTextChanged, this, [this] { aplicaZoom(); });

    // The filter goes on the viewer and on each part, so focus and key events of any child reach
    // eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(primeira_), static_cast<QWidget*>(anterior_),
                       static_cast<QWidget*>(proxima_), static_cast<QWidget*>(ultima_), static_cast<QWidget*>(zoomCombo_),
                       static_cast<QWidget*>(rolagem_), static_cast<QWidget*>(folha_)})
        w->installEventFilter(this);
    // With no document yet, this empties the label and disables all four buttons.
    atualiza();
}

void VisualizadorRelatorio::defineRelatorio(Relatorio* relatorio) {
    relatorio_ = relatorio;
    // The old pointer referred to the previous report's pages; the viewer stays empty until mostra
    // is called.
    documento_ = nullptr;
    pagina_ = 0;
    atualiza();
}

void VisualizadorRelatorio::mostra() {
    documento_ = nullptr;
    pagina_ = 0;
    if (relatorio_) {
        try {
            // On failure, documento_ is still null, so atualiza empties the viewer before the
            // error is rethrown.
            documento_ = &relatorio_->documento();
        } catch (...) {
            atualiza();
            throw;
        }
        // Starts at page 1, or 0 when the report has no pages.
        pagina_ = documento_->quantidadePaginas() > 0 ? 1 : 0;
    }
    // aplicaZoom ends in atualiza, so this also refreshes the label, buttons and sheet.
    aplicaZoom();
}

void VisualizadorRelatorio::imprime() {
    if (relatorio_ && documento_) ImprimeRelatorio(*relatorio_);
}

int VisualizadorRelatorio::quantidadePaginas() const { return documento_ ? documento_->quantidadePaginas() : 0; }

void VisualizadorRelatorio::vaiParaPagina(int pagina) {
    if (!documento_) return;
    // max(1, n) keeps the range valid when there are no pages, since std::clamp needs low ≤ high.
    // With 5 pages, 7 gives 5 and 0 gives 1.
    pagina_ = std::clamp(pagina, 1, std::max(1, quantidadePaginas()));
    atualiza();
    // A new page is shown from its top.
    rolagem_->verticalScrollBar()->setValue(0);
}

void VisualizadorRelatorio::aplicaZoom() {
    const QString z = zoomCombo_->currentText();
    if (documento_ && (z == ZoomPaginaInteira || z == ZoomLarguraPagina)) {
        // The page's size in screen pixels at 100%: twips × dpi / 1440.
        const QSizeF pagina = documento_->tamanhoTwips() * (logicalDpiX() / 1440.0);  // at 100%
        // The room the page has when no scroll bar is shown, less a small
        // border around the sheet.
        const QSizeF area = rolagem_->maximumViewportSize() - QSize(4, 4);
        // Whole-page takes the smaller of the width and height ratios. Example: an area of 800×600
        // and a page of 816×1056 give 0.98 and 0.568, so the zoom is 56.8%.
        double escala = area.width() / pagina.width();
        if (z == ZoomPaginaInteira) {
            escala = std::min(escala, area.height() / pagina.height());
        } else if (pagina.height() * escala > area.height()) {
            // Taller than the viewer: the vertical scroll bar takes its share.
            escala = (area.width() - rolagem_->verticalScrollBar()->sizeHint().width()) / pagina.width();
        }
        // The zoom never goes below 5%. Fit modes leave zoom_ unchanged while no document is
        // shown.
        zoom_ = std::max(100.0 * escala, 5.0);
    } else if (z.endsWith('%')) {
        // "150%" gives 150; text that is neither a fit mode nor a percentage leaves zoom_ as it
        // was.
        zoom_ = QString(z).remove('%').toDouble();
    }
    atualiza();
}

void VisualizadorRelatorio::atualiza() {
    const int n = quantidadePaginas();
    rotulo_->setText(n > 0 ? QStringLiteral("Página %1 de %2").arg(pagina_).arg(n) : QString());
    primeira_->setEnabled(n > 0 && pagina_ > 1);
    anterior_->setEnabled(n > 0 && pagina_ > 1);
    proxima_->setEnabled(n > 0 && pagina_ < n);
    ultima_->setEnabled(n > 0 && pagina_ < n);
    // The scale is in pixels per twip: at 100% and 96 dpi, 100 / 100 × 96 / 1440 ≈ 0.0667. The
    // sheet takes the 0-based page index.
    folha_->define(n > 0 ? documento_ : nullptr, pagina_ - 1, zoom_ / 100.0 * logicalDpiX() / 1440.0);
}

void VisualizadorRelatorio::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Only the fit modes depend on the viewer's size; a fixed percentage is kept.
    if (!zoomCombo_->currentText().endsWith('%')) aplicaZoom();
}

bool VisualizadorRelatorio::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) emit recebeuFoco();
    // A click on the sheet counts as a focus even when the sheet already had it.
    if (e->type() == QEvent::MouseButtonPress && o == folha_) emit recebeuFoco();
    // Keys are taken only on the sheet, the scroll area and the viewer itself, so the zoom box
    // keeps its own keys; returning true consumes the key.
    if (e->type() == QEvent::KeyPress && (o == folha_ || o == rolagem_ || o == this)) {
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_PageDown: vaiParaPagina(pagina_ + 1); return true;
        case Qt::Key_PageUp: vaiParaPagina(pagina_ - 1); return true;
        case Qt::Key_Home: vaiParaPagina(1); return true;
        case Qt::Key_End: vaiParaPagina(quantidadePaginas()); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(o, e);
}
