// The lot register: a lot created, loaded, altered and deleted, with its
// refusals, codes, measures and units.
#include "core/Conexao.h"
#include "core/FormCadastro.h"
#include "core/Globals.h"
#include "lots/Lotes.h"
#include "lots/Lots.h"
#include "support/Leituras.h"
#include "support/ScriptMensagens.h"
#include "support/TesteFormCadastro.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each code is checked as the lot form expands it. A bare digit becomes "digit - description".
// Text that already starts with a known code stays valid whatever follows it. Empty occupation
// text becomes the "0 - não informado" entry.
TEST(CodigosDoLote, OcupacaoSituacaoETestadas) {
    EXPECT_EQ(ExpandeOcupacao(QStringLiteral("2")).texto, QStringLiteral("2 - Edificado (construído)"));
    EXPECT_TRUE(ExpandeOcupacao(QStringLiteral("6 - X")).valido);
    EXPECT_EQ(ExpandeOcupacao(QString()).texto, QStringLiteral("0 - não informado"));
    // A letter is not a code, so it is refused.
    EXPECT_FALSE(ExpandeOcupacao(QStringLiteral("A")).valido);
    // Occupation codes run from 1 to 6. A 7 is refused, and its message lists every code, each one
    // after a carriage return, from "1 - Vago" to "6 - Edificação temporária".
    const CodigoExpandido sete = ExpandeOcupacao(QStringLiteral("7"));
    EXPECT_FALSE(sete.valido);
    EXPECT_EQ(sete.texto, QStringLiteral("7"));  // left as typed, with the list of codes
    EXPECT_TRUE(sete.mensagem.startsWith(QStringLiteral("Tipo de Ocupação do Lote inválido: \r1 - Vago")));
    EXPECT_TRUE(sete.mensagem.endsWith(QStringLiteral("\r6 - Edificação temporária")));
    EXPECT_EQ(ExpandeSituacao(QStringLiteral("3")).texto, QStringLiteral("3 - Esquina 3 frentes"));
    // For situation, zero expands to the same "não informado" text, but the next line shows it is
    // not accepted as a chosen code.
    EXPECT_EQ(ExpandeSituacao(QStringLiteral("0")).texto, QStringLiteral("0 - não informado"));
    EXPECT_FALSE(ExpandeSituacao(QStringLiteral("0")).valido);
    // TestadasAbertas counts the extra frontages a situation opens, from either a bare code or
    // expanded text. Codes 1 and 5 and empty text open none, code 2 opens one, 3 opens two and 4
    // opens three.
    const std::pair<const char*, int> abertas[] = {{"1 - Meio de Quadra", 0}, {"2", 1}, {"3 - Esquina 3 frentes", 2},
                                                   {"4", 3}, {"5 - Vila", 0}, {"", 0}};
    // The streamed text names the failing case in the gtest output.
    for (const auto& [s, n] : abertas) EXPECT_EQ(TestadasAbertas(QString::fromUtf8(s)), n) << s;
}

// CalculaArea reads Brazilian numbers, with a comma for decimals and a dot between thousands, and
// multiplies them. Trailing zeros are dropped from the result: 12,50 × 30,00 gives "375", 1.000,5
// × 2 gives "2001", and 10,05 × 20,10 keeps all three decimals, "202,005".
TEST(MedidasDoLote, AreaECoordenadas) {
    EXPECT_EQ(CalculaArea(QStringLiteral("12,50"), QStringLiteral("30,00")), QStringLiteral("375"));
    EXPECT_EQ(CalculaArea(QStringLiteral("10,05"), QStringLiteral("20,10")), QStringLiteral("202,005"));
    EXPECT_EQ(CalculaArea(QStringLiteral("1.000,5"), QStringLiteral("2")), QStringLiteral("2001"));
    // Empty or non-numeric input yields no value instead of a zero area.
    EXPECT_FALSE(CalculaArea(QString(), QStringLiteral("30")));
    EXPECT_FALSE(CalculaArea(QStringLiteral("DOZE"), QStringLiteral("30")));  // no number: nothing computed
    // A coordinate part, with graus saying whether it is a degree value or a minute/second value.
    struct Caso {
        const char* texto;
        bool graus, valido;
    };
    // Degrees are accepted up to 360 and other parts up to 60. Empty and zero pass. A decimal dot
    // ("0.5") is refused while the comma form ("0,5") is accepted.
    const Caso casos[] = {{"360", true, true}, {"361", true, false}, {"60", false, true}, {"61", false, false},
                          {"", false, true},   {"0", false, true},   {"0.5", false, false}, {"0,5", false, true},
                          {"75", true, true}};
    for (const Caso& c : casos) EXPECT_EQ(CoordenadaValida(QString::fromLatin1(c.texto), c.graus), c.valido) << c.texto;
}

