// The repairs of the real-estate register in a program without screens: a
// plain QCoreApplication, linked with the units' plain logic and the part of
// core without widgets only, so a message box or a form reached from a repair
// would not even link: they ask and show nothing, the menu entry does.
#include "tax_engine/Fixtures.h"

#include "core/Erros.h"
#include "core/Rotinas.h"
#include "support/TestDb.h"
#include "units/ReparosCadastro.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace Fixture;

namespace {

// Turns a UTF-8 literal into a QString, so the fixture fields and the accented expected texts
// below keep their characters.
QString s(const char* t) { return QString::fromUtf8(t); }

// Gives each test empty lot, unit, DAM and technical register tables, and no refusing trigger.
class Reparos : public ::testing::Test {
protected:
    void SetUp() override {
        // The trigger comes from CadastroTecnicoRecusadoDizOndeParou. If it stayed, it would
        // refuse every insert into TbCadastro_Tecnico_Imovel in whatever test runs next.
        TestDb::executa(QStringLiteral("drop trigger if exists FalhaReparo"));
        TestDb::limpa({QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbDam"),
                       QStringLiteral("TbCadastro_Tecnico_Imovel")});
    }
    // Dropped again after each test, so other suites sharing the test database never see a
    // refusing table.
    void TearDown() override { TestDb::executa(QStringLiteral("drop trigger if exists FalhaReparo")); }
};

// Lot 00001 has units of 80, 60 and no area, so it should become 3 units and 140. Lot 00002 has no
// units and lot 00003 has only an area-less unit, so both keep their stored totals.
TEST_F(Reparos, AreaEdificadaDosLotes) {
    TestDb::executa(QStringLiteral("insert into TbLote (Lote, Area, TotalUnidades, AreaEdificadaTotal) values "
                                   "('00001', 300, 0, 0), ('00002', 300, 5, 99), ('00003', 300, 4, 44)"));
    TestDb::executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, AreaEdificada) values "
                                   "('000001', '00001', 80), ('000002', '00001', 60), ('000003', '00001', null), "
                                   "('000004', '00003', null)"));
    QList<QPair<int, int>> passos;
    // gravados counts only the lots rewritten (one here), while the progress callback is told of
    // every lot read: steps 1, 2 and 3 of 3.
    EXPECT_EQ(AtualizaAreaLotes([&](int a, int t) { passos << qMakePair(a, t); }).gravados, 1);
    EXPECT_EQ(passos, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    Recordset lotes(QStringLiteral("select Lote, TotalUnidades, AreaEdificadaTotal from TbLote order by Lote"));
    EXPECT_EQ(lotes.valor(0, QStringLiteral("TotalUnidades")).toInt(), 3);
    // A null total reads as an empty optional; value_or turns it into a zero, so the comparison
    // fails instead of dereferencing nothing.
    EXPECT_EQ(Decimal::leSql(lotes.valor(0, QStringLiteral("AreaEdificadaTotal"))).value_or(Decimal()), Decimal(140));
    EXPECT_EQ(lotes.valor(1, QStringLiteral("TotalUnidades")).toInt(), 5);   // no units: kept
    EXPECT_EQ(lotes.valor(2, QStringLiteral("TotalUnidades")).toInt(), 4);   // no built area: kept
}

TEST_F(Reparos, CadastroTecnicoDoPadrao) {
    TestDb::executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote) values ('000001', '00001'), ('000002', '00001')"));
    // Each tuple is DAM number, unit, exercise and revenue. Unit 000002 has a DAM for 2011 with
    // revenue 001 and one for 2012 with revenue 002.
    for (const auto& [dam, cci, ano, rec] : {std::tuple{"00000001", "000001", "2010", "001"},
                                             {"00000002", "000002", "2011", "001"},
                                             {"00000003", "000002", "2012", "002"}}) {
        Dam x;
        x.dam = s(dam);
        x.imovel = s(cci);
        x.exercicio = s(ano);
        x.receita = s(rec);
        // Fixture's insere writes the DAM row the repair later reads to learn which unit and
        // exercise need technical answers.
        insere(x);
    }
    // Unit 2 already has answers 0 to 4 for 2011, one of them chosen.
    for (int item = 0; item <= 4; ++item)
        TestDb::executa(QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, "
                                       "Quantidade, Selecionado) values ('000002', '001', '2011', '%1', 0, '%2')")
                            .arg(item).arg(item == 2 ? QStringLiteral("S") : QStringLiteral("N")));

    int ultimo = 0, total = 0;
    // An empty unit code runs the repair over all units. The assertions below imply the 7 rows
    // written: six for unit 000001 in 2010 and only the missing item 5 for unit 000002 in 2011,
    // which already had items 0 to 4.
    EXPECT_EQ(AtualizaCadastroTecnico(QString(), [&](int a, int t) { ultimo = a; total = t; }).gravados, 7);
    // The last progress call must report the final step equal to the total.
    EXPECT_EQ(ultimo, total);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbCadastro_Tecnico_Imovel where Imovel = '000001' and "
                                   "Exercicio = '2010' and Parametro_BCI = '001'")), 6);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbCadastro_Tecnico_Imovel where Imovel = '000001' and "
                                   "Exercicio <> '2010'")), 0);
    // The 2012 DAM with revenue 002 produces no technical rows.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbCadastro_Tecnico_Imovel where Exercicio = '2012'")), 0);
    // Two chosen answers for unit 000002 in 2011: the existing item 2 and the added item 5.
    // Existing answers are kept as they were.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbCadastro_Tecnico_Imovel where Selecionado = 'S' and "
                                   "Imovel = '000002' and Exercicio = '2011'")), 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbCadastro_Tecnico_Imovel where Selecionado = 'S' and "
                                   "Item = '5'")), 2);

    // One unit; a second run adds nothing.
    EXPECT_EQ(AtualizaCadastroTecnico(QStringLiteral("000001")).gravados, 0);
}

