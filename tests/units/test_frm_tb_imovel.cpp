// The property-unit register: a unit created under a lot, loaded, altered and
// deleted, with its refusals and code lists; its survey tab and its photo.
#include "core/Conexao.h"
#include "core/EscolhaArquivo.h"
#include "core/FormCadastro.h"
#include "core/Chamador.h"
#include "core/Globals.h"
#include "core/Grade.h"
#include "support/Imagens.h"
#include "support/Leituras.h"
#include "support/ScriptMensagens.h"
#include "support/TesteFormCadastro.h"
#include "support/TestDb.h"
#include "lots/ChamadaUnidade.h"
#include "lots/Lots.h"
#include "units/Units.h"
#include "support/Digita.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Tests for the unit register form, run against a test database that SetUp empties and seeds with
// lot 00010 holding unit 000101, two people, two zones with prices, and one survey parameter of an
// old exercise. Each test opens the form by name, types into its controls, clicks its buttons,
// then checks both the widgets and the rows written, while ScriptMensagens records the message
// boxes and answers the questions queued on it. A new unit asked for by the lot register is left
// as a request before the form opens, and the form takes it once. AberturasDaUnidade adds a second
// lot and reads the register while its opener keeps it up, through a zero-delay timer.
// FrmTbImovelBci adds survey parameters for this year and an answer from last year, and swaps the
// file chooser for a handler that returns the path the test put in arquivo.
class FrmTbImovelTeste : public TesteFormCadastro {
protected:
    // Runs once per suite, before the first SetUp; AberturasDaUnidade repeats this and also
    // registers the lot forms, because its tests open FrmTbLote.
    static void SetUpTestSuite() { RegistraFormsUnits(); }
    void SetUp() override {
        // Empties the listed tables so each test starts from the rows seeded below, whatever an
        // earlier test saved.
        TestDb::limpa({QStringLiteral("TbDistrito"), QStringLiteral("TbBairro"), QStringLiteral("TbQuadraInterna"),
                       QStringLiteral("TbLogradouro"), QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria"),
                       QStringLiteral("TbPessoas"), QStringLiteral("TbCodigos"), QStringLiteral("TbZona"),
                       QStringLiteral("TbZoneamento"), QStringLiteral("TbPlanta"), QStringLiteral("TbDam"),
                       QStringLiteral("TbCadastro_Tecnico_Imovel"), QStringLiteral("TbParametrosBci")});
        // Zone, zoning and price rows use the current year, worked out at run time, so the seed
        // follows the clock instead of a fixed year.
        const QString ano = QString::number(QDate::currentDate().year());
        // TbCodigos holds the last unit code 000500, so the first unit saved gets 000501; the
        // seeded unit 000101 is unit 001 of lot 00010, owned by 000002 and zoned in zone 01.
        TestDb::executa({
            QStringLiteral("insert into TbCodigos (TbImoveis) values ('000500')"),
            QStringLiteral("insert into TbDistrito values ('01','SEDE')"),
            QStringLiteral("insert into TbBairro (CodBairro, Distrito, NomeOficial) values ('004','01','CENTRO')"),
            QStringLiteral("insert into TbQuadraInterna values ('100','004','01','PRACA')"),
            QStringLiteral("insert into TbLogradouro (CodLogradouro, Distrito, CodBairro, Descricao) values "
                           "('0007','01','004','DAS FLORES')"),
            QStringLiteral("insert into TbPessoas (CodPessoa, Nome_Razao, CPF, CNPJ) values "
                           "('000001','MARIA','12345678909',''), ('000002','ACME LTDA','','11222333000181')"),
            // A vacant lot with one unit.
            QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, "
                           "NumeroLoteAlameda, Numero, Ocupacao, Area) values "
                           "('00010','01','004','100','0007','012','045','1',300)"),
            QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, AreaEdificada, Distrito, "
                           "CodBairro, CodLogradouro, Tipo_Edificacao, Utilizacao, Documento, TMPCat_Ocupacao, "
                           "MotivoDesativacao) values "
                           "('000101','00010','001','000002',80,'01','004','0007','1','2','3','1','1')"),
            QStringLiteral("insert into TbZona (Exercicio, Zona, Descricao) values ('%1','01','NORTE'), "
                           "('%1','02','SUL')").arg(ano),
            QStringLiteral("insert into TbZoneamento (Exercicio, Zona, Lote, Unidade) values ('%1','01','00010','000101')")
                .arg(ano),
            QStringLiteral("insert into TbPlanta (Exercicio, Zona, ValorM2Terreno, ValorM2EdfPadrao01) values "
                           "('%1','01',10,100), ('%1','02',20,200)").arg(ano),
            // The survey has parameters, if only of an old exercise.
            QStringLiteral("insert into TbParametrosBci (Parametro_BCI, Exercicio, Descricao) values "
                           "('099','2005','ANTIGO')"),
        });
        preparaUsuario();
    }
    // The lot register's request for a new unit in lot 00010.
    static void novaUnidadeNoLote() {
        // The request names lot 00010 and marks a new unit; it is left under DialogoUnidade, so it
        // must be left before abreForm for the form to find it.
        ChamadaUnidade chamada;
        chamada.lote = QStringLiteral("00010");
        chamada.novaUnidade = true;
        chamada.externa = true;
        Entrega::deixaPedido(DialogoUnidade, chamada);
    }
    QLineEdit* txt(const char* nome) { return ctl<QLineEdit>(nome); }
    QComboBox* cbo(const char* nome) { return ctl<QComboBox>(nome); }
    // A combo's text replaced by what is typed, then left.
    void troca(QComboBox* c, const QString& texto) {
        // Clearing first makes the typed text the whole content, so a completion starts from it
        // alone and not from what the combo showed before.
        c->setEditText(QString());
        sai(c, texto);
    }
    // Reads one column of the unit row with that CCI, as text, through Coluna.
    QString unidade(const QString& cci, const char* coluna) {
        return Coluna(QStringLiteral("select * from TbUndImobiliaria where CCI='%1'").arg(cci),
                      QString::fromLatin1(coluna));
    }
};