// Each test starts from freshly cleared tables, the same seed rows and an open FrmTbLote form, so
// codes and counts can be asserted exactly.
class FrmTbLoteTeste : public TesteFormCadastro {
protected:
    // Runs once, before any test of the suite opens a form.
    static void SetUpTestSuite() { RegistraFormsLots(); }
    void SetUp() override {
        // Every table the form reads or writes is emptied, so row counts such as the two lots
        // checked later hold.
        TestDb::limpa({QStringLiteral("TbDistrito"), QStringLiteral("TbBairro"), QStringLiteral("TbQuadraInterna"),
                       QStringLiteral("TbLogradouro"), QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria"),
                       QStringLiteral("TbPessoas"), QStringLiteral("TbCodigos"), QStringLiteral("TbZona"),
                       QStringLiteral("TbZoneamento"), QStringLiteral("TbPlanta")});
        // The counter starts at 00041, so the next new lot must get 00042. Bairro 030 belongs to
        // district 02, which the wrong-district test relies on. Lot 00010 carries two units
        // totalling 120 + 30 = 150. Unit 000102 has owner 000099, which has no TbPessoas row. The
        // current year's zone price, 42.5, sits beside one for 2001, so the form must choose by
        // the working exercise.
        TestDb::executa({
            QStringLiteral("insert into TbCodigos (TbLote, TbImoveis) values ('00041', '000500')"),
            QStringLiteral("insert into TbDistrito values ('01','SEDE'), ('02','VILA')"),
            QStringLiteral("insert into TbBairro (CodBairro, Distrito, NomeOficial) values ('004','01','CENTRO'), "
                           "('030','02','SERRA')"),
            QStringLiteral("insert into TbQuadraInterna values ('100','004','01','PRACA')"),
            QStringLiteral("insert into TbLogradouro (CodLogradouro, Distrito, CodBairro, Descricao) values "
                           "('0007','01','004','DAS FLORES'), ('0010','02','030','DA SERRA')"),
            QStringLiteral("insert into TbPessoas (CodPessoa, Nome_Razao) values ('000001','MARIA')"),
            // Lot 00010 is vacant on paper, but its units are built; lot 00011 has none.
            QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, "
                           "NumeroLoteAlameda, Numero, Ocupacao, Situacao_Lote, Area, Valor_m2_Terreno, "
                           "Medida_Testada_2, Logra_Testada_2, Usuario_Inclusao) values "
                           "('00010','01','004','100','0007','012','045','1','2',300,1.5,7,'0007','ANA'), "
                           "('00011','01','004','100','0007','013','046','2','1',200,0,0,'','ANA')"),
            QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, AreaEdificada, "
                           "Num_Pav_Unidade, Tipo_Edificacao, Utilizacao) values "
                           "('000101','00010','001','000001',120,1,'1','2'), "
                           "('000102','00010','002','000099',30,1,'8','3')"),
            // The lot's zone is priced for the working exercise and for another one.
            QStringLiteral("insert into TbZona (Exercicio, Zona, Descricao) values ('%1','03','NORTE')")
                .arg(QDate::currentDate().year()),
            QStringLiteral("insert into TbZoneamento (Exercicio, Zona, Lote, Unidade) values ('%1','03','00010','000101')")
                .arg(QDate::currentDate().year()),
            QStringLiteral("insert into TbPlanta (Exercicio, Zona, ValorM2Terreno) values ('%1','03',42.5), "
                           "('2001','03',9)")
                .arg(QDate::currentDate().year()),
        });
        // The user is prepared before the form opens, and CodUsuario is later expected in the
        // saved row.
        preparaUsuario();
        abreForm(QStringLiteral("FrmTbLote"));
    }
    QLineEdit* txt(const char* nome) { return ctl<QLineEdit>(nome); }
    // Reads one column of a TbLote row as text. A null comes back as "<null>" and numbers use a
    // decimal dot.
    QString gravado(const char* lote, const char* coluna) {
        return Coluna(QStringLiteral("select * from TbLote where Lote='%1'").arg(QLatin1String(lote)),
                      QString::fromLatin1(coluna));
    }
    // A new lot placed in the register's stretch of the city.
    void novoLote() {
        // The fields are filled in order: district, sector, block, street, lot number, then the
        // measures. The sector is checked against the district already given.
        botao("CmdNovo")->click();
        sai(txt("TxtDistrito"), QStringLiteral("1"));
        sai(txt("TxtSetor"), QStringLiteral("4"));
        sai(txt("TxtQuadra"), QStringLiteral("100"));
        sai(txt("TxtLogradouro"), QStringLiteral("7"));
        sai(txt("TxtLote"), QStringLiteral("20"));
        // Frontage 12,50 and depth 30 are enough for the form to compute the 375,00 area.
        sai(txt("MskMedidaTPrincipal"), QStringLiteral("12,50"));
        sai(txt("MskProfundidade"), QStringLiteral("30"));
    }
};

