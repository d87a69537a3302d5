// The DAM print dialog as its callers open it and a clerk uses it: the DAM
// read from each caller, the choice list and the payment-date grid with its
// editor, the refusals of the print button, the due-date box, and prints to
// PDF, the viewer and the printer, with the issue stamp written only when
// the DAM went out.
#include "FormImpressaoTeste.h"

#include "core/Chamador.h"
#include "reports/Relatorio.h"
#include "support/Digita.h"

#include <QStandardItemModel>

using namespace ImpressaoTeste;

namespace {

class FrmImpDamTeste : public FormImpressaoTeste {};

TEST_F(FrmImpDamTeste, LeODamDeCadaChamador) {
    const QDate amanha = hoje.addDays(1);
    QList<QDate> feriados;
    if (amanha.dayOfWeek() < 6) feriados << amanha;
    for (const QDate& f : feriados)
        TestDb::executa(QStringLiteral("insert into TbFeriados (Data, Descricao) values ('%1', 'FERIADO')")
                            .arg(f.toString(Qt::ISODate)));
    const QString proximoUtil = FormataData(DiaUtilDesde(amanha, feriados));
    // What each caller hands over (dam/ChamadaImpressaoDam.h): the DAM as
    // its box shows it, and a due date only from the ITBI form's boxes.
    struct Caso {
        const char* chamador;    // the form handing the request over
        const char* dam;         // handed over, shown trimmed
        const char* vencimento;  // handed over; nullptr: none, the next working day
    } casos[] = {
        {"FrmDamAvulso", "00000011", nullptr},  {"FrmDamAto", "00000012", nullptr},
        {"FrmNfAvulsa", "00000013", nullptr},   {"FrmItbiZevaI", "00000015", "26/03/2031"},
        {"FrmItbiZevaT", "00000016", "27/03/2031"}, {"FrmConsultaLanc", "00000017", nullptr},
        {"FrmItbiZevaI", "00000018", "__/__/____"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chamador);
        ChamadaImpressaoDam chamada;
        chamada.dam = QStringLiteral("  %1 ").arg(QLatin1String(c.dam));
        if (c.vencimento) chamada.vencimento = QLatin1String(c.vencimento);
        Entrega::deixaPedido(DialogoImpressaoDam, chamada);
        ScriptMensagens msg;
        abreDialogo();
        EXPECT_EQ(dialogo->windowTitle(), s("Impressão de DAM"));
        EXPECT_EQ(valor("LblDam"), QLatin1String(c.dam));
        EXPECT_EQ(valor("MskDataVencimento"), c.vencimento ? QLatin1String(c.vencimento) : proximoUtil);
        EXPECT_FALSE(dialogo->modoCarne());
        EXPECT_TRUE(ctl<QRadioButton>("OptDestino_0")->isChecked());
        EXPECT_FALSE(ctl<QCheckBox>("ChkBaixado")->isChecked());
        EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
        FechaTudo();
    }
    // Opened without a request: no DAM, the next working day. A request the
    // dialog did not take is dropped once the showing returns, never found by
    // a later opening.
    ChamadaImpressaoDam perdida;
    perdida.dam = s("00000019");
    {
        constexpr Dialogo<ChamadaImpressaoDam> naoRegistrado{"FrmNaoRegistrado"};
        ScriptMensagens msg;
        EXPECT_FALSE(Abre(naoRegistrado, perdida));
        EXPECT_EQ(msg.textos(), QStringList{TextoFormularioAusente(s("FrmNaoRegistrado"))});
        EXPECT_FALSE(TomaPedidoSeHouver(naoRegistrado).has_value());
    }
    abreDialogo();
    EXPECT_EQ(valor("LblDam"), QString());
    EXPECT_EQ(valor("MskDataVencimento"), proximoUtil);
    FechaTudo();
    // The observation, from the individual DAM form.
    abrePara(s("00000011"), s("ALVARÁ 12"));
    EXPECT_EQ(dialogo->observacao(), s("ALVARÁ 12"));
}

TEST_F(FrmImpDamTeste, ListaDeEscolhasEGrade) {
    const QString dam = Emite("010", "300.00", 3, hoje.addDays(-10));
    Paga(dam, s("01"), "100.00", hoje.addDays(-12));
    abrePara(dam);
    EXPECT_EQ(itens(), (QStringList{s("Só Parcelas"), s("Única"), s("02"), s("03")}));
    EXPECT_EQ(valor("CboParcelas"), QString());  // nothing chosen yet
    EXPECT_FALSE(dialogo->unicaPaga());
    ASSERT_EQ(modelo()->rowCount(), 5);  // four instalments and the empty row
    const int paga = linhaDa(s("01"));
    EXPECT_EQ(pagarDia(paga), FormataData(hoje.addDays(-12)));  // a paid one shows the day it was paid
    EXPECT_EQ(modelo()->texto(paga, ModeloDatasPagamento::ColDataPgto), FormataData(hoje.addDays(-12)));
    EXPECT_EQ(pagarDia(linhaDa(s("02"))), FormataData(hoje.addDays(-10).addMonths(1)));
    EXPECT_EQ(modelo()->texto(linhaDa(s("02")), ModeloDatasPagamento::ColDataPgto), QString());
    const QModelIndex vencida = modelo()->index(linhaDa(s("00")), ModeloDatasPagamento::ColVencimento);
    EXPECT_EQ(vencida.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    for (int c = 0; c < ModeloDatasPagamento::Colunas; ++c)
        EXPECT_EQ(modelo()->index(paga, c).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow)) << c;
    EXPECT_FALSE(modelo()->index(linhaDa(s("02")), 1).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(modelo()->headerData(ModeloDatasPagamento::ColPagarDia, Qt::Horizontal, Qt::DisplayRole).toString(),
              s("Pagar Dia:"));
    EXPECT_EQ(grade()->currentIndex(), modelo()->index(0, ModeloDatasPagamento::ColPagarDia));
}

TEST_F(FrmImpDamTeste, RecusasDoBotaoImprimir) {
    const QString dam = Emite("010", "300.00", 3, hoje.addDays(10));
    const QDate antes = DataDaParcela(dam, s("02"), "Data_Para_Pagamento");
    ScriptMensagens msg;
    // A caller the dialog does not know: nothing to choose.
    AbreChamador(s("FrmOutro"), {s("CboCodigo")});
    abreDialogo();
    EXPECT_EQ(valor("LblDam"), QString());
    EXPECT_TRUE(itens().isEmpty());
    EXPECT_EQ(modelo()->quantidade(), 0);
    EXPECT_FALSE(imprime());
    EXPECT_EQ(msg.ultima(), s("Escolha a(s) parcela(s) a imprimir"));
    EXPECT_EQ(msg.mostradas.last().titulo, s("Impressão de DAM"));
    EXPECT_EQ(msg.mostradas.last().icone(), vbInformation);
    FechaTudo();

    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* mensagem;
    } casos[] = {
        {"sem direito de imprimir", [] { EntraSemDireitos(); DaDireitos("1", "0"); },
         "Você não tem alçada para imprimir DAM"},
        {"sem escolha", [this] { escolhe(QString()); }, "Escolha a(s) parcela(s) a imprimir"},
        {"vencimento que não é data", [this] { ctl<QLineEdit>("MskDataVencimento")->clear(); },
         "Informe uma data de vencimento válida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDb::limpa({s("TbAlcada")});
        EntraComoAdministradora();
        abrePara(dam);
        escolhe(s("Todas"));
        digitaDia(linhaDa(s("02")), FormataData(hoje.addDays(60)));
        msg.limpa();
        c.prepara();
        EXPECT_FALSE(imprime());
        EXPECT_EQ(msg.textos(), QStringList{s(c.mensagem)});
        EXPECT_EQ(msg.mostradas.value(0).titulo, s("Impressão de DAM"));
        EXPECT_EQ(DataDaParcela(dam, s("02"), "Data_Para_Pagamento"), antes);  // nothing stored
        EXPECT_EQ(perguntasPdf, 0);
        FechaTudo();
    }
    EXPECT_EQ(DaParcela(dam, s("02"), s("Emissao")), s("<null>"));
}

// A DAM whose single payment counts as paid prints nothing, but the days the
// clerk chose are stored.
TEST_F(FrmImpDamTeste, UnicaPagaGuardaAsDatasENaoImprime) {
    const QString dam = Emite("010", "300.00", 3, hoje.addDays(10));
    Paga(dam, s("00"), "300.00", hoje);
    abrePara(dam);
    EXPECT_TRUE(dialogo->unicaPaga());
    EXPECT_EQ(itens(), (QStringList{s("Só Parcelas"), s("01"), s("02"), s("03")}));
    escolhe(s("02"));
    destino(2);
    const QDate dia = hoje.addDays(45);
    ScriptMensagens msg;
    digitaDia(linhaDa(s("02")), dia.toString(s("ddMMyyyy")));
    EXPECT_TRUE(imprime());
    EXPECT_EQ(msg.textos(), QStringList{s("DUAM pago em parcela única")});
    EXPECT_EQ(DataDaParcela(dam, s("02"), "Data_Para_Pagamento"), dia);
    EXPECT_EQ(DataNoCodigo(DaParcela(dam, s("02"), s("StringBarra"))), dia);
    EXPECT_EQ(perguntasPdf, 0);
    EXPECT_EQ(DaParcela(dam, s("02"), s("Emissao")), s("<null>"));
}

TEST_F(FrmImpDamTeste, EditaODiaDePagamentoNaGrade) {
    const QString dam = Emite("010", "400.00", 4, hoje.addDays(10));
    TestDb::executa(QStringLiteral("update TbParcelasDam set Data_Para_Pagamento = null where Dam = '%1' and Parcela = '03'").arg(dam));
    Paga(dam, s("04"), "100.00", hoje);
    abrePara(dam);
    ScriptMensagens msg;
    const int l01 = linhaDa(s("01")), l02 = linhaDa(s("02")), l03 = linhaDa(s("03")), l04 = linhaDa(s("04"));

    // With no choice no row opens; with "Única" only the single payment.
    vaiPara(l01);
    teclaNaGrade(Qt::Key_F2);
    EXPECT_FALSE(editor()->isVisible());
    escolhe(s("Única"));
    vaiPara(l01);
    teclaNaGrade(Qt::Key_Return);
    EXPECT_FALSE(editor()->isVisible());
    vaiPara(linhaDa(s("00")));
    teclaNaGrade(Qt::Key_F2);
    EXPECT_TRUE(editor()->isVisible());
    Tecla(editor(), Qt::Key_Escape);
    EXPECT_FALSE(editor()->isVisible());

    // "Só Parcelas": every unpaid instalment; the editor lies over its cell.
    escolhe(s("Só Parcelas"));
    vaiPara(l01);
    teclaNaGrade(Qt::Key_F2);
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->text(), pagarDia(l01));
    const QRect celula = grade()->visualRect(modelo()->index(l01, ModeloDatasPagamento::ColPagarDia));
    EXPECT_EQ(editor()->geometry(),
              QRect(grade()->viewport()->mapTo(editor()->parentWidget(), celula.topLeft()), celula.size()).adjusted(-1, -1, 1, 1));
    // Eight digits become a date; Enter moves down a row.
    editor()->selectAll();
    Digita(editor(), hoje.addDays(30).toString(s("ddMMyyyy")));
    Tecla(editor(), Qt::Key_Return);
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(pagarDia(l01), FormataData(hoje.addDays(30)));
    EXPECT_EQ(grade()->currentIndex().row(), l02);
    // An impossible date: the message, and the editor stays with its text.
    teclaNaGrade(Qt::Key_F2);
    editor()->selectAll();
    Digita(editor(), s("31022031"));
    Tecla(editor(), Qt::Key_Return);
    EXPECT_EQ(msg.textos(), QStringList{s("Informe uma data Válida ! ")});
    EXPECT_EQ(msg.mostradas.last().titulo, s("Valor Incorreto"));
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->text(), s("31/02/2031"));
    // A day already past becomes today.
    editor()->selectAll();
    Digita(editor(), s("01/01/2020"));
    Tecla(editor(), Qt::Key_Return);
    EXPECT_EQ(pagarDia(l02), Hoje());
    // An empty day proposes the one of the row above.
    vaiPara(l03);
    EXPECT_EQ(pagarDia(l03), QString());
    teclaNaGrade(Qt::Key_F2);
    EXPECT_EQ(editor()->text(), Hoje());
    Tecla(editor(), Qt::Key_Escape);
    // A printable key opens the editor holding only that key.
    vaiPara(l03);
    teclaNaGrade(Qt::Key_2, s("2"));
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->text(), s("2"));
    EXPECT_EQ(editor()->cursorPosition(), 1);
    // Put away with Escape, the text is written by the next click on the grid.
    Digita(editor(), hoje.addDays(70).toString(s("ddMMyyyy")).mid(1));
    Tecla(editor(), Qt::Key_Escape);
    EXPECT_FALSE(dialogo->grade()->editando());
    EXPECT_EQ(pagarDia(l03), QString());
    QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {},
                      grade()->visualRect(modelo()->index(l01, ModeloDatasPagamento::ColParcela)).center());
    // (leaving the editor already wrote its eight digits as a date)
    EXPECT_EQ(pagarDia(l03), FormataData(hoje.addDays(70)));
    // Typed straight on the grid as a keyboard types, each key after the
    // events of the one before: every digit is kept, the first included.
    const int mensagens = msg.mostradas.size();
    vaiPara(l03);
    DigitaNoFoco(hoje.addDays(45).toString(s("ddMMyyyy")) + '\n');
    EXPECT_EQ(msg.mostradas.size(), mensagens) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(pagarDia(l03), FormataData(hoje.addDays(45)));
    // A paid instalment never opens.
    escolhe(s("Todas"));
    vaiPara(l04);
    teclaNaGrade(Qt::Key_F2);
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(msg.mostradas.size(), 1);
    // A double click opens the cell clicked.
    QTest::mouseDClick(grade()->viewport(), Qt::LeftButton, {},
                       grade()->visualRect(modelo()->index(l02, ModeloDatasPagamento::ColPagarDia)).center());
    QApplication::processEvents();
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(dialogo->grade()->linhaEdicao(), l02);
    EXPECT_EQ(editor()->text(), Hoje());
    // Closing without printing stores nothing.
    dialogo->close();
    EXPECT_EQ(DataDaParcela(dam, s("01"), "Data_Para_Pagamento"), hoje.addDays(10));
}

