// The cancellation form, driven through its named controls: the lists it
// offers, an agreement loaded and cancelled with the screen emptied after,
// a second cancellation refused, the refusals of loading, the look-ups of the
// code fields, and an instalment paid between loading and processing.
#include "DenunciaTeste.h"

#include "debt/Debt.h"
#include "debt/DenunciaParcelamento.h"

#include "core/Formularios.h"
#include "support/AbreForm.h"
#include "support/Digita.h"
#include "support/ScriptMensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace DenunciaTeste;

namespace {

const QString Titulo = QStringLiteral("Denúncia de Parcelamento");

QStringList Itens(const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

class FrmDenuncia : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegistraFormsDebt(); }
    void SetUp() override {
        Prepara();
        abre();
    }
    void TearDown() override {
        fecha();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void abre() { AbreForm(form, QStringLiteral("frmDenunciaParcelamento")); }
    void fecha() {
        if (!form) return;
        ScriptMensagens calado;
        form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class T = QWidget>
    T* ctl(const char* nome) const { return ControleDe<T>(form, nome); }
    QString texto(const char* nome) const {
        QWidget* c = ctl(nome);
        if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
        if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
        if (auto* cb = qobject_cast<QComboBox*>(c)) return cb->currentText();
        return QStringLiteral("<?>");
    }
    // Types into the control after emptying it, and leaves it with Enter.
    void digita(const char* nome, const QString& t) { EsvaziaEDigita(ctl(nome), t, Qt::Key_Return); }
    // The agreement typed as the clerk types it, without its leading zeros.
    void carrega(const QString& dam) { digita("txtDam", QString::number(dam.toInt())); }
    void preencheCodigos() {
        digita("CboReceita", s("71"));
        digita("CboCodBaixa", s("1"));
    }

    ScriptMensagens msgs;
    QPointer<QWidget> form;
};

TEST_F(FrmDenuncia, AbreComAsListasDeReceitasCodigosEContas) {
    EXPECT_EQ(form->windowTitle(), Titulo);
    EXPECT_TRUE(msgs.textos().isEmpty());
    EXPECT_EQ(Itens(ctl<QComboBox>("CboReceita")), (QStringList{s("071"), s("072")}));
    EXPECT_EQ(Itens(ctl<QComboBox>("CboCodBaixa")), (QStringList{s("001"), s("003")}));
    EXPECT_EQ(Itens(ctl<QComboBox>("CboConta")), (QStringList{s("01"), s("02")}));
    for (const char* oculto : {"cboCodigo", "lblContribuinte", "lblcci"}) EXPECT_FALSE(ctl(oculto)->isVisibleTo(form)) << oculto;
    EXPECT_EQ(texto("lblValor"), s("0,00"));

    // Without active-debt revenues the form says so, under the program's title, and opens all the same.
    fecha();
    TestDb::executa(QStringLiteral("update TbReceitas set Divida_Ativa = '0'"));
    msgs.limpa();
    abre();
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.mostradas.first().texto, TextosDenuncia::SemReceitasDivida());
    EXPECT_EQ(msgs.mostradas.first().icone(), int(vbInformation));
    EXPECT_NE(msgs.mostradas.first().titulo, Titulo);
    EXPECT_EQ(ctl<QComboBox>("CboReceita")->count(), 0);
}

TEST_F(FrmDenuncia, CancelaOAcordoCarregadoEEsvaziaATela) {
    const QString acordo = Acordo();
    Paga(acordo, s("01"));
    carrega(acordo);
    EXPECT_TRUE(msgs.textos().isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(texto("txtDam"), acordo);
    EXPECT_EQ(texto("LblNomeContribuinte"), s("ANA DA SILVA"));
    EXPECT_EQ(texto("LblReceita"), s("PARCELAMENTO"));
    EXPECT_EQ(texto("lblValor"), s("200,00"));
    EXPECT_EQ(texto("lblVencimento"), Tela(Hoje().addDays(-90)));
    EXPECT_EQ(texto("lblContribuinte"), s("000001"));
    EXPECT_TRUE(ctl("CmdProcessa")->isEnabled());

    preencheCodigos();
    EXPECT_EQ(texto("CboReceita"), s("071"));
    EXPECT_EQ(texto("LblReceitaNova"), s("DIVIDA ATIVA IPTU"));
    EXPECT_EQ(texto("CboCodBaixa"), s("001"));
    EXPECT_EQ(texto("LblTipoBaixa"), s("BAIXA POR DENUNCIA"));
    // The posting code brought its default account.
    EXPECT_EQ(texto("CboConta"), s("01"));
    EXPECT_EQ(texto("LblConta"), s("CAIXA GERAL"));
    EXPECT_TRUE(msgs.textos().isEmpty()) << qPrintable(msgs.textos().join('|'));

    msgs.responde({vbYes});
    ctl<QPushButton>("CmdProcessa")->click();
    ASSERT_EQ(msgs.textos(), (QStringList{s("Confirma a denúncia do parcelamento ? "), s("Procedimento concluído")}));
    EXPECT_EQ(msgs.mostradas.at(0).icone(), int(vbQuestion));
    EXPECT_EQ(msgs.mostradas.at(0).botoes(), int(vbYesNo));
    EXPECT_EQ(msgs.mostradas.at(1).icone(), int(vbInformation));
    for (const MensagemMostrada& m : msgs.mostradas) EXPECT_EQ(m.titulo, Titulo);
    EXPECT_EQ(msgs.transacaoAberta, (QList<bool>{false, false}));

    const QString novo = Lista(QStringLiteral("select DAM from TbDam where Receita = '071'")).value(0);
    ASSERT_FALSE(novo.isEmpty());
    EXPECT_EQ(Coluna(QStringLiteral("select Valor from TbDam where DAM = '%1'").arg(novo), QStringLiteral("Valor")),
              s("200.00"));
    EXPECT_EQ(Lista(QStringLiteral("select Parcela from TbParcelasDam where Dam = '%1' and TipoAvisoBaixa = 'M' and "
                                   "Aviso = (select max(Aviso) from TbAvisoBaixa) order by Parcela")
                        .arg(acordo)),
              (QStringList{s("02"), s("03")}));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam where Dam = '%1' and Dam_Denuncia = '%2'")
                        .arg(acordo, novo)),
              6);
    // Every field emptied, the hidden ones too.
    for (const char* nome : {"txtDam", "CboReceita", "LblReceitaNova", "CboCodBaixa", "LblTipoBaixa", "CboConta",
                             "LblConta", "LblNomeContribuinte", "LblReceita", "lblValor", "lblVencimento",
                             "lblContribuinte", "lblcci", "cboCodigo"})
        EXPECT_EQ(texto(nome), QString()) << nome;

