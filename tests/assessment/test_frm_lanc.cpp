// The economic assessment screen as a clerk drives it: the taxpayer scope,
// the revenue boxes, the minimum data, the question, and runs for one
// taxpayer and for a regime and kind.
#include "ContribuintesTeste.h"

#include "assessment/Assessment.h"
#include "assessment/FrmLanc.h"
#include "core/Chamador.h"
#include "core/Foco.h"
#include "core/FormatoSql.h"
#include "core/Formularios.h"
#include "core/ModosDeAbertura.h"
#include "core/Validacoes.h"
#include "dam/Dam.h"
#include "dialogs/Dialogs.h"
#include "support/AbreForm.h"
#include "support/DialogosSimulados.h"
#include "support/Digita.h"
#include "support/ScriptMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace DamTeste;
using namespace Contribuintes;

namespace {

class FrmLancTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegistraFormsDialogs();
        RegistraFormsDam();
        RegistraFormsAssessment();
        Forms::registra(QStringLiteral("FrmPesqPessoa"), [] { return new FrmPesqPessoaSimulado; });
    }
    void SetUp() override {
        Contribuintes::Cria();
        // 000009 a natural person without a regime, 000010 without a kind.
        TestDb::executa(QStringLiteral(
            "insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, Regime_Recolhimento, InscricaoMunicipal) values "
            "('000009', '1', 'IOTA', null, '1000009'), ('000010', null, 'KAPA', '2', '1000010')"));
        ReceitaIssqn = QStringLiteral("501");
        ReceitaIssAutonomo = QStringLiteral("301");
        MaxParcelas = 45;
        pesquisaPessoa = {};
    }
    void TearDown() override {
        if (form) {
            ScriptMensagens calado;
            form->close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void abre(const char* tipo) {
        Entrega::deixaPedido(DialogoLanc, AberturaLancamento{QLatin1String(tipo)});
        AbreForm(form, QStringLiteral("FrmLanc"));
    }
    template <class T = QWidget>
    T* ctl(const char* nome) const { return ControleDe<T>(form, nome); }
    QLineEdit* txt(const char* nome) const { return ctl<QLineEdit>(nome); }
    QComboBox* cbo(const char* nome) const { return ctl<QComboBox>(nome); }
    QString texto(const char* nome) const { return ctl<QLabel>(nome)->text(); }
    // Types into the box (emptied first) and leaves it with Tab.
    void sai(QWidget* w, const QString& t) { EsvaziaEDigita(w, t, Qt::Key_Tab); }
    void processa() {
        ctl<QPushButton>("CmdProcessa")->setFocus();
        ctl<QPushButton>("CmdProcessa")->click();
    }
    // The due-date dialog, if it opens, confirmed with the dates it offers.
    void confirmaVencimentos() {
        QTimer::singleShot(0, [this] {
            if (QWidget* d = Forms::instancia(QStringLiteral("FrmVencimentos"))) {
                ++dialogosVencimento;
                d->findChild<QPushButton*>(QStringLiteral("CmdGrava"))->click();
            }
        });
    }
    // Every firm of regime 2, the licence fee by activity with the
    // expediente fee, a single payment thirty days ahead.
    void preencheTodos() {
        {
            // From wherever the last refusal left the focus, without its check.
            SuspendeFoco guarda;
            cbo("CboContribuinte")->setFocus();
        }
        sai(cbo("CboContribuinte"), QStringLiteral("0"));
        sai(cbo("CboRegime_Recolhimento"), QStringLiteral("2"));
        sai(cbo("CboNatureza"), QStringLiteral("2"));
        cbo("CboReferencia")->setEditText(ExercicioAtual);
        sai(cbo("CboCodReceita"), QStringLiteral("601"));
        sai(cbo("CboReceita1"), QStringLiteral("301"));
        cbo("CboMes")->setEditText(QStringLiteral("03"));
        txt("MskDataVencimento")->setText(FormataData(QDate::currentDate().addDays(30)));
        txt("MskQtd_Parcelas")->setText(QStringLiteral("1"));
    }
    QPointer<FrmLanc> form;
    int dialogosVencimento = 0;
};

// The lists, the caption, and the taxpayer box: a code padded and looked
// up (its regime and kind from the register, their boxes closed), "0" for
// all, refusals and warnings; the search; "&Voltar" clears, then closes.
TEST_F(FrmLancTeste, EscopoDoLancamento) {
    abre("ISSQN");
    ScriptMensagens msgs;
    EXPECT_EQ(form->windowTitle(), s("Lançamento de Créditos Tributários - Cad. Econômico: ISSQN"));
    EXPECT_EQ(cbo("CboContribuinte")->count(), 10);  // ten taxpayers at least are needed for a list
    EXPECT_EQ(cbo("CboAno")->count(), 7);
    EXPECT_EQ(cbo("CboReferencia")->itemText(0), Ano());
    for (const char* c : {"CboAno", "CboReferencia", "CboMes", "CboContribuinte"})
        EXPECT_EQ(cbo(c)->currentText(), QString()) << c;
    EXPECT_EQ(cbo("CboCodReceita")->count(), 3);
    EXPECT_EQ(cbo("CboFormulaR5")->count(), 3);
    EXPECT_EQ(txt("MskQtd_Parcelas")->text(), QString());

    QComboBox* contribuinte = cbo("CboContribuinte");
    QComboBox* regime = cbo("CboRegime_Recolhimento");
    QComboBox* natureza = cbo("CboNatureza");
    sai(contribuinte, QStringLiteral("1"));
    EXPECT_EQ(contribuinte->currentText(), QStringLiteral("000001"));
    EXPECT_EQ(texto("LblNomeContribuinte"), QStringLiteral("ALFA"));
    EXPECT_EQ(regime->currentText(), s("2 - Valor Estimado"));
    EXPECT_EQ(natureza->currentText(), s("2 - Pessoa Jurídica"));
    EXPECT_FALSE(regime->isEnabled());
    EXPECT_FALSE(natureza->isEnabled());
    contribuinte->setFocus();
    EXPECT_TRUE(regime->isEnabled());
    EXPECT_TRUE(natureza->isEnabled());
    EXPECT_TRUE(msgs.textos().isEmpty()) << qPrintable(msgs.textos().join('|'));

    // Digits only, six at most.
    contribuinte->clearEditText();
    Digita(contribuinte, QStringLiteral("1A234567"));
    EXPECT_EQ(contribuinte->currentText(), QStringLiteral("123456"));

    struct Caso {
        const char* codigo;
        QStringList mensagens;
        const char* nome;
        const char* regime;
        const char* natureza;
        bool focoVolta;
        const char* caixa;
    };
    const QString naoRecolhe = s("Tipo de pessoa não recolhe ISS(QN)");
    const Caso casos[] = {
        {"0", {}, "TODOS", "", "", false, "0"},
        {"999", {s("Código inexistente")}, "", "", "", true, "000999"},
        // Another kind is warned about and taken; its kind is not in the list.
        {"8", {naoRecolhe}, "TETA", "2 - Valor Estimado", "", false, "000008"},
        {"9",
         {naoRecolhe, s("O regime de recolhimento deste contribuinte está inválido\nAcerte o cadastro antes de "
                        "proceder esta operação")},
         "",
         "",
         "",
         true,
         ""},
        {"10", {naoRecolhe}, "", "", "", false, "000010"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        msgs.limpa();
        ctl<QLabel>("LblNomeContribuinte")->clear();
        regime->clearEditText();
        natureza->clearEditText();
        sai(contribuinte, QLatin1String(c.codigo));
        EXPECT_EQ(msgs.textos(), c.mensagens);
        EXPECT_EQ(texto("LblNomeContribuinte"), s(c.nome));
        EXPECT_EQ(regime->currentText(), s(c.regime));
        EXPECT_EQ(natureza->currentText(), s(c.natureza));
        EXPECT_EQ(contribuinte->currentText(), QLatin1String(c.caixa));
        EXPECT_EQ(form->focusWidget() == contribuinte, c.focoVolta);
    }

    // All taxpayers: the regime and kind boxes stay open and take the
    // entry of the code typed; the declared turnover hides the value.
    sai(contribuinte, QStringLiteral("0"));
    EXPECT_TRUE(regime->isEnabled());
    regime->setEditText(QStringLiteral("3x"));
    EXPECT_EQ(regime->currentText(), s("3 - Valor Fixo"));
    regime->setEditText(QStringLiteral("9"));
    EXPECT_EQ(regime->currentText(), QString());
    sai(regime, QStringLiteral("1"));
    EXPECT_EQ(regime->currentText(), s("1 - Movimento Apurado"));
    EXPECT_EQ(texto("Label13"), s("Movimento Apurado"));
    EXPECT_FALSE(txt("MskValor")->isVisible());
    natureza->setEditText(QStringLiteral("3"));
    EXPECT_EQ(natureza->currentText(), s("3 - Pessoa Física (Autônomos)"));

    // The search writes the chosen taxpayer, which is then checked as a typed one.
    msgs.limpa();
    pesquisaPessoa.nome = QStringLiteral("BETA");
    ctl<QPushButton>("CmdPesqPessoa")->click();
    EXPECT_EQ(pesquisaPessoa.pessoas, PessoasPesquisadas::Todas);
    EXPECT_EQ(contribuinte->currentText(), QStringLiteral("000002"));
    EXPECT_EQ(texto("LblNomeContribuinte"), QStringLiteral("BETA"));
    EXPECT_EQ(regime->currentText(), s("2 - Valor Estimado"));
    EXPECT_FALSE(regime->isEnabled());
    EXPECT_TRUE(msgs.textos().isEmpty()) << qPrintable(msgs.textos().join('|'));

    // "&Voltar" with a taxpayer clears the form, lists kept; again, it closes.
    cbo("CboAno")->setEditText(Ano());
    txt("MskQtd_Parcelas")->setText(QStringLiteral("2"));
    ctl<QPushButton>("CmdCancela")->click();
    EXPECT_EQ(contribuinte->currentText(), QString());
    EXPECT_EQ(texto("LblNomeContribuinte"), QString());
    EXPECT_EQ(cbo("CboAno")->currentText(), QString());
    EXPECT_EQ(cbo("CboAno")->count(), 7);
    EXPECT_EQ(txt("MskQtd_Parcelas")->text(), QString());
    EXPECT_EQ(txt("MskDiaVencto")->text(), QString());
    EXPECT_EQ(form->focusWidget(), contribuinte);
    QList<bool> menus;
    defineHabilitaMenus([&menus](bool h) { menus << h; });
    ctl<QPushButton>("CmdCancela")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(menus, QList<bool>{true});  // the main window's menus are back
    defineHabilitaMenus({});
}

// The main revenue by mode, its rate and value boxes, the accessory
// revenues (one already on the DAM refused), the due date; then a run for
// one taxpayer in two instalments: the declared value is the one typed
// for every run, and the due dates are asked once until the taxpayer box
// is entered again.
TEST_F(FrmLancTeste, IssDeUmContribuinte) {
    abre("ISSQN");
    ScriptMensagens msgs;
    sai(cbo("CboContribuinte"), QStringLiteral("1"));
    sai(cbo("CboCodReceita"), QStringLiteral("601"));
    EXPECT_EQ(msgs.textos(), QStringList{s("A receita principal deve ser a receita para ISSQN")});
    EXPECT_EQ(msgs.mostradas.last().titulo, s("Lançamento do ISSQN"));
    EXPECT_EQ(cbo("CboCodReceita")->currentText(), QStringLiteral("501"));
    EXPECT_EQ(form->focusWidget(), cbo("CboCodReceita"));
    msgs.limpa();
    Tecla(cbo("CboCodReceita"), Qt::Key_Tab);
    EXPECT_TRUE(msgs.textos().isEmpty()) << qPrintable(msgs.textos().join('|'));
    // The formula box, where the focus went, keeps the code as it came.
    EXPECT_EQ(cbo("CboFormulaRP")->currentText(), QStringLiteral("003"));
    EXPECT_EQ(txt("MskAliquota")->text(), QStringLiteral("5,00"));
    EXPECT_TRUE(txt("MskValor")->isVisible());

    // An accessory already on the DAM is refused; the next box's list
    // leaves out the revenue of the box before it.
    for (const char* repetida : {"501", "601"}) {
        SCOPED_TRACE(repetida);
        if (QLatin1String(repetida) == QLatin1String("601")) {
            sai(cbo("CboReceita1"), QStringLiteral("601"));
            EXPECT_EQ(cbo("CboFormulaR1")->currentText(), QStringLiteral("010-ATIVIDADE"));
            EXPECT_EQ(cbo("CboReceita2")->findText(QStringLiteral("601-TLF")), -1);
        }
        msgs.limpa();
        QComboBox* caixa = cbo(QLatin1String(repetida) == QLatin1String("501") ? "CboReceita1" : "CboReceita2");
        sai(caixa, QLatin1String(repetida));
        EXPECT_EQ(msgs.textos(), QStringList{s("Receita já aplicada anteriormente")});
        EXPECT_EQ(form->focusWidget(), caixa);
    }
    cbo("CboReceita2")->clearEditText();

    // The due date: before today refused, a weekend moved to Monday.
    msgs.limpa();
    sai(txt("MskDataVencimento"), QDate::currentDate().addDays(-1).toString(QStringLiteral("ddMMyyyy")));
    EXPECT_EQ(msgs.textos(), QStringList{s("Informe uma data maior ou igual que a data atual")});
    EXPECT_EQ(form->focusWidget(), txt("MskDataVencimento"));
    QDate sabado = QDate::currentDate().addDays(10);
    while (sabado.dayOfWeek() != 6) sabado = sabado.addDays(1);
    msgs.limpa();
    sai(txt("MskDataVencimento"), sabado.toString(QStringLiteral("ddMMyyyy")));
    const QDate vencimento = ProximoDiaUtil(sabado, false);
    EXPECT_EQ(txt("MskDataVencimento")->text(), FormataData(vencimento));
    EXPECT_EQ(txt("MskDiaVencto")->text(), vencimento.toString(QStringLiteral("dd")));
    sai(txt("MskQtd_Parcelas"), QStringLiteral("2"));
    EXPECT_EQ(txt("MskQtd_Parcelas")->text(), QStringLiteral("002"));
    EXPECT_EQ(texto("Label14"), s("Venc 1ª parcela:"));
    EXPECT_TRUE(txt("MskDiaVencto")->isVisible());
    sai(txt("MskValor"), QStringLiteral("1000"));
    EXPECT_EQ(txt("MskValor")->text(), QStringLiteral("1.000,00"));
    cbo("CboAno")->setEditText(Ano());
    cbo("CboMes")->setEditText(QStringLiteral("03"));
    EXPECT_TRUE(msgs.textos().isEmpty()) << qPrintable(msgs.textos().join('|'));

    for (int vez = 1; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        // The third time the taxpayer box was entered: the dates are asked again.
        if (vez == 3) sai(cbo("CboContribuinte"), QStringLiteral("1"));
        msgs.limpa();
        msgs.responde({vbYes});
        confirmaVencimentos();
        processa();
        QApplication::processEvents();
        // The offscreen platform gives the form back its activation by hand.
        ASSERT_TRUE(EsperaJanelaAtiva(form));
        EXPECT_EQ(dialogosVencimento, vez == 3 ? 2 : 1);
        EXPECT_EQ(msgs.ultima(), s("Término do Processamento\n1 contribuinte processado."));
        for (bool aberta : msgs.transacaoAberta) EXPECT_FALSE(aberta);
        // Earlier DAMs of the period replaced: one DAM of 50 + 30 in two instalments.
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), 1);
        EXPECT_EQ(damDe("000001"), QStringLiteral("80.00"));
        EXPECT_EQ(damDe("000001", "Base_De_Calc1"), QStringLiteral("1000.00"));
        EXPECT_EQ(damDe("000001", "Desc_Base_Calc1"), QStringLiteral("MOVIMENTO"));
        EXPECT_EQ(damDe("000001", "Aliquota_Base_Calc1"), QStringLiteral("5.00"));
        EXPECT_EQ(damDe("000001", "Exercicio"), ExercicioAtual);
        EXPECT_EQ(linhasDe("000001"), 1);
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam")), 3);
        EXPECT_EQ(cbo("cboCodigo")->currentText(), damDe("000001", "DAM"));
        // The activity fee of the accessory never takes the declared value's place.
        EXPECT_EQ(txt("MskValor")->text(), QStringLiteral("1.000,00"));
        EXPECT_FALSE(ctl<QProgressBar>("ProgressBar1")->isVisible());
        EXPECT_TRUE(ctl<QPushButton>("CmdProcessa")->isEnabled());
    }
}

