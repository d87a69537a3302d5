// The subdivision of a lot, against the database.
#include "core/Conexao.h"
#include "lots/Desmembramento.h"
#include "support/Leituras.h"
#include "support/TestDb.h"
#include "support/Sessao.h"

#include <gtest/gtest.h>

namespace {

// Reads a decimal from SQL text and unwraps the optional result. It is used here only with
// well-formed literals.
Decimal D(const char* t) { return *Decimal::leSql(QString::fromLatin1(t)); }

// Fixture for DesmembraLote and its helpers, run against the test database.
class Desmembramento : public ::testing::Test {
protected:
    void SetUp() override {
        EntraComoAdministradora();  // the subdivision asks the lot screen's sixth right itself
        // The DAM and survey tables are cleared as well, so the row counts in the tests see only
        // the rows seeded below.
        TestDb::limpa({QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbPessoas"),
                       QStringLiteral("TbCodigos"), QStringLiteral("TbDam"), QStringLiteral("TbParcelasDam"),
                       QStringLiteral("TbCadastro_Tecnico_Imovel")});
        // The counters stand at lot 00041 and unit 000500, so a subdivision creates lot 00042 and
        // unit 000501. Lot 00010 measures 20 x 30 with area 600.
        TestDb::executa({
            QStringLiteral("insert into TbCodigos (TbLote, TbImoveis) values ('00041', '000500')"),
            QStringLiteral("insert into TbPessoas (CodPessoa, Nome_Razao) values ('000001','MARIA'), ('000002','JOSE')"),
            QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, "
                           "NumeroLoteAlameda, Situacao_Lote, Ocupacao, Medida_Testada_Principal, Profundidade, Area, "
                           "Fracao_Ideal, Latg) values "
                           "('00010','01','004','100','0007','005','2','2',20,30,600,1,12)"),
            // Two units; the chosen one is the second, built.
            QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, AreaEdificada, "
                           "Area_Const_Tributavel, Tipo_Edificacao, Num_Pav_Unidade, Utilizacao, Complemento, "
                           "ValorVenalEdificacao) values "
                           "('000101','00010','001','000001',0,0,'0',0,'1','TERRENO',0), "
                           "('000102','00010','002','000001',120,110,'1',2,'2','CASA',5000)"),
            QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, Selecionado) "
                           "values ('000102','001','2024','1','S'), ('000101','001','2024','0','S')"),
            // DAMs of the chosen unit: one due before the date, one on it, one after.
            QStringLiteral("insert into TbDam (DAM, Contribuinte, Imovel, Data_Vencto) values "
                           "('00000001','000001','000102','2024-03-09'), ('00000002','000001','000102','2024-03-10'), "
                           "('00000003','000001','000102','2024-04-10'), ('00000004','000001','000101','2024-04-10')"),
            QStringLiteral("insert into TbParcelasDam (Dam, Parcela, Contribuinte, Imovel, Vencimento, Valor, "
                           "ValidoParaPagto) values "
                           "('00000001','01','000001','000102','2024-03-09',10,'S'), "
                           "('00000002','01','000001','000102','2024-03-10',20,'S'), "
                           "('00000003','01','000001','000102','2024-04-10',30,'S')"),
        });
    }
    // Builds a valid request that splits off 8 x 30 = 240 and keeps 12 x 30 = 360, which together
    // make exactly the old 600. The new number carries surrounding spaces, and the new lot goes to
    // owner 000002.
    PedidoDesmembramento Pedido() const {
        PedidoDesmembramento p;
        p.lote = QStringLiteral("00010");
        p.unidadeEscolhida = QStringLiteral("000102");
        p.numeroNovo = QStringLiteral(" 6 ");
        p.situacaoNova = QStringLiteral("1 - Meio de Quadra");
        p.situacaoRemanescente = QStringLiteral("1 - Meio de Quadra");
        p.testadaNova = D("8");
        p.profundidadeNova = D("30");
        p.areaNova = D("240");
        p.testadaRemanescente = D("12");
        p.profundidadeRemanescente = D("30");
        p.areaRemanescente = D("360");
        p.proprietario = QStringLiteral("000002");
        p.usuario = QStringLiteral("ANA");
        p.hoje = QDate(2024, 5, 2);
        return p;
    }
    // Both readers return one column as text. Decimal columns come back with two places, such as
    // "240.00".
    static QString Lote(const char* lote, const char* coluna) {
        return Coluna(QStringLiteral("select * from TbLote where Lote='%1'").arg(QLatin1String(lote)),
                      QString::fromLatin1(coluna));
    }
    static QString Unidade(const char* cci, const char* coluna) {
        return Coluna(QStringLiteral("select * from TbUndImobiliaria where CCI='%1'").arg(QLatin1String(cci)),
                      QString::fromLatin1(coluna));
    }
};

