// The unit register's documents through its buttons: the survey bulletin,
// the certificate and the declaration of the unit's lot, the IPTU booklet
// with its refusals and update, and the statement dialog on the unit.
#include "DocumentosTeste.h"
#include "FormsDocumentosTeste.h"

#include "dam_print/FrmImpExtrato.h"
#include "support/ScriptMensagens.h"
#include "support/TesteFormCadastro.h"
#include "support/VisualizadorSimulado.h"
#include "units/DocumentosUnidade.h"

#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace DocumentosTeste;

// Each test opens FrmTbImovel on unit 000020 with a cleared viewer record, so the counts and last
// file, selection and lines it reads come only from that test's clicks.
class DocumentosDoCadastro : public TesteFormCadastro {
protected:
    // Runs once per suite, before any SetUp, so that every document form can be opened by name.
    static void SetUpTestSuite() { RegistraFormsDocumentos(); }
    void SetUp() override {
        DocumentosTeste::Prepara();
        preparaUsuario();
        visualizador = {};
        abreForm(s("FrmTbImovel"));
        saiCodigo(s("20"));
        // The form pads the code "20" to six digits; if "000020" is not shown, the unit did not
        // load and the test stops here.
        ASSERT_EQ(codigo()->currentText(), s("000020"));
    }
    // Clicks a document button; the viewer's openings it caused.
    int clica(const char* nome) {
        // Counts by difference: 3 openings before and 4 after gives 1, and a refused click gives
        // 0.
        const int antes = visualizador.aberturas;
        botao(nome)->click();
        return visualizador.aberturas - antes;
    }
};

TEST_F(DocumentosDoCadastro, BoletimCertidaoEDeclaracaoDoLoteDaUnidade) {
    ScriptMensagens msgs;
    // Each case gives a button, the report it must open, the selection formula it must pass and a
    // text the rendered lines must hold.
    const struct {
        const char* botao;
        const char* arquivo;
        QString selecao;
        const char* trecho;
    } casos[] = {
        {"cmdBic", "bci_padrao.rpt", FormulaBic(s("00001"), Ano()), "Zona: 01 - NORTE"},
        {"CmdPrint", "certidao-cadastro.rpt", s("{TbLote.Lote}='00001'"), "CERTIDÃO DE CADASTRO IMOBILIÁRIO"},
        {"cmdDecla", "declaracao-cadastro.rpt", s("{TbLote.Lote}='00001'"), "DECLARAÇÃO DE CADASTRO IMOBILIÁRIO"},
    };
    for (const auto& c : casos) {
        EXPECT_TRUE(botao(c.botao)->isEnabled()) << c.botao;
        EXPECT_EQ(clica(c.botao), 1) << c.botao;
        EXPECT_EQ(visualizador.arquivo, s(c.arquivo));
        EXPECT_EQ(visualizador.selecao, c.selecao);
        EXPECT_EQ(visualizador.erro, QString());
        EXPECT_TRUE(visualizador.linhas.join('\n').contains(s(c.trecho))) << c.botao;
        // Every document must also show the unit's own code.
        EXPECT_TRUE(visualizador.linhas.join('\n').contains(s("000020"))) << c.botao;
    }
    // The three prints above must raise no message at all.
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());

    // A report file that cannot be opened is told, and nothing is shown.
    PastaRelatorios = s("/nao/existe/");
    // With the report folder pointing nowhere, the click opens nothing and raises one critical
    // message; only its opening lines are compared.
    EXPECT_EQ(clica("CmdPrint"), 0);
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_TRUE(msgs.ultima().startsWith(s("Erro na impressão.\n20507\n"))) << qPrintable(msgs.ultima());
    EXPECT_EQ(msgs.mostradas.last().titulo, s("Impressão do DUAM"));
    EXPECT_EQ(msgs.mostradas.last().icone(), int(vbCritical));
}

TEST_F(DocumentosDoCadastro, CarneRecusaSemIptuEVencido) {
    ScriptMensagens msgs;
    // With no DAM emitted, the booklet is refused with a critical message under the form's title.
    EXPECT_EQ(clica("CmdCarne"), 0);
    EXPECT_EQ(msgs.ultima(), s("Não existe IPTU lançado para este imóvel no exercício ") + Ano());
    EXPECT_EQ(msgs.mostradas.last().icone(), int(vbCritical));
    EXPECT_EQ(msgs.mostradas.last().titulo, form->windowTitle());

    // The payment is emitted due yesterday and then moved 40 days back, so the booklet meets an
    // overdue DAM.
    const QString dam = Emite("001", "300.00", 1, QDate::currentDate().addDays(-1), s("000020"));
    TestDb::executa(s("update TbParcelasDam set Vencimento = '%1' where Dam = '%2'")
                        .arg(QDate::currentDate().addDays(-40).toString(Qt::ISODate), dam));
    msgs.limpa();
    EXPECT_EQ(clica("CmdCarne"), 0);
    EXPECT_EQ(msgs.ultima(), s("O DAM está vencido. Utilize a rotina de impressão normal de DAMs\nDAM nº: ") + dam);
    EXPECT_EQ(msgs.mostradas.last().icone(), int(vbExclamation));
    EXPECT_EQ(msgs.transacaoAberta, QList<bool>{false});
    // The refused click leaves the payment's fine at 0.00.
    EXPECT_EQ(DaParcela(dam, s("00"), s("Valor_Multa")), s("0.00"));
}

TEST_F(DocumentosDoCadastro, CarneAtualizaEMostraAsParcelasDoExercicio) {
    ScriptMensagens msgs;
    const QString dam = Emite("001", "300.00", 1, QDate::currentDate(), s("000020"));
    // The single payment, due today, was left with an old payment day's fine.
    TestDb::executa(s("update TbParcelasDam set Valor_Multa = 9.99 where Dam = '%1'").arg(dam));
    EXPECT_EQ(clica("CmdCarne"), 1);
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    EXPECT_EQ(visualizador.arquivo, s("carne-iptu.rpt"));
    EXPECT_EQ(visualizador.selecao, FormulaCarne(s("000020"), Ano()));
    EXPECT_TRUE(visualizador.linhas.join('\n').contains(dam)) << qPrintable(visualizador.erro);
    EXPECT_EQ(DaParcela(dam, s("00"), s("Valor_Multa")), s("0.00"));
    // The value read back from the bar code must equal the payment's net value after that update.
    EXPECT_EQ(ValorNoCodigo(DaParcela(dam, s("00"), s("StringBarra"))), LiquidoDaParcela(dam, s("00")));
}

TEST_F(DocumentosDoCadastro, ExtratoDaUnidadeMostrada) {
    QString tipo, codigo, rotulo;
    // The timer only fires once an event loop runs; the checks after the click depend on this one
    // running while the statement dialog is open, and on the dialog being closed here so that the
    // click returns.
    QTimer::singleShot(0, [&] {
        auto* extrato = qobject_cast<FrmImpExtrato*>(Forms::instancia(s("FrmImpExtrato")));
        ASSERT_TRUE(extrato);
        tipo = extrato->tipoExtrato();
        codigo = extrato->codigoExtrato();
        rotulo = extrato->findChild<QLabel*>(s("Label1"))->text();
        extrato->close();
    });
    botao("CmdExtrato")->click();
    EXPECT_EQ(tipo, s("I"));
    EXPECT_EQ(codigo, s("000020"));
    EXPECT_EQ(rotulo, s("Imóvel:"));
}

}  // namespace
