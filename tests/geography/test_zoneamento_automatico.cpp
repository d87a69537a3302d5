// The automatic zoning run, against the database.
#include "FixturesGeografia.h"

#include "core/Conexao.h"
#include "geography/Zoneamento.h"
#include "support/Leituras.h"
#include "support/Sessao.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Every lot and unit from district 01 on: district 02 (lot 00014, unit
// 000128) included.
SelecaoZoneamento Distrito01() {
    return SelecaoZoneamento::DoDistritoEmDiante(QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("01"));
}

QStringList Zoneadas(const char* exercicio) {
    const Recordset rs(QStringLiteral("select Unidade from TbZoneamento where Exercicio='%1' order by Unidade")
                           .arg(QLatin1String(exercicio)));
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i) r << rs.texto(i, QStringLiteral("Unidade"));
    return r;
}

class ZoneamentoAutomatico : public ::testing::Test {
protected:
    void SetUp() override {
        EntraComoAdministradora();  // the run asks the right to include itself
        CarregaLocalidade();
    }
};

TEST_F(ZoneamentoAutomatico, DoDistritoEmDianteEmUmaZona) {
    TestDb::executa(QStringLiteral("insert into TbZoneamento (Exercicio, Zona, Unidade, Motivo_Insercao_Manual) values "
                                   "('2024','02','000123','MANUAL'), ('2023','02','000123','OUTRO ANO')"));
    QList<QPair<int, int>> passos;
    const ResultadoZoneamento r =
        ZoneiaAutomaticamente(Distrito01(), [&](int feitas, int total) { passos << qMakePair(feitas, total); }, 2);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.erro.descricao);
    EXPECT_EQ(r.lotes, 6);
    EXPECT_EQ(r.unidades, 6);
    EXPECT_EQ(Zoneadas("2024"), (QStringList{"000123", "000124", "000125", "000126", "000127", "000128"}));
    // One row per unit and exercise, in the zone, with the lot's location;
    // the replaced row's justification goes with it.
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbZoneamento where Exercicio='2024' and Unidade='000123'"),
                     QStringLiteral("Zona")),
              QStringLiteral("01"));
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbZoneamento where Exercicio='2024' and Unidade='000126'"),
                     QStringLiteral("Quadra")),
              QStringLiteral("101"));
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbZoneamento where Exercicio='2024' and Unidade='000126'"),
                     QStringLiteral("Logradouro")),
              QStringLiteral("0008"));
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbZoneamento where Exercicio='2024' and Unidade='000123'"),
                     QStringLiteral("Motivo_Insercao_Manual")),
              QStringLiteral("<null>"));
    EXPECT_EQ(Zoneadas("2023"), QStringList{"000123"});
    // The lots that want a look, in location order.
    EXPECT_EQ(r.lotesAConferir, (QStringList{"Lote com 2 Unidades: 00011", "Lote sem Unidade(s): 00015"}));
    // Progress by units examined, in blocks of two lots, up to the total.
    ASSERT_FALSE(passos.isEmpty());
    EXPECT_EQ(passos.first(), qMakePair(0, 6));
    EXPECT_EQ(passos.last(), qMakePair(6, 6));
    EXPECT_EQ(passos.size(), 4);  // the start and three blocks

    // Run again: the same rows, nothing twice.
    EXPECT_TRUE(ZoneiaAutomaticamente(Distrito01()).sucesso);
    EXPECT_EQ(Zoneadas("2024").size(), 6);
}

TEST_F(ZoneamentoAutomatico, FaixasDaSelecao) {
    const struct {
        const char* caso;
        std::function<void(SelecaoZoneamento&)> muda;
        QStringList unidades;
    } casos[] = {
        {"todos os lotes", [](SelecaoZoneamento& s) { s.numeracao = SelecaoZoneamento::Numeracao::Todos; },
         {"000123", "000124", "000125", "000126", "000127", "000128"}},
        {"lotes pares", [](SelecaoZoneamento& s) { s.numeracao = SelecaoZoneamento::Numeracao::Pares; },
         {"000124", "000125", "000127"}},
        {"lotes ímpares", [](SelecaoZoneamento& s) { s.numeracao = SelecaoZoneamento::Numeracao::Impares; },
         {"000123", "000126", "000128"}},
        {"números de lote", [](SelecaoZoneamento& s) { s.loteInicial = "002"; s.loteFinal = "003"; },
         {"000124", "000125", "000126"}},
        {"unidades", [](SelecaoZoneamento& s) { s.unidadeInicial = "002"; s.unidadeFinal = "2"; }, {"000125"}},
        {"um bairro", [](SelecaoZoneamento& s) { s.setorInicial = "5"; s.setorFinal = "005"; }, {"000127"}},
        {"uma quadra", [](SelecaoZoneamento& s) { s.setorFinal = "004"; s.quadraInicial = s.quadraFinal = "101"; },
         {"000126"}},
        {"um logradouro", [](SelecaoZoneamento& s) { s.logradouroInicial = s.logradouroFinal = "0007"; },
         {"000123", "000124", "000125"}},
        {"outro distrito", [](SelecaoZoneamento& s) { s.distrito = "02"; }, {"000128"}},
        // A typed bound counts by its leading digits, as the stored codes do.
        {"limites com letras", [](SelecaoZoneamento& s) { s.setorInicial = s.setorFinal = " 5A"; }, {"000127"}},
    };
    for (const auto& c : casos) {
        TestDb::limpa({QStringLiteral("TbZoneamento")});
        SelecaoZoneamento s = Distrito01();
        c.muda(s);
        const ResultadoZoneamento r = ZoneiaAutomaticamente(s);
        EXPECT_TRUE(r.sucesso) << c.caso;
        EXPECT_EQ(Zoneadas("2024"), c.unidades) << c.caso;
        EXPECT_EQ(r.unidades, c.unidades.size()) << c.caso;
    }
}