// A new lot takes the counter's next code, 00041 + 1 = 00042, and advances the counter to it.
TEST_F(FrmTbLoteTeste, NovoLoteComOCodigoDoContador) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cadastro de Lotes"));
    // The code list holds exactly the two seeded lots.
    EXPECT_EQ(codigo()->count(), 2);
    // Captures every message box. An empty list means nothing was shown.
    ScriptMensagens msgs;
    novoLote();
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    // Typed codes come back zero-padded: 1 shows as 01.
    EXPECT_EQ(txt("TxtDistrito")->text(), QStringLiteral("01"));
    EXPECT_EQ(ctl<QLabel>("LblSetor")->text(), QStringLiteral("004"));  // the inscription line follows
    EXPECT_EQ(ctl<QComboBox>("CboLogradouro")->currentText(), QStringLiteral("DAS FLORES"));
    EXPECT_EQ(ctl<QComboBox>("CboOcupacaoLote")->currentText(), QStringLiteral("1 - Vago (não construído)"));
    EXPECT_EQ(ctl<QComboBox>("CboSituacao_Lote")->currentText(), QStringLiteral("1 - Meio de Quadra"));
    EXPECT_FALSE(txt("MskMedidaT2")->isEnabled());  // mid-block: no second frontage
    EXPECT_EQ(txt("MskArea_do_Terreno")->text(), QStringLiteral("375,00"));  // frontage times left side
    botao("CmdGrava")->click();
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    // The typed 20 is stored padded to 020.
    EXPECT_EQ(gravado("00042", "NumeroLoteAlameda"), QStringLiteral("020"));
    // The shown 375,00 is stored with a dot and two decimals.
    EXPECT_EQ(gravado("00042", "Area"), QStringLiteral("375.00"));
    EXPECT_EQ(gravado("00042", "Ocupacao"), QStringLiteral("1"));
    EXPECT_EQ(gravado("00042", "TotalUnidades"), QStringLiteral("0"));
    // On insertion the alteration user is already filled, but the alteration date stays null. It
    // is only set by a later alteration.
    EXPECT_EQ(gravado("00042", "Usuario_Alteracao"), CodUsuario);
    EXPECT_EQ(gravado("00042", "Data_Ultima_Alteracao"), QStringLiteral("<null>"));
    EXPECT_EQ(gravado("00042", "DataDesativacao"), QStringLiteral("<null>"));
    EXPECT_EQ(gravado("00042", "Inativo"), QStringLiteral("0"));
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbCodigos"), QStringLiteral("TbLote")), QStringLiteral("00042"));
    // The new lot is shown as loaded, ready for another.
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("00042"));
    // After saving, the form leaves edit mode and returns focus to CmdNovo.
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Nenhum);
    EXPECT_EQ(foco(), botao("CmdNovo"));
}

