// The mass assessment of the property tax and fees, without the screen.
#include "MunicipioTeste.h"

#include "assessment/LancamentoImovel.h"

using namespace DamTeste;

namespace {

// Orders a unit's DAMs by number, highest first, which the tests below read as the unit's latest
// DAM.
QString damDe(const char* cci) {
    return Coluna(QStringLiteral("select DAM from TbDam where Imovel = '%1' order by DAM desc").arg(QLatin1String(cci)),
                  QStringLiteral("DAM"));
}
// Counts every DAM of the unit, so a second run that adds can be told from one that replaces.
int damsDe(const char* cci) {
    return Conta(QStringLiteral("select count(*) from TbDam where Imovel = '%1'").arg(QLatin1String(cci)));
}

class Lancamento : public ::testing::Test {
protected:
    // Each test starts from a freshly created municipality, so the DAM counts and numbers below
    // don't depend on which tests ran before.
    void SetUp() override { Municipio::Cria(); }

    // The property tax with the fee, every lot, the given count of instalments.
    PedidoLancamentoImovel pedido(int parcelas = 1) const {
        PedidoLancamentoImovel p;
        p.receita = QStringLiteral("101-IPTU");
        p.receita1 = QStringLiteral("201-TAXA DE LIXO");
        p.formula1 = QStringLiteral("001-UFM");
        p.exercicio = p.referencia = ExercicioAtual;
        p.mes = QStringLiteral("01");
        p.faixa.tudo = true;
        p.qtdParcelas = parcelas;
        p.vencimento = primeiro;
        // Dates per instalment are listed only when there is more than one instalment: with 3 they
        // are primeiro, primeiro plus one month and primeiro plus two months. A single payment
        // leaves the list empty and uses vencimento alone.
        for (int k = 0; k < parcelas && parcelas > 1; ++k) p.vencimentos << primeiro.addMonths(k);
        return p;
    }
    // Thirty days after the day the test runs; the due-day and barcode checks derive their
    // expected values from it rather than from a fixed date.
    const QDate primeiro = QDate::currentDate().addDays(30);
};

TEST_F(Lancamento, MunicipioPequenoComTresParcelas) {
    int passos = 0, total = 0;
    // The callback checks that progress steps arrive as 1, 2, 3… with none skipped, and keeps the
    // last total it was given.
    const ResultadoLancamentoImovel r = LancaTribImovel(pedido(3), [&](int atual, int t) {
        EXPECT_EQ(atual, ++passos);
        total = t;
    });
    ASSERT_EQ(r.situacao, SituacaoLancamento::Concluido) << qPrintable(r.mensagem);
    EXPECT_TRUE(r.recusadas.isEmpty());
    EXPECT_TRUE(r.avisos.vazio()) << qPrintable(r.avisos.textos().join('|'));
    // Two lots pass (rural and inactive lots do not); the public-service unit
    // and the inactive unit get nothing.
    EXPECT_EQ(total, 2);
    // Progress counts lots (2) while processados counts units (3), so one of the two lots carries
    // two assessed units.
    EXPECT_EQ(r.processados, 3);
    EXPECT_FALSE(r.ultimoDam.isEmpty());
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), 3);
    EXPECT_EQ(Conta(QStringLiteral("select count(distinct Imovel) from TbDam")), 3);

    struct Caso {
        const char* cci;
        const char* contribuinte;
        const char* total;
        const char* base1;
        const char* aliquota;
        QStringList parcelas;
    };
    // Tax is base times rate plus the 20.00 fee: 11000 × 0.40 % = 44 + 20 = 64.00, and 5500 × 0.30
    // % = 16.50 + 20 = 36.50. Instalments round down to the cent and the last takes the rest:
    // 64.00 / 3 gives 21.33, 21.33 and 64.00 − 42.66 = 21.34; 36.50 gives 12.17, 12.17 and 12.16.
    const Caso casos[] = {
        {"000001", "000001", "64.00", "11000.00", "0.40", {"21.33", "21.33", "21.34"}},
        {"000002", "000002", "84.00", "16000.00", "0.40", {"28.00", "28.00", "28.00"}},
        {"000003", "000003", "36.50", "5500.00", "0.30", {"12.17", "12.17", "12.16"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cci);
        const QString dam = damDe(c.cci);
        // Header, rows of payment (the single payment 00 plus three instalments) and
        // accessory-revenue lines, as 1/4/1; the other tests read 1/1/0 and 1/3/1 the same way.
        EXPECT_EQ(Linhas(dam), QStringLiteral("1/4/1"));
        EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Valor")), QLatin1String(c.total));
        EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Contribuinte")), QLatin1String(c.contribuinte));
        EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Base_De_Calc1")), QLatin1String(c.base1));
        EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Aliquota_Base_Calc1")), QLatin1String(c.aliquota));
        EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Desc_Base_Calc1")), s("Valor Venal Imóvel"));
        EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Qtd_Parcelas")), QStringLiteral("3"));
        EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Exercicio")), ExercicioAtual);
        EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Pagou_Parcela")), QStringLiteral("0"));
        EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Dia_Vencimento")),
                  QStringLiteral("%1").arg(primeiro.day(), 2, 10, QLatin1Char('0')));
        // The single payment carries the total; the instalments add up to it
        // exactly, the last one taking the cents left.
        EXPECT_EQ(DaParcela(dam, QStringLiteral("00"), QStringLiteral("Valor")), QLatin1String(c.total));
        EXPECT_EQ(DaParcela(dam, QStringLiteral("00"), QStringLiteral("ValidoParaPagto")), QStringLiteral("S"));
        ConfereCodigoBarras(dam, QStringLiteral("00"), d(c.total), primeiro);
        for (int k = 1; k <= 3; ++k) {
            const QString parcela = QStringLiteral("0%1").arg(k);
            EXPECT_EQ(DaParcela(dam, parcela, QStringLiteral("Valor")), c.parcelas.at(k - 1));
            EXPECT_EQ(DaParcela(dam, parcela, QStringLiteral("APagar")), c.parcelas.at(k - 1));
            EXPECT_EQ(DaParcela(dam, parcela, QStringLiteral("ValidoParaPagto")), QStringLiteral("N"));
            // Each instalment's barcode carries its own amount and its own due date, one month
            // after the previous one.
            ConfereCodigoBarras(dam, parcela, d(qPrintable(c.parcelas.at(k - 1))), primeiro.addMonths(k - 1));
        }
        // The instalments are summed in whole cents as an integer, so the check is exact and
        // doesn't depend on how the decimal sum would be formatted.
        EXPECT_EQ(Conta(QStringLiteral("select cast(sum(Valor) * 100 as signed) from TbParcelasDam where Dam = '%1' and Parcela <> '00'")
                            .arg(dam)),
                  int(d(c.total).centavos()));
        const QString linha = QStringLiteral("select * from TbReceitasDam where DAM = '%1'").arg(dam);
        EXPECT_EQ(Coluna(linha, QStringLiteral("Receita")), QStringLiteral("201"));
        EXPECT_EQ(Coluna(linha, QStringLiteral("Formula")), QStringLiteral("001"));
        // The fee is the same 20.00 for every unit; it is the part of each total above that
        // doesn't come from the property tax.
        EXPECT_EQ(Coluna(linha, QStringLiteral("Valor")), QStringLiteral("20.00"));
        EXPECT_EQ(Coluna(linha, QStringLiteral("Aliquota_Base_Calculo")), QStringLiteral("2.00"));
        EXPECT_EQ(Coluna(linha, QStringLiteral("Desc_Base_Calculo")), QStringLiteral("POR IMOVEL"));
    }
    // After the run, the DAM counter stands at the number of the last DAM written.
    EXPECT_EQ(Contador(), r.ultimoDam);
}

