// The due-date dialog as the issuing forms call it: it reads the caller's
// group, exercise, first due date and due day by name, proposes the dates,
// lets the clerk correct them, and returns them moved to working days.
#include "DamTeste.h"

#include "core/EstadosForm.h"
#include "core/Formularios.h"
#include "dam/Dam.h"
#include "dam/FrmVencimentos.h"
#include "dam/PedeVencimentos.h"
#include "support/Digita.h"
#include "support/ScriptMensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace DamTeste;

namespace {

// A caller with the controls the dialog reads.
class ChamadorFalso : public Formulario {
public:
    ChamadorFalso() {
        grupo = new QLabel(this);
        grupo->setObjectName(QStringLiteral("LblGrupoVencto"));
        ano = new QComboBox(this);
        ano->setObjectName(QStringLiteral("CboAno"));
        ano->setEditable(true);
        vencimento = new QLineEdit(this);
        vencimento->setObjectName(QStringLiteral("MskDataVencimento"));
        vencimento->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
        dia = new QLineEdit(this);
        dia->setObjectName(QStringLiteral("MskDiaVencto"));
        dia->setInputMask(MascaraQt(QStringLiteral("##")));
        acordo = new QLineEdit(this);
        acordo->setObjectName(QStringLiteral("MskVctoPrimeiraParcela"));
        acordo->setInputMask(MascaraQt(QStringLiteral("##/##/####")));
    }
    QLabel* grupo;
    QComboBox* ano;
    QLineEdit *vencimento, *dia, *acordo;
};

class FrmVencimentosTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegistraFormsDam();
        for (const char* nome : {"FrmLanI", "FrmParcelamentos", "FrmOutro"})
            Forms::registra(s(nome), [] { return new ChamadorFalso; });
    }
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbCalendarioFAux"), QStringLiteral("TbFeriados")});
        EntraComoAdministradora();
    }
    void TearDown() override {
        delete dialogo.data();  // whatever its dates hold
        for (const char* nome : {"FrmLanI", "FrmParcelamentos", "FrmOutro"}) Forms::descarrega(s(nome));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The caller open, with its values, as the named form.
    ChamadorFalso* chamador(const char* nome, const char* grupo, const char* ano, const char* primeiro,
                            const char* dia) {
        auto* c = static_cast<ChamadorFalso*>(Forms::mostra(s(nome)));
        c->grupo->setText(s(grupo));
        c->ano->setEditText(s(ano));
        c->vencimento->setText(s(primeiro));
        c->acordo->setText(s(primeiro));
        c->dia->setText(s(dia));
        return c;
    }

    // The dialog opened (modeless here, to be driven) for the caller.
    void abre(const char* chamadorNome, int n) {
        NomeFormAtivo = s(chamadorNome);
        QtdParcelas = n;
        VencimentosParcelas = QStringList();
        for (int i = 0; i <= 45; ++i) VencimentosParcelas << QStringLiteral("-");
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialogo = qobject_cast<FrmVencimentos*>(Forms::carrega(QStringLiteral("FrmVencimentos")));
        ASSERT_TRUE(dialogo);
        dialogo->show();
        dialogo->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialogo));
    }

    QLineEdit* caixa(int i) const { return dialogo->findChild<QLineEdit*>(QStringLiteral("MskVencimento_%1").arg(i)); }
    QStringList caixas(int n) const {
        QStringList r;
        for (int i = 0; i < n; ++i) r << caixa(i)->displayText();
        return r;
    }
    QStringList habilitadas() const {
        QStringList r;
        for (int i = 0; i < 45; ++i)
            if (caixa(i)->isEnabled()) r << QString::number(i);
        return r;
    }
    void digita(int i, const char* data) {
        caixa(i)->setFocus();
        caixa(i)->clear();
        caixa(i)->setCursorPosition(0);
        Digita(caixa(i), s(data).remove('/'));
    }
    void clica(const char* botao) { dialogo->findChild<QPushButton*>(s(botao))->click(); }
    QStringList devolvidas(int n) const { return VencimentosParcelas.mid(1, n); }
    // The dialog was closed (and so deleted).
    bool fechado() {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !dialogo;
    }

    QPointer<FrmVencimentos> dialogo;
};