TEST_F(FrmImpDamTeste, ExcluiLinhasSoDaGrade) {
    const QString dam = Emite("010", "300.00", 3, hoje.addDays(10));
    abrePara(dam);
    // The empty last row in the selection: only a beep.
    vaiPara(modelo()->rowCount() - 1, ModeloDatasPagamento::ColParcela);
    teclaNaGrade(Qt::Key_Delete);
    EXPECT_EQ(modelo()->quantidade(), 4);
    // Rows 01 and 02 selected: they leave the grid, not the DAM.
    vaiPara(linhaDa(s("01")), ModeloDatasPagamento::ColParcela);
    grade()->selectionModel()->select(QItemSelection(modelo()->index(linhaDa(s("01")), 0), modelo()->index(linhaDa(s("02")), 1)),
                                      QItemSelectionModel::ClearAndSelect);
    teclaNaGrade(Qt::Key_Delete);
    EXPECT_EQ(modelo()->quantidade(), 2);
    EXPECT_EQ(linhaDa(s("01")), -1);
    EXPECT_EQ(modelo()->headerData(1, Qt::Vertical, Qt::DisplayRole).toInt(), 4);  // the numbers as loaded
    EXPECT_EQ(grade()->currentIndex(), modelo()->index(modelo()->rowCount() - 1, ModeloDatasPagamento::ColParcela));
    EXPECT_EQ(DaParcela(dam, s("01"), s("Parcela")), s("01"));
}

