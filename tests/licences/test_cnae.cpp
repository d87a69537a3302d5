// The activity classification without its screens: the divisions of each
// section, the members of a level by their leading digits, the coding rule of
// a subclass, and the values of a level pushed one level down.
#include "licences/Cnae.h"
#include "support/Leituras.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

// Section D spans divisions 15 to 39, and Q is the single division 99. Each case checks both ends
// of the range.
TEST(Cnae, FaixasDeDivisoesDasSecoes) {
    const struct {
        const char* secao;
        const char* primeira;
        const char* ultima;
    } casos[] = {{"A", "01", "04"}, {"B", "05", "09"}, {"D", "15", "39"}, {"P", "95", "98"}, {"Q", "99", "99"}};
    for (const auto& c : casos) {
        const auto f = FaixaDaSecao(QLatin1String(c.secao));
        ASSERT_TRUE(f) << c.secao;
        EXPECT_EQ(f->primeira, QLatin1String(c.primeira)) << c.secao;
        EXPECT_EQ(f->ultima, QLatin1String(c.ultima)) << c.secao;
    }
    // The lookup is by exact letter: a lower-case a, a blank and letters with no range all give
    // nothing.
    for (const char* sem : {"Z", "R", "", "a"}) EXPECT_FALSE(FaixaDaSecao(QLatin1String(sem))) << sem;
}

TEST(Cnae, RegraDeCodificacaoDaSubclasse) {
    const struct {
        const char* codigo;
        const char* secao;
        const char* classe;
        bool valida;
    } casos[] = {
        {"0111301", "A", "01113", true},    // the first five digits are the class
        {"0111301", "A", " 01113 ", true},  // the class box's blanks do not count
        {"0111301", "A", "01121", false},   // another class
        {"0111301", "A", "", false},        // no class
        {"0111301", "A", "0111", false},    // a class cut short
        {"9999999", "Z", "01113", true},    // section Z follows no class
        {"9999999", "Z", "", true},
    };
    // The streamed values name the failing case.
    for (const auto& c : casos)
        EXPECT_EQ(CodificacaoCnaeValida(QLatin1String(c.codigo), QLatin1String(c.secao), QLatin1String(c.classe)), c.valida)
            << c.codigo << " " << c.secao << " " << c.classe;
}

class CnaeBanco : public ::testing::Test {
protected:
    void SetUp() override {
        // Four tables are cleared and then seeded, and every seeded row starts with Valor1 = 1, so
        // any row an update touched no longer reads 1. Groups 011 and 012 fall under division 01,
        // classes 01111, 01113 and 01121 under group 011, and subclasses 0111301 and 0111302 under
        // class 01113, each by its parent's leading digits.
        TestDb::limpa({QStringLiteral("TbCnae_Divisao"), QStringLiteral("TbCnae_Grupo"), QStringLiteral("TbCnae_Classe"),
                       QStringLiteral("TbCnae")});
        TestDb::executa({QStringLiteral("insert into TbCnae_Divisao (Divisao, Descricao) values ('01','A1'), ('04','A4'),"
                                        " ('05','B5'), ('07','B7'), ('09','B9'), ('10','C10'), ('99','Q99')"),
                         QStringLiteral("insert into TbCnae_Grupo (Grupo, Descricao) values ('011','G'), ('012','G'),"
                                        " ('021','G'), ('101','G')"),
                         QStringLiteral("insert into TbCnae_Classe (Classe, Descricao, Valor1, DMS, CodCTM, CodLC116) "
                                        "values ('01111','C', 1, '0', 'X', '0101'), ('01113','C', 1, '0', 'X', '0101'),"
                                        " ('01121','C', 1, '0', 'X', '0101'), ('02101','C', 1, '0', 'X', '0101')"),
                         QStringLiteral("insert into TbCnae (Codigo_Cnae, Descricao, Classe, Valor1, Valor2, Valor3, DMS,"
                                        " CodCTM, CodLC116) values ('0111301','S','01113', 1, 1, 1, '0', 'A', '0001'),"
                                        " ('0111302','S','01113', 1, 1, 1, '0', 'A', '0001'),"
                                        " ('0112101','S','01121', 1, 1, 1, '0', 'A', '0001')")});
    }
    // 123456 cents is 1234.56 and 50 cents is 0.50, while the default Decimal is stored as 0.00.
    // The apostrophe in the CTM code checks that the text reaches the column unchanged.
    static ValoresCnae valores() {
        ValoresCnae v;
        v.valor1 = Decimal::fromCentavos(123456);
        v.valor2 = Decimal::fromCentavos(50);
        v.valor3 = Decimal();
        v.dms = true;
        v.codCTM = QStringLiteral("CT'1");
        v.codLC116 = QStringLiteral("0702");
        return v;
    }
};

