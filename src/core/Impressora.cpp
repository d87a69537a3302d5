/*
 * Keeps the chosen printer's name in a function-local static that overrides the system default
 * once it is set. It runs either the replacement installed by defineDialogoImpressora or a
 * QPrintDialog with printing to file, selection and page range switched off. Only a confirmed
 * dialog that yields a non-empty name changes the choice.
 */
#include "Impressora.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QString& escolhida() {
    static QString nome;
    return nome;
}

DialogoImpressora& dialogo() {
    static DialogoImpressora d;
    return d;
}

}  // namespace

QString ImpressoraAtual() {
    // An empty stored name means nothing has been chosen, so the default is looked up afresh on
    // every call.
    if (!escolhida().isEmpty()) return escolhida();
    return QPrinterInfo::defaultPrinterName();
}

void DefineImpressoraAtual(const QString& nome) { escolhida() = nome; }

bool ConfiguraImpressora(QWidget* pai) {
    QString nome = ImpressoraAtual();
    bool aceitou = false;
    // An empty std::function tests false, so installing an empty one falls back to the system
    // dialog.
    if (dialogo()) {
        aceitou = dialogo()(nome, pai);
    } else {
        QPrinter impressora(QPrinter::HighResolution);
        if (!nome.isEmpty()) impressora.setPrinterName(nome);
        QPrintDialog d(&impressora, pai);
        d.setWindowTitle(QStringLiteral("Configura impressora"));
        d.setOption(QAbstractPrintDialog::PrintToFile, false);
        d.setOption(QAbstractPrintDialog::PrintSelection, false);
        d.setOption(QAbstractPrintDialog::PrintPageRange, false);
        aceitou = d.exec() == QDialog::Accepted;
        nome = impressora.printerName();
    }
    // Cancelling, or confirming with an empty name, keeps the previous choice.
    if (aceitou && !nome.isEmpty()) DefineImpressoraAtual(nome);
    return aceitou;
}

void defineDialogoImpressora(DialogoImpressora d) { dialogo() = std::move(d); }