TEST_F(FrmVencimentosTeste, TrintaDiasNoDiaDoVencimento) {
    chamador("FrmLanI", "07", "2025", "31/01/2025", "31");
    abre("FrmLanI", 3);
    EXPECT_EQ(dialogo->windowTitle(), s("Vencimentos"));
    EXPECT_EQ(habilitadas(), (QStringList{s("0"), s("1"), s("2")}));
    EXPECT_EQ(caixas(4), (QStringList{s("31/01/2025"), s("31/03/2025"), s("30/04/2025"), s("__/__/____")}));
    EXPECT_EQ(dialogo->findChild<QLabel*>(s("Label1_2"))->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(NomeFormAtivo, s("FrmLanI"));  // the dialog leaves its caller named
    // Saturday 05/04/2025 typed into the third box goes back as Monday.
    digita(2, "05/04/2025");
    ScriptMensagens msgs;
    clica("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_TRUE(fechado());  // closed
    EXPECT_EQ(devolvidas(4), (QStringList{s("31/01/2025"), s("31/03/2025"), s("07/04/2025"), s("-")}));
}

TEST_F(FrmVencimentosTeste, CalendarioDoGrupoEDiaDoAssessmentEscrito) {
    QStringList linhas;
    for (int k = 1; k <= 12; ++k)
        linhas << QStringLiteral("('07', '2025', '%1', '2025-%2-15', '01')").arg(k, 2, 10, QLatin1Char('0')).arg(k, 2, 10, QLatin1Char('0'));
    TestDb::executa(QStringLiteral("insert into TbCalendarioFAux (Grupo, Exercicio, Parcela, Data, MesUFM) values ") +
                    linhas.join(','));
    ChamadorFalso* c = chamador("FrmLanI", "07", "2025", "10/01/2025", "");
    abre("FrmLanI", 3);
    // Every calendar date is written; those of instalments 1 to 3 are in use.
    EXPECT_EQ(caixas(13).mid(10), (QStringList{s("15/11/2025"), s("15/12/2025"), s("__/__/____")}));
    EXPECT_EQ(habilitadas().size(), 3);
    EXPECT_EQ(c->dia->text(), QString());  // the calendar needs no due day
    clica("CmdRetorna");  // "&Sair" stores them as "&Ok" does
    EXPECT_TRUE(fechado());
    EXPECT_EQ(devolvidas(3), (QStringList{s("15/01/2025"), s("17/02/2025"), s("17/03/2025")}));  // off Saturdays

    // Without a calendar the single assessment's empty due day gets the
    // first date's day.
    c->grupo->setText(s("08"));
    abre("FrmLanI", 2);
    EXPECT_EQ(c->dia->text(), s("10"));
    EXPECT_EQ(caixas(2), (QStringList{s("10/01/2025"), s("10/02/2025")}));
}

TEST_F(FrmVencimentosTeste, AcordoEChamadorDesconhecido) {
    chamador("FrmParcelamentos", "", "", "15/01/2025", "");
    abre("FrmParcelamentos", 4);
    EXPECT_EQ(caixas(4), (QStringList{s("15/01/2025"), s("28/02/2025"), s("16/03/2025"), s("15/04/2025")}));
    dialogo->close();
    EXPECT_TRUE(fechado());  // all four are dates: it closes
    EXPECT_EQ(devolvidas(1), QStringList{s("-")});  // without storing them

    // A caller without a rule gets nothing proposed; the clerk types every date.
    chamador("FrmOutro", "07", "2025", "15/01/2025", "15");
    abre("FrmOutro", 2);
    EXPECT_EQ(caixas(2), (QStringList{s("__/__/____"), s("__/__/____")}));
    ScriptMensagens msgs;
    clica("CmdGrava");
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.ultima(), s("A data __/__/____ não é válida!"));
    EXPECT_EQ(msgs.mostradas[0].titulo, s("Vencimentos"));
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbExclamation));
    ASSERT_FALSE(fechado());
    EXPECT_EQ(dialogo->focusWidget(), caixa(0));
    msgs.limpa();
    digita(0, "02/06/2025");
    digita(1, "02/07/2025");
    clica("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    EXPECT_EQ(devolvidas(2), (QStringList{s("02/06/2025"), s("02/07/2025")}));
}

