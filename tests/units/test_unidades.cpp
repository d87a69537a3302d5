// The property unit's code lists, and its save and deletion against the database.
#include "core/Conexao.h"
#include "support/Leituras.h"
#include "support/TestDb.h"
#include "units/Unidades.h"
#include "support/Sessao.h"

#include <gtest/gtest.h>

namespace {

// One case: the combo's name, the text typed, the text expected back, whether it is valid, and
// whether a warning is expected.
struct CasoCodigo {
    const char* combo;
    const char* texto;
    const char* mostra;
    bool valido;
    bool aviso;
};

// The cases cover four outcomes. A known code, alone or with any description, comes back as the
// list's own text. An unknown number stays as typed, is invalid and brings a warning. Empty or
// non-numeric text becomes "Dado Inválido" with no warning. CboZona is not a code list, so any
// text passes unchanged.
TEST(ChecaTipoDado, CadaListaCompletaOuRecusaOCodigo) {
    const CasoCodigo casos[] = {
        {"CboTipoEdificacao", "4", "4 - Kitinete", true, false},
        {"CboTipoEdificacao", "4-Quitinete", "4 - Kitinete", true, false},
        {"CboTipoEdificacao", "10-Quiosque", "10 - Quiosque", true, false},
        {"CboTipoEdificacao", "13", "13", false, true},
        {"CboTipoEdificacao", "", "Dado Inválido", false, false},
        {"CboUso", " 1-Sem uso", " 1-Sem Uso", true, false},
        {"CboUso", "2", " 2-Residencial", true, false},
        {"CboUso", "11-Educação ", "11-Educação", true, false},
        {"CboUso", "15", "15", false, true},
        {"CboUso", "x", "Dado Inválido", false, false},
        {"CboDocumento", "7", "7", false, true},
        {"CboDocumento", "3", "3 - Procuração", true, false},
        {"CboDocumento", "a", "Dado Inválido", false, false},
        {"CboOcupacaoEdificacao", "2", "2 - Desocupado", true, false},
        {"CboOcupacaoEdificacao", "5", "5", false, true},
        {"CboZona", "qualquer", "qualquer", true, false},
    };
    for (const CasoCodigo& c : casos) {
        const CodigoChecado r = ChecaTipoDado(QString::fromLatin1(c.combo), QString::fromUtf8(c.texto));
        EXPECT_EQ(r.texto, QString::fromUtf8(c.mostra)) << c.combo << " " << c.texto;
        EXPECT_EQ(r.valido, c.valido) << c.combo << " " << c.texto;
        // Only the presence of a warning is checked here; its wording is tested below.
        EXPECT_EQ(!r.aviso.isEmpty(), c.aviso) << c.combo << " " << c.texto;
    }
}

TEST(ChecaTipoDado, AvisosComAsListasDeCodigos) {
    const CodigoChecado doc = ChecaTipoDado(QStringLiteral("CboDocumento"), QStringLiteral("7"));
    // The warning is a title followed by one \r before each code of the list, five codes for
    // documents.
    EXPECT_EQ(doc.aviso, QStringLiteral("Documento de posse inválido: \r0 - Não apresentado\r1 - Título Definitivo"
                                        "\r2 - Cessão de Direitos\r3 - Procuração\r4 - Outro"));
    const CodigoChecado uso = ChecaTipoDado(QStringLiteral("CboUso"), QStringLiteral("15"));
    EXPECT_TRUE(uso.aviso.startsWith(QStringLiteral("Tipo de Edificação inválido: \r 0-Não Informado\r 1-Sem uso \r")));
    // By the same layout, 13 line breaks mean 13 listed use codes.
    EXPECT_EQ(uso.aviso.count(QLatin1Char('\r')), 13);
    EXPECT_TRUE(ChecaTipoDado(QStringLiteral("CboTipoEdificacao"), QStringLiteral("13")).avisoComTituloDoForm);
}

TEST(ChecaTipoDado, CodigoGravadoEMotivo) {
    // The code is the leading number of the text without spaces around it; text with no leading
    // number gives an empty code.
    EXPECT_EQ(CodigoDoTexto(QStringLiteral(" 2-Residencial")), QStringLiteral("2"));
    EXPECT_EQ(CodigoDoTexto(QStringLiteral("12 - Especial")), QStringLiteral("12"));
    EXPECT_EQ(CodigoDoTexto(QStringLiteral("Dado Inválido")), QString());
    // The motive code is padded to two digits and gets its description: "1" becomes "01 -
    // Demolido".
    EXPECT_EQ(CompletaMotivo(QStringLiteral("1")), QStringLiteral("01 - Demolido"));
    EXPECT_EQ(CompletaMotivo(QStringLiteral("99")), QStringLiteral("99 - Outros motivos não relacionados"));
}

// The counter stands at 000500, so the next unit is 000501. Lot 00010 already holds unit 004 with
// 50 of area, yet its stored totals are 0, so any save that recomputes them shows it.
class GravacaoUnidade : public ::testing::Test {
protected:
    void SetUp() override {
        EntraComoAdministradora();  // the writers ask the unit screen's rights themselves
        TestDb::limpa({QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbCodigos"),
                       QStringLiteral("TbZoneamento"), QStringLiteral("TbCadastro_Tecnico_Imovel"),
                       QStringLiteral("TbDam")});
        TestDb::executa({
            QStringLiteral("insert into TbCodigos (TbImoveis) values ('000500')"),
            QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, "
                           "NumeroLoteAlameda, Area, TotalUnidades, AreaEdificadaTotal) values "
                           "('00010','01','004','100','0007','005',600,0,0), "
                           "('00011','02','005','101','0008','006',300,0,0)"),
            // A unit already on the lot, numbered 004: the next is 005.
            QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, AreaEdificada) values "
                           "('000100','00010','004','000001',50)"),
        });
    }
    // A valid request for lot 00010. The area uses a decimal comma, and the day is fixed so the
    // stored inclusion date is known. campos[0] is the owner, which RecusasNaoGravamNada blanks.
    static PedidoUnidade Pedido(const QString& cci = {}) {
        PedidoUnidade p;
        p.cci = cci;
        p.lote = QStringLiteral("00010");
        p.campos = {{QStringLiteral("CodPessoa"), ValorSql::texto(QStringLiteral("000002"))},
                    {QStringLiteral("AreaEdificada"), ValorSql::valor(QStringLiteral("100,50"))},
                    {QStringLiteral("Utilizacao"), ValorSql::texto(QStringLiteral("2"))}};
        p.zona = QStringLiteral("01");
        p.exercicio = QStringLiteral("2024");
        p.valorVenalTerreno = *Decimal::leSql(QStringLiteral("1200.00"));
        p.usuario = QStringLiteral("ANA");
        p.hoje = QDate(2024, 5, 2);
        return p;
    }
    // Coluna reads one column of the first row as text; a null comes back as "<null>".
    static QString Unidade(const QString& cci, const char* coluna) {
        return Coluna(QStringLiteral("select * from TbUndImobiliaria where CCI='%1'").arg(cci),
                      QString::fromLatin1(coluna));
    }
    static QString Lote(const char* lote, const char* coluna) {
        return Coluna(QStringLiteral("select * from TbLote where Lote='%1'").arg(QLatin1String(lote)),
                      QString::fromLatin1(coluna));
    }
};