TEST_F(Lancamento, ParcelaUnicaSemAcessoria) {
    PedidoLancamentoImovel p = pedido(1);
    // Without the accessory only the tax remains: 5500 × 0.30 % = 16.50 for unit 000003.
    p.receita1.clear();
    p.imovel = QStringLiteral("000003");
    const ResultadoLancamentoImovel r = LancaTribImovel(p);
    ASSERT_EQ(r.situacao, SituacaoLancamento::Concluido);
    EXPECT_EQ(r.processados, 1);
    const QString dam = damDe("000003");
    EXPECT_EQ(Linhas(dam), QStringLiteral("1/1/0"));
    EXPECT_EQ(DoCabecalho(dam, QStringLiteral("Valor")), QStringLiteral("16.50"));
    ConfereCodigoBarras(dam, QStringLiteral("00"), d("16.50"), primeiro);
    ASSERT_TRUE(r.localizacao.has_value());
    EXPECT_EQ(r.localizacao->numeroLote, QStringLiteral("002"));
    EXPECT_EQ(r.localizacao->setor, QStringLiteral("001"));
}

// A second run with each option: an unpaid DAM is replaced (options 1 and 2,
// the second under its own number), never one with a payment or a notice,
// whatever its header says; option 0 adds.
TEST_F(Lancamento, SegundaRodadaPorOpcaoMantemPagos) {
    // Per option, the DAM count expected for each unit after the second run, and whether unit
    // 000003 ends with the same DAM number it had before.
    struct Caso {
        OpcaoDamExistente opcao;
        int unidade1, unidade2, unidade3;
        bool mesmoNumero;
    };
    for (const Caso& c : {Caso{OpcaoDamExistente::AdicionarNovo, 2, 2, 2, false},
                          Caso{OpcaoDamExistente::AlterarSeExistir, 2, 2, 1, false},
                          Caso{OpcaoDamExistente::IncluirNovo, 2, 2, 1, true}}) {
        SCOPED_TRACE(int(c.opcao));
        // Every case clears the DAM tables and logs in again, so each option starts from a single
        // fresh first run.
        TestDb::limpa(TabelasDam());
        EntraComoAdministradora();
        ASSERT_EQ(LancaTribImovel(pedido(2)).processados, 3);
        const QString pago = damDe("000001"), avisado = damDe("000002"), livre = damDe("000003");
        // An instalment paid, its header never told; a notice on another.
        TestDb::executa(QStringLiteral("update TbParcelasDam set Valor_pago = 32 where Dam = '%1' and Parcela = '02'").arg(pago));
        TestDb::executa(QStringLiteral("update TbParcelasDam set Aviso = '0000000007' where Dam = '%1' and Parcela = '00'")
                            .arg(avisado));

        PedidoLancamentoImovel p = pedido(2);
        p.opcao = c.opcao;
        const ResultadoLancamentoImovel r = LancaTribImovel(p);
        EXPECT_EQ(r.processados, 3);
        // Units 000001 and 000002 end with two DAMs under every option, because a DAM with a
        // payment or a notice is never replaced.
        EXPECT_EQ(damsDe("000001"), c.unidade1);
        EXPECT_EQ(damsDe("000002"), c.unidade2);
        EXPECT_EQ(damsDe("000003"), c.unidade3);
        // The old DAMs keep the single payment, both instalments and the fee line.
        EXPECT_EQ(Linhas(pago), QStringLiteral("1/3/1"));
        EXPECT_EQ(Linhas(avisado), QStringLiteral("1/3/1"));
        EXPECT_EQ(damDe("000003") == livre, c.mesmoNumero);
        // Only when the DAM was replaced is there exactly one DAM to inspect.
        if (c.unidade3 == 1) EXPECT_EQ(Linhas(damDe("000003")), QStringLiteral("1/3/1"));
    }
}