TEST_F(Desmembramento, NovoLoteComUnidadeSemEdificacaoDaUnidadeEscolhida) {
    const ResultadoDesmembramento r = DesmembraLote(Pedido());
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem + r.erro.descricao);
    EXPECT_EQ(r.novoLote, QStringLiteral("00042"));
    EXPECT_EQ(r.novaUnidade, QStringLiteral("000501"));
    // The new lot: the old record with its own number, situation and measures.
    EXPECT_EQ(Lote("00042", "NumeroLoteAlameda"), QStringLiteral("6"));
    // Only the code before the dash of "1 - Meio de Quadra" is stored.
    EXPECT_EQ(Lote("00042", "Situacao_Lote"), QStringLiteral("1"));
    EXPECT_EQ(Lote("00042", "Area"), QStringLiteral("240.00"));
    EXPECT_EQ(Lote("00042", "Medida_Testada_Principal"), QStringLiteral("8.00"));
    EXPECT_EQ(Lote("00042", "CodLogradouro"), QStringLiteral("0007"));
    // Columns the request does not name, such as the street and Latg, are copied from lot 00010.
    EXPECT_EQ(Lote("00042", "Latg"), QStringLiteral("12"));
    // The remnant: new measures, the rest kept.
    EXPECT_EQ(Lote("00010", "Area"), QStringLiteral("360.00"));
    EXPECT_EQ(Lote("00010", "Medida_Testada_Principal"), QStringLiteral("12.00"));
    EXPECT_EQ(Lote("00010", "Situacao_Lote"), QStringLiteral("1"));
    EXPECT_EQ(Lote("00010", "NumeroLoteAlameda"), QStringLiteral("005"));
    // The new unit is an unbuilt copy of the chosen unit, for the new owner.
    EXPECT_EQ(Unidade("000501", "Lote"), QStringLiteral("00042"));
    EXPECT_EQ(Unidade("000501", "CodPessoa"), QStringLiteral("000002"));
    EXPECT_EQ(Unidade("000501", "Complemento"), QStringLiteral("CASA"));
    EXPECT_EQ(Unidade("000501", "Utilizacao"), QStringLiteral("2"));
    // The copy keeps the chosen unit's Complemento and Utilizacao, but its building data is
    // zeroed.
    EXPECT_EQ(Unidade("000501", "AreaEdificada"), QStringLiteral("0.00"));
    EXPECT_EQ(Unidade("000501", "Tipo_Edificacao"), QStringLiteral("0"));
    EXPECT_EQ(Unidade("000501", "Usuario_Inclusao"), QStringLiteral("ANA"));
    // Both old units stay in the remnant as they were; the DAMs stay.
    EXPECT_EQ(Unidade("000102", "Lote"), QStringLiteral("00010"));
    EXPECT_EQ(Unidade("000102", "AreaEdificada"), QStringLiteral("120.00"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbDam where Imovel='000102'")), 3);
    // The lot counter moved from 00041 to 00042. The new code comes from it and is written back.
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbCodigos"), QStringLiteral("TbLote")), QStringLiteral("00042"));
    // No work table is left on the connection: a second subdivision runs.
    PedidoDesmembramento outro = Pedido();
    outro.numeroNovo = QStringLiteral("7");
    ASSERT_TRUE(DesmembraLote(outro).sucesso);
}

TEST_F(Desmembramento, UnidadeEdificadaVaiParaONovoLoteComOsDebitos) {
    PedidoDesmembramento p = Pedido();
    // Moving the chosen unit and transferring its debts from 2024-03-10 turns the previous test
    // around: the built unit leaves and the remnant gets the new blank unit.
    p.moveUnidadeEscolhida = true;
    p.transfereDebitos = true;
    p.debitosAPartirDe = QDate(2024, 3, 10);
    const ResultadoDesmembramento r = DesmembraLote(p);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem + r.erro.descricao);
    // The chosen unit keeps its code and building, in the new lot, for the new owner, without survey answers.
    EXPECT_EQ(Unidade("000102", "Lote"), QStringLiteral("00042"));
    EXPECT_EQ(Unidade("000102", "CodPessoa"), QStringLiteral("000002"));
    EXPECT_EQ(Unidade("000102", "AreaEdificada"), QStringLiteral("120.00"));
    // Only the moved unit's survey rows are deleted. Unit 000101's row stays.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCadastro_Tecnico_Imovel where Imovel='000102'")), 0);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbCadastro_Tecnico_Imovel where Imovel='000101'")), 1);
    // The remnant keeps an unbuilt unit under the new code, for the old owner.
    EXPECT_EQ(Unidade("000501", "Lote"), QStringLiteral("00010"));
    EXPECT_EQ(Unidade("000501", "CodPessoa"), QStringLiteral("000001"));
    EXPECT_EQ(Unidade("000501", "AreaEdificada"), QStringLiteral("0.00"));
    EXPECT_EQ(Unidade("000501", "Num_Pav_Unidade"), QStringLiteral("0"));
    EXPECT_EQ(Unidade("000501", "ValorVenalEdificacao"), QStringLiteral("0.00"));
    // The documents due from the date follow the unit and its new owner; the earlier one stays.
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbDam where DAM='00000001'"), QStringLiteral("Contribuinte")),
              QStringLiteral("000001"));
    // The DAM header and its instalments both change owner, and the instalments are stamped with
    // the requesting user.
    for (const char* dam : {"00000002", "00000003"}) {
        EXPECT_EQ(Coluna(QStringLiteral("select * from TbDam where DAM='%1'").arg(QLatin1String(dam)),
                         QStringLiteral("Contribuinte")),
                  QStringLiteral("000002"));
        EXPECT_EQ(Coluna(QStringLiteral("select * from TbParcelasDam where Dam='%1'").arg(QLatin1String(dam)),
                         QStringLiteral("Contribuinte")),
                  QStringLiteral("000002"));
        EXPECT_EQ(Coluna(QStringLiteral("select * from TbParcelasDam where Dam='%1'").arg(QLatin1String(dam)),
                         QStringLiteral("Usuario_Alteracao")),
                  QStringLiteral("ANA"));
    }
    // The other unit's DAM keeps its unit, so only DAMs of the chosen unit are touched.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbDam where Imovel='000101'")), 1);
}

