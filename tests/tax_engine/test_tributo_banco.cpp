// The calculation of a tribute by its formula, the tax data of a property
// unit, the survey correction factors and the valuation by survey points,
// against the database.
#include "Fixtures.h"

#include "support/ScriptMensagens.h"
#include "support/TestDb.h"
#include "tax_engine/CalculoTributo.h"
#include "tax_engine/DadosImovel.h"

#include <gtest/gtest.h>

using namespace Fixture;

namespace {

// Reads a decimal literal through Decimal::leSql, the reader used for SQL text, and takes the
// value it holds; every literal these tests pass is a plain number such as "0.4" or "47.40".
Decimal d(const char* t) { return *Decimal::leSql(QString::fromLatin1(t)); }
// Converts from UTF-8, so accented answer texts and codes reach QString unchanged.
QString s(const char* t) { return QString::fromUtf8(t); }

// Every table a property test writes to; SetUp empties them all, so each test starts from only the
// rows SetUp and the test itself insert.
const QStringList TabelasImovel{
    QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbZoneamento"), QStringLiteral("TbZona"),
    QStringLiteral("TbPlanta"), QStringLiteral("TbParametrosBci"), QStringLiteral("TbM2Construcao"),
    QStringLiteral("TbCadastro_Tecnico_Imovel")};

// A lot of 600 m2 with a residential house of 100 m2 in zone "01", priced by
// the 2024 map at 10 (land) and 50 (building), standards 60 to 100.
class Imovel : public ::testing::Test {
protected:
    // Builds the default unit in dependency order: first the lot it sits on, then the unit, its
    // zoning for 2024, and the 2024 value map of zone "01".
    void SetUp() override {
        TestDb::limpa(TabelasImovel);
        contexto.exercicioAtual = QStringLiteral("2024");
        // Survey parameter "001" is the one whose answers pick the building standard, as the
        // resposta calls in PrecoDaEdificacaoPorTipoEPadrao use.
        contexto.parametroBciPadrao = QStringLiteral("001");
        // Valuation by survey points stays off here; the Pontos fixture turns it on.
        contexto.usaParametroBci = false;
        // 600 m2 of land at the map's 10 per m2 gives the land value 6000 that several tests
        // expect.
        TestDb::executa(QStringLiteral("insert into TbLote (Lote, Area) values ('00001', 600)"));
        unidade("000001", "100", "1", "2");
        zoneia("000001", "2024");
        mapa("2024", "01");
    }
    // Values are pasted into the SQL text. The area goes in unquoted, so "null" becomes an SQL
    // null. Type and use are quoted text, which keeps "08" apart from "8".
    void unidade(const char* cci, const char* area, const char* tipo, const char* uso, const char* lote = "00001") {
        TestDb::executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, AreaEdificada, Tipo_Edificacao, "
                                       "Utilizacao) values ('%1', '%2', %3, '%4', '%5')")
                            .arg(s(cci), s(lote), s(area), s(tipo), s(uso)));
    }
    // Zoning always points at lot "00001", whatever unit is zoned.
    void zoneia(const char* cci, const char* exercicio, const char* zona = "01") {
        TestDb::executa(QStringLiteral("insert into TbZoneamento (Unidade, Exercicio, Zona, Lote) values ('%1', '%2', '%3', "
                                       "'00001')").arg(s(cci), s(exercicio), s(zona)));
        // The zone description row is added only when that zone and exercise lack one, so several
        // units can share a zone; the description makes the zone read "01 - CENTRO".
        if (Fixture::conta(QStringLiteral("select count(*) from TbZona where Zona = '%1' and Exercicio = '%2'")
                               .arg(s(zona), s(exercicio))) == 0)
            TestDb::executa(QStringLiteral("insert into TbZona (Zona, Exercicio, Descricao) values ('%1', '%2', 'CENTRO')")
                                .arg(s(zona), s(exercicio)));
    }
    // Prices per m2 are: land 10, building 50, common shed 30, industrial shed 40, and standards 1
    // to 5 at padrao01 (60 by default), 70, 80, 90 and 100. Passing "null" leaves standard 1
    // without a price.
    void mapa(const char* exercicio, const char* zona, const char* padrao01 = "60") {
        TestDb::executa(QStringLiteral(
            "insert into TbPlanta (Exercicio, Zona, ValorM2Terreno, ValorM2Edificacao, ValorM2GalpaoComum, "
            "ValorM2GalpaoIndustrial, ValorM2EdfPadrao01, ValorM2EdfPadrao02, ValorM2EdfPadrao03, ValorM2EdfPadrao04, "
            "ValorM2EdfPadrao05, AliquotaITUResidencial, AliquotaITUComercial, AliquotaIPUResidencial, "
            "AliquotaIPUComercial) values ('%1', '%2', 10, 50, 30, 40, %3, 70, 80, 90, 100, 1.1, 1.2, 0.8, 0.9)")
                            .arg(s(exercicio), s(zona), s(padrao01)));
    }
    // Answer items are numbered from 0 and pick the parameter's Ptos/Desc columns numbered from 1,
    // so item 2 is standard 3. Passing "N" stores an answer that is not selected.
    void resposta(const char* cci, const char* parametro, const char* exercicio, const char* item, const char* sel = "S") {
        TestDb::executa(QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, "
                                       "Quantidade, Selecionado) values ('%1', '%2', '%3', '%4', 0, '%5')")
                            .arg(s(cci), s(parametro), s(exercicio), s(item), s(sel)));
    }
    // A survey parameter with its points (or factors) and answer texts.
    void parametro(const char* codigo, const char* exercicio, const char* tipoResposta, const char* fator,
                   const char* tipoFator, const QStringList& pontos, const QStringList& textos = {}) {
        // Column names and values grow together, so each PtosN stays paired with its DescN.
        QString cols = QStringLiteral("Parametro_BCI, Exercicio, Tipo_Resposta, FatorCorrecao, TipoFator");
        QString vals = QStringLiteral("'%1', '%2', '%3', '%4', '%5'").arg(s(codigo), s(exercicio), s(tipoResposta), s(fator), s(tipoFator));
        for (int i = 0; i < pontos.size(); ++i) {
            cols += QStringLiteral(", Ptos%1, Desc%1").arg(i + 1);
            // Points go in unquoted, as numbers. A missing text defaults to "RESPOSTA n", numbered
            // from 1 like its column.
            vals += QStringLiteral(", %1, '%2'").arg(pontos[i], textos.value(i, QStringLiteral("RESPOSTA %1").arg(i + 1)));
        }
        TestDb::executa(QStringLiteral("insert into TbParametrosBci (") + cols + QStringLiteral(") values (") + vals + ')');
    }
    // The engine shows nothing: its warnings come back in the results.
    void TearDown() override { EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|')); }

    // What the session hands the engine; each test sets what it needs.
    ContextoTributario contexto;
    // Collects any message box the engine would show; TearDown fails the test if one was shown,
    // printing the texts joined with '|'.
    ScriptMensagens msg;
};

