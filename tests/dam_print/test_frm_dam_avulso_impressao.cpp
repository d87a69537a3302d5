// A clerk issues a DAM of several instalments in the individual DAM form and
// prints it from there: "&Imprimir" opens the print dialog on that DAM with
// the observation typed, and the DAM comes out on paper (here a PDF), one
// page per instalment, with bar codes that read as the digits stored.
#include "dam/FormDamTeste.h"

#include "ImpressaoTeste.h"
#include "dam_print/DamPrint.h"
#include "dam_print/FrmImpDam.h"
#include "reports/ProtocoloRelatorio.h"
#include "reports/Relatorio.h"

#include <QRadioButton>
#include <QTemporaryDir>

using namespace DamTeste;

namespace {

class FrmDamAvulsoImpressao : public FormDamTeste {
protected:
    static void SetUpTestSuite() {
        FormDamTeste::SetUpTestSuite();
        RegistraFormsDamPrint();
    }
    void SetUp() override {
        FormDamTeste::SetUp();
        ASSERT_TRUE(pasta.isValid());
        PastaRelatorios = QStringLiteral(QUORVANE_REPORTS_DIR) + '/';
        RelatorioDam = s("dam.rpt");
        NomePrefeitura = s("PREFEITURA MUNICIPAL DE SANTA CRUZ");
        defineEscolhaArquivoPdf([this](QWidget*, const QString&) { return pasta.filePath(s("dam.pdf")); });
    }
    void TearDown() override {
        defineEscolhaArquivoPdf({});
        FormDamTeste::TearDown();
    }
    QTemporaryDir pasta;
};

TEST_F(FrmDamAvulsoImpressao, EmiteEImprimeDoProprioFormulario) {
    QDate vencimento = QDate::currentDate().addDays(15);
    while (vencimento.dayOfWeek() > 5) vencimento = vencimento.addDays(1);
    abre();
    ScriptMensagens msgs;
    preencheNovo("300,00", 3, FormataData(vencimento));
    ctl<QLineEdit>("TxtObservacao")->setText(s("REFERENTE AO ALVARÁ 12"));
    confirmaVencimentos();
    pressiona("CmdGrava");
    ASSERT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    const QString dam = valor("CboCodigo");
    ASSERT_EQ(Linhas(dam), s("1/4/0"));

    bool abriu = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<FrmImpDam*>(Forms::instancia(s("FrmImpDam")));
        ASSERT_TRUE(d) << "o diálogo de impressão não abriu";
        abriu = true;
        EXPECT_EQ(ValorPrincipal(ProcuraControle(d, s("LblDam"))), dam);
        EXPECT_EQ(d->observacao(), s("REFERENTE AO ALVARÁ 12"));
        auto* escolha = d->findChild<QComboBox*>(s("CboParcelas"));
        EXPECT_EQ(escolha->count(), 5);  // "Só Parcelas", "Única", 01 to 03
        escolha->setEditText(s("Todas"));
        d->findChild<QRadioButton*>(s("OptDestino_2"))->setChecked(true);
        d->findChild<QPushButton*>(s("CmdPrint"))->click();
    });
    clica("CmdPrint");
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));

    const QString pdf = pasta.filePath(s("dam.pdf"));
    const QStringList parcelas{s("00"), s("01"), s("02"), s("03")};  // the single payment and three instalments
    const QMap<QString, QString> paginas = ImpressaoTeste::PaginasPorParcela(pdf, parcelas);
    for (const QString& numero : parcelas) {
        SCOPED_TRACE(qPrintable(numero));
        const QString texto = paginas.value(numero);
        EXPECT_TRUE(texto.contains(s("Nº DO DAM")));
        EXPECT_EQ(texto.count(DaParcela(dam, numero, s("StringMostra"))), 2);
        EXPECT_TRUE(texto.contains(DaParcela(dam, numero, s("Vencimento"))));
        EXPECT_TRUE(texto.contains(numero == s("00") ? s("R$ 300,00") : s("R$ 100,00"))) << qPrintable(texto);
        EXPECT_EQ(texto.count(s("REFERENTE AO ALVARÁ 12")), 1);  // stored and passed: once
        EXPECT_EQ(DaParcela(dam, numero, s("Emissao")), Hoje());
    }
    auto r = Relatorio::abre(PastaRelatorios + RelatorioDam);
    r->defineSelecao(QStringLiteral("{TbParcelasDam.DAM}='%1'").arg(dam));
    EXPECT_EQ(LeituraPdf::CodigosDeBarras(pdf, r->documento(), pasta.path()), ImpressaoTeste::CodigosGuardados(dam, parcelas, 2));
}

}  // namespace