    // Processing again with the empty screen asks for the data.
    msgs.limpa();
    ctl<QPushButton>("CmdProcessa")->click();
    EXPECT_EQ(msgs.textos(), QStringList{TextosDenuncia::InformeDados()});
    EXPECT_EQ(msgs.mostradas.first().icone(), int(vbExclamation));

    // The same agreement cannot be cancelled twice: the number stays, processing is off.
    msgs.limpa();
    carrega(acordo);
    EXPECT_EQ(msgs.textos(), QStringList{s("Este parcelamento já foi denunciado. Vide DAM ") + novo});
    EXPECT_EQ(msgs.mostradas.first().icone(), int(vbExclamation));
    EXPECT_EQ(texto("txtDam"), acordo);
    EXPECT_EQ(texto("lblValor"), s("0,00"));
    EXPECT_FALSE(ctl("CmdProcessa")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), ctl("txtDam"));
}

TEST_F(FrmDenuncia, RecusasAoCarregarEAoConfirmar) {
    const QString acordo = Acordo();
    Paga(acordo, s("01"));
    // Answering No writes nothing.
    carrega(acordo);
    preencheCodigos();
    const Retrato antes = Retrato::tira(acordo);
    msgs.responde({vbNo});
    ctl<QPushButton>("CmdProcessa")->click();
    EXPECT_EQ(msgs.textos(), QStringList{TextosDenuncia::Confirma()});
    EXPECT_EQ(Retrato::tira(acordo), antes);
    EXPECT_EQ(texto("lblValor"), s("200,00"));

    // An unknown number clears the whole screen.
    msgs.limpa();
    digita("txtDam", s("999"));
    EXPECT_EQ(msgs.textos(), QStringList{s("DAM não existe")});
    EXPECT_EQ(msgs.mostradas.first().icone(), int(vbExclamation));
    for (const char* nome : {"txtDam", "CboReceita", "CboCodBaixa", "CboConta", "LblNomeContribuinte", "lblValor"})
        EXPECT_EQ(texto(nome), QString()) << nome;
    EXPECT_EQ(QApplication::focusWidget(), ctl("txtDam"));
    EXPECT_FALSE(ctl("CmdProcessa")->isEnabled());

    // A DAM of another revenue is no agreement.
    msgs.limpa();
    TestDb::executa(QStringLiteral("insert into TbDam (DAM, Contribuinte, Receita, Pagou_Parcela) values "
                                   "('00000077', '000001', '001', '01')"));
    digita("txtDam", s("77"));
    EXPECT_EQ(msgs.textos(), QStringList{s("Não se trata de receita de parcelamento")});
    EXPECT_EQ(msgs.mostradas.first().icone(), int(vbCritical));
    EXPECT_EQ(texto("txtDam"), QString());

    // A taxpayer that is not registered: what was read stays, nothing can be processed.
    msgs.limpa();
    TestDb::executa(QStringLiteral("update TbDam set Contribuinte = '000009' where DAM = '%1'").arg(acordo));
    carrega(acordo);
    EXPECT_EQ(msgs.textos(), QStringList{s("Erro inesperado! Contribuinte não encontrado")});
    EXPECT_EQ(texto("txtDam"), acordo);
    EXPECT_EQ(texto("LblNomeContribuinte"), s("000009"));
    EXPECT_EQ(texto("LblReceita"), s("050"));
    EXPECT_FALSE(ctl("CmdProcessa")->isEnabled());

    // Leaving the number box empty looks nothing up.
    msgs.limpa();
    digita("txtDam", QString());
    EXPECT_TRUE(msgs.textos().isEmpty());
}