TEST_F(FrmTbImovelTeste, NovaUnidadePeloLote) {
    // The request comes first, so the form opens in Inclusao already filled from lot 00010.
    novaUnidadeNoLote();
    ScriptMensagens msgs;
    abreForm(QStringLiteral("FrmTbImovel"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cadastro de Unidades Imobiliárias"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    // The form consumed the request, so opening it again would not start another new unit.
    EXPECT_FALSE(TomaPedidoSeHouver(DialogoUnidade).has_value());  // taken: a later opening is not a new unit
    EXPECT_FALSE(txt("TxtUnidade")->isEnabled());
    EXPECT_FALSE(MolduraHabilitada(ctl("FreBCI")));
    // District 01, neighbourhood 004 and street 0007 come from lot 00010's row and join into
    // "010040007".
    EXPECT_EQ(txt("TxtDistrito")->text() + txt("TxtSetor")->text() + txt("TxtLogradouro")->text(),
              QStringLiteral("010040007"));
    EXPECT_EQ(cbo("CboLogradouro")->currentText(), QStringLiteral("DAS FLORES"));
    EXPECT_EQ(ctl<QLabel>("LblQuadra")->text(), QStringLiteral("100"));
    // A vacant lot's unit is not built.
    EXPECT_EQ(cbo("CboTipoEdificacao")->currentText(), QStringLiteral("0"));

    // Without a holder the save is refused and nothing is written.
    sai(cbo("CboZona"), QStringLiteral("2"));
    // Zone is given but no owner, so the save must stop before writing.
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Informe o proprietário do imóvel..."));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    // Still only the seeded unit 000101.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbUndImobiliaria")), 1);

    // Typing "1" completes to person 000001, whose name and CPF fill the labels.
    sai(cbo("CboProprietario"), QStringLiteral("1"));
    EXPECT_EQ(ctl<QLabel>("lblNomeProprietario")->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(ctl<QLabel>("LblCpfCnpjProprietario")->text(), QStringLiteral("12345678909"));
    sai(txt("MskArea_total_Edificada"), QStringLiteral("50"));
    troca(cbo("CboUso"), QStringLiteral("3"));
    // The leading space is part of the item text shown after completion.
    EXPECT_EQ(cbo("CboUso")->currentText(), QStringLiteral(" 3-Comercial"));
    msgs.limpa();
    botao("CmdGrava")->click();
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    // The new code is the stored last code plus one: 000500 becomes 000501.
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("000501"));
    // Lot 00010 already has unit 001, so the new unit is numbered 002.
    EXPECT_EQ(unidade(QStringLiteral("000501"), "Unidade"), QStringLiteral("002"));
    EXPECT_EQ(unidade(QStringLiteral("000501"), "Utilizacao"), QStringLiteral("3"));
    // Building type 0, set because the lot is vacant, is the value written.
    EXPECT_EQ(unidade(QStringLiteral("000501"), "Tipo_Edificacao"), QStringLiteral("0"));
    EXPECT_EQ(unidade(QStringLiteral("000501"), "CodPessoa"), QStringLiteral("000001"));
    // Zone typed as "2" is stored as "02" in the unit's zoning row.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Unidade='000501' and Zona='02'")), 1);
    // The lot's unit count now takes in the seeded unit and the new one.
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbLote where Lote='00010'"), QStringLiteral("TotalUnidades")),
              QStringLiteral("2"));
}

TEST_F(FrmTbImovelTeste, CarregaAlteraZonaEExclui) {
    abreForm(QStringLiteral("FrmTbImovel"));
    ScriptMensagens msgs;
    // The code list holds the single seeded unit.
    EXPECT_EQ(codigo()->count(), 1);
    // "101" is padded to six digits and loads unit 000101.
    saiCodigo(QStringLiteral("101"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("000101"));
    EXPECT_EQ(ctl<QLabel>("LblLoteAtual")->text(), QStringLiteral("00010"));
    EXPECT_EQ(txt("TxtUnidade")->text(), QStringLiteral("001"));
    // Each code combo shows the stored code with its description; MotivoDesativacao stored as "1"
    // is shown as "01 - Demolido".
    EXPECT_EQ(cbo("CboUso")->currentText(), QStringLiteral(" 2-Residencial"));
    EXPECT_EQ(cbo("CboDocumento")->currentText(), QStringLiteral("3 - Procuração"));
    EXPECT_EQ(cbo("CboTipoEdificacao")->currentText(), QStringLiteral("1 - Casa"));
    EXPECT_EQ(cbo("CboOcupacaoEdificacao")->currentText(), QStringLiteral("1 - Ocupado"));
    EXPECT_EQ(cbo("CboMotivoDesativacao")->currentText(), QStringLiteral("01 - Demolido"));
    // The label shows the CNPJ of owner 000002, a company with no CPF.
    EXPECT_EQ(ctl<QLabel>("LblCpfCnpjProprietario")->text(), QStringLiteral("11222333000181"));
    EXPECT_EQ(cbo("CboZona")->currentText(), QStringLiteral("01"));
    EXPECT_EQ(ctl<QLabel>("LblZona")->text(), QStringLiteral("NORTE"));
    // While a loaded unit is only shown, owner and code are locked and deletion is offered.
    EXPECT_FALSE(cbo("CboProprietario")->isEnabled());
    EXPECT_FALSE(codigo()->isEnabled());
    EXPECT_TRUE(botao("CmdExclui")->isEnabled());
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());

    // Edit unlocks fields but the district stays locked.
    botao("CmdEdita")->click();
    EXPECT_FALSE(txt("TxtDistrito")->isEnabled());
    cbo("CboZona")->setFocus();
    // Emptying first makes "02" the whole text before leaving the combo.
    cbo("CboZona")->setEditText(QString());
    sai(cbo("CboZona"), QStringLiteral("02"));
    EXPECT_EQ(ctl<QLabel>("LblZona")->text(), QStringLiteral("SUL"));
    botao("CmdGrava")->click();
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    // The zoning row is replaced, not added: still one row, now with zone 02.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Unidade='000101'")), 1);
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbZoneamento where Unidade='000101'"), QStringLiteral("Zona")),
              QStringLiteral("02"));
    EXPECT_EQ(unidade(QStringLiteral("000101"), "Usuario_Alteracao"), CodUsuario);
    // Saving writes back what the combos show: Documento stays 3 and MotivoDesativacao becomes
    // "01".
    EXPECT_EQ(unidade(QStringLiteral("000101"), "Documento"), QStringLiteral("3"));
    EXPECT_EQ(unidade(QStringLiteral("000101"), "MotivoDesativacao"), QStringLiteral("01"));

    // A unit with a DAM is kept; without one it goes after the question.
    TestDb::executa(QStringLiteral("insert into TbDam (DAM, Imovel) values ('00000001','000101')"));
    // The unit is reloaded after the save, emptying the code box first so "101" is the whole text.
    codigo()->setEditText(QString());
    saiCodigo(QStringLiteral("101"));
    botao("CmdExclui")->click();
    // Refused without a question, and the row stays.
    EXPECT_TRUE(msgs.mostrou(QStringLiteral("Exclusão não permitida")));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbUndImobiliaria where CCI='000101'")), 1);
    TestDb::executa(QStringLiteral("delete from TbDam"));
    msgs.limpa();
    // The Yes is queued for the confirmation the next click asks.
    msgs.responde({vbYes});
    botao("CmdExclui")->click();
    EXPECT_TRUE(msgs.mostrou(QStringLiteral("Confirma a exclusão?")));
    // Deleting the unit removes its zoning row too.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbUndImobiliaria where CCI='000101'")), 0);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Unidade='000101'")), 0);
}