// Each case changes one field of a fresh valid request. The counts after the loop show that no
// refused case wrote a lot, a unit or the counter.
TEST_F(Desmembramento, RecusasNadaGravam) {
    struct Caso {
        const char* nome;
        std::function<void(PedidoDesmembramento&)> muda;
        const char* recusa;
    };
    const Caso casos[] = {
        {"sem contribuinte", [](PedidoDesmembramento& p) { p.proprietario.clear(); },
         "É necessário informar o contribuinte do novo lote"},
        {"contribuinte inexistente", [](PedidoDesmembramento& p) { p.proprietario = QStringLiteral("000099"); },
         "É necessário informar o contribuinte do novo lote"},
        {"sem unidade", [](PedidoDesmembramento& p) { p.unidadeEscolhida.clear(); },
         "É necessário escolher uma unidade imobiliária do lote"},
        {"unidade de outro lote", [](PedidoDesmembramento& p) { p.lote = QStringLiteral("00011"); },
         "É necessário escolher uma unidade imobiliária do lote"},
        {"débitos sem data", [](PedidoDesmembramento& p) { p.transfereDebitos = true; },
         "É necessário informar a data inicial para a transferência de débitos"},
    };
    for (const Caso& c : casos) {
        PedidoDesmembramento p = Pedido();
        c.muda(p);
        const ResultadoDesmembramento r = DesmembraLote(p);
        EXPECT_FALSE(r.sucesso) << c.nome;
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.recusa)) << c.nome;
    }
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbLote")), 1);
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbUndImobiliaria")), 2);
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbCodigos"), QStringLiteral("TbLote")), QStringLiteral("00041"));
}