// Map valuation traced: land 600 x 10 = 6000, building 100 x 50 = 5000, total 11000.
TEST_F(Imovel, DadosTributariosPelaPlanta) {
    const DadosTributariosImovel r =
        BuscaDadosTributariosImovel(contexto, QStringLiteral("000001"), QStringLiteral("2024"));
    EXPECT_TRUE(r.avisos.vazio());
    EXPECT_TRUE(r.naPlanta);
    EXPECT_EQ(r.lote, QStringLiteral("00001"));
    EXPECT_EQ(r.areaTerreno, Decimal(600));
    EXPECT_EQ(r.areaEdificada, Decimal(100));
    // The zone code and its TbZona description are joined with " - ".
    EXPECT_EQ(r.zona, QStringLiteral("01 - CENTRO"));
    EXPECT_EQ(r.valorM2Terreno, Decimal(10));
    EXPECT_EQ(r.valorM2Edificacao, Decimal(50));
    EXPECT_EQ(r.valorVenalTerreno, Decimal(6000));
    EXPECT_EQ(r.valorVenalEdificacao, Decimal(5000));
    EXPECT_EQ(r.valorVenalTotal, Decimal(11000));
    // 0.4 is none of the map's rate columns (1.1, 1.2, 0.8, 0.9), so for 2024 the rate does not
    // come from the map row.
    EXPECT_EQ(r.aliquota, d("0.4"));
}

TEST_F(Imovel, PrecoDaEdificacaoPorTipoEPadrao) {
    // Zone "02" gets a 2024 map whose standard 1 price is null, for the case that ignores the
    // survey.
    mapa("2024", "02", "null");
    // Each case gives the unit, its building type and zone, the answer item under parameter "001"
    // (none when null), the exercise of that answer, and the expected price per m2.
    struct Caso { const char* cci; const char* tipo; const char* zona; const char* item; const char* exercicioPadrao; const char* preco; };
    const Caso casos[] = {
        {"000002", "1", "01", "2", "2024", "80"},     // standard 3
        {"000003", "8", "01", "2", "2024", "30"},     // a common shed ignores the standard
        {"000004", "9", "01", nullptr, nullptr, "40"},
        {"000005", "1", "01", "5", "2024", "0"},      // "does not apply": priced 0
        {"000006", "1", "01", "7", "2024", "50"},     // unknown item keeps the map price
        {"000007", "1", "01", nullptr, nullptr, "50"},
        {"000008", "1", "02", "2", "2024", "50"},     // no standard prices in the map: survey not read
        {"000009", "08", "01", nullptr, nullptr, "50"},  // "08" is not "8"
    };
    // Each unit is 100 m2 of use "3", so the expected building value is the price times 100; for
    // example, standard 3 gives 80 x 100 = 8000.
    for (const auto& c : casos) {
        unidade(c.cci, "100", c.tipo, "3");
        zoneia(c.cci, "2024", c.zona);
        // The answer is stored under "001", the parameter named in contexto.parametroBciPadrao.
        if (c.item) resposta(c.cci, "001", c.exercicioPadrao, c.item);
        const DadosTributariosImovel r = BuscaDadosTributariosImovel(contexto, s(c.cci), QStringLiteral("2024"));
        EXPECT_EQ(r.valorM2Edificacao, d(c.preco)) << c.cci;
        EXPECT_EQ(r.valorVenalEdificacao, d(c.preco) * Decimal(100)) << c.cci;
    }
    // The latest survey answer counts, whatever the exercise of the run.
    unidade("000010", "100", "1", "2");
    // Unit 000010 is zoned and priced only in 2010. Its answers are item 0 (standard 1, 60) in
    // 2009 and item 3 (standard 4, 90) in 2012, and the expected 90 shows the 2012 answer wins for
    // a 2010 run.
    zoneia("000010", "2010");
    mapa("2010", "01");
    resposta("000010", "001", "2009", "0");
    resposta("000010", "001", "2012", "3");
    EXPECT_EQ(BuscaDadosTributariosImovel(contexto, QStringLiteral("000010"), QStringLiteral("2010")).valorM2Edificacao,
              Decimal(90));
}

