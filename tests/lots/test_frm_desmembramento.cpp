// The subdivision screen, opened over the lot register.
#include "core/Conexao.h"
#include "core/FormCadastro.h"
#include "core/Globals.h"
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
#include <gtest/gtest.h>

namespace {

class FrmDesmembramentoTeste : public TesteFormCadastro {
protected:
    static void SetUpTestSuite() { RegistraFormsLots(); }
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
        ScriptMensagens msgs;
        saiCodigo(QStringLiteral("10"));
        // The clerk clicks the unit in the grid.
        auto* grade = ctl<QTableView>("DataGUnidades");
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(0, 0)).center());
    }
    QLineEdit* caixa(QWidget* f, const char* nome) { return f->findChild<QLineEdit*>(QString::fromLatin1(nome)); }
};

TEST_F(FrmDesmembramentoTeste, DivideOLoteEmDois) {
    EXPECT_TRUE(botao("cmdDesmembrar")->isEnabled());
    QPointer<QWidget> d = Forms::mostra(QStringLiteral("FrmDesmembramento"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Desmembramento de Lotes"));
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblAreaADesmembrar"))->text(), QStringLiteral("600,00"));
    // The first unit's owner is offered; the new lot may take situations up to the old lot's.
    EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("CboContribuinte"))->currentText(), QStringLiteral("000001"));
    EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("CboSituacao_LoteNovo"))->count(), 2);
    EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("chkNaoTransfereEdificados"))->isEnabled());

    ScriptMensagens msgs;
    caixa(d, "MskProfundidadeNovo")->setText(QStringLiteral("30"));
    caixa(d, "MskMedidaTPrincipal")->setText(QStringLiteral("20"));  // the whole frontage
    EXPECT_EQ(msgs.textos(),
              QStringList{QStringLiteral("A testada do imóvel remanascente não pode ser menor ou igual a zero")});
    msgs.limpa();
    caixa(d, "MskMedidaTPrincipal")->setText(QStringLiteral("8"));
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("LblTestadaPrincipal"))->text(), QStringLiteral("12,00"));
    EXPECT_EQ(caixa(d, "MskArea_do_TerrenoNovo")->text(), QStringLiteral("240"));
    EXPECT_EQ(caixa(d, "MskArea_do_Terreno")->text(), QStringLiteral("360"));

    // The new number must differ from the remnant's.
    caixa(d, "TxtLote")->setText(QStringLiteral("005"));
    msgs.responde({vbYes});
    d->findChild<QPushButton*>(QStringLiteral("CmdGrava"))->click();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("É necessário informar um número de lote diferente do lote remanescente"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbLote")), 1);

    msgs.limpa();
    caixa(d, "TxtLote")->setText(QStringLiteral("6"));
    d->findChild<QComboBox*>(QStringLiteral("CboContribuinte"))->setEditText(QStringLiteral("000002"));
    msgs.responde({vbYes});
    d->findChild<QPushButton*>(QStringLiteral("CmdGrava"))->click();
    ASSERT_EQ(msgs.mostradas.size(), 2) << qPrintable(msgs.ultima());
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Operação concluída!\nNovo lote cadastrado com código: 00042\n"
                                            "Revise todos os dados dos lotes antes de fazer lançamentos."));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbLote where Lote='00042'"), QStringLiteral("Area")),
              QStringLiteral("240.00"));
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbLote where Lote='00010'"), QStringLiteral("Area")),
              QStringLiteral("360.00"));
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbUndImobiliaria where Lote='00042'"), QStringLiteral("CodPessoa")),
              QStringLiteral("000002"));
}

TEST_F(FrmDesmembramentoTeste, BotaoSemAlcadaNadaAbre) {
    // A clerk without the sixth right is told so by name.
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Outro) values ('%1','FrmTbLote','0')")
                        .arg(CodUsuario));
    const QString admin = UsuarioAdmin;
    UsuarioAdmin = QStringLiteral("0");
    ScriptMensagens msgs;
    botao("cmdDesmembrar")->click();
    UsuarioAdmin = admin;
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.mostradas[0].texto, NomeUsuario + QStringLiteral(" você não tem alçada para realizar essa operação"));
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Desmembramento de lote"));
    EXPECT_EQ(Forms::instancia(QStringLiteral("FrmDesmembramento")), nullptr);
}

}  // namespace