// A unit without survey answers loaded while no exercise has a survey
// parameter: the register says the parameter table is empty.
TEST_F(FrmTbImovelTeste, TabelaDeParametrosDoBciVazia) {
    // Removes the old-exercise parameter that SetUp seeded, so no exercise has any survey
    // parameter.
    TestDb::executa(QStringLiteral("delete from TbParametrosBci"));
    abreForm(QStringLiteral("FrmTbImovel"));
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("101"));
    // Exactly one message: a critical one titled with the form's title.
    ASSERT_EQ(msgs.mostradas.size(), 1);
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Atenção - A tabela de parâmetros do BCI está vazia..."));
    EXPECT_EQ(msgs.mostradas.last().icone(), vbCritical);
    EXPECT_EQ(msgs.mostradas.last().titulo, form->windowTitle());
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("000101"));  // the unit is loaded all the same

    // A unit with answers of its own, or a table with a parameter: nothing said.
    for (const char* passo : {"insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, "
                              "Selecionado) values ('000101','001','2020','0','S')",
                              "delete from TbCadastro_Tecnico_Imovel",
                              "insert into TbParametrosBci (Parametro_BCI, Exercicio) values ('001','2020')"}) {
        TestDb::executa(QString::fromLatin1(passo));
        // The delete only undoes the first insert, so the third step checks a parameter alone;
        // nothing is reloaded after the delete.
        if (QByteArray(passo).startsWith("delete")) continue;
        msgs.limpa();
        // Emptying the box lets the same code load again.
        codigo()->setEditText(QString());
        saiCodigo(QStringLiteral("101"));
        EXPECT_TRUE(msgs.mostradas.isEmpty()) << passo << qPrintable(msgs.ultima());
    }
}

TEST_F(FrmTbImovelTeste, CodigoDesconhecidoEListas) {
    abreForm(QStringLiteral("FrmTbImovel"));
    ScriptMensagens msgs;
    // An unknown code leaves the form in Inclusao with the owner locked.
    saiCodigo(QStringLiteral("999"));
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Código não cadastrado!"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Inclusao);
    EXPECT_FALSE(cbo("CboProprietario")->isEnabled());

    // A letter typed into the code box empties it.
    botao("CmdLimpa")->click();
    // Enabled and focused by hand so the typed keys reach the box whatever state Limpa left it in.
    codigo()->setEnabled(true);
    codigo()->setFocus();
    Digita(codigo(), QStringLiteral("12"));
    // One letter after the digits empties the whole text, not just the letter.
    Tecla(codigo(), Qt::Key_A);
    EXPECT_EQ(codigo()->currentText(), QString());

    // The code lists complete on leaving; a code out of range keeps the text and the focus.
    botao("CmdNovo")->click();
    // The owner box left empty keeps the focus: a holder first.
    sai(cbo("CboProprietario"), QStringLiteral("2"));
    // "2" completes to 000002, whose CNPJ fills the label.
    EXPECT_EQ(ctl<QLabel>("LblCpfCnpjProprietario")->text(), QStringLiteral("11222333000181"));
    msgs.limpa();
    // 13 is not among the building types: the message uses the form's title, and both the text and
    // the focus are kept so it can be corrected.
    sai(cbo("CboTipoEdificacao"), QStringLiteral("13"));
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Tipo de edificação não é válida"));
    EXPECT_EQ(msgs.mostradas.last().titulo, form->windowTitle());
    EXPECT_EQ(cbo("CboTipoEdificacao")->currentText(), QStringLiteral("13"));
    EXPECT_EQ(foco(), cbo("CboTipoEdificacao"));
    cbo("CboTipoEdificacao")->setEditText(QString());
    // After emptying, "4" completes to its listed item.
    sai(cbo("CboTipoEdificacao"), QStringLiteral("4"));
    EXPECT_EQ(cbo("CboTipoEdificacao")->currentText(), QStringLiteral("4 - Kitinete"));
    // Leaving the combo empty picks the "0 - Não Informado" item.
    sai(cbo("CboOcupacaoEdificacao"), QString());
    EXPECT_EQ(cbo("CboOcupacaoEdificacao")->currentText(), QStringLiteral("0 - Não Informado"));
    // A new unit's number is given when it is written: the box looks nothing up.
    msgs.limpa();
    // In a new unit the number is not checked; in a loaded unit the same box looks up the lot's
    // units, as NumeroDaUnidadeLevaAOutraUnidadeDoLote shows.
    sai(txt("TxtUnidade"), QStringLiteral("7"));
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
}