// Before 2007 the rate is read from the map. The value 0.8 is the 2006 row's
// AliquotaIPUResidencial, given to the built unit of use "2". The value 1.2 is its
// AliquotaITUComercial, given to the land-only unit of use "3".
TEST_F(Imovel, AliquotaAntesDe2007PelaPlanta) {
    zoneia("000001", "2006");
    mapa("2006", "01");
    // Type "0" with a null built area makes a plot without a building.
    unidade("000002", "null", "0", "3");
    zoneia("000002", "2006");
    // Also zoned in 2024, where the SetUp map gives land 6000 and the rate 1.0 below, which is not
    // one of the map's columns.
    zoneia("000002", "2024");
    EXPECT_EQ(BuscaDadosTributariosImovel(contexto, QStringLiteral("000001"), QStringLiteral("2006")).aliquota,
              d("0.8"));
    const DadosTributariosImovel terreno =
        BuscaDadosTributariosImovel(contexto, QStringLiteral("000002"), QStringLiteral("2006"));
    EXPECT_EQ(terreno.aliquota, d("1.2"));
    EXPECT_EQ(terreno.valorVenalEdificacao, Decimal());  // no built area
    EXPECT_EQ(BuscaDadosTributariosImovel(contexto, QStringLiteral("000002"), QStringLiteral("2024")).aliquota,
              d("1.0"));  // 6000
}

TEST_F(Imovel, ParadasAntecipadas) {
    // No zone in the exercise: no zone, no prices, no message.
    DadosTributariosImovel r = BuscaDadosTributariosImovel(contexto, QStringLiteral("000001"), QStringLiteral("2023"));
    // The unit and its lot exist, so the unit is found but not zoned for 2023, and every derived
    // value stays zero.
    EXPECT_TRUE(r.encontrado);
    EXPECT_FALSE(r.zoneado);
    EXPECT_TRUE(r.zona.isEmpty());
    EXPECT_EQ(r.aliquota, Decimal());
    EXPECT_EQ(r.valorVenalTotal, Decimal());
    EXPECT_TRUE(r.avisos.vazio());

    // A zone without a value map.
    zoneia("000001", "2023", "07");
    // Zone "07" exists for 2023, since zoneia added its description, but it has no map row, so the
    // zone is named while naPlanta is false.
    r = BuscaDadosTributariosImovel(contexto, QStringLiteral("000001"), QStringLiteral("2023"));
    EXPECT_EQ(r.zona, QStringLiteral("07 - CENTRO"));
    EXPECT_FALSE(r.naPlanta);
    ASSERT_EQ(r.avisos.tamanho(), 1);
    // This information warning carries no title, unlike the not-found warning below.
    EXPECT_EQ(r.avisos.lista()[0], (Aviso{QStringLiteral("Imóvel não contemplado na Planta de Valores"), vbInformation, {}}));

    // An unknown unit, and a unit whose lot is missing: nothing changes.
    unidade("000002", "100", "1", "2", "00099");
    // Unit "000002" sits on lot "00099", which TbLote lacks, and comes back exactly like an
    // unknown code.
    for (const char* cci : {"999999", "000002"}) {
        r = BuscaDadosTributariosImovel(contexto, s(cci), QStringLiteral("2024"));
        EXPECT_FALSE(r.encontrado);
        ASSERT_EQ(r.avisos.tamanho(), 1);
        EXPECT_EQ(r.avisos.lista()[0],
                  (Aviso{QStringLiteral("ERRO - Código de imóvel ") + s(cci) + QStringLiteral(" não encontrado!"),
                         vbInformation, QStringLiteral("Busca dados tributários do imóvel")}));
    }
}