TEST_F(GravacaoUnidade, IncluiAlteraEExcluiComZonaELote) {
    const ResultadoUnidade r = GravaUnidade(Pedido(), ModoEdicao::Inclusao);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem + r.erro.descricao);
    EXPECT_EQ(r.cci, QStringLiteral("000501"));
    EXPECT_EQ(r.unidade, QStringLiteral("005"));
    EXPECT_EQ(Unidade(r.cci, "Unidade"), QStringLiteral("005"));
    // District 01, neighbourhood 004 and street 0007 are copied from lot 00010 into the unit.
    EXPECT_EQ(Unidade(r.cci, "Distrito") + Unidade(r.cci, "CodBairro") + Unidade(r.cci, "CodLogradouro"),
              QStringLiteral("010040007"));
    EXPECT_EQ(Unidade(r.cci, "Usuario_Inclusao"), QStringLiteral("ANA"));
    EXPECT_EQ(Unidade(r.cci, "Data_Inclusao"), QStringLiteral("02/05/2024"));
    EXPECT_EQ(Unidade(r.cci, "Usuario_Alteracao"), QStringLiteral("<null>"));
    EXPECT_EQ(Lote("00010", "TotalUnidades"), QStringLiteral("2"));
    // 150.50 = the existing unit's 50 + the new unit's 100,50. TotalUnidades 2 counts both.
    EXPECT_EQ(Lote("00010", "AreaEdificadaTotal"), QStringLiteral("150.50"));
    EXPECT_EQ(Lote("00010", "ValorVenalTerreno"), QStringLiteral("1200.00"));
    // The zoning row takes the lot's QuadraInterna (100) as Quadra and its CodBairro (004) as
    // Setor.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Unidade='000501' and Exercicio='2024' "
                                         "and Zona='01' and Lote='00010' and Quadra='100' and Setor='004'")),
              1);

    // A change of zone keeps one zoning row; a move to another lot fixes both lots.
    PedidoUnidade p = Pedido(r.cci);
    // The zone changes and the unit moves from lot 00010 to lot 00011 in one save.
    p.zona = QStringLiteral("02");
    p.lote = QStringLiteral("00011");
    const ResultadoUnidade a = GravaUnidade(p, ModoEdicao::Alteracao);
    ASSERT_TRUE(a.sucesso) << qPrintable(a.mensagem + a.erro.descricao);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Unidade='000501'")), 1);
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbZoneamento where Unidade='000501'"), QStringLiteral("Zona")),
              QStringLiteral("02"));
    EXPECT_EQ(Unidade(r.cci, "Distrito"), QStringLiteral("02"));
    EXPECT_EQ(Unidade(r.cci, "Usuario_Alteracao"), QStringLiteral("ANA"));
    // Lot 00010 is left with only unit 000100, and lot 00011 counts the moved unit. Both lots are
    // recomputed, along with the district taken from the new lot.
    EXPECT_EQ(Lote("00010", "TotalUnidades"), QStringLiteral("1"));
    EXPECT_EQ(Lote("00011", "TotalUnidades"), QStringLiteral("1"));

    // A chosen technical answer for the unit, to show that deletion removes it too.
    TestDb::executa(QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, "
                                   "Selecionado) values ('000501','001','2024','1','S')"));
    const ResultadoUnidade e = ExcluiUnidade(r.cci);
    ASSERT_TRUE(e.sucesso) << qPrintable(e.mensagem + e.erro.descricao);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbUndImobiliaria where CCI='000501'")), 0);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Unidade='000501'")), 0);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCadastro_Tecnico_Imovel where Imovel='000501'")), 0);
    // The lot whose last unit went away counts none.
    EXPECT_EQ(Lote("00011", "TotalUnidades"), QStringLiteral("0"));
    // Recomputing an empty lot writes zero totals, not nulls.
    EXPECT_EQ(Lote("00011", "AreaEdificadaTotal"), QStringLiteral("0.00"));
}

