#pragma once
// The file-open dialog of the forms: the full path of the file the user
// chose, "" when the user gave up. The folder and the file must exist. Tests
// answer for the user through the handler.

#include <QString>
#include <functional>

class QWidget;

struct PedidoArquivo {
    QString titulo;
    // "texto|*.a;*.b": the dialog shows the file type as texto and lists the
    // files of the patterns (separated by ';'). Without '|', Qt's own form:
    // "Imagens (*.gif *.bmp *.jpg)".
    QString filtro;
    QString pasta;   // the folder it opens in ("" the current one)
};

QString EscolheArquivo(QWidget* pai, const PedidoArquivo& pedido);

using ManipuladorEscolhaArquivo = std::function<QString(QWidget* pai, const PedidoArquivo& pedido)>;
// Replaces the dialog (tests); an empty function restores it.
void defineManipuladorEscolhaArquivo(ManipuladorEscolhaArquivo m);
