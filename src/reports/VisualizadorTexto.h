#pragma once
// A plain text file shown in a window of its own, in a fixed-width font, with
// a button that prints it on the current printer (the cashier's
// authentication slip, for instance).

#include <QDialog>
#include <QString>
#include <functional>

class QPlainTextEdit;

class VisualizadorTexto : public QDialog {
    Q_OBJECT
public:
    // Shows the file; a file that cannot be read shows why in the text.
    explicit VisualizadorTexto(const QString& arquivo, QWidget* parent = nullptr);
    QString texto() const;
    // Prints the text; a failure is told in a message.
    void imprime();

private:
    QString arquivo_;
    QPlainTextEdit* texto_;
};

// Prints a text on the current printer, line by line in a fixed-width font.
// No printer, or one that refuses the job, throws ErroExecucao(ErroImpressora).
void ImprimeTexto(const QString& titulo, const QString& texto);

// Replaces the physical printer for texts (tests; an empty function restores it).
using SaidaTexto = std::function<void(const QString& titulo, const QString& texto, const QString& impressora)>;
void defineSaidaTexto(SaidaTexto saida);
