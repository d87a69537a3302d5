// The individual DAM form as a clerk uses it with the keyboard: issuing a DAM
// with one or several instalments, calling it up again brought up to date,
// altering it with its instalments made or split again, deleting it, and
// every refusal on the way.
#include "core/ContextoDaSessao.h"
#include "core/Grade.h"
#include "FormDamTeste.h"

#include "dam/GravacaoDam.h"
#include "tax_engine/DadosImovel.h"
#include "support/JanelaAtiva.h"
#include "support/TextoInteiro.h"
#include "support/Digita.h"

#include <QScrollBar>

using namespace DamTeste;

namespace {

class FrmDamAvulsoTeste : public FormDamTeste {};

TEST_F(FrmDamAvulsoTeste, AbreNavegandoComAsListas) {
    TestDb::executa(QStringLiteral("insert into TbDam (DAM) values ('00000003'), ('00000012'), ('00000007')"));
    abre();
    EXPECT_EQ(form->windowTitle(), s("Lançamento de Documentos de Arrecadação - DAM  Avulso"));
    EXPECT_EQ(menus, QList<bool>{false});
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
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
    EXPECT_EQ(form->ValorUfm(), Decimal(10));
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
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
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
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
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
    EXPECT_EQ(ctl<QTableView>("DbgParcelas")->model()->rowCount(), 1);
    EXPECT_EQ(ModeloDaGrade(ctl<QTableView>("DbgParcelas"))->texto(0, 0), s("Única"));
    EXPECT_EQ(numero()->itemText(0), dam);
}

// The working day on or after the date, with the holidays given.
QDate DiaUtil(QDate d, const QList<QDate>& feriados = {}) {
    while (d.dayOfWeek() > 5 || feriados.contains(d)) d = d.addDays(1);
    return d;
}

QStringList Coluna(const QString& sql) {
    Recordset rs(sql);
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i) r << rs.texto(i, rs.campos().value(0));
    return r;
}

