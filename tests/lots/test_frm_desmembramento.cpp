// The subdivision screen, opened over the lot register.
#include "core/Conexao.h"
#include "core/Chamador.h"
#include "core/EstadosForm.h"
#include "core/FormCadastro.h"
#include "core/Globals.h"
#include "lots/Desmembramento.h"
#include "lots/Lots.h"
#include "support/Leituras.h"
#include "support/ScriptMensagens.h"
#include "support/TesteFormCadastro.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test starts on the lot register with lot 00010 loaded and its one unit selected, which is
// what Desmembrar acts on.
class FrmDesmembramentoTeste : public TesteFormCadastro {
protected:
    static void SetUpTestSuite() { RegistraFormsLots(); }
    // The lot is 20 x 30 with area 600, situation 2 and owner 000001 on its only unit, which has
    // no built area.
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbPessoas"),
                       QStringLiteral("TbCodigos"), QStringLiteral("TbDam"), QStringLiteral("TbParcelasDam"),
                       QStringLiteral("TbQuadraInterna"), QStringLiteral("TbLogradouro"), QStringLiteral("TbAlcada")});
        TestDb::executa({
            QStringLiteral("insert into TbCodigos (TbLote, TbImoveis) values ('00041', '000500')"),
            QStringLiteral("insert into TbQuadraInterna values ('100','004','01','PRACA')"),
            QStringLiteral("insert into TbLogradouro (CodLogradouro, Distrito, CodBairro, Descricao) values "
                           "('0007','01','004','DAS FLORES')"),
            QStringLiteral("insert into TbPessoas (CodPessoa, Nome_Razao, CPF) values ('000001','MARIA','12345678909'), "
                           "('000002','JOSE','')"),
            QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, "
                           "NumeroLoteAlameda, Situacao_Lote, Ocupacao, Medida_Testada_Principal, Profundidade, Area) "
                           "values ('00010','01','004','100','0007','005','2','1',20,30,600)"),
            QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, AreaEdificada) values "
                           "('000101','00010','001','000001',0)"),
        });
        preparaUsuario();
        abreForm(QStringLiteral("FrmTbLote"));
        // Catches any messages shown while the lot loads. It exists only during SetUp.
        ScriptMensagens msgs;
        saiCodigo(QStringLiteral("10"));
        // The clerk clicks the unit in the grid.
        auto* grade = ctl<QTableView>("DataGUnidades");
        // The click lands on the centre of the first grid cell, in the viewport's coordinates, as
        // a mouse click does.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(0, 0)).center());
    }
    QLineEdit* caixa(QWidget* f, const char* nome) { return f->findChild<QLineEdit*>(QString::fromLatin1(nome)); }
    // ValorPrincipal reads whichever value the widget shows, so labels, boxes and combos can all
    // be compared as text.
    QString texto(QWidget* f, const char* nome) { return ValorPrincipal(f->findChild<QWidget*>(QString::fromLatin1(nome))); }

    // Clicks "Desmembrar" as the clerk does and runs the steps on the
    // subdivision while it is shown modally; it is closed after them when
    // they leave it open.
    void desmembra(const std::function<void(QWidget*)>& passos) {
        bool aberto = false;
        // The zero-delay timer is queued before the click. The modal dialog's own event loop runs
        // it, so the steps run while click() is still blocked.
        QTimer::singleShot(0, [&] {
            QPointer<QWidget> d = Forms::instancia(QStringLiteral("FrmDesmembramento"));
            // If the dialog is not there, aberto stays false and the check after the click fails.
            if (!d) return;
            aberto = true;
            passos(d);
            // The QPointer goes null if the steps deleted the dialog. The dialog is closed only
            // when it is still alive and shown.
            if (d && d->isVisible()) d->close();
        });
        botao("cmdDesmembrar")->click();
        EXPECT_TRUE(aberto);
    }
};

