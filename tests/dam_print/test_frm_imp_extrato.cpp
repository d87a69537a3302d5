// The statement dialog as its callers open it: the subject each caller hands
// over, the revenue list, the refusal of an unknown caller, and each of the
// six statements printed to PDF with the instalments its selection names and
// no other.
#include "ConsultaTeste.h"
#include "TesteImpressaoPdf.h"

#include "core/Chamador.h"
#include "core/EstadosForm.h"
#include "core/Formularios.h"
#include "dam_print/DamPrint.h"
#include "dam_print/FrmImpExtrato.h"
#include "dialogs/Dialogs.h"
#include "dialogs/pesquisas/ChamadorFalso.h"
#include "reports/ProtocoloRelatorio.h"
#include "support/AbreForm.h"
#include "support/LeituraPdf.h"
#include "support/ScriptMensagens.h"
#include "support/Digita.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace ConsultaTeste;

namespace {

// Fixture for every test below: a test leaves a request with consultaCom or unidade, then calls
// abre(), which stores the dialog in `dialogo`. ctl, marca and imprime all look up controls in
// that dialog, so they need abre() to have run first.
class FrmImpExtratoTeste : public TesteImpressaoPdf {
protected:
    void SetUp() override {
        Prepara();
        respondePdf(s("extrato.pdf"));
    }

    // What the consultation hands the dialog: its taxpayer and unit as its
    // boxes and labels show them.
    void consultaCom(const char* contribuinte, const char* imovel) {
        ChamadaExtrato c;
        c.contribuinte = s(contribuinte);
        // The name and address are fixed so the title label can be checked:
        // LeOAssuntoDeCadaChamador expects the name when the taxpayer is "000010" and the address
        // when it is "0" or empty.
        c.nomeContribuinte = s("MARIA DA CONCEIÇÃO");
        c.imovel = s(imovel);
        c.enderecoImovel = s("AVENIDA BRASIL, Nº 120");
        // The request is left before the dialog opens, so each case calls this again before its
        // own abre().
        Entrega::deixaPedido(DialogoExtrato, c);
    }
    // What the unit register and the explorer hand it: the unit only.
    static void unidade(const char* chamador, const char* imovel) {
        ChamadaExtrato c;
        // Only the unit is set, so the dialog's title label is expected to be empty for these
        // callers.
        c.imovel = s(imovel);
        Entrega::deixaPedido(DialogoExtrato, c);
    }
    FrmImpExtrato* abre() {
        // Held in a QPointer so it reads null once the dialog is destroyed; imprime relies on that
        // to see that printing closed it.
        dialogo = AbreDialogo<FrmImpExtrato>(s("FrmImpExtrato"));
        return dialogo;
    }
    template <class T = QWidget>
    T* ctl(const char* nome) const { return ControleProcurado<T>(dialogo, nome); }
    void marca(const char* nome) { ctl<QRadioButton>(nome)->setChecked(true); }
    // Prints to PDF; the (DAM, instalment) pairs of its detail lines.
    QSet<QString> imprime() {
        // Removes the previous case's PDF so a stale file cannot be read as this print's output.
        QFile::remove(arquivoPdf);
        // The destination option these tests print with; ArquivoAusenteMostraOErro marks it as
        // well and checks that no PDF appears.
        marca("OptDestino_2");
        ctl<QAbstractButton>("CmdPrint")->click();
        // Flushes deferred deletes so a dialog closed with deleteLater is really destroyed before
        // the null check.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialogo.isNull());
        QSet<QString> linhas;
        // A detail line: the DAM and the instalment, after the exercise in the
        // summary model of a taxpayer.
        static const QRegularExpression detalhe(s("^(?:\\d{4} )?(\\d{8}) (\\d{2}) "));
        for (const QStringList& pagina : LeituraPdf::LinhasPdf(arquivoPdf))
            for (const QString& l : pagina) {
                const auto m = detalhe.match(l);
                if (m.hasMatch()) {
                    const QString par = m.captured(1) + '/' + m.captured(2);
                    // A pair printed twice on any page fails here; the set itself would keep only
                    // one copy.
                    EXPECT_FALSE(linhas.contains(par)) << qPrintable(par);
                    linhas << par;
                }
            }
        return linhas;
    }

