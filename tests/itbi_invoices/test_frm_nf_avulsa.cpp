// The stand-alone invoice form as a clerk uses it: a new invoice typed with
// several items in the grid, saved with its ISS and DAM and printed; an
// invoice loaded, altered and printed again; the refusals of the save (none
// of which draws a number), of the item editor and of printing; a declined
// deletion that deletes nothing.
#include "NotaTeste.h"
#include "core/Grade.h"

#include "dam/DamNotaAvulsa.h"
#include "itbi_invoices/NotaAvulsa.h"
#include "support/Digita.h"

#include <QTableView>

using namespace NotaTeste;

namespace {

class FrmNfAvulsaTeste : public FormNota {
protected:
    QTableView* grade() const { return ctl<QTableView>("MsfgItens"); }
    QLineEdit* editor() const { return ctl<QLineEdit>("Text1"); }
    QString celula(int linha, int coluna) const { return grade()->model()->index(linha, coluna).data().toString(); }
    int linhasGrade() const { return grade()->model()->rowCount(); }

    // Opens the editor on the grid's current cell with Enter, types the text
    // over what it offers and commits it with Enter.
    void celulaDigitada(const QString& texto) {
        grade()->setFocus();
        Tecla(grade(), Qt::Key_Return);
        ASSERT_TRUE(editor()->isVisible());
        editor()->selectAll();
        Digita(editor(), texto);
        Tecla(editor(), Qt::Key_Return);
    }
    void item(const char* descricao, const char* qtd, const char* unitario) {
        grade()->setCurrentIndex(grade()->model()->index(linhasGrade() - 1, 1));
        celulaDigitada(s(descricao));
        celulaDigitada(s(qtd));
        celulaDigitada(s(unitario));
    }

