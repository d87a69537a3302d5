// "Imóvel Explorer" driven through its controls: the tree grown one level
// at a time as nodes are clicked or opened, the detail list of each level,
// the print list per level and its prints on the unit chosen, the unit
// register opened on that unit, the wider window and the closing.
#include "ExploradorTeste.h"
#include "FormsDocumentosTeste.h"

#include "core/FormCadastro.h"
#include "core/Globals.h"
#include "dam_print/FrmImpExtrato.h"
#include "dialogs/pesquisas/ChamadorFalso.h"
#include "support/Leituras.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"
#include "support/VisualizadorSimulado.h"
#include "units/DocumentosUnidade.h"
#include "units/FrmExploraImoveis.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using ExploradorTeste::s;

class FrmExploraImoveisTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegistraFormsDocumentos(); }
    void SetUp() override {
        ExploradorTeste::Prepara();
        TestDb::limpa({s("TbDam"), s("TbParcelasDam")});
        EntraComoAdministradora();
        PastaRelatorios = s(QUORVANE_REPORTS_DIR "/");
        RelatorioCarneIptu = s("carne-iptu.rpt");
        ReceitaIptu = s("001");
        ReceitaTrl = s("004");
        ReceitaTcl = s("005");
        ReceitaTip = s("007");
        ReceitaTlp = s("006");
        visualizador = {};
        menus.clear();
        defineHabilitaMenus([this](bool h) { menus << h; });
        form = qobject_cast<FrmExploraImoveis*>(Forms::mostra(s("FrmExploraImoveis")));
        ASSERT_TRUE(form);
        arvore = form->findChild<QTreeWidget*>(s("TreeMenu"));
        lista = form->findChild<QTreeWidget*>(s("ListViewCCI"));
        imprimir = form->findChild<QComboBox*>(s("CboImprimir"));
    }
    void TearDown() override {
        ScriptMensagens calado;
        FechaTudo();
        defineHabilitaMenus({});
    }

    QTreeWidgetItem* no(const char* chave) const {
        QTreeWidgetItem* i = form->item(s(chave));
        EXPECT_TRUE(i) << chave;
        return i;
    }
    // A click on the node as the clerk makes it.
    void clica(const char* chave) {
        QTreeWidgetItem* i = no(chave);
        if (!i) return;
        arvore->scrollToItem(i);
        const QRect r = arvore->visualItemRect(i);
        QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 20, r.center().y()));
    }
    void clicaLinha(int linha) {
        QTreeWidgetItem* i = lista->topLevelItem(linha);
        ASSERT_TRUE(i);
        lista->scrollToItem(i);
        const QRect r = lista->visualItemRect(i);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 20, r.center().y()));
    }
    QStringList filhos(const char* chave) const {
        QStringList r;
        QTreeWidgetItem* i = form->item(s(chave));
        for (int k = 0; i && k < i->childCount(); ++k) r << i->child(k)->data(0, Qt::UserRole).toString();
        return r;
    }
    QStringList itensImprimir() const {
        QStringList r;
        for (int k = 0; k < imprimir->count(); ++k) r << imprimir->itemText(k);
        return r;
    }
    QStringList cabecalhos() const {
        QStringList r;
        for (int c = 0; c < 5; ++c) r << lista->headerItem()->text(c);
        return r;
    }
    QString titulo() const { return form->findChild<QLabel*>(s("Label1"))->text(); }
    QString rotulo(const char* nome) const { return form->findChild<QLabel*>(s(nome))->text(); }
    QPushButton* botao(const char* nome) const { return form->findChild<QPushButton*>(s(nome)); }
    // Picks an entry of the print list and presses "Ok".
    void imprime(const char* entrada) {
        imprimir->setCurrentIndex(imprimir->findText(s(entrada)));
        ASSERT_EQ(imprimir->currentText(), s(entrada));
        botao("CmdImprimir")->click();
    }

    QPointer<FrmExploraImoveis> form;
    QTreeWidget* arvore = nullptr;
    QTreeWidget* lista = nullptr;
    QComboBox* imprimir = nullptr;
    QList<bool> menus;
};

const QStringList ItensUnidade{s("Extrato"), s("Certidão"), s("Carnê IPTU"), s("BCI - Boletim de Cadastro")};

