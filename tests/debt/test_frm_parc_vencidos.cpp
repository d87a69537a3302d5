// The overdue listing form: its opening state, the revenue lists, the check
// of the years, a run that lists and prints (the days written when empty,
// the title of the listing), the collection letters with their selection,
// and a run refused while another workstation holds the listing.
#include "FormDividaTeste.h"

#include "debt/FrmParcVencidos.h"
#include "debt/ParcVencidos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>

using namespace DividaTeste;

namespace {

// Fixture whose SetUp opens the overdue listing form, so every test starts from its opening state.
class FrmParcVencidosTeste : public FormDividaTeste {
protected:
    void SetUp() override {
        FormDividaTeste::SetUp();
        abre(QStringLiteral("FrmParcVencidos"));
    }
    FrmParcVencidos* vencidos() const { return qobject_cast<FrmParcVencidos*>(form.data()); }
    // Two instalments of DAM 00000001 in last year's exercise, due 60 and 59 days ago, give the
    // two edges of the 60-day cut. Check2 selects every revenue listed.
    void prepara() {
        const QString ano = QString::number(QDate::currentDate().year() - 1);
        Parcela p;
        p.dam = QStringLiteral("00000001");
        p.parcela = QStringLiteral("00");
        p.anoRef = ano;
        p.vencimento = QDate::currentDate().addDays(-60);
        Insere(p);
        p.parcela = QStringLiteral("01");
        p.vencimento = QDate::currentDate().addDays(-59);
        Insere(p);
        ctl<QCheckBox>("Check2")->setChecked(true);
    }
};

// Both years open on last year, and the year list starts at 1992.
TEST_F(FrmParcVencidosTeste, AbreNoAnoPassadoComAsReceitasQueNaoSaoParcelamento) {
    const QString ano = QString::number(QDate::currentDate().year() - 1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Consulta Créditos Tributários Vencidos"));
    EXPECT_EQ(ctl<QComboBox>("CboRef1")->currentText(), ano);
    EXPECT_EQ(ctl<QComboBox>("CboRef2")->currentText(), ano);
    EXPECT_EQ(ctl<QComboBox>("CboRef1")->itemText(0), QStringLiteral("1992"));
    EXPECT_EQ(menus, QList<bool>{false});
    QListWidget* lista = ctl<QListWidget>("LstReceitas");
    // Only the two revenues that are not agreements are listed at first.
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("001 - IPTU - IMPOSTO PREDIAL"));
    ctl<QCheckBox>("Check2")->setChecked(true);
    EXPECT_EQ(lista->selectedItems().size(), 2);
    // Agreement revenues only: the list reloaded, nothing selected.
    ctl<QCheckBox>("ChkParc")->setChecked(true);
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("050 - PARC - PARCELAMENTO"));
    EXPECT_TRUE(lista->selectedItems().isEmpty());
    // Changing the first year moves the last one with it.
    ctl<QComboBox>("CboRef1")->setCurrentText(QStringLiteral("2020"));
    EXPECT_EQ(ctl<QComboBox>("CboRef2")->currentText(), QStringLiteral("2020"));
}

// A year before its start, a year that is not a number, and an empty end year are each refused
// with the same message.
TEST_F(FrmParcVencidosTeste, IntervaloInvalidoNaoMudaNada) {
    TestDb::executa(QStringLiteral("insert into TbParVencidos (Dam) values ('00000009')"));
    for (const auto& [de, ate] : {std::pair{"2024", "2023"}, std::pair{"20X4", "2024"}, std::pair{"2024", ""}}) {
        ctl<QComboBox>("CboRef1")->setCurrentText(QString::fromLatin1(de));
        ctl<QComboBox>("CboRef2")->setCurrentText(QString::fromLatin1(ate));
        msgs.limpa();
        vencidos()->processa();
        EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe um intervalo válido")}) << de << ' ' << ate;
    }
    // The row inserted first is still there, so a refusal neither clears nor fills the table.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbParVencidos")), 1);
    EXPECT_EQ(visualizador.aberturas, 0);
}