TEST_F(FrmTbImovelTeste, ObservacaoLivreEmVariasLinhas) {
    abreForm(QStringLiteral("FrmTbImovel"));
    botao("CmdNovo")->click();
    auto* obs = ctl<QPlainTextEdit>("TxtObservacao");
    // Brings up the page holding the box before typing into it.
    MostraPaginaDe(obs);
    obs->setFocus();
    // The apostrophe is turned into a space as it is typed.
    Digita(obs, QStringLiteral("Casa d'agua"));
    Tecla(obs, Qt::Key_Return);
    // Each double quote also becomes a space; Return adds a line break and keeps the focus in the
    // box.
    Digita(obs, QStringLiteral("\"fundos\""));
    EXPECT_EQ(obs->toPlainText(), QStringLiteral("Casa d agua\n fundos "));
    EXPECT_EQ(foco(), obs);
}

TEST_F(FrmTbImovelTeste, NumeroDaUnidadeLevaAOutraUnidadeDoLote) {
    // A second unit, 002, in the same lot 00010, owned by 000001.
    TestDb::executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa) values "
                                   "('000102','00010','002','000001')"));
    abreForm(QStringLiteral("FrmTbImovel"));
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("101"));
    botao("CmdEdita")->click();
    // While editing unit 000101, typing unit number 2 loads the lot's other unit, 000102, with its
    // owner.
    sai(txt("TxtUnidade"), QStringLiteral("2"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("000102"));
    EXPECT_EQ(ctl<QLabel>("lblNomeProprietario")->text(), QStringLiteral("MARIA"));
    botao("CmdEdita")->click();
    // No unit 9 in the lot: a message, and the focus stays for another number.
    sai(txt("TxtUnidade"), QStringLiteral("9"));
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Esta unidade não existe."));
    EXPECT_EQ(foco(), txt("TxtUnidade"));
}

// The unit register as each opener leaves it: what the opener holds, and what
// the register shows while it is open over it.
class AberturasDaUnidade : public FrmTbImovelTeste {
protected:
    // The lot forms are registered too, since these tests open FrmTbLote and click its unit
    // buttons.
    static void SetUpTestSuite() {
        RegistraFormsUnits();
        RegistraFormsLots();
    }
    void SetUp() override {
        // The base seed first, then lot 00011 with its unit 000111 owned by 000001.
        FrmTbImovelTeste::SetUp();
        // A second lot, with a unit of its own.
        TestDb::executa({
            QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, "
                           "NumeroLoteAlameda, Numero, Ocupacao, Area) values "
                           "('00011','01','004','100','0007','013','046','2',200)"),
            QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, Distrito, CodBairro, "
                           "CodLogradouro, Tipo_Edificacao, Utilizacao, Documento, TMPCat_Ocupacao) values "
                           "('000111','00011','001','000001','01','004','0007','1','2','0','1')"),
        });
    }
    void TearDown() override {
        // The lot register is closed before the base teardown so it does not outlive the test.
        fechaLote();
        FrmTbImovelTeste::TearDown();
    }
    void fechaLote() {
        // Any question asked while closing is taken by this silent script and not shown.
        ScriptMensagens calado;
        // lote is a QPointer, so it is null if the register was already closed and deleted.
        if (lote) lote->close();
        // Delivers pending deferred deletes now, so a form closed above is destroyed before the
        // next case looks for instances.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What abrePor reads from the unit register while its opener holds it up; the defaults stand
    // when the register never opened.
    struct Vista {
        bool aberto = false;
        ModoEdicao modo = ModoEdicao::Nenhum;
        QString codigo;               // the code box
        QString lote;                 // LblLoteAtual
        int codigosNaLista = -1;      // the latest units, listed only when browsing
        bool unidadeEditavel = false; // TxtUnidade
        bool voltarFecha = false;     // "Voltar" with the unit on screen closes the register at once
    };

    // Runs the opener's step; while the register it opened is up, types the
    // code given (if any), reads it, clicks "Voltar" and closes it if still open.
    Vista abrePor(const std::function<void()>& passo, const QString& digita = {}) {
        // Returned unchanged, with aberto false, if the timer never finds the register.
        Vista v;
        QTimer leitura;  // ends with this call, read or not
        leitura.setSingleShot(true);
        // The handler finds the register by name, points the helpers at it, reads it and closes
        // it, so the opener's step can return.
        QObject::connect(&leitura, &QTimer::timeout, [&] {
            // A QPointer, because clicking Voltar may close and delete the register and u must
            // then read as null.
            QPointer<FormCadastro> u = qobject_cast<FormCadastro*>(Forms::instancia(QStringLiteral("FrmTbImovel")));
            if (!u) return;
            v.aberto = true;
            AtivaJanela(u);  // as on the desktop, the register shown becomes the active window
            // The helpers codigo, ctl, txt and botao act on form, so it is pointed at the register
            // and restored at the end.
            QPointer<FormCadastro> antes = form;
            form = u;
            // A code is typed only when the case gives one; the menu case with "111" loads unit
            // 000111 this way.
            if (!digita.isEmpty()) {
                codigo()->setEditText(QString());
                saiCodigo(digita);
            }
            v.modo = u->modoEdicao();
            v.codigo = codigo()->currentText();
            v.lote = ctl<QLabel>("LblLoteAtual")->text();
            v.codigosNaLista = codigo()->count();
            v.unidadeEditavel = txt("TxtUnidade")->isEnabled();
            botao("CmdRetorna")->click();
            // Read just after the click: a hidden register means Voltar closed it at once.
            v.voltarFecha = !u->isVisible();
            // Closes a register Voltar left open, so the step that opened it can return.
            if (u && u->isVisible()) u->close();
            form = antes;
        });
        // Zero delay: it fires at the first pass of an event loop, which is the one running inside
        // the step while the register is up; if the step returns without one, the timer dies with
        // this call.
        leitura.start(0);
        passo();
        // The register closed inside the step is destroyed here, so Forms::instancia no longer
        // finds it.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return v;
    }

    // The lot register on lot 00010, with its first unit row chosen.
    void abreLote00010() {
        abreForm(QStringLiteral("FrmTbLote"));
        // Kept in lote so the clicks and the teardown reach this register after form is pointed
        // elsewhere.
        lote = form;
        saiCodigo(QStringLiteral("10"));
        auto* grade = ctl<QTableView>("DataGUnidades");
        // Clearing the current index first makes row 0 a change even if it was already current, so
        // the grid reports the row as chosen.
        grade->setCurrentIndex(QModelIndex());
        grade->setCurrentIndex(grade->model()->index(0, 0));
        // With a unit row chosen, the button that opens the unit for change is enabled.
        EXPECT_TRUE(botao("CmdUndImobiliaria")->isEnabled());
    }
    QPointer<FormCadastro> lote;
};