// Parameters 010 and 012 are building factors (TipoFator "0") and 011 is a land factor ("1").
// Parameter 013 has FatorCorrecao "0" and 014 a TipoFator of 5, so neither counts.
TEST_F(Imovel, FatoresDeCorrecao) {
    // The answer text "RUIM  " carries trailing spaces, which the stored description drops.
    parametro("010", "2024", "2", "1", "0", {"0.10", "1", "0"}, {"RUIM  ", "BOM", "SEM FATOR"});
    parametro("011", "2024", "2", "1", "1", {"0.20"}, {"ALAGADO"});
    parametro("012", "2024", "2", "1", "0", {"0.10"}, {"ANTIGO"});
    parametro("013", "2024", "2", "0", "0", {"0.50"});   // not a factor
    parametro("014", "2024", "2", "1", "5", {"0.50"});   // factor of neither kind
    // Item 0 of each parameter selects its first point: 0.10, 0.20, 0.10, 0.50 and 0.50.
    for (const char* p : {"010", "011", "012", "013", "014"}) resposta("000001", p, "2024", "0");
    resposta("000001", "010", "2024", "1");  // a second chosen answer does not count

    // Argument 0 returns the building correction: 50000 x 0.10 for RUIM plus 50000 x 0.10 for
    // ANTIGO gives 10000.
    EXPECT_EQ(CalculaFatorCorrecao(QStringLiteral("2024"), QStringLiteral("000001"), 0, Decimal(50000), Decimal(6000)),
              Decimal(10000));
    // Argument 1 returns the land correction: 6000 x 0.20 = 1200, from ALAGADO alone.
    EXPECT_EQ(CalculaFatorCorrecao(QStringLiteral("2024"), QStringLiteral("000001"), 1, Decimal(50000), Decimal(6000)),
              Decimal(1200));
    Recordset u(QStringLiteral("select valorcorrecaoed, desccorrecaoed, valorcorrecaolt, desccorrecaolt from "
                               "TbUndImobiliaria where CCI = '000001'"));
    EXPECT_EQ(u.decimal(QStringLiteral("valorcorrecaoed")), Decimal(10000));
    // Each factor is written as its trimmed text, then the factor with a decimal comma in
    // parentheses, then a space, in parameter order 010 then 012.
    EXPECT_EQ(u.texto(QStringLiteral("desccorrecaoed")), QStringLiteral("RUIM (0,10) ANTIGO (0,10) "));
    EXPECT_EQ(u.decimal(QStringLiteral("valorcorrecaolt")), Decimal(1200));
    EXPECT_EQ(u.texto(QStringLiteral("desccorrecaolt")), QStringLiteral("ALAGADO (0,20) "));

    // Factors 1 and 0, and an answer outside 1 to 8, change nothing.
    TestDb::executa(QStringLiteral("delete from TbCadastro_Tecnico_Imovel"));
    // Item 1 is BOM (factor 1), item 2 is SEM FATOR (factor 0), and item 9 lies past the
    // parameter's answers; each leaves the correction at zero.
    for (const char* item : {"1", "2", "9"}) {
        // The answers are emptied on each pass, so only one answer of 010 is present.
        TestDb::executa(QStringLiteral("delete from TbCadastro_Tecnico_Imovel"));
        resposta("000001", "010", "2024", item);
        EXPECT_EQ(CalculaFatorCorrecao(QStringLiteral("2024"), QStringLiteral("000001"), 0, Decimal(50000), Decimal()),
                  Decimal()) << item;
    }
    // Each call above with a building value stored its (empty) result.
    Recordset depois(QStringLiteral("select valorcorrecaoed, desccorrecaoed from TbUndImobiliaria"));
    // The last pass, item 9, stored zero and an empty description over the earlier 10000.
    EXPECT_EQ(depois.decimal(QStringLiteral("valorcorrecaoed")), Decimal());
    EXPECT_EQ(depois.texto(QStringLiteral("desccorrecaoed")), QString());
    // Without a building value nothing is stored; the stored one stays.
    TestDb::executa(QStringLiteral("update TbUndImobiliaria set valorcorrecaoed = 7, desccorrecaoed = 'ANTES'"));
    // A real factor is answered again, but with a zero building value the result is zero and the
    // stored 'ANTES' stays in place.
    resposta("000001", "012", "2024", "0");
    EXPECT_EQ(CalculaFatorCorrecao(QStringLiteral("2024"), QStringLiteral("000001"), 0, Decimal(), Decimal(6000)), Decimal());
    EXPECT_EQ(Recordset(QStringLiteral("select desccorrecaoed from TbUndImobiliaria")).texto(QStringLiteral("desccorrecaoed")),
              QStringLiteral("ANTES"));
}

// Four factors whose pieces are 37 characters each ("FATOR DE CORRECAO NUMERO n XX (0,01) "), 148
// in all, so the stored description is cut to its first 100.
TEST_F(Imovel, DescricaoDosFatoresCortadaEm100) {
    for (int i = 0; i < 4; ++i) {
        // Codes "020" to "023", padded to the three digits that parameter codes use.
        const QByteArray cod = QByteArray::number(20 + i).rightJustified(3, '0');
        parametro(cod.constData(), "2024", "2", "1", "0", {"0.01"}, {QStringLiteral("FATOR DE CORRECAO NUMERO %1 XX").arg(i)});
        resposta("000001", cod.constData(), "2024", "0");
    }
    CalculaFatorCorrecao(QStringLiteral("2024"), QStringLiteral("000001"), 0, Decimal(1000), Decimal());
    const QString desc = Recordset(QStringLiteral("select desccorrecaoed from TbUndImobiliaria")).texto(QStringLiteral("desccorrecaoed"));
    EXPECT_EQ(desc.size(), 100);
    EXPECT_TRUE(desc.startsWith(QStringLiteral("FATOR DE CORRECAO NUMERO 0 XX (0,01) FATOR")));
}

// The Imovel unit valued by survey points, plus a revenue whose formula uses that valuation.
class Pontos : public Imovel {
protected:
    void SetUp() override {
        Imovel::SetUp();
        contexto.usaParametroBci = true;
        // Points come from the answers of type "2" (020) and type "1" (021). Type "0" (022 and
        // 030) adds no points, though 030 still applies its building factor.
        parametro("020", "2024", "2", "0", "0", {"12", "8"});
        parametro("021", "2024", "1", "0", "0", {"5", "3"});
        parametro("022", "2024", "0", "0", "0", {"100"});
        parametro("030", "2024", "0", "1", "0", {"0.10"}, {"RUIM"});
        resposta("000001", "020", "2024", "0");   // 12
        resposta("000001", "021", "2024", "0");   // 5
        // Type "1" counts both selected answers, 5 + 3; with 020's 12 the unit has 20 points.
        resposta("000001", "021", "2024", "1");   // 3
        resposta("000001", "022", "2024", "0");   // answered with a quantity: no points
        // This answer is not selected, so 020's 8 points are not counted.
        resposta("000001", "020", "2024", "1", "N");
        resposta("000001", "030", "2024", "0");   // building factor 0.10
        // Bands of points and price per m2: 15 at 55, 25 at 65, 40 at 75. Twenty points price at
        // 65, while 41 points, past the last band, keep the map's 50.
        for (const auto& [ordem, pontos, valor] : {std::tuple{1, 15, 55}, {2, 25, 65}, {3, 40, 75}})
            TestDb::executa(QStringLiteral("insert into TbM2Construcao (Exercicio, Ordem, Pontuacao, Valor) values "
                                           "('2024', %1, %2, %3)").arg(ordem).arg(pontos).arg(valor));
        // The revenue tables are not in TabelasImovel, so they are emptied here before revenue
        // "001" on formula "007" is added.
        TestDb::limpa({QStringLiteral("TbReceitas"), QStringLiteral("TbFormulas"), QStringLiteral("TbUFM"), QStringLiteral("TbIndice")});
        Receita r;
        r.receita = QStringLiteral("001");
        r.formula = QStringLiteral("007");
        insere(r);
        formula(QStringLiteral("007"), QStringLiteral("0"));
        // UFM and index for March 2024, the month of the cache's date.
        ufm(QStringLiteral("2024"), QStringLiteral("03"), QStringLiteral("3.5"));
        indice(QStringLiteral("2024"), QStringLiteral("03"), QStringLiteral("1"));
    }
    // Dated in March 2024, so the UFM and index above are the ones found.
    CacheTributario cache{QDate(2024, 3, 15)};
};

