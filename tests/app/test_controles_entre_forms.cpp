// No form reads or writes another form's controls by name. A form hands over
// to another through a typed request (core/Dialogo.h) and looks up by name
// only its own controls. Every source file is read: a file that reaches
// another form's instance must be one of the few known below, and a look-up
// by name may only be made on the form itself. Both rules are matched
// without regard to letter case, so a use spelled otherwise is caught too;
// the first test plants each kind of use and sees the reader flag it.
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

constexpr auto SemCaixa = QRegularExpression::CaseInsensitiveOption;

// Ways of getting hold of another form: the registry's instances, the
// application's windows.
const QRegularExpression& alcancaOutroForm() {
    static const QRegularExpression r(
        QStringLiteral(R"(\bForms\s*::\s*(instancia|carrega)\s*\(|\bFormChamador\s*\(|\btopLevelWidgets\b|)"
                       R"(\ballWidgets\b|\bactiveModalWidget\b|\bactiveWindow\s*\()"),
        SemCaixa);
    return r;
}

// A look-up of a child by name made through some other object than the form
// itself (`outro->findChild<T>("Nome")`); the form's own look-ups are
// `findChild<T>(...)` or `this->findChild<T>(...)`, and a look-up of every
// child of a kind passes no name.
const QRegularExpression& buscaPorNomeEmOutro() {
    static const QRegularExpression r(
        QStringLiteral(R"((\w+)\s*(->|\.)\s*(findChildren|findChild)\s*<[^;]*?>\s*\(\s*[^)\s])"), SemCaixa);
    return r;
}

// The look-ups by name made through another object in one file's text.
QStringList buscasEmOutro(const QString& texto) {
    QStringList usos;
    for (auto it = buscaPorNomeEmOutro().globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1) != QLatin1String("this")) usos << m.captured(0).simplified();
    }
    return usos;
}

// What the reader finds in one file's text: one line per use.
QStringList usosPorNome(const QString& texto) {
    QStringList usos;
    for (auto it = alcancaOutroForm().globalMatch(texto); it.hasNext();) usos << it.next().captured(0).simplified();
    return usos + buscasEmOutro(texto);
}

TEST(ControlesEntreForms, OLeitorAchaCadaFormaDeUsoPorNome) {
    const struct {
        const char* trecho;
        bool uso;
    } casos[] = {
        // another form's instance, then its box by name
        {R"(QWidget* c = Forms::instancia(QStringLiteral("FrmConsultaLanc"));)", true},
        {R"(QWidget* c = forms::INSTANCIA(nome);)", true},
        {R"(auto* f = Forms::carrega(QStringLiteral("FrmTbLote"));)", true},
        {R"(QWidget* f = FormChamador();)", true},
        {R"(QWidget* f = formchamador ();)", true},
        {R"(for (QWidget* w : QApplication::topLevelWidgets()))", true},
        {R"(for (QWidget* w : qApp->AllWidgets()))", true},
        {R"(QWidget* w = QApplication::activeWindow();)", true},
        {R"(QWidget* w = QApplication::activeModalWidget();)", true},
        {R"(const auto* c = consulta->findChild<QComboBox*>(QString::fromLatin1(nome));)", true},
        {R"(auto* c = chamador->FINDCHILD<QComboBox*>("cbocontribuinte");)", true},
        {R"(auto l = janela.findChildren<QLineEdit*>(QStringLiteral("TxtValor"));)", true},
        // the form's own look-ups, and every child of a kind
        {R"(auto* c = findChild<QLineEdit*>(QStringLiteral("TxtLograT%1").arg(n));)", false},
        {R"(auto* c = this->findChild<QLabel*>("Label1");)", false},
        {R"(for (QLineEdit* e : form->findChildren<QLineEdit*>()))", false},
        {R"(QWidget* antes = QApplication::focusWidget();)", false},
        {R"(Forms::mostra(QStringLiteral("FrmImpDam"), true);)", false},
        {R"(Abre(DialogoCertidao, chamada, windowTitle());)", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(!usosPorNome(QString::fromUtf8(c.trecho)).isEmpty(), c.uso) << c.trecho;
}

TEST(ControlesEntreForms, NenhumFormUsaControleDeOutroPorNome) {
    // The files that reach a form's instance, and why; none of them reads or
    // writes a control of it.
    const QHash<QString, QString> conhecidos{
        {QStringLiteral("app/Captura.cpp"), QStringLiteral("the picture tool focuses the form it draws")},
        {QStringLiteral("shell/Inicio.cpp"), QStringLiteral("loads the main window")},
        {QStringLiteral("shell/MenuPrincipal.cpp"), QStringLiteral("loads the form a menu opens")},
        {QStringLiteral("fiscal_tables/FiscalTables.cpp"), QStringLiteral("registers a second name for a form")},
        {QStringLiteral("reports/ProtocoloRelatorio.cpp"),
         QStringLiteral("the window in front is the parent of the PDF file dialog")},
    };
    const QString raiz = QStringLiteral(QUORVANE_SOURCE_DIR "/src/");
    QStringList achados;
    int lidos = 0;
    for (QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString caminho = it.next();
        const QString relativo = caminho.mid(raiz.size());
        // core is the registry and the helpers that act on the form or the
        // window handed to them.
        if (relativo.startsWith(QLatin1String("core/"))) continue;
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(caminho);
        ++lidos;
        const QString texto = QString::fromUtf8(f.readAll());
        // A known file may reach an instance, never look a control of
        // another object up by name.
        const QStringList usos = conhecidos.contains(relativo) ? buscasEmOutro(texto) : usosPorNome(texto);
        for (const QString& u : usos) achados << relativo + QStringLiteral(": ") + u;
    }
    EXPECT_GT(lidos, 300);
    EXPECT_TRUE(achados.isEmpty()) << qPrintable(achados.join(QLatin1Char('\n')));
}

}  // namespace