    QPointer<FrmImpExtrato> dialogo;
};

// The instalments of the statements:
//   00000011 MARIA, unit 000020, IPTU: 00 not valid; 01 paid, 10/03/2024;
//     02 unpaid, 10/04/2024.
//   00000012 MARIA, licence fee: 00 unpaid, 01/05/2024.
//   00000013 MARIA, unit 000020, IPTU: 00 due 31/12/2004, before the period.
//   00000014 JOSE, unit 000020, IPTU: 00 unpaid, 01/06/2024.
//   00000015 MARIA, expedient fee: 00 paid, 01/07/2024.
void DamsDosExtratos() {
    // Taxpayer 000010, unit 000020, revenue 001. Every call inserts the DAM header before its
    // instalments.
    Dam("00000011", "000010", "000020", "001");
    Insere({"00000011", "00", QDate(2024, 3, 10), "300.00", "0", "N"});
    Insere({"00000011", "01", QDate(2024, 3, 10), "150.00", "150.00", "S", "0", "0", "0", "0", "0", "0", "0000000007"});
    Insere({"00000011", "02", QDate(2024, 4, 10), "150.00"});
    // No unit here, so 00000012 and 00000015 can appear only in the taxpayer statements.
    Dam("00000012", "000010", "", "010");
    Insere({"00000012", "00", QDate(2024, 5, 1), "80.00"});
    // Dated 2004, before the default start of 01/01/2005, so 00000013 shows only in "contribuinte
    // desde 2004".
    Dam("00000013", "000010", "000020", "001");
    Insere({"00000013", "00", QDate(2004, 12, 31), "70.00"});
    // Taxpayer 000011 but unit 000020, so 00000014 shows in the unit statements and never in
    // taxpayer 000010's.
    Dam("00000014", "000011", "000020", "001");
    Insere({"00000014", "00", QDate(2024, 6, 1), "90.00"});
    Dam("00000015", "000010", "", "099");
    Insere({"00000015", "00", QDate(2024, 7, 1), "10.00", "10.00", "S", "0", "0", "0", "0", "0", "0", "0000000008"});
}

QSet<QString> Pares(std::initializer_list<const char*> l) {
    QSet<QString> r;
    for (const char* p : l) r << s(p);
    return r;
}

// The dialog's subject depends on the request. A taxpayer code other than "0" or empty gives type
// "C" with that code. Otherwise the type is "I" and the unit code is used, empty when no unit was
// given.
TEST_F(FrmImpExtratoTeste, LeOAssuntoDeCadaChamador) {
    struct Caso {
        const char* nome;
        std::function<void()> chamador;
        const char* rotulo;
        const char* tipo;
        const char* codigo;
        const char* titulo;
    } casos[] = {
        {"consulta com contribuinte", [this] { consultaCom("000010", "000020"); }, "Contribuinte:", "C", "000010",
         "MARIA DA CONCEIÇÃO"},
        {"consulta com contribuinte 0", [this] { consultaCom("0", "000020"); }, "Imóvel:", "I", "000020",
         "AVENIDA BRASIL, Nº 120"},
        {"consulta sem nada", [this] { consultaCom("", ""); }, "Imóvel:", "I", "", "AVENIDA BRASIL, Nº 120"},
        {"cadastro de imóveis", [] { unidade("FrmTbImovel", "000030"); }, "Imóvel:", "I", "000030", ""},
        {"explorador de imóveis", [] { unidade("FrmExploraImoveis", "000020"); }, "Imóvel:", "I", "000020", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.chamador();
        abre();
        EXPECT_EQ(dialogo->windowTitle(), s("Impressão de Extratos"));
        EXPECT_EQ(ValorPrincipal(ctl("Label1")), s(c.rotulo));
        EXPECT_EQ(dialogo->tipoExtrato(), s(c.tipo));
        EXPECT_EQ(dialogo->codigoExtrato(), s(c.codigo));
        EXPECT_EQ(ValorPrincipal(ctl("LblContribuinteImovel")), s(c.titulo));
        // The default period runs from 01/01/2005 to 31 December of the current year.
        EXPECT_EQ(ValorPrincipal(ctl("MskPeriodo_Inicial")), s("01/01/2005"));
        EXPECT_EQ(ValorPrincipal(ctl("MskPeriodo_Final")), s("31/12/%1").arg(QDate::currentDate().year()));
        // Closes the dialog so the next case opens a fresh one with its own request.
        FechaTudo();
    }
    // The revenues by their short names, nothing ticked, the list out of view.
    consultaCom("000010", "");
    abre();
    auto* lista = ctl<QListWidget>("LstReceitas");
    // The list is not in code order: 099 comes first and 010 last.
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->item(0)->text(), s("099 - EXP"));
    EXPECT_EQ(lista->item(2)->text(), s("010 - TLF"));
    EXPECT_FALSE(lista->isVisible());
    // ChkSel starts ticked, which means every revenue.
    ctl<QCheckBox>("ChkSel")->click();  // unticked: the list shows, nothing ticked
    EXPECT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->item(1)->checkState(), Qt::Unchecked);
    ctl<QCheckBox>("ChkSel")->click();  // ticked again: every revenue
    EXPECT_EQ(lista->item(1)->checkState(), Qt::Checked);
    EXPECT_FALSE(lista->isVisible());
}