// The lot numbers are compared as texts: stored with three digits that is
// their order, and a number stored without its zeros falls where its text
// does ("7" after "050").
TEST_F(ZoneamentoAutomatico, NumeroDoLoteComparadoComoTexto) {
    TestDb::executa({QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, "
                                    "NumeroLoteAlameda) values ('00016','01','004','100','0007','7'), "
                                    "('00017','01','004','100','0007','100')"),
                     QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa) values "
                                    "('000130','00016','001','000001'), ('000131','00017','001','000001')")});
    const struct {
        const char* de;
        const char* ate;
        QStringList unidades;
    } casos[] = {
        {"001", "050", {"000123", "000124", "000125", "000126", "000127", "000128"}},
        {"001", "100", {"000123", "000124", "000125", "000126", "000127", "000128", "000131"}},
        {"051", "999", {"000130", "000131"}},
    };
    for (const auto& c : casos) {
        TestDb::limpa({QStringLiteral("TbZoneamento")});
        SelecaoZoneamento s = Distrito01();
        s.loteInicial = QLatin1String(c.de);
        s.loteFinal = QLatin1String(c.ate);
        const ResultadoZoneamento r = ZoneiaAutomaticamente(s);
        EXPECT_TRUE(r.sucesso) << c.de << "-" << c.ate;
        EXPECT_EQ(Zoneadas("2024"), c.unidades) << c.de << "-" << c.ate;
    }
}

// A lot of a later district is taken with the district chosen (the district
// is a lower bound), one of an earlier district is not, and the lots that
// want a look are told once each, whatever the unit range.
TEST_F(ZoneamentoAutomatico, DistritosAcimaDoEscolhidoEAvisosPorLote) {
    SelecaoZoneamento s = Distrito01();
    s.unidadeInicial = s.unidadeFinal = QStringLiteral("0");  // no unit in range
    const ResultadoZoneamento r = ZoneiaAutomaticamente(s);
    ASSERT_TRUE(r.sucesso);
    EXPECT_EQ(r.unidades, 0);
    EXPECT_EQ(r.lotes, 6);
    EXPECT_EQ(r.lotesAConferir, (QStringList{"Lote com 2 Unidades: 00011", "Lote sem Unidade(s): 00015"}));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento")), 0);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento where Lote = '00014'")), 0);
    s.distrito = QStringLiteral("2");
    EXPECT_EQ(ZoneiaAutomaticamente(s).lotes, 1);
}

TEST_F(ZoneamentoAutomatico, SelecaoIncompletaNaoGrava) {
    for (const auto& apaga : std::initializer_list<std::function<void(SelecaoZoneamento&)>>{
             [](SelecaoZoneamento& s) { s.exercicio.clear(); }, [](SelecaoZoneamento& s) { s.zona.clear(); },
             [](SelecaoZoneamento& s) { s.distrito.clear(); }, [](SelecaoZoneamento& s) { s.loteFinal.clear(); },
             // After a clear no parity is chosen: the run is refused, not taken as odd lots.
             [](SelecaoZoneamento& s) { s.numeracao = SelecaoZoneamento::Numeracao::Nenhuma; }}) {
        SelecaoZoneamento s = Distrito01();
        apaga(s);
        const ResultadoZoneamento r = ZoneiaAutomaticamente(s);
        EXPECT_FALSE(r.sucesso);
        EXPECT_EQ(r.erro.descricao, QStringLiteral("Informe os dados solicitados!"));
    }
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbZoneamento")), 0);
}

}  // namespace