TEST_F(FrmImpDamTeste, SemDireitoDeAlterarRecarregaAGrade) {
    const QString dam = Emite("010", "300.00", 3, hoje.addDays(10));
    EntraSemDireitos();
    DaDireitos("0", "1");
    abrePara(dam);
    escolhe(s("Todas"));
    ScriptMensagens msg;
    digitaDia(linhaDa(s("02")), FormataData(hoje.addDays(90)));
    EXPECT_EQ(msg.textos(), QStringList{s("Você não tem alçada para alterar DAM")});
    EXPECT_EQ(msg.mostradas.last().titulo, s("Impressão de DAM"));
    EXPECT_EQ(pagarDia(linhaDa(s("02"))), FormataData(hoje.addDays(10).addMonths(1)));
    EXPECT_EQ(itens(), (QStringList{s("Só Parcelas"), s("Única"), s("01"), s("02"), s("03")}));
}

// Leaving the due-date box checks the date; an accepted date leaves the grid
// as it was, and the days typed in it are still stored by the print.
TEST_F(FrmImpDamTeste, VencimentoDoDamAoSair) {
    const QString dam = Emite("010", "300.00", 3, hoje.addDays(10));
    abrePara(dam);
    escolhe(s("Só Parcelas"));
    const QDate dia = hoje.addDays(33);
    digitaDia(linhaDa(s("03")), FormataData(dia));
    ScriptMensagens msg;
    auto* caixa = ctl<QLineEdit>("MskDataVencimento");
    auto sai = [&](const QString& texto, QWidget* para) {
        caixa->setFocus();
        caixa->setText(texto);
        para->setFocus();
    };
    sai(s("31/02/2031"), ctl("CboParcelas"));
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto, s("Informe uma data válida!    "));
    EXPECT_EQ(msg.mostradas[0].icone(), vbExclamation);
    EXPECT_EQ(msg.mostradas[0].titulo, s("Impressão de DAM"));
    EXPECT_EQ(dialogo->focusWidget(), caixa);
    sai(FormataData(hoje.addDays(-1)), ctl("CboParcelas"));
    ASSERT_EQ(msg.mostradas.size(), 2);
    EXPECT_EQ(msg.mostradas[1].texto, s("Informe uma data válida!    "));
    EXPECT_EQ(msg.mostradas[1].titulo, QString());  // the program's own title
    sai(s("__/__/____"), ctl("CmdRetorna"));          // a button is pressed unchecked
    EXPECT_EQ(msg.mostradas.size(), 2);
    sai(FormataData(hoje.addDays(5)), ctl("CboParcelas"));
    EXPECT_EQ(msg.mostradas.size(), 2);
    EXPECT_EQ(modelo()->rowCount(), 5);
    EXPECT_EQ(pagarDia(linhaDa(s("03"))), FormataData(dia));
    destino(2);
    EXPECT_TRUE(imprime());
    EXPECT_EQ(DataDaParcela(dam, s("03"), "Data_Para_Pagamento"), dia);
}

