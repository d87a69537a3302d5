// The manual posting form driven as a clerk does, on its named controls: a
// notice created, altered, deleted, reopened and printed; instalments
// checked, posted and taken back; every refusal with its message; the
// cashier mode's own rules.
#include "FormBaixaTeste.h"

using namespace BaixaTeste;

namespace {

class FrmBaixaManualTeste : public FormBaixaTeste {};

TEST_F(FrmBaixaManualTeste, AvisoNovoRecebeParcelasETiraUma) {
    const QString dam = NovoDam(3, "90.00", QDate::currentDate().addDays(10));
    ScriptMensagens msg;
    abre();
    EXPECT_EQ(form->windowTitle(), s("Baixa Manual de Documentos de Arrecadação"));
    EXPECT_EQ(menus, QList<bool>{false});
    EXPECT_EQ(foco(), QStringLiteral("cboCodigo"));
    EXPECT_EQ(ligados(), lista({"CmdNovo", "CmdConsulta", "CmdRetorna"}));
    for (const char* c : {"MskDataBaixa", "CboCodBaixa", "CboConta", "TxtObservacao", "TxtDAM"})
        EXPECT_FALSE(ctl(c)->isEnabled()) << c;

    // A new notice: the code brings its default account.
    clica("CmdNovo");
    EXPECT_EQ(valor("MskDataBaixa"), Hoje());
    EXPECT_EQ(foco(), QStringLiteral("MskDataBaixa"));
    digita("CboCodBaixa", QStringLiteral("1"));
    EXPECT_EQ(valor("CboCodBaixa"), QStringLiteral("001"));
    EXPECT_EQ(valor("LblTipoBaixa"), QStringLiteral("BAIXA MANUAL"));
    EXPECT_EQ(valor("CboConta"), QStringLiteral("01"));
    EXPECT_EQ(valor("LblConta"), QStringLiteral("CAIXA GERAL"));
    digita("TxtObservacao", QStringLiteral("lote d'água"));
    clica("CmdGrava");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    const QString aviso = valor("cboCodigo");
    EXPECT_EQ(aviso, Aviso1);
    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', Conta, Data, TipoBaixa, CodBaixa, Observacao, Usuario_Inclusao, "
                                    "Data_Inclusao, Qtd_Docs, Valor_Aviso) as A from TbAvisoBaixa"),
                     QStringLiteral("A")),
              QStringLiteral("01|%1|M|001|LOTE D ÁGUA|MARIA|%1|0|0.00").arg(QDate::currentDate().toString(Qt::ISODate)));
    // The notice stays on screen for its instalments; "&Voltar" is left, and
    // "&Excluir" for a notice without postings.
    EXPECT_EQ(foco(), QStringLiteral("TxtDAM"));
    EXPECT_EQ(ligados(), lista({"CmdExclui", "CmdRetorna"}));
    EXPECT_FALSE(ctl("cboCodigo")->isEnabled());

    // The DAM lists its instalments; the check offers the debt.
    digita("TxtDAM", QStringLiteral("1"));
    EXPECT_EQ(valor("TxtDAM"), dam);
    auto* parcelas = ctl<QComboBox>("CboParcela");
    ASSERT_EQ(parcelas->count(), 4);
    EXPECT_EQ(parcelas->itemText(0), s("Única"));
    digita("CboParcela", QStringLiteral("2"));
    EXPECT_EQ(valor("CboParcela"), QStringLiteral("02"));
    EXPECT_EQ(valor("LblValorDevido"), QStringLiteral("30,00"));
    EXPECT_EQ(valor("MskValorBaixa"), QStringLiteral("30,00"));
    EXPECT_EQ(ligados(), lista({"CmdExclui", "CmdRetorna", "CmdIncluiParcela"}));
    digita("MskValorBaixa", QStringLiteral("29,5"));
    clica("CmdIncluiParcela");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    EXPECT_EQ(Pagamento(dam, "02"), QStringLiteral("0000000001|29.50|%1|M|").arg(QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_EQ(Situacao(dam), QStringLiteral("02/NSSS"));
    EXPECT_EQ(linhasDaGrade(), 1);
    EXPECT_EQ(valor("LblQtdDocs"), QStringLiteral("1"));
    for (const char* l : {"LblTotalDigitado", "LblTotalLido", "LblValorAviso"}) EXPECT_EQ(valor(l), QStringLiteral("29,50")) << l;
    EXPECT_EQ(valor("TxtDAM"), QString());
    EXPECT_EQ(foco(), QStringLiteral("TxtDAM"));

    entra(dam, "03");
    clica("CmdIncluiParcela");
    EXPECT_EQ(valor("LblTotalDigitado"), QStringLiteral("59,50"));
    EXPECT_EQ(Totais(aviso), QStringLiteral("59.50 59.50 59.50 0 | 0.00 0.00 0.00"));

    // A double click brings a posting back; its check offers "Remove".
    auto* grade = ctl<QTableView>("DbgParcelas");
    grade->setFocus();
    grade->selectRow(0);
    emit grade->doubleClicked(grade->currentIndex());
    EXPECT_EQ(valor("TxtDAM"), dam);
    EXPECT_EQ(foco(), QStringLiteral("CboParcela"));
    QTest::keyClick(ctl("CboParcela"), Qt::Key_Return);
    EXPECT_EQ(valor("MskValorBaixa"), QStringLiteral("29,50"));
    EXPECT_EQ(ligados(), lista({"CmdExclui", "CmdRetorna", "CmdIncluiParcela", "CmdRemoveParcela"}));
    clica("CmdRemoveParcela");
    EXPECT_EQ(Pagamento(dam, "02"), QStringLiteral("|0.00|<null>|M|"));
    EXPECT_EQ(Situacao(dam), QStringLiteral("03/NSSS"));
    EXPECT_EQ(linhasDaGrade(), 1);
    EXPECT_EQ(valor("LblTotalDigitado"), QStringLiteral("30,00"));
    EXPECT_EQ(Totais(aviso), QStringLiteral("30.00 30.00 30.00 0 | 0.00 0.00 0.00"));
    EXPECT_EQ(valor("MskValorBaixa"), QStringLiteral("0,00"));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
}

}  // namespace