TEST_F(FrmDesmembramentoTeste, DivideOLoteEmDois) {
    EXPECT_TRUE(botao("cmdDesmembrar")->isEnabled());
    QPointer<QWidget> aberto;
    desmembra([&](QWidget* d) {
        aberto = d;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Desmembramento de Lotes"));
        // The area to split is the lot's 600, shown with a decimal comma.
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblAreaADesmembrar"))->text(), QStringLiteral("600,00"));
        // The first unit's owner is offered; the new lot may take situations up to the old lot's.
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("CboContribuinte"))->currentText(), QStringLiteral("000001"));
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("CboSituacao_LoteNovo"))->count(), 2);
        // The box is disabled while the lot's built area is zero. In the next test a typed built
        // area of 12,50 enables it.
        EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("chkNaoTransfereEdificados"))->isEnabled());

        ScriptMensagens msgs;
        caixa(d, "MskProfundidadeNovo")->setText(QStringLiteral("30"));
        // A new frontage of 20 leaves a remnant frontage of 20 − 20 = 0, which is refused as soon
        // as it is typed.
        caixa(d, "MskMedidaTPrincipal")->setText(QStringLiteral("20"));  // the whole frontage
        EXPECT_EQ(msgs.textos(),
                  QStringList{QStringLiteral("A testada do imóvel remanascente não pode ser menor ou igual a zero")});
        msgs.limpa();
        caixa(d, "MskMedidaTPrincipal")->setText(QStringLiteral("8"));
        EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
        // The remnant frontage is 20 − 8 = 12. The areas become 8 × 30 = 240 and 12 × 30 = 360.
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("LblTestadaPrincipal"))->text(), QStringLiteral("12,00"));
        EXPECT_EQ(caixa(d, "MskArea_do_TerrenoNovo")->text(), QStringLiteral("240"));
        EXPECT_EQ(caixa(d, "MskArea_do_Terreno")->text(), QStringLiteral("360"));

        // The new number must differ from the remnant's.
        caixa(d, "TxtLote")->setText(QStringLiteral("005"));
        // The vbYes answers the confirmation question, which comes before the refusal about the
        // number.
        msgs.responde({vbYes});
        d->findChild<QPushButton*>(QStringLiteral("CmdGrava"))->click();
        EXPECT_EQ(msgs.ultima(), QStringLiteral("É necessário informar um número de lote diferente do lote remanescente"));
        EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbLote")), 1);

        msgs.limpa();
        caixa(d, "TxtLote")->setText(QStringLiteral("6"));
        d->findChild<QComboBox*>(QStringLiteral("CboContribuinte"))->setEditText(QStringLiteral("000002"));
        msgs.responde({vbYes});
        d->findChild<QPushButton*>(QStringLiteral("CmdGrava"))->click();
        // The two messages are the confirmation and the completion notice with the new code 00042.
        ASSERT_EQ(msgs.mostradas.size(), 2) << qPrintable(msgs.ultima());
        EXPECT_EQ(msgs.ultima(), QStringLiteral("Operação concluída!\nNovo lote cadastrado com código: 00042\n"
                                                "Revise todos os dados dos lotes antes de fazer lançamentos."));
        // A successful save hides the dialog itself, so desmembra has nothing left to close.
        EXPECT_FALSE(d->isVisible());
    });
    // Runs the pending deletes. A null pointer afterwards shows the dialog was destroyed, not just
    // hidden.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberto.isNull());
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbLote where Lote='00042'"), QStringLiteral("Area")),
              QStringLiteral("240.00"));
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbLote where Lote='00010'"), QStringLiteral("Area")),
              QStringLiteral("360.00"));
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbUndImobiliaria where Lote='00042'"), QStringLiteral("CodPessoa")),
              QStringLiteral("000002"));
}

