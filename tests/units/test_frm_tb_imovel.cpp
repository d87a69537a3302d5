// The property-unit register: a unit created under a lot, loaded, altered and
// deleted, with its refusals and code lists.
#include "core/Conexao.h"
#include "core/FormCadastro.h"
#include "core/Globals.h"
#include "support/Leituras.h"
#include "support/ScriptMensagens.h"
#include "support/TesteFormCadastro.h"
#include "support/TestDb.h"
#include "units/Units.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FrmTbImovelTeste : public TesteFormCadastro {
protected:
    static void SetUpTestSuite() { RegistraFormsUnits(); }
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbDistrito"), QStringLiteral("TbBairro"), QStringLiteral("TbQuadraInterna"),
                       QStringLiteral("TbLogradouro"), QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria"),
                       QStringLiteral("TbPessoas"), QStringLiteral("TbCodigos"), QStringLiteral("TbZona"),
                       QStringLiteral("TbZoneamento"), QStringLiteral("TbPlanta"), QStringLiteral("TbDam"),
                       QStringLiteral("TbCadastro_Tecnico_Imovel")});
        const QString ano = QString::number(QDate::currentDate().year());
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
        });
        preparaUsuario();
        LoteAtual.clear();
        UnidadeAtual.clear();
        ImovelChamadoExterno = false;
        NovaUnidade = false;
    }
    QLineEdit* txt(const char* nome) { return ctl<QLineEdit>(nome); }
    QComboBox* cbo(const char* nome) { return ctl<QComboBox>(nome); }
    // A combo's text replaced by what is typed, then left.
    void troca(QComboBox* c, const QString& texto) {
        c->setEditText(QString());
        sai(c, texto);
    }
    QString unidade(const QString& cci, const char* coluna) {
        return Coluna(QStringLiteral("select * from TbUndImobiliaria where CCI='%1'").arg(cci),
                      QString::fromLatin1(coluna));
    }
};