TEST_F(GravacaoUnidade, ZonaRepetidaDoExercicioFicaUmaSo) {
    // Unit 000100 has two zoning rows for 2024 (zones 03 and 01) and one for 2023. Saving with
    // zone 01 must leave a single 2024 row.
    TestDb::executa(QStringLiteral("insert into TbZoneamento (Exercicio, Zona, Unidade) values "
                                   "('2024','03','000100'), ('2024','01','000100'), ('2023','05','000100')"));
    ASSERT_TRUE(GravaUnidade(Pedido(QStringLiteral("000100")), ModoEdicao::Alteracao).sucesso);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Unidade='000100' and Exercicio='2024'")),
              1);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Unidade='000100' and Zona='01'")), 1);
    // Other exercises are history and stay.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Unidade='000100' and Exercicio='2023'")),
              1);
}

TEST_F(GravacaoUnidade, RecusasNaoGravamNada) {
    PedidoUnidade semDono = Pedido();
    // Blanking the owner field alone must be enough to refuse the save.
    semDono.campos[0].valor = ValorSql::texto(QString());
    PedidoUnidade semZona = Pedido();
    // A zone of spaces only counts as no zone.
    semZona.zona = QStringLiteral("  ");
    PedidoUnidade semLote = Pedido();
    semLote.lote = QStringLiteral("99999");
    const struct {
        PedidoUnidade p;
        QString recusa;
    } casos[] = {
        {semDono, QStringLiteral("Informe o proprietário do imóvel...")},
        {semZona, QStringLiteral("Informe a zona da qual o imóvel faz parte!!")},
        {semLote, QStringLiteral("Lote não cadastrado!")},
    };
    for (const auto& c : casos) {
        const ResultadoUnidade r = GravaUnidade(c.p, ModoEdicao::Inclusao);
        EXPECT_FALSE(r.sucesso);
        EXPECT_EQ(r.mensagem, c.recusa);
    }
    // After three refusals only the fixture's unit exists and the counter was not advanced. The
    // checks run before anything is written.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbUndImobiliaria")), 1);
    EXPECT_EQ(Coluna(QStringLiteral("select TbImoveis from TbCodigos"), QStringLiteral("TbImoveis")),
              QStringLiteral("000500"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento")), 0);
}

TEST_F(GravacaoUnidade, FalhaNoMeioDesfazTudo) {
    // A unit code the counter gives that already exists: the insert fails and
    // the counter, lot totals and zoning are rolled back with it.
    TestDb::executa(QStringLiteral("update TbCodigos set TbImoveis='000099'"));
    const ResultadoUnidade r = GravaUnidade(Pedido(), ModoEdicao::Inclusao);
    EXPECT_FALSE(r.sucesso);
    EXPECT_TRUE(r.erro.falhou());
    EXPECT_EQ(Coluna(QStringLiteral("select TbImoveis from TbCodigos"), QStringLiteral("TbImoveis")),
              QStringLiteral("000099"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento")), 0);
    // The lot keeps its seeded 0, so the recomputed total was undone along with the counter.
    EXPECT_EQ(Lote("00010", "TotalUnidades"), QStringLiteral("0"));
}

}  // namespace

namespace {

// Unit 000101 already stores a correction of 7. Parameter 020 has factor type 0 (building) and
// parameter 021 has type 1 (land), both for 2024.
class AvaliacaoUnidade : public ::testing::Test {
protected:
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbParametrosBci"), QStringLiteral("TbCadastro_Tecnico_Imovel"),
                       QStringLiteral("TbUndImobiliaria")});
        TestDb::executa({
            QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, valorcorrecaoed) values "
                           "('000101','00010','001',7)"),
            // A building factor of 0,10 for item 1 and a land factor of 1 (no change).
            QStringLiteral("insert into TbParametrosBci (Parametro_BCI, Exercicio, FatorCorrecao, TipoFator, Item1, "
                           "Desc1, Ptos1, Item2, Desc2, Ptos2) values "
                           "('020','2024','1','0','1','SEM REBOCO',0,'2','RUIM',0.10), "
                           "('021','2024','1','1','1','PLANO',1,'2','ALAGADO',1)"),
        });
    }
};

