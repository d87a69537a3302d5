/*
 * Exercises the main window's menu and toolbar. SetUp opens the window for a fixed logged-in user
 * with no rights in TbAlcada. Each test then triggers actions by object name through escolhe and
 * checks three things: the messages ScriptMensagens recorded, the forms that were shown, and the
 * database. Forms are registered as Substituto by substitui, which records each showing and the
 * opening request it took into the file-level hash mostrados. Routines registered by the first
 * test count their runs in rotinasRodadas. SetUp clears both hashes before every test.
 */
#include "ApoioShell.h"
#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/Impressora.h"
#include "core/JanelaPrincipal.h"
#include "core/ModosDeAbertura.h"
#include "core/Rotinas.h"
#include "units/ReparosCadastro.h"
#include "shell/MdiSisRaziz.h"
#include "shell/MenuPrincipal.h"
#include "shell/Shell.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace ApoioShell;

namespace {

// What a stand-in form was handed when it loaded (the way it was opened, as
// text: "" none) and saw of the shared variables when it was shown.
struct Mostrado {
    // Incremented on every showEvent, so a form shown twice in one case reads 2.
    int vezes = 0;
    // Read from isModal() at show time.
    bool modal = false;
    // Set from TomaAbertura when the Substituto is constructed, not when it is shown.
    QString abertura;
};

// The way the form of that name was opened in, taken as the form takes it.
QString TomaAbertura(const QString& nome) {
    // Matches case-insensitively against the dialog's nomeForm, so "frmlanc" and "FrmLanc" both
    // select the same dialog.
    const auto de = [&nome](const auto& dialogo) { return nome.compare(dialogo.nomeForm(), Qt::CaseInsensitive) == 0; };
    if (de(DialogoLanI) || de(DialogoLanc)) {
        // FrmLanI and FrmLanc share one branch, and the ternary picks whose pending request to
        // take. An empty tipo yields just "lancamento " with its trailing space.
        if (const auto l = TomaPedidoSeHouver(de(DialogoLanI) ? DialogoLanI : DialogoLanc))
            return QStringLiteral("lancamento ") + l->tipo;
    } else if (de(DialogoListagem)) {
        // The group letter is appended as it stands, e.g. grupo "C" gives "listagem C".
        if (const auto l = TomaPedidoSeHouver(DialogoListagem)) return QStringLiteral("listagem ") + l->grupo;
    } else if (de(DialogoLivroTombo)) {
        // The boolean flag is turned into one of two fixed texts so tests can compare plain
        // strings.
        if (const auto l = TomaPedidoSeHouver(DialogoLivroTombo))
            return l->individual ? QStringLiteral("livro individual") : QStringLiteral("livro geral");
    } else if (de(DialogoBaixaManual)) {
        // Same approach for the two ways FrmBaixaManual can be opened.
        if (const auto b = TomaPedidoSeHouver(DialogoBaixaManual))
            return b->caixa ? QStringLiteral("baixa caixa") : QStringLiteral("baixa manual");
    }
    // Empty both for an unknown name and for a known dialog with no pending request. The tests
    // call this again after each case and expect empty here.
    return QString();
}
// Keyed by the exact name passed to Substituto (QHash is case-sensitive). Reading through value()
// on an absent key gives vezes 0.
QHash<QString, Mostrado> mostrados;
// Run counts per routine name, filled only by the routines the first test registers.
QHash<QString, int> rotinasRodadas;

// Stands in for a form another issue writes: notes its showing and, shown
// modally, closes itself at once.
class Substituto : public Formulario {
public:
    // Takes its request when it loads, as the forms do.
    explicit Substituto(const QString& nome) : nome_(nome), abertura_(TomaAbertura(nome)) {
        // The object name lets the polling timer in the first test record this form by name if it
        // is the active modal widget.
        setObjectName(nome);
    }

protected:
    // Records first, then schedules closing, so the counts are already stored when a modal exec
    // returns.
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        Mostrado& m = mostrados[nome_];
        ++m.vezes;
        m.modal = isModal();
        m.abertura = abertura_;
        // A zero-delay single shot closes the form once the event loop runs, letting the modal
        // exec return instead of blocking the test.
        if (isModal()) QTimer::singleShot(0, this, &QWidget::close);
    }

private:
    QString nome_;
    QString abertura_;
};

