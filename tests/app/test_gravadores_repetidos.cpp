// Writers that lose to another workstation run their body again whole: a
// conflict (a deadlock; on a cluster, a commit certified second) is raised
// while each one writes, and each must end as if it had run once -- one copy
// of every row, one number drawn, the counts and warnings of the last run.
// A register writer (the property unit), a document writer (the stand-alone
// invoice with its DAM) and a step of a mass run (one block of the automatic
// zoning) stand for the three kinds.
#include "geography/FixturesGeografia.h"
#include "itbi_invoices/NotaTeste.h"

#include "core/Conexao.h"
#include "geography/Zoneamento.h"
#include "itbi_invoices/NotaAvulsa.h"
#include "support/ConflitoInjetado.h"
#include "support/Leituras.h"
#include "support/Sessao.h"
#include "units/Unidades.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using NotaTeste::Um;
using NotaTeste::d;
using NotaTeste::s;

void PreparaUnidade() {
    EntraComoAdministradora();
    TestDb::limpa({s("TbLote"), s("TbUndImobiliaria"), s("TbCodigos"), s("TbZoneamento"),
                   s("TbCadastro_Tecnico_Imovel"), s("TbDam")});
    TestDb::executa({s("insert into TbCodigos (TbImoveis) values ('000500')"),
                     s("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, "
                       "NumeroLoteAlameda, Area, TotalUnidades, AreaEdificadaTotal) values "
                       "('00010','01','004','100','0007','005',600,0,0)"),
                     s("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, AreaEdificada) values "
                       "('000100','00010','004','000001',50)")});
}

PedidoUnidade Unidade() {
    PedidoUnidade p;
    p.lote = s("00010");
    p.campos = {{s("CodPessoa"), ValorSql::texto(s("000002"))}, {s("AreaEdificada"), ValorSql::valor(s("100,50"))}};
    p.zona = s("01");
    p.exercicio = s("2024");
    p.valorVenalTerreno = d("1200.00");
    p.usuario = s("ANA");
    p.hoje = QDate(2024, 5, 2);
    return p;
}

struct Caso {
    const char* gravador;
    std::function<void()> prepara;
    const char* tabela;  // where the conflict is raised
    int pula;            // rows of it written before the conflict
    // Calls the writer and checks that what it wrote is there once; returns
    // its outcome.
    std::function<Desfecho()> grava;
};

TEST(GravadoresRepetidos, ConflitoRodaOCorpoDeNovoEGravaUmaVezSo) {
    const Caso casos[] = {
        {"a unidade imobiliária (cadastro)", PreparaUnidade, "TbUndImobiliaria", 0,
         [] {
             const ResultadoUnidade r = GravaUnidade(Unidade(), ModoEdicao::Inclusao);
             EXPECT_EQ(r.cci, s("000501"));  // one number drawn
             EXPECT_EQ(r.unidade, s("005"));
             EXPECT_EQ(Lista(s("select CCI from TbUndImobiliaria order by CCI")),
                       (QStringList{s("000100"), s("000501")}));
             EXPECT_EQ(Um(s("select TbImoveis from TbCodigos")), s("000501"));
             EXPECT_EQ(Um(s("select TotalUnidades from TbLote where Lote = '00010'")), s("2"));
             return r;
         }},
        {"a nota avulsa com o DAM (documento)", NotaTeste::Prepara, "TbParcelasDam", 0,
         [] {
             const ResultadoNota r = GravaNotaAvulsa(NotaTeste::NotaDeExemplo(), ModoEdicao::Inclusao);
             EXPECT_EQ(r.numero, s("00001"));
             EXPECT_EQ(r.dam, s("00000001"));
             EXPECT_TRUE(r.damEmitido);
             EXPECT_EQ(Lista(s("select concat(NumeroNF, ' ', Dam) from TbNfAvulsa")), QStringList{s("00001 00000001")});
             EXPECT_EQ(Um(s("select count(*) from TbNfAvulsaItens")), s("2"));
             EXPECT_EQ(NotaTeste::LinhasDam(r.dam), s("1/1/3"));
             EXPECT_EQ(Um(s("select concat(NfAvulsa, ' ', TbDam) from TbCodigos")), s("00001 00000001"));
             return r;
         }},
        {"um bloco do zoneamento automático (rotina)",
         [] {
             EntraComoAdministradora();
             CarregaLocalidade();
         },
         "TbZoneamento", 3,
         [] {
             QList<QPair<int, int>> passos;
             const ResultadoZoneamento r = ZoneiaAutomaticamente(
                 SelecaoZoneamento::DoDistritoEmDiante(s("2024"), s("01"), s("01")),
                 [&](int feitas, int total) { passos << qMakePair(feitas, total); }, 2);
             EXPECT_EQ(r.unidades, 6);  // each block counted once
             EXPECT_EQ(Um(s("select concat(count(*), ' ', count(distinct Unidade)) from TbZoneamento "
                            "where Exercicio = '2024'")),
                       s("6 6"));
             EXPECT_EQ(passos.value(passos.size() - 1), qMakePair(6, 6));
             EXPECT_EQ(passos.size(), 4);  // the start and three blocks, each once
             return r;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.gravador);
        c.prepara();
        ConflitoNaTabela conflito(QString::fromLatin1(c.tabela), 1, c.pula);
        const Desfecho r = c.grava();
        EXPECT_EQ(conflito.restantes(), 0);  // the conflict was met
        EXPECT_TRUE(r.sucesso) << qPrintable(r.erro.descricao) << qPrintable(r.mensagem);
        EXPECT_FALSE(r.falhou());
        EXPECT_FALSE(EmTransacao());
    }
}

}  // namespace