TEST_F(CnaeBanco, MembrosDeCadaNivelPelosPrimeirosDigitos) {
    // Section A's range, 01 to 04, holds the seeded divisions 01 and 04, and B holds 05, 07 and
    // 09. Division 10 falls in neither.
    EXPECT_EQ(DivisoesDaSecao(QStringLiteral("A")), (QStringList{"01", "04"}));
    EXPECT_EQ(DivisoesDaSecao(QStringLiteral("B")), (QStringList{"05", "07", "09"}));
    EXPECT_EQ(DivisoesDaSecao(QStringLiteral("Q")), QStringList{"99"});
    EXPECT_EQ(DivisoesDaSecao(QStringLiteral("Z")), QStringList());
    // Groups 021 and 101 are left out, because neither starts with 01.
    EXPECT_EQ(GruposDaDivisao(QStringLiteral("01")), (QStringList{"011", "012"}));
    EXPECT_EQ(GruposDaDivisao(QStringLiteral("03")), QStringList());
    // 01121 belongs to group 011 by its first three digits, though its fourth digit differs; 02101
    // does not.
    EXPECT_EQ(ClassesDoGrupo(QStringLiteral("011")), (QStringList{"01111", "01113", "01121"}));
    // A blank level lists nothing, and a typed wildcard is only a character.
    EXPECT_EQ(GruposDaDivisao(QString()), QStringList());
    // Read as a pattern, 0_ would take division 01's groups, yet it lists nothing.
    EXPECT_EQ(GruposDaDivisao(QStringLiteral("0_")), QStringList());
    EXPECT_EQ(ClassesDoGrupo(QStringLiteral("%")), QStringList());
}

TEST_F(CnaeBanco, ValoresDaClasseNasSuasSubclasses) {
    ASSERT_TRUE(AtualizaSubclassesDaClasse(QStringLiteral("01113"), valores()).sucesso);
    for (const char* s : {"0111301", "0111302"}) {
        const QString sql = QStringLiteral("select * from TbCnae where Codigo_Cnae = '%1'").arg(QLatin1String(s));
        // Each column is read back from the whole row by its name.
        EXPECT_EQ(Coluna(sql, QStringLiteral("Valor1")), QStringLiteral("1234.56"));
        EXPECT_EQ(Coluna(sql, QStringLiteral("Valor2")), QStringLiteral("0.50"));
        EXPECT_EQ(Coluna(sql, QStringLiteral("Valor3")), QStringLiteral("0.00"));
        EXPECT_EQ(Coluna(sql, QStringLiteral("DMS")), QStringLiteral("1"));
        EXPECT_EQ(Coluna(sql, QStringLiteral("CodCTM")), QStringLiteral("CT'1"));
        EXPECT_EQ(Coluna(sql, QStringLiteral("CodLC116")), QStringLiteral("0702"));
        // The description is not one of the values, so it stays as seeded.
        EXPECT_EQ(Coluna(sql, QStringLiteral("Descricao")), QStringLiteral("S"));
    }
    // Another class's subclass stays as it was; a blank class changes nothing.
    EXPECT_EQ(Coluna(QStringLiteral("select Valor1 from TbCnae where Codigo_Cnae = '0112101'"), QStringLiteral("Valor1")),
              QStringLiteral("1.00"));
    EXPECT_TRUE(AtualizaSubclassesDaClasse(QStringLiteral("  "), valores()).sucesso);
    // The only row still at 1 is 0112101, so the blank class changed nothing.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae where Valor1 = 1")), 1);
}

TEST_F(CnaeBanco, ValoresDoGrupoNasSuasClasses) {
    ASSERT_TRUE(AtualizaClassesDoGrupo(QStringLiteral("011"), valores()).sucesso);
    // The three classes of group 011 take the values, and 02101 does not.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae_Classe where Valor1 = 1234.56 and Valor2 = 0.50 and "
                                         "DMS = '1'")),
              3);
    // The classes keep their own reference codes; other groups' classes stay.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae_Classe where CodCTM = 'X' and CodLC116 = '0101'")), 4);
    // 02101, in group 021, is the one row left at 1.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae_Classe where Valor1 = 1")), 1);
    EXPECT_TRUE(AtualizaClassesDoGrupo(QString(), valores()).sucesso);
    // An empty group leaves that count at one.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCnae_Classe where Valor1 = 1")), 1);
}

}  // namespace