// The DAM of several instalments printed to PDF: one page per instalment
// chosen, each with the day chosen for it, its amounts, its typeable line
// and two bar codes reading as the digits stored; the issue is stamped on
// the instalments printed.
TEST_F(FrmImpDamTeste, ImprimeVariasParcelasEmPdf) {
    const QString dam = Emite("010", "300.00", 3, hoje.addDays(10), s("000020"), Ano(), {{s("099"), d("30.00")}});
    abrePara(dam, s("ALVARÁ 12"));
    escolhe(s("Só Parcelas"));
    const QDate dia = hoje.addDays(50);
    digitaDia(linhaDa(s("02")), FormataData(dia));
    destino(2);
    ScriptMensagens msg;
    EXPECT_TRUE(imprime());
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(perguntasPdf, 1);

    const QStringList parcelas{s("01"), s("02"), s("03")};
    const QMap<QString, QString> paginas = PaginasPorParcela(arquivoPdf, parcelas);
    for (int k = 0; k < parcelas.size(); ++k) {
        const QString& numero = parcelas[k];
        SCOPED_TRACE(qPrintable(numero));
        const QString texto = paginas.value(numero);
        const QDate pagamento = k == 1 ? dia : hoje.addDays(10).addMonths(k);
        EXPECT_EQ(DataDaParcela(dam, numero, "Data_Para_Pagamento"), pagamento);
        EXPECT_EQ(DataNoCodigo(DaParcela(dam, numero, s("StringBarra"))), pagamento);
        EXPECT_EQ(texto.count(DaParcela(dam, numero, s("StringMostra"))), 2);
        EXPECT_GE(texto.count(FormataData(pagamento)), 2);
        EXPECT_TRUE(texto.contains(FormataData(hoje.addDays(10).addMonths(k))));
        EXPECT_TRUE(texto.contains(s("R$ 100,00")));
        EXPECT_TRUE(texto.contains(s("ALVARÁ 12"))) << qPrintable(texto);
        EXPECT_EQ(DataDaParcela(dam, numero, "Emissao"), hoje);
    }
    EXPECT_EQ(DaParcela(dam, s("00"), s("Emissao")), s("<null>"));
    // Read back from the report file laid out again over the same rows.
    auto r = Relatorio::abre(PastaRelatorios + RelatorioDam);
    r->defineSelecao(QStringLiteral("{TbParcelasDam.DAM}='%1' and {TbParcelasDam.Parcela}<>'00'").arg(dam));
    EXPECT_EQ(LeituraPdf::CodigosDeBarras(arquivoPdf, r->documento(), pasta.path()), CodigosGuardados(dam, parcelas, 2));
}

