// The due-date dialog as the issuing forms call it: handed the caller's
// group, exercise, first due date and due day, it proposes the dates, lets
// the clerk correct them, and answers them moved to working days.
#include "DamTeste.h"

#include "core/Chamador.h"
#include "core/EstadosForm.h"
#include "core/FormatoSql.h"
#include "core/Formularios.h"
#include "dam/Dam.h"
#include "dam/FrmVencimentos.h"
#include "dam/PedeVencimentos.h"
#include "support/JanelaAtiva.h"
#include "support/Digita.h"
#include "support/ScriptMensagens.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace DamTeste;

namespace {

// The request of a caller with a due day (the individual DAM, the assessments).
ChamadaVencimentos ComDiaDoMes(int n, const char* grupo, const char* ano, const char* primeiro, const char* dia) {
    ChamadaVencimentos c;
    c.pedido = PedidoVencimentosDiaDoMes(n, s(grupo), s(ano), s(primeiro), s(dia));
    return c;
}

class FrmVencimentosTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegistraFormsDam(); }
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbCalendarioFAux"), QStringLiteral("TbFeriados")});
        EntraComoAdministradora();
        // No form tells the dialog who calls it.
    }
    void TearDown() override {
        delete dialogo.data();  // whatever its dates hold
        Entrega::descartaResposta(DialogoVencimentos);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The dialog opened (modeless here, to be driven) with the request.
    void abre(const ChamadaVencimentos& chamada) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Entrega::descartaResposta(DialogoVencimentos);
        Entrega::deixaPedido(DialogoVencimentos, chamada);
        dialogo = qobject_cast<FrmVencimentos*>(Forms::carrega(QStringLiteral("FrmVencimentos")));
        ASSERT_TRUE(dialogo);
        dialogo->show();
        ASSERT_TRUE(EsperaJanelaAtiva(dialogo));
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
    // The dates the dialog answered, as texts; nothing when it answered none.
    std::optional<QStringList> resposta() const {
        const auto r = Entrega::tomaResposta(DialogoVencimentos);
        if (!r) return std::nullopt;
        QStringList textos;
        for (const QDate& d : r->datas) textos << FormataData(d);
        return textos;
    }
    // The dialog was closed (and so deleted).
    bool fechado() {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !dialogo;
    }

    QPointer<FrmVencimentos> dialogo;
};