// Traced: 20 points give 65 per m2, and 100 m2 x 65 = 6500. The 0.10 factor of 030 deducts 650,
// leaving 5850. With land 6000 the total is 11850, and 11850 x 0.4 % = 47.40.
TEST_F(Pontos, ImpostoPelaPontuacaoComCorrecao) {
    const ValorImovelPontos v = CalculaValorImovelPorPontos(contexto, QStringLiteral("000001"), QStringLiteral("2024"),
                                                            QStringLiteral("2024"), &cache);
    EXPECT_EQ(v.pontos, Decimal(20));
    EXPECT_EQ(v.dados.valorM2Edificacao, Decimal(65));
    EXPECT_EQ(v.deducaoEdificacao, Decimal(650));
    EXPECT_EQ(v.dados.valorVenalEdificacao, Decimal(5850));
    EXPECT_EQ(v.dados.valorVenalTerreno, Decimal(6000));
    EXPECT_EQ(v.dados.valorVenalTotal, Decimal(11850));
    EXPECT_EQ(v.dados.aliquota, d("0.4"));  // chosen on the map total 11000
    EXPECT_EQ(v.imposto, d("47.40"));

    // The run writes its values back to the lot row and to the unit's building value.
    Recordset lote(QStringLiteral("select ValorVenalTerreno, Valor_M2_Edificacao, Valor_m2_Terreno, ValorVenalTotal from TbLote"));
    EXPECT_EQ(lote.decimal(QStringLiteral("ValorVenalTerreno")), Decimal(6000));
    EXPECT_EQ(lote.decimal(QStringLiteral("Valor_M2_Edificacao")), Decimal(65));
    EXPECT_EQ(lote.decimal(QStringLiteral("Valor_m2_Terreno")), Decimal(10));
    EXPECT_EQ(lote.decimal(QStringLiteral("ValorVenalTotal")), Decimal(11850));
    EXPECT_EQ(Recordset(QStringLiteral("select ValorVenalEdificacao from TbUndImobiliaria where CCI = '000001'"))
                  .decimal(QStringLiteral("ValorVenalEdificacao")),
              Decimal(5850));

    // Through the tribute calculation the same tax comes back.
    const ResultadoTributo t = CalculaTributo(
        contexto,
        PedidoTributo{
            QString(), QStringLiteral("000001"), QStringLiteral("001"), QString(), {}, QStringLiteral("2024")},
        &cache);
    // Formula "007" on unit 000001 yields the points-based tax again.
    EXPECT_EQ(t.valor, d("47.40"));
    EXPECT_TRUE(t.avisos.vazio()) << qPrintable(t.avisos.textos().join('|'));
    // With the unit's values, which the DAM's calculation bases show.
    ASSERT_TRUE(t.imovel.has_value());
    // t.imovel holds the points-based total, not the map total 11000.
    EXPECT_EQ(t.imovel->valorVenalTotal, Decimal(11850));
    EXPECT_EQ(t.imovel->aliquota, d("0.4"));
}

TEST_F(Pontos, SemPontuacaoEExercicioDeTrabalhoDiferente) {
    // Without points the map's 50 holds: 5000, less the 500 from the factor, plus 6000.
    contexto.usaParametroBci = false;
    EXPECT_EQ(CalculaValorImovelPorPontos(contexto, QStringLiteral("000001"), QStringLiteral("2024"),
                                          QStringLiteral("2024"), &cache)
                  .imposto,
              d("42.00"));  // (5000 - 500 + 6000) x 0.4 %
    // Points of the exercise asked for, factors of the working exercise (none in 2025).
    contexto.usaParametroBci = true;
    // Factors are read from the working exercise, 2025, where none exist, while points still come
    // from 2024: 65 x 100 + 6000 = 12500, and x 0.4 % gives 50.00.
    contexto.exercicioAtual = QStringLiteral("2025");
    EXPECT_EQ(CalculaValorImovelPorPontos(contexto, QStringLiteral("000001"), QStringLiteral("2024"),
                                          QStringLiteral("2024"), &cache)
                  .imposto,
              d("50.00"));  // (6500 + 6000) x 0.4 %
    // Points beyond every band keep the map's price.
    TestDb::executa(QStringLiteral("update TbParametrosBci set Ptos1 = 30 where Parametro_BCI = '020'"));
    // A new cache for each change to TbParametrosBci, as a new run would start.
    CacheTributario nova(QDate(2024, 3, 15));
    // With Ptos1 at 30 the unit has 30 + 5 + 3 = 38 points.
    EXPECT_EQ(CalculaValorImovelPorPontos(contexto, QStringLiteral("000001"), QStringLiteral("2024"),
                                          QStringLiteral("2024"), &nova)
                  .pontos,
              Decimal(38));
    // With Ptos1 at 33 the unit has 33 + 5 + 3 = 41 points, above the last band.
    TestDb::executa(QStringLiteral("update TbParametrosBci set Ptos1 = 33 where Parametro_BCI = '020'"));
    CacheTributario outra(QDate(2024, 3, 15));
    EXPECT_EQ(CalculaValorImovelPorPontos(contexto, QStringLiteral("000001"), QStringLiteral("2024"),
                                          QStringLiteral("2024"), &outra)
                  .dados.valorM2Edificacao,
              Decimal(50));  // 41 points
}