TEST_F(AberturasDaUnidade, CadaAberturaMostraOQueOChamadorTem) {
    ScriptMensagens msgs;
    // Opens the register the way the menu does, with no request left for it.
    const auto menu = [] { Forms::mostra(QStringLiteral("FrmTbImovel"), true); };  // no request, as the menu opens it
    const auto pelo = [this](const char* botaoDoLote) {
        // Each lot case clicks one of the lot register's buttons, looked up by name on lote.
        return [this, botaoDoLote] { lote->findChild<QPushButton*>(QString::fromLatin1(botaoDoLote))->click(); };
    };
    struct Caso {
        const char* nome;
        bool peloLote;            // from the lot register on lot 00010, unit 000101 chosen
        const char* botaoDoLote;  // or the menu
        const char* digita;
        Vista esperada;
    };
    // From the menu without a code the register is idle and lists both units; from the lot it
    // comes in the chosen mode on lot 00010 with an empty list; Voltar closes at once in all cases
    // but the one where a unit was typed.
    const Caso casos[] = {
        {"menu", false, nullptr, "", {true, ModoEdicao::Nenhum, "", "", 2, false, true}},
        {"menu, unidade digitada", false, nullptr, "111", {true, ModoEdicao::Alteracao, "000111", "00011", 2, false, false}},
        {"lote: incluir", true, "CmdIncluiUnd", "", {true, ModoEdicao::Inclusao, "", "00010", 0, false, true}},
        {"lote: alterar", true, "CmdUndImobiliaria", "", {true, ModoEdicao::Alteracao, "000101", "00010", 0, false, true}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        msgs.limpa();
        // Each lot case opens a fresh lot register, closed again at the end of the case.
        if (c.peloLote) abreLote00010();
        const Vista v = abrePor(c.peloLote ? std::function<void()>(pelo(c.botaoDoLote)) : std::function<void()>(menu),
                                QString::fromLatin1(c.digita));
        const Vista& e = c.esperada;
        EXPECT_EQ(v.aberto, e.aberto);
        EXPECT_EQ(v.modo, e.modo);
        EXPECT_EQ(v.codigo, e.codigo);
        EXPECT_EQ(v.lote, e.lote);
        EXPECT_EQ(v.codigosNaLista, e.codigosNaLista);
        EXPECT_EQ(v.unidadeEditavel, e.unidadeEditavel);
        EXPECT_EQ(v.voltarFecha, e.voltarFecha);
        // No unit register survives a case, whichever way Voltar left it.
        EXPECT_FALSE(Forms::instancia(QStringLiteral("FrmTbImovel")));
        if (c.peloLote) {
            // The lot register is back on its lot, its unit buttons waiting for a unit.
            form = lote;
            EXPECT_EQ(codigo()->currentText(), QStringLiteral("00010"));
            // The unit buttons are disabled again until a unit row is chosen, and the grid still
            // shows the lot's one unit.
            EXPECT_FALSE(botao("CmdUndImobiliaria")->isEnabled());
            EXPECT_FALSE(botao("cmdDesmembrar")->isEnabled());
            EXPECT_EQ(ctl<QTableView>("DataGUnidades")->model()->rowCount(), 1);
            fechaLote();
        }
    }
}

// The unit's lot label opens the lot register on that lot: loaded when the
// menu opened the unit register, and the lot register already open (the one
// that opened the unit register) when it opened it.
TEST_F(AberturasDaUnidade, RotuloDoLoteMostraOLoteNoCadastroDeLotes) {
    ScriptMensagens msgs;
    const auto clicaNoLote = [this] {
        QTest::mouseClick(ctl<QLabel>("LblLoteAtual"), Qt::LeftButton);
        // The label's click may close forms; their deferred deletes are delivered here so the
        // checks see them gone.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    abreForm(QStringLiteral("FrmTbImovel"));
    saiCodigo(QStringLiteral("111"));
    ASSERT_EQ(ctl<QLabel>("LblLoteAtual")->text(), QStringLiteral("00011"));
    // A QPointer, so the check below can see the unit register deleted.
    QPointer<FormCadastro> unidade = form;
    clicaNoLote();
    EXPECT_TRUE(unidade.isNull()) << "the unit register closes";
    // The lot register the label opened, found by name.
    lote = qobject_cast<FormCadastro*>(Forms::instancia(QStringLiteral("FrmTbLote")));
    ASSERT_TRUE(lote);
    EXPECT_TRUE(lote->isVisible());
    // Opened from the menu's unit register, it is a plain window, not a modal one.
    EXPECT_FALSE(lote->isModal());
    form = lote;
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("00011"));
    EXPECT_TRUE(lote->registroNaTela());
    fechaLote();

    // Second half: the unit register now comes from a lot register already open on lot 00010.
    abreLote00010();
    QPointer<FormCadastro> aberto = lote;
    bool clicou = false;
    // Fires while the click on CmdUndImobiliaria keeps the unit register up, and clicks its lot
    // label from inside.
    QTimer::singleShot(0, [&] {
        form = qobject_cast<FormCadastro*>(Forms::instancia(QStringLiteral("FrmTbImovel")));
        if (!form) return;
        AtivaJanela(form);
        // The lot register's box emptied meanwhile: the label loads the lot again.
        aberto->caixaCodigo()->setEditText(QString());
        clicou = true;
        clicaNoLote();
    });
    lote->findChild<QPushButton*>(QStringLiteral("CmdUndImobiliaria"))->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Proves the timer found the unit register and clicked while it was open.
    EXPECT_TRUE(clicou);
    EXPECT_FALSE(Forms::instancia(QStringLiteral("FrmTbImovel")));
    // The label reused the lot register that opened the unit register; no second instance.
    EXPECT_EQ(Forms::instancia(QStringLiteral("FrmTbLote")), aberto.data());
    form = aberto;
    // Though its box was emptied, the lot register is back on lot 00010 with the record on screen.
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("00010"));
    EXPECT_TRUE(aberto->registroNaTela());
    // Joins every message text so a failure shows all of them.
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.textos().join('|'));
}

}  // namespace

