// The file-open dialog as the clerk sees it: a filter given as
// "texto|padrões" shows its text whole as the file type and lists the files
// of its patterns only.
#include "core/EscolhaArquivo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The dialog is modal, so the checks run from a timer. It polls every 20 ms until the dialog is
// the active modal widget, reads it, then accepts it so EscolheArquivo can return.
TEST(EscolhaArquivo, FiltroComTextoProprioMostraOTextoEListaSoOsPadroes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Five one-byte files, two of them (d.png and e.txt) outside the filter.
    for (const char* nome : {"a.gif", "b.bmp", "c.jpg", "d.png", "e.txt"}) {
        QFile f(dir.filePath(QLatin1String(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QString tipo;
    QStringList listados;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        vigia.stop();
        // The combo should show the text before the bar exactly as given.
        if (auto* c = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) tipo = c->currentText();
        auto* lista = d->findChild<QListView*>(QStringLiteral("listView"));
        if (lista) {
            // The folder is read in the background.
            QTest::qWaitFor([&] { return lista->model()->rowCount(lista->rootIndex()) > 0; }, 5000);
            // The extra 100 ms lets the rest of the folder arrive after the first row appears.
            QTest::qWait(100);
            const QModelIndex raiz = lista->rootIndex();
            for (int i = 0; i < lista->model()->rowCount(raiz); ++i) {
                const QModelIndex item = lista->model()->index(i, 0, raiz);
                // Files outside the filter can still appear but disabled, so only enabled items
                // count as listed.
                if (item.flags().testFlag(Qt::ItemIsEnabled)) listados << item.data().toString();
            }
        }
        d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("c.jpg"));
        static_cast<QDialog*>(d)->accept();  // as Open does
    });
    vigia.start(20);
    const QString escolhido = EscolheArquivo(
        nullptr, {QStringLiteral("Informe o arquivo"), QStringLiteral("(*.gif;*.bmp;*.jpg)|*.gif;*.bmp;*.jpg"), dir.path()});
    EXPECT_EQ(tipo, QStringLiteral("(*.gif;*.bmp;*.jpg)"));
    listados.sort();
    EXPECT_EQ(listados, (QStringList{QStringLiteral("a.gif"), QStringLiteral("b.bmp"), QStringLiteral("c.jpg")}));
    // cleanPath on both sides keeps a doubled or trailing separator from failing the comparison.
    EXPECT_EQ(QDir::cleanPath(escolhido), QDir::cleanPath(dir.filePath(QStringLiteral("c.jpg"))));
}

}  // namespace