TEST_F(FrmVencimentosTeste, NaoFechaComDataInvalida) {
    chamador("FrmLanI", "", "2025", "10/01/2025", "10");
    abre("FrmLanI", 3);
    digita(2, "31/02/2025");
    ScriptMensagens msgs;
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList{s("A data 31/02/2025 não é válida!")});
    ASSERT_FALSE(fechado());
    EXPECT_EQ(devolvidas(3), (QStringList{s("10/01/2025"), s("10/02/2025"), s("-")}));
    // Closing otherwise is refused while the date is wrong.
    msgs.limpa();
    dialogo->close();
    ASSERT_FALSE(fechado());
    EXPECT_EQ(msgs.ultima(), s("A data 31/02/2025 não é válida!\nAcerte a data antes de sair\n"
                               "Se desejar cancelar o parcelamento, exclua o aviso criado"));
    msgs.limpa();
    QTest::keyClick(caixa(2), Qt::Key_Escape);
    ASSERT_FALSE(fechado());
    EXPECT_EQ(msgs.mostradas.size(), 1);
    // "&Redefinir" proposes again over what was typed.
    clica("Command1");
    EXPECT_EQ(caixas(3).last(), s("10/03/2025"));
}

TEST_F(FrmVencimentosTeste, CaixaDeixadaComDataMenorOuInvalida) {
    chamador("FrmLanI", "", "2025", "10/01/2025", "10");
    abre("FrmLanI", 3);
    ScriptMensagens msgs;
    digita(1, "05/01/2025");
    QTest::keyClick(caixa(1), Qt::Key_Return);  // Enter moves on, as Tab
    EXPECT_EQ(msgs.textos(), QStringList{s("Informe uma data maior que a data anterior: 10/01/2025")});
    EXPECT_EQ(msgs.mostradas[0].titulo, s("Informa vencimento"));
    EXPECT_EQ(dialogo->focusWidget(), caixa(1));
    msgs.limpa();
    digita(1, "10/01/2025");  // equal dates pass
    QTest::keyClick(caixa(1), Qt::Key_Tab);
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    EXPECT_EQ(dialogo->focusWidget(), caixa(2));
    digita(2, "32/01/2025");
    QTest::keyClick(caixa(2), Qt::Key_Backtab);
    EXPECT_EQ(msgs.textos(), QStringList{s("Informe uma data válida")});
    EXPECT_EQ(dialogo->focusWidget(), caixa(1));  // the focus goes on
    // Towards the buttons nothing is checked: "&Ok" tells what is wrong.
    msgs.limpa();
    caixa(2)->setFocus();
    QTest::keyClick(caixa(2), Qt::Key_Tab);
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

TEST_F(FrmVencimentosTeste, PedidoDoChamador) {
    chamador("FrmLanI", "", "2025", "10/01/2025", "10");
    QTimer::singleShot(0, [] {
        auto* d = Forms::instancia(QStringLiteral("FrmVencimentos"));
        ASSERT_TRUE(d);
        d->findChild<QPushButton*>(QStringLiteral("CmdGrava"))->click();
    });
    EXPECT_EQ(PedeVencimentos(s("FrmLanI"), 2, s("10/01/2025")),
              (QVector<QDate>{QDate(2025, 1, 10), QDate(2025, 2, 10)}));
    // Left without confirming: nothing, whatever the entries held before.
    QTimer::singleShot(0, [] {
        auto* d = Forms::instancia(QStringLiteral("FrmVencimentos"));
        ASSERT_TRUE(d);
        QTest::keyClick(d->findChild<QLineEdit*>(QStringLiteral("MskVencimento_0")), Qt::Key_Escape);
    });
    EXPECT_FALSE(PedeVencimentos(s("FrmLanI"), 2, s("10/01/2025")));
    // One instalment needs no dialog; more than the dialog holds none either.
    EXPECT_EQ(PedeVencimentos(s("FrmLanI"), 1, s("10/01/2025")), QVector<QDate>{QDate(2025, 1, 10)});
    EXPECT_FALSE(PedeVencimentos(s("FrmLanI"), 46, s("10/01/2025")));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::instancia(QStringLiteral("FrmVencimentos")));
}

}  // namespace
