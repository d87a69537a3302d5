/*
 * Lets the user pick an existing file in a modal QFileDialog, or asks the test handler instead
 * when one is set, and returns the chosen path.
 */
#include "EscolhaArquivo.h"

#include <QFileDialog>

namespace {

ManipuladorEscolhaArquivo& manipulador() {
    static ManipuladorEscolhaArquivo m;
    return m;
}

}  // namespace

QString EscolheArquivo(QWidget* pai, const PedidoArquivo& pedido) {
    if (manipulador()) return manipulador()(pai, pedido);
    QFileDialog dialogo(pai, pedido.titulo, pedido.pasta);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    // For example, "Imagens|*.gif;*.bmp" becomes the Qt filter "Imagens (*.gif *.bmp)";
    // simplified() collapses the spaces that doubled or trailing ';' leave.
    const qsizetype barra = pedido.filtro.indexOf(QLatin1Char('|'));
    if (barra < 0) {
        dialogo.setNameFilter(pedido.filtro);
    } else {
        // Qt reads the patterns from the last parentheses and shows what
        // comes before them: the text, whatever it holds, stays as given.
        QString padroes = pedido.filtro.mid(barra + 1);
        padroes.replace(QLatin1Char(';'), QLatin1Char(' '));
        dialogo.setOption(QFileDialog::HideNameFilterDetails);
        dialogo.setNameFilter(pedido.filtro.left(barra) + QStringLiteral(" (") + padroes.simplified() +
                              QLatin1Char(')'));
    }
    if (dialogo.exec() != QDialog::Accepted) return QString();
    // value(0) gives "" when no file came back.
    return dialogo.selectedFiles().value(0);
}

void defineManipuladorEscolhaArquivo(ManipuladorEscolhaArquivo m) { manipulador() = std::move(m); }
