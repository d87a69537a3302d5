// The five registers of the activity classification driven as a clerk does:
// codes typed and completed, the warning before a new code, the values and
// their push one level down, and the subclass placed level by level under
// the coding rule.
#include "core/Conexao.h"
#include "core/FormCadastro.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "licences/Licences.h"
#include "support/Digita.h"
#include "support/Leituras.h"
#include "support/PesquisaSimulada.h"
#include "support/ScriptMensagens.h"
#include "support/Sessao.h"
#include "support/TesteFormCadastro.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The exact text the forms show before a code not yet stored is written; tests compare it whole,
// so any change to the message on the forms must be mirrored here.
const QString AvisoCnae = QStringLiteral(
    "ATENÇÃO - A Codificação CNAE-Fiscal só deve ser atualizada\n"
    "pelos grupos formados pelo CONCLA/IBGE. A criação de códigos independentes irá atrapalhar\n"
    "a padronização e troca de informações entre os municípios e estados brasileiros.");

// Fixture over TesteFormCadastro: each test opens a form on the same small tree of sections,
// divisions, groups, classes and subclasses, and drives it through the lookups and the guarded
// click defined below.
class FormCnaeTeste : public TesteFormCadastro {
protected:
    // Runs once per suite, before any test: the licence forms and the simulated search must be
    // registered before abreForm can open a form by name.
    static void SetUpTestSuite() {
        RegistraFormsLicences();
        RegistraPesquisaSimulada();
    }
    void SetUp() override {
        // TbAlcada is cleared with the CNAE tables so a permission row inserted by one test cannot
        // deny rights in the next.
        TestDb::limpa({QStringLiteral("TbCnae_Secao"), QStringLiteral("TbCnae_Divisao"), QStringLiteral("TbCnae_Grupo"),
                       QStringLiteral("TbCnae_Classe"), QStringLiteral("TbCnae"), QStringLiteral("TbLC116"),
                       QStringLiteral("TbAlcada")});
        // Tests count against these rows: three subclasses all start with Valor1, Valor2 and
        // Valor3 at 1, two under class 01113 and one under 01121; group 011 has only Valor3
        // nonzero; section Z has no subclass yet.
        TestDb::executa(
            {QStringLiteral("insert into TbCnae_Secao values ('A','AGRICULTURA'), ('B','PESCA'), ('Z','AUTONOMOS')"),
             QStringLiteral("insert into TbCnae_Divisao values ('01','AGRICULTURA'), ('05','PESCA'), ('07','AQUICULTURA'),"
                            " ('10','EXTRACAO')"),
             QStringLiteral("insert into TbCnae_Grupo (Grupo, Descricao, Valor1, Valor2, Valor3, DMS) values "
                            "('011','LAVOURAS', 0, 0, 2, '0'), ('012','HORTICULTURA', 0, 0, 0, '0')"),
             QStringLiteral("insert into TbCnae_Classe (Classe, Descricao, Valor1, Valor2, Valor3, DMS, CodCTM, CodLC116) "
                            "values ('01113','Cultivo de cereais', 0, 0, 0, '0', NULL, NULL),"
                            " ('01121','Cultivo de algodao', 0, 0, 0, '0', NULL, NULL)"),
             QStringLiteral("insert into TbCnae (Codigo_Cnae, Descricao, Secao, Divisao, Grupo, Classe, Valor1, Valor2, "
                            "Valor3, DMS) values ('0111301','CULTIVO DE ARROZ','A','01','011','01113', 1, 1, 1, '0'),"
                            " ('0111302','CULTIVO DE MILHO','A','01','011','01113', 1, 1, 1, '0'),"
                            " ('0112101','CULTIVO DE ALGODAO','A','01','011','01121', 1, 1, 1, '0')"),
             QStringLiteral("insert into TbLC116 (Codigo, Descricao) values ('0007','SERVICO'), ('0702','OBRA')")});
        EntraComoAdministradora();
        // Clearing the search recorder after login makes every count of search openings start from
        // zero.
        pesquisa = {};
        registraMenus();
    }

