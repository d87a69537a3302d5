// The property assessment screen: its defaults, its range boxes and the run
// it starts, as a clerk drives it.
#include "MunicipioTeste.h"

#include "assessment/Assessment.h"
#include "assessment/FrmLanI.h"
#include "core/Chamador.h"
#include "core/Formularios.h"
#include "core/ModosDeAbertura.h"
#include "dam/Dam.h"
#include "support/JanelaAtiva.h"
#include "support/AbreForm.h"
#include "support/Digita.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace DamTeste;

namespace {

class FrmLanITeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegistraFormsAssessment();
        RegistraFormsDam();
    }
    void SetUp() override {
        Municipio::Cria();
        Entrega::deixaPedido(DialogoLanI, AberturaLancamento{QStringLiteral("IPTU")});
        AbreForm(form, QStringLiteral("FrmLanI"));
    }
    void TearDown() override {
        if (form) form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class T = QWidget>
    T* ctl(const char* nome) const { return ControleDe<T>(form, nome); }
    QLineEdit* txt(const char* nome) const { return ctl<QLineEdit>(nome); }
    QComboBox* cbo(const char* nome) const { return ctl<QComboBox>(nome); }
    void sai(QWidget* w, const QString& texto) {
        w->setFocus();
        Digita(w, texto);
        Tecla(w, Qt::Key_Tab);
    }
    QPointer<FrmLanI> form;
};

TEST_F(FrmLanITeste, AberturaComOsPadroes) {
    EXPECT_EQ(form->windowTitle(), s("Lançamento de Créditos Tributários - Imobiliários: IPTU"));
    EXPECT_EQ(cbo("CboAno")->currentText(), ExercicioAtual);
    EXPECT_EQ(cbo("CboReferencia")->currentText(), ExercicioAtual);
    EXPECT_EQ(cbo("CboMes")->currentText(), QStringLiteral("01"));
    EXPECT_EQ(cbo("CboAno")->count(), 7);
    EXPECT_LE(cbo("CboImovel")->count(), 2);
    EXPECT_EQ(cbo("CboCodReceita")->itemText(0), QStringLiteral("101-IPTU"));
    EXPECT_EQ(txt("MskQtd_Parcelas")->text(), QStringLiteral("1"));
    const QDate amanha = QDate::currentDate().addDays(1);
    EXPECT_EQ(txt("MskDataVencimento")->text(), amanha.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(txt("MskDiaVencto")->text(), amanha.toString(QStringLiteral("dd")));
    EXPECT_TRUE(ctl<QRadioButton>("OptTipoProcessamento_1")->isChecked());
    EXPECT_TRUE(ctl<QRadioButton>("OptTipoNumeracao_0")->isChecked());
    EXPECT_FALSE(ctl<QCheckBox>("ChkTudo")->isChecked());
    EXPECT_FALSE(txt("MskDiaVencto")->isVisible());
    sai(txt("MskQtd_Parcelas"), QStringLiteral("2"));
    EXPECT_EQ(txt("MskQtd_Parcelas")->text(), QStringLiteral("002"));
    EXPECT_TRUE(txt("MskDiaVencto")->isVisible());
    EXPECT_EQ(ctl<QLabel>("Label16")->text(), s("Vencto 1ª parcela:"));
}

// The count entered by Tab, or by a click anywhere in it, takes the digits
// typed whole: "001" and a 3 give 3, never 301, and a click in its blank
// right part loses no key.
TEST_F(FrmLanITeste, QuantidadeDeParcelasDigitadaPorInteiro) {
    ScriptMensagens msgs;
    QLineEdit* qtd = txt("MskQtd_Parcelas");
    sai(qtd, QStringLiteral("1"));
    ASSERT_EQ(qtd->text(), QStringLiteral("001"));
    // Back one box and in again by Tab.
    qtd->setFocus();
    Tecla(qtd, Qt::Key_Backtab);
    ASSERT_NE(QApplication::focusWidget(), qtd);
    Tecla(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), qtd);
    Digita(qtd, QStringLiteral("3"));
    Tecla(qtd, Qt::Key_Tab);
    EXPECT_EQ(qtd->text(), QStringLiteral("003"));
    EXPECT_EQ(ctl<QLabel>("Label16")->text(), s("Vencto 1ª parcela:"));
    // A click in the blank right part of the box.
    QTest::mouseClick(qtd, Qt::LeftButton, Qt::NoModifier, QPoint(qtd->width() - 5, qtd->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), qtd);
    Digita(qtd, QStringLiteral("2"));
    Tecla(qtd, Qt::Key_Tab);
    EXPECT_EQ(qtd->text(), QStringLiteral("002"));
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
}