TEST_F(FrmExploraImoveisTeste, ArvoreCresceUmNivelPorVez) {
    ScriptMensagens msgs;
    EXPECT_EQ(form->windowTitle(), s("Imóvel Explorer"));
    EXPECT_EQ(menus, QList<bool>{false});
    EXPECT_TRUE(form->loteEscolhido().isEmpty());
    EXPECT_TRUE(form->unidadeEscolhida().isEmpty());
    // At the start the root and the districts only.
    ASSERT_EQ(arvore->topLevelItemCount(), 1);
    EXPECT_EQ(arvore->topLevelItem(0)->text(0), s("Distritos"));
    EXPECT_TRUE(arvore->topLevelItem(0)->isExpanded());
    EXPECT_EQ(filhos("Root"), (QStringList{s("D|02"), s("D|01")}));
    EXPECT_TRUE(filhos("D|01").isEmpty());
    EXPECT_FALSE(botao("CmdUndImobiliaria")->isEnabled());
    EXPECT_FALSE(imprimir->isEnabled());

    // A district: its neighbourhoods and their list; nothing below them yet.
    clica("D|01");
    EXPECT_EQ(filhos("D|01"), (QStringList{s("B|004"), s("B|005"), s("B|007")}));
    EXPECT_EQ(no("B|005")->text(0), ExploradorTeste::Nome50() + s("   [ JARDIM ]"));
    EXPECT_TRUE(filhos("B|004").isEmpty());
    EXPECT_EQ(titulo(), s("Bairros Existentes no Distrito"));
    EXPECT_EQ(lista->topLevelItemCount(), 3);
    EXPECT_FALSE(imprimir->isEnabled());
    EXPECT_TRUE(itensImprimir().isEmpty());
    // Clicked again: nothing added, nothing said.
    clica("D|01");
    EXPECT_EQ(filhos("D|01").size(), 3);
    // A district without neighbourhoods: no children and an empty list.
    clica("D|02");
    EXPECT_TRUE(filhos("D|02").isEmpty());
    EXPECT_EQ(titulo(), QString());
    EXPECT_EQ(cabecalhos(), (QStringList{{}, {}, {}, {}, {}}));
    EXPECT_EQ(lista->topLevelItemCount(), 0);

    clica("B|004");
    EXPECT_EQ(filhos("B|004"), QStringList{s("Q|01|004|100")});
    EXPECT_TRUE(imprimir->isEnabled());
    EXPECT_EQ(itensImprimir(), (QStringList{s("Tabela de Bairros"), s("Qtd de Imóveis por Bairro")}));
    EXPECT_EQ(titulo(), QString());

    // A block and a street named with 50 characters still open.
    clica("Q|01|004|100");
    EXPECT_EQ(filhos("Q|01|004|100"), (QStringList{s("L|01|004|100|0007"), s("L|01|004|100|0008")}));
    EXPECT_EQ(titulo(), s("Logradouros Existentes na Quadra/Setor"));
    EXPECT_FALSE(imprimir->isEnabled());

    clica("L|01|004|100|0007");
    EXPECT_EQ(filhos("L|01|004|100|0007"), (QStringList{s("T|00010"), s("T|00011")}));
    EXPECT_EQ(itensImprimir(), (QStringList{s("Tabela de Logradouros"), s("Qtd de Imóveis por Logradouro")}));
    EXPECT_EQ(titulo(), s("Lotes Existentes no Logradouro"));
    EXPECT_EQ(cabecalhos(), (QStringList{s("Lote"), s("Área m2"), s("Área Ed.Total"), s("Numero"), s("Código")}));
    // The listings of a street start nothing.
    imprime("Tabela de Logradouros");
    EXPECT_EQ(visualizador.aberturas, 0);

    clica("T|00010");
    EXPECT_EQ(filhos("T|00010"), (QStringList{s("U|000101"), s("U|000102"), s("U|000103")}));
    EXPECT_EQ(no("U|000101")->data(0, Qt::UserRole + 1).toString(), s("Casa"));
    EXPECT_EQ(no("T|00010")->data(0, Qt::UserRole + 1).toString(), s("Edificado"));
    EXPECT_EQ(form->loteEscolhido(), s("00010"));
    EXPECT_EQ(rotulo("lblLote"), s("00010"));
    EXPECT_EQ(itensImprimir(), ItensUnidade);
    EXPECT_EQ(titulo(), s("Unidades Imobiliárias Existentes no Lote"));
    EXPECT_EQ(lista->topLevelItemCount(), 3);

    // A node opened by its arrow grows its children without a click.
    no("Q|01|004|100")->child(1)->setExpanded(true);
    EXPECT_EQ(filhos("L|01|004|100|0008"), QStringList{s("T|00012")});
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
}

