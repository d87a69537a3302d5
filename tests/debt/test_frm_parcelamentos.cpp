// The agreement form as a clerk uses it, opened over the consultation of
// assessments: the screen loaded for the consultation's taxpayer, the code
// fields and their lookups, the computation with its lowered count, the term
// printed (to PDF through the viewer), the confirmation with its due dates,
// and a confirmation refused half-way that leaves everything as it was.
#include "FormDividaTeste.h"
#include "ParcelamentoTeste.h"

#include "collection/BaixaParcela.h"
#include "core/Chamador.h"
#include "core/Datas.h"
#include "core/EstadosForm.h"
#include "core/FormatoSql.h"
#include "dam/FrmVencimentos.h"
#include "dam_print/ChamadaParcelamento.h"
#include "dam_print/DamPrint.h"
#include "dam_print/FrmConsultaLanc.h"
#include "debt/FrmParcelamentos.h"
#include "support/Digita.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace ParcelamentoTeste;

namespace {

class FrmParcelamentosTeste : public FormDividaTeste {
protected:
    static void SetUpTestSuite() {
        FormDividaTeste::SetUpTestSuite();
        RegistraFormsDamPrint();
        Forms::registra(s("FrmVencimentos"), [] { return new FrmVencimentos; });
    }
    void SetUp() override {
        FormDividaTeste::SetUp();
        Prepara();
    }
    void TearDown() override {
        FormDividaTeste::TearDown();
        if (consulta) {
            ScriptMensagens calado;
            consulta->close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The agreement opened as the consultation of the taxpayer opens it.
    void abreSobreAConsulta(const QString& contribuinte = s("000010"), const QString& imovel = QString()) {
        Entrega::deixaPedido(DialogoParcelamento, ChamadaParcelamento{contribuinte, imovel});
        abre(s("FrmParcelamentos"));
    }
    FrmParcelamentos* parc() const { return qobject_cast<FrmParcelamentos*>(form.data()); }
    QString texto(const char* nome) const { return ValorPrincipal(ctl(nome)); }
    void escreve(const char* nome, const QString& valor) { ctl<QComboBox>(nome)->setEditText(valor); }
    void marca(const QStringList& entradas) {
        QListWidget* l = ctl<QListWidget>("LstReceitas");
        for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(entradas.contains(l->item(i)->text()));
    }
    // The screen of the cases: 001 and 002 over 10/01/2024 to 31/12/2024,
    // posting code 001 (its cash account 01 comes with it), revenue 050.
    void preencheCalculo(const QStringList& receitas = {s("001-IMPOSTO PREDIAL"), s("002-TAXA DE LIXO")}) {
        ctl<QLineEdit>("MskDataFinal")->setText(s("31/12/2024"));
        marca(receitas);
        escreve("CboCodBaixa", s("001"));
        escreve("CboReceita", s("050"));
    }
    // "Ok" of step 2 with the standard text chosen.
    void imprimeTermo(bool detalha = true) {
        escreve("CboTermo", s("01 - TERMO PADRAO"));
        ctl<QCheckBox>("Check1")->setChecked(detalha);
        ctl<QPushButton>("CmdImprimir")->click();
    }
    // The due-date dialog answered with the dates it proposes (kept, as
    // shown, in propostas).
    void confirmaVencimentos() {
        QTimer::singleShot(0, [this] {
            QWidget* d = Forms::instancia(s("FrmVencimentos"));
            ASSERT_TRUE(d) << "o diálogo de vencimentos não abriu";
            propostas.clear();
            for (int i = 0; i < 45; ++i)
                propostas << d->findChild<QLineEdit*>(QStringLiteral("MskVencimento_%1").arg(i))->displayText();
            d->findChild<QPushButton*>(s("CmdGrava"))->click();
        });
    }
    QStringList propostas;

    QPointer<FrmConsultaLanc> consulta;
};

TEST_F(FrmParcelamentosTeste, CalculaImprimeOTermoEConfirma) {
    abreSobreAConsulta();
    // The screen loaded for MARIA.
    QListWidget* lista = ctl<QListWidget>("LstReceitas");
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(0)->text(), s("001-IMPOSTO PREDIAL"));
    EXPECT_EQ(texto("MskDataInicial"), s("10/01/2024"));
    EXPECT_EQ(texto("MskDataFinal"), s("10/01/2025"));
    EXPECT_EQ(texto("MskVctoPrimeiraParcela"), FormataData(QDate::currentDate().addDays(1)));
    EXPECT_EQ(texto("LblValorMininoParcela"), s("10,00"));
    EXPECT_EQ(texto("CboParcelas"), s("01"));
    EXPECT_EQ(ctl<QComboBox>("CboParcelas")->count(), 45);
    EXPECT_EQ(ctl<QComboBox>("CboReceita")->itemText(0), s("050"));
    EXPECT_EQ(ctl<QComboBox>("CboCodBaixa")->count(), 2);  // "PAGAMENTO" is the bank files'
    EXPECT_EQ(ctl<QComboBox>("CboConta")->count(), 1);     // cash accounts only
    EXPECT_EQ(ctl<QComboBox>("CboTermo")->itemText(0), s("01 - TERMO PADRAO"));
    EXPECT_FALSE(ctl<QPushButton>("CmdConfirma")->isEnabled());
    EXPECT_EQ(parc()->qtdParcelasValidas(), 8);
    EXPECT_EQ(Coluna(s("select DescricaoForm from TbFormularios where NomeForm = 'FrmParcelamentos'"), s("DescricaoForm")),
              s("Parcelamento de Débitos"));
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));