// The code boxes are padded and copied into the final boxes; a final code
// below the initial one, a code of another level above, a lot range in the
// wrong order are refused with their messages.
TEST_F(FrmLanITeste, CaixasDeFaixa) {
    ScriptMensagens msgs;
    sai(txt("TxtDistrito"), QStringLiteral("1"));
    EXPECT_EQ(txt("TxtDistrito")->text(), QStringLiteral("01"));
    EXPECT_EQ(txt("TxtDistritoF")->text(), QStringLiteral("01"));
    EXPECT_EQ(cbo("CboDistrito")->currentText(), QStringLiteral("SEDE"));
    EXPECT_FALSE(txt("TxtDistritoF")->isEnabled());
    sai(txt("TxtSetor"), QStringLiteral("5"));
    EXPECT_EQ(txt("TxtSetor")->text(), QStringLiteral("005"));
    EXPECT_EQ(txt("TxtSetorF")->text(), QStringLiteral("005"));
    EXPECT_EQ(cbo("CboSetor")->currentText(), QStringLiteral("SUL"));
    txt("TxtSetorF")->clear();
    sai(txt("TxtSetorF"), QStringLiteral("4"));
    EXPECT_EQ(msgs.textos(), QStringList{s("O código deve ser maior ou igual ao inicial")});
    EXPECT_EQ(form->focusWidget(), txt("TxtSetorF"));
    msgs.limpa();

    // Another name in the final sector: blocks, streets, lots and units locked on their whole ranges.
    txt("TxtSetor")->setText(QStringLiteral("001"));
    cbo("CboSetor")->setEditText(QStringLiteral("CENTRO"));
    txt("TxtSetorF")->clear();
    sai(txt("TxtSetorF"), QStringLiteral("4"));
    EXPECT_TRUE(msgs.textos().isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(txt("TxtQuadra")->text(), QStringLiteral("001"));
    EXPECT_EQ(cbo("CboQuadra")->currentText(), s("Da Primeira"));
    EXPECT_EQ(txt("TxtLogradouroF")->text(), QStringLiteral("9999"));
    EXPECT_EQ(cbo("CboLoteInicial")->currentText(), QStringLiteral("00000"));
    EXPECT_EQ(cbo("CboLoteFinal")->currentText(), QStringLiteral("99999"));
    EXPECT_FALSE(cbo("CboLoteFinal")->isEnabled());
    // The same name again opens and empties them.
    txt("TxtSetorF")->clear();
    sai(txt("TxtSetorF"), QStringLiteral("1"));
    EXPECT_TRUE(cbo("CboLoteFinal")->isEnabled());
    EXPECT_EQ(cbo("CboLoteFinal")->currentText(), QString());

    // Lots: empty bounds 001 to 999; a final bound below the initial one refused.
    sai(cbo("CboLoteInicial"), QString());
    sai(cbo("CboLoteFinal"), QString());
    EXPECT_EQ(cbo("CboLoteInicial")->currentText(), QStringLiteral("001"));
    EXPECT_EQ(cbo("CboLoteFinal")->currentText(), QStringLiteral("999"));
    cbo("CboLoteInicial")->clearEditText();
    cbo("CboLoteFinal")->clearEditText();
    sai(cbo("CboLoteInicial"), QStringLiteral("5"));
    sai(cbo("CboLoteFinal"), QStringLiteral("3"));
    EXPECT_EQ(cbo("CboLoteFinal")->currentText(), QStringLiteral("003"));
    EXPECT_EQ(msgs.textos(), QStringList{s("O número deve ser maior ou igual ao inicial...")});
    EXPECT_EQ(form->focusWidget(), cbo("CboLoteFinal"));
    msgs.limpa();

    // Seven digits typed into the unit box keep six.
    cbo("CboImovel")->setFocus();
    Digita(cbo("CboImovel"), QStringLiteral("0000031"));
    EXPECT_EQ(cbo("CboImovel")->currentText(), QStringLiteral("000003"));
}

// "&Processar": the minimum data, the question, the run and its closing text
// for none, one and more units.
TEST_F(FrmLanITeste, ProcessaEMostraOTermino) {
    ScriptMensagens msgs;
    cbo("CboFormulaRP")->clearEditText();
    cbo("CboCodReceita")->setEditText(QStringLiteral("101-IPTU"));
    ctl<QPushButton>("CmdProcessa")->setFocus();
    ctl<QPushButton>("CmdProcessa")->click();
    EXPECT_EQ(msgs.textos(), QStringList{s("Informe os dados mínimos necessários")});
    msgs.limpa();

    cbo("CboFormulaRP")->setEditText(QStringLiteral("007"));
    msgs.responde({vbNo});
    ctl<QPushButton>("CmdProcessa")->setFocus();
    ctl<QPushButton>("CmdProcessa")->click();
    EXPECT_EQ(msgs.textos(), QStringList{s("Confirma?")});
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), 0);

    struct Caso {
        const char* imovel;
        bool tudo;
        const char* termino;
    };
    for (const Caso& c : {Caso{"000004", false, "Término do Processamento\n0 imóvel processado."},
                          Caso{"000003", false, "Término do Processamento\n1 imóvel processado."},
                          Caso{"", true, "Término do Processamento\n3 imóveis processados."}}) {
        SCOPED_TRACE(c.imovel);
        msgs.limpa();
        cbo("CboImovel")->setEditText(QLatin1String(c.imovel));
        ctl<QCheckBox>("ChkTudo")->setChecked(c.tudo);
        msgs.responde({vbYes});
        ctl<QPushButton>("CmdProcessa")->setFocus();
        ctl<QPushButton>("CmdProcessa")->click();
        ASSERT_FALSE(msgs.textos().isEmpty());
        EXPECT_EQ(msgs.textos().last(), s(c.termino));
        // Nothing processed or not, the end of the run is told the same way.
        EXPECT_EQ(msgs.mostradas.last().icone(), vbInformation);
        EXPECT_EQ(msgs.mostradas.last().titulo, form->windowTitle());
        EXPECT_FALSE(form->processando());
        EXPECT_TRUE(ctl<QPushButton>("CmdProcessa")->isEnabled());
        for (bool aberta : msgs.transacaoAberta) EXPECT_FALSE(aberta);
    }
    // After the single-unit run the boxes held the unit's lot; an empty unit box became "0".
    EXPECT_EQ(cbo("CboImovel")->currentText(), QStringLiteral("0"));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), 3);
}