// The factory captures nome by value, so each registration builds a Substituto bearing its own
// name.
void substitui(const QString& nome) {
    Forms::registra(nome, [nome] { return new Substituto(nome); });
}

class Menu : public ::testing::Test {
protected:
    // Runs once per suite, before any fixture, so the real shell forms and repair routines are
    // registered before substitutes fill the remaining names.
    static void SetUpTestSuite() {
        RegistraFormsShell();
        RegistraRotinasReparos();
    }

    // Every test starts from the same state: reconnected, TbAlcada emptied so no rights are
    // granted, and the user an administrator until a test sets UsuarioAdmin to "0".
    void SetUp() override {
        reconecta();
        TestDb::limpa({QStringLiteral("TbAlcada")});
        TituloSistema = QStringLiteral("Quorvane Versão 5.2.0");
        UsuarioLogado = true;
        CodUsuario = QStringLiteral("ZE");
        NomeUsuario = NomeOperador = QStringLiteral("JOSE");
        UsuarioAdmin = QStringLiteral("1");
        // The exercise is the current calendar year as text.
        ExercicioAtual = QString::number(QDate::currentDate().year());
        mostrados.clear();
        rotinasRodadas.clear();
        j = abreJanelaPrincipal();
        ASSERT_NE(j, nullptr);
        // Cleared after the window opens, so messages raised while opening are not counted by the
        // tests.
        msg.limpa();
    }

    void TearDown() override { fechaJanelaPrincipal(); }

    // Looks the action up by object name, triggers it, then processes pending events so queued
    // closes and timers run before the caller checks results. The ASSERT returns only from this
    // helper.
    void escolhe(const QString& entrada) {
        QAction* a = j->acao(entrada);
        ASSERT_NE(a, nullptr) << qPrintable(entrada);
        a->trigger();
        processa();
    }

    MdiSisRaziz* j = nullptr;
    ScriptMensagens msg;
};

// Every entry that opens a form or runs a routine either does it or says
// which form or routine this build lacks; once stand-ins are registered under
// the missing names, the same entries open them, with no change to the menu.
TEST_F(Menu, CadaEntradaAbreSeuFormularioOuDizQualFalta) {
    // The real modal forms already written are closed as soon as they open.
    QStringList modaisFechados;
    // Polls every 10 ms for the active modal widget, records its object name and closes it, so
    // real modal forms do not halt the walk over the menu.
    QTimer fechaModais;
    fechaModais.setInterval(10);
    QObject::connect(&fechaModais, &QTimer::timeout, [&modaisFechados] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            modaisFechados << w->objectName();
            w->close();
        }
    });
    fechaModais.start();
    auto percorre = [&](bool todosRegistrados) {
        for (const EntradaMenu& e : EntradasMenu()) {
            // Only enabled command entries are exercised; submenus, separators and disabled or
            // hidden entries are skipped.
            if (e.tipo != EntradaMenu::Comando || e.estado != EntradaMenu::Habilitado) continue;
            if (e.formulario.isEmpty() && e.rotina.isEmpty()) continue;
            SCOPED_TRACE(qPrintable(e.nome));
            // Registration is read before triggering, so it reflects the state the entry was
            // chosen in.
            const bool formExiste = !e.formulario.isEmpty() && Forms::registrado(e.formulario);
            const bool rotinaExiste = !e.rotina.isEmpty() && Rotinas::registrada(e.rotina);
            // Baseline of showings plus routine runs. E.g. a routine counted once already makes
            // antes 1, so the check at 166 then needs 2.
            const int antes = mostrados.value(e.formulario).vezes + rotinasRodadas.value(e.rotina);
            msg.limpa();
            escolhe(e.nome);
            if (!e.formulario.isEmpty()) {
                const QString ausente = TextoFormularioAusente(e.formulario);
                if (formExiste) {
                    EXPECT_FALSE(msg.mostrou(ausente)) << qPrintable(msg.textos().join('|'));
                    // Any of three signs counts as opened: an instance still exists (non-modal), a
                    // Substituto's show count rose, or the polling timer closed a modal of that
                    // name.
                    const bool aberto = Forms::instancia(e.formulario) ||
                                        mostrados.value(e.formulario).vezes > antes ||
                                        modaisFechados.contains(e.formulario, Qt::CaseInsensitive);
                    // Cleared here so a modal closed for this entry cannot satisfy the next one.
                    modaisFechados.clear();
                    EXPECT_TRUE(aberto) << qPrintable(e.formulario);
                } else {
                    // An unregistered form is accepted only on the first pass; on the second every
                    // name has a registration.
                    EXPECT_FALSE(todosRegistrados);
                    // The last message must be the absent-form text under the system title.
                    ASSERT_FALSE(msg.mostradas.isEmpty());
                    EXPECT_EQ(msg.mostradas.last().texto, ausente);
                    EXPECT_EQ(msg.mostradas.last().titulo, TituloSistema);
                }
            }
            if (!e.rotina.isEmpty()) {
                const QString ausente = TextoRotinaAusente(e.rotina);
                // The absent-routine message appears exactly when the routine had no registration.
                EXPECT_EQ(msg.mostrou(ausente), !rotinaExiste) << qPrintable(msg.textos().join('|'));
                // Only routines registered by this test keep counts, so others are not checked for
                // a run.
                if (todosRegistrados && rotinasRodadas.contains(e.rotina)) {
                    EXPECT_GT(rotinasRodadas.value(e.rotina), antes);
                }
            }
            // Forms are closed between entries so Forms::instancia for the next entry reflects
            // only that entry.
            fechaForms();
        }
    };
    percorre(false);

    // The forms and routines of later work, registered under their names.
    int substituidos = 0;
    // Counts only forms; routines are registered with a counter but not counted.
    for (const EntradaMenu& e : EntradasMenu()) {
        if (!e.formulario.isEmpty() && !Forms::registrado(e.formulario)) {
            substitui(e.formulario);
            ++substituidos;
        }
        if (!e.rotina.isEmpty() && !Rotinas::registrada(e.rotina)) {
            const QString r = e.rotina;
            Rotinas::registra(r, [r] { ++rotinasRodadas[r]; });
        }
    }
    // Expects more than fifty form names to have needed a Substituto.
    EXPECT_GT(substituidos, 50);
    percorre(true);
    // Each of these routines is expected to have run exactly once across the second pass.
    for (const char* r : {"RotBCISemZona", "RotBCIEdfSemCadTecnico", "MnuAtualiza"})
        EXPECT_EQ(rotinasRodadas.value(QString::fromLatin1(r)), 1) << r;
}