TEST_F(FrmExploraImoveisTeste, ImpressosAgemNaUnidadeEscolhida) {
    // Unit 000101 has IPTU in 2019 and 2021; 000103, the lot's last unit, too.
    TestDb::executa({s("insert into TbDam (DAM, Contribuinte, Imovel, Exercicio, Receita, Qtd_Parcelas, Valor) values "
                       "('00000001','000001','000101','2019','001',1,100), ('00000002','000001','000101','2021','001',1,"
                       "120), ('00000003','000002','000103','2021','001',1,90)"),
                     s("insert into TbParcelasDam (Dam, Parcela, Contribuinte, Imovel, Exercicio, Receita, Valor, "
                       "Vencimento, ValidoParaPagto) values ('00000001','00','000001','000101','2019','001',100,"
                       "'2019-03-10','S'), ('00000002','00','000001','000101','2021','001',120,'2021-03-10','S'), "
                       "('00000003','00','000002','000103','2021','001',90,'2021-03-10','S')")});
    ScriptMensagens msgs;
    botao("Command1")->click();  // the list comes into view
    clica("D|01");
    clica("B|004");
    clica("Q|01|004|100");
    clica("L|01|004|100|0007");
    clica("T|00010");

    // A lot clicked, no unit chosen: the unit documents ask for one.
    imprime("Carnê IPTU");
    EXPECT_EQ(msgs.ultima(), s("Escolha a unidade imobiliária na árvore ou na lista de unidades do lote."));
    EXPECT_EQ(visualizador.aberturas, 0);
    // The bulletin is the lot's.
    imprime("BCI - Boletim de Cadastro");
    EXPECT_EQ(visualizador.aberturas, 1);
    EXPECT_EQ(visualizador.arquivo, s("bci_padrao.rpt"));
    EXPECT_EQ(visualizador.selecao, s("{TbLote.Lote}='00010'"));
    EXPECT_TRUE(visualizador.linhas.join('\n').contains(s("CCI: 000103")));
    imprime("Certidão");
    EXPECT_EQ(visualizador.arquivo, s("certidao-cadastro.rpt"));
    EXPECT_EQ(visualizador.selecao, s("{TbLote.Lote}='00010'"));

    // The first row of the units list, not the last unit loaded.
    clicaLinha(0);
    EXPECT_TRUE(botao("CmdUndImobiliaria")->isEnabled());
    EXPECT_EQ(form->unidadeEscolhida(), s("000101"));
    imprime("Carnê IPTU");
    EXPECT_EQ(visualizador.arquivo, s("carne-iptu.rpt"));
    EXPECT_EQ(visualizador.selecao, FormulaCarne(s("000101"), s("2021")));
    EXPECT_TRUE(visualizador.linhas.join('\n').contains(s("00000002"))) << qPrintable(visualizador.erro);

    // A unit without instalments.
    clica("U|000102");
    EXPECT_EQ(itensImprimir(), ItensUnidade);
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    msgs.limpa();
    const int vistos = visualizador.aberturas;
    imprime("Carnê IPTU");
    EXPECT_EQ(msgs.ultima(), s("Não existe IPTU lançado para este imóvel em nenhum exercício"));
    EXPECT_EQ(msgs.mostradas.last().icone(), int(vbCritical));
    EXPECT_EQ(visualizador.aberturas, vistos);

    // The statement dialog reads the unit clicked from lblcci.
    QString codigo;
    QTimer::singleShot(0, [&] {
        auto* extrato = qobject_cast<FrmImpExtrato*>(Forms::instancia(s("FrmImpExtrato")));
        ASSERT_TRUE(extrato);
        codigo = extrato->codigoExtrato();
        extrato->close();
    });
    imprime("Extrato");
    EXPECT_EQ(codigo, s("000102"));
    EXPECT_EQ(rotulo("lblcci"), s("000102"));

    // A click on another node forgets the unit chosen.
    clica("T|00011");
    EXPECT_FALSE(botao("CmdUndImobiliaria")->isEnabled());
    EXPECT_EQ(form->unidadeEscolhida(), QString());
    EXPECT_TRUE(filhos("T|00011").isEmpty());
    // Rows of a list that are not units choose nothing.
    clica("L|01|004|100|0007");
    clicaLinha(0);
    EXPECT_FALSE(botao("CmdUndImobiliaria")->isEnabled());
}

TEST_F(FrmExploraImoveisTeste, UnidadeAbreOCadastroNaUnidadeClicada) {
    ScriptMensagens msgs;
    clica("D|01");
    clica("B|005");
    clica("Q|01|005|100");
    clica("L|01|005|100|0007");
    clica("T|00020");
    clica("U|000201");
    EXPECT_EQ(form->loteEscolhido(), s("00020"));
    ASSERT_TRUE(botao("CmdUndImobiliaria")->isEnabled());
    QString codigo, loteMostrado;
    bool externo = false;
    QTimer::singleShot(0, [&] {
        auto* cadastro = qobject_cast<FormCadastro*>(Forms::instancia(s("FrmTbImovel")));
        ASSERT_TRUE(cadastro);
        codigo = cadastro->caixaCodigo()->currentText();
        loteMostrado = cadastro->findChild<QLabel*>(s("LblLoteAtual"))->text();
        cadastro->findChild<QPushButton*>(s("CmdRetorna"))->click();  // closes at once
        externo = !cadastro->isVisible();
        if (cadastro->isVisible()) cadastro->close();
    });
    botao("CmdUndImobiliaria")->click();
    EXPECT_EQ(codigo, s("000201"));
    EXPECT_EQ(loteMostrado, s("00020"));
    EXPECT_TRUE(externo);
    EXPECT_EQ(menus.last(), false);  // still held by the explorer

    // The wider window shows the list; the narrower one hides it.
    const int estreita = form->width();
    botao("Command1")->click();
    EXPECT_EQ(botao("Command1")->text(), s("<<"));
    EXPECT_TRUE(lista->isVisible());
    EXPECT_GT(form->width(), estreita);
    botao("Command1")->click();
    EXPECT_EQ(botao("Command1")->text(), s(">>"));
    EXPECT_FALSE(lista->isVisible());

    botao("cmdSair")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(menus.last(), true);
}

}  // namespace