    preencheCalculo();
    EXPECT_EQ(texto("LblTipoBaixa"), s("PARCELAMENTO"));
    EXPECT_EQ(texto("CboConta"), s("01"));  // the code's default account
    EXPECT_EQ(texto("LblConta"), s("CAIXA GERAL"));
    EXPECT_EQ(texto("LblReceita"), s("PARCELAMENTO DE DÉBITOS"));
    msgs.limpa();
    escreve("CboParcelas", s("03"));
    // A tax and a fee marked together: warned, and computed all the same.
    EXPECT_EQ(msgs.textos(), QStringList{AvisoNaturezaDiferente().texto.replace('\r', '\n')});
    EXPECT_EQ(msgs.mostradas.value(0).titulo, s("Erro de Operação na Escolha das Receitas"));
    EXPECT_EQ(texto("LblValorDebito"), s("572,00"));
    EXPECT_EQ(texto("LblValorCadaParcela"), s("190,67"));

    // The term, detailed.
    msgs.limpa();
    imprimeTermo();
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_EQ(visualizador.arquivo, s("termodivpessoa.rpt"));
    EXPECT_EQ(visualizador.selecao, SelecaoTermo(Criterios()));
    EXPECT_TRUE(visualizador.erro.isEmpty()) << qPrintable(visualizador.erro);
    const QString pdf = visualizador.linhas.join('\n');
    for (const char* trecho : {"PREFEITURA DE VILA SERENA", "TERMO PADRAO", "000010 - MARIA DA SILVA",
                               "Valor da dívida confessada: R$ 572,00", "confessa a dívida", "00000102 03",
                               "00000103 00"})
        EXPECT_TRUE(pdf.contains(s(trecho))) << trecho << "\n" << qPrintable(pdf);
    // The instalments as the agreement DAM will hold them, the total the debt
    // (the sentence may wrap).
    EXPECT_TRUE(visualizador.linhas.join(' ').contains(
        s("Parcelamento em 03 parcela(s), sendo 02 de R$ 190,67 e a última de R$ 190,66, no total de R$ 572,00")))
        << qPrintable(pdf);
    // Not valid, noticed, of another revenue, or after the period: not in the term.
    for (const char* fora : {"00000101 01", "00000106", "00000104", "00000105", "00000107"})
        EXPECT_FALSE(pdf.contains(s(fora))) << fora;
    EXPECT_TRUE(ctl<QPushButton>("CmdConfirma")->isEnabled());