// The checks run in a fixed order: missing location, area, lot number, then the deactivation
// reason. Each one stops the save before a code is drawn.
TEST_F(FrmTbLoteTeste, RecusasAntesDeGastarUmCodigo) {
    ScriptMensagens msgs;
    novoLote();
    txt("TxtQuadra")->clear();
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe os dados solicitados!")});
    sai(txt("TxtQuadra"), QStringLiteral("100"));
    msgs.limpa();
    // An emptied area is refused and focused, but an explicit zero is accepted.
    txt("MskArea_do_Terreno")->clear();
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe a área do lote!")});
    EXPECT_EQ(foco(), txt("MskArea_do_Terreno"));
    txt("MskArea_do_Terreno")->setText(QStringLiteral("0,00"));  // zero passes
    txt("TxtLote")->clear();
    msgs.limpa();
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe o número do lote!")});
    txt("TxtLote")->setText(QStringLiteral("020"));
    // An inactive lot needs its reason; the refusal draws no code.
    ctl<QCheckBox>("ChkInativo")->setChecked(true);
    EXPECT_FALSE(txt("MskDataDesativacao")->text().trimmed().isEmpty());  // today's date
    msgs.limpa();
    botao("CmdGrava")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Informe data e motivo de desativação do imóvel")});
    // After four refusals the counter is still 00041 and only the seeded two lots exist.
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbCodigos"), QStringLiteral("TbLote")), QStringLiteral("00041"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbLote")), 2);
    // The reason is typed as "code - text".
    ctl<QComboBox>("CboMotivoDesativacao")->setEditText(QStringLiteral("02 - Cadastro em Duplicidade"));
    msgs.limpa();
    botao("CmdGrava")->click();
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    // Only the code part "02" is stored.
    EXPECT_EQ(gravado("00042", "MotivoDesativacao"), QStringLiteral("02"));
    EXPECT_EQ(gravado("00042", "Inativo"), QStringLiteral("1"));
    EXPECT_EQ(gravado("00042", "Area"), QStringLiteral("0.00"));
}