TEST_F(FrmVencimentosTeste, TrintaDiasNoDiaDoVencimento) {
    abre(ComDiaDoMes(3, "07", "2025 ", "31/01/2025", "31"));
    EXPECT_EQ(dialogo->windowTitle(), s("Vencimentos"));
    EXPECT_EQ(habilitadas(), (QStringList{s("0"), s("1"), s("2")}));
    EXPECT_EQ(caixas(4), (QStringList{s("31/01/2025"), s("31/03/2025"), s("30/04/2025"), s("__/__/____")}));
    EXPECT_EQ(dialogo->findChild<QLabel*>(s("Label1_2"))->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Saturday 05/04/2025 typed into the third box goes back as Monday.
    digita(2, "05/04/2025");
    ScriptMensagens msgs;
    clica("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_TRUE(fechado());  // closed
    EXPECT_EQ(resposta(), (QStringList{s("31/01/2025"), s("31/03/2025"), s("07/04/2025")}));
    EXPECT_FALSE(resposta());  // taken once
}

TEST_F(FrmVencimentosTeste, CalendarioDoGrupoEDiaDoAssessmentEscrito) {
    QStringList linhas;
    for (int k = 1; k <= 12; ++k)
        linhas << QStringLiteral("('07', '2025', '%1', '2025-%2-15', '01')").arg(k, 2, 10, QLatin1Char('0')).arg(k, 2, 10, QLatin1Char('0'));
    TestDb::executa(QStringLiteral("insert into TbCalendarioFAux (Grupo, Exercicio, Parcela, Data, MesUFM) values ") +
                    linhas.join(','));
    // The property assessment's due day box, written through its request.
    QStringList diasEscritos;
    ChamadaVencimentos c = ComDiaDoMes(3, "07", "2025", "10/01/2025", "");
    c.defineDiaVencimento = [&diasEscritos](const QString& dia) { diasEscritos << dia; };
    abre(c);
    // Every calendar date is written; those of instalments 1 to 3 are in use.
    EXPECT_EQ(caixas(13).mid(10), (QStringList{s("15/11/2025"), s("15/12/2025"), s("__/__/____")}));
    EXPECT_EQ(habilitadas().size(), 3);
    EXPECT_TRUE(diasEscritos.isEmpty());  // the calendar needs no due day
    clica("CmdRetorna");  // "&Sair" stores them as "&Ok" does
    EXPECT_TRUE(fechado());
    EXPECT_EQ(resposta(), (QStringList{s("15/01/2025"), s("17/02/2025"), s("17/03/2025")}));  // off Saturdays

    // Without a calendar the single assessment's empty due day gets the
    // first date's day, also when the clerk then leaves without confirming;
    // "&Redefinir" gives it again.
    c.pedido.grupo = s("08");
    c.pedido.quantidade = 2;
    abre(c);
    EXPECT_EQ(diasEscritos, QStringList{s("10")});
    EXPECT_EQ(caixas(2), (QStringList{s("10/01/2025"), s("10/02/2025")}));
    clica("Command1");
    EXPECT_EQ(diasEscritos, (QStringList{s("10"), s("10")}));
    dialogo->close();
    EXPECT_TRUE(fechado());
    EXPECT_FALSE(resposta());
    // A due day given is kept.
    diasEscritos.clear();
    c.pedido.diaVencimento = s("05");
    abre(c);
    EXPECT_TRUE(diasEscritos.isEmpty());
    EXPECT_EQ(caixas(2), (QStringList{s("10/01/2025"), s("05/02/2025")}));
}

TEST_F(FrmVencimentosTeste, AcordoEChamadorDesconhecido) {
    ChamadaVencimentos acordo;
    acordo.pedido.quantidade = 4;
    acordo.pedido.regra = RegraVencimentos::Parcelamento;
    acordo.pedido.exercicio = 2025;
    acordo.pedido.primeiroVencimento = s("15/01/2025");
    abre(acordo);
    EXPECT_EQ(caixas(4), (QStringList{s("15/01/2025"), s("28/02/2025"), s("16/03/2025"), s("15/04/2025")}));
    dialogo->close();
    EXPECT_TRUE(fechado());  // all four are dates: it closes
    EXPECT_FALSE(resposta());  // without answering them

    // A caller without a rule (the act DAM) gets nothing proposed; the clerk
    // types every date.
    ChamadaVencimentos ato;
    ato.pedido.quantidade = 2;
    ato.pedido.primeiroVencimento = s("15/01/2025");
    abre(ato);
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
    EXPECT_EQ(resposta(), (QStringList{s("02/06/2025"), s("02/07/2025")}));
}

TEST_F(FrmVencimentosTeste, NaoFechaComDataInvalida) {
    abre(ComDiaDoMes(3, "", "2025", "10/01/2025", "10"));
    digita(2, "31/02/2025");
    ScriptMensagens msgs;
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList{s("A data 31/02/2025 não é válida!")});
    ASSERT_FALSE(fechado());
    EXPECT_FALSE(resposta());  // nothing answered while a date is wrong
    // Closing otherwise is refused while the date is wrong.
    msgs.limpa();
    dialogo->close();
    ASSERT_FALSE(fechado());
    EXPECT_EQ(msgs.ultima(), s("A data 31/02/2025 não é válida!\nAcerte a data antes de sair\n"
                               "Se desejar cancelar o parcelamento, exclua o aviso criado"));
    msgs.limpa();
    Tecla(caixa(2), Qt::Key_Escape);
    ASSERT_FALSE(fechado());
    EXPECT_EQ(msgs.mostradas.size(), 1);
    // "&Redefinir" proposes again over what was typed.
    clica("Command1");
    EXPECT_EQ(caixas(3).last(), s("10/03/2025"));
}

TEST_F(FrmVencimentosTeste, CaixaDeixadaComDataMenorOuInvalida) {
    abre(ComDiaDoMes(3, "", "2025", "10/01/2025", "10"));
    ScriptMensagens msgs;
    digita(1, "05/01/2025");
    Tecla(caixa(1), Qt::Key_Return);  // Enter moves on, as Tab
    EXPECT_EQ(msgs.textos(), QStringList{s("Informe uma data maior que a data anterior: 10/01/2025")});
    EXPECT_EQ(msgs.mostradas[0].titulo, s("Informa vencimento"));
    EXPECT_EQ(dialogo->focusWidget(), caixa(1));
    msgs.limpa();
    digita(1, "10/01/2025");  // equal dates pass
    Tecla(caixa(1), Qt::Key_Tab);
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    EXPECT_EQ(dialogo->focusWidget(), caixa(2));
    digita(2, "32/01/2025");
    Tecla(caixa(2), Qt::Key_Backtab);
    EXPECT_EQ(msgs.textos(), QStringList{s("Informe uma data válida")});
    EXPECT_EQ(dialogo->focusWidget(), caixa(1));  // the focus goes on
    // Towards the buttons nothing is checked: "&Ok" tells what is wrong.
    msgs.limpa();
    caixa(2)->setFocus();
    Tecla(caixa(2), Qt::Key_Tab);
    EXPECT_TRUE(msgs.mostradas.isEmpty());
}

// The one call of the callers: the dates come back typed, and nothing when
// the clerk leaves the dialog; no global names the caller or holds the dates.
TEST_F(FrmVencimentosTeste, PedidoDoChamador) {
    const ChamadaVencimentos chamada = ComDiaDoMes(2, "", "2025", "10/01/2025", "10");
    QTimer::singleShot(0, [] {
        auto* d = Forms::instancia(QStringLiteral("FrmVencimentos"));
        ASSERT_TRUE(d);
        d->findChild<QPushButton*>(QStringLiteral("CmdGrava"))->click();
    });
    EXPECT_EQ(PedeVencimentos(chamada), (QVector<QDate>{QDate(2025, 1, 10), QDate(2025, 2, 10)}));
    // Left without confirming: nothing, whatever was answered before.
    QTimer::singleShot(0, [] {
        auto* d = Forms::instancia(QStringLiteral("FrmVencimentos"));
        ASSERT_TRUE(d);
        ASSERT_TRUE(EsperaJanelaAtiva(d));
        Tecla(d->findChild<QLineEdit*>(QStringLiteral("MskVencimento_0")), Qt::Key_Escape);
    });
    Responde(DialogoVencimentos, RespostaVencimentos{{QDate(2020, 1, 1), QDate(2020, 2, 1)}});
    EXPECT_FALSE(PedeVencimentos(chamada));
    // One instalment needs no dialog; more than the dialog holds none either.
    ChamadaVencimentos uma = chamada;
    uma.pedido.quantidade = 1;
    EXPECT_EQ(PedeVencimentos(uma), QVector<QDate>{QDate(2025, 1, 10)});
    ChamadaVencimentos demais = chamada;
    demais.pedido.quantidade = 46;
    EXPECT_FALSE(PedeVencimentos(demais));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::instancia(QStringLiteral("FrmVencimentos")));
}

}  // namespace