TEST_F(Pontos, UnidadeDesconhecidaDaZeroENaoGrava) {
    // The first call writes the lot's total; it is then overwritten with 123, to see whether the
    // failing call below touches it.
    CalculaValorImovelPorPontos(contexto, QStringLiteral("000001"), QStringLiteral("2024"), QStringLiteral("2024"),
                                &cache);
    TestDb::executa(QStringLiteral("update TbLote set ValorVenalTotal = 123"));
    const ValorImovelPontos v = CalculaValorImovelPorPontos(contexto, QStringLiteral("999999"), QStringLiteral("2024"),
                                                            QStringLiteral("2024"), &cache);
    EXPECT_FALSE(v.encontrado);
    EXPECT_EQ(v.imposto, Decimal());
    EXPECT_EQ(Recordset(QStringLiteral("select ValorVenalTotal from TbLote")).decimal(QStringLiteral("ValorVenalTotal")),
              Decimal(123));
    // The warning comes back inside the result's data, not as a shown message.
    EXPECT_TRUE(v.dados.avisos.contem(QStringLiteral("ERRO - Código de imóvel 999999 não encontrado!")));
    // The same through the calculation, with no unit at all: its warning comes back.
    const ResultadoTributo t = CalculaTributo(
        contexto, PedidoTributo{QString(), QString(), QStringLiteral("001"), QString(), {}, QStringLiteral("2024")},
        &cache);
    EXPECT_EQ(t.valor, Decimal());
    // The empty unit code gives the message with two spaces, and the lot still holds 123.
    EXPECT_TRUE(t.avisos.contem(QStringLiteral("ERRO - Código de imóvel  não encontrado!")));
    EXPECT_EQ(Recordset(QStringLiteral("select ValorVenalTotal from TbLote")).decimal(QStringLiteral("ValorVenalTotal")),
              Decimal(123));
}