TEST_F(AvaliacaoUnidade, ValoresComESemCorrecao) {
    // With no chosen answers, building is 5000 = 100 × 50,00, land is 3000 = 300 × 10, and the
    // total is 8000.
    const ValoresUnidade sem = AvaliaUnidade(QStringLiteral("000101"), QStringLiteral("2024"), QStringLiteral("100"),
                                             QStringLiteral("50,00"), Decimal(300), QStringLiteral("10"));
    EXPECT_EQ(sem.edificacao, Decimal(5000));
    EXPECT_EQ(sem.terreno, Decimal(3000));
    EXPECT_EQ(sem.total, Decimal(8000));

    // Chosen answers for 2024 on both parameters, plus a 2023 answer that must be ignored when
    // valuing 2024.
    TestDb::executa(QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, "
                                   "Selecionado) values ('000101','020','2024','1','S'), ('000101','021','2024','1','S'), "
                                   "('000101','020','2023','0','S')"));
    const ValoresUnidade com = AvaliaUnidade(QStringLiteral("000101"), QStringLiteral("2024"), QStringLiteral("100"),
                                             QStringLiteral("50,00"), Decimal(300), QStringLiteral("10"));
    // The correction is 500 = 5000 × 0,10, building drops to 4500, and the total becomes 7500 =
    // 4500 + 3000. The chosen item 1 yields the second slot's RUIM and 0.10.
    EXPECT_EQ(com.correcaoEdificacao, Decimal(500));
    EXPECT_EQ(com.edificacao, Decimal(4500));
    // Each correction is described as its text with the factor in decimal comma, followed by a
    // trailing space.
    EXPECT_EQ(com.descCorrecaoEdificacao, QStringLiteral("RUIM (0,10) "));
    EXPECT_EQ(com.correcaoTerreno, Decimal());  // a factor of 1 changes nothing
    EXPECT_EQ(com.total, Decimal(7500));
    // Another exercise's answers do not count, and nothing was written on the unit.
    EXPECT_EQ(AvaliaUnidade(QStringLiteral("000101"), QStringLiteral("2023"), QStringLiteral("100"),
                            QStringLiteral("50"), Decimal(), QString()).correcaoEdificacao,
              Decimal());
    // The stored 7 is untouched, so AvaliaUnidade only reads the database.
    EXPECT_EQ(Coluna(QStringLiteral("select valorcorrecaoed from TbUndImobiliaria where CCI='000101'"),
                     QStringLiteral("valorcorrecaoed")),
              QStringLiteral("7.00"));
    // Points of the chosen items of the exercise only; a quantity parameter gives none.
    TestDb::executa(QStringLiteral("update TbParametrosBci set Tipo_Resposta='2', Ptos2=3.5 where Parametro_BCI='020'"));
    TestDb::executa(QStringLiteral("update TbParametrosBci set Tipo_Resposta='0' where Parametro_BCI='021'"));
    // The result is 020's 3.5 alone; 2023 has no parameters, so it totals zero, and so does an
    // empty unit code.
    EXPECT_EQ(PontosDoImovel(QStringLiteral("000101"), QStringLiteral("2024")), *Decimal::leSql(QStringLiteral("3.5")));
    EXPECT_EQ(PontosDoImovel(QStringLiteral("000101"), QStringLiteral("2023")), Decimal());
    EXPECT_EQ(PontosDoImovel(QString(), QStringLiteral("2024")), Decimal());
    // Without a unit code nothing is read: no corrections; letters count as 0.
    const ValoresUnidade novo = AvaliaUnidade(QString(), QStringLiteral("2024"), QStringLiteral("ABC"),
                                              QStringLiteral("50"), Decimal(300), QString());
    EXPECT_EQ(novo.edificacao, Decimal());
    EXPECT_EQ(novo.terreno, Decimal());
}

}  // namespace
