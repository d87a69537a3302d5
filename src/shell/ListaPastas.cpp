/*
 * Turns a QTreeView into a folder picker over a QFileSystemModel of folders and drives, reads and
 * sets its current folder, and fills a combo with the drives. Prepara must come first: Pasta and
 * DefinePasta find the model through the view and give an empty path or false without it. An
 * AcompanhaPasta, owned by the view, keeps the current folder at the tree's top while the model is
 * still reading, until the user first moves.
 */
#include "ListaPastas.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

namespace ListaPastas {

namespace {

// Null when the view has no model or a model of another type.
QFileSystemModel* modelo(const QTreeView* lista) { return qobject_cast<QFileSystemModel*>(lista->model()); }

// The folders are read in the background and sorted as they arrive: each
// folder read above the current one pushes it down. Until the user moves in
// the tree, the current folder is brought back to the tree's top after every
// such change.
class AcompanhaPasta : public QObject {
public:
    // Owned by the view, so it is destroyed with it at the latest.
    AcompanhaPasta(QTreeView* lista, QFileSystemModel* m) : QObject(lista), lista_(lista) {
        auto volta = [this] { agenda(); };
        connect(m, &QFileSystemModel::directoryLoaded, this, volta);
        connect(m, &QAbstractItemModel::rowsInserted, this, volta);
        connect(m, &QAbstractItemModel::layoutChanged, this, volta);
        lista->installEventFilter(this);
        lista->viewport()->installEventFilter(this);
        lista->verticalScrollBar()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            deleteLater();  // the user moves: the tree is his
            break;
        case QEvent::Show:
        // A show or a resize can move the current row, so it is brought back to the top.
        case QEvent::Resize: agenda(); break;
        default: break;
        }
        // No event is consumed: the tree still gets every click, wheel turn and key.
        return false;
    }

private:
    void agenda() {
        // Many signals in one turn of the event loop give one queued scroll: agendado_ stays set
        // until the scroll runs.
        if (agendado_) return;
        agendado_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                agendado_ = false;
                const QModelIndex atual = lista_->currentIndex();
                if (atual.isValid()) lista_->scrollTo(atual, QAbstractItemView::PositionAtTop);
            },
            Qt::QueuedConnection);
    }

    QTreeView* lista_;
    bool agendado_ = false;
};

}  // namespace

void Prepara(QTreeView* lista, const QString& inicial) {
    auto* m = new QFileSystemModel(lista);
    // Only folders and drives are listed, without the "." and ".." entries.
    m->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m->setRootPath(QDir::rootPath());
    lista->setModel(m);
    // Only the name column stays; size, type and date are hidden.
    for (int c = 1; c < m->columnCount(); ++c) lista->hideColumn(c);
    lista->header()->hide();
    new AcompanhaPasta(lista, m);
    // An empty, missing or unreadable initial folder falls back to the home folder.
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
    // A file, an empty path or an unreadable folder is refused, and the current folder stays as it
    // was.
    if (!m || pasta.isEmpty() || !f.isDir() || !f.isReadable()) return false;
    const QModelIndex i = m->index(f.absoluteFilePath());
    if (!i.isValid()) return false;
    lista->setCurrentIndex(i);
    lista->expand(i);
    // The folder is expanded and placed at the top, where AcompanhaPasta keeps it while its
    // subfolders load.
    lista->scrollTo(i, QAbstractItemView::PositionAtTop);
    return true;
}

void PreparaUnidades(QComboBox* unidades) {
    unidades->clear();
    // Drives are named with the platform's separators, as Pasta returns them.
    for (const QFileInfo& d : QDir::drives()) unidades->addItem(QDir::toNativeSeparators(d.absoluteFilePath()));
    unidades->setCurrentIndex(0);
}

}  // namespace ListaPastas