// Loading an existing lot shows the unit totals and the zone price, and locks the code and
// location fields.
TEST_F(FrmTbLoteTeste, CarregaEAlteraComOsTotaisDasUnidades) {
    ScriptMensagens msgs;
    // "10" is padded to 00010 before the lookup.
    saiCodigo(QStringLiteral("10"));
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    EXPECT_EQ(codigo()->currentText(), QStringLiteral("00010"));
    EXPECT_EQ(form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(ctl<QComboBox>("CboSetor")->currentText(), QStringLiteral("CENTRO"));
    EXPECT_EQ(ctl<QComboBox>("CboSituacao_Lote")->currentText(), QStringLiteral("2 - Esquina 2 frentes"));
    // The stored occupation is shown as it is. The change to built happens only when saving.
    EXPECT_EQ(ctl<QComboBox>("CboOcupacaoLote")->currentText(), QStringLiteral("1 - Vago (não construído)"));
    EXPECT_EQ(ctl<QComboBox>("CboLograT2")->currentText(), QStringLiteral("DAS FLORES"));
    // Two units are counted, and their areas add up to 120 + 30 = 150,00.
    EXPECT_EQ(txt("MskQtd_Unidades_terreno")->text(), QStringLiteral("2"));
    EXPECT_EQ(txt("MskArea_total_Edificada")->text(), QStringLiteral("150,00"));
    // The land price of the zone for the working exercise.
    EXPECT_EQ(txt("MskValor_m2_Terreno")->text(), QStringLiteral("42,50"));
    // Only units whose owner is a person are listed.
    auto* grade = ctl<QTableView>("DataGUnidades");
    // Unit 000102's owner, 000099, has no TbPessoas row, so only unit 000101 is listed. ASSERT
    // keeps the cell reads below off an empty grid.
    ASSERT_EQ(LinhasDaGrade(grade), 1);
    // Building type '1' is shown as "Casa" and use '2' as "Residencial".
    EXPECT_EQ(CelulaDaGrade(grade, 0, 4), QStringLiteral("Casa"));
    EXPECT_EQ(CelulaDaGrade(grade, 0, 5), QStringLiteral("Residencial"));
    EXPECT_FALSE(codigo()->isEnabled());
    EXPECT_FALSE(txt("TxtDistrito")->isEnabled());

    // Editing enables frontage fields by the situation. Code 2 opens one extra frontage, so T2
    // opens and T3 does not. The land price stays read-only.
    botao("CmdEdita")->click();
    EXPECT_TRUE(txt("MskMedidaT2")->isEnabled());  // corner of two fronts
    EXPECT_FALSE(txt("MskMedidaT3")->isEnabled());
    EXPECT_FALSE(txt("MskValor_m2_Terreno")->isEnabled());
    // Saving with no change still rewrites the derived values.
    botao("CmdGrava")->click();
    EXPECT_TRUE(msgs.mostradas.isEmpty()) << qPrintable(msgs.ultima());
    // The first alteration keeps the number the lot had; built units make it built.
    EXPECT_EQ(gravado("00010", "LoteAntigo"), QStringLiteral("012"));
    EXPECT_EQ(gravado("00010", "Ocupacao"), QStringLiteral("2"));
    EXPECT_EQ(gravado("00010", "TotalUnidades"), QStringLiteral("2"));
    EXPECT_EQ(gravado("00010", "AreaEdificadaTotal"), QStringLiteral("150.00"));
    // The stored 1.5 is replaced by the zone price 42.50, while the inclusion user ANA is kept.
    EXPECT_EQ(gravado("00010", "Valor_m2_Terreno"), QStringLiteral("42.50"));
    EXPECT_EQ(gravado("00010", "Logra_Testada_2"), QStringLiteral("0007"));
    EXPECT_EQ(gravado("00010", "Usuario_Inclusao"), QStringLiteral("ANA"));
    EXPECT_NE(gravado("00010", "Data_Ultima_Alteracao"), QStringLiteral("<null>"));
    // Returns the form to browsing, so another code can be typed.
    navegando();
    // A lot without zoning shows its own price, not the one of the lot before.
    saiCodigo(QStringLiteral("11"));
    // Lot 00011 has no TbZoneamento row, so its own stored 0 is shown.
    EXPECT_EQ(txt("MskValor_m2_Terreno")->text(), QStringLiteral("0,00"));
}

// A lot with units is refused outright. A lot without units is deleted after confirmation.
TEST_F(FrmTbLoteTeste, ExclusaoRecusadaComUnidades) {
    ScriptMensagens msgs;
    saiCodigo(QStringLiteral("00010"));
    msgs.limpa();
    botao("CmdExclui")->click();
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbLote where Lote='00010'")), 1);
    EXPECT_EQ(msgs.mostradas.size(), 1);  // the integrity message, no question
    msgs.limpa();
    saiCodigo(QStringLiteral("00011"));
    // Queues the answer for the next question, here the delete confirmation.
    msgs.responde({vbYes});
    botao("CmdExclui")->click();
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbLote where Lote='00011'")), 0);
}

// Location checks run as each field is left: first the sector against the district, then the full
// location against existing lots.
TEST_F(FrmTbLoteTeste, LocalJaOcupadoEAvisado) {
    ScriptMensagens msgs;
    botao("CmdNovo")->click();
    sai(txt("TxtDistrito"), QStringLiteral("1"));
    // Bairro 030 is seeded under district 02, so it is refused against 01, named SEDE.
    sai(txt("TxtSetor"), QStringLiteral("030"));  // of another district
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Este bairro não pertence ao distrito SEDE")});
    msgs.limpa();
    // setText does not leave the field, so no check runs here.
    txt("TxtSetor")->setText(QStringLiteral("004"));
    sai(txt("TxtQuadra"), QStringLiteral("100"));
    sai(txt("TxtLogradouro"), QStringLiteral("7"));
    // Lot 12 padded to 012 matches lot 00010's district, sector, block, street and number.
    sai(txt("TxtLote"), QStringLiteral("12"));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Este imóvel já foi cadastrado anteriormente: 00010")});
    // Focus returns to the lot number to be corrected.
    EXPECT_EQ(foco(), txt("TxtLote"));
}

}  // namespace
