#pragma once
// Stands in for the report viewer FrmCrystal1 in form tests: notes who called
// it, writes the report the caller prepared to a PDF file and keeps its text
// as pdftotext reads it (each line's blanks squeezed), and closes. Register
// it after the real dialogs:
//   Forms::registra(QStringLiteral("FrmCrystal1"), [] { return new FrmCrystal1Simulado; });

#include "core/Formularios.h"
#include "core/Globals.h"
#include "dialogs/relatorios/ProtocoloRelatorio.h"

#include <QDir>
#include <QProcess>
#include <QShowEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

inline QStringList LinhasDoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    QStringList r;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!l.simplified().isEmpty()) r << l.simplified();
    return r;
}

struct VisualizadorSimulado {
    int aberturas = 0;
    QString chamador;
    QStringList linhas;
};
inline VisualizadorSimulado visualizador;

class FrmCrystal1Simulado : public Formulario {
protected:
    void ativado() override {}
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        ++visualizador.aberturas;
        visualizador.chamador = NomeFormAtivo;
        if (Relatorio* r = RelatorioDoChamador(NomeFormAtivo)) {
            static QTemporaryDir dir;
            const QString pdf = QDir(dir.path()).filePath(QStringLiteral("relatorio.pdf"));
            r->exportaPdf(pdf);
            visualizador.linhas = LinhasDoPdf(pdf);
        }
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};
