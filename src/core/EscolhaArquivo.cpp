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
    return QFileDialog::getOpenFileName(pai, pedido.titulo, pedido.pasta, pedido.filtro);
}

void defineManipuladorEscolhaArquivo(ManipuladorEscolhaArquivo m) { manipulador() = std::move(m); }