    // The confirmation: two questions, the due dates, one transaction.
    msgs.limpa();
    msgs.responde({vbYes, vbYes});
    confirmaVencimentos();
    QPointer<QWidget> aberto = form.data();
    ctl<QPushButton>("CmdConfirma")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(msgs.textos(),
              (QStringList{s("O Termo de Confissão de Dívida foi impresso e está ok?\nParcelamento"),
                           s("Após a confirmação os débitos selecionados serão baixados e serão \ncriados novos DAMs "
                             "relativos a este parcelamento\nConfirma esta operação?"),
                           s("Processo concluído")}));
    for (bool t : msgs.transacaoAberta) EXPECT_FALSE(t);
    EXPECT_FALSE(aberto);  // the form closes once confirmed
    EXPECT_EQ(Coluna(s("select concat_ws('|', Aviso, Valor_Aviso, Qtd_Docs, Conta, CodBaixa) as R from TbAvisoBaixa"),
                     s("R")),
              s("0000000001|450.00|8|01|001"));  // what is settled under it
    EXPECT_EQ(ContaLinhas(s("select 1 from TbParcelasDam where Dam_Negociacao = '00000001' and Aviso = '0000000001'")), 4);
    EXPECT_EQ(Coluna(s("select group_concat(concat(Parcela, ' ', Valor) order by Parcela separator ', ') as R from "
                       "TbParcelasDam where Dam = '00000001'"),
                     s("R")),
              s("00 572.00, 01 190.67, 02 190.67, 03 190.66"));
    // The due dates the dialog gave: those it proposed, on working days.
    ASSERT_EQ(propostas.size(), 45);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(Coluna(s("select Vencimento as R from TbParcelasDam where Dam = '00000001' and Parcela = '0%1'").arg(k),
                         s("R")),
                  FormataData(ProximoDiaUtil(*LeData(propostas.at(k - 1)))));
}

// A debt of 816,31 in three: the term confesses 816,31 and states the last
// instalment's cent, and what the agreement DAM asks for adds up to the debt.
TEST_F(FrmParcelamentosTeste, OTermoEOsValoresAPagarSomamADividaConfessada) {
    Cabecalho("00000108", 1, "002");
    Insere({"00000108", "00", "002", "2024-07-10", "S", "244.31"});  // 572,00 + 244,31
    abreSobreAConsulta();
    preencheCalculo();
    escreve("CboParcelas", s("03"));
    EXPECT_EQ(texto("LblValorDebito"), s("816,31"));
    EXPECT_EQ(texto("LblValorCadaParcela"), s("272,10"));

    msgs.limpa();
    imprimeTermo(false);
    ASSERT_EQ(visualizador.aberturas, 1);
    EXPECT_TRUE(visualizador.erro.isEmpty()) << qPrintable(visualizador.erro);
    // The sentence of the instalments may wrap: read as one text.
    const QString pdf = visualizador.linhas.join(' ');
    for (const char* trecho :
         {"Valor da dívida confessada: R$ 816,31",
          "Parcelamento em 03 parcela(s), sendo 02 de R$ 272,10 e a última de R$ 272,11, no total de R$ 816,31"})
        EXPECT_TRUE(pdf.contains(s(trecho))) << trecho << "\n" << qPrintable(pdf);
    EXPECT_FALSE(pdf.contains(s("816,30"))) << qPrintable(pdf);

    msgs.limpa();
    msgs.responde({vbYes, vbYes});
    confirmaVencimentos();
    ctl<QPushButton>("CmdConfirma")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(msgs.ultima(), s("Processo concluído"));
    EXPECT_EQ(Coluna(s("select group_concat(concat(Parcela, ' ', Valor, ' ', APagar) order by Parcela separator ', ') "
                       "as R from TbParcelasDam where Dam = '00000001'"),
                     s("R")),
              s("00 816.31 816.31, 01 272.10 272.10, 02 272.10 272.10, 03 272.11 272.11"));
    EXPECT_EQ(Coluna(s("select sum(APagar) as R from TbParcelasDam where Dam = '00000001' and Parcela <> '00'"), s("R")),
              s("816.31"));
}

