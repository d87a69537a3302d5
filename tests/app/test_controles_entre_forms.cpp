// The controls a form still reads or writes in another form by name
// (core/ControlesDeOutrosForms.h): every registered form is loaded, and each
// control another form declares it uses exists there with a kind that use
// accepts. Renaming or retyping such a widget fails here instead of at run
// time in another subsystem. A source file that reaches another form's
// instance is one of those known below, so that a new use by name is
// declared before it is merged.
#include "app/FormsDoPrograma.h"
#include "core/ControlesDeOutrosForms.h"
#include "core/Formularios.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The control of that name (letter case aside, as the forms look it up), or
// nullptr.
QWidget* controle(QWidget* form, const QString& nome) {
    if (form->objectName().compare(nome, Qt::CaseInsensitive) == 0) return form;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->objectName().compare(nome, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

bool deUmDosTipos(const QWidget* w, const QStringList& tipos) {
    for (const QString& t : tipos)
        if (w->inherits(t.toLatin1().constData())) return true;
    return false;
}

class ControlesEntreForms : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegistraFormsDoPrograma(); }
    void SetUp() override { EntraComoAdministradora(); }
    ScriptMensagens msg;
};

TEST_F(ControlesEntreForms, CadaControleUsadoPorOutroFormExisteComOTipoEsperado) {
    const QVector<ControleDeOutroForm>& usos = Forms::controlesDeOutrosForms();
    // The agreement and the certificate, six uses (the searches, the due
    // dates, the discount, the cash receipt, the subdivision and the unit
    // register are handed typed requests and use no control by name).
    ASSERT_GT(usos.size(), 5);

    QHash<QString, QVector<ControleDeOutroForm>> porForm;
    for (const ControleDeOutroForm& u : usos) {
        EXPECT_TRUE(Forms::registrado(u.usuario)) << qPrintable(u.usuario);
        EXPECT_TRUE(Forms::registrado(u.form))
            << qPrintable(u.usuario + QStringLiteral(" usa ") + u.form + QLatin1Char('.') + u.controle +
                          QStringLiteral(", formulário que não existe"));
        porForm[u.form.toLower()] << u;
    }

    int conferidos = 0;
    for (const QString& nome : Forms::nomes()) {
        const auto it = porForm.constFind(nome.toLower());
        if (it == porForm.constEnd()) continue;
        SCOPED_TRACE(qPrintable(nome));
        QPointer<QWidget> form = Forms::carrega(nome);
        ASSERT_TRUE(form);
        for (const ControleDeOutroForm& u : *it) {
            const QString onde = u.usuario + QStringLiteral(" usa ") + nome + QLatin1Char('.') + u.controle;
            QWidget* c = controle(form, u.controle);
            EXPECT_TRUE(c) << qPrintable(onde + QStringLiteral(": controle inexistente"));
            if (c)
                EXPECT_TRUE(deUmDosTipos(c, u.tipos))
                    << qPrintable(onde + QStringLiteral(": é ") + QLatin1String(c->metaObject()->className()) +
                                  QStringLiteral(", esperado ") + u.tipos.join(QLatin1Char('|')));
            ++conferidos;
        }
        if (form) Forms::descarrega(nome);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        msg.limpa();
    }
    EXPECT_EQ(conferidos, usos.size());  // every declared use was checked
}

TEST_F(ControlesEntreForms, SoOsArquivosConhecidosAlcancamOutroForm) {
    // Each file of src/ (core aside) that reaches another form's instance,
    // and why. A new one declares what it uses (ControlesDeOutrosForms.h),
    // or better hands over a typed request (core/Entrega.h), and joins here.
    const QHash<QString, QString> conhecidos{
        {QStringLiteral("app/Captura.cpp"), QStringLiteral("the screenshot tool focuses the form it shows")},
        {QStringLiteral("debt/FrmCertidao.cpp"), QStringLiteral("declared in Debt.cpp")},
        {QStringLiteral("debt/FrmParcelamentos.cpp"), QStringLiteral("declared in Debt.cpp")},
        {QStringLiteral("fiscal_tables/FiscalTables.cpp"), QStringLiteral("a second name for a form")},
        {QStringLiteral("shell/Inicio.cpp"), QStringLiteral("loads the main window")},
        {QStringLiteral("shell/MenuPrincipal.cpp"), QStringLiteral("loads the form a menu opens")},
    };
    const QRegularExpression alcanca(QStringLiteral(R"(Forms::instancia\(|FormChamador\(\)|Forms::carrega\()"));
    const QString raiz = QStringLiteral(QUORVANE_SOURCE_DIR "/src/");
    QStringList novos;
    int lidos = 0;
    for (QDirIterator it(raiz, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString caminho = it.next();
        const QString relativo = caminho.mid(raiz.size());
        if (relativo.startsWith(QLatin1String("core/"))) continue;
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(caminho);
        ++lidos;
        if (QString::fromUtf8(f.readAll()).contains(alcanca) && !conhecidos.contains(relativo)) novos << relativo;
    }
    EXPECT_GT(lidos, 200);
    EXPECT_TRUE(novos.isEmpty()) << qPrintable(novos.join(QStringLiteral(", ")));
}

}  // namespace
