#pragma once
// Stands in for the report viewer FrmCrystal1 in form tests: notes how often
// it was opened, the caller's report file, its selection and title field
// (3), and the text lines of its pages (laid out to PDF and read back with
// pdftotext); then closes. Register it under the viewer's name:
//     Forms::registra(QStringLiteral("FrmCrystal1"), [] { return new VisualizadorSimulado; });

#include "reports/ProtocoloRelatorio.h"

#include "core/Erros.h"
#include "core/Formularios.h"
#include "core/Globals.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

struct RelatorioVisto {
    int aberturas = 0;
    QString arquivo, selecao, titulo;
    QStringList linhas;  // the pages' text, one entry per non-empty line, blanks collapsed
    QString erro;        // what stopped the report from being laid out
};
inline RelatorioVisto relatorioVisto;

class VisualizadorSimulado : public Formulario {
protected:
    void ativado() override {}
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++relatorioVisto.aberturas;
        if (Relatorio* r = RelatorioDoChamador(NomeFormAtivo)) {
            relatorioVisto.arquivo = r->nomeArquivo();
            relatorioVisto.selecao = r->selecao();
            static QTemporaryDir dir;
            const QString pdf = QDir(dir.path()).filePath(QStringLiteral("relatorio.pdf"));
            QFile::remove(pdf);
            relatorioVisto.titulo.clear();
            relatorioVisto.linhas.clear();
            relatorioVisto.erro.clear();
            try {
                // A report of fewer formula fields has no title field.
                if (r->quantidadeFormulas() >= 3) relatorioVisto.titulo = r->textoFormula(3);
                r->exportaPdf(pdf);
            } catch (const ErroExecucao& erro) {
                relatorioVisto.erro = erro.descricao();
            }
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            p.waitForFinished(60000);
            for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
                if (!l.simplified().isEmpty()) relatorioVisto.linhas << l.simplified();
        }
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};