TEST_F(FrmParcelamentosTeste, CamposDeCodigoEContagemReduzida) {
    MinimoParcelaUfm = d("200.00");
    abreSobreAConsulta();
    // Digits only, up to the field's length.
    QComboBox* receita = ctl<QComboBox>("CboReceita");
    receita->setFocus();
    Digita(receita, s("0A501"));
    EXPECT_EQ(receita->currentText(), s("050"));
    EXPECT_EQ(texto("LblReceita"), s("PARCELAMENTO DE DÉBITOS"));
    // Codes that do not exist, an account that is not a cash account.
    msgs.limpa();
    escreve("CboReceita", s("999"));
    escreve("CboCodBaixa", s("003"));  // its default account 02 is a bank's
    EXPECT_EQ(msgs.textos(), (QStringList{s("Código inválido!"), s("Esta conta não pode ser utilizada em baixas manuais")}));
    EXPECT_EQ(msgs.mostradas.value(0).estilo & 0x70, int(vbCritical));
    EXPECT_EQ(texto("CboReceita"), QString());
    EXPECT_EQ(texto("CboConta"), QString());
    EXPECT_EQ(texto("LblTipoBaixa"), s("BAIXA BANCARIA"));

    // 522,00 of revenue 001 against a minimum of 200,00: at most 2 instalments.
    msgs.limpa();
    preencheCalculo({s("001-IMPOSTO PREDIAL")});
    escreve("CboParcelas", s("03"));
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
    EXPECT_EQ(texto("CboParcelas"), s("02"));
    EXPECT_EQ(texto("LblValorDebito"), s("522,00"));
    EXPECT_EQ(texto("LblValorCadaParcela"), s("261,00"));
    EXPECT_EQ(parc()->debitos().parcelas.size(), 3);

    // An instalment below the minimum asks; No prints nothing.
    escreve("CboParcelas", s("01"));
    ctl<QLabel>("LblValorCadaParcela")->setText(s("199,99"));
    msgs.limpa();
    msgs.responde({vbNo});
    imprimeTermo(false);
    EXPECT_EQ(msgs.textos(),
              QStringList{s("O valor da parcela é menor que o valor mínimo permitido para a parcela\nContinuar assim mesmo?")});
    EXPECT_EQ(visualizador.aberturas, 0);
    EXPECT_FALSE(ctl<QPushButton>("CmdConfirma")->isEnabled());
    // Printed: the confirmation is offered; a change of the marks takes it back.
    msgs.responde({vbYes});
    imprimeTermo(false);
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_EQ(texto("LblValorCadaParcela"), s("522,00"));
    EXPECT_FALSE(visualizador.linhas.join('\n').contains(s("00000101 00")));  // not detailed
    EXPECT_TRUE(ctl<QPushButton>("CmdConfirma")->isEnabled());
    marca({s("002-TAXA DE LIXO")});
    EXPECT_FALSE(ctl<QPushButton>("CmdConfirma")->isEnabled());
    EXPECT_EQ(texto("CboParcelas"), QString());
    EXPECT_EQ(texto("CboTermo"), QString());
}