// The new number against every lot of the block and street of the lot
// subdivided (district, neighbourhood, block, street), not the remnant only.
TEST_F(Desmembramento, NumeroJaUsadoNaQuadraELogradouro) {
    // Lot 00011 shares district, neighbourhood, block and street with 00010 and uses 006. The
    // other three lots each differ in exactly one of those four.
    TestDb::executa(QStringLiteral(
        "insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, NumeroLoteAlameda) values "
        "('00011','01','004','100','0007','006'), ('00012','01','004','100','0008','007'), "
        "('00013','01','004','101','0007','008'), ('00014','02','004','100','0007','009')"));
    struct Caso {
        const char* numero;
        const char* recusa;  // nullptr: written
    } const casos[] = {
        {" 006 ", "É necessário informar um número de lote diferente: o lote 00011 já tem este número nesta quadra e "
                  "logradouro"},
        {"005", "É necessário informar um número de lote diferente do lote remanescente"},
        {"007", nullptr},  // another street
        {"008", nullptr},  // another block
        {"009", nullptr},  // another district
    };
    for (const Caso& c : casos) {
        PedidoDesmembramento p = Pedido();
        p.numeroNovo = QLatin1String(c.numero);
        const ResultadoDesmembramento r = DesmembraLote(p);
        // numeroEmUso is set for both kinds of refusal and clear when the lot is written.
        EXPECT_EQ(r.sucesso, c.recusa == nullptr) << c.numero;
        EXPECT_EQ(r.mensagem, c.recusa ? QString::fromUtf8(c.recusa) : QString()) << c.numero;
        EXPECT_EQ(r.numeroEmUso, c.recusa != nullptr) << c.numero;
    }
    // Three written; the refused ones left nothing, the counter included.
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbLote")), 8);
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbCodigos"), QStringLiteral("TbLote")), QStringLiteral("00044"));
    // A number just given to a new lot is taken too.
    PedidoDesmembramento p = Pedido();
    p.numeroNovo = QStringLiteral("008");
    EXPECT_FALSE(DesmembraLote(p).sucesso);
}

TEST_F(Desmembramento, FalhaNoMeioDesfazTudo) {
    // The new unit's code is already taken: the insert fails after the new lot
    // and the remnant were written; everything, the counters too, goes back.
    TestDb::executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote) values ('000501','00099')"));
    const ResultadoDesmembramento r = DesmembraLote(Pedido());
    EXPECT_FALSE(r.sucesso);
    EXPECT_TRUE(r.erro.falhou());
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbLote")), 1);
    // The remnant's area is back to 600, so its earlier update was undone too.
    EXPECT_EQ(Lote("00010", "Area"), QStringLiteral("600.00"));
    EXPECT_EQ(Coluna(QStringLiteral("select * from TbCodigos"), QStringLiteral("TbLote")), QStringLiteral("00041"));
    // No transaction is left open after the rollback.
    EXPECT_FALSE(EmTransacao());
}