TEST_F(FrmDenuncia, CamposDeCodigoConferemOQueSeDigita) {
    // An unknown revenue or posting code is refused and emptied.
    digita("CboReceita", s("999"));
    EXPECT_EQ(msgs.textos(), QStringList{s("Código inválido!")});
    EXPECT_EQ(msgs.mostradas.first().icone(), int(vbCritical));
    EXPECT_EQ(texto("CboReceita"), QString());
    msgs.limpa();
    digita("CboCodBaixa", s("999"));
    EXPECT_EQ(msgs.textos(), QStringList{s("Código inválido!")});
    EXPECT_EQ(texto("CboCodBaixa"), QString());

    // An account that is not a cash account, or none, is refused and the focus comes back.
    msgs.limpa();
    digita("CboConta", s("3"));
    EXPECT_EQ(msgs.textos(), QStringList{s("Esta conta não pode ser utilizada em baixas manuais")});
    EXPECT_EQ(texto("CboConta"), QString());
    QWidget* foco = QApplication::focusWidget();
    EXPECT_TRUE(foco && (foco == ctl("CboConta") || ctl("CboConta")->isAncestorOf(foco)));
    msgs.limpa();
    ctl("txtDam")->setFocus();
    EXPECT_EQ(msgs.textos(), QStringList{s("Conta não cadastrada")});
    // Going back to the posting code checks nothing yet.
    msgs.limpa();
    ctl("CboConta")->setFocus();
    ctl("CboCodBaixa")->setFocus();
    EXPECT_TRUE(msgs.textos().isEmpty());

    // A posting code with a default account replaces the account typed.
    digita("CboConta", s("2"));
    EXPECT_EQ(texto("LblConta"), s("CAIXA COLETORIA"));
    digita("CboCodBaixa", s("1"));
    EXPECT_EQ(texto("CboConta"), s("01"));
    EXPECT_EQ(texto("LblConta"), s("CAIXA GERAL"));
    // One without keeps it.
    digita("CboCodBaixa", s("3"));
    EXPECT_EQ(texto("CboConta"), s("01"));
    EXPECT_TRUE(msgs.textos().isEmpty()) << qPrintable(msgs.textos().join('|'));
}

TEST_F(FrmDenuncia, ParcelaPagaDepoisDeCarregarRecusaEMostraOValorAtual) {
    const QString acordo = Acordo();
    Paga(acordo, s("01"));
    carrega(acordo);
    preencheCodigos();
    EXPECT_EQ(texto("lblValor"), s("200,00"));
    // Another workstation posts instalment 02 meanwhile.
    Paga(acordo, s("02"));
    const Retrato antes = Retrato::tira(acordo);
    msgs.responde({vbYes});
    ctl<QPushButton>("CmdProcessa")->click();
    EXPECT_EQ(msgs.textos(),
              (QStringList{TextosDenuncia::Confirma(), TextosDenuncia::ParcelasMudaram().replace('\r', '\n')}));
    EXPECT_EQ(Retrato::tira(acordo), antes);
    // The screen shows the agreement as it now stands, ready to be processed again.
    EXPECT_EQ(texto("lblValor"), s("100,00"));
    EXPECT_EQ(texto("lblVencimento"), Tela(Hoje().addDays(-60)));
    EXPECT_EQ(texto("CboReceita"), s("071"));
    EXPECT_TRUE(ctl("CmdProcessa")->isEnabled());
    msgs.limpa();
    msgs.responde({vbYes});
    ctl<QPushButton>("CmdProcessa")->click();
    EXPECT_EQ(msgs.textos().value(1), TextosDenuncia::Concluido());
    EXPECT_EQ(Coluna(QStringLiteral("select Valor from TbDam where Receita = '071'"), QStringLiteral("Valor")), s("100.00"));
}

}  // namespace