// A block the database refuses ends the repair with what it did and where it
// stopped; by name, the menu gets that text as the error it shows.
TEST_F(Reparos, CadastroTecnicoRecusadoDizOndeParou) {
    // One unit with one DAM, so the repair tries exactly one block: parameter 001 of unit 000001.
    TestDb::executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote) values ('000001', '00001')"));
    Dam x;
    x.dam = s("00000001");
    x.imovel = s("000001");
    x.exercicio = s("2010");
    x.receita = s("001");
    insere(x);
    // Every insert into the technical register now fails with SQLSTATE 45000 and the text 'disco
    // cheio', standing for a database that refuses the write.
    TestDb::executa(QStringLiteral("create trigger FalhaReparo before insert on TbCadastro_Tecnico_Imovel for each row "
                                   "signal sqlstate '45000' set message_text = 'disco cheio'"));
    // Without a progress argument the repair still runs and reports through its ResultadoReparo.
    const ResultadoReparo r = AtualizaCadastroTecnico(QString());
    EXPECT_FALSE(r.sucesso);
    EXPECT_TRUE(r.falhou());
    EXPECT_EQ(r.gravados, 0);
    EXPECT_TRUE(r.erro.descricao.contains(s("disco cheio"))) << qPrintable(r.erro.descricao);
    // The message has three parts joined by \r: where the repair stopped, the database's own
    // description, and the note that nothing changed.
    const QString esperado = s("A atualização do cadastro técnico parou: o banco de dados recusou a inclusão dos itens "
                               "do parâmetro 001 da unidade 000001.\r") +
                             r.erro.descricao + s("\rNada foi alterado.");
    EXPECT_EQ(r.mensagem, esperado);
    // The refused block leaves no partial rows behind.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TbCadastro_Tecnico_Imovel")), 0);

    // The repairs get registered under their names, so Rotinas::executa can run them as the menu
    // does.
    RegistraRotinasReparos();
    try {
        // When run by name, a failed repair is expected to throw ErroExecucao carrying the very
        // same message the result held.
        Rotinas::executa(QStringLiteral("AtualizaCadastroTecnico"));
        // Reached only if executa returned without throwing.
        ADD_FAILURE() << "a repair refused passed in silence";
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.descricao(), esperado);
    }
}

TEST_F(Reparos, PeloNomeComoOMenuOsRoda) {
    // Proves the repairs ran with a plain core application and no GUI application behind them.
    ASSERT_FALSE(QCoreApplication::instance()->inherits("QGuiApplication"));
    TestDb::executa(QStringLiteral("insert into TbLote (Lote) values ('00001')"));
    TestDb::executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, AreaEdificada) values ('000001', '00001', 70)"));
    int passos = 0;
    EXPECT_EQ(AtualizaAreaLotes([&](int, int) { ++passos; }).gravados, 1);
    EXPECT_EQ(passos, 1);
    // The single unit has no DAM, so the technical register repair finds nothing to write.
    EXPECT_EQ(AtualizaCadastroTecnico(QString()).gravados, 0);
    // By name, as the menu runs them, with the caller's progress.
    RegistraRotinasReparos();
    passos = 0;
    // executa returns true on success and passes the caller's progress callback through; one lot
    // gives one step.
    EXPECT_TRUE(Rotinas::executa(QStringLiteral("AtualizaAreaLotes"), [&](int, int) { ++passos; }));
    EXPECT_EQ(passos, 1);
}

}  // namespace

int main(int argc, char** argv) {
    // A QCoreApplication has to exist before the tests run, since PeloNomeComoOMenuOsRoda inspects
    // QCoreApplication::instance().
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The test database gets prepared once, before any fixture's SetUp empties its tables.
    TestDb::prepara();
    return RUN_ALL_TESTS();
}
