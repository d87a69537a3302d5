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
    DefinePasta(lista, inicial);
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
    lista->scrollTo(i);
    return true;
}

void PreparaUnidades(QComboBox* unidades) {
    unidades->clear();
    for (const QFileInfo& d : QDir::drives()) unidades->addItem(QDir::toNativeSeparators(d.absoluteFilePath()));
    unidades->setCurrentIndex(0);
}

}  // namespace ListaPastas
