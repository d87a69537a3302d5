#include "ListaPastas.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

namespace ListaPastas {

namespace {
QFileSystemModel* modelo(const QTreeView* lista) { return qobject_cast<QFileSystemModel*>(lista->model()); }
}  // namespace

void Prepara(QTreeView* lista, const QString& inicial) {
    auto* m = new QFileSystemModel(lista);
    m->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m->setRootPath(QDir::rootPath());
    lista->setModel(m);
    for (int c = 1; c < m->columnCount(); ++c) lista->hideColumn(c);
    lista->header()->hide();
    // The folders are read in the background: each folder read around the
    // current one pushes it down, so the tree is brought back to it.
    QObject::connect(m, &QFileSystemModel::directoryLoaded, lista, [lista, m](const QString& lida) {
        const QModelIndex atual = lista->currentIndex();
        if (!atual.isValid()) return;
        const QString pasta = m->filePath(atual);
        const QString acima = lida.endsWith(QLatin1Char('/')) ? lida : lida + QLatin1Char('/');
        if (pasta == lida || pasta.startsWith(acima)) lista->scrollTo(atual, QAbstractItemView::PositionAtTop);
    });
    if (!DefinePasta(lista, inicial)) DefinePasta(lista, QDir::homePath());
}

QString Pasta(const QTreeView* lista) {
    const QFileSystemModel* m = modelo(lista);
    const QModelIndex i = lista->currentIndex();
    if (!m || !i.isValid()) return QString();
    return QDir::toNativeSeparators(m->filePath(i));
}

bool DefinePasta(QTreeView* lista, const QString& pasta) {
    QFileSystemModel* m = modelo(lista);
    const QFileInfo f(pasta);
    if (!m || pasta.isEmpty() || !f.isDir() || !f.isReadable()) return false;
    const QModelIndex i = m->index(f.absoluteFilePath());
    if (!i.isValid()) return false;
    lista->setCurrentIndex(i);
    lista->expand(i);
    lista->scrollTo(i, QAbstractItemView::PositionAtTop);
    return true;
}

void PreparaUnidades(QComboBox* unidades) {
    unidades->clear();
    for (const QFileInfo& d : QDir::drives()) unidades->addItem(QDir::toNativeSeparators(d.absoluteFilePath()));
    unidades->setCurrentIndex(0);
}

}  // namespace ListaPastas
