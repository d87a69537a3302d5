#pragma once
// The one stand-in for the report viewer FrmCrystal1 in form tests: notes how
// often it was opened, the report it was handed and the open form that keeps
// it, its file, selection and title field (3), and the text lines of its
// pages (laid out to PDF and read back with pdftotext, each line's blanks
// squeezed); then closes. Register it under the viewer's name with RegistraVisualizadorSimulado()
// and clear the record with `visualizador = {}` before each case.

#include "reports/ProtocoloRelatorio.h"

#include "core/Erros.h"
#include "core/Formularios.h"
#include "reports/ChamadaVisualizador.h"
#include "core/Globals.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QShowEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

struct RelatorioVisto {
    int aberturas = 0;
    QString chamador;                // the open form whose Report() is the report handed over
    Relatorio* relatorio = nullptr;  // the report handed over, owned by the caller
    bool imprimeDireto = false;      // as handed over
    QString arquivo, selecao, titulo;
    QStringList linhas;  // the pages' text, one entry per non-empty line, blanks collapsed
    QString erro;        // what stopped the report from being laid out
};
inline RelatorioVisto visualizador;

// The text of a PDF file as pdftotext lays it out: one entry per non-empty
// line, its blanks squeezed.
inline QStringList LinhasDoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    QStringList r;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!l.simplified().isEmpty()) r << l.simplified();
    return r;
}

// The name of the open form that keeps the report as its Report(); "" when
// none does.
inline QString FormDoRelatorio(const Relatorio* relatorio) {
    if (!relatorio) return QString();
    for (const QString& nome : Forms::nomes()) {
        QWidget* form = Forms::instancia(nome);
        const auto* com = dynamic_cast<const ComRelatorio*>(form);
        if (com && com->Report() == relatorio) return form->objectName();
    }
    return QString();
}

class VisualizadorSimulado : public Formulario {
public:
    // The request is taken while the viewer loads, as the viewer does.
    VisualizadorSimulado() : chamada_(TomaPedido(DialogoVisualizador)) {}

protected:
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++visualizador.aberturas;
        visualizador.relatorio = chamada_.relatorio;
        visualizador.imprimeDireto = chamada_.imprimeDireto;
        visualizador.chamador = FormDoRelatorio(chamada_.relatorio);
        visualizador.arquivo.clear();
        visualizador.selecao.clear();
        visualizador.titulo.clear();
        visualizador.linhas.clear();
        visualizador.erro.clear();
        if (Relatorio* r = visualizador.relatorio) {
            visualizador.arquivo = r->nomeArquivo();
            visualizador.selecao = r->selecao();
            static QTemporaryDir dir;
            const QString pdf = QDir(dir.path()).filePath(QStringLiteral("relatorio.pdf"));
            QFile::remove(pdf);
            try {
                // A report of fewer formula fields has no title field.
                if (r->quantidadeFormulas() >= 3) visualizador.titulo = r->textoFormula(3);
                r->exportaPdf(pdf);
                visualizador.linhas = LinhasDoPdf(pdf);
            } catch (const ErroExecucao& erro) {
                visualizador.erro = erro.descricao();
            }
        }
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    ChamadaVisualizador chamada_;
};

inline void RegistraVisualizadorSimulado() {
    Forms::registra(QStringLiteral("FrmCrystal1"), [] { return new VisualizadorSimulado; });
}