TEST_F(FrmParcVencidosTeste, ProcessarComDiasVaziosListaOsDeSessentaDias) {
    prepara();
    // Empty days are taken as 60. Instalment 00, due 60 days ago, is listed; 01, due 59 days ago,
    // is not.
    vencidos()->processa();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Término do processamento")});
    EXPECT_EQ(ctl<QLineEdit>("MskDias")->text(), QStringLiteral("60"));
    EXPECT_EQ(Coluna(QStringLiteral("select group_concat(Parcela) as P from TbParVencidos"), QStringLiteral("P")),
              QStringLiteral("00"));
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_EQ(visualizador.chamador, QStringLiteral("FrmParcVencidos"));
    EXPECT_TRUE(visualizador.imprimeDireto);  // the viewer's "&Imprimir" prints this report straight away
    EXPECT_TRUE(visualizador.arquivo.endsWith(QStringLiteral("parcvencidos.rpt")));
    EXPECT_EQ(visualizador.titulo, QStringLiteral("Relação de Créditos Tributários Vencidos há mais de 60 dias"));
    // The listing is printed without a selection formula.
    EXPECT_TRUE(visualizador.selecao.isEmpty());
    const QString listagem = visualizador.linhas.join('\n');
    EXPECT_TRUE(listagem.contains(QStringLiteral("Relação de Créditos Tributários Vencidos há mais de 60 dias")))
        << qPrintable(listagem);
    EXPECT_TRUE(listagem.contains(QStringLiteral("000001"))) << qPrintable(listagem);
    EXPECT_TRUE(listagem.contains(QStringLiteral("00000001 00"))) << qPrintable(listagem);
    EXPECT_TRUE(ctl<QPushButton>("CmdProcessa")->isEnabled());

    // The collection letters on the same table, with their selection.
    ctl<QLineEdit>("MskDias")->setText(QStringLiteral("59"));
    ctl<QCheckBox>("chkCobrana")->setChecked(true);
    vencidos()->processa();
    EXPECT_EQ(ContaLinhas(QStringLiteral("select 1 from TbParVencidos")), 2);
    EXPECT_EQ(visualizador.aberturas, 2);
    EXPECT_TRUE(visualizador.arquivo.endsWith(QStringLiteral("cobranca_parc.rpt")));
    EXPECT_EQ(visualizador.selecao, QStringLiteral("{tbparvencidos.dam} <> '' AND {TBPARCELASDAM.VALIDOPARAPAGTO}='S' "
                                                     "AND {TBPARCELASDAM.VALOR_PAGO}=0"));
    EXPECT_TRUE(visualizador.erro.isEmpty()) << qPrintable(visualizador.erro);
    const QString cartas = visualizador.linhas.join('\n');
    EXPECT_TRUE(cartas.contains(QStringLiteral("NOTIFICAÇÃO DE COBRANÇA AMIGÁVEL"))) << qPrintable(cartas);
    EXPECT_TRUE(cartas.contains(QStringLiteral("00000001 01"))) << qPrintable(cartas);
}

// A second process holds the ParVencidos lock. waitForReadyRead waits for its first output before
// the run starts.
TEST_F(FrmParcVencidosTeste, ListagemEmUsoNoutraEstacao) {
    prepara();
    TestDb::executa(QStringLiteral("insert into TbParVencidos (Dam) values ('00000009')"));
    QProcess outra;
    outra.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    outra.start(QStringLiteral(VENCIDOS_AUXILIAR),
                {TestDb::nome(), QStringLiteral("trava"), QStringLiteral("ParVencidos"), QStringLiteral("3000")});
    ASSERT_TRUE(outra.waitForReadyRead(30000));
    vencidos()->processa();
    // The expected text has \r swapped for \n, because the messages are recorded with \n.
    EXPECT_EQ(msgs.textos(), QStringList{TextoListagemEmUso().replace(QLatin1Char('\r'), QLatin1Char('\n'))});
    // The refused run leaves the table as it found it: only 00000009, with nothing listed and
    // nothing printed.
    EXPECT_EQ(Coluna(QStringLiteral("select group_concat(Dam) as D from TbParVencidos"), QStringLiteral("D")),
              QStringLiteral("00000009"));
    EXPECT_EQ(visualizador.aberturas, 0);
    EXPECT_TRUE(ctl<QPushButton>("CmdProcessa")->isEnabled());
    // Waiting for the helper to finish keeps its lock from reaching the next test.
    outra.waitForFinished(30000);
}

}  // namespace