// The tribute calculation by each formula, in March 2024 (UFM 3.5).
class Tributo : public ::testing::Test {
protected:
    // Formulas "001" to "010", except "007", carry flag "0"; "501" has "1" and "502" has none, and
    // both act as external formulas below.
    void SetUp() override {
        TestDb::limpa({QStringLiteral("TbReceitas"), QStringLiteral("TbFormulas"), QStringLiteral("TbUFM"),
                       QStringLiteral("TbIndice"), QStringLiteral("TbAtividadeContribuinte"), QStringLiteral("TbCnae"),
                       QStringLiteral("TbUndImobiliaria")});
        contexto.exercicioAtual = QStringLiteral("2024");
        for (const char* f : {"001", "002", "003", "004", "005", "006", "008", "009", "010"}) formula(s(f), QStringLiteral("0"));
        formula(QStringLiteral("501"), QStringLiteral("1"));
        formula(QStringLiteral("502"), QString());
        // Revenue "1" + the last two digits of its formula; "151" and "152" the external ones.
        for (const char* f : {"001", "002", "003", "004", "005", "006", "008", "009", "010", "501", "502"}) {
            Receita r;
            // For "501" this gives "151", and for "004" it gives "104".
            r.receita = s(f).startsWith('5') ? QStringLiteral("15") + s(f).right(1) : QStringLiteral("1") + s(f).right(2);
            r.formula = s(f);
            // Three UFM per revenue: at 3.5 in March, the plain formula gives 10.5.
            r.quantidadeUfm = QStringLiteral("3");
            insere(r);
        }
        // March rows exist for these exercises only; 2023 has none, which
        // UfmDoMesFaltandoOuQuantidadeNula relies on.
        for (const char* ano : {"2016", "2017", "2024", "2025"}) {
            ufm(s(ano), QStringLiteral("03"), QStringLiteral("3.5"));
            indice(s(ano), QStringLiteral("03"), QStringLiteral("1"));
        }
    }
    // The amount; the warnings of the call in avisos.
    Decimal calcula(const char* receita, std::array<ConjuntoCalculo, 3> c = {}, const char* contribuinte = "",
                    const char* imovel = "", const char* exercicio = "2024") {
        // No DAM code is passed. resultado keeps only the last call, while its warnings are added
        // to avisos.
        resultado = CalculaTributo(
            contexto, PedidoTributo{s(contribuinte), s(imovel), s(receita), QString(), c, s(exercicio)}, &cache);
        avisos.junta(resultado.avisos);
        return resultado.valor;
    }
    // The engine shows nothing: its warnings come back in the results.
    void TearDown() override { EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|')); }

    // What the session hands the engine; each test sets what it needs.
    ContextoTributario contexto;
    // Shared by every call in a test, like one run.
    CacheTributario cache{QDate(2024, 3, 15)};
    ResultadoTributo resultado;
    Avisos avisos;  // of the calls since the last clear
    ScriptMensagens msg;
};

TEST_F(Tributo, FormulasAritmeticas) {
    // A ConjuntoCalculo holds three values, the second and third optional; z is an empty set.
    const ConjuntoCalculo z{};
    // 3 UFM x 3.5 = 10.5.
    EXPECT_EQ(calcula("101"), d("10.5"));
    // The two sets are multiplied and added: 10 x 3 + 5 x 2 = 40.
    EXPECT_EQ(calcula("102", {ConjuntoCalculo{Decimal(10), Decimal(3), {}}, ConjuntoCalculo{Decimal(5), Decimal(2), {}}, z}), Decimal(40));
    // 5 % of 200 is 10.
    EXPECT_EQ(calcula("103", {ConjuntoCalculo{Decimal(200), {}, Decimal(5)}, z, z}), Decimal(10));
    // 10 % of 100 x 2 is 20.
    EXPECT_EQ(calcula("104", {ConjuntoCalculo{Decimal(100), Decimal(2), Decimal(10)}, z, z}), Decimal(20));
    // 2 % of 1000 is 20.
    EXPECT_EQ(calcula("105", {ConjuntoCalculo{Decimal(1000), {}, Decimal(2)}, z, z}), Decimal(20));
    // Formula "008" gives zero here, and without a warning.
    EXPECT_EQ(calcula("108", {ConjuntoCalculo{Decimal(1000), Decimal(1), Decimal(2)}, z, z}), Decimal());
    EXPECT_TRUE(avisos.vazio()) << qPrintable(avisos.textos().join('|'));

    // A zero first value with formula "005" warns that there is no movement, and charges nothing.
    EXPECT_EQ(calcula("105", {ConjuntoCalculo{Decimal(), {}, Decimal(2)}, z, z}), Decimal());
    ASSERT_EQ(avisos.tamanho(), 1);
    EXPECT_EQ(avisos.lista()[0],
              (Aviso{QStringLiteral("Calculo com base no movimento apurado no mês\rNão existem movimentos para procurar"),
                     vbInformation, QStringLiteral("Calculo do Tributo")}));

    // The same request again through the run's cache.
    EXPECT_EQ(
        CalculaTributo(
            contexto, PedidoTributo{QString(), QString(), QStringLiteral("101"), QString(), {}, QStringLiteral("2024")},
            &cache)
            .valor,
        d("10.5"));
}

TEST_F(Tributo, UfmDoMesFaltandoOuQuantidadeNula) {
    // 2023 has no UFM nor index for March: both are said, once per run, and the UFM counts 1.
    EXPECT_EQ(calcula("101", {}, "", "", "2023"), Decimal(3));
    ASSERT_EQ(resultado.avisos.tamanho(), 2);
    // The same cache means the same run: the value is computed again, but the warnings are not
    // repeated.
    EXPECT_EQ(calcula("101", {}, "", "", "2023"), Decimal(3));
    EXPECT_TRUE(resultado.avisos.vazio());  // said in the first call of the run
    ASSERT_EQ(avisos.tamanho(), 2);
    // "\rDAM " ends with the request's empty DAM code.
    EXPECT_EQ(avisos.lista()[0],
              (Aviso{QStringLiteral("Atenção - A tabela de UFM para o exercício e mês atual não foi informada!\rDAM "),
                     vbCritical, QStringLiteral("Consulta UFM atual")}));
    EXPECT_EQ(avisos.lista()[1],
              (Aviso{QStringLiteral("Atenção - A tabela de Indice para o exercício e mês atual não foi informada!\rDAM "),
                     vbCritical, QStringLiteral("Consulta Indice atual")}));

    // A null quantity of UFM gives zero; the new cache starts another run.
    TestDb::executa(QStringLiteral("update TbReceitas set QuantidadeUFM = null where Receita = '101'"));
    CacheTributario nova(QDate(2024, 3, 15));
    EXPECT_EQ(
        CalculaTributo(contexto, PedidoTributo{{}, {}, QStringLiteral("101"), {}, {}, QStringLiteral("2024")}, &nova)
            .valor,
        Decimal());
}

TEST_F(Tributo, ReceitaEFormulaFaltantesOuExternas) {
    // Revenue "201" has only its code set, "202" points to formula "777", which TbFormulas lacks,
    // and "203" has a null formula.
    Receita semFormula;
    semFormula.receita = QStringLiteral("201");
    insere(semFormula);
    Receita formulaInexistente;
    formulaInexistente.receita = QStringLiteral("202");
    formulaInexistente.formula = QStringLiteral("777");
    insere(formulaInexistente);
    Receita formulaNula;
    formulaNula.receita = QStringLiteral("203");
    formulaNula.formula = QString();
    insere(formulaNula);

    // An empty code and revenue "201" both give zero without a warning, unlike the unknown code
    // below.
    EXPECT_EQ(calcula(""), Decimal());
    EXPECT_EQ(calcula("201"), Decimal());
    EXPECT_TRUE(avisos.vazio());

    struct Caso { const char* receita; const char* valor; const char* texto; const char* titulo; };
    // Revenue "203" names its missing formula with empty quotes, while "151" and "152" give 0.01
    // under a title with a lowercase "tributo".
    const Caso casos[] = {
        {"999", "0", "Erro - Não existe uma receita com o código '999'", "Calcula Tributo"},
        {"202", "0", "Erro - Não existe uma fórmula com o código '777'", "Calcula Tributo"},
        {"203", "0", "Erro - Não existe uma fórmula com o código ''", "Calcula Tributo"},
        {"101", "10.5", nullptr, nullptr},
        {"151", "0.01", "Desenvolver a fórmula externa!", "Calcula tributo"},
        {"152", "0.01", "Desenvolver a fórmula externa!", "Calcula tributo"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(calcula(c.receita), d(c.valor)) << c.receita;
        if (!c.texto) {
            EXPECT_TRUE(resultado.avisos.vazio());
            continue;
        }
        ASSERT_EQ(resultado.avisos.tamanho(), 1) << c.receita;
        EXPECT_EQ(resultado.avisos.lista()[0].texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(resultado.avisos.lista()[0].titulo, s(c.titulo));
    }
}

TEST_F(Tributo, PorAtividadeDoContribuinte) {
    // Valor2 and Valor3 are the amounts per activity; "3333333" has neither.
    TestDb::executa(QStringLiteral("insert into TbCnae (Codigo_Cnae, Valor2, Valor3) values ('1111111', 2, 4), "
                                   "('2222222', 5, 6), ('3333333', null, null)"));
    // Contributor "000001" has no principal activity and lists 2222222 first, though its start is
    // later. Contributor "000003" points to an activity absent from TbCnae.
    TestDb::executa(QStringLiteral(
        "insert into TbAtividadeContribuinte (Contribuinte, Atividade, Principal, Data_Inicio) values "
        "('000001', '2222222', '0', '2020-05-01'), ('000001', '1111111', '0', '2019-01-01'), "
        "('000002', '2222222', '1', '2020-01-01'), ('000003', '9999999', '1', '2020-01-01'), "
        "('000004', '3333333', '1', '2020-01-01')"));

    // Principal activity.
    EXPECT_EQ(calcula("106", {}, "000002"), Decimal(21));    // 3.5 x 6
    // Revenue "106" multiplies the UFM by Valor3, and "110" multiplies it by Valor2.
    EXPECT_EQ(calcula("110", {}, "000002"), d("17.5"));      // 3.5 x 5
    EXPECT_TRUE(avisos.vazio());
    // None principal: said, then the earliest activity.
    EXPECT_EQ(calcula("106", {}, "000001"), Decimal(14));    // 3.5 x 4
    // Gives the last warning of the latest call; value() yields an empty Aviso when there is none.
    auto ultimo = [&] { return resultado.avisos.lista().value(resultado.avisos.tamanho() - 1); };
    // The earliest start, 2019-01-01, picks 1111111, hence 3.5 x 4 = 14.
    EXPECT_EQ(ultimo().texto, QStringLiteral("Contribuinte: 000001 sem uma atividade principal cadastrada. O sistema "
                                             "utilizará a primeira atividade cadastrada."));
    // No activity at all.
    EXPECT_EQ(calcula("106", {}, "000009"), Decimal());
    EXPECT_EQ(ultimo().texto, QStringLiteral("Contribuinte sem atividades cadastradas"));
    // Formula "006" gives this plain warning with vbOKOnly, while "010" uses its own text naming
    // the contributor.
    EXPECT_EQ(ultimo().estilo, int(vbOKOnly));
    EXPECT_EQ(calcula("110", {}, "000009"), Decimal());
    EXPECT_EQ(ultimo().texto, QStringLiteral("Contribuinte 000009 sem atividades cadastradas. A Taxa não foi gerada para ele!!"));
    // An activity the classification lacks; one without values charges 0.
    EXPECT_EQ(calcula("106", {}, "000003"), Decimal());
    EXPECT_EQ(ultimo().texto, QStringLiteral("Atividade 9999999 não cadastrada!"));
    // Null values in TbCnae charge 0 without a warning.
    EXPECT_EQ(calcula("110", {}, "000004"), Decimal());
    EXPECT_TRUE(resultado.avisos.vazio());
}

// The amount by activity is for the economic assessment form's value box;
// the engine itself touches no form (none is even open here).
TEST_F(Tributo, ValorDaAtividadeParaACaixaDoLancamento) {
    // Valor2 of 1000 makes formula "010" give 3.5 x 1000 = 3500, and Valor3 of 4 makes formula
    // "006" give 14.
    TestDb::executa(QStringLiteral("insert into TbCnae (Codigo_Cnae, Valor2, Valor3) values ('1111111', 1000, 4)"));
    TestDb::executa(QStringLiteral("insert into TbAtividadeContribuinte (Contribuinte, Atividade, Principal) values "
                                   "('000001', '1111111', '1')"));
    struct Caso { const char* receita; const char* valor; bool daAtividade; };
    for (const Caso& c : {Caso{"110", "3500", true}, Caso{"106", "14", true}, Caso{"101", "10.5", false}}) {
        EXPECT_EQ(calcula(c.receita, {}, "000001"), d(c.valor)) << c.receita;
        // Only the activity formulas set valorDaAtividade.
        EXPECT_EQ(resultado.valorDaAtividade, c.daAtividade) << c.receita;
    }
}

TEST_F(Tributo, IluminacaoPublicaPorUsoEExercicio) {
    // Units of use "2" and "3" on the same lot; unit "000009" does not exist.
    TestDb::executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Utilizacao) values ('000001', '00001', '2'), "
                                   "('000002', '00001', '3')"));
    // The amount depends on the unit's use and on the exercise; 2016, 2017 and 2025 each have
    // March UFM rows.
    EXPECT_EQ(calcula("109", {}, "", "000001", "2016"), d("24.00"));
    EXPECT_EQ(calcula("109", {}, "", "000001", "2017"), d("32.27"));
    EXPECT_EQ(calcula("109", {}, "", "000002", "2025"), d("73.92"));
    // An unknown unit gives zero, with no warning.
    EXPECT_EQ(calcula("109", {}, "", "000009", "2025"), Decimal());
    EXPECT_TRUE(avisos.vazio());
}

}  // namespace
