/*
 * A dialog shows a text file, read as Latin-1, in a read-only fixed-width editor. Its print button
 * passes the window title and the text to ImprimeTexto and shows any ErroExecucao as a message.
 * ImprimeTexto sends the text to the function set by defineSaidaTexto when one is set. Otherwise
 * it draws the text line by line on the current printer, starting a new page when the next
 * baseline would pass the page's height.
 */
#include "VisualizadorTexto.h"

#include "ErrosRelatorio.h"
#include "Impressao.h"

#include "core/Impressora.h"
#include "core/Mensagens.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

SaidaTexto& saida() {
    // The replacement output is empty until defineSaidaTexto sets it; the physical printer is used
    // while it is empty.
    static SaidaTexto s;
    return s;
}

}  // namespace

VisualizadorTexto::VisualizadorTexto(const QString& arquivo, QWidget* parent)
    : QDialog(parent), arquivo_(arquivo), texto_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("VisualizadorTexto"));
    setWindowTitle(QFileInfo(arquivo).fileName());
    texto_->setObjectName(QStringLiteral("TxtArquivo"));
    texto_->setReadOnly(true);
    texto_->setLineWrapMode(QPlainTextEdit::NoWrap);
    texto_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly))
        texto_->setPlainText(QString::fromLatin1(f.readAll()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    else
        texto_->setPlainText(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));

    auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("CmdImprimir"));
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("CmdFechar"));
    connect(imprimir, &QPushButton::clicked, this, &VisualizadorTexto::imprime);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(imprimir);
    botoes->addWidget(fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto_);
    layout->addLayout(botoes);
    resize(520, 420);
}

QString VisualizadorTexto::texto() const { return texto_->toPlainText(); }

void VisualizadorTexto::imprime() {
    try {
        ImprimeTexto(windowTitle(), texto());
    } catch (const ErroExecucao& e) {
        Mensagem(e.descricao(), vbExclamation, windowTitle());
    }
}

void ImprimeTexto(const QString& titulo, const QString& texto) {
    const QString nome = ImpressoraAtual();
    // A replacement output receives the title, the text and the printer name, and nothing is
    // printed.
    if (saida()) {
        saida()(titulo, texto, nome);
        return;
    }
    QPrinter impressora(QPrinter::HighResolution);
    PreparaImpressora(impressora, nome);
    impressora.setDocName(titulo);
    QPainter p;
    if (!p.begin(&impressora))
        throw ErroExecucao(ErroImpressora, QStringLiteral("A impressora \"%1\" não aceitou a impressão.").arg(nome));
    p.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const int altura = p.fontMetrics().lineSpacing();
    const QRect area = p.viewport();
    // y is the baseline, so it starts one line down so that the first line's ascent fits on the
    // page.
    int y = altura;
    for (const QString& linha : texto.split(QLatin1Char('\n'))) {
        // The check comes before drawing: a baseline past the viewport's height moves the line to
        // the top of a new page.
        if (y > area.height()) {
            impressora.newPage();
            y = altura;
        }
        p.drawText(0, y, linha);
        y += altura;
    }
    p.end();
}

void defineSaidaTexto(SaidaTexto s) { saida() = std::move(s); }