TEST_F(Menu, EntradasOcultasEDesabilitadas) {
    // These entries are shown but greyed out.
    for (const char* nome : {"MnuAlvaráseAutorizações", "MnuEmissãoNotificações", "MnuImoveisAlvara", "MnuTribIssAdf",
                             "MnuTribIssMovimento", "MnuTribIssEstima", "MnuManuImportaçãoDeContraFé"}) {
        QAction* a = j->acao(QString::fromUtf8(nome));
        ASSERT_NE(a, nullptr) << nome;
        EXPECT_TRUE(a->isVisible()) << nome;
        EXPECT_FALSE(a->isEnabled()) << nome;
    }
    // These are hidden. Triggering each one is expected to raise no message at all, checked after
    // all are triggered.
    for (const char* nome : {"MnuFiscal", "MnuCobrança", "MnuProcuradoria", "MnuContencioso", "MnuCotroleUrbano",
                             "MnuConsultaContribuintes", "MnuEmissaodeCDAM", "MnuControledeEnviodeCDAM",
                             "MnuManuPadrao", "AcertaZona"}) {
        QAction* a = j->acao(QString::fromUtf8(nome));
        ASSERT_NE(a, nullptr) << nome;
        EXPECT_FALSE(a->isVisible()) << nome;
        a->trigger();  // none can be chosen
    }
    processa();
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));

    // "Emissão de Carnês" is there and does nothing.
    escolhe(QStringLiteral("MnuEmissaoCarneIptu"));
    EXPECT_TRUE(msg.mostradas.isEmpty());
    // Captions and shortcut keys as the clerks know them.
    EXPECT_EQ(j->acao(QStringLiteral("MnuConsultadelançamentos"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(j->acao(QStringLiteral("MnuCadastroÚnicoDeImóveis"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
    EXPECT_EQ(j->acao(QStringLiteral("MnuTabelaDeReceitas"))->text(), QStringLiteral("&Receitas/Créditos Tributários"));
    // A submenu is found by its object name among the window's children, and its title is checked.
    EXPECT_EQ(j->findChild<QMenu*>(QStringLiteral("MnuPlantaValores"))->title(), QStringLiteral("Planta de Valores"));
}

TEST_F(Menu, ParametrosSoParaAdministradores) {
    // A non-administrator is refused the parameters form.
    UsuarioAdmin = QStringLiteral("0");
    escolhe(QStringLiteral("MnuMunicipio"));
    ASSERT_EQ(msg.mostradas.size(), 1);
    // The user name and text are joined with \r in this message.
    EXPECT_EQ(msg.mostradas[0].texto, QStringLiteral("JOSE\rVocê não tem acesso a esta tela"));
    EXPECT_EQ(msg.mostradas[0].icone(), int(vbInformation));
    EXPECT_EQ(msg.mostradas[0].titulo, QStringLiteral("Parâmetros do sistema"));
    // No instance may exist after a refusal.
    EXPECT_EQ(Forms::instancia(QStringLiteral("FrmParametros")), nullptr);

    // The administrator needs no right of his own on the form.
    UsuarioAdmin = QStringLiteral("1");
    msg.limpa();
    escolhe(QStringLiteral("MnuMunicipio"));
    EXPECT_NE(Forms::instancia(QStringLiteral("FrmParametros")), nullptr);
    EXPECT_FALSE(msg.mostrou(QStringLiteral("Você não tem acesso")));
}

// The ways the entries open the forms, and what a refusal leaves: the form
// takes the way it is opened when it loads, and nothing is left waiting for
// a later opening.
TEST_F(Menu, VariaveisQueAsEntradasDaoAosFormularios) {
    // Substitutes record which request each form took, so the entries' requests can be compared.
    for (const char* f : {"FrmLanI", "FrmLanc", "FrmTbImovel", "FrmCertidao", "FrmBaixaManual", "FrmLivroTombo"})
        substitui(QString::fromLatin1(f));
    // Non-administrator, so each case depends on the right granted in TbAlcada.
    UsuarioAdmin = QStringLiteral("0");
    struct Caso {
        const char* entrada;
        const char* form;
        bool concedido;
        int vezes;
        const char* abertura;  // handed to the form (the unit register: none, it browses)
    };
    // Each case clears TbAlcada and grants concede(form) only when concedido is set. vezes 0 cases
    // must show the refusal message instead.
    const Caso casos[] = {
        {"MnuTribIptuLanca", "FrmLanI", true, 1, "lancamento IPTU"},
        {"MnuTribIptuTaxas", "FrmLanI", true, 1, "lancamento "},
        {"MnuTribIssLancaIss", "FrmLanc", true, 1, "lancamento ISSQN"},
        {"MnuTribLocalizacao", "FrmLanc", true, 1, "lancamento TLF"},
        {"MnuTribLocalizacao", "FrmLanc", false, 0, ""},
        {"MnuCadastroÚnicoDeImóveis", "FrmTbImovel", false, 0, ""},
        {"MnuCadastroÚnicoDeImóveis", "FrmTbImovel", true, 1, ""},
        // The certificate is handed no key: it opens without one.
        {"MnuEmiteCertidão", "FrmCertidao", false, 0, ""},
        {"MnuEmiteCertidão", "FrmCertidao", true, 1, ""},
        {"MnuCaixa", "FrmBaixaManual", true, 1, ""},
        {"MnuBaixaCaixa", "FrmBaixaManual", false, 0, ""},
        {"MnuBaixaCaixa", "FrmBaixaManual", true, 1, "baixa caixa"},
        {"MnuEmissãoConsultaLivroTombo", "FrmLivroTombo", true, 1, "livro geral"},
        {"MnuDaInscricao", "FrmLivroTombo", true, 1, "livro individual"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        TestDb::limpa({QStringLiteral("TbAlcada")});
        if (c.concedido) concede(QString::fromLatin1(c.form));
        mostrados.clear();
        msg.limpa();
        escolhe(QString::fromUtf8(c.entrada));
        // A form never shown reads a default Mostrado with vezes 0.
        const Mostrado m = mostrados.value(QString::fromLatin1(c.form));
        EXPECT_EQ(m.vezes, c.vezes);
        if (c.vezes) {
            EXPECT_EQ(m.abertura, QString::fromLatin1(c.abertura));
        } else {
            // Refused by the check's own message.
            EXPECT_TRUE(msg.mostrou(QStringLiteral("Este formulário não está cadastrado para você.")));
        }
        // Whether granted or refused, no request may remain pending for the form afterwards.
        EXPECT_EQ(TomaAbertura(QString::fromLatin1(c.form)), QString());  // nothing left over
        fechaForms();
    }
}

// Report entries open FrmImpRels modally with a group letter. Some also need a right on FrmImpRels
// itself; a refused report shows two messages.
TEST_F(Menu, RelatoriosDoCatalogo) {
    substitui(QStringLiteral("FrmImpRels"));
    substitui(QStringLiteral("FrmImpArrecada"));
    UsuarioAdmin = QStringLiteral("0");
    const QString semAlcada = QStringLiteral("JOSE\rVocê não tem alçada para acessar a esta rotina");
    struct Caso {
        const char* entrada;
        QStringList direitos;
        int vezes;
        const char* abertura;    // handed to the listing dialog
        bool recusaRelatorio;
    };
    // MnuRelTrib with only FrmImpRelTributacao gives 0 showings and no report refusal. Adding
    // FrmImpRels gives one showing with "listagem U".
    const Caso casos[] = {
        {"MnuRelContribuintes", {}, 0, "", true},
        {"MnuRelContribuintes", {QStringLiteral("FrmImpRelContribuinte")}, 1, "listagem C", false},
        {"MnuRelImóveis", {QStringLiteral("FrmImpRelImoveis")}, 1, "listagem I", false},
        {"MnuRelTrib", {QStringLiteral("FrmImpRelTributacao")}, 0, "", false},
        {"MnuRelTrib", {QStringLiteral("FrmImpRelTributacao"), QStringLiteral("FrmImpRels")}, 1, "listagem U", false},
        {"MnuDivDA", {QStringLiteral("FrmImpRelTributacao"), QStringLiteral("FrmImpRels")}, 1, "listagem D", false},
        {"MnuRelArrecadaDiversos", {QStringLiteral("FrmImpRelArrecadacao")}, 1, "listagem A", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        TestDb::limpa({QStringLiteral("TbAlcada")});
        for (const QString& d : c.direitos) concede(d);
        mostrados.clear();
        msg.limpa();
        escolhe(QString::fromUtf8(c.entrada));
        EXPECT_EQ(mostrados.value(QStringLiteral("FrmImpRels")).vezes, c.vezes);
        if (c.vezes) {
            EXPECT_EQ(mostrados.value(QStringLiteral("FrmImpRels")).abertura, QString::fromLatin1(c.abertura));
            EXPECT_TRUE(mostrados.value(QStringLiteral("FrmImpRels")).modal);
        }
        EXPECT_EQ(TomaAbertura(QStringLiteral("FrmImpRels")), QString());
        // The "no alçada" text, with \r, appears only in cases marked recusaRelatorio.
        EXPECT_EQ(msg.mostrou(semAlcada), c.recusaRelatorio) << qPrintable(msg.textos().join('|'));
        if (c.recusaRelatorio) {
            // Such a refusal yields exactly two messages, the second titled "Emissão de
            // Relatórios".
            ASSERT_EQ(msg.mostradas.size(), 2);
            EXPECT_EQ(msg.mostradas[1].titulo, QStringLiteral("Emissão de Relatórios"));
        }
    }

    // "Demonstrativo de Baixas" answers a refusal as the reports do.
    TestDb::limpa({QStringLiteral("TbAlcada")});
    msg.limpa();
    escolhe(QStringLiteral("MnuRelArrecadaDemoBaixa"));
    EXPECT_EQ(msg.textos(), (QStringList{QStringLiteral("JOSE\nEste formulário não está cadastrado para você."),
                                         QStringLiteral("JOSE\nVocê não tem alçada para acessar a esta rotina")}));
    EXPECT_EQ(mostrados.value(QStringLiteral("FrmImpArrecada")).vezes, 0);
}

TEST_F(Menu, BarraDeFerramentasRodaOsComandosDoMenu) {
    substitui(QStringLiteral("FrmBaixaManual"));
    substitui(QStringLiteral("FrmNfAvulsa"));
    // The toolbar is found by object name among the window's children.
    auto* barra = j->findChild<QToolBar*>(QStringLiteral("ToolBarMenu"));
    ASSERT_NE(barra, nullptr);
    QStringList chaves;
    int separadores = 0;
    for (QAction* a : barra->actions()) {
        if (a->isSeparator()) ++separadores;
        else chaves << a->objectName();
    }
    // QStringList equality is ordered, so this fixes the button order as well as the set.
    EXPECT_EQ(chaves, (QStringList{"CONSULTA", "LOTE", "IEXPLORER", "DAM", "DAMATO", "JURIDICA", "AUTONOMO", "FISICA",
                                   "BaixaM", "BaixaE", "NFA", "Sair"}));
    // Separators are counted apart from the twelve named actions.
    EXPECT_EQ(separadores, 5);
    EXPECT_EQ(j->acao(QStringLiteral("DAMATO"))->toolTip(),
              QStringLiteral("Documento de Arrecadação por Atos e Serviços Públicos"));

    // BaixaM opens FrmBaixaManual non-modally, while NFA below opens its form modally.
    escolhe(QStringLiteral("BaixaM"));
    EXPECT_EQ(mostrados.value(QStringLiteral("FrmBaixaManual")).vezes, 1);
    EXPECT_FALSE(mostrados.value(QStringLiteral("FrmBaixaManual")).modal);
    fechaForms();
    escolhe(QStringLiteral("NFA"));
    EXPECT_EQ(mostrados.value(QStringLiteral("FrmNfAvulsa")).vezes, 1);
    EXPECT_TRUE(mostrados.value(QStringLiteral("FrmNfAvulsa")).modal);
    // A form not written yet: its message, and the button stays usable.
    msg.limpa();
    escolhe(QStringLiteral("LOTE"));
    // Checked only while FrmTbLote has no registration: a single absent-form message, and the
    // button stays enabled.
    if (!Forms::registrado(QStringLiteral("FrmTbLote"))) {
        EXPECT_EQ(msg.textos(), QStringList{TextoFormularioAusente(QStringLiteral("FrmTbLote"))});
        EXPECT_TRUE(j->acao(QStringLiteral("LOTE"))->isEnabled());
    }
}

TEST_F(Menu, AtualizaAreaDosLotesPedeConfirmacao) {
    // Answering No yields the single confirmation and no further message.
    msg.responde({vbNo});
    escolhe(QStringLiteral("MnuManuAtuArea"));
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto, QStringLiteral("Confirma"));
    EXPECT_EQ(msg.mostradas[0].estilo, int(vbYesNo));
    EXPECT_EQ(msg.mostradas[0].titulo, QStringLiteral("Atualizar dados dos lotes"));
    // respostas keeps the answer the script gave to each question.
    EXPECT_EQ(msg.respostas[0], int(vbNo));

    // Yes: the tax engine's routine runs on the main window's progress bar.
    TestDb::limpa({QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria")});
    // Two lots are seeded, so the progress bar maximum is expected to be 2.
    TestDb::executa(QStringLiteral("insert into TbLote (Lote) values ('00001'), ('00002')"));
    int maximo = -1;
    // Each value change stores the bar's current maximum, so maximo holds the last one seen during
    // the run.
    QObject::connect(BarraProgressoPrincipal(), &QProgressBar::valueChanged, j,
                     [&maximo](int) { maximo = BarraProgressoPrincipal()->maximum(); });
    msg.limpa();
    msg.responde({vbYes});
    escolhe(QStringLiteral("MnuManuAtuArea"));
    EXPECT_EQ(msg.textos(), (QStringList{QStringLiteral("Confirma"), QStringLiteral("Término da operação")}));
    EXPECT_EQ(maximo, 2);
    // After the run the bar is no longer visible within the window.
    EXPECT_FALSE(BarraProgressoPrincipal()->isVisibleTo(j));
}

// The technical register routine runs only after Yes to its question, and
// its end is shown by the menu entry, not by the engine.
TEST_F(Menu, AcertaCadastroTecnicoPedeConfirmacao) {
    // One unit and one DAM are seeded. After Yes, the row count of TbCadastro_Tecnico_Imovel is
    // expected to go from 0 to 6.
    TestDb::limpa({QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbDam"), QStringLiteral("TbCadastro_Tecnico_Imovel")});
    TestDb::executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote) values ('000001', '00001')"));
    TestDb::executa(QStringLiteral("insert into TbDam (DAM, Imovel, Exercicio, Receita) values ('00000001', '000001', "
                                   "'2010', '001')"));
    // Counts rows in the technical register table; used before and after the answer.
    auto respostas = [] {
        return Recordset(QStringLiteral("select count(*) as N from TbCadastro_Tecnico_Imovel")).inteiro(QStringLiteral("N"));
    };
    msg.responde({vbNo});
    escolhe(QStringLiteral("acertaParamCadTec"));
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto, QStringLiteral("Confirma atualização do cadastro técnico ?"));
    // The style combines the Yes/No buttons with the question icon.
    EXPECT_EQ(msg.mostradas[0].estilo, int(vbYesNo | vbQuestion));
    EXPECT_EQ(msg.mostradas[0].titulo, QStringLiteral("Faça backup antes!"));
    EXPECT_EQ(respostas(), 0);

    msg.limpa();
    msg.responde({vbYes});
    escolhe(QStringLiteral("acertaParamCadTec"));
    // Yes gives exactly two messages, and the second comes from the menu entry.
    ASSERT_EQ(msg.mostradas.size(), 2) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(msg.mostradas[1].texto, QStringLiteral("Término do processamento"));
    EXPECT_EQ(msg.mostradas[1].estilo, int(vbInformation));
    EXPECT_EQ(msg.mostradas[1].titulo, QStringLiteral("Atualiza Cadastro Técnico"));
    EXPECT_EQ(respostas(), 6);
    // The cursor must be back to an arrow after processing.
    EXPECT_EQ(j->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Menu, AtualizarVersaoDoBanco) {
    // A non-administrator gets the access message, here joined with \n.
    UsuarioAdmin = QStringLiteral("0");
    escolhe(QStringLiteral("MnuManuAtuBD"));
    EXPECT_EQ(msg.textos(), QStringList{QStringLiteral("JOSE\nVocê não tem acesso a esta tela")});

    UsuarioAdmin = QStringLiteral("1");
    TestDb::executa(QStringLiteral("update TbEmpresa set Versao = '1.0.0'"));
    msg.limpa();
    // With No the stored version must stay at 1.0.0.
    msg.responde({vbNo});
    escolhe(QStringLiteral("MnuManuAtuBD"));
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto, QStringLiteral("Todos os usuários devem fechar o aplicativo\rConfirma a "
                                                     "atualização da versão do banco de dados"));
    EXPECT_EQ(msg.mostradas[0].titulo, QStringLiteral("Importar padrão de edificação..."));
    EXPECT_EQ(Recordset(QStringLiteral("select Versao from TbEmpresa")).texto(QStringLiteral("Versao")),
              QStringLiteral("1.0.0"));

    msg.limpa();
    msg.responde({vbYes});
    // With Yes the version becomes 5.2.0, the same number as in the TituloSistema set by SetUp.
    escolhe(QStringLiteral("MnuManuAtuBD"));
    ASSERT_EQ(msg.mostradas.size(), 2) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(msg.mostradas[1].texto, QStringLiteral("Atualização concluída!"));
    EXPECT_EQ(msg.mostradas[1].titulo, QStringLiteral("Atualiza versão do Banco de Dados"));
    EXPECT_EQ(Recordset(QStringLiteral("select Versao from TbEmpresa")).texto(QStringLiteral("Versao")),
              QStringLiteral("5.2.0"));
    // The cursor is expected back to an arrow after the update.
    EXPECT_EQ(j->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Menu, EntradasLivresEConfiguracaoDaImpressora) {
    // Each of these entries must open its form modally with no message, even for a
    // non-administrator.
    UsuarioAdmin = QStringLiteral("0");  // none of these asks a right
    substitui(QStringLiteral("FrmAbout"));
    substitui(QStringLiteral("FrmImpCarneIptu"));
    substitui(QStringLiteral("frmImpRelNota"));
    for (const char* e : {"MnuAbout", "MnuCarneIptu", "mnuNotasAvulsas"}) escolhe(QString::fromLatin1(e));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    for (const char* f : {"FrmAbout", "FrmImpCarneIptu", "frmImpRelNota"}) {
        EXPECT_EQ(mostrados.value(QString::fromLatin1(f)).vezes, 1) << f;
        EXPECT_TRUE(mostrados.value(QString::fromLatin1(f)).modal) << f;
    }

    int dialogos = 0;
    // The hook counts calls and returns true with a chosen printer name, so the configuration
    // takes it.
    defineDialogoImpressora([&dialogos](QString& impressora, QWidget*) {
        ++dialogos;
        impressora = QStringLiteral("LASER-2");
        return true;
    });
    escolhe(QStringLiteral("MnuManuPrinter"));
    // The hook is reset to empty afterwards so later tests do not reuse this lambda and its
    // captured reference.
    defineDialogoImpressora({});
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(ImpressoraAtual(), QStringLiteral("LASER-2"));
}

}  // namespace
