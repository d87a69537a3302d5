/*
 * Checks the address and registration texts built from the district, neighbourhood, street, block,
 * lot and unit rows, under each layout that ModeloEndereco selects. The suite fills the six tables
 * once, and the tests only read them. Each case sets ModeloEndereco, calls a builder with a unit
 * or lot code and compares the whole text.
 */
#include "core/Globals.h"
#include "core/Localizacao.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

class Localizacao : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SetUpTestSuite is static, so the tables are emptied and filled once for all tests. That
        // is safe only while no test writes to them.
        TestDb::limpa({QStringLiteral("TbDistrito"), QStringLiteral("TbBairro"), QStringLiteral("TbLogradouro"),
                       QStringLiteral("TbQuadraInterna"), QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria")});
        // The district name is stored as ' SEDE ', yet every expected text shows SEDE, so the
        // builders trim it. Lot 00003 points at block '200', which has no TbQuadraInterna row. Lot
        // 00002 has 'S/N' and lot 00004 an empty number. Unit 000005 has bairro '005' while its
        // lot has '004'. Unit 000003 has a null complement and a blank Bloco.
        TestDb::executa({
            QStringLiteral("insert into TbDistrito values ('01',' SEDE ')"),
            QStringLiteral("insert into TbBairro (CodBairro, Distrito, NomeOficial) values ('004','01','CENTRO')"),
            QStringLiteral("insert into TbLogradouro (CodLogradouro, Distrito, CodBairro, Descricao) values "
                           "('0012','01','004','RUA DAS FLORES')"),
            QStringLiteral("insert into TbQuadraInterna values ('100','004','01','QUADRA CEM')"),
            QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, "
                           "NumeroLoteAlameda, Numero) values ('00001','01','004','100','0012','007','120'), "
                           "('00002','01','004','100','0012','008','S/N'), ('00003','01','004','200','0012','001','5'), "
                           "('00004','01','004','100','0012','009','')"),
            QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, Distrito, CodBairro, CodLogradouro, "
                           "Complemento, Bloco, Apto) values "
                           "('000001','00001','001','01','004','0012','FUNDOS',null,'9'), "
                           "('000002','00001','002','01','004','0012','','B1','101'), "
                           "('000003','00002','001','01','004','0012',null,'   ','7'), "
                           "('000004','00003','001','01','004','0012','',null,null), "
                           "('000005','00001','003','01','005','0012','',null,null), "
                           "('000006','00004','001','01','004','0012','',null,null)"),
        });
    }
    // Clearing the global layout stops one test's choice from leaking into the next.
    void TearDown() override { ModeloEndereco.clear(); }
};

// Layout "1" with unit 000002 gives street, then "Nº 120", then the empty complement (hence the
// double blank), then the neighbourhood, then "Bloco B1 Apto 101" and "SEDE/PA". The empty layout
// gives the same shape as "3". An empty number shows S/N in layout 1 but only "Nº" and blanks in
// layout 2. A blank Bloco adds nothing, and a CCI with surrounding blanks is trimmed.
TEST_F(Localizacao, TextoDaUnidadeNasTresDisposicoes) {
    struct {
        const char* modelo;
        const char* cci;
        const char* texto;
    } casos[] = {
        {"1", "000001", "RUA DAS FLORES, Nº 120 FUNDOS CENTRO SEDE/PA"},
        {"1", "000002", "RUA DAS FLORES, Nº 120  CENTRO Bloco B1 Apto 101 SEDE/PA"},
        {"1", "000003", "RUA DAS FLORES, S/N  CENTRO SEDE/PA"},
        {"1", "000006", "RUA DAS FLORES, S/N  CENTRO SEDE/PA"},
        {"2", "000001", "CENTRO, RUA DAS FLORES Nº 120 FUNDOS SEDE/PA"},
        {"2", "000006", "CENTRO, RUA DAS FLORES Nº   SEDE/PA"},
        {"2", "000002", "CENTRO, RUA DAS FLORES Nº 120  Bloco B1 Apto 101 SEDE/PA"},
        {"3", "000001", "CENTRO, QUADRA CEM RUA DAS FLORES Lt. 007 FUNDOS , SEDE/PA"},
        {"", "000002", "CENTRO, QUADRA CEM RUA DAS FLORES Lt. 007  Bloco B1, Apto 101 , SEDE/PA"},
        {"1", " 000001 ", "RUA DAS FLORES, Nº 120 FUNDOS CENTRO SEDE/PA"},
        // The block row is missing, or the unit's own codes differ from its lot's.
        {"1", "000004", ""}, {"3", "000004", ""}, {"1", "000005", ""}, {"1", "999999", ""}, {"1", "", ""},
    };
    for (const auto& c : casos) {
        ModeloEndereco = QString::fromLatin1(c.modelo);
        // The streamed text names the layout and unit of a failing case, since all cases share one
        // assertion.
        EXPECT_EQ(MontaEnderecoImovel(QString::fromLatin1(c.cci)), QString::fromUtf8(c.texto))
            << "modelo " << c.modelo << " unidade " << c.cci;
    }
}

// The lot text ends in " - PA" rather than "/PA". Any layout other than "1" or "2", here "X",
// gives the block form. A lot whose block row is missing, or an empty code, gives an empty string.
TEST_F(Localizacao, TextoDoLote) {
    ModeloEndereco = QStringLiteral("1");
    EXPECT_EQ(MontaEnderecoLote(QStringLiteral("00001")), QStringLiteral("RUA DAS FLORES, Nº 120 CENTRO SEDE - PA"));
    ModeloEndereco = QStringLiteral("2");
    EXPECT_EQ(MontaEnderecoLote(QStringLiteral("00001")), QStringLiteral("CENTRO, RUA DAS FLORES Nº 120 SEDE - PA"));
    ModeloEndereco = QStringLiteral("X");
    EXPECT_EQ(MontaEnderecoLote(QStringLiteral("00001")),
              QStringLiteral("CENTRO, QUADRA CEM RUA DAS FLORES Lt. 007, SEDE - PA"));
    EXPECT_EQ(MontaEnderecoLote(QStringLiteral("00003")), QString());
    EXPECT_EQ(MontaEnderecoLote(QString()), QString());
}

// The number joins district, bairro, block, NumeroLoteAlameda, street and unit as
// 01.004.100.007.0012.001. Unlike MontaEnderecoImovel, a leading blank is not trimmed here, so "
// 000001" is not found.
TEST_F(Localizacao, InscricaoImobiliaria) {
    EXPECT_EQ(MontaInscricaoImobiliaria(QStringLiteral("000001")), QStringLiteral("01.004.100.007.0012.001"));
    EXPECT_EQ(MontaInscricaoImobiliaria(QStringLiteral(" 000001")), QStringLiteral("NÃO CADASTRADO"));
    // A code holding a quote and SQL words is treated as an unknown unit.
    EXPECT_EQ(MontaInscricaoImobiliaria(QStringLiteral("'; drop table TbLote; --")), QStringLiteral("NÃO CADASTRADO"));
}

}  // namespace