// A unit whose write fails leaves nothing of it (the DAM it would replace
// stays), is reported with the server's text, and the others are written.
TEST_F(Lancamento, UnidadeQueFalhaEDesfeitaEInformada) {
    ASSERT_EQ(LancaTribImovel(pedido(1)).processados, 3);
    const QString antigo = damDe("000002"), antigo1 = damDe("000001");
    // The trigger fails every instalment insert of unit 000002 with the text 'disco cheio', so
    // that unit's write breaks part-way through.
    TestDb::executa(QStringLiteral(
        "create trigger FalhaUnidade before insert on TbParcelasDam for each row "
        "begin if new.Imovel = '000002' then signal sqlstate '45000' set message_text = 'disco cheio'; end if; end"));
    const ResultadoLancamentoImovel r = LancaTribImovel(pedido(1));
    // The trigger is dropped straight after the run, before any ASSERT can end the test and leave
    // it in place.
    TestDb::executa(QStringLiteral("drop trigger FalhaUnidade"));

    ASSERT_EQ(r.situacao, SituacaoLancamento::Concluido);
    EXPECT_EQ(r.processados, 2);
    ASSERT_EQ(r.recusadas.size(), 1);
    EXPECT_EQ(r.recusadas.first().codigo, QStringLiteral("000002"));
    EXPECT_TRUE(r.recusadas.first().motivo.contains(QStringLiteral("disco cheio"))) << qPrintable(r.recusadas.first().motivo);
    EXPECT_EQ(damsDe("000002"), 1);
    // The failed unit keeps its earlier DAM under the same number, whole: header, single payment
    // and fee line.
    EXPECT_EQ(damDe("000002"), antigo);
    EXPECT_EQ(Linhas(antigo), QStringLiteral("1/1/1"));
    EXPECT_EQ(damsDe("000001"), 1);
    EXPECT_EQ(damsDe("000003"), 1);
    // Unit 000001 got a new number yet still has one DAM, so its earlier DAM was replaced.
    EXPECT_NE(damDe("000001"), antigo1);
    EXPECT_EQ(Linhas(damDe("000001")), QStringLiteral("1/1/1"));
    EXPECT_TRUE(TextosLancamento::Recusadas(r.recusadas).startsWith(s("1 imóvel ficou sem DAM:\r000002: ")));
}

