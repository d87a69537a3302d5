#pragma once
// The drive list and folder list of the installation and the backup: a
// combo box of the machine's drives (its file-system roots) and a tree of
// folders whose current folder is the one chosen.

#include <QString>

class QComboBox;
class QTreeView;

namespace ListaPastas {

// Shows the folders of the machine in the tree and makes `inicial` its
// current folder, shown at the top of the tree; when `inicial` is empty or
// no readable folder, the user's home folder.
void Prepara(QTreeView* lista, const QString& inicial = QString());
// The current folder of the tree (absolute, native separators); empty when
// none is chosen.
QString Pasta(const QTreeView* lista);
// Makes the folder current and scrolls the tree to it, also after the tree
// has read the folders around it. False, changing nothing, when it is not a
// readable folder.
bool DefinePasta(QTreeView* lista, const QString& pasta);

// Fills the combo box with the drives; the first is selected.
void PreparaUnidades(QComboBox* unidades);

}  // namespace ListaPastas