TEST_F(FrmParcelamentosTeste, ConfirmacaoRecusadaNoMeioNaoMexeEmNada) {
    abreSobreAConsulta();
    preencheCalculo();
    escreve("CboParcelas", s("01"));
    imprimeTermo();
    ASSERT_TRUE(ctl<QPushButton>("CmdConfirma")->isEnabled());

    // Paid at the cashier after the term was printed.
    TestDb::executa(s("update TbParcelasDam set Aviso = '0000000009', Valor_pago = 50 where Dam = '00000103'"));
    const QString antes = Retrato();
    msgs.limpa();
    msgs.responde({vbYes, vbYes});
    ctl<QPushButton>("CmdConfirma")->click();
    ASSERT_EQ(msgs.mostradas.size(), 3);
    EXPECT_EQ(msgs.mostradas[2].texto,
              TextosBaixa::ParcelaNaoEmAberto(s("00000103"), s("00"), s("0000000009")) +
                  s("\rCalcule o parcelamento e imprima o termo novamente."));
    EXPECT_EQ(msgs.mostradas[2].titulo, s("Parcelamento de Débitos"));
    EXPECT_EQ(Retrato(), antes);
    ASSERT_TRUE(form);
    EXPECT_FALSE(ctl<QPushButton>("CmdConfirma")->isEnabled());
    EXPECT_TRUE(ctl<QPushButton>("CmdImprimir")->isEnabled());

    // A new term without that instalment; then no right in a past exercise.
    imprimeTermo();
    EXPECT_EQ(texto("LblValorDebito"), s("522,00"));
    ExercicioAtual = QString::number(QDate::currentDate().year() - 1);
    msgs.limpa();
    msgs.responde({vbYes, vbYes});
    ctl<QPushButton>("CmdConfirma")->click();
    ASSERT_EQ(msgs.mostradas.size(), 3);
    EXPECT_EQ(msgs.mostradas[2].texto, s("MARIA\rVocê não tem permissão para inclusão nesta tabela."));
    EXPECT_EQ(msgs.mostradas[2].titulo, s("Inclusão de Registro"));
    EXPECT_EQ(Retrato(), antes);

    // "No" to a question changes nothing, the buttons neither.
    EntraComoAdministradora();
    imprimeTermo();
    msgs.limpa();
    msgs.responde({vbYes, vbNo});
    ctl<QPushButton>("CmdConfirma")->click();
    EXPECT_EQ(msgs.mostradas.size(), 2);
    EXPECT_TRUE(ctl<QPushButton>("CmdConfirma")->isEnabled());
    EXPECT_TRUE(ctl<QPushButton>("CmdImprimir")->isEnabled());
    EXPECT_EQ(Retrato(), antes);
}

TEST_F(FrmParcelamentosTeste, AConsultaAbreOParcelamentoESemDebitosEleNaoAparece) {
    consulta = qobject_cast<FrmConsultaLanc*>(Forms::mostra(s("FrmConsultaLanc")));
    ASSERT_TRUE(consulta);
    consulta->findChild<QComboBox*>(s("CboContribuinte"))->setEditText(s("000010"));
    consulta->AtualizaDams();
    QPushButton* parcelar = consulta->findChild<QPushButton*>(s("CmdParcelamento"));
    ASSERT_TRUE(parcelar->isEnabled());
    int receitas = -1;
    bool visivel = false;
    QTimer::singleShot(0, [&] {
        QWidget* f = Forms::instancia(s("FrmParcelamentos"));
        ASSERT_TRUE(f);
        visivel = f->isVisible();
        receitas = f->findChild<QListWidget*>(s("LstReceitas"))->count();
        f->close();
    });
    parcelar->click();
    EXPECT_TRUE(visivel);
    EXPECT_EQ(receitas, 2);

    // A taxpayer without valid instalments: the message, and no form.
    TestDb::executa(s("update TbParcelasDam set ValidoParaPagto = 'N' where Contribuinte = '000011'"));
    msgs.limpa();
    Entrega::deixaPedido(DialogoParcelamento, ChamadaParcelamento{s("000011"), QString()});
    Forms::mostra(s("FrmParcelamentos"), true);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(msgs.textos(), QStringList{s("Não existem débitos para parcelar")});
    EXPECT_FALSE(Forms::instancia(s("FrmParcelamentos")));
}

}  // namespace
