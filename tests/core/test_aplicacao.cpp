// What the program sets up at its start: Qt's own dialogs in Portuguese, its
// own icon on every window, the amount rule of every form.
#include "core/Aplicacao.h"
#include "core/Formularios.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(Aplicacao, DialogosDoQtEmPortugues) {
    PreparaAplicacao(*qApp);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Abrir"));
    // The buttons of a dialog as the clerk reads them.
    QDialogButtonBox botoes(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Save)->text().remove('&'), QStringLiteral("Salvar"));
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text().remove('&'), QStringLiteral("Cancelar"));
    // The file dialog the PDFs are saved with.
    QFileDialog arquivo;
    arquivo.setOption(QFileDialog::DontUseNativeDialog);
    arquivo.setAcceptMode(QFileDialog::AcceptSave);
    QStringList textos;
    for (QPushButton* b : arquivo.findChildren<QPushButton*>()) textos << b->text().remove('&');
    EXPECT_TRUE(textos.contains(QStringLiteral("Salvar"))) << qPrintable(textos.join(", "));
}

TEST(Aplicacao, IconeDoProgramaEmTodaJanela) {
    PreparaAplicacao(*qApp);
    const QIcon icone = IconePrograma();
    ASSERT_FALSE(icone.isNull());
    for (int lado : {16, 32, 48, 256}) {
        const QImage img = icone.pixmap(lado, lado).toImage();
        EXPECT_EQ(img.size(), QSize(lado, lado));
        // Drawn, not blank: the tile's corner is clear, its middle painted.
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(img.pixel(lado / 2, lado / 2)), 255);
    }
    EXPECT_EQ(qApp->windowIcon().cacheKey(), icone.cacheKey());
    // A form on its own and a form in the main window's area show it.
    Formulario solto;
    EXPECT_EQ(solto.windowIcon().cacheKey(), icone.cacheKey());
    QMdiArea area;
    auto* form = new Formulario;
    QMdiSubWindow* sub = area.addSubWindow(form, MolduraDoForm(form, true));
    EXPECT_EQ(sub->windowIcon().cacheKey(), icone.cacheKey());
}

TEST(Aplicacao, FormDeTamanhoFixoSemBotaoDeMaximizar) {
    Formulario fixo;
    EXPECT_FALSE(fixo.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(fixo.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QMdiArea area;
    auto* form = new Formulario;
    QMdiSubWindow* sub = area.addSubWindow(form, MolduraDoForm(form, true));
    EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(sub->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // A form that gains from more room asks for the button and keeps it.
    auto* grande = new Formulario;
    grande->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint);
    QMdiSubWindow* outra = area.addSubWindow(grande, MolduraDoForm(grande, true));
    EXPECT_TRUE(outra->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

}  // namespace