TEST_F(FrmDamAvulsoTeste, VariasParcelasTrintaDiasEmDiasUteis) {
    // First due date on the last day of January of next year, due day 31:
    // instalments at the month ends, each moved off weekends and holidays.
    const int ano = QDate::currentDate().year() + 1;
    const QDate primeiro(ano, 1, 31);
    const QList<QDate> propostas{primeiro, QDate(ano, 3, 31), QDate(ano, 4, 30)};
    const QDate feriado = DiaUtil(propostas.at(1));
    TestDb::executa(QStringLiteral("insert into TbFeriados (Data, Descricao) values ('%1', 'FERIADO')")
                        .arg(feriado.toString(Qt::ISODate)));
    abre();
    ScriptMensagens msgs;
    preencheNovo("100,00", 3, FormataData(primeiro));
    EXPECT_EQ(valor("MskDiaVencto"), s("31"));
    EXPECT_EQ(valor("Label4"), s("Vencto 1ª parcela:"));
    confirmaVencimentos();
    pressiona("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    const QString dam = s("00000001");
    EXPECT_EQ(Linhas(dam), s("1/4/0"));
    EXPECT_EQ(DoCabecalho(dam, s("Qtd_Parcelas")), s("3"));
    EXPECT_EQ(DoCabecalho(dam, s("Dia_Vencimento")), s("31"));
    // The last instalment's value takes the cent short; its amount to pay
    // stays the share.
    EXPECT_EQ(Coluna(QStringLiteral("select concat(Parcela, ' ', Valor, ' ', APagar, ' ', ValidoParaPagto) from "
                                    "TbParcelasDam order by Parcela")),
              (QStringList{s("00 100.00 100.00 S"), s("01 33.33 33.33 N"), s("02 33.33 33.33 N"),
                           s("03 33.34 33.33 N")}));
    // The single payment falls due on the date typed; the instalments on
    // working days.
    EXPECT_EQ(DaParcela(dam, s("00"), s("Vencimento")), FormataData(primeiro));
    const QList<QDate> uteis{DiaUtil(propostas.at(0)), DiaUtil(propostas.at(1), {feriado}), DiaUtil(propostas.at(2))};
    for (int k = 0; k < 3; ++k) {
        const QString p = QStringLiteral("0%1").arg(k + 1);
        EXPECT_EQ(DaParcela(dam, p, s("Vencimento")), FormataData(uteis.at(k))) << qPrintable(p);
        ConfereCodigoBarras(dam, p, d(k == 2 ? "33.34" : "33.33"), uteis.at(k));
    }
    EXPECT_NE(uteis.at(1), propostas.at(1));  // the holiday moved it
    // The grid lists them with the single payment, the sums of the valid one.
    EXPECT_EQ(ctl<QTableView>("DbgParcelas")->model()->rowCount(), 4);
    EXPECT_EQ(valor("LblValor_Base"), s("100,00"));
}

TEST_F(FrmDamAvulsoTeste, VencimentosDoCalendarioDoGrupo) {
    QStringList linhas;
    for (int k = 1; k <= 12; ++k)
        linhas << QStringLiteral("('07', '%1', '%2', '%1-%2-20', '%2')").arg(Ano()).arg(k, 2, 10, QLatin1Char('0'));
    TestDb::executa(QStringLiteral("insert into TbCalendarioFAux (Grupo, Exercicio, Parcela, Data, MesUFM) values ") +
                    linhas.join(','));
    abre();
    ScriptMensagens msgs;
    pressiona("CmdNovo");
    digita("CboContribuinte", s("10"));
    digita("CboCodReceita", s("7"));
    EXPECT_EQ(valor("LblGrupoVencto"), s("07"));
    digita("MskQtd_Parcelas", s("3"));
    digita("MskBase_de_Calculo_1", s("90"));
    digita("MskQtde_Base_Calculo1", s("1"));
    confirmaVencimentos();
    pressiona("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(DaParcela(s("00000001"), QStringLiteral("0%1").arg(k), s("Vencimento")),
                  FormataData(DiaUtil(QDate(QDate::currentDate().year(), k, 20))));
    EXPECT_EQ(DaParcela(s("00000001"), s("03"), s("Valor")), s("30.00"));
}

TEST_F(FrmDamAvulsoTeste, DamGuardadoMostradoEAtualizadoParaHoje) {
    const QDate vencido = QDate::currentDate().addDays(-45);
    const QString dam = guardado("200.00", 2, vencido);
    abre();
    ScriptMensagens msgs;
    digita("CboCodigo", s("1"));
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(valor("CboCodigo"), dam);
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(nomeDoFoco(), s("CmdEdita"));
    EXPECT_EQ(ligados(), (QStringList{s("CmdEdita"), s("CmdExclui"), s("CmdConsulta"), s("CmdPrint"), s("CmdRetorna")}));
    EXPECT_FALSE(numero()->isEnabled());
    EXPECT_FALSE(ctl("CboContribuinte")->isEnabled());
    EXPECT_EQ(valor("CboCodReceita"), s("005 - TAXA DE LICENCA"));
    EXPECT_EQ(valor("LblNomeContribuinte"), s("MARIA DA SILVA"));
    EXPECT_EQ(valor("MskDataVencimento"), FormataData(vencido));
    EXPECT_EQ(valor("MskBase_de_Calculo_1"), s("200,00"));
    EXPECT_EQ(valor("LblUsuario_Alteracao"), CodUsuario);
    // Looking at it brought the open single payment up to date for today:
    // payment date today, fine and interest for the days late.
    EXPECT_EQ(DaParcela(dam, s("00"), s("Data_Para_Pagamento")), Hoje());
    EXPECT_EQ(DaParcela(dam, s("00"), s("Valor_Multa")), s("4.00"));
    EXPECT_NE(DaParcela(dam, s("00"), s("Valor_Juros")), s("0.00"));
    EXPECT_EQ(DaParcela(dam, s("01"), s("Data_Para_Pagamento")), FormataData(vencido));  // not valid for payment
    EXPECT_EQ(valor("LblValor_Multa"), s("4,00"));
    const Decimal aPagar = d("200") + d("4") + Decimal::leDigitado(valor("LblValor_Juros")).value_or(Decimal());
    EXPECT_EQ(valor("lblValor"), FormataValor(aPagar));
    const ModeloGrade* grade = ModeloDaGrade(ctl<QTableView>("DbgParcelas"));
    ASSERT_EQ(grade->rowCount(), 3);
    EXPECT_EQ(grade->texto(0, 0), s("Única"));
    EXPECT_EQ(grade->texto(0, 1), s("200,00"));

    // A number that is not stored: no message, a new DAM can be started.
    pressiona("CmdRetorna");
    EXPECT_EQ(nomeDoFoco(), s("CboCodigo"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    digita("CboCodigo", s("99"));
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    EXPECT_EQ(valor("CboCodigo"), s("00000099"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(nomeDoFoco(), s("CmdNovo"));
    EXPECT_EQ(valor("lblUsuario_Inclusao"), NomeUsuario);
    // Leaving the empty number box for a field goes to "&Novo".
    pressiona("CmdRetorna");
    pressiona("CmdRetorna");
    ASSERT_TRUE(form);
}

// The amount boxes select their whole text when entered by the mouse or by
// Tab, so that what is typed replaces the amount shown.
TEST_F(FrmDamAvulsoTeste, QuantidadeSelecionadaAoEntrarPeloMouseEPeloTab) {
    abre();
    ScriptMensagens msgs;
    clica("CmdNovo");
    digita("CboContribuinte", s("10"));
    digita("CboCodReceita", s("5"));
    digita("MskQtd_Parcelas", s("1"));
    digita("MskDataVencimento", FormataData(QDate::currentDate().addDays(20)).remove('/'));
    digita("MskBase_de_Calculo_1", s("150"));
    QLineEdit* qtde = ctl<QLineEdit>("MskQtde_Base_Calculo1");
    ASSERT_EQ(qtde->text(), s("0,00"));  // the value's computation filled it

    // Tab from the base into it selects the whole quantity.
    QLineEdit* base = ctl<QLineEdit>("MskBase_de_Calculo_1");
    base->setFocus();
    QApplication::processEvents();
    Tecla(base, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(foco(), qtde);
    EXPECT_EQ(qtde->selectedText(), s("0,00"));
    Tecla(foco(), Qt::Key_3);
    EXPECT_EQ(qtde->text(), s("3"));
    EXPECT_EQ(valor("LblValor2"), s("450,00"));

    // A click of the mouse into it, at the end of its text, from another box.
    ctl("TxtObservacao")->setFocus();
    qtde->setText(s("0,00"));
    QTest::mouseClick(qtde, Qt::LeftButton, Qt::NoModifier, QPoint(qtde->width() - 6, qtde->height() / 2));
    QApplication::processEvents();
    ASSERT_EQ(foco(), qtde);
    Tecla(foco(), Qt::Key_1);
    EXPECT_EQ(qtde->text(), s("1"));
    EXPECT_EQ(valor("LblValor2"), s("150,00"));
    pressiona("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(DoCabecalho(s("00000001"), s("Valor")), s("150.00"));
    EXPECT_EQ(DoCabecalho(s("00000001"), s("Qtde_Base_Calculo1")), s("1.00"));
}

// A DAM shown keeps its instalment grid read-only but never disabled: the
// clerk scrolls it to its payment and notice columns, each header whole.
TEST_F(FrmDamAvulsoTeste, GradeDeParcelasDoDamMostradoRolaSemSerUsada) {
    guardado("200.00", 2, QDate::currentDate().addDays(10));
    abre();
    ScriptMensagens msgs;
    digita("CboCodigo", s("1"));
    ASSERT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    ctl<QTabWidget>("SStabDam")->setCurrentIndex(1);
    QApplication::processEvents();
    auto* grade = ctl<QTableView>("DbgParcelas");
    ASSERT_EQ(grade->model()->rowCount(), 3);
    EXPECT_TRUE(grade->isEnabled());
    EXPECT_FALSE(GradeHabilitada(grade));
    EXPECT_EQ(TextosCortados(form), QStringList());
    EXPECT_EQ(GradesDesabilitadas(form), QStringList());
    // Its last columns are reached with its scroll bar.
    QScrollBar* barra = grade->horizontalScrollBar();
    const int ultima = grade->model()->columnCount() - 1;
    EXPECT_TRUE(barra->isEnabled());
    barra->setValue(barra->maximum());
    QApplication::processEvents();
    const int x = grade->columnViewportPosition(ultima);
    EXPECT_GE(x, 0);
    EXPECT_LE(x + grade->columnWidth(ultima), grade->viewport()->width());
    // A click on a row chooses nothing.
    const QModelIndex antes = grade->currentIndex();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grade->visualRect(grade->model()->index(2, ultima)).center());
    EXPECT_EQ(grade->currentIndex(), antes);
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
}

TEST_F(FrmDamAvulsoTeste, AlteracaoDivideDeNovoOuRefazAsParcelas) {
    const QDate vencimento = QDate::currentDate().addDays(10);
    const QString dam = guardado("100.00", 3, vencimento);
    const QStringList datas = Coluna(QStringLiteral("select Vencimento from TbParcelasDam order by Parcela"));
    abre();
    ScriptMensagens msgs;
    mostra(s("1"));
    pressiona("CmdEdita");
    EXPECT_EQ(nomeDoFoco(), s("CboContribuinte"));
    EXPECT_EQ(ligados(), (QStringList{s("CmdGrava"), s("CmdExclui"), s("CmdLimpa"), s("CmdPrint"), s("CmdRetorna")}));
    digita("MskBase_de_Calculo_1", s("200"));
    msgs.responde({vbNo});  // keep the rows and their dates
    pressiona("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList{s("Não houve pagamento.\nDeseja alterar as datas e valores das parcelas?")});
    EXPECT_EQ(msgs.mostradas[0].titulo, s("Alteração de dados"));
    EXPECT_EQ(Coluna(QStringLiteral("select Valor from TbParcelasDam order by Parcela")),
              (QStringList{s("200.00"), s("66.67"), s("66.67"), s("66.67")}));
    EXPECT_EQ(Coluna(QStringLiteral("select Vencimento from TbParcelasDam order by Parcela")), datas);
    EXPECT_EQ(DoCabecalho(dam, s("Valor")), s("200.00"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);

    // Yes: new dates from the dialog, the rows made anew.
    msgs.limpa();
    msgs.responde({vbYes});
    digita("MskBase_de_Calculo_1", s("150"));
    const int ano = QDate::currentDate().year() + 1;
    confirmaVencimentos({QStringLiteral("05/03/%1").arg(ano), QStringLiteral("05/04/%1").arg(ano),
                         QStringLiteral("05/05/%1").arg(ano)});
    pressiona("CmdGrava");
    EXPECT_EQ(Coluna(QStringLiteral("select Valor from TbParcelasDam order by Parcela")),
              (QStringList{s("150.00"), s("50.00"), s("50.00"), s("50.00")}));
    EXPECT_EQ(DaParcela(dam, s("02"), s("Vencimento")), FormataData(DiaUtil(QDate(ano, 4, 5))));
    ConfereCodigoBarras(dam, s("02"), d("50"), DiaUtil(QDate(ano, 4, 5)));
}

TEST_F(FrmDamAvulsoTeste, AlteracaoComParcelaPagaNaoTocaAsParcelas) {
    const QString dam = guardado("90.00", 3, QDate::currentDate().addDays(5));
    TestDb::executa(QStringLiteral("update TbParcelasDam set Aviso = '0000000002', Valor_pago = 30, Data_Pagamento = "
                                   "current_date where Parcela = '01'"));
    const QStringList antes = Coluna(QStringLiteral("select concat(Parcela, Valor, Vencimento) from TbParcelasDam"));
    abre();
    ScriptMensagens msgs;
    mostra(dam);
    pressiona("CmdEdita");
    digita("MskBase_de_Calculo_1", s("120"));
    pressiona("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList{s("Altere manualmente os valores das parcelas restantes se for o caso")});
    EXPECT_EQ(msgs.mostradas[0].titulo, s("Alteração de DAM com parcela paga"));
    EXPECT_EQ(ctl<QTabWidget>("SStabDam")->currentIndex(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("select concat(Parcela, Valor, Vencimento) from TbParcelasDam")), antes);
    EXPECT_EQ(DoCabecalho(dam, s("Valor")), s("120.00"));
    EXPECT_EQ(DoCabecalho(dam, s("Pagou_Parcela")), s("01"));
}

TEST_F(FrmDamAvulsoTeste, Exclusao) {
    const QString pago = guardado("90.00", 3, QDate::currentDate());
    const QString dam = guardado("50.00", 1, QDate::currentDate());
    TestDb::executa(QStringLiteral("update TbParcelasDam set Aviso = '0000000002', Valor_pago = 30 where Dam = '%1' "
                                   "and Parcela = '01'").arg(pago));
    abre();
    ScriptMensagens msgs;
    mostra(pago);
    pressiona("CmdExclui");
    EXPECT_EQ(msgs.textos(), QStringList{s("Existe pagamento - não posso excluir este DAM")});
    EXPECT_EQ(Linhas(pago), s("1/4/0"));

    msgs.limpa();
    mostra(dam);
    msgs.responde({vbNo});
    pressiona("CmdExclui");
    EXPECT_EQ(msgs.textos(), QStringList{s("Confirma a exclusão?")});
    EXPECT_EQ(msgs.mostradas[0].titulo, s("Cuidado com a Exclusão de Registros!"));
    EXPECT_EQ(Linhas(dam), s("1/1/0"));
    msgs.responde({vbYes});
    pressiona("CmdExclui");
    EXPECT_EQ(Linhas(dam), s("0/0/0"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    EXPECT_EQ(nomeDoFoco(), s("CboCodigo"));
    EXPECT_EQ(valor("CboCodigo"), QString());
    EXPECT_EQ(numero()->findText(dam), -1);

    // In court: refused before any question.
    TestDb::executa(QStringLiteral("insert into TbItensLivroTombo (Dam, Parcela, Situacao) values ('%1', '02', '1')")
                        .arg(pago));
    TestDb::executa(QStringLiteral("update TbParcelasDam set Aviso = null, Valor_pago = 0"));
    msgs.limpa();
    mostra(pago);
    pressiona("CmdExclui");
    EXPECT_EQ(msgs.textos(), QStringList{s("Atenção, DAM Ajuizado\nNão é possível excluir")});
    EXPECT_EQ(Linhas(pago), s("1/4/0"));
}

TEST_F(FrmDamAvulsoTeste, RecusasAoDigitar) {
    abre();
    ScriptMensagens msgs;
    pressiona("CmdNovo");
    // A written-off taxpayer: the reason; an unknown one: emptied, no message.
    digita("CboContribuinte", s("11"));
    EXPECT_EQ(msgs.ultima(), s("Este Contribuinte não está ativo\nMotivo: 2"));
    EXPECT_EQ(nomeDoFoco(), s("CboContribuinte"));
    msgs.limpa();
    digita("CboContribuinte", s("77"));
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    EXPECT_EQ(valor("CboContribuinte"), QString());
    digita("CboContribuinte", s("12"));
    EXPECT_EQ(valor("LblNomeContribuinte"), s("EMPRESA SEM INSCRICAO"));
    // Revenues: unknown, reserved to registered taxpayers.
    digita("CboCodReceita", s("999"));
    EXPECT_EQ(msgs.textos(), QStringList{s("Receita não cadastrada")});
    msgs.limpa();
    digita("CboCodReceita", s("6"));
    EXPECT_EQ(msgs.textos(), QStringList{s("Receita somente para contribuintes com inscrição municipal!")});
    EXPECT_EQ(valor("CboCodReceita"), QString());
    msgs.limpa();
    ctl("CboCodReceita")->setFocus();
    Tecla(foco(), Qt::Key_Tab);
    EXPECT_EQ(msgs.textos(), QStringList{s("Informe a receita principal!")});
    msgs.limpa();
    digita("CboContribuinte", s("10"));
    digita("CboCodReceita", s("5"));
    // Counts: above the 45 the due dates hold, or none.
    digita("MskQtd_Parcelas", s("46"));
    EXPECT_EQ(msgs.ultima(),
              s("Informe um número menor de parcelas\nA quantidade máxima permitida pelo sistema é de 45 parcelas"));
    EXPECT_EQ(nomeDoFoco(), s("MskQtd_Parcelas"));
    msgs.limpa();
    digita("MskQtd_Parcelas", s("0"));
    EXPECT_EQ(msgs.textos(), QStringList{s("Informe a quantidade de parcelas")});
    msgs.limpa();
    MaxParcelas = 60;  // a parameter above what the due dates hold still stops at 45
    digita("MskQtd_Parcelas", s("50"));
    EXPECT_EQ(msgs.ultima(),
              s("Informe um número menor de parcelas\nA quantidade máxima permitida pelo sistema é de 45 parcelas"));
    msgs.limpa();
    digita("MskQtd_Parcelas", s("2"));
    EXPECT_TRUE(ctl("CmdGeraParcela")->isEnabled());
    // Due dates: not a date; before today, confirmed or not.
    digita("MskDataVencimento", s("31022030"));
    EXPECT_EQ(msgs.textos(), QStringList{s("Informe uma data válida!    ")});
    EXPECT_EQ(nomeDoFoco(), s("MskDataVencimento"));
    msgs.limpa();
    msgs.responde({vbNo});
    digita("MskDataVencimento", QDate::currentDate().addDays(-3).toString(QStringLiteral("ddMMyyyy")));
    EXPECT_EQ(msgs.textos(), (QStringList{s("Confirma a utilização de data menor que a atual"), s("Informe uma data válida!    ")}));
    msgs.limpa();
    msgs.responde({vbYes});
    digita("MskDataVencimento", QDate::currentDate().addDays(-3).toString(QStringLiteral("ddMMyyyy")));
    EXPECT_EQ(msgs.textos(), QStringList{s("Confirma a utilização de data menor que a atual")});
    EXPECT_EQ(nomeDoFoco(), s("MskDiaVencto"));
    // A letter is refused in a masked box.
    ctl("MskBase_de_Calculo_1")->setFocus();
    Digita(foco(), s("1A2"));
    EXPECT_EQ(valor("MskBase_de_Calculo_1"), s("12"));
}

TEST_F(FrmDamAvulsoTeste, GravacaoRecusadaNaoDeixaNada) {
    abre();
    ScriptMensagens msgs;
    // The due dates left without confirming: nothing written, screen as typed.
    preencheNovo("100,00", 2, FormataData(QDate::currentDate().addDays(3)));
    QuandoAbrir<FrmVencimentos>([](FrmVencimentos* d) {
        Tecla(d->findChild<QLineEdit*>(QStringLiteral("MskVencimento_0")), Qt::Key_Escape);
    });
    pressiona("CmdGrava");
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), 0);
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(valor("MskBase_de_Calculo_1"), s("100,00"));

    // A database failure in the middle: the writer's message, nothing kept.
    TestDb::executa(QStringLiteral(
        "create trigger FalhaParcela before insert on TbParcelasDam for each row "
        "if new.Parcela = '02' then signal sqlstate '45000' set message_text = 'falha forçada'; end if"));
    confirmaVencimentos();
    pressiona("CmdGrava");
    TestDb::executa(QStringLiteral("drop trigger FalhaParcela"));
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_TRUE(msgs.ultima().startsWith(s("Messagem do Banco de Dados: "))) << qPrintable(msgs.ultima());
    EXPECT_TRUE(msgs.ultima().contains(s("falha forçada")));
    EXPECT_EQ(Linhas(s("00000001")), s("0/0/0"));
    EXPECT_EQ(Contador(), s("<nenhum>"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_EQ(valor("CboCodigo"), QString());
    EXPECT_TRUE(ctl("CmdGrava")->isEnabled());

    // No right to include: refused before the due dates are asked.
    msgs.limpa();
    EntraSemDireitos();
    pressiona("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList{s("JOAO\nVocê não tem alçada para inclusão de DAM")});
    EXPECT_EQ(msgs.mostradas[0].titulo, form->windowTitle());
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam")), 0);

    // With the right, the same screen is saved.
    EntraComoAdministradora();
    msgs.limpa();
    confirmaVencimentos();
    pressiona("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(Linhas(s("00000001")), s("1/3/0"));
}

TEST_F(FrmDamAvulsoTeste, NovoNaoHerdaOTotalDoDamAnterior) {
    const QString anterior = guardado("500.00", 1, QDate::currentDate());
    abre();
    ScriptMensagens msgs;
    mostra(anterior);
    EXPECT_EQ(form->TotalARecolher(), d("500"));
    pressiona("CmdRetorna");
    pressiona("CmdNovo");
    EXPECT_EQ(form->TotalARecolher(), Decimal(0));
    digita("CboContribuinte", s("10"));
    digita("CboCodReceita", s("5"));
    // Nothing of the 500,00 shown before: a DAM of nothing, refused.
    pressiona("CmdGrava");
    EXPECT_EQ(msgs.ultima(), s("O DAM está sem valor: o total a recolher deve ser maior que zero.\n"
                               "Informe o Valor Base e a Qtde. ou a Alíquota da base de cálculo 1."));
    EXPECT_EQ(Linhas(s("00000002")), s("0/0/0"));
}

// Taxpayer and revenue only: the DAM would come to nothing, so it is
// refused naming the boxes that give it a value, and nothing is written (no
// number drawn). Once valued it is saved, launched on the day it was entered
// although the reference year was never left.
TEST_F(FrmDamAvulsoTeste, DamSemValorRecusadoNomeandoAsCaixas) {
    abre();
    ScriptMensagens msgs;
    clica("CmdNovo");
    digita("CboContribuinte", s("10"));
    digita("CboCodReceita", s("5"));
    const QString semValor = s("O DAM está sem valor: o total a recolher deve ser maior que zero.\n");
    struct Caso {
        const char* nome;
        std::function<void()> preenche;
        QString mensagem;
        const char* foco;
    };
    const Caso casos[] = {
        {"só contribuinte e receita", [] {}, semValor + s("Informe o Valor Base e a Qtde. ou a Alíquota da base de cálculo 1."),
         "MskBase_de_Calculo_1"},
        {"valor base sem quantidade nem alíquota", [this] { digita("MskBase_de_Calculo_1", s("100")); },
         semValor + s("Informe a Qtde. ou a Alíquota da base de cálculo 1."), "MskQtde_Base_Calculo1"},
        {"valor base negativo", [this] {
             digita("MskBase_de_Calculo_1", s("-100"));
             digita("MskQtde_Base_Calculo1", s("1"));
         },
         semValor + s("Informe o Valor Base e a Qtde. ou a Alíquota da base de cálculo 1."), "MskBase_de_Calculo_1"},
        {"base 2 sem quantidade nem alíquota", [this] {
             digita("MskBase_de_Calculo_1", s("0"));
             digita("MskBase_de_Calculo_2", s("50"));
         },
         semValor + s("Informe a Qtde. ou a Alíquota da base de cálculo 2."), "MskQtde_Base_Calculo2"},
        {"redução que leva tudo", [this] {
             digita("MskBase_de_Calculo_2", s("0"));
             digita("MskBase_de_Calculo_1", s("100"));
             digita("MskQtde_Base_Calculo1", s("1"));
             digita("Msk_Perc_Red_BC", s("100"));
         },
         s("O DAM está sem valor: o total a recolher deve ser maior que zero."), "MskBase_de_Calculo_1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.preenche();
        msgs.limpa();
        pressiona("CmdGrava");
        ASSERT_EQ(msgs.mostradas.size(), 1) << qPrintable(msgs.textos().join('|'));
        EXPECT_EQ(msgs.ultima(), c.mensagem);
        EXPECT_EQ(msgs.mostradas[0].titulo, form->windowTitle());
        EXPECT_EQ(nomeDoFoco(), s(c.foco));
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), 0);
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam")), 0);
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbReceitasDam")), 0);
        EXPECT_EQ(Contador(), s("<nenhum>"));
        EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
        EXPECT_TRUE(ctl("CmdGrava")->isEnabled());
    }
    msgs.limpa();
    digita("Msk_Perc_Red_BC", s("0"));
    digita("MskValor_Red_BC", s("0"));
    EXPECT_EQ(valor("MskData_Lancamento"), s("__/__/____"));
    digita("MskQtde_Base_Calculo1", s("2"));
    pressiona("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    const QString dam = s("00000001");
    EXPECT_EQ(Linhas(dam), s("1/1/0"));
    EXPECT_EQ(DoCabecalho(dam, s("Valor")), s("200.00"));
    EXPECT_EQ(DoCabecalho(dam, s("Data_Lancamento")), Hoje());
    EXPECT_EQ(valor("MskData_Lancamento"), Hoje());
}

// The main revenue picked from its list with the mouse, or typed, and the
// clerk goes straight to "&Gravar" without ever leaving the box for a field:
// the revenue is taken as when the box is left, so the DAM carries the
// reference (today's month and year) its instalments are updated from. The
// first save is refused for want of a value, the second one goes through.
TEST_F(FrmDamAvulsoTeste, ReceitaSemSairDaCaixaDaAReferencia) {
    abre();
    ScriptMensagens msgs;
    const std::pair<const char*, std::function<void()>> caminhos[] = {
        {"escolhida com o mouse", [this] { escolheNaLista("CboCodReceita", s("005-")); }},
        {"digitada", [this] {
             ctl("CboCodReceita")->setFocus();
             Digita(foco(), s("005"));
         }},
    };
    for (const auto& [caminho, escolheReceita] : caminhos) {
        SCOPED_TRACE(caminho);
        if (!numero()->isEnabled()) clica("CmdRetorna");
        pressiona("CmdNovo");
        digita("CboContribuinte", s("10"));
        EXPECT_EQ(nomeDoFoco(), s("CboCodReceita"));
        escolheReceita();
        EXPECT_EQ(nomeDoFoco(), s("CboCodReceita"));
        msgs.limpa();
        pressiona("CmdGrava");
        ASSERT_EQ(msgs.mostradas.size(), 1) << qPrintable(msgs.textos().join('|'));
        EXPECT_EQ(msgs.ultima(), s("O DAM está sem valor: o total a recolher deve ser maior que zero.\n"
                                   "Informe o Valor Base e a Qtde. ou a Alíquota da base de cálculo 1."));
        EXPECT_EQ(valor("CboMes"), Mes());
        EXPECT_EQ(valor("CboAno"), Ano());
        EXPECT_EQ(valor("CboDescBase1"), s("AREA EM M2"));
        EXPECT_EQ(nomeDoFoco(), s("MskBase_de_Calculo_1"));
        msgs.limpa();
        digita("MskBase_de_Calculo_1", s("100"));
        digita("MskQtde_Base_Calculo1", s("1"));
        pressiona("CmdGrava");
        EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
        const QString dam = valor("CboCodigo");
        ASSERT_FALSE(dam.isEmpty());
        EXPECT_EQ(DoCabecalho(dam, s("MesRef")), Mes());
        EXPECT_EQ(DoCabecalho(dam, s("AnoRef")), Ano());
        EXPECT_EQ(DoCabecalho(dam, s("Valor")), s("100.00"));
        EXPECT_EQ(DaParcela(dam, s("00"), s("Mes_Cotacao")), Mes());
        EXPECT_EQ(DaParcela(dam, s("00"), s("Ano_Cotacao")), Ano());
    }
}

// A DAM whose reference month or year is emptied, and one stored without a
// reference, are not saved until the clerk gives one: the message names what
// is missing, the focus goes to the month, and nothing is written or asked.
TEST_F(FrmDamAvulsoTeste, SemReferenciaNaoGrava) {
    const QString semReferencia = s("O DAM está sem referência: informe o mês (01 a 12) e o ano de referência.");
    const QString dam = guardado("100.00", 1, QDate::currentDate().addDays(5));
    TestDb::executa(QStringLiteral("update TbDam set MesRef = '', AnoRef = null where DAM = '%1'").arg(dam));
    abre();
    ScriptMensagens msgs;
    // Stored without one: its alteration is refused until the reference is given.
    mostra(dam);
    pressiona("CmdEdita");
    msgs.limpa();
    pressiona("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList{semReferencia});
    EXPECT_EQ(msgs.mostradas.value(0).titulo, form->windowTitle());
    EXPECT_EQ(nomeDoFoco(), s("CboMes"));
    EXPECT_EQ(DoCabecalho(dam, s("MesRef")), QString());
    msgs.limpa();
    digita("CboMes", s("3"));
    digita("CboAno", Ano());
    pressiona("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(DoCabecalho(dam, s("MesRef")), s("03"));
    EXPECT_EQ(DoCabecalho(dam, s("AnoRef")), Ano());
    EXPECT_EQ(DaParcela(dam, s("00"), s("Mes_Cotacao")), s("03"));

    // A new DAM whose month or year was emptied.
    clica("CmdRetorna");
    pressiona("CmdNovo");
    digita("CboContribuinte", s("10"));
    digita("CboCodReceita", s("5"));
    digita("MskBase_de_Calculo_1", s("100"));
    digita("MskQtde_Base_Calculo1", s("1"));
    for (const char* caixa : {"CboMes", "CboAno"}) {
        SCOPED_TRACE(caixa);
        ctl<QComboBox>("CboMes")->setEditText(Mes());
        ctl<QComboBox>("CboAno")->setEditText(Ano());
        ctl<QComboBox>(caixa)->clearEditText();
        msgs.limpa();
        pressiona("CmdGrava");
        EXPECT_EQ(msgs.textos(), QStringList{semReferencia});
        EXPECT_EQ(nomeDoFoco(), s("CboMes"));
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), 1);
        EXPECT_EQ(Contador(), dam);
        EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    }
}

TEST_F(FrmDamAvulsoTeste, MinimoDaParcelaReduzAQuantidade) {
    abre();
    ScriptMensagens msgs;
    preencheNovo("25,00", 5, FormataData(QDate::currentDate().addDays(2)));  // minimum 10,00
    confirmaVencimentos();
    pressiona("CmdGrava");
    EXPECT_EQ(msgs.ultima(), s("A Quantidade de parcelas gera um valor abaixo do valor mínimo permitido.\n"
                               "O valor foi reajustado."));
    EXPECT_EQ(valor("MskQtd_Parcelas"), s("2__"));
    EXPECT_EQ(DoCabecalho(s("00000001"), s("Qtd_Parcelas")), s("2"));
    EXPECT_EQ(Coluna(QStringLiteral("select Valor from TbParcelasDam order by Parcela")),
              (QStringList{s("25.00"), s("12.50"), s("12.50")}));
}

TEST_F(FrmDamAvulsoTeste, ExpedienteELinhasDeReceita) {
    abre();
    ScriptMensagens msgs;
    preencheNovo("100,00", 1, FormataData(QDate::currentDate().addDays(2)));
    QCheckBox* expediente = ctl<QCheckBox>("ChkTxaExpediente");
    EXPECT_TRUE(expediente->isVisible());
    expediente->setFocus();
    Tecla(expediente, Qt::Key_Space);
    pressiona("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    const QString dam = s("00000001");
    // The fee (2 UFM of 10,00) is a line of the DAM, in its value from the start.
    EXPECT_EQ(Linhas(dam), s("1/1/1"));
    EXPECT_EQ(Coluna(QStringLiteral("select concat(Receita, ' ', Valor, ' ', Desc_Base_Calculo) from TbReceitasDam")),
              QStringList{s("099 20.00 UFM ATUAL")});
    EXPECT_EQ(DoCabecalho(dam, s("Valor")), s("120.00"));
    EXPECT_EQ(DaParcela(dam, s("00"), s("Valor")), s("120.00"));
    EXPECT_EQ(valor("LblValor2"), s("120,00"));

    // A further line, by the revenue's formula (base x rate %) after its reduction.
    pressiona("CmdReceitas");
    EXPECT_EQ(nomeDoFoco(), s("CboCodigoReceita"));
    Digita(foco(), s("5"));  // the main revenue is refused here
    enter();
    EXPECT_EQ(msgs.textos(), QStringList{s("A receita principal deve ser alterada na janela principal")});
    msgs.limpa();
    digita("CboCodigoReceita", s("10"));
    EXPECT_EQ(valor("CboCodigoReceita"), s("010-TAXA DE COLETA"));
    EXPECT_EQ(valor("MskAliq"), s("5,00"));
    EXPECT_EQ(nomeDoFoco(), s("CmdIncluiRec"));
    enter();  // Inclui
    EXPECT_EQ(nomeDoFoco(), s("MskAliq"));
    digita("MskVlBase", s("1000"));
    digita("MskPercReduBaseCalc", s("10"));
    digita("MskQtdR", s("0"));
    pressiona("CmdGravaRec");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(Coluna(QStringLiteral("select concat(Valor, ' ', Base_de_Calculo, ' ', PercRedBaseCalculo) from "
                                    "TbReceitasDam where Receita = '010'")),
              QStringList{s("45.00 1000.00 10.0000")});
    EXPECT_EQ(ctl<QTableView>("DataGReceitas")->model()->rowCount(), 2);
    EXPECT_EQ(form->TotalARecolher(), d("165"));
    EXPECT_EQ(nomeDoFoco(), s("CmdReceitas"));
    // Saving again splits the new total; a single payment needs no question.
    pressiona("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(DoCabecalho(dam, s("Valor")), s("165.00"));
    EXPECT_EQ(DaParcela(dam, s("00"), s("Valor")), s("165.00"));
    ConfereCodigoBarras(dam, s("00"), d("165"), QDate::currentDate().addDays(2));
    // The stored line offers its values back, and goes when removed.
    digita("CboCodigoReceita", s("10"));
    EXPECT_EQ(valor("MskPercReduBaseCalc"), s("10,0000"));
    EXPECT_EQ(nomeDoFoco(), s("CmdAlteraRec"));
    msgs.responde({vbYes});
    pressiona("CmdRemoveRec");
    EXPECT_EQ(msgs.textos(), QStringList{s("Confirma a exclusão desta receita")});
    EXPECT_EQ(Linhas(dam), s("1/1/1"));
    EXPECT_EQ(form->TotalARecolher(), d("120"));
}

TEST_F(FrmDamAvulsoTeste, DatasDeUmaParcelaEditadas) {
    const QString dam = guardado("90.00", 3, QDate::currentDate().addDays(5));
    TestDb::executa(QStringLiteral("update TbParcelasDam set Aviso = '0000000002', Valor_pago = 30 where Parcela = '03'"));
    const QString codigo = DaParcela(dam, s("02"), s("StringBarra"));
    abre();
    ScriptMensagens msgs;
    mostra(dam);
    pressiona("CmdEdita");
    pressiona("CmdReceitas");
    digita("CboParcelas", s("2"));
    EXPECT_EQ(valor("CboParcelas"), s("02"));
    EXPECT_EQ(ctl<QTabWidget>("SStabDam")->currentIndex(), 1);
    EXPECT_EQ(nomeDoFoco(), s("CmdAlteraParcela"));
    enter();  // Altera
    EXPECT_EQ(nomeDoFoco(), s("MskVenctoParc"));
    const QDate nova = QDate::currentDate().addDays(40);
    digita("MskVenctoParc", s("31022031"));
    pressiona("CmdGravaParcela");
    EXPECT_EQ(msgs.textos(), QStringList{s("Informe uma data válida!")});
    msgs.limpa();
    digita("MskVenctoParc", nova.toString(QStringLiteral("ddMMyyyy")));
    digita("MskDataPagParcela", nova.toString(QStringLiteral("ddMMyyyy")));
    pressiona("CmdGravaParcela");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(DaParcela(dam, s("02"), s("Vencimento")), FormataData(nova));
    EXPECT_EQ(DaParcela(dam, s("02"), s("StringBarra")), codigo);  // only the dates change
    EXPECT_EQ(nomeDoFoco(), s("CboParcelas"));
    // A paid instalment is not removed.
    digita("CboParcelas", s("3"));
    msgs.responde({vbYes});
    pressiona("CmdRemoveParcela");
    EXPECT_EQ(msgs.textos(), (QStringList{s("Confirma a exclusão da parcela 03"), s("Parcela já baixada. Aviso: 0000000002")}));
    EXPECT_EQ(Linhas(dam), s("1/4/0"));
    msgs.limpa();
    digita("CboParcelas", s("1"));
    msgs.responde({vbYes});
    pressiona("CmdRemoveParcela");
    EXPECT_EQ(Linhas(dam), s("1/3/0"));
}

TEST_F(FrmDamAvulsoTeste, ImovelDigitadoComValorVenalDoIptu) {
    TestDb::executa({QStringLiteral("update TbUndImobiliaria set Tipo_Edificacao = '1', Utilizacao = '2'"),
                     QStringLiteral("insert into TbZoneamento (Unidade, Exercicio, Zona, Lote) values "
                                    "('000020', '%1', '01', '00001')").arg(ExercicioAtual),
                     QStringLiteral("insert into TbZona (Zona, Exercicio, Descricao) values ('01', '%1', 'CENTRO')")
                         .arg(ExercicioAtual),
                     QStringLiteral("insert into TbPlanta (Exercicio, Zona, ValorM2Terreno, ValorM2Edificacao) values "
                                    "('%1', '01', 100, 500)").arg(ExercicioAtual)});
    abre();
    ScriptMensagens msgs;
    pressiona("CmdNovo");
    digita("CboContribuinte", s("12"));
    digita("CboCodReceita", s("1"));
    EXPECT_TRUE(ctl("CboImovel")->isEnabled());
    EXPECT_EQ(nomeDoFoco(), s("CboImovel"));
    enter();
    EXPECT_EQ(msgs.textos(), QStringList{s("Informe o imóvel")});
    msgs.limpa();
    digita("CboImovel", s("99"));
    EXPECT_EQ(msgs.textos(), QStringList{s("Código de imóvel não cadastrado!")});
    msgs.limpa();
    // 100 m2 built at 500 and a lot of 200 m2 at 100: base 1 of 70.000,00.
    digita("CboImovel", s("20"));
    EXPECT_EQ(valor("CboImovel"), s("000020"));
    EXPECT_EQ(valor("MskBase_de_Calculo_1"), s("70.000,00"));
    EXPECT_EQ(valor("MskAliquotaBaseCalc1"),
              FormataValor(
                  BuscaDadosTributariosImovel(ContextoTributarioDaSessao(), s("000020"), ExercicioAtual).aliquota));
    // The unit belongs to another taxpayer: said, and accepted.
    EXPECT_EQ(msgs.textos(), QStringList{s("ATENÇÃO - Este imóvel não pertecente ao contribuinte em questão!")});
    EXPECT_EQ(nomeDoFoco(), s("CboMes"));
}

TEST_F(FrmDamAvulsoTeste, ContribuintePelaPesquisa) {
    abre();
    ScriptMensagens msgs;
    pressiona("CmdNovo");
    QuandoAbrir(QStringLiteral("FrmPesqPessoa"), [](QWidget* p) {
        auto* argumento = p->findChild<QLineEdit*>(QStringLiteral("TxtArgumento"));
        EXPECT_EQ(argumento->text(), QStringLiteral("M"));  // the key typed is its first
        argumento->setText(QStringLiteral("MARIA"));
        p->findChild<QPushButton*>(QStringLiteral("CmdOk"))->click();
    });
    ctl("CboContribuinte")->setFocus();
    Digita(foco(), s("m"));
    EXPECT_EQ(valor("CboContribuinte"), s("000010"));
    EXPECT_EQ(valor("LblNomeContribuinte"), s("MARIA DA SILVA"));
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
}

TEST_F(FrmDamAvulsoTeste, LimparEVoltar) {
    abre();
    ScriptMensagens msgs;
    pressiona("CmdNovo");
    digita("CboContribuinte", s("10"));
    pressiona("CmdLimpa");
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);  // clearing keeps the mode
    EXPECT_EQ(valor("CboContribuinte"), QString());
    EXPECT_TRUE(numero()->isEnabled());
    // Once "&Novo" was pressed the tab "Valores" stays off.
    EXPECT_FALSE(ctl<QTabWidget>("SStabDam")->isTabEnabled(2));
    pressiona("CmdRetorna");  // an empty number: the form closes, no question
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    EXPECT_EQ(menus, (QList<bool>{false, true}));
}

// "&Limpar" after a DAM is saved, or while a stored one is altered, gives the
// alteration up: what is typed afterwards is never written over that DAM
// (whose slip may already be in the taxpayer's hands); Gravar waits for
// "&Novo", and the new DAM takes a number of its own.
TEST_F(FrmDamAvulsoTeste, LimparDesisteDaAlteracaoDoDamMostrado) {
    TestDb::executa(QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao) values "
                                   "('000013', '1', 'JOAO DE SOUZA')"));
    abre();
    ScriptMensagens msgs;
    const QString vencimento = FormataData(QDate::currentDate().addDays(15));
    preencheNovo("1.234,57", 1, vencimento);
    pressiona("CmdGrava");
    ASSERT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    const QString dam = s("00000001");
    ASSERT_EQ(valor("CboCodigo"), dam);
    const QString barra = DaParcela(dam, s("00"), s("StringBarra"));

    const auto confereIntacto = [&] {
        EXPECT_EQ(DoCabecalho(dam, s("Contribuinte")), s("000010"));
        EXPECT_EQ(DoCabecalho(dam, s("Valor")), s("1234.57"));
        EXPECT_EQ(DaParcela(dam, s("00"), s("StringBarra")), barra);
    };
    // Saved, then shown again and altered: Limpar leaves nothing to save.
    for (const char* depois : {"gravado", "alterado"}) {
        SCOPED_TRACE(depois);
        if (QLatin1String(depois) == QLatin1String("alterado")) {
            mostra(dam);
            pressiona("CmdEdita");
            digita("CboContribuinte", s("13"));
        }
        pressiona("CmdLimpa");
        EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
        EXPECT_EQ(valor("CboCodigo"), QString());
        EXPECT_EQ(valor("CboContribuinte"), QString());
        EXPECT_FALSE(ctl("CboContribuinte")->isEnabled());
        // The searches close with their fields: nothing can be picked into them.
        EXPECT_FALSE(ctl("CmdPesqPessoa")->isEnabled());
        EXPECT_FALSE(ctl("CmPesImovel")->isEnabled());
        QTest::mouseClick(ctl<QPushButton>("CmdPesqPessoa"), Qt::LeftButton);
        EXPECT_EQ(Forms::instancia(s("FrmPesqPessoa")), nullptr);
        EXPECT_EQ(valor("CboContribuinte"), QString());
        EXPECT_FALSE(ctl("CboContribuinte")->isEnabled());
        EXPECT_EQ(ligados(), (QStringList{s("CmdNovo"), s("CmdConsulta"), s("CmdRetorna")}));
        ctl<QPushButton>("CmdGrava")->click();
        EXPECT_FALSE(form->GravaDam());
        confereIntacto();
    }

    // The next DAM typed is a new one, under the next number; its taxpayer's
    // search opens with the box.
    pressiona("CmdNovo");
    EXPECT_TRUE(ctl("CmdPesqPessoa")->isEnabled());
    digita("CboContribuinte", s("13"));
    digita("CboCodReceita", s("5"));
    digita("MskDataVencimento", QString(vencimento).remove('/'));
    digita("MskBase_de_Calculo_1", s("500"));
    digita("MskQtde_Base_Calculo1", s("1"));
    pressiona("CmdGrava");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(valor("CboCodigo"), s("00000002"));
    EXPECT_EQ(DoCabecalho(s("00000002"), s("Contribuinte")), s("000013"));
    EXPECT_EQ(DoCabecalho(s("00000002"), s("Valor")), s("500.00"));
    confereIntacto();
}

TEST_F(FrmDamAvulsoTeste, ParcelasGravamODamInteiro) {
    abre();
    ScriptMensagens msgs;
    // A number not stored, then "&Novo": "&Parcelas" saves the whole DAM,
    // never instalments without their header.
    digita("CboCodigo", s("55"));
    pressiona("CmdNovo");
    EXPECT_EQ(valor("CboCodigo"), s("00000055"));
    digita("CboContribuinte", s("10"));
    digita("CboCodReceita", s("5"));
    digita("MskQtd_Parcelas", s("2"));
    digita("MskBase_de_Calculo_1", s("80"));
    digita("MskQtde_Base_Calculo1", s("1"));
    confirmaVencimentos();
    pressiona("CmdGeraParcela");
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(Linhas(s("00000055")), s("0/0/0"));
    EXPECT_EQ(Linhas(s("00000001")), s("1/3/0"));
    EXPECT_EQ(valor("CboCodigo"), s("00000001"));
    EXPECT_TRUE(ctl<QTabWidget>("SStabDam")->isTabEnabled(1));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam p left join TbDam d on d.DAM = p.Dam "
                                   "where d.DAM is null")),
              0);
    // The value of a DAM the form does not know is an error of the caller.
    EXPECT_FALSE(form->CalculaDam(s("00000099")));
    EXPECT_EQ(msgs.ultima(), s("ERRO - DAM 00000099 Não encontrado\nEste DAM não foi calculado corretamente"));
    EXPECT_EQ(msgs.mostradas.last().titulo, s("Calcula DAM"));
    EXPECT_EQ(form->CalculaDam(s("00000001")), d("80"));
}

TEST(VencimentoProposto, HojeAteAs17Horas) {
    const QDate dia(2025, 5, 9);
    EXPECT_EQ(VencimentoProposto(QDateTime(dia, QTime(16, 59, 59))), dia);
    EXPECT_EQ(VencimentoProposto(QDateTime(dia, QTime(17, 0))), dia.addDays(1));
}

}  // namespace