// The day of issue is written once the DAM was shown or sent, and only then:
// a report that cannot be opened, or a PDF file the clerk did not name,
// leaves it as it was.
TEST_F(FrmImpDamTeste, CarimboSoQuandoODamSai) {
    const QString dam = Emite("010", "100.00", 1, hoje.addDays(10));
    DefineImpressoraAtual(s("Padrao"));
    int impressos = 0;
    defineSaidaImpressora([&impressos](const DocumentoRelatorio& doc, const QString&) { impressos += doc.quantidadePaginas(); });
    QStringList visualizados;
    QTimer fechaVisualizador;
    fechaVisualizador.setInterval(10);
    QObject::connect(&fechaVisualizador, &QTimer::timeout, [&visualizados] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->objectName() == QLatin1String("FrmCrystal1")) {
            visualizados << w->objectName();
            w->close();  // closed without printing
        }
    });
    fechaVisualizador.start();
    struct Caso {
        const char* nome;
        int destino;
        const char* arquivoRelatorio;
        bool nomeiaPdf;
        bool carimba;
        const char* mensagem;
    } casos[] = {
        {"PDF sem arquivo", 2, "dam.rpt", false, false, ""},
        {"relatório que não existe", 2, "naoexiste.rpt", true, false, "Erro na impressão: "},
        {"impressora", 1, "dam.rpt", true, true, ""},
        {"vídeo fechado sem imprimir", 0, "dam.rpt", true, true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDb::executa(QStringLiteral("update TbParcelasDam set Emissao = null"));
        RelatorioDam = QLatin1String(c.arquivoRelatorio);
        arquivoPdf = c.nomeiaPdf ? pasta.filePath(s("saida.pdf")) : QString();
        abrePara(dam);
        escolhe(s("Única"));
        destino(c.destino);
        ScriptMensagens msg;
        EXPECT_TRUE(imprime());
        if (*c.mensagem) {
            ASSERT_EQ(msg.mostradas.size(), 1);
            EXPECT_TRUE(msg.mostradas[0].texto.startsWith(s(c.mensagem))) << qPrintable(msg.mostradas[0].texto);
            EXPECT_EQ(msg.mostradas[0].titulo, s("Impressão do DUAM"));
            EXPECT_EQ(msg.mostradas[0].icone(), vbCritical);
        } else {
            EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
        }
        EXPECT_EQ(DataDaParcela(dam, s("00"), "Emissao"), c.carimba ? hoje : QDate());
    }
    EXPECT_EQ(impressos, 1);
    EXPECT_EQ(visualizados, QStringList{s("FrmCrystal1")});
}

}  // namespace
