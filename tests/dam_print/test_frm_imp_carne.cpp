// The property-tax booklet form as a clerk uses it: the unit code checked on
// leaving its box (or found by the property search), the exercise, the
// refusal of a unit without IPTU or fee DAMs, and the print dialog opened
// once for the whole booklet, whose payment days go each into its own DAM.
#include "FormImpressaoTeste.h"

#include "core/Localizacao.h"
#include "dam_print/FrmImpCarneIptu.h"
#include "dialogs/pesquisas/PesquisaImovel.h"
#include "core/Chamador.h"
#include "reports/Relatorio.h"
#include "support/JanelaAtiva.h"

using namespace ImpressaoTeste;

namespace {

// Stands in for the property search: answers with the unit 000021 as the
// search answers the row chosen.
class FrmPesqCCISimulada : public Formulario {
protected:
    void showEvent(QShowEvent* e) override {
        Formulario::showEvent(e);
        QStringList celulas(ColLoteAntigo + 1);
        celulas[ColCci] = QStringLiteral("000021");
        Responde(DialogoPesqImovel, EscolhaImovelDe(celulas, QString(), QString()));
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

class FrmImpCarneTeste : public FormImpressaoTeste {
protected:
    void SetUp() override {
        FormImpressaoTeste::SetUp();
        dialogosAbertos = 0;
    }

    void abre() {
        carne = AbreDialogo<FrmImpCarneIptu>(QStringLiteral("FrmImpCarneIptu"));
        ASSERT_TRUE(carne);
    }
    template <class T = QWidget>
    T* doCarne(const char* nome) const { return ControleProcurado<T>(carne, nome); }
    // Types the code and leaves the box for the control.
    void digitaCodigo(const QString& codigo, QWidget* destino) {
        auto* caixa = doCarne<QLineEdit>("TxtCodigoInicial");
        caixa->setFocus();
        caixa->selectAll();
        Digita(caixa, codigo);
        destino->setFocus();
    }
    // "&Confirma"; when the print dialog opens, `noDialogo` drives it (then
    // it is closed if still open). True when the booklet form closed.
    bool confirma(std::function<void()> noDialogo = {}) {
        QTimer::singleShot(0, [this, noDialogo] {
            dialogo = qobject_cast<FrmImpDam*>(Forms::instancia(QStringLiteral("FrmImpDam")));
            if (!dialogo) return;
            ++dialogosAbertos;
            EXPECT_TRUE(EsperaJanelaAtiva(dialogo));
            if (noDialogo) noDialogo();
            if (dialogo) dialogo->close();
        });
        doCarne<QPushButton>("CmdPrint")->click();
        QApplication::processEvents();  // no dialog opened: the step above finds none
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return carne.isNull();
    }

    QPointer<FrmImpCarneIptu> carne;
    int dialogosAbertos = 0;
};

TEST_F(FrmImpCarneTeste, AbreComOExercicioAtualEAsTaxas) {
    abre();
    EXPECT_EQ(carne->windowTitle(), s("Emissão de Carnês de IPTU e Taxas"));
    auto* exercicio = doCarne<QComboBox>("CboExercicio");
    QStringList anos;
    for (int i = 0; i < exercicio->count(); ++i) anos << exercicio->itemText(i);
    const int ano = hoje.year();
    EXPECT_EQ(anos, (QStringList{QString::number(ano), QString::number(ano - 1), QString::number(ano - 2),
                                 QString::number(ano - 3), QString::number(ano - 4), QString::number(ano - 5)}));
    EXPECT_EQ(exercicio->currentText(), Ano());
    EXPECT_TRUE(doCarne<QCheckBox>("ChkTaxas")->isChecked());
    EXPECT_EQ(doCarne<QPushButton>("CmdPrint")->text(), s("&Confirma"));
}

TEST_F(FrmImpCarneTeste, CodigoDoImovelConferidoAoSair) {
    TestDb::limpa({s("TbDistrito"), s("TbQuadraInterna")});
    TestDb::executa({s("insert into TbDistrito (Distrito, Descricao) values ('01', 'SEDE')"),
                     s("insert into TbQuadraInterna (QuadraInterna, Setor, Distrito, Descricao) values ('001', '001', '01', 'Q1')"),
                     s("update TbLote set QuadraInterna = '001' where Lote = '00001'"),
                     s("update TbUndImobiliaria set Distrito = '01', CodBairro = '001', CodLogradouro = '0001' "
                       "where CCI = '000021'")});
    abre();
    ScriptMensagens msg;
    QWidget* exercicio = doCarne("CboExercicio");
    // Zero-padded; a unit without a location shows its code.
    digitaCodigo(s("20"), exercicio);
    EXPECT_EQ(doCarne<QLineEdit>("TxtCodigoInicial")->text(), s("000020"));
    EXPECT_EQ(doCarne<QLabel>("LblEnderecoImovel")->text(), s("000020"));
    // A located unit shows where it lies; typing empties it again.
    digitaCodigo(s("21"), exercicio);
    EXPECT_EQ(doCarne<QLabel>("LblEnderecoImovel")->text(), MontaEnderecoImovel(s("000021")));
    EXPECT_TRUE(doCarne<QLabel>("LblEnderecoImovel")->text().contains(s("AVENIDA BRASIL")));
    doCarne<QLineEdit>("TxtCodigoInicial")->setText(s("2"));
    EXPECT_EQ(doCarne<QLabel>("LblEnderecoImovel")->text(), QString());
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    // A code not registered: the message, the box emptied, the focus back.
    digitaCodigo(s("99"), exercicio);
    EXPECT_EQ(msg.textos(), QStringList{s("Código de imóvel não cadastrado!")});
    EXPECT_EQ(msg.mostradas.last().titulo, s("Pesquisa Imóvel"));
    EXPECT_EQ(msg.mostradas.last().icone(), vbExclamation);
    EXPECT_EQ(doCarne<QLineEdit>("TxtCodigoInicial")->text(), QString());
    EXPECT_EQ(carne->focusWidget(), doCarne("TxtCodigoInicial"));
    // Leaving for "&Sair", or leaving an empty box, checks nothing; letters are not taken.
    digitaCodigo(s("9A9"), doCarne("CmdRetorna"));
    EXPECT_EQ(doCarne<QLineEdit>("TxtCodigoInicial")->text(), s("99"));
    doCarne<QLineEdit>("TxtCodigoInicial")->clear();
    digitaCodigo(QString(), exercicio);
    EXPECT_EQ(msg.mostradas.size(), 1);
    // The search writes the unit it found, which is then shown.
    Forms::registra(s("FrmPesqCCI"), [] { return new FrmPesqCCISimulada; });
    doCarne<QPushButton>("CmPesImovel")->click();
    EXPECT_EQ(doCarne<QLineEdit>("TxtCodigoInicial")->text(), s("000021"));
    EXPECT_EQ(doCarne<QLabel>("LblEnderecoImovel")->text(), MontaEnderecoImovel(s("000021")));
    RegistraFormsDialogs();
}

TEST_F(FrmImpCarneTeste, SemIptuNemTaxasNoExercicio) {
    Emite("010", "90.00", 1, hoje.addDays(5), s("000020"));  // not a booklet revenue
    abre();
    ScriptMensagens msg;
    // Not a code: nothing happens.
    EXPECT_FALSE(confirma());
    EXPECT_TRUE(msg.mostradas.isEmpty());
    digitaCodigo(s("20"), doCarne("CboExercicio"));
    EXPECT_TRUE(confirma());
    EXPECT_EQ(dialogosAbertos, 0);
    EXPECT_EQ(msg.textos(), QStringList{s("Não existe IPTU/Taxas lançado para este intervalo de imóveis no exercício ") + Ano()});
    EXPECT_EQ(msg.mostradas.last().icone(), vbCritical);
    EXPECT_EQ(msg.mostradas.last().titulo, s("Emissão de Carnês de IPTU e Taxas"));
    // Without the fees every revenue of the unit counts.
    abre();
    digitaCodigo(s("20"), doCarne("CboExercicio"));
    doCarne<QCheckBox>("ChkTaxas")->setChecked(false);
    EXPECT_TRUE(confirma());
    EXPECT_EQ(dialogosAbertos, 1);
}

TEST_F(FrmImpCarneTeste, UmDialogoParaOCarneInteiro) {
    const QString iptu = Emite("001", "300.00", 3, hoje.addDays(5), s("000020"));
    const QString tcl = Emite("005", "60.00", 2, hoje.addDays(5), s("000020"));
    Emite("005", "60.00", 2, hoje.addDays(5), s("000020"), QString::number(hoje.year() - 1));
    abre();
    digitaCodigo(s("20"), doCarne("CboExercicio"));
    EXPECT_TRUE(confirma([this, iptu, tcl] {
        EXPECT_EQ(valor("LblDam"), s("Carnê IPTU"));
        EXPECT_TRUE(dialogo->modoCarne());
        EXPECT_EQ(itens(), (QStringList{s("Só Parcelas"), s("Única"), s("01"), s("02"), s("03")}));
        ASSERT_EQ(modelo()->quantidade(), 4 + 3);
        EXPECT_EQ(modelo()->linhas().first().parcela.dam, iptu);
        EXPECT_EQ(modelo()->linhas().last().parcela.dam, tcl);
    }));
    EXPECT_EQ(dialogosAbertos, 1);
}

// The booklet of two DAMs printed to PDF. Their instalments share numbers,
// and each row's day is stored into its own DAM only; a row paid since is
// not touched.
TEST_F(FrmImpCarneTeste, ImprimeOCarneComADataDeCadaDam) {
    const QString iptu = Emite("001", "300.00", 3, hoje.addDays(5), s("000020"));
    const QString tcl = Emite("005", "90.00", 3, hoje.addDays(5), s("000020"));
    const QString licenca = Emite("010", "90.00", 1, hoje.addDays(5), s("000020"));
    const QDate diaIptu = hoje.addDays(20), diaTcl = hoje.addDays(25);
    abre();
    digitaCodigo(s("20"), doCarne("CboExercicio"));
    ScriptMensagens msg;
    EXPECT_TRUE(confirma([&] {
        escolhe(s("Todas"));
        int linhaIptu = -1, linhaTcl = -1;
        for (int i = 0; i < modelo()->quantidade(); ++i) {
            const ParcelaGrade& p = modelo()->linhas().at(i).parcela;
            if (p.parcela != QLatin1String("02")) continue;
            (p.dam == iptu ? linhaIptu : linhaTcl) = i;
        }
        ASSERT_GE(linhaIptu, 0);
        ASSERT_GT(linhaTcl, linhaIptu);  // the later row of the same number
        digitaDia(linhaIptu, FormataData(diaIptu));
        digitaDia(linhaTcl, FormataData(diaTcl));
        destino(2);
        ctl<QPushButton>("CmdPrint")->click();
        EXPECT_FALSE(dialogo && dialogo->isVisible());
    }));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(DataDaParcela(iptu, s("02"), "Data_Para_Pagamento"), diaIptu);
    EXPECT_EQ(DataDaParcela(tcl, s("02"), "Data_Para_Pagamento"), diaTcl);
    EXPECT_EQ(DataNoCodigo(DaParcela(iptu, s("02"), s("StringBarra"))), diaIptu);
    EXPECT_EQ(DataNoCodigo(DaParcela(tcl, s("02"), s("StringBarra"))), diaTcl);
    EXPECT_EQ(DataDaParcela(iptu, s("03"), "Data_Para_Pagamento"), hoje.addDays(5).addMonths(2));

    const QList<QStringList> paginas = LeituraPdf::LinhasPdf(arquivoPdf);
    ASSERT_EQ(paginas.size(), 3);  // eight slips, three to a page
    QStringList esperados;
    int slip = 0;
    for (const QString& dam : {iptu, tcl}) {
        for (const char* numero : {"00", "01", "02", "03"}) {
            SCOPED_TRACE(qPrintable(dam + '/' + QLatin1String(numero)));
            const QString texto = paginas[slip++ / 3].join('\n');
            EXPECT_EQ(texto.count(DaParcela(dam, QLatin1String(numero), s("StringMostra"))), 1);
            EXPECT_TRUE(texto.contains(FormataData(DataDaParcela(dam, QLatin1String(numero), "Data_Para_Pagamento"))));
            EXPECT_TRUE(texto.contains(s("R$ ") + LiquidoDaParcela(dam, QLatin1String(numero)).toBr()));
            EXPECT_EQ(DataDaParcela(dam, QLatin1String(numero), "Emissao"), hoje);
            esperados << DaParcela(dam, QLatin1String(numero), s("StringBarra"));
        }
    }
    EXPECT_EQ(DataDaParcela(licenca, s("00"), "Emissao"), QDate());  // not a booklet revenue
    auto r = Relatorio::abre(PastaRelatorios + RelatorioCarneIptu);
    r->defineSelecao(QStringLiteral("{TbParcelasDam.Imovel}='000020' and ({TbParcelasDam.Receita}='001' or "
                                    "{TbParcelasDam.Receita}='005')"));
    EXPECT_EQ(LeituraPdf::CodigosDeBarras(arquivoPdf, r->documento(), pasta.path()), esperados);
}

// A DAM of the booklet paid in full by its single payment is left out of
// the booklet, whichever comes first; with every DAM paid so, nothing is
// printed.
TEST_F(FrmImpCarneTeste, DamQuitadoFicaForaDoCarne) {
    const QString iptu = Emite("001", "300.00", 3, hoje.addDays(5), s("000020"));
    const QString tcl = Emite("005", "60.00", 2, hoje.addDays(5), s("000020"));
    Paga(iptu, s("00"), "300.00", hoje);
    abre();
    digitaCodigo(s("20"), doCarne("CboExercicio"));
    ScriptMensagens msg;
    EXPECT_TRUE(confirma([this] {
        EXPECT_FALSE(dialogo->unicaPaga());
        escolhe(s("Todas"));
        destino(2);
        ctl<QPushButton>("CmdPrint")->click();
    }));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    const QList<QStringList> paginas = LeituraPdf::LinhasPdf(arquivoPdf);
    ASSERT_EQ(paginas.size(), 1);
    const QString texto = paginas[0].join('\n');
    for (const char* numero : {"00", "01", "02"}) {
        EXPECT_EQ(texto.count(DaParcela(tcl, QLatin1String(numero), s("StringMostra"))), 1) << numero;
        EXPECT_EQ(DataDaParcela(tcl, QLatin1String(numero), "Emissao"), hoje) << numero;
    }
    EXPECT_FALSE(texto.contains(s("Receita: 001")));
    EXPECT_EQ(DataDaParcela(iptu, s("01"), "Emissao"), QDate());

    Paga(tcl, s("00"), "60.00", hoje);
    msg.limpa();
    QFile::remove(arquivoPdf);
    abre();
    digitaCodigo(s("20"), doCarne("CboExercicio"));
    EXPECT_TRUE(confirma([this] {
        EXPECT_TRUE(dialogo->unicaPaga());
        escolhe(s("Todas"));
        destino(2);
        ctl<QPushButton>("CmdPrint")->click();
    }));
    EXPECT_EQ(msg.textos(), QStringList{s("DUAM pago em parcela única")});
    EXPECT_FALSE(QFile::exists(arquivoPdf));
}

}  // namespace
