// The main menu's entries that open one form in more than one way: the debt
// book (general or individual inscription), the catalogue listings (one group
// each), the mass assessments (IPTU, the property fees, ISSQN, TLF) and the
// manual posting (the clerk's or the cashier's). Each entry opens the real
// form in its own way, one after the other, and a form opened by its name
// alone works in its first way: nothing of an earlier opening is left over.
#include "app/FormsDoPrograma.h"
#include "core/ModosDeAbertura.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "shell/MdiSisRaziz.h"
#include "shell/ApoioShell.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <gtest/gtest.h>

using namespace ApoioShell;

namespace {

class ModosDoMenu : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegistraFormsDoPrograma(); }

    void SetUp() override {
        reconecta();
        TestDb::limpa({QStringLiteral("TbAlcada")});
        // A clerk with the access to every form these entries open.
        for (const char* f : {"FrmLanI", "FrmLanc", "FrmImpRels", "FrmImpRelTributacao", "FrmImpRelArrecadacao",
                              "FrmImpRelContribuinte", "FrmLivroTombo", "FrmBaixaManual"})
            concede(QLatin1String(f));
        TituloSistema = QStringLiteral("Quorvane");
        UsuarioLogado = true;
        CodUsuario = QStringLiteral("ZE");
        NomeUsuario = NomeOperador = QStringLiteral("JOSE");
        UsuarioAdmin = QStringLiteral("0");
        ExercicioAtual = QString::number(QDate::currentDate().year());
        j = abreJanelaPrincipal();
        ASSERT_NE(j, nullptr);
    }

    void TearDown() override { fechaJanelaPrincipal(); }

    void escolhe(const char* entrada) {
        QAction* a = j->acao(QString::fromUtf8(entrada));
        ASSERT_NE(a, nullptr) << entrada;
        ASSERT_TRUE(a->isEnabled()) << entrada;
        a->trigger();
        processa();
    }

    // The title of the modal form the entry opens, closed at once.
    QString tituloModal(const char* entrada, const char* form) {
        QString titulo;
        QuandoAbrir(QString::fromLatin1(form), [&titulo](QWidget* w) {
            titulo = w->windowTitle();
            w->close();
        });
        escolhe(entrada);
        return titulo;
    }

    ScriptMensagens msg;
    MdiSisRaziz* j = nullptr;
};

TEST_F(ModosDoMenu, CadaEntradaAbreOFormNoSeuModo) {
    const QString imobiliario = QStringLiteral("Lançamento de Créditos Tributários - Imobiliários: ");
    const QString economico = QStringLiteral("Lançamento de Créditos Tributários - Cad. Econômico: ");
    // The way a modal form was opened in, left over once it closed.
    const auto sobra = [](const char* form) {
        if (QLatin1String(form) == QLatin1String("FrmLanI")) return TomaPedidoSeHouver(DialogoLanI).has_value();
        if (QLatin1String(form) == QLatin1String("FrmLanc")) return TomaPedidoSeHouver(DialogoLanc).has_value();
        return TomaPedidoSeHouver(DialogoListagem).has_value();
    };
    const struct {
        const char* entrada;
        const char* form;
        QString titulo;
    } modais[] = {
        {"MnuTribIptuLanca", "FrmLanI", imobiliario + QStringLiteral("IPTU")},
        {"MnuTribIptuTaxas", "FrmLanI", imobiliario},
        {"MnuTribIptuLanca", "FrmLanI", imobiliario + QStringLiteral("IPTU")},
        {"MnuTribIssLancaIss", "FrmLanc", economico + QStringLiteral("ISSQN")},
        {"MnuTribLocalizacao", "FrmLanc", economico + QStringLiteral("TLF")},
        {"MnuRelTrib", "FrmImpRels", QStringLiteral("Relatórios da Tributação")},
        {"MnuRelArrecadaDiversos", "FrmImpRels", QStringLiteral("Relatórios da Arrecadação")},
        {"MnuDivDA", "FrmImpRels", QStringLiteral("Impressão de Relatórios")},
        {"MnuRelTrib", "FrmImpRels", QStringLiteral("Relatórios da Tributação")},
    };
    for (const auto& c : modais) {
        SCOPED_TRACE(c.entrada);
        msg.limpa();
        EXPECT_EQ(tituloModal(c.entrada, c.form), c.titulo);
        EXPECT_EQ(Forms::instancia(QString::fromLatin1(c.form)), nullptr);
        EXPECT_FALSE(sobra(c.form));
    }

    // The debt book lives in the main window: the taxpayer box only for the
    // individual inscription.
    for (const auto& [entrada, individual] :
         {std::pair{"MnuDaInscricao", true}, {"MnuEmissãoConsultaLivroTombo", false}, {"MnuDaInscricao", true}}) {
        SCOPED_TRACE(entrada);
        escolhe(entrada);
        QWidget* livro = Forms::instancia(QStringLiteral("FrmLivroTombo"));
        ASSERT_NE(livro, nullptr);
        EXPECT_EQ(Forms::controle(livro, QStringLiteral("CboCCP"))->isVisibleTo(livro), individual);
        fechaForms();
    }

    // The cashier's reception, then the clerk's postings on the same form.
    for (const auto& [entrada, caixa] : {std::pair{"MnuBaixaCaixa", true}, {"MnuCaixa", false}}) {
        SCOPED_TRACE(entrada);
        escolhe(entrada);
        QWidget* baixa = Forms::instancia(QStringLiteral("FrmBaixaManual"));
        ASSERT_NE(baixa, nullptr);
        EXPECT_EQ(baixa->windowTitle() == QLatin1String("RECEBIMENTO DE DAM NA COLETORIA"), caixa);
        fechaForms();
    }
}

// Opened by its name alone (not from the menu), each form works in its first
// way, whatever the menu opened before.
TEST_F(ModosDoMenu, FormAbertoSoPeloNomeFicaNoPrimeiroModo) {
    msg.limpa();
    EXPECT_EQ(tituloModal("MnuTribIptuLanca", "FrmLanI"),
              QStringLiteral("Lançamento de Créditos Tributários - Imobiliários: IPTU"));
    escolhe("MnuDaInscricao");
    fechaForms();
    escolhe("MnuBaixaCaixa");
    fechaForms();

    QWidget* lancamento = Forms::carrega(QStringLiteral("FrmLanI"));
    ASSERT_NE(lancamento, nullptr);
    EXPECT_EQ(lancamento->windowTitle(), QStringLiteral("Lançamento de Créditos Tributários - Imobiliários: "));
    QWidget* livro = Forms::mostra(QStringLiteral("FrmLivroTombo"));
    ASSERT_NE(livro, nullptr);
    EXPECT_FALSE(Forms::controle(livro, QStringLiteral("CboCCP"))->isVisibleTo(livro));
    QWidget* baixa = Forms::mostra(QStringLiteral("FrmBaixaManual"));
    ASSERT_NE(baixa, nullptr);
    EXPECT_NE(baixa->windowTitle(), QStringLiteral("RECEBIMENTO DE DAM NA COLETORIA"));
    delete lancamento;
}

}  // namespace
