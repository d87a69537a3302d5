// The individual DAM form as a clerk uses it with the keyboard: issuing a DAM
// with one or several instalments, calling it up again brought up to date,
// altering it with its instalments made or split again, deleting it, and
// every refusal on the way.
#include "FormDamTeste.h"

#include "dam/GravacaoDam.h"

using namespace DamTeste;

namespace {

class FrmDamAvulsoTeste : public FormDamTeste {};

TEST_F(FrmDamAvulsoTeste, AbreNavegandoComAsListas) {
    TestDb::executa(QStringLiteral("insert into TbDam (DAM) values ('00000003'), ('00000012'), ('00000007')"));
    abre();
    EXPECT_EQ(form->windowTitle(), s("Lançamento de Documentos de Arrecadação - DAM  Avulso"));
    EXPECT_EQ(menus, QList<bool>{false});
    EXPECT_EQ(NomeFormAtivo, s("FrmDamAvulso"));
    EXPECT_EQ(form->modo(), QString());
    EXPECT_EQ(ligados(), (QStringList{s("CmdNovo"), s("CmdConsulta"), s("CmdRetorna")}));
    EXPECT_EQ(nomeDoFoco(), s("CboCodigo"));
    EXPECT_FALSE(ctl("CboContribuinte")->isEnabled());
    EXPECT_FALSE(ctl("MskDataVencimento")->isEnabled());
    EXPECT_EQ(numero()->itemText(0), s("00000012"));
    EXPECT_EQ(numero()->count(), 3);
    // Three taxpayers: fewer than ten, no quick list.
    EXPECT_EQ(ctl<QComboBox>("CboContribuinte")->count(), 0);
    EXPECT_EQ(ctl<QComboBox>("CboCodReceita")->itemText(0), s("001-IPTU"));
    EXPECT_EQ(valor("CboAno"), Ano());
    EXPECT_EQ(valor("lblUsuario_Inclusao"), CodUsuario);
    EXPECT_EQ(ValorUfmAtual, Decimal(10));
    // The form fits the main window of a 1366 x 768 screen.
    EXPECT_LE(form->minimumSizeHint().width(), 1366);
    EXPECT_LE(form->minimumSizeHint().height(), 640);
    EXPECT_LE(form->width(), 1366);
    EXPECT_LE(form->height(), 640);
}

TEST_F(FrmDamAvulsoTeste, EmiteComUmaParcelaPeloTeclado) {
    abre();
    ScriptMensagens msgs;
    pressiona("CmdNovo");
    EXPECT_EQ(form->modo(), s("I"));
    EXPECT_EQ(nomeDoFoco(), s("CboContribuinte"));
    EXPECT_EQ(valor("MskDataVencimento"), FormataData(VencimentoProposto(QDateTime::currentDateTime())));
    Digita(foco(), s("10"));
    enter();
    EXPECT_EQ(valor("CboContribuinte"), s("000010"));
    EXPECT_EQ(valor("LblNomeContribuinte"), s("MARIA DA SILVA"));
    EXPECT_EQ(nomeDoFoco(), s("CboCodReceita"));
    Digita(foco(), s("5"));
    enter();
    EXPECT_EQ(valor("CboCodReceita"), s("005 - TAXA DE LICENCA"));
    EXPECT_EQ(valor("CboDescBase1"), s("AREA EM M2"));
    EXPECT_EQ(valor("Label4"), s("Vencto 1ª parcela"));
    // The unit is not asked for a revenue that is not a property revenue.
    EXPECT_FALSE(ctl("CboImovel")->isEnabled());
    EXPECT_EQ(nomeDoFoco(), s("CboMes"));
    EXPECT_EQ(valor("CboMes"), QStringLiteral("%1").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')));
    enter();
    enter();  // the year: the reference fills the issue date and the period
    EXPECT_EQ(valor("MskData_Lancamento"), Hoje());
    EXPECT_EQ(valor("MskPeriodo_Inicial"), valor("MskPeriodo_Final"));
    for (const char* campo : {"MskPeriodo_Inicial", "MskPeriodo_Final", "MskData_Lancamento"}) {
        EXPECT_EQ(nomeDoFoco(), s(campo));
        enter();
    }
    EXPECT_EQ(nomeDoFoco(), s("MskQtd_Parcelas"));
    EXPECT_EQ(valor("MskQtd_Parcelas"), s("1__"));
    enter();
    EXPECT_EQ(valor("MskQtd_Parcelas"), s("001"));
    EXPECT_EQ(nomeDoFoco(), s("MskDataVencimento"));
    const QDate vencimento = QDate::currentDate().addDays(20);
    QLineEdit* v = ctl<QLineEdit>("MskDataVencimento");
    v->clear();
    v->setCursorPosition(0);
    Digita(v, vencimento.toString(QStringLiteral("ddMMyyyy")));
    enter();
    EXPECT_EQ(valor("MskDiaVencto"), vencimento.toString(QStringLiteral("dd")));
    EXPECT_EQ(nomeDoFoco(), s("CboDescBase1"));
    enter();
    Digita(foco(), s("1.234,5"));
    enter();
    Digita(foco(), s("2"));
    enter();
    EXPECT_EQ(valor("LblValor2"), s("2.469,00"));
    EXPECT_EQ(valor("LblValor_Base"), s("2.469,00"));
    Digita(ctl("TxtObservacao"), s("pago em 'dinheiro'"));
    pressiona("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));

    const QString dam = s("00000001");
    EXPECT_EQ(valor("CboCodigo"), dam);
    EXPECT_EQ(form->modo(), s("A"));
    EXPECT_EQ(Linhas(dam), s("1/1/0"));
    EXPECT_EQ(DoCabecalho(dam, s("Valor")), s("2469.00"));
    EXPECT_EQ(DoCabecalho(dam, s("Contribuinte")), s("000010"));
    EXPECT_EQ(DoCabecalho(dam, s("Receita")), s("005"));
    EXPECT_EQ(DoCabecalho(dam, s("Exercicio")), ExercicioAtual);
    EXPECT_EQ(DoCabecalho(dam, s("Observacao")), s("PAGO EM  DINHEIRO "));
    EXPECT_EQ(DoCabecalho(dam, s("Base_De_Calc1")), s("1234.50"));
    EXPECT_EQ(DoCabecalho(dam, s("Qtde_Base_Calculo1")), s("2.00"));
    EXPECT_EQ(DoCabecalho(dam, s("Desc_Base_Calc1")), s("AREA EM M2"));
    EXPECT_EQ(DaParcela(dam, s("00"), s("Valor")), s("2469.00"));
    EXPECT_EQ(DaParcela(dam, s("00"), s("Vencimento")), FormataData(vencimento));
    ConfereCodigoBarras(dam, s("00"), d("2469"), vencimento);
    EXPECT_EQ(ctl<QTableWidget>("DbgParcelas")->rowCount(), 1);
    EXPECT_EQ(ctl<QTableWidget>("DbgParcelas")->item(0, 0)->text(), s("Única"));
    EXPECT_EQ(numero()->itemText(0), dam);
}

}  // namespace
