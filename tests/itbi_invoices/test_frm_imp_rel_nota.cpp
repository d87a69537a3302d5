// The listing of stand-alone invoices: its selection by period and issuer,
// the issuer looked up, the period refused when it is not two dates in
// order, and the report written to PDF with the invoices it selects.
#include "NotaTeste.h"

#include "itbi_invoices/FrmImpRelNota.h"
#include "support/Digita.h"

#include <QCheckBox>

using namespace NotaTeste;

namespace {

TEST(SelecaoRelNotas, PeriodoEEmissor) {
    // Dates are written as Date (yyyy,MM,dd) with month and day padded to two digits, and the
    // issuer clause is added only when the all-issuers flag is false, so a code given with the
    // flag true is ignored.
    EXPECT_EQ(SelecaoRelNotas(QDate(2025, 1, 5), QDate(2025, 12, 31), true, s("000010")),
              s("{TbNFAvulsa.Emissao} >= Date (2025,01,05) and {TbNFAvulsa.Emissao} <= Date (2025,12,31)"));
    EXPECT_EQ(SelecaoRelNotas(QDate(2025, 1, 5), QDate(2025, 12, 31), false, s("000010")),
              s("{TbNFAvulsa.Emissao} >= Date (2025,01,05) and {TbNFAvulsa.Emissao} <= Date (2025,12,31) and "
                "{TbNFAvulsa.Contribuinte}='000010'"));
}

class FrmImpRelNotaTeste : public FormNota {
protected:
    void SetUp() override {
        FormNota::SetUp();
        const QString hoje = QDate::currentDate().toString(s("yyyy-MM-dd"));
        const QString antiga = QDate::currentDate().addDays(-400).toString(s("yyyy-MM-dd"));
        // Three invoices: 00001 of 000010 today, 00002 of 000011 today and 00003 of 000010 400
        // days back, before the default period that starts 365 days ago.
        TestDb::executa(
            QStringLiteral("insert into TbNfAvulsa (NumeroNF, Contribuinte, Tomador, Emissao, BaseCalculo, "
                           "ValorImposto, Dam) values ('00001', '000010', '000001', '%1', 100, 5, '00000007'), "
                           "('00002', '000011', '000002', '%1', 200, 6, ''), "
                           "('00003', '000010', '000002', '%2', 300, 9, '')")
                .arg(hoje, antiga));
    }
    // A line edit is emptied first so the typed text replaces it, and Tab leaves the control so
    // its exit check runs.
    void sai(const char* nome, const QString& texto) {
        QWidget* c = ctl(nome);
        c->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(c)) e->clear();
        Digita(c, texto);
        Tecla(c, Qt::Key_Tab);
    }
    // Looks in the report text the simulated viewer captured, all its lines joined.
    bool tem(const char* trecho) const { return visualizador.linhas.join('\n').contains(s(trecho)); }
};

TEST_F(FrmImpRelNotaTeste, UmEmissorOuTodosNoPeriodo) {
    abre("frmImpRelNota");
    EXPECT_EQ(form->windowTitle(), s("Listagem das Notas Avulsas emitidas"));
    EXPECT_EQ(valor("MskPeriodo_Inicial"), QDate::currentDate().addDays(-365).toString(s("dd/MM/yyyy")));
    EXPECT_EQ(valor("MskPeriodo_Final"), Hoje());
    EXPECT_TRUE(ctl<QAbstractButton>("OptDestino_0")->isChecked());
    ScriptMensagens msgs;
    sai("TxtCodigoInicial", s("10"));
    // The typed 10 is padded to the six digits of a code.
    EXPECT_EQ(valor("TxtCodigoInicial"), s("000010"));
    EXPECT_EQ(valor("LblNomeContribuinte"), s("OFICINA BOA VISTA LTDA"));
    EXPECT_FALSE(ctl<QCheckBox>("chkTodos")->isChecked());
    clica("CmdPrint");
    EXPECT_EQ(msgs.textos(), QStringList());
    ASSERT_EQ(visualizador.aberturas, 1);
    EXPECT_EQ(visualizador.chamador, s("frmImpRelNota"));
    EXPECT_TRUE(tem("OFICINA BOA VISTA LTDA - Período")) << qPrintable(visualizador.linhas.join('\n'));
    EXPECT_TRUE(tem("00001"));
    EXPECT_FALSE(tem("00002"));  // another issuer
    EXPECT_FALSE(tem("00003"));  // before the period
    // Every issuer.
    reativa();
    // Leaving the code empty ticks chkTodos and names every issuer, so 00002 of 000011 is listed
    // too.
    sai("TxtCodigoInicial", QString());
    EXPECT_TRUE(ctl<QCheckBox>("chkTodos")->isChecked());
    EXPECT_EQ(valor("LblNomeContribuinte"), s("TODOS OS EMITENTES"));
    clica("CmdPrint");
    ASSERT_EQ(visualizador.aberturas, 2);
    EXPECT_TRUE(tem("00001"));
    EXPECT_TRUE(tem("00002"));
    EXPECT_FALSE(tem("00003"));
    EXPECT_TRUE(tem("TODOS OS EMITENTES - Período"));
}

TEST_F(FrmImpRelNotaTeste, RecusaPeriodoECodigoInexistente) {
    abre("frmImpRelNota");
    ScriptMensagens msgs;
    // An unknown code is warned about and the box emptied.
    sai("TxtCodigoInicial", s("99"));
    EXPECT_EQ(msgs.ultima(), s("Código de pessoa não cadastrado!"));
    EXPECT_EQ(valor("TxtCodigoInicial"), QString());
    ctl<QCheckBox>("chkTodos")->setChecked(true);
    // A final date 500 days back falls before the initial one, 365 days back, and printing is
    // refused.
    ctl<QLineEdit>("MskPeriodo_Final")->setText(QDate::currentDate().addDays(-500).toString(s("dd/MM/yyyy")));
    clica("CmdPrint");
    EXPECT_EQ(msgs.ultima(), s("Informe um período válido!"));
    // An empty final date is refused the same way.
    ctl<QLineEdit>("MskPeriodo_Final")->clear();
    clica("CmdPrint");
    EXPECT_EQ(msgs.ultima(), s("Informe um período válido!"));
    // None of the refusals opened the viewer.
    EXPECT_EQ(visualizador.aberturas, 0);
}

}  // namespace
