/*
 * Checks the form registry in Forms. Each name is registered with a factory, names are matched
 * whatever their letter case, and mostra or carrega keep at most one live instance per name until
 * descarrega removes it. Controls on a form are found by object name, also whatever the case, and
 * a missing control throws. Also checked: a modal form that closes itself returns no pointer, and
 * HabilitaMenus calls whatever callback defineHabilitaMenus set, doing nothing when none is set.
 */
#include "core/Erros.h"
#include "core/Formularios.h"
#include "core/Globals.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A form with one named line edit for the controle lookups.
class FrmTeste : public Formulario {
public:
    FrmTeste() {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("TxtNome"));
    }
};

TEST(Formularios, InstanciaUnicaPorNomeAteSerDescarregado) {
    int criados = 0;
    // criados counts the factory calls, which shows that a second mostra reuses the instance.
    Forms::registra(QStringLiteral("FrmTeste"), [&] { ++criados; return new FrmTeste; });
    EXPECT_TRUE(Forms::registrado(QStringLiteral("FRMTESTE")));
    EXPECT_EQ(Forms::instancia(QStringLiteral("FrmTeste")), nullptr);

    QWidget* a = Forms::mostra(QStringLiteral("frmteste"));
    ASSERT_NE(a, nullptr);
    // The instance takes the registered spelling as its object name, even when it is asked for in
    // lower case.
    EXPECT_EQ(a->objectName(), QStringLiteral("FrmTeste"));
    EXPECT_EQ(Forms::mostra(QStringLiteral("FrmTeste")), a);
    EXPECT_EQ(criados, 1);

    // descarrega deletes the form later, so deferred deletions are flushed before the QPointer is
    // checked.
    QPointer<QWidget> guarda(a);
    Forms::descarrega(QStringLiteral("FrmTeste"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarda.isNull());
    EXPECT_EQ(Forms::instancia(QStringLiteral("FrmTeste")), nullptr);
    // After an unload the next carrega builds a new instance, so the count reaches 2.
    Forms::carrega(QStringLiteral("FrmTeste"));
    EXPECT_EQ(criados, 2);
    Forms::descarrega(QStringLiteral("FrmTeste"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // An unknown name gives nullptr instead of throwing.
    EXPECT_EQ(Forms::mostra(QStringLiteral("FrmQueNaoExiste")), nullptr);
}

TEST(Formularios, ControlePorNomeOuErroDeProgramacao) {
    Forms::registra(QStringLiteral("FrmTeste2"), [] { return new FrmTeste; });
    QWidget* f = Forms::carrega(QStringLiteral("FrmTeste2"));
    // The typed lookup ignores letter case, and the untyped overload finds the same widget.
    auto* t = Forms::controle<QLineEdit>(f, QStringLiteral("txtnome"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Forms::controle(f, QStringLiteral("TxtNome")), t);
    try {
        Forms::controle(f, QStringLiteral("TxtInexistente"));
        ADD_FAILURE();
    } catch (const ErroExecucao& e) {
        // The error carries ErroItemNaoEncontrado, and its description names the control that was
        // asked for.
        EXPECT_EQ(e.numero(), ErroItemNaoEncontrado);
        EXPECT_TRUE(e.descricao().contains(QStringLiteral("TxtInexistente")));
    }
    Forms::descarrega(QStringLiteral("FrmTeste2"));
}

TEST(Formularios, ModalFechadoNaoDevolvePonteiroSolto) {
    // The form schedules its own close for when the modal loop starts. mostra with true must then
    // return nullptr and forget the instance, not keep a pointer to a closed form.
    Forms::registra(QStringLiteral("FrmModal"), [] {
        auto* f = new FrmTeste;
        QTimer::singleShot(0, f, &QWidget::close);
        return f;
    });
    EXPECT_EQ(Forms::mostra(QStringLiteral("FrmModal"), true), nullptr);
    EXPECT_EQ(Forms::instancia(QStringLiteral("FrmModal")), nullptr);
}

TEST(Formularios, HabilitaMenusChamaAJanelaPrincipal) {
    bool estado = true;
    HabilitaMenus(false);  // no main window yet: nothing happens
    defineHabilitaMenus([&](bool h) { estado = h; });
    HabilitaMenus(false);
    EXPECT_FALSE(estado);
    // Resets the callback so that no later call reaches a lambda holding a reference to this
    // test's local.
    defineHabilitaMenus({});
}

}  // namespace