// A period that ends before it starts keeps the focus in its end box; the
// buttons are left free. Enter in an option moves on.
TEST_F(FrmImpExtratoTeste, PeriodoInvertidoVoltaAoFinal) {
    consultaCom("000010", "");
    abre();
    // Qt reports hasFocus only for an active window, so the checks below need the dialog active
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialogo));
    auto* inicio = ctl<QLineEdit>("MskPeriodo_Inicial");
    auto* fim = ctl<QLineEdit>("MskPeriodo_Final");
    inicio->setText(s("10/10/2024"));
    fim->setText(s("01/01/2024"));
    fim->setFocus();
    // Leaving the end box for an option while the end is before the start pulls focus back to the
    // end box.
    ctl("OptEmitir_1")->setFocus();
    EXPECT_TRUE(fim->hasFocus());
    // The buttons are exempt from that check: focus still reaches CmdRetorna.
    ctl("CmdRetorna")->setFocus();
    EXPECT_TRUE(ctl("CmdRetorna")->hasFocus());
    // With the period valid again, focus may leave the end box.
    fim->setText(s("31/12/2024"));
    fim->setFocus();
    ctl("OptEmitir_1")->setFocus();
    EXPECT_TRUE(ctl("OptEmitir_1")->hasFocus());
    // Enter moves focus on from the option and leaves the dialog open.
    Tecla(ctl("OptEmitir_1"), Qt::Key_Return);
    EXPECT_FALSE(ctl("OptEmitir_1")->hasFocus());
    EXPECT_FALSE(dialogo.isNull());
}

TEST_F(FrmImpExtratoTeste, ChamadorDesconhecidoNaoMostraODialogo) {
    // A caller the dialog does not recognise.
    AbreChamador(s("FrmQualquer"), {s("CboContribuinte")});
    ScriptMensagens msg;
    // The call is modal, but it returns at once because the dialog refuses to open for this
    // caller.
    QPointer<QWidget> d = Forms::mostra(s("FrmImpExtrato"), true);  // returns at once
    EXPECT_TRUE(d.isNull() || !d->isVisible());
    // Flushes deferred deletes so a refused dialog is gone before the registry is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::instancia(s("FrmImpExtrato")), nullptr);
    // The refusal is silent: no message is shown.
    EXPECT_TRUE(msg.mostradas.isEmpty());
}