// Several instalments without a due day: the due-date dialog, handed the
// screen's schedule, computes the dates with the first date's day and writes
// that day into the box, where it stays when the clerk leaves the dialog
// without confirming; then nothing is assessed.
TEST_F(FrmLanITeste, VencimentosSemDiaDeVencimento) {
    ScriptMensagens msgs;
    cbo("CboCodReceita")->setEditText(QStringLiteral("101-IPTU"));
    cbo("CboFormulaRP")->setEditText(QStringLiteral("007"));
    cbo("CboImovel")->setEditText(QStringLiteral("000003"));
    txt("MskQtd_Parcelas")->setText(QStringLiteral("2"));
    txt("MskDiaVencto")->clear();
    const QString primeiro = txt("MskDataVencimento")->text();
    QString diaNoDialogo, caixaNoDialogo;
    bool abriu = false;
    QTimer::singleShot(0, [&] {
        QWidget* d = Forms::instancia(QStringLiteral("FrmVencimentos"));
        if (!d) return;
        abriu = true;
        EXPECT_TRUE(EsperaJanelaAtiva(d));
        diaNoDialogo = txt("MskDiaVencto")->text();
        auto* caixa = d->findChild<QLineEdit*>(QStringLiteral("MskVencimento_0"));
        caixaNoDialogo = caixa->displayText();
        Tecla(caixa, Qt::Key_Escape);
    });
    msgs.responde({vbYes});
    ctl<QPushButton>("CmdProcessa")->setFocus();
    ctl<QPushButton>("CmdProcessa")->click();
    ASSERT_TRUE(abriu) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(caixaNoDialogo, primeiro);
    EXPECT_EQ(diaNoDialogo, primeiro.left(2));
    EXPECT_EQ(txt("MskDiaVencto")->text(), primeiro.left(2));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), 0);
    EXPECT_FALSE(form->processando());
}

}  // namespace