TEST_F(FrmDesmembramentoTeste, VeOLoteQueORegistroEntrega) {
    // The lot register hands the lot on its screen, as it stands there.
    ctl<QLineEdit>("MskMedidaTPrincipal")->setText(QStringLiteral("1.234,56"));
    ctl<QLineEdit>("MskArea_total_Edificada")->setText(QStringLiteral("12,50"));
    desmembra([&](QWidget* d) {
        EXPECT_EQ(texto(d, "LblTestadaPrincipal"), QStringLiteral("1.234,56"));
        // The depth and area were not retyped, so they come from the loaded record, formatted as
        // 30,00 and 600,00.
        EXPECT_EQ(texto(d, "MskProfundidade"), QStringLiteral("30,00"));
        EXPECT_EQ(texto(d, "MskArea_do_Terreno"), QStringLiteral("600,00"));
        EXPECT_EQ(texto(d, "lblAreaADesmembrar"), QStringLiteral("600,00"));
        EXPECT_EQ(texto(d, "CboSituacao_Lote"), QStringLiteral("2 - Esquina 2 frentes"));
        EXPECT_TRUE(d->findChild<QCheckBox*>(QStringLiteral("chkNaoTransfereEdificados"))->isEnabled());
    });

    // Opened with no lot register at all, it shows what it is handed.
    LoteADesmembrar lote;
    lote.lote = QStringLiteral("00010");
    lote.numero = QStringLiteral("005");
    lote.situacao = QStringLiteral("3 - Esquina 3 frentes");
    lote.testada = Decimal(25);
    lote.profundidade = Decimal::leDigitado(QStringLiteral("40,5"));
    lote.area = Decimal::leDigitado(QStringLiteral("1012,5"));
    lote.unidade = QStringLiteral("000101");
    ScriptMensagens calado;
    // The lot form is unloaded and its deletion run, so the dialog cannot take values from it.
    Forms::descarrega(QStringLiteral("FrmTbLote"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Forms::instancia(QStringLiteral("FrmTbLote")), nullptr);
    Entrega::deixaPedido(DialogoDesmembramento, lote);
    QPointer<QWidget> d = Forms::mostra(QStringLiteral("FrmDesmembramento"));
    ASSERT_TRUE(d);
    EXPECT_EQ(texto(d, "LblTestadaPrincipal"), QStringLiteral("25,00"));
    EXPECT_EQ(texto(d, "MskProfundidade"), QStringLiteral("40,50"));
    // The area to split is shown with a thousands separator: 1.012,50.
    EXPECT_EQ(texto(d, "lblAreaADesmembrar"), QStringLiteral("1.012,50"));
    EXPECT_EQ(texto(d, "CboSituacao_Lote"), QStringLiteral("3 - Esquina 3 frentes"));
    // A handed situation of 3 offers three situations for the new lot.
    EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("CboSituacao_LoteNovo"))->count(), 3);
    EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("chkNaoTransfereEdificados"))->isEnabled());
    EXPECT_EQ(texto(d, "CboContribuinte"), QStringLiteral("000001"));  // the lot's first unit
    // The remnant's number is the one handed over.
    caixa(d, "MskProfundidadeNovo")->setText(QStringLiteral("40,5"));
    caixa(d, "MskMedidaTPrincipal")->setText(QStringLiteral("5"));
    // The remnant frontage is 25 − 5 = 20.
    EXPECT_EQ(texto(d, "LblTestadaPrincipal"), QStringLiteral("20,00"));
    caixa(d, "TxtLote")->setText(QStringLiteral("005"));
    calado.responde({vbYes});
    d->findChild<QPushButton*>(QStringLiteral("CmdGrava"))->click();
    EXPECT_EQ(calado.ultima(), QStringLiteral("É necessário informar um número de lote diferente do lote remanescente"));
    d->close();
}

TEST_F(FrmDesmembramentoTeste, BotaoSemAlcadaNadaAbre) {
    // A clerk without the sixth right is told so by name.
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Outro) values ('%1','FrmTbLote','0')")
                        .arg(CodUsuario));
    const QString admin = UsuarioAdmin;
    UsuarioAdmin = QStringLiteral("0");
    ScriptMensagens msgs;
    botao("cmdDesmembrar")->click();
    // The administrator flag is restored right after the click, before any ASSERT can end the
    // test.
    UsuarioAdmin = admin;
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.mostradas[0].texto, NomeUsuario + QStringLiteral(" você não tem alçada para realizar essa operação"));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Desmembramento de lote"));
    // The refusal comes before the dialog is created, so no instance exists.
    EXPECT_EQ(Forms::instancia(QStringLiteral("FrmDesmembramento")), nullptr);
}

}  // namespace