namespace {

// The survey tab and the photo of the unit register.
class FrmTbImovelBci : public FrmTbImovelTeste {
protected:
    void SetUp() override {
        FrmTbImovelTeste::SetUp();
        // This year carries the survey parameters below; last year carries the unit's old answer.
        ano = QString::number(QDate::currentDate().year());
        anterior = QString::number(QDate::currentDate().year() - 1);
        // Parameter 001 takes one item only, 002 several and 003 a quantity, as the tests below
        // use them; 001's points are 10, 20 and 30 by item.
        TestDb::executa({
            QStringLiteral("insert into TbParametrosBci (Parametro_BCI, Exercicio, Descricao, Tipo_Resposta, "
                           "Gera_Pontos, Item1, Desc1, Ptos1, Item2, Desc2, Ptos2, Item3, Desc3, Ptos3) values "
                           "('001','%1','PADRAO','2','S','A','ALTO',10,'B','MEDIO',20,'C','BAIXO',30), "
                           "('002','%1','INSTALACOES','1','S','1','AGUA',1,'2','LUZ',2,'3','ESGOTO',3), "
                           "('003','%1','BANHEIROS','0','N','1','INTERNO',0,'2','EXTERNO',0,NULL,NULL,0)")
                .arg(ano),
            // Last exercise's answer to the installations: water.
            QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, "
                           "Quantidade, Selecionado) values ('000101','002','%1','1',0,'S')")
                .arg(anterior),
        });
        // Counts each call, keeps the title and filter asked for, and returns whatever path the
        // test last set in arquivo.
        defineManipuladorEscolhaArquivo([this](QWidget*, const PedidoArquivo& p) {
            ++escolhas;
            tituloEscolha = p.titulo;
            filtroEscolha = p.filtro;
            return arquivo;
        });
    }
    void TearDown() override {
        FrmTbImovelTeste::TearDown();
        // Restores the normal chooser after the base teardown, so no later suite gets this
        // handler.
        defineManipuladorEscolhaArquivo({});
    }
    QListWidget* lista() { return ctl<QListWidget>("LstParaEscolhido"); }
    QTableView* grade() { return ctl<QTableView>("DBgParametros"); }
    QString marcas() {
        QString m;
        // One letter per listed item, S when checked, N otherwise: the second of three checked
        // gives "NSN".
        for (int i = 0; i < lista()->count(); ++i) m += lista()->item(i)->checkState() == Qt::Checked ? 'S' : 'N';
        return m;
    }
    // The unit's rows of a parameter in an exercise as "SNN ..." by item, with the quantity.
    QString resposta(const char* parametro, const QString& exercicio, const char* cci = "000101") {
        const Recordset rs(QStringLiteral("select Item, Selecionado, Quantidade from TbCadastro_Tecnico_Imovel "
                                          "where Imovel='%1' and Parametro_BCI='%2' and Exercicio='%3' order by Item")
                               .arg(QLatin1String(cci), QLatin1String(parametro), exercicio));
        QString r;
        for (int i = 0; i < rs.recordCount(); ++i) r += rs.texto(i, QStringLiteral("Selecionado"));
        if (!rs.vazio()) r += QLatin1Char(' ') + rs.texto(0, QStringLiteral("Quantidade"));
        return r;
    }
    QString foto(const QString& cci) {
        // Hex of the stored photo; the tests expect "<null>" for a unit without a photo.
        return Coluna(QStringLiteral("select hex(Foto1) as f from TbUndImobiliaria where CCI='%1'").arg(cci),
                      QStringLiteral("f"));
    }
    QString arquivoDe(const char* nome, const QByteArray& bytes) {
        // The file lives in the temporary directory, removed with the fixture.
        const QString caminho = QDir(dir.path()).filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        // QFile closes the file when f leaves scope, so the bytes are on disk before the chooser
        // returns the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    void clicaFoto() { QTest::mouseClick(ctl<QLabel>("ImgFoto"), Qt::LeftButton); }

    QString ano, anterior;
    QTemporaryDir dir;
    QString arquivo, tituloEscolha, filtroEscolha;
    int escolhas = 0;
};

TEST_F(FrmTbImovelBci, RespostasSalvasSoAoAlterar) {
    abreForm(QStringLiteral("FrmTbImovel"));
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("101"));
    // One grid row per parameter of this year: 001, 002 and 003.
    ASSERT_EQ(LinhasDaGrade(grade()), 3);
    EXPECT_EQ(CelulaDaGrade(grade(), 0, 0), QStringLiteral("001"));
    EXPECT_EQ(CelulaDaGrade(grade(), 1, 2), QStringLiteral("1"));
    // Only shown: the answer is read, the marks cannot change and nothing is written.
    EXPECT_EQ(ctl<QLabel>("LblDescParametro")->text(), QStringLiteral("PADRAO"));
    EXPECT_EQ(lista()->item(0)->text(), QStringLiteral("A ALTO"));
    EXPECT_EQ(marcas(), QStringLiteral("NNN"));
    // While only shown, a mark set by hand is undone at once.
    lista()->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(marcas(), QStringLiteral("NNN"));
    EscolheLinhaDaGrade(grade(), 1);
    EXPECT_EQ(marcas(), QStringLiteral("NSN"));  // last exercise's answer, as it would be copied
    // Viewing copied nothing: no rows for this year.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCadastro_Tecnico_Imovel where Exercicio='%1'").arg(ano)), 0);