    // Shorthands over ctl for the two widget kinds the tests look up most often by object name.
    QLineEdit* caixa(const char* nome) const { return ctl<QLineEdit>(nome); }
    QComboBox* combo(const char* nome) const { return ctl<QComboBox>(nome); }
    // The ASSERT fails with the button's name when it is missing or disabled, and returns from
    // clica only, so the calling test goes on. Focus is moved to the button first, so the box that
    // had focus loses it before the click, as it would when a clerk clicks.
    void clica(const char* nome) {
        QPushButton* b = botao(nome);
        ASSERT_TRUE(b && b->isEnabled()) << nome;
        b->setFocus();
        b->click();
    }
    // The code typed and left: the record shown, or Novo offered.
    void carrega(const QString& cod) {
        // A disabled code box means a record is being edited or added; CmdRetorna brings the form
        // back to browsing so a new code can be typed.
        if (!codigo()->isEnabled()) clica("CmdRetorna");
        ASSERT_TRUE(codigo()->isEnabled());
        // Clearing first keeps the new code from being joined to the text of the previous one.
        codigo()->clearEditText();
        sai(codigo(), cod);
    }
    // Keeps the order the form loaded, so comparisons also check ordering, such as the divisions
    // listed from the highest code down.
    static QStringList itens(const QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
};

TEST_F(FormCnaeTeste, SecaoEDivisaoComCodigosDigitadosEAvisoAntesDeCodigoNovo) {
    ScriptMensagens msgs;
    abreForm(QStringLiteral("FrmTbCnaeSecao"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Seções CNAE"));
    navegando();
    // A lower-case letter arrives as the capital, and loads the section.
    carrega(QStringLiteral("b"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("B"));
    EXPECT_EQ(caixa("TxtDescricao")->text(), QStringLiteral("PESCA"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);

    // A new section: the title in capitals, a quote mark a blank; the warning
    // is asked every time, and No writes nothing and keeps the typing.
    carrega(QStringLiteral("c"));
    // Focus on Novo is how the test sees that a code not yet stored was typed.
    EXPECT_EQ(foco(), botao("CmdNovo"));
    clica("CmdNovo");
    Digita(caixa("TxtDescricao"), QStringLiteral("indústria d'água"));
    // Answers the next message box with No; the one message shown must be the new-code warning
    // itself, with a question icon and the form's title.
    msgs.responde({vbNo});
    clica("CmdGrava");
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.ultima(), AvisoCnae);
    EXPECT_EQ(msgs.mostradas[0].icone(), vbQuestion);
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Tabela de Seções CNAE"));
    // After No the form stays in Inclusao with the text kept, so Grava can be pressed again
    // without retyping.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    // Letters are upper-cased, accented ones too, and the apostrophe became a space: "indústria
    // d'água" gives "INDÚSTRIA D ÁGUA".
    EXPECT_EQ(caixa("TxtDescricao")->text(), QStringLiteral("INDÚSTRIA D ÁGUA"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae_Secao where Secao = 'C'")), 0);
    msgs.limpa();
    msgs.responde({vbYes});
    clica("CmdGrava");
    // After Yes only the warning was shown, so a successful write adds no message of its own.
    EXPECT_EQ(msgs.textos().size(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("select Descricao from TbCnae_Secao where Secao = 'C'"), QStringLiteral("Descricao")),
              QStringLiteral("INDÚSTRIA D ÁGUA"));
    navegando();

    // An alteration asks nothing; a deletion asks once, through the writer.
    msgs.limpa();
    carrega(QStringLiteral("C"));
    clica("CmdEdita");
    caixa("TxtDescricao")->setText(QStringLiteral("INDUSTRIA"));
    clica("CmdGrava");
    // Altering a stored section shows no message at all, not even the new-code warning.
    EXPECT_EQ(msgs.textos(), QStringList());
    carrega(QStringLiteral("C"));
    msgs.responde({vbYes});
    clica("CmdExclui");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae_Secao where Secao = 'C'")), 0);

    // Novo without a code: the code is asked for, and the form is browsing again.
    msgs.limpa();
    // The code box is empty here after the deletion, so Novo is pressed with no code.
    clica("CmdNovo");
    Digita(caixa("TxtDescricao"), QStringLiteral("SEM CODIGO"));
    clica("CmdGrava");
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.mostradas[0].texto, QStringLiteral("Informe um código para esta seção"));
    EXPECT_EQ(msgs.mostradas[0].icone(), vbInformation);
    EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Tabela de Seções CNAE"));
    // A missing code ends in Nenhum mode with the code box enabled and focused, not back in
    // Inclusao.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    EXPECT_TRUE(codigo()->isEnabled());
    EXPECT_EQ(foco(), codigo());
    form->close();

    abreForm(QStringLiteral("FrmTbCnaeDivisao"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Divisões CNAE"));
    EXPECT_EQ(itens(codigo()), (QStringList{"10", "07", "05", "01"}));
    // Digits only, two at most; 5 is the division 05.
    codigo()->setFocus();
    // The letter is dropped as it is typed: "5x3" leaves "53".
    Digita(codigo(), QStringLiteral("5x3"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("53"));
    codigo()->clearEditText();
    // On leaving, one digit is padded to two: "5" becomes "05", which then loads PESCA.
    sai(codigo(), QStringLiteral("5"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("05"));
    EXPECT_EQ(caixa("TxtDescricao")->text(), QStringLiteral("PESCA"));
    // A division that has groups below it is deleted all the same.
    carrega(QStringLiteral("01"));
    msgs.responde({vbYes});
    clica("CmdExclui");
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae_Divisao where Divisao = '01'")), 0);
    // Groups 011 and 012 both remain, so deleting a division removes nothing below it.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae_Grupo where Grupo like '01%'")), 2);
}

TEST_F(FormCnaeTeste, ValoresDoGrupoEAtualizacaoDasClasses) {
    ScriptMensagens msgs;
    abreForm(QStringLiteral("FrmTbCnaeGrupo"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela de Grupos CNAE"));
    QPushButton* atualiza = botao("CmdAtualizaCnae");
    // Only the location and operating fees count for the button.
    carrega(QStringLiteral("11"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("011"));
    EXPECT_EQ(caixa("MskValor3")->text(), QStringLiteral("2,00"));
    EXPECT_FALSE(atualiza->isEnabled());

    clica("CmdEdita");
    // Each row gives what is typed, what the box shows once left and what the column stores.
    // "1.234,5" uses a dot for thousands and a comma for decimals, is shown as "1.234,50" and
    // stored as 1234.50; an empty box stays empty on screen but stores 0.00.
    const struct {
        const char* caixa;
        const char* digitado;
        const char* mostrado;
        const char* gravado;
    } valores[] = {{"MskValor1", "1.234,5", "1.234,50", "1234.50"},
                   {"MskValor2", "0,5", "0,50", "0.50"},
                   {"MskValor3", "", "", "0.00"}};
    for (const auto& v : valores) {
        caixa(v.caixa)->clear();
        sai(caixa(v.caixa), QString::fromUtf8(v.digitado));
        EXPECT_EQ(caixa(v.caixa)->text(), QString::fromUtf8(v.mostrado)) << v.caixa;
    }
    // Valor1 and Valor2 are now nonzero, which enables the update button before anything is saved.
    EXPECT_TRUE(atualiza->isEnabled());
    ctl<QCheckBox>("ChkDms")->setChecked(true);
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList());
    const QString sql = QStringLiteral("select * from TbCnae_Grupo where Grupo = '011'");
    // mid(3) drops the "Msk" prefix, so the box MskValor1 names the column Valor1.
    for (const auto& v : valores) EXPECT_EQ(Coluna(sql, QLatin1String(v.caixa).mid(3)), QLatin1String(v.gravado));
    EXPECT_EQ(Coluna(sql, QStringLiteral("DMS")), QStringLiteral("1"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae_Classe where Valor1 <> 0")), 0);  // saving pushes nothing

    carrega(QStringLiteral("011"));
    EXPECT_EQ(caixa("MskValor1")->text(), QStringLiteral("1.234,50"));
    // An empty Valor3, saved as 0.00, comes back on reload as "0,00".
    EXPECT_EQ(caixa("MskValor3")->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(ctl<QCheckBox>("ChkDms")->isChecked());
    // The push, declined and then confirmed: the classes of the group only.
    msgs.responde({vbNo});
    clica("CmdAtualizaCnae");
    EXPECT_EQ(msgs.ultima(), QStringLiteral("ATENÇÃO - Este procedimento irá modificar os valores da tabela de classes "
                                            "da codificação CNAE\nSerão atualizados apenas as classes que fazem parte "
                                            "deste grupo"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae_Classe where Valor1 <> 0")), 0);
    msgs.limpa();
    msgs.responde({vbYes});
    clica("CmdAtualizaCnae");
    EXPECT_EQ(msgs.textos().last(), QStringLiteral("Processo concluído"));
    // Both classes, 01113 and 01121, take the group's Valor1, Valor2 and DMS, giving a count of 2.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae_Classe where Valor1 = 1234.50 and Valor2 = 0.50 and DMS = '1'")),
              2);
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);  // the screen stays as it was

    // A negative value is refused before anything is written.
    msgs.limpa();
    clica("CmdEdita");
    // setText skips the formatting done when the box is left; Grava must still refuse the negative
    // value, focus that box and leave the stored 0.50 as it was.
    caixa("MskValor2")->setText(QStringLiteral("-1,00"));
    clica("CmdGrava");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe um valor válido!")});
    EXPECT_EQ(foco(), caixa("MskValor2"));
    EXPECT_EQ(Coluna(sql, QStringLiteral("Valor2")), QStringLiteral("0.50"));
}

TEST_F(FormCnaeTeste, ClasseEmpurraOsValoresDaTelaParaAsSubclassesComDireitoDeAlterar) {
    ScriptMensagens msgs;
    abreForm(QStringLiteral("FrmTbCnaeClasse"));
    // The LC116 codes are listed in ascending order.
    EXPECT_EQ(itens(combo("CboLc116")), (QStringList{"0007", "0702"}));
    // The description keeps its letters and quote marks as typed.
    carrega(QStringLiteral("1113"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("01113"));
    clica("CmdEdita");
    caixa("TxtDescricao")->clear();
    // Unlike the section form, this description is not upper-cased and its apostrophe is kept.
    Digita(caixa("TxtDescricao"), QStringLiteral("Cultivo d'arroz"));
    clica("CmdGrava");
    EXPECT_EQ(Coluna(QStringLiteral("select Descricao from TbCnae_Classe where Classe = '01113'"), QStringLiteral("Descricao")),
              QStringLiteral("Cultivo d'arroz"));

    // Values altered on the screen and not saved go into the subclasses.
    carrega(QStringLiteral("01113"));
    clica("CmdEdita");
    caixa("MskValor1")->setText(QStringLiteral("0,50"));
    caixa("MskValor3")->setText(QStringLiteral("3,25"));
    caixa("txtCodCTM")->setText(QStringLiteral("12A"));
    combo("CboLc116")->setEditText(QStringLiteral("0702"));
    ctl<QCheckBox>("ChkDms")->setChecked(true);
    // Valor1 is nonzero on screen, which is enough to enable the push with nothing saved.
    ASSERT_TRUE(botao("CmdAtualizaCnae")->isEnabled());

    // Without the alter right the push is refused and nothing changes.
    UsuarioAdmin = QStringLiteral("0");
    TestDb::executa(QStringLiteral("insert into TbAlcada (Usuario, NomeForm, Acessar, Incluir, Alterar, Excluir) "
                                   "values ('001','FrmTbCnaeClasse','1','1','0','1')"));
    msgs.limpa();
    msgs.responde({vbYes});
    clica("CmdAtualizaCnae");
    // The refusal puts a line with the user's name above the permission text.
    EXPECT_EQ(msgs.textos().last(), QStringLiteral("MARIA\nVocê não tem permissão para alteração nesta tabela."));
    // All three subclasses still hold Valor1 = 1, so nothing was written.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae where Valor1 = 1")), 3);

    EntraComoAdministradora();
    msgs.limpa();
    msgs.responde({vbYes});
    clica("CmdAtualizaCnae");
    EXPECT_EQ(msgs.textos().last(), QStringLiteral("Processo concluído"));
    // One flag per message shown: neither the confirmation nor the closing notice appears while a
    // transaction is open.
    EXPECT_EQ(msgs.transacaoAberta, (QList<bool>{false, false}));
    // The two subclasses of 01113 take every screen value: Valor1 0.50, Valor3 3.25, Valor2 0
    // because its box was left at zero, plus CodCTM, CodLC116 and DMS.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae where Valor1 = 0.50 and Valor2 = 0 and Valor3 = 3.25 and "
                                         "DMS = '1' and CodCTM = '12A' and CodLC116 = '0702'")),
              2);
    // The subclass of class 01121 keeps its old values.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae where Codigo_Cnae = '0112101' and Valor1 = 1")), 1);
    // The class row keeps 0.00, since the push writes the subclasses only and the screen was never
    // saved.
    EXPECT_EQ(Coluna(QStringLiteral("select Valor1 from TbCnae_Classe where Classe = '01113'"), QStringLiteral("Valor1")),
              QStringLiteral("0.00"));

    // A class that no subclass names: nothing changes, and the clerk is told it ended.
    msgs.limpa();
    // 99999 is not stored, so Novo is offered and Valor2 can be set on an unsaved class.
    carrega(QStringLiteral("99999"));
    clica("CmdNovo");
    caixa("MskValor2")->setText(QStringLiteral("1,00"));
    msgs.responde({vbYes});
    clica("CmdAtualizaCnae");
    EXPECT_EQ(msgs.textos().last(), QStringLiteral("Processo concluído"));
    // Only 0112101 still has Valor2 = 1, the same as before this push, so nothing was changed.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae where Valor2 = 1")), 1);
}

TEST_F(FormCnaeTeste, SubclasseEscolhidaNivelANivelSobARegraDeCodificacao) {
    ScriptMensagens msgs;
    abreForm(QStringLiteral("FrmTbCnae"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela CNAE - Fiscal (Sub-Classes)"));
    EXPECT_EQ(itens(combo("CboSecao")), (QStringList{"A", "B", "Z"}));
    // Novo without a code asks for one.
    clica("CmdNovo");
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe um código válido")});
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);

    // The subclass code is padded to seven digits: "123" becomes "0000123", and since it is not
    // stored the form enters Inclusao without Novo being clicked.
    carrega(QStringLiteral("123"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("0000123"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    carrega(QStringLiteral("0111303"));
    clica("CmdNovo");
    EXPECT_EQ(foco(), combo("CboSecao"));
    // Each level left lists the codes below it.
    sai(combo("CboSecao"), QStringLiteral("b"));
    EXPECT_EQ(ctl<QLabel>("LblSecao")->text(), QStringLiteral("PESCA"));
    EXPECT_EQ(itens(combo("CboDivisao")), (QStringList{"05", "07"}));
    combo("CboSecao")->clearEditText();
    // Section Z has no divisions, so the list comes back empty.
    sai(combo("CboSecao"), QStringLiteral("Z"));
    EXPECT_EQ(itens(combo("CboDivisao")), QStringList());
    combo("CboSecao")->clearEditText();
    sai(combo("CboSecao"), QStringLiteral("A"));
    // Section A lists only 01, although division 10 is also stored.
    EXPECT_EQ(itens(combo("CboDivisao")), QStringList{"01"});
    sai(combo("CboDivisao"), QStringLiteral("01"));
    // Each level left fills the list of the next one, here groups after division 01 and classes
    // after group 011.
    EXPECT_EQ(itens(combo("CboGrupo")), (QStringList{"011", "012"}));
    sai(combo("CboGrupo"), QStringLiteral("011"));
    EXPECT_EQ(itens(combo("CboClasse")), (QStringList{"01113", "01121"}));
    EXPECT_EQ(ctl<QLabel>("LblGrupo")->text(), QStringLiteral("LAVOURAS"));
    // A class that does not exist is refused when its box is left.
    msgs.limpa();
    // The refused class keeps focus and its label shows NÃO CADASTRADO, so the clerk cannot pass
    // it.
    sai(combo("CboClasse"), QStringLiteral("01999"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe uma classe válida")});
    EXPECT_EQ(ctl<QLabel>("LblClasse")->text(), QStringLiteral("NÃO CADASTRADO"));
    EXPECT_EQ(foco(), combo("CboClasse"));
    combo("CboClasse")->clearEditText();
    sai(combo("CboClasse"), QStringLiteral("01113"));
    Digita(caixa("TxtDescricao"), QStringLiteral("cultivo de trigo"));
    // The LC116 code is padded to four digits on leaving: "7" becomes "0007".
    sai(combo("CboLc116"), QStringLiteral("7"));
    EXPECT_EQ(combo("CboLc116")->currentText(), QStringLiteral("0007"));
    msgs.limpa();
    msgs.responde({vbYes});
    clica("CmdGrava");
    EXPECT_EQ(msgs.ultima(), AvisoCnae);
    const QString sql = QStringLiteral("select * from TbCnae where Codigo_Cnae = '0111303'");
    EXPECT_EQ(Coluna(sql, QStringLiteral("Descricao")), QStringLiteral("CULTIVO DE TRIGO"));
    // The description is upper-cased here; Valor1 defaults to 0.00 and DMS to "0" when left
    // untouched.
    for (const auto& [coluna, valor] : {std::pair{"Secao", "A"}, {"Divisao", "01"}, {"Grupo", "011"}, {"Classe", "01113"},
                                        {"CodLC116", "0007"}, {"Valor1", "0.00"}, {"DMS", "0"}})
        EXPECT_EQ(Coluna(sql, QLatin1String(coluna)), QLatin1String(valor)) << coluna;

    // A code that does not begin with its class is refused, new or altered;
    // nothing is written and the form goes back to the code box.
    const auto recusada = [&] {
        ASSERT_EQ(msgs.mostradas.size(), 1);
        EXPECT_EQ(msgs.ultima(), QStringLiteral("Codificação Inválida.\nSiga os padrões conforme a Divisão, Grupo e Classe"));
        EXPECT_EQ(msgs.mostradas[0].icone(), vbCritical);
        EXPECT_EQ(msgs.mostradas[0].titulo, QStringLiteral("Inserção de Códigos CNAE-Fiscal"));
        EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
        EXPECT_EQ(foco(), codigo());
    };
    // The rule traced: "0111399" begins with "01113", but class 01121 is chosen, so the code must
    // be refused.
    carrega(QStringLiteral("0111399"));
    clica("CmdNovo");
    sai(combo("CboSecao"), QStringLiteral("A"));
    combo("CboClasse")->setEditText(QStringLiteral("01121"));
    caixa("TxtDescricao")->setText(QStringLiteral("OUTRA"));
    msgs.limpa();
    msgs.responde({vbYes});
    clica("CmdGrava");
    // Dropping the warning leaves exactly one message for the check below.
    msgs.mostradas.removeFirst();  // the warning of a new code comes first
    recusada();
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae where Codigo_Cnae = '0111399'")), 0);

    carrega(QStringLiteral("0112101"));
    clica("CmdEdita");
    // Leaving the section while altering keeps the division and its list.
    sai(combo("CboSecao"), QString());
    EXPECT_EQ(combo("CboDivisao")->currentText(), QStringLiteral("01"));
    // Class 01113 against the stored code 0112101, whose first five digits are 01121, breaks the
    // rule on an alteration.
    combo("CboClasse")->setEditText(QStringLiteral("01113"));
    msgs.limpa();
    clica("CmdGrava");
    recusada();
    EXPECT_EQ(Coluna(QStringLiteral("select Classe from TbCnae where Codigo_Cnae = '0112101'"), QStringLiteral("Classe")),
              QStringLiteral("01121"));

    // A deletion is held to the rule too.
    TestDb::executa(QStringLiteral("update TbCnae set Classe = '01113' where Codigo_Cnae = '0112101'"));
    carrega(QStringLiteral("0112101"));
    msgs.limpa();
    msgs.responde({vbYes});
    clica("CmdExclui");
    recusada();
    // The refused deletion leaves the row in place.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae where Codigo_Cnae = '0112101'")), 1);

    // Section Z follows no class: saved with an empty class box.
    carrega(QStringLiteral("9990001"));
    clica("CmdNovo");
    sai(combo("CboSecao"), QStringLiteral("Z"));
    combo("CboDivisao")->setFocus();
    combo("CboClasse")->setFocus();
    caixa("TxtDescricao")->setFocus();
    Digita(caixa("TxtDescricao"), QStringLiteral("PEDREIRO"));
    msgs.limpa();
    msgs.responde({vbYes});
    clica("CmdGrava");
    // The new-code warning is the only message, so no class or coding check refused the empty
    // boxes.
    EXPECT_EQ(msgs.textos(), QStringList{AvisoCnae});
    EXPECT_EQ(Coluna(QStringLiteral("select Secao from TbCnae where Codigo_Cnae = '9990001'"), QStringLiteral("Secao")),
              QStringLiteral("Z"));
}

TEST_F(FormCnaeTeste, PesquisaDosNiveisPeloTitulo) {
    // Each form is paired with the table its search must open.
    const std::pair<const char*, TabelaPesquisada> niveis[] = {
        {"FrmTbCnaeSecao", TabelaPesquisada::CnaeSecao},   {"FrmTbCnaeDivisao", TabelaPesquisada::CnaeDivisao},
        {"FrmTbCnaeGrupo", TabelaPesquisada::CnaeGrupo},   {"FrmTbCnaeClasse", TabelaPesquisada::CnaeClasse},
        {"FrmTbCnae", TabelaPesquisada::Cnae}};
    for (const auto& [nome, tabela] : niveis) {
        SCOPED_TRACE(nome);
        abreForm(QLatin1String(nome));
        // Zeroed after each opening so the count below covers only the keys typed in this form.
        pesquisa = {};
        // A key the code box refuses opens nothing but in the subclass form.
        codigo()->setFocus();
        Digita(codigo(), QStringLiteral("x"));
        // Only the subclass form opens the search on a key the code box refuses; the other four
        // open nothing.
        EXPECT_EQ(pesquisa.aberturas, QLatin1String(nome) == QLatin1String("FrmTbCnae") ? 1 : 0);
        reativa();
        pesquisa = {};
        clica("CmdConsulta");
        reativa();
        EXPECT_EQ(pesquisa.aberturas, 1);
        EXPECT_EQ(pesquisa.tabela, tabela);
        form->close();
        // Pending deferred deletions are processed so the closed form's widgets are gone before
        // the next form of the loop is opened.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
