/*
 * Tests the lookup helpers of Consultas and the combo loaders of Combos against the suite's
 * database. The rows are inserted once for the whole suite and are only read afterwards, so the
 * tests do not depend on each other's order. Among the data are a description padded with spaces,
 * null descriptions and names, and two streets with the same name, so the tests can check
 * trimming, skipping of nulls and distinct loading. ScriptMensagens records each message box and
 * answers questions from a queue set by the test.
 */
#include "core/Combos.h"
#include "core/Consultas.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class Consultas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The tables are emptied first so that counts like the two named neighbourhoods of
        // district 01 are exact.
        TestDb::limpa({QStringLiteral("TbDistrito"), QStringLiteral("TbBairro"), QStringLiteral("TbLogradouro"),
                       QStringLiteral("TbPessoas")});
        // District 02 is stored as ' PORTO ' and 03 as null; neighbourhood 004 has no name;
        // streets 0001 and 0003 share 'RUA B'; the two people named ANA have different CPFs.
        TestDb::executa({
            QStringLiteral("insert into TbDistrito values ('01','SEDE'), ('02',' PORTO '), ('03',null)"),
            QStringLiteral("insert into TbBairro (CodBairro, Distrito, NomeOficial) values ('003','01','VILA'), "
                           "('001','01','ALTO'), ('002','02','BAIXA'), ('004','01',null)"),
            QStringLiteral("insert into TbLogradouro (CodLogradouro, CodBairro, Descricao) values "
                           "('0001','003','RUA B'), ('0002','003','RUA A'), ('0003','003','RUA B')"),
            QStringLiteral("insert into TbPessoas (CodPessoa, TipoPessoa, Nome_Razao, CPF) values "
                           "('000001','1','ANA','52998224725'), ('000002','1','ANA','11111111111')"),
        });
    }
};

TEST_F(Consultas, CodigoDescricaoECampo) {
    ScriptMensagens msgs;
    QLabel rotulo(QStringLiteral("antes"));
    // The column name is passed with spaces around it and still works. A code that is found puts
    // its description in the label with no message.
    EXPECT_TRUE(ValidaCodigo(QStringLiteral("TbDistrito"), QStringLiteral("01"), QStringLiteral("Distrito"),
                             QStringLiteral(" Descricao "), &rotulo));
    EXPECT_EQ(rotulo.text(), QStringLiteral("SEDE"));
    EXPECT_TRUE(msgs.mostradas.isEmpty());
    // An unknown code empties the label and shows a single critical message.
    EXPECT_FALSE(ValidaCodigo(QStringLiteral("TbDistrito"), QStringLiteral("09"), QStringLiteral("Distrito"),
                              QStringLiteral("Descricao"), &rotulo));
    EXPECT_EQ(rotulo.text(), QString());
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Código inexistente")});
    EXPECT_EQ(msgs.mostradas[0].icone(), int(vbCritical));

    // BuscaDescricao returns the value trimmed. With its last argument true it puts the code and a
    // dash in front, but a null description returns empty either way.
    EXPECT_EQ(BuscaDescricao(QStringLiteral("TbDistrito"), QStringLiteral("Distrito"), QStringLiteral("02"),
                             QStringLiteral("Descricao"), false),
              QStringLiteral("PORTO"));
    EXPECT_EQ(BuscaDescricao(QStringLiteral("TbDistrito"), QStringLiteral("Distrito"), QStringLiteral("01"),
                             QStringLiteral("Descricao"), true),
              QStringLiteral("01-SEDE"));
    EXPECT_EQ(BuscaDescricao(QStringLiteral("TbDistrito"), QStringLiteral("Distrito"), QStringLiteral("03"),
                             QStringLiteral("Descricao"), true),
              QString());

    QLineEdit caixa;
    caixa.setText(QStringLiteral("digitado"));
    // A row whose description is null still counts as found, but the box keeps what was typed.
    EXPECT_TRUE(MostraDescricao(QStringLiteral("TbDistrito"), QStringLiteral("Distrito"), QStringLiteral("03"),
                                QStringLiteral("Descricao"), &caixa));
    EXPECT_EQ(caixa.text(), QStringLiteral("digitado"));  // a null value leaves the box alone
    Recordset linha;
    // The search column can be any column. The optional Recordset receives the whole row, so other
    // fields of it can be read.
    EXPECT_TRUE(MostraDescricao(QStringLiteral("TbDistrito"), QStringLiteral("Descricao"), QStringLiteral("SEDE"),
                                QStringLiteral("Descricao"), &caixa, &linha));
    EXPECT_EQ(linha.texto(QStringLiteral("Distrito")), QStringLiteral("01"));
    // A blank search column returns false and clears the box.
    EXPECT_FALSE(MostraDescricao(QStringLiteral("TbDistrito"), QStringLiteral(" "), QStringLiteral("01"),
                                 QStringLiteral("Descricao"), &caixa));
    EXPECT_EQ(caixa.text(), QString());

    // BuscaCampo trims and returns empty for an unknown code; BuscaValor keeps the stored spaces
    // and returns "NÃO CADASTRADO" for a missing row.
    EXPECT_EQ(BuscaCampo(QStringLiteral("TbDistrito"), QStringLiteral("Distrito"), QStringLiteral("02"),
                         QStringLiteral("Descricao")),
              QStringLiteral("PORTO"));
    EXPECT_EQ(BuscaCampo(QStringLiteral("TbDistrito"), QStringLiteral("Distrito"), QStringLiteral("09"),
                         QStringLiteral("Descricao")),
              QString());
    EXPECT_EQ(BuscaValor(QStringLiteral("TbDistrito"), QStringLiteral("Distrito"), QStringLiteral("02"),
                         QStringLiteral("Descricao")),
              QStringLiteral(" PORTO "));
    // A code that contains quotes must match no row, which gives the not-registered text.
    EXPECT_EQ(BuscaValor(QStringLiteral("TbDistrito"), QStringLiteral("Distrito"), QStringLiteral("x' or '1'='1"),
                         QStringLiteral("Descricao")),
              QStringLiteral("NÃO CADASTRADO"));
}