    // Altered: the first parameter gets its unmarked answer; one item only.
    EscolheLinhaDaGrade(grade(), 0);
    // Editing and choosing parameter 001 writes its three unmarked rows for this year.
    botao("CmdEdita")->click();
    MostraPaginaDe(lista());
    EXPECT_EQ(ctl<QLineEdit>("MskExercicioFator")->text(), ano);
    EXPECT_EQ(resposta("001", ano), QStringLiteral("NNN 0.00"));
    lista()->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(resposta("001", ano), QStringLiteral("NSN 0.00"));
    // The one item checked is B, worth 20 points, shown as "20,00".
    EXPECT_EQ(ctl<QLabel>("LblPontuacao")->text(), QStringLiteral("20,00"));
    // A second mark on a one-item parameter is refused under the title "Parâmetros do BCI" and
    // leaves marks and rows as they were.
    lista()->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Escolha somente um item"));
    EXPECT_EQ(msgs.mostradas.last().titulo, QStringLiteral("Parâmetros do BCI"));
    EXPECT_EQ(marcas(), QStringLiteral("NSN"));
    EXPECT_EQ(resposta("001", ano), QStringLiteral("NSN 0.00"));

    // Several items: copied from last exercise, written only by "Salva".
    EscolheLinhaDaGrade(grade(), 1);
    // Choosing parameter 002 while editing copies last year's single row into this year.
    EXPECT_EQ(resposta("002", ano), QStringLiteral("S 0.00"));
    EXPECT_EQ(marcas(), QStringLiteral("NSN"));
    EXPECT_FALSE(botao("CmdGravaPara")->isEnabled());
    lista()->item(0)->setCheckState(Qt::Checked);
    // A mark on a several-item parameter only enables Salva; rows change when it is clicked.
    EXPECT_TRUE(botao("CmdGravaPara")->isEnabled());
    EXPECT_EQ(resposta("002", ano), QStringLiteral("S 0.00"));
    botao("CmdGravaPara")->click();
    EXPECT_FALSE(botao("CmdGravaPara")->isEnabled());
    // Salva writes all three items of this year; last year's row is untouched.
    EXPECT_EQ(resposta("002", ano), QStringLiteral("SSN 0.00"));
    EXPECT_EQ(resposta("002", anterior), QStringLiteral("S 0.00"));  // last exercise's stays

    // Quantity: the box is shown; the mark and then the quantity typed are saved.
    EscolheLinhaDaGrade(grade(), 2);
    // A quantity parameter shows its quantity box.
    EXPECT_TRUE(ctl<QLineEdit>("MskQtdFator")->isVisible());
    lista()->item(0)->setCheckState(Qt::Checked);
    // The mark is written at once, with quantity 0.
    EXPECT_EQ(resposta("003", ano), QStringLiteral("SN 0.00"));
    // The focus went to the quantity, whose amount the typing replaces.
    QApplication::processEvents();
    EXPECT_EQ(foco(), txt("MskQtdFator"));
    // "3,5" with a comma is stored as 3.50 once the box is left with Tab.
    Digita(txt("MskQtdFator"), QStringLiteral("3,5"));
    Tecla(txt("MskQtdFator"), Qt::Key_Tab);
    EXPECT_EQ(resposta("003", ano), QStringLiteral("SN 3.50"));
    // Removing the mark resets the quantity to 0,00 on screen and in the row.
    lista()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(txt("MskQtdFator")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(resposta("003", ano), QStringLiteral("NN 0.00"));
    // The one message of the whole test is the refused second mark.
    EXPECT_EQ(msgs.mostradas.size(), 1) << qPrintable(msgs.ultima());
}

TEST_F(FrmTbImovelBci, UnidadeNaoGravadaNaoTemBoletim) {
    abreForm(QStringLiteral("FrmTbImovel"));
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    EXPECT_EQ(codigo()->currentText(), QString());
    // A new unit still lists the questions, though it has no code to answer them under.
    ASSERT_EQ(lista()->count(), 3);  // the questions are shown
    lista()->item(0)->setCheckState(Qt::Checked);
    // The mark is refused until the unit is saved, and the list stays unmarked.
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Grave a unidade antes de preencher o boletim de cadastro."));
    EXPECT_EQ(marcas(), QStringLiteral("NNN"));
    EscolheLinhaDaGrade(grade(), 1);
    lista()->item(1)->setCheckState(Qt::Checked);
    botao("CmdGravaPara")->click();
    // Salva wrote nothing: the one row is last year's seed.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCadastro_Tecnico_Imovel")), 1);  // last exercise's only
}

TEST_F(FrmTbImovelBci, ExercicioAnteriorNaoSeAltera) {
    // An earlier exercise is read-only: the survey and the photo are not written.
    TestDb::executa(QStringLiteral("insert into TbParametrosBci (Parametro_BCI, Exercicio, Descricao, Tipo_Resposta, "
                                   "Item1, Item2) values ('001','%1','PADRAO','2','A','B')")
                        .arg(anterior));
    // The form now works on last year, which also has a parameter 001 with two items.
    ExercicioAtual = anterior;
    abreForm(QStringLiteral("FrmTbImovel"));
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("101"));
    botao("CmdEdita")->click();
    ASSERT_EQ(lista()->count(), 2);
    lista()->item(0)->setCheckState(Qt::Checked);
    // Marking is refused with a permission message.
    EXPECT_EQ(msgs.ultima(), QStringLiteral("MARIA\nVocê não tem permissão para alteração nesta tabela."));
    arquivo = arquivoDe("foto.png", PngDeCor(Qt::green));
    // Yes is queued so that a refusal, not the answer, decides what is stored.
    msgs.responde({vbYes});
    clicaFoto();
    EXPECT_TRUE(msgs.ultima().endsWith(QStringLiteral("Você não tem permissão para alteração nesta tabela.")));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCadastro_Tecnico_Imovel where Parametro_BCI='001'")), 0);
    // Neither survey rows nor the photo were written for last year.
    EXPECT_EQ(foto(QStringLiteral("000101")), QStringLiteral("<null>"));
}