TEST_F(FrmTbImovelTeste, NovaUnidadePeloLote) {
    LoteAtual = QStringLiteral("00010");
    ImovelChamadoExterno = true;
    NovaUnidade = true;
    ScriptMensagens msgs;
    abreForm(QStringLiteral("FrmTbImovel"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cadastro de Unidades Imobiliárias"));
    EXPECT_EQ(form->modoEdicao(), QStringLiteral("I"));
    EXPECT_FALSE(NovaUnidade);  // asked once: a later opening is not a new unit
    EXPECT_FALSE(txt("TxtUnidade")->isEnabled());
    EXPECT_FALSE(ctl("FreBCI")->isEnabled());
    EXPECT_EQ(txt("TxtDistrito")->text() + txt("TxtSetor")->text() + txt("TxtLogradouro")->text(),
              QStringLiteral("010040007"));
    EXPECT_EQ(cbo("CboLogradouro")->currentText(), QStringLiteral("DAS FLORES"));
    EXPECT_EQ(ctl<QLabel>("LblQuadra")->text(), QStringLiteral("100"));
    // A vacant lot's unit is not built.
    EXPECT_EQ(cbo("CboTipoEdificacao")->currentText(), QStringLiteral("0"));

    // Without a holder the save is refused and nothing is written.
    sai(cbo("CboZona"), QStringLiteral("2"));
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Informe o proprietário do imóvel..."));
    EXPECT_EQ(form->modoEdicao(), QStringLiteral("I"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbUndImobiliaria")), 1);

    sai(cbo("CboProprietario"), QStringLiteral("1"));
    EXPECT_EQ(ctl<QLabel>("lblNomeProprietario")->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(ctl<QLabel>("LblCpfCnpjProprietario")->text(), QStringLiteral("12345678909"));
    sai(txt("MskArea_total_Edificada"), QStringLiteral("50"));
    troca(cbo("CboUso"), QStringLiteral("3"));
    EXPECT_EQ(cbo("CboUso")->currentText(), QStringLiteral(" 3-Comercial"));
    msgs.limpa();
    botao("CmdGrava")->click();
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("000501"));
    EXPECT_EQ(unidade(QStringLiteral("000501"), "Unidade"), QStringLiteral("002"));
    EXPECT_EQ(unidade(QStringLiteral("000501"), "Utilizacao"), QStringLiteral("3"));
    EXPECT_EQ(unidade(QStringLiteral("000501"), "Tipo_Edificacao"), QStringLiteral("0"));
    EXPECT_EQ(unidade(QStringLiteral("000501"), "CodPessoa"), QStringLiteral("000001"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Unidade='000501' and Zona='02'")), 1);
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbLote where Lote='00010'"), QStringLiteral("TotalUnidades")),
              QStringLiteral("2"));
    ImovelChamadoExterno = false;
}

TEST_F(FrmTbImovelTeste, CarregaAlteraZonaEExclui) {
    abreForm(QStringLiteral("FrmTbImovel"));
    ScriptMensagens msgs;
    EXPECT_EQ(codigo()->count(), 1);
    saiCodigo(QStringLiteral("101"));
    EXPECT_EQ(form->modoEdicao(), QStringLiteral("A"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("000101"));
    EXPECT_EQ(LoteAtual, QStringLiteral("00010"));
    EXPECT_EQ(ctl<QLabel>("LblLoteAtual")->text(), QStringLiteral("00010"));
    EXPECT_EQ(txt("TxtUnidade")->text(), QStringLiteral("001"));
    EXPECT_EQ(cbo("CboUso")->currentText(), QStringLiteral(" 2-Residencial"));
    EXPECT_EQ(cbo("CboDocumento")->currentText(), QStringLiteral("3 - Procuração"));
    EXPECT_EQ(cbo("CboTipoEdificacao")->currentText(), QStringLiteral("1 - Casa"));
    EXPECT_EQ(cbo("CboOcupacaoEdificacao")->currentText(), QStringLiteral("1 - Ocupado"));
    EXPECT_EQ(cbo("CboMotivoDesativacao")->currentText(), QStringLiteral("01 - Demolido"));
    EXPECT_EQ(ctl<QLabel>("LblCpfCnpjProprietario")->text(), QStringLiteral("11222333000181"));
    EXPECT_EQ(cbo("CboZona")->currentText(), QStringLiteral("01"));
    EXPECT_EQ(ctl<QLabel>("LblZona")->text(), QStringLiteral("NORTE"));
    EXPECT_FALSE(cbo("CboProprietario")->isEnabled());
    EXPECT_FALSE(codigo()->isEnabled());
    EXPECT_TRUE(botao("CmdExclui")->isEnabled());
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());

    botao("CmdEdita")->click();
    EXPECT_FALSE(txt("TxtDistrito")->isEnabled());
    cbo("CboZona")->setFocus();
    cbo("CboZona")->setEditText(QString());
    sai(cbo("CboZona"), QStringLiteral("02"));
    EXPECT_EQ(ctl<QLabel>("LblZona")->text(), QStringLiteral("SUL"));
    botao("CmdGrava")->click();
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Unidade='000101'")), 1);
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbZoneamento where Unidade='000101'"), QStringLiteral("Zona")),
              QStringLiteral("02"));
    EXPECT_EQ(unidade(QStringLiteral("000101"), "Usuario_Alteracao"), CodUsuario);
    EXPECT_EQ(unidade(QStringLiteral("000101"), "Documento"), QStringLiteral("3"));
    EXPECT_EQ(unidade(QStringLiteral("000101"), "MotivoDesativacao"), QStringLiteral("01"));

    // A unit with a DAM is kept; without one it goes after the question.
    TestDb::executa(QStringLiteral("insert into TbDam (DAM, Imovel) values ('00000001','000101')"));
    codigo()->setEditText(QString());
    saiCodigo(QStringLiteral("101"));
    botao("CmdExclui")->click();
    EXPECT_TRUE(msgs.mostrou(QStringLiteral("Exclusão não permitida")));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbUndImobiliaria where CCI='000101'")), 1);
    TestDb::executa(QStringLiteral("delete from TbDam"));
    msgs.limpa();
    msgs.responde({vbYes});
    botao("CmdExclui")->click();
    EXPECT_TRUE(msgs.mostrou(QStringLiteral("Confirma a exclusão?")));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbUndImobiliaria where CCI='000101'")), 0);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Unidade='000101'")), 0);
}

TEST_F(FrmTbImovelTeste, CodigoDesconhecidoEListas) {
    abreForm(QStringLiteral("FrmTbImovel"));
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("999"));
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Código não cadastrado!"));
    EXPECT_EQ(form->modoEdicao(), QStringLiteral("I"));
    EXPECT_FALSE(cbo("CboProprietario")->isEnabled());

    // A letter typed into the code box empties it.
    botao("CmdLimpa")->click();
    codigo()->setEnabled(true);
    codigo()->setFocus();
    QTest::keyClicks(codigo(), QStringLiteral("12"));
    QTest::keyClick(codigo(), Qt::Key_A);
    EXPECT_EQ(codigo()->currentText(), QString());

    // The code lists complete on leaving; a code out of range keeps the text and the focus.
    botao("CmdNovo")->click();
    // The owner box left empty keeps the focus: a holder first.
    sai(cbo("CboProprietario"), QStringLiteral("2"));
    EXPECT_EQ(ctl<QLabel>("LblCpfCnpjProprietario")->text(), QStringLiteral("11222333000181"));
    msgs.limpa();
    sai(cbo("CboTipoEdificacao"), QStringLiteral("13"));
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Tipo de edificação não é válida"));
    EXPECT_EQ(msgs.mostradas.last().titulo, form->windowTitle());
    EXPECT_EQ(cbo("CboTipoEdificacao")->currentText(), QStringLiteral("13"));
    EXPECT_EQ(foco(), cbo("CboTipoEdificacao"));
    cbo("CboTipoEdificacao")->setEditText(QString());
    sai(cbo("CboTipoEdificacao"), QStringLiteral("4"));
    EXPECT_EQ(cbo("CboTipoEdificacao")->currentText(), QStringLiteral("4 - Kitinete"));
    sai(cbo("CboOcupacaoEdificacao"), QString());
    EXPECT_EQ(cbo("CboOcupacaoEdificacao")->currentText(), QStringLiteral("0 - Não Informado"));
    // A new unit's number is given when it is written: the box looks nothing up.
    msgs.limpa();
    sai(txt("TxtUnidade"), QStringLiteral("7"));
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
}

TEST_F(FrmTbImovelTeste, NumeroDaUnidadeLevaAOutraUnidadeDoLote) {
    TestDb::executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa) values "
                                   "('000102','00010','002','000001')"));
    abreForm(QStringLiteral("FrmTbImovel"));
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("101"));
    botao("CmdEdita")->click();
    substitui(txt("TxtUnidade"), QStringLiteral("2"));
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("000102"));
    EXPECT_EQ(ctl<QLabel>("lblNomeProprietario")->text(), QStringLiteral("MARIA"));
    botao("CmdEdita")->click();
    substitui(txt("TxtUnidade"), QStringLiteral("9"));
    EXPECT_EQ(msgs.ultima(), QStringLiteral("Esta unidade não existe."));
    EXPECT_EQ(foco(), txt("TxtUnidade"));
}

}  // namespace