TEST_F(Desmembramento, TotaisDosDebitosDaUnidade) {
    // DAM 00000002 (value 20) gets a fine of 1 and a discount of 0.5, and is paid 20.5.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Valor_Multa = 1, Valor_Desconto1 = 0.5, Valor_pago = 20.5 "
                                   "where Dam = '00000002'"));
    // lancado = 10 + 20 + 30 + 1 − 0.5 = 60.5. aPagar = 60.5 − 20.5 paid = 40.
    const TotaisDebito t = TotaisDebitoDaUnidade(QStringLiteral("000102"), QDate(2024, 4, 1));
    EXPECT_EQ(t.lancado, D("60.5"));
    EXPECT_EQ(t.baixado, D("20.5"));
    EXPECT_EQ(t.aPagar, D("40"));
    // Only DAM 00000001 (10, due 2024-03-09) is counted. DAM 00000002 is paid and DAM 00000003
    // falls due after 2024-04-01.
    EXPECT_EQ(t.vencido, D("10"));  // due before the day and unpaid
    // A unit with no DAMs gives zero totals rather than a failure.
    const TotaisDebito nada = TotaisDebitoDaUnidade(QStringLiteral("000999"), QDate(2024, 4, 1));
    EXPECT_EQ(nada.lancado, Decimal(0));
    EXPECT_EQ(nada.vencido, Decimal(0));
}

TEST(MedidasDesmembramento, TestadaEAreas) {
    // The arguments are the old frontage, the old area, the new frontage, the new depth and the
    // remnant depth. The remnant frontage is 20 − 8 = 12, the new area is 8 × 30 = 240 and the
    // remnant area is 12 × 30 = 360.
    MedidasDesmembramento m = CalculaMedidas(D("20"), D("600"), "8", "30", "30");
    ASSERT_TRUE(m.testadaRemanescente);
    EXPECT_EQ(*m.testadaRemanescente, Decimal(12));
    EXPECT_EQ(*m.areaNova, Decimal(240));
    EXPECT_EQ(*m.areaRemanescente, Decimal(360));
    EXPECT_TRUE(m.recusa.isEmpty());  // exactly the old area
    // The new area 8 × 31 = 248 plus 360 gives 608, which exceeds 600, so it is flagged and
    // refused.
    m = CalculaMedidas(D("20"), D("600"), "8", "31", "30");
    EXPECT_TRUE(m.areaExcedida);
    EXPECT_EQ(m.recusa,
              QStringLiteral("A área resultante do desmembramento está maior que a área original a desmembrar"));
    // A new frontage of 20 leaves 20 − 20 = 0 for the remnant. That is refused, and no remnant
    // frontage is given.
    m = CalculaMedidas(D("20"), D("600"), "20", "30", "30");
    EXPECT_EQ(m.recusa, QStringLiteral("A testada do imóvel remanascente não pode ser menor ou igual a zero"));
    EXPECT_FALSE(m.testadaRemanescente);
    m = CalculaMedidas(D("20"), D("600"), "", "30", "30");  // nothing to compute yet
    EXPECT_FALSE(m.testadaRemanescente);
    EXPECT_TRUE(m.recusa.isEmpty());
    // Typed values may use a decimal comma: 0,05 × 20,1 = 1.005. With the remnant depth empty, no
    // remnant area is computed.
    m = CalculaMedidas(D("10.05"), D("600"), "0,05", "20,1", "");
    EXPECT_EQ(*m.areaNova, D("1.005"));
    EXPECT_FALSE(m.areaRemanescente);
    // The old lot's frontage missing from its register: nothing to compute;
    // its area missing: no ceiling.
    m = CalculaMedidas(std::nullopt, D("600"), "8", "30", "30");
    EXPECT_FALSE(m.testadaRemanescente);
    EXPECT_TRUE(m.recusa.isEmpty());
    // Without an old area there is no ceiling, so 248 + 360 is accepted.
    m = CalculaMedidas(D("20"), std::nullopt, "8", "31", "30");
    EXPECT_FALSE(m.areaExcedida);
    EXPECT_EQ(*m.areaNova, D("248"));
}

}  // namespace