TEST_F(FrmTbImovelBci, FotoGravadaLidaEMostrada) {
    const QByteArray png = PngDeCor(Qt::red);
    QByteArray grande = png;
    // Padded with zeros to 65001 bytes, one past the 65000-byte limit.
    grande.append(QByteArray(65001 - png.size(), '\0'));
    abreForm(QStringLiteral("FrmTbImovel"));
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("101"));
    auto* img = ctl<QLabel>("ImgFoto");
    // Only shown: the picture cannot be changed.
    arquivo = arquivoDe("foto.png", png);
    // While the unit is only shown, clicking the photo does not open the chooser.
    clicaFoto();
    EXPECT_EQ(escolhas, 0);

    botao("CmdEdita")->click();
    arquivo = arquivoDe("grande.png", grande);
    clicaFoto();
    EXPECT_EQ(tituloEscolha, QStringLiteral("Informe o arquivo com a foto"));
    EXPECT_EQ(filtroEscolha, QStringLiteral("(*.gif;*.bmp;*.jpg)|*.gif;*.bmp;*.jpg"));
    // The chooser ran with this title and filter, but the file is over the limit and nothing is
    // stored.
    EXPECT_EQ(msgs.ultima(), QStringLiteral("A foto deve ter tamanho menor ou igual a 65000 bytes (65K)"));
    EXPECT_EQ(foto(QStringLiteral("000101")), QStringLiteral("<null>"));

    arquivo = arquivoDe("foto.png", png);
    // No to the question: the photo is shown but not written.
    msgs.responde({vbNo});
    clicaFoto();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Gravar a foto no banco de dados?"));
    EXPECT_FALSE(img->pixmap().isNull());  // shown, not stored
    EXPECT_EQ(foto(QStringLiteral("000101")), QStringLiteral("<null>"));
    msgs.responde({vbYes});
    clicaFoto();
    // Yes: the stored bytes match the PNG file exactly.
    EXPECT_EQ(foto(QStringLiteral("000101")), QString::fromLatin1(png.toHex().toUpper()));

    // Read back from the database when the unit is shown again.
    // Limpar ends the alteration and keeps the unit's code.
    botao("CmdLimpa")->click();
    // Limpa clears the picture, ends the alteration and returns the focus to the code box.
    EXPECT_TRUE(img->pixmap().isNull());
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("000101"));
    EXPECT_EQ(foco(), codigo());
    codigo()->setEditText(QString());
    saiCodigo(QStringLiteral("101"));
    // This picture is the one read back from the stored row, since Limpa cleared the one on
    // screen.
    EXPECT_EQ(img->pixmap().size(), QSize(20, 20));
    // The chooser ran for the oversized file and twice for the small one; the click while only
    // shown did not count.
    EXPECT_EQ(escolhas, 3);
}

TEST_F(FrmTbImovelBci, FotoDeUnidadeNovaGravadaComEla) {
    const QByteArray png = PngDeCor(Qt::blue);
    // A new unit in lot 00010, opened through the lot register's request.
    novaUnidadeNoLote();
    abreForm(QStringLiteral("FrmTbImovel"));
    ScriptMensagens msgs;
    arquivo = arquivoDe("nova.png", png);
    msgs.responde({vbYes});
    // The photo is chosen and accepted before the unit exists.
    clicaFoto();
    EXPECT_EQ(escolhas, 1);
    EXPECT_FALSE(ctl<QLabel>("ImgFoto")->pixmap().isNull());
    // Accepted but not written: there is no row to hold it yet.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbUndImobiliaria where Foto1 is not null")), 0);
    sai(cbo("CboZona"), QStringLiteral("2"));
    sai(cbo("CboProprietario"), QStringLiteral("1"));
    msgs.limpa();
    // Saving the unit with zone and owner also writes the photo held on screen.
    botao("CmdGrava")->click();
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    // The photo lands on the new unit, 000501.
    EXPECT_EQ(foto(QStringLiteral("000501")), QString::fromLatin1(png.toHex().toUpper()));
}

}  // namespace