// Each of the six statements prints the instalments its selection names.
TEST_F(FrmImpExtratoTeste, CadaExtratoImprimeAsParcelasDaSelecao) {
    DamsDosExtratos();
    // Created once, so any message during any case fails the check after its print.
    ScriptMensagens msg;
    struct Caso {
        const char* nome;
        const char* contribuinte;
        const char* imovel;
        const char* modelo;   // OptModelo_n
        const char* emitir;   // OptEmitir_n
        const char* inicio;   // "" keeps the default period
        const char* fim;
        QStringList receitas; // ticked with "Todas as Receitas" unticked
        QSet<QString> pares;
    } casos[] = {
        {"contribuinte sintético", "000010", "", "OptModelo_0", "OptEmitir_0", "", "", {},
         Pares({"00000011/01", "00000011/02", "00000012/00", "00000015/00"})},
        {"contribuinte analítico", "000010", "", "OptModelo_1", "OptEmitir_0", "", "", {},
         Pares({"00000011/01", "00000011/02", "00000012/00", "00000015/00"})},
        {"contribuinte especial", "000010", "", "OptModelo_2", "OptEmitir_0", "", "", {},
         Pares({"00000011/01", "00000011/02", "00000012/00", "00000015/00"})},
        {"contribuinte não pagos", "000010", "", "OptModelo_1", "OptEmitir_1", "", "", {},
         Pares({"00000011/02", "00000012/00"})},
        {"contribuinte somente pagos", "000010", "", "OptModelo_2", "OptEmitir_2", "", "", {},
         Pares({"00000011/01", "00000015/00"})},
        {"contribuinte duas receitas", "000010", "", "OptModelo_0", "OptEmitir_0", "", "", {s("001"), s("099")},
         Pares({"00000011/01", "00000011/02", "00000015/00"})},
        // "Todas as Receitas" unticked with nothing ticked: every revenue.
        {"contribuinte nenhuma receita marcada", "000010", "", "OptModelo_2", "OptEmitir_0", "", "", {s("---")},
         Pares({"00000011/01", "00000011/02", "00000012/00", "00000015/00"})},
        {"contribuinte período", "000010", "", "OptModelo_0", "OptEmitir_0", "01/04/2024", "30/06/2024", {},
         Pares({"00000011/02", "00000012/00"})},
        {"contribuinte desde 2004", "000010", "", "OptModelo_0", "OptEmitir_1", "01/01/2004", "", {},
         Pares({"00000011/02", "00000012/00", "00000013/00"})},
        {"imóvel sintético", "0", "000020", "OptModelo_0", "OptEmitir_0", "", "", {},
         Pares({"00000011/01", "00000011/02", "00000014/00"})},
        {"imóvel analítico", "", "000020", "OptModelo_1", "OptEmitir_0", "", "", {},
         Pares({"00000011/01", "00000011/02", "00000014/00"})},
        {"imóvel especial não pagos", "", "000020", "OptModelo_2", "OptEmitir_1", "", "", {},
         Pares({"00000011/02", "00000014/00"})},
        {"imóvel vazio", "0", "", "OptModelo_0", "OptEmitir_0", "", "", {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // "0" with unit 000020 gives a unit statement; "0" with no unit gives one with no
        // instalments.
        consultaCom(c.contribuinte, c.imovel);
        abre();
        marca(c.modelo);
        marca(c.emitir);
        // An empty start or end keeps the default 01/01/2005 to 31/12 of the current year.
        if (*c.inicio) ctl<QLineEdit>("MskPeriodo_Inicial")->setText(s(c.inicio));
        if (*c.fim) ctl<QLineEdit>("MskPeriodo_Final")->setText(s(c.fim));
        if (!c.receitas.isEmpty()) {
            // Unticking ChkSel shows the list with nothing ticked. Items are then ticked by the
            // first three characters of their text, the revenue code. "---" matches no code, so
            // nothing is ticked and every revenue prints.
            ctl<QCheckBox>("ChkSel")->click();
            auto* lista = ctl<QListWidget>("LstReceitas");
            for (int i = 0; i < lista->count(); ++i)
                if (c.receitas.contains(lista->item(i)->text().left(3))) lista->item(i)->setCheckState(Qt::Checked);
        }
        EXPECT_EQ(imprime(), c.pares);
        EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
        FechaTudo();
    }
}

TEST_F(FrmImpExtratoTeste, ArquivoAusenteMostraOErro) {
    // Only the special model's report is pointed at a missing file, so OptModelo_2 must be marked
    // for the error to appear.
    RelatorioExtratoPessoaEspecial = s("naoexiste.rpt");
    consultaCom("000010", "");
    abre();
    marca("OptModelo_2");
    // Created after the dialog opens, so it records only what the print shows.
    ScriptMensagens msg;
    marca("OptDestino_2");
    ctl<QAbstractButton>("CmdPrint")->click();
    ASSERT_EQ(msg.mostradas.size(), 1);
    // The message starts with this text and a carriage return; whatever follows is not checked.
    EXPECT_TRUE(msg.mostradas[0].texto.startsWith(s("Erro na impressão. Avise ao funcionário mais próximo.\r")));
    EXPECT_EQ(msg.mostradas[0].titulo, s("Impressão de Extrato"));
    EXPECT_EQ(msg.mostradas[0].icone(), vbCritical);
    // The failed print leaves no PDF behind.
    EXPECT_FALSE(QFile::exists(arquivoPdf));
}

}  // namespace