TEST_F(Consultas, Duplicidade) {
    ScriptMensagens msgs;
    // The last argument is the key of the record being edited, so finding that same record is not
    // a duplicate.
    const auto checa = [](const QString& cpf, bool permite, const QString& propria) {
        return ChecaDuplicidade(cpf, QStringLiteral("TbPessoas"), QStringLiteral("CPF"), permite,
                                QStringLiteral("CodPessoa"), QStringLiteral("CodPessoa"), propria);
    };
    EXPECT_TRUE(checa(QStringLiteral("52998224725"), false, QStringLiteral("000001")));
    EXPECT_TRUE(msgs.mostradas.isEmpty());

    // Another record with the same CPF is refused with a message naming its key 000001.
    EXPECT_FALSE(checa(QStringLiteral("52998224725"), false, QStringLiteral("000009")));
    EXPECT_EQ(msgs.ultima(), QStringLiteral("ATENÇÃO - Já existe registro cadastrado com este mesmo dado: 000001\n"
                                            "Duplicação não permitida!"));
    EXPECT_EQ(msgs.mostradas.last().titulo, QStringLiteral("Duplicidade de Dados não Autorizada"));

    // When duplicates are allowed the user is asked; the queued answer decides the result, No
    // giving false and Yes giving true.
    msgs.responde({vbNo});
    EXPECT_FALSE(checa(QStringLiteral("52998224725"), true, QStringLiteral("000009")));
    EXPECT_EQ(msgs.respostas.last(), int(vbNo));
    EXPECT_TRUE(msgs.ultima().endsWith(QStringLiteral("000001\nDeseja continuar assim mesmo ?")));
    msgs.responde({vbYes});
    EXPECT_TRUE(checa(QStringLiteral("52998224725"), true, QStringLiteral("000009")));
}

TEST_F(Consultas, Combos) {
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("digitado"));
    // With the filter Distrito = '01' three neighbourhoods match, but the one with a null name is
    // left out. The typed edit text stays.
    CarregaCombo(QStringLiteral("TbBairro"), &combo, QStringLiteral("NomeOficial"), QStringLiteral("Distrito"),
                 QStringLiteral("01"));
    ASSERT_EQ(combo.count(), 2);  // the neighbourhood without a name is left out
    EXPECT_EQ(combo.currentText(), QStringLiteral("digitado"));
    // A filter that matches nothing leaves the earlier items in the list.
    CarregaCombo(QStringLiteral("TbBairro"), &combo, QStringLiteral("NomeOficial"), QStringLiteral("Distrito"),
                 QStringLiteral("09"));
    EXPECT_EQ(combo.count(), 2);  // nothing found: the list stays
    // With no filter, district 03 (null) is left out, and 'PORTO' comes first with its spaces
    // removed.
    CarregaCombo(QStringLiteral("TbDistrito"), &combo, QStringLiteral("descricao"), QString(), QString());
    EXPECT_EQ(combo.itemText(0), QStringLiteral("PORTO"));  // ordered by Descricao, trimmed
    EXPECT_EQ(combo.count(), 2);

    // Items follow the code order, 001 ALTO before 003 VILA, while the null name of 004 is left
    // out.
    CarregaComboOrdenado(QStringLiteral("TbBairro"), QStringLiteral("CodBairro"), QStringLiteral("NomeOficial"), &combo,
                         QStringLiteral("Distrito"), QStringLiteral("01"));
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("ALTO"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("VILA"));
    // Unlike CarregaCombo, a filter that matches nothing empties the list; the edit text still
    // stays.
    CarregaComboOrdenado(QStringLiteral("TbBairro"), QStringLiteral("CodBairro"), QStringLiteral("NomeOficial"), &combo,
                         QStringLiteral("Distrito"), QStringLiteral("09"));
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("digitado"));

    // The three streets of 003 hold two names, so two items appear, in order, starting with 'RUA
    // A'.
    CarregaComboDistinto(QStringLiteral("TbLogradouro"), QString(), QStringLiteral("Descricao"), &combo,
                         QStringLiteral("CodBairro"), QStringLiteral("003"), true);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("RUA A"));

    // Each way of forming the items, the code alone by default.
    const struct {
        ItemCombo item;
        const char* primeiro;
    } formas[] = {{ItemCombo::CodigoEDescricao, "0002 - RUA A"}, {ItemCombo::Descricao, "RUA A"}, {ItemCombo::Codigo, "0002"}};
    for (const auto& f : formas) {
        CarregaComboPesquisa(QStringLiteral("TbLogradouro"), QStringLiteral("CodLogradouro"), QStringLiteral("Descricao"),
                             &combo, QStringLiteral("CodBairro"), QStringLiteral("003"), f.item);
        ASSERT_EQ(combo.count(), 3);
        EXPECT_EQ(combo.itemText(0), QString::fromUtf8(f.primeiro));
    }
    // Called without an item form, and with a filter that matches nothing, the list ends up empty.
    CarregaComboPesquisa(QStringLiteral("TbLogradouro"), QStringLiteral("CodLogradouro"), QStringLiteral("Descricao"),
                         &combo, QStringLiteral("CodBairro"), QStringLiteral("999"));
    EXPECT_EQ(combo.count(), 0);
}

}  // namespace