TEST_F(Lancamento, RecusasAntesDeQualquerLeitura) {
    EntraSemDireitos();
    ResultadoLancamentoImovel r = LancaTribImovel(pedido(1));
    EXPECT_EQ(r.situacao, SituacaoLancamento::Recusado);
    EXPECT_EQ(r.mensagem, s("JOAO\rVocê não tem permissão para inclusão nesta tabela."));
    EXPECT_EQ(r.titulo, s("Inclusão de Registro"));

    // A past working exercise refuses the right too, once.
    EntraComoAdministradora();
    // Rights on the form are granted before logging back in without rights, so the refusal that
    // follows comes from the exercise being set to last year.
    DaDireitos("1", "1", "1", "FrmLanI");
    EntraSemDireitos();
    ExercicioAtual = QString::number(QDate::currentDate().year() - 1);
    EXPECT_EQ(LancaTribImovel(pedido(1)).situacao, SituacaoLancamento::Recusado);
    EntraComoAdministradora();

    PedidoLancamentoImovel p = pedido(3);
    // Three instalments with only two due dates are refused.
    p.vencimentos.removeLast();
    EXPECT_EQ(LancaTribImovel(p).mensagem, s("Informe o vencimento de cada parcela."));
    p = pedido(1);
    p.receita = QStringLiteral("1A1");
    EXPECT_EQ(LancaTribImovel(p).mensagem, s("Informe uma receita valida!"));
    // None of the refused runs above wrote a DAM.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), 0);
}