    // A new invoice of provider 10 for taker 1.
    void novaDoPrestador() {
        clica("CmdNovo");
        digita("CboContribuinte", s("10"));
        digita("CboTomador", s("1"));
    }
    // The same at 5 %, with two items.
    void preencheNova() {
        novaDoPrestador();
        digita("MskAliquota", s("5,00"));
        item("manutenção de veículo", "2", "50");
        item("pintura", "1", "1500");
        digita("mskVlINSS", s("11,00"));
        digita("mskVlIRRF", s("15,00"));
    }
    QString contador() const { return Um(s("select NfAvulsa from TbCodigos")); }
};

TEST_F(FrmNfAvulsaTeste, AbreNavegando) {
    abre("FrmNfAvulsa");
    EXPECT_EQ(form->windowTitle(), s("Nota Fiscal de Serviços Avulsa"));
    EXPECT_EQ(modo(), ModoEdicao::Nenhum);
    EXPECT_EQ(ligados(), (QStringList{s("CmdNovo"), s("CmdConsulta"), s("CmdRetorna")}));
    EXPECT_TRUE(ctl("cboCodigo")->isEnabled());
    EXPECT_FALSE(ctl("CboContribuinte")->isEnabled());
    EXPECT_FALSE(GradeHabilitada(ctl<QTableView>("MsfgItens")));
    // No bank registered: the three usual codes.
    QComboBox* bancos = ctl<QComboBox>("CboNumero_Banco");
    ASSERT_EQ(bancos->count(), 3);
    EXPECT_EQ(bancos->itemText(0), s("001"));
    EXPECT_EQ(ctl<QComboBox>("CboTomador")->itemText(0), s("000002"));
    EXPECT_EQ(celula(0, 0), s(">*"));
    EXPECT_LE(form->minimumSizeHint().width(), 1366);
    EXPECT_LE(form->minimumSizeHint().height(), 690);
}

TEST_F(FrmNfAvulsaTeste, NovaComVariosItensIssDamEImpressao) {
    abre("FrmNfAvulsa");
    ScriptMensagens msgs;
    preencheNova();
    EXPECT_EQ(modo(), ModoEdicao::Inclusao);
    EXPECT_EQ(valor("LblNomeContribuinte"), s("OFICINA BOA VISTA LTDA"));
    EXPECT_EQ(valor("LblTomadorServicos"), s("PREFEITURA DE VILA SERENA"));
    EXPECT_EQ(valor("CboMes"), Mes());
    EXPECT_EQ(valor("MskEmissao"), Hoje());
    // The grid: two items and the append row; a new item's quantity starts at 1.
    ASSERT_EQ(linhasGrade(), 3);
    EXPECT_EQ(celula(0, 0), s("1"));
    EXPECT_EQ(celula(0, 1), s("MANUTENÇÃO DE VEÍCULO"));
    EXPECT_EQ(celula(0, 4), s("100,00"));
    EXPECT_EQ(celula(1, 3), s("1.500,00"));
    EXPECT_EQ(celula(1, 4), s("1.500,00"));
    EXPECT_EQ(celula(2, 0), s(">*"));
    EXPECT_EQ(valor("LblValorTotalNf"), s("1.600,00"));
    EXPECT_EQ(valor("LblBaseCalculo"), s("1.600,00"));
    EXPECT_EQ(valor("LblValorImposto"), s("80,00"));
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    // Saved with its items and DAM, then printed.
    EXPECT_EQ(Itens(s("00001")), (QStringList{s("1 MANUTENÇÃO DE VEÍCULO 2 50.00 100.00"),
                                            s("2 PINTURA 1 1500.00 1500.00")}));
    EXPECT_EQ(Um(s("select concat(Contribuinte, ' ', Tomador, ' ', Dam, ' ', ValorImposto) from TbNfAvulsa")),
              s("000010 000001 00000001 80.00"));
    EXPECT_EQ(LinhasDam(s("00000001")), s("1/1/3"));
    EXPECT_EQ(Um(s("select Valor from TbParcelasDam")), s("126.00"));  // 80 + 11 + 15 + 20
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_EQ(visualizador.chamador, s("FrmNfAvulsa"));
    const QString pdf = visualizador.linhas.join('\n');
    EXPECT_TRUE(pdf.contains(s("NOTA FISCAL DE SERVIÇOS AVULSA"))) << qPrintable(pdf);
    EXPECT_TRUE(pdf.contains(s("PREFEITURA MUNICIPAL DE VILA SERENA")));
    EXPECT_TRUE(pdf.contains(s("OFICINA BOA VISTA LTDA")));
    EXPECT_TRUE(pdf.contains(s("PINTURA")));
    EXPECT_TRUE(pdf.contains(s("1.500,00")));
    EXPECT_TRUE(pdf.contains(s("DAM: 00000001")));
    // Back to browsing, the new number first in the list.
    EXPECT_EQ(modo(), ModoEdicao::Nenhum);
    EXPECT_EQ(ligados(), (QStringList{s("CmdNovo"), s("CmdConsulta"), s("CmdRetorna")}));
    EXPECT_EQ(valor("cboCodigo"), QString());
    EXPECT_EQ(ctl<QComboBox>("cboCodigo")->itemText(0), s("00001"));
    EXPECT_EQ(linhasGrade(), 1);
}

TEST_F(FrmNfAvulsaTeste, CarregaAlteraEImprimeDeNovo) {
    NotaAvulsa n;
    n.contribuinte = s("000010");
    n.tomador = s("000002");
    n.nomeTomador = s("ANA PEREIRA");
    n.emissao = QDate::currentDate();
    n.validade = QDate::currentDate().addDays(30);
    n.aliquota = d("2");
    n.mesRef = Mes();
    n.anoRef = Ano();
    n.itens = {{1, s("AULA"), 4, d("25"), d("100")}, {2, s("APOSTILA"), 1, d("20"), d("20")},
               {3, s("TRANSPORTE"), 1, d("30"), d("30")}};
    const ResultadoNota gravada = GravaNotaAvulsa(n, ModoEdicao::Inclusao);
    ASSERT_TRUE(gravada.sucesso);
    abre("FrmNfAvulsa");
    ScriptMensagens msgs;
    ctl("cboCodigo")->setFocus();
    Digita(ctl("cboCodigo"), s("1"));
    Tecla(ctl("cboCodigo"), Qt::Key_Tab);
    EXPECT_EQ(modo(), ModoEdicao::Alteracao);
    EXPECT_EQ(valor("cboCodigo"), s("00001"));
    EXPECT_EQ(valor("CboDam"), gravada.dam);
    EXPECT_EQ(valor("LblTomadorServicos"), s("ANA PEREIRA"));
    EXPECT_EQ(valor("LblValorImposto"), s("3,00"));
    EXPECT_EQ(valor("mskVlINSS"), s("0,00"));
    EXPECT_FALSE(ctl("MskEmissao")->isEnabled());
    EXPECT_FALSE(ctl("cboCodigo")->isEnabled());
    ASSERT_EQ(linhasGrade(), 4);
    clica("CmdEdita");
    EXPECT_TRUE(ctl("MskAliquota")->isEnabled());
    EXPECT_FALSE(ctl("CboDam")->isEnabled());
    // The second item removed; a new one added at the end gets position 3,
    // the number the third item holds: the save numbers them 1..n.
    grade()->setFocus();
    grade()->setCurrentIndex(grade()->model()->index(1, 1));
    Tecla(grade(), Qt::Key_Delete);
    ASSERT_EQ(linhasGrade(), 3);
    EXPECT_EQ(celula(1, 0), s("3"));
    item("material", "2", "10");
    EXPECT_EQ(celula(2, 0), s("3"));
    digita("MskAliquota", s("4,00"));
    EXPECT_EQ(valor("LblValorImposto"), s("6,00"));  // 4 % of 150
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(Itens(s("00001")), (QStringList{s("1 AULA 4 25.00 100.00"), s("2 TRANSPORTE 1 30.00 30.00"),
                                            s("3 MATERIAL 2 10.00 20.00")}));
    // The unpaid DAM issued again under its number; the invoice printed again.
    EXPECT_EQ(LinhasDam(gravada.dam), s("1/1/3"));
    EXPECT_EQ(Um(s("select count(*) from TbDam")), s("1"));
    EXPECT_EQ(Um(s("select Valor from TbDam")), s("6.00"));
    EXPECT_EQ(Um(s("select Usuario_Alteracao from TbNfAvulsa")), s("001"));
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_TRUE(visualizador.linhas.join('\n').contains(s("MATERIAL")));
}

// Each refusal leaves the invoice on screen, in its mode, and draws no number.
TEST_F(FrmNfAvulsaTeste, RecusasNaoGastamNumero) {
    abre("FrmNfAvulsa");
    ScriptMensagens msgs;
    novaDoPrestador();
    clica("CmdGrava");
    EXPECT_EQ(msgs.ultima(), TextosNota::SemItens());
    EXPECT_EQ(msgs.mostradas.last().icone(), vbCritical);
    EXPECT_EQ(nomeDoFoco(), s("MsfgItens"));
    item("consulta", "1", "100");
    digita("MskValorReducaoBase", s("150,00"));
    clica("CmdGrava");
    EXPECT_EQ(msgs.ultima(), TextosNota::ReducaoAcimaDoTotal());
    EXPECT_EQ(nomeDoFoco(), s("MskValorReducaoBase"));
    digita("MskValorReducaoBase", s("20,00"));
    clica("CmdGrava");
    EXPECT_EQ(msgs.ultima(), TextosNota::SemDescricaoReducao());
    EXPECT_EQ(msgs.mostradas.last().icone(), vbInformation);
    EXPECT_EQ(nomeDoFoco(), s("TxtReducaoBase"));
    digita("MskValidade", s("01011990"));
    clica("CmdGrava");
    EXPECT_EQ(msgs.ultima(), TextosNota::ValidadeIncorreta());
    EXPECT_EQ(modo(), ModoEdicao::Inclusao);
    EXPECT_EQ(contador(), QString());
    EXPECT_EQ(Um(s("select count(*) from TbNfAvulsa")), s("0"));
    // Corrected, it takes the first number.
    digita("MskValidade", QDate::currentDate().addDays(10).toString(s("ddMMyyyy")));
    digita("TxtReducaoBase", s("material"));
    msgs.limpa();
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    EXPECT_EQ(Um(s("select concat(NumeroNF, ' ', Reducao, ' ', ValorImposto) from TbNfAvulsa")),
              s("00001 20.00 2.40"));  // 3 % (the rate left empty) of 80
}

// Typed straight on the grid, as a keyboard types: the first key opens the
// cell's editor holding that key (upper-cased), the caret after it, and every
// key after it follows; Enter commits and moves on to the next cell.
TEST_F(FrmNfAvulsaTeste, ItensDigitadosDiretoNaGrade) {
    abre("FrmNfAvulsa");
    ScriptMensagens msgs;
    novaDoPrestador();
    digita("MskAliquota", s("5,00"));
    grade()->setFocus();
    grade()->setCurrentIndex(grade()->model()->index(0, 1));
    DigitaNoFoco(s("consultoria fiscal\n"));
    EXPECT_EQ(celula(0, 1), s("CONSULTORIA FISCAL"));
    EXPECT_EQ(celula(0, 2), s("1"));  // a new invoice's item starts at 1
    DigitaNoFoco(s("3\n"));
    DigitaNoFoco(s("50\n"));
    EXPECT_EQ(celula(0, 2), s("3"));
    EXPECT_EQ(celula(0, 3), s("50,00"));
    EXPECT_EQ(celula(0, 4), s("150,00"));
    EXPECT_EQ(valor("LblValorTotalNf"), s("150,00"));
    EXPECT_EQ(valor("LblValorImposto"), s("7,50"));
    // The second item, typed on the append row the first one left current.
    EXPECT_EQ(grade()->currentIndex(), grade()->model()->index(1, 1));
    DigitaNoFoco(s("'parecer'\n"));
    EXPECT_EQ(celula(1, 1), s(" PARECER "));  // quote marks become blanks
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
}

TEST_F(FrmNfAvulsaTeste, EditorDeItensRecusaValoresTrocados) {
    abre("FrmNfAvulsa");
    ScriptMensagens msgs;
    clica("CmdNovo");
    grade()->setCurrentIndex(grade()->model()->index(0, 1));
    celulaDigitada(s("123"));
    EXPECT_EQ(msgs.ultima(), s("Informe uma descrição válida"));
    EXPECT_TRUE(editor()->isVisible());
    Tecla(editor(), Qt::Key_Escape);
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(celula(0, 1), QString());
    grade()->setCurrentIndex(grade()->model()->index(0, 2));
    celulaDigitada(s("abc"));
    EXPECT_EQ(msgs.ultima(), s("Informe um valor válido ! "));
    EXPECT_EQ(msgs.mostradas.last().titulo, s("Valor Incorreto"));
    editor()->selectAll();
    Digita(editor(), s("2,7"));
    Tecla(editor(), Qt::Key_Return);
    EXPECT_EQ(celula(0, 2), s("2"));
    // Delete on the append row only beeps.
    grade()->setCurrentIndex(grade()->model()->index(linhasGrade() - 1, 1));
    Tecla(grade(), Qt::Key_Delete);
    EXPECT_EQ(linhasGrade(), 2);
}

TEST_F(FrmNfAvulsaTeste, ExclusaoRecusadaNaoApagaNada) {
    NotaAvulsa n;
    n.contribuinte = s("000010");
    n.tomador = s("000001");
    n.emissao = n.validade = QDate::currentDate();
    n.aliquota = d("5");
    n.mesRef = Mes();  // as the form fills it for a new invoice
    n.anoRef = Ano();
    n.itens = {{1, s("AULA"), 1, d("100"), d("100")}};
    const ResultadoNota gravada = GravaNotaAvulsa(n, ModoEdicao::Inclusao);
    ASSERT_TRUE(gravada.sucesso) << qPrintable(gravada.mensagem);
    abre("FrmNfAvulsa");
    ScriptMensagens msgs;
    digita("cboCodigo", s("1"));
    msgs.responde({vbNo});
    clica("CmdExclui");
    EXPECT_EQ(msgs.ultima(), s("Confirma a exclusão?"));
    EXPECT_EQ(Um(s("select count(*) from TbNfAvulsa")), s("1"));
    EXPECT_EQ(Itens(s("00001")).size(), 1);
    EXPECT_EQ(LinhasDam(gravada.dam), s("1/1/3"));
    EXPECT_EQ(valor("cboCodigo"), s("00001"));
    EXPECT_EQ(modo(), ModoEdicao::Alteracao);
    // Answered Yes, the invoice, its items and its unpaid DAM go.
    msgs.responde({vbYes});
    clica("CmdExclui");
    EXPECT_EQ(Um(s("select count(*) from TbNfAvulsa")), s("0"));
    EXPECT_EQ(Itens(s("00001")).size(), 0);
    EXPECT_EQ(LinhasDam(gravada.dam), s("0/0/0"));
    EXPECT_EQ(visualizador.aberturas, 0);
}

TEST_F(FrmNfAvulsaTeste, ImpressoesSemRelatorioOuSemDam) {
    NotaAvulsa n;
    n.contribuinte = s("000010");
    n.tomador = s("000001");
    n.emissao = n.validade = QDate::currentDate();
    n.itens = {{1, s("AULA"), 1, d("100"), d("100")}};
    ASSERT_TRUE(GravaNotaAvulsa(n, ModoEdicao::Inclusao).sucesso);  // no rate: no DAM
    abre("FrmNfAvulsa");
    ScriptMensagens msgs;
    digita("cboCodigo", s("1"));
    clica("CmdImpDam");
    EXPECT_EQ(msgs.ultima(), s("Não existe DAM a imprimir"));
    TestDb::executa(s("update TbEmpresa set RptNfAvulsa = 'naoexiste.rpt'"));
    clica("CmdPrint");
    EXPECT_TRUE(msgs.ultima().contains(s("naoexiste.rpt"))) << qPrintable(msgs.ultima());
    EXPECT_TRUE(ctl("CmdPrint")->isEnabled());
    TestDb::executa(s("update TbEmpresa set RptNfAvulsa = ''"));
    clica("CmdPrint");
    EXPECT_EQ(msgs.ultima(),
              s("Informe o nome do relatório de NF Avulsa na configuração do sistema (parâmetros)"));
    EXPECT_EQ(visualizador.aberturas, 0);
}

}  // namespace