// "&Processar" over every firm of a regime: the minimum data refused box by
// box, "Confirma?" answered No writes nothing, then the licence fee by
// activity for the firms of regime 2 with the expediente fee, simulated.
TEST_F(FrmLancTeste, TaxaDeLicencaPorRegimeENatureza) {
    abre("TLF");
    ScriptMensagens msgs;
    EXPECT_EQ(form->windowTitle(), s("Lançamento de Créditos Tributários - Cad. Econômico: TLF"));
    sai(cbo("CboCodReceita"), QStringLiteral("501"));
    EXPECT_EQ(msgs.textos(), QStringList{s("Utilize a opção apropriada para lançamento do ISSQN")});
    EXPECT_EQ(cbo("CboCodReceita")->currentText(), QString());

    struct Falta {
        const char* caixa;  // emptied
        const char* foco;
    };
    for (const Falta& f : {Falta{"CboRegime_Recolhimento", "CboRegime_Recolhimento"},
                           Falta{"CboNatureza", "CboNatureza"}, Falta{"CboCodReceita", "CboCodReceita"},
                           Falta{"CboMes", "CboMes"}, Falta{"MskDataVencimento", "MskDataVencimento"},
                           Falta{"MskQtd_Parcelas", "MskQtd_Parcelas"}}) {
        SCOPED_TRACE(f.caixa);
        preencheTodos();
        msgs.limpa();
        QWidget* w = ctl(f.caixa);
        if (auto* c = qobject_cast<QComboBox*>(w)) c->clearEditText();
        else static_cast<QLineEdit*>(w)->clear();
        processa();
        EXPECT_EQ(msgs.textos(), QStringList{s("Informe os dados mínimos necessários")});
        EXPECT_EQ(form->focusWidget(), ctl(f.foco));
    }
    preencheTodos();
    msgs.limpa();
    msgs.responde({vbNo});
    processa();
    EXPECT_EQ(msgs.textos(), QStringList{s("Confirma?")});
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), 0);

    // A revenue put twice on the DAM past its box's check is refused by the run.
    cbo("CboReceita2")->setEditText(s("301-EXPEDIENTE"));
    msgs.limpa();
    msgs.responde({vbYes});
    processa();
    EXPECT_EQ(msgs.textos(), (QStringList{s("Confirma?"), s("Receita já aplicada anteriormente: 301")}));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), 0);
    cbo("CboReceita2")->clearEditText();

    ctl<QCheckBox>("ChkSimular")->setChecked(true);
    txt("TxtObservacao")->setText(QStringLiteral("LOTE DE MARCO"));
    msgs.limpa();
    msgs.responde({vbYes});
    processa();
    EXPECT_EQ(msgs.ultima(), s("Término do Processamento\n4 contribuintes processados."));
    // The taxpayer without a principal activity and the one without any were named.
    EXPECT_TRUE(msgs.mostrou(s("000002 sem uma atividade principal cadastrada"))) << qPrintable(msgs.textos().join('|'));
    EXPECT_TRUE(msgs.mostrou(s("000003 sem atividades cadastradas")));
    for (bool aberta : msgs.transacaoAberta) EXPECT_FALSE(aberta);
    EXPECT_EQ(damDe("000001"), QStringLiteral("40.00"));
    EXPECT_EQ(damDe("000002"), QStringLiteral("60.00"));
    EXPECT_EQ(damDe("000003"), QStringLiteral("10.00"));
    EXPECT_EQ(damDe("000007"), QStringLiteral("60.00"));
    for (const char* fora : {"000004", "000005", "000006", "000008"}) EXPECT_EQ(damDe(fora), s("<nenhum>")) << fora;
    EXPECT_EQ(damDe("000001", "SimulacaoLancamento"), QStringLiteral("S"));
    EXPECT_EQ(damDe("000001", "Observacao"), QStringLiteral("LOTE DE MARCO"));
    EXPECT_EQ(damDe("000001", "MesRef"), QStringLiteral("03"));
    // The fee of the last taxpayer priced by its activities is shown.
    EXPECT_EQ(txt("MskValor")->text(), QStringLiteral("50,00"));
    EXPECT_EQ(cbo("cboCodigo")->currentText(),
              Coluna(QStringLiteral("select max(DAM) as D from TbDam"), QStringLiteral("D")));

    // The autonomous professionals' ISS cannot rest on declared turnover:
    // the screen is cleared for the next assessment.
    sai(cbo("CboRegime_Recolhimento"), QStringLiteral("1"));
    msgs.limpa();
    sai(cbo("CboCodReceita"), QStringLiteral("301"));
    EXPECT_EQ(msgs.textos(), QStringList{s("ISS para autônomos não pode ser baseado em movimento apurado")});
    EXPECT_EQ(cbo("CboContribuinte")->currentText(), QString());
    EXPECT_EQ(cbo("CboCodReceita")->currentText(), QString());
    EXPECT_EQ(form->focusWidget(), cbo("CboContribuinte"));
}

}  // namespace