// The lots by location and parity, one unit, the exemption and the building type.
TEST_F(Lancamento, SelecaoDeLotesEUnidades) {
    // The run result is ignored: the lambda reads the assessed units from TbDam, in order, and
    // then empties the DAM tables so that the next call sees only its own run.
    auto imoveis = [](const ResultadoLancamentoImovel&) {
        QStringList r;
        Recordset rs(QStringLiteral("select Imovel from TbDam order by Imovel"));
        for (int i = 0; i < rs.recordCount(); ++i) r << rs.texto(i, QStringLiteral("Imovel"));
        TestDb::limpa({QStringLiteral("TbDam"), QStringLiteral("TbParcelasDam"), QStringLiteral("TbReceitasDam")});
        return r.join(',');
    };
    PedidoLancamentoImovel p = pedido(1);
    // Turning faixa.tudo off makes the run select lots only inside the given district, sector,
    // block, street and lot ranges.
    p.faixa.tudo = false;
    p.faixa.distrito = 1;
    p.faixa.setorInicial = p.faixa.setorFinal = 1;
    p.faixa.quadraInicial = p.faixa.quadraFinal = 1;
    p.faixa.logradouroInicial = p.faixa.logradouroFinal = 1;
    p.faixa.loteInicial = 1;
    p.faixa.loteFinal = 999;
    EXPECT_EQ(imoveis(LancaTribImovel(p)), QStringLiteral("000001,000002,000003"));
    p.faixa.paridade = ParidadeLote::Pares;
    // With Pares only even lot numbers pass, which leaves unit 000003 on lot 002.
    EXPECT_EQ(imoveis(LancaTribImovel(p)), QStringLiteral("000003"));
    p.faixa.paridade = ParidadeLote::Impares;
    EXPECT_EQ(imoveis(LancaTribImovel(p)), QStringLiteral("000001,000002"));
    p.faixa.paridade = ParidadeLote::Todos;
    // A final sector of 0 lies below the initial 1, so the range is empty and nothing is selected.
    p.faixa.setorFinal = 0;  // an emptied final box reads 0
    EXPECT_EQ(LancaTribImovel(p).situacao, SituacaoLancamento::SemImoveis);
    p.faixa.setorFinal = 1;
    p.faixa.distrito = 2;
    EXPECT_EQ(LancaTribImovel(p).mensagem, s("Não existem imoveis que satisfaçam a condição"));

    // One unit: a rural lot gives no DAM and a count of 0; an unknown unit
    // nothing to select; with "Pares" an odd lot number is left out.
    p = pedido(1);
    p.imovel = QStringLiteral("000004");
    ResultadoLancamentoImovel r = LancaTribImovel(p);
    EXPECT_EQ(r.situacao, SituacaoLancamento::Concluido);
    EXPECT_EQ(r.processados, 0);
    p.imovel = QStringLiteral("999999");
    EXPECT_EQ(LancaTribImovel(p).situacao, SituacaoLancamento::SemImoveis);
    p.imovel = QStringLiteral("000001");
    // Even when a single unit is given, the parity filter still applies once faixa.tudo is off.
    p.faixa.tudo = false;
    p.faixa.paridade = ParidadeLote::Pares;
    EXPECT_EQ(LancaTribImovel(p).processados, 0);
    p.faixa.paridade = ParidadeLote::Impares;
    EXPECT_EQ(imoveis(LancaTribImovel(p)), QStringLiteral("000001"));

    // The owner exempt on the first due date, and only when asked.
    TestDb::executa(QStringLiteral("insert into TbIsencao_Imunidade (Contribuinte, Receita, Data_Inicio, Data_termino) "
                                   "values ('000002', '101', '%1', '%2')")
                        .arg(primeiro.addDays(-10).toString(Qt::ISODate), primeiro.toString(Qt::ISODate)));
    p = pedido(1);
    p.ignorarIsentos = true;
    // The exemption runs from ten days before the first due date up to that date, so the owner's
    // unit is skipped.
    EXPECT_EQ(imoveis(LancaTribImovel(p)), QStringLiteral("000001,000003"));
    // A due date one day after the exemption ends brings the unit back.
    p.vencimento = primeiro.addDays(1);
    EXPECT_EQ(imoveis(LancaTribImovel(p)), QStringLiteral("000001,000002,000003"));

    // A revenue of one building type leaves the others out.
    TestDb::executa(QStringLiteral("update TbUndImobiliaria set Tipo_Edificacao = '2' where CCI = '000001'"));
    // Only units of building type 1 now pass for revenue 101, and unit 000001 was just made type
    // 2.
    TestDb::executa(QStringLiteral("update TbReceitas set Tipo_Edificacao = '1' where Receita = '101'"));
    EXPECT_EQ(imoveis(LancaTribImovel(pedido(1))), QStringLiteral("000002,000003"));
}

TEST(TextosLancamento, TerminoECaixas) {
    // Counts of 0 and 1 take the singular form; 2 and above take the plural.
    EXPECT_EQ(TextosLancamento::Termino(0), QString::fromUtf8("Término do Processamento\r0 imóvel processado."));
    EXPECT_EQ(TextosLancamento::Termino(1), QString::fromUtf8("Término do Processamento\r1 imóvel processado."));
    EXPECT_EQ(TextosLancamento::Termino(2), QString::fromUtf8("Término do Processamento\r2 imóveis processados."));
    EXPECT_EQ(TextosLancamento::Termino(12345), QString::fromUtf8("Término do Processamento\r12345 imóveis processados."));
    EXPECT_TRUE(TextosLancamento::Recusadas({}).isEmpty());
    const struct {
        const char* texto;
        long long valor;
    } caixas[] = {{"", 0}, {"005", 5}, {" 12", 12}, {"7A", 7}, {"A7", 0}, {"99999", 99999}};
    for (const auto& c : caixas) EXPECT_EQ(ValorNumericoCaixa(QString::fromLatin1(c.texto)), c.valor) << c.texto;
}

}  // namespace
