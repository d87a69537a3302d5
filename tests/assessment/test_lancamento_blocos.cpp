// The mass assessment in blocks: the amounts and every written column equal
// those of the single-unit runs, one run of a revenue and exercise at a time
// between workstations, and a run killed half-way leaves whole units only.
#include "MunicipioTeste.h"

#include "assessment/LancamentoImovel.h"

#include <QProcess>
#include <QThread>
#include <memory>

using namespace DamTeste;

namespace {

// Every row of the query, its columns joined, in its order.
QStringList Conteudo(const QString& sql) {
    Recordset rs(sql);
    EXPECT_TRUE(rs.ok()) << qPrintable(rs.erro().descricao);
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i) {
        QStringList valores;
        for (const QVariant& v : rs.linha(i)) valores << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        r << valores.join('|');
    }
    return r;
}

// What a run writes: the DAMs, and the values the valuation leaves on the
// units and lots.
QStringList Escrito() {
    QStringList r;
    r << Conteudo(QStringLiteral("select * from TbDam order by DAM"))
      << Conteudo(QStringLiteral("select * from TbParcelasDam order by Dam, Parcela"))
      << Conteudo(QStringLiteral("select * from TbReceitasDam order by DAM, Receita"))
      << Conteudo(QStringLiteral("select CCI, ValorVenalEdificacao, valorcorrecaoed, desccorrecaoed, valorcorrecaolt, "
                                 "desccorrecaolt from TbUndImobiliaria order by CCI"))
      << Conteudo(QStringLiteral("select Lote, ValorVenalTerreno, Valor_M2_Edificacao, Valor_m2_Terreno, "
                                 "ValorVenalTotal from TbLote order by Lote"));
    return r;
}

// Lots 10001 on of district 02, one unit each (CCI 100001 on), zoned in
// zone 01; a third of them of two units.
void MaisLotes(int n) {
    QStringList lotes, unidades, zonas;
    int cci = 100000;
    for (int i = 0; i < n; ++i) {
        const QString lote = QString::number(10001 + i);
        lotes << QStringLiteral("('%1', '02', '%2', '001', '0001', '%3', %4, '0', '', null)")
                     .arg(lote, QString::number(i % 7 + 1).rightJustified(3, '0'),
                          QString::number(i + 1).rightJustified(3, '0'))
                     .arg(200 + (i * 37) % 500);
        for (int u = 0; u < (i % 3 == 0 ? 2 : 1); ++u) {
            const QString codigo = QString::number(++cci);
            unidades << QStringLiteral("('%1', '%2', '%3', '%4', %5, '%6', '%7', '', null)")
                            .arg(codigo, lote, QString::number(u + 1).rightJustified(3, '0'),
                                 QString::number(cci % 50 + 1).rightJustified(6, '0'))
                            .arg(30 + (cci * 13) % 200)
                            .arg(QString::number(cci % 10 == 0 ? 0 : (cci % 10 == 1 ? 8 : 1)))
                            .arg(cci % 4 == 0 ? 3 : 2);
            zonas << QStringLiteral("('%1', '%2', '01')").arg(codigo, ExercicioAtual);
        }
    }
    TestDb::executa(QStringLiteral("insert into TbLote (Lote, Distrito, CodBairro, QuadraInterna, CodLogradouro, "
                                   "NumeroLoteAlameda, Area, Rural, Inativo, DataDesativacao) values ") +
                    lotes.join(','));
    TestDb::executa(QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, Unidade, CodPessoa, AreaEdificada, "
                                   "Tipo_Edificacao, Utilizacao, Inativo, DataDesativacao) values ") +
                    unidades.join(','));
    TestDb::executa(QStringLiteral("insert into TbZoneamento (Unidade, Exercicio, Zona) values ") + zonas.join(','));
}

// Every DAM whole: its header, its single payment and its instalments, one
// line per accessory revenue.
void ConfereDamsInteiros(int parcelasPorDam, int linhasPorDam) {
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam D where (select count(*) from TbParcelasDam P where "
                                   "P.Dam = D.DAM) <> %1 or (select count(*) from TbReceitasDam R where R.DAM = D.DAM) "
                                   "<> %2")
                        .arg(parcelasPorDam)
                        .arg(linhasPorDam)),
              0);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbParcelasDam P where not exists (select 1 from TbDam D "
                                   "where D.DAM = P.Dam)")),
              0);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from (select Imovel from TbDam group by Imovel having count(*) > 1) "
                                   "as Dobradas")),
              0);
}

class LancamentoEmBlocos : public ::testing::Test {
protected:
    void SetUp() override {
        Municipio::Cria();
        TestDb::limpa({QStringLiteral("TbTravas")});
    }

    PedidoLancamentoImovel pedido(int parcelas = 1) const {
        PedidoLancamentoImovel p;
        p.receita = QStringLiteral("101");
        p.receita1 = QStringLiteral("201");
        p.formula1 = QStringLiteral("001");
        p.exercicio = p.referencia = ExercicioAtual;
        p.mes = QStringLiteral("01");
        p.faixa.tudo = true;
        p.qtdParcelas = parcelas;
        p.vencimento = QDate::currentDate().addDays(30);
        for (int k = 0; k < parcelas && parcelas > 1; ++k) p.vencimentos << p.vencimento.addMonths(k);
        return p;
    }

    static std::unique_ptr<QProcess> outraEstacao(const QString& estacao, int esperaMs) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(LANCAMENTO_AUXILIAR), {TestDb::nome(), estacao, QString::number(esperaMs)});
        return p;
    }
};

// Survey points with a building standard and correction factors of building
// and land, warehouses and unbuilt units, an exempt owner left out, a second
// accessory priced by the public-lighting formula, three instalments: the
// run over lots writes, column by column, what the single-unit runs write
// one after the other.
TEST_F(LancamentoEmBlocos, BlocoIgualAUnidadeAUnidade) {
    const QString ano = ExercicioAtual;
    auto prepara = [&] {
        Municipio::Cria();
        MaisLotes(100);
        UsaParametroBci = QStringLiteral("1");
        ParametroBciPadrao = QStringLiteral("040");
        TestDb::limpa({QStringLiteral("TbTravas")});
        TestDb::executa(
            {QStringLiteral("insert into TbReceitas (Receita, Descricao, Formula, Imovel, Periodo, Tipo_Edificacao, "
                            "QuantidadeUFM, BaseDeCalculo, Aliquota_Padrao, GrupoVencimento) values "
                            "('202', 'ILUMINACAO', '009', '1', '4', '99', 0, 'POR USO', 0, '')"),
             QStringLiteral("insert into TbFormulas (Formula, Descricao, Interna) values ('009', 'LUZ', '0')"),
             QStringLiteral("update TbPlanta set ValorM2EdfPadrao01 = 55, ValorM2EdfPadrao02 = 61.5, "
                            "ValorM2EdfPadrao03 = 70, ValorM2GalpaoComum = 33.33"),
             QStringLiteral("insert into TbParametrosBci (Parametro_BCI, Exercicio, Descricao, Tipo_Resposta, "
                            "FatorCorrecao, TipoFator, Ptos1, Ptos2, Ptos3, Desc1, Desc2, Desc3) values "
                            "('010', '%1', 'ESTRUTURA', '2', '0', '0', 10, 15, 20, 'MADEIRA', 'ALVENARIA', 'CONCRETO'), "
                            "('012', '%1', 'ACABAMENTO', '1', '0', '0', 2, 4, 6, 'PINTURA', 'REBOCO', 'PISO'), "
                            "('030', '%1', 'CONSERVACAO', '2', '1', '0', 0.05, 0.10, 0.20, 'BOA', 'REGULAR', 'RUIM'), "
                            "('031', '%1', 'TOPOGRAFIA', '2', '1', '1', 1, 0.15, 0.25, 'PLANO', 'ACLIVE', 'BREJO'), "
                            "('040', '%1', 'PADRAO', '2', '0', '0', 0, 0, 0, 'A', 'B', 'C')")
                 .arg(ano),
             QStringLiteral("insert into TbM2Construcao (Exercicio, Ordem, Pontuacao, Valor) values "
                            "('%1', 1, 15, 45.5), ('%1', 2, 25, 60.25), ('%1', 3, 50, 80)")
                 .arg(ano),
             QStringLiteral("insert into TbIsencao_Imunidade (Contribuinte, Receita, Data_Inicio, Data_Termino) "
                            "values ('000007', '101', '2000-01-01', '2999-12-31')")});
        // Answers of varied units: points, several finishes, the factors and
        // the standard (of an earlier exercise too).
        QStringList respostas;
        for (int cci = 100001; cci <= 100134; ++cci) {
            const QString c = QString::number(cci);
            if (cci % 3 != 0) respostas << QStringLiteral("('%1', '010', '%2', '%3', 0, 'S')").arg(c, ano).arg(cci % 3);
            if (cci % 4 == 0) {
                respostas << QStringLiteral("('%1', '012', '%2', '0', 0, 'S')").arg(c, ano);
                respostas << QStringLiteral("('%1', '012', '%2', '2', 0, '%3')").arg(c, ano, cci % 8 == 0 ? "S" : "N");
            }
            if (cci % 5 != 1) respostas << QStringLiteral("('%1', '030', '%2', '%3', 0, 'S')").arg(c, ano).arg(cci % 3);
            if (cci % 6 == 2) respostas << QStringLiteral("('%1', '031', '%2', '%3', 0, 'S')").arg(c, ano).arg(cci % 3);
            if (cci % 7 == 3) {
                respostas << QStringLiteral("('%1', '040', '%2', '%3', 0, 'S')").arg(c, ano).arg(cci % 5);
                respostas << QStringLiteral("('%1', '040', '2001', '1', 0, 'S')").arg(c);
            }
        }
        TestDb::executa(QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, "
                                       "Quantidade, Selecionado) values ") +
                        respostas.join(','));
    };
    PedidoLancamentoImovel p = pedido(3);
    p.receita2 = QStringLiteral("202");
    p.formula2 = QStringLiteral("009");
    p.ignorarIsentos = true;

    // One unit after the other, in the order of the run.
    prepara();
    const QStringList ordem = Conteudo(QStringLiteral(
        "select U.CCI from TbUndImobiliaria U join TbLote L on L.Lote = U.Lote order by coalesce(L.Distrito, ''), "
        "coalesce(L.CodBairro, ''), coalesce(L.QuadraInterna, ''), coalesce(L.CodLogradouro, ''), L.Lote, U.CCI"));
    int unidadeAUnidade = 0;
    for (const QString& cci : ordem) {
        PedidoLancamentoImovel uma = p;
        uma.imovel = cci;
        const ResultadoLancamentoImovel r = LancaTribImovel(uma);
        ASSERT_NE(r.situacao, SituacaoLancamento::Recusado) << qPrintable(r.mensagem);
        EXPECT_TRUE(r.recusadas.isEmpty());
        unidadeAUnidade += r.processados;
    }
    const QStringList esperado = Escrito();

    prepara();
    const ResultadoLancamentoImovel r = LancaTribImovel(p);
    ASSERT_EQ(r.situacao, SituacaoLancamento::Concluido) << qPrintable(r.mensagem);
    EXPECT_TRUE(r.recusadas.isEmpty());
    EXPECT_EQ(r.processados, unidadeAUnidade);
    EXPECT_GT(r.processados, 120);
    const QStringList obtido = Escrito();
    ASSERT_EQ(obtido.size(), esperado.size());
    int diferentes = 0;
    for (int i = 0; i < obtido.size(); ++i)
        if (obtido.at(i) != esperado.at(i) && ++diferentes <= 5)
            ADD_FAILURE() << "bloco:    " << qPrintable(obtido.at(i)) << "\nunidade:  " << qPrintable(esperado.at(i));
    EXPECT_EQ(diferentes, 0);
    // The exempt owner's unit got nothing; the factors were applied somewhere.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam where Contribuinte = '000007'")), 0);
    EXPECT_GT(Conta(QStringLiteral("select count(*) from TbUndImobiliaria where valorcorrecaolt > 0")), 0);
    EXPECT_GT(Conta(QStringLiteral("select count(*) from TbReceitasDam where Receita = '202'")), 0);
    UsaParametroBci = QStringLiteral("0");
    ParametroBciPadrao.clear();
}

// Two workstations start the same run at once: one assesses every unit, the
// other is told who runs it and writes nothing; another revenue is not held.
TEST_F(LancamentoEmBlocos, DuasEstacoesAoMesmoTempo_UmaSoLanca) {
    MaisLotes(20);
    auto e1 = outraEstacao(QStringLiteral("E1"), 1500);
    auto e2 = outraEstacao(QStringLiteral("E2"), 1500);
    ASSERT_TRUE(e1->waitForFinished(60000));
    ASSERT_TRUE(e2->waitForFinished(60000));
    const QString s1 = QString::fromUtf8(e1->readAllStandardOutput());
    const QString s2 = QString::fromUtf8(e2->readAllStandardOutput());
    ASSERT_EQ(e1->exitCode(), 0) << qPrintable(s1) << e1->readAllStandardError().constData();
    ASSERT_EQ(e2->exitCode(), 0) << qPrintable(s2) << e2->readAllStandardError().constData();
    const bool primeiraLancou = s1.contains(QStringLiteral("PROCESSADOS"));
    const QString lancou = primeiraLancou ? s1 : s2, recusou = primeiraLancou ? s2 : s1;
    EXPECT_TRUE(lancou.contains(QStringLiteral("PROCESSADOS 30"))) << qPrintable(lancou);
    EXPECT_TRUE(recusou.startsWith(s("RECUSADO O lançamento da receita 101 do exercício ") + ExercicioAtual +
                                   s(" já está sendo processado por ") + (primeiraLancou ? "E1" : "E2") +
                                   s(" (AUX). Aguarde o término e processe novamente.")))
        << qPrintable(recusou);
    EXPECT_FALSE(recusou.contains(QStringLiteral("BLOCO")));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), 30);
    ConfereDamsInteiros(1, 1);
    // Free again once the run is over.
    EXPECT_EQ(LancaTribImovel(pedido()).processados, 30);
    ConfereDamsInteiros(1, 1);
}

// A run killed in the middle of a block leaves whole units only, and its
// claim goes with it; running it again completes the rest, each unit with one DAM.
TEST_F(LancamentoEmBlocos, MortaNoMeio_UnidadesInteiras_NovaRodadaCompleta) {
    MaisLotes(400);
    const int unidades = 3 + 400 + 134;
    // The writes of a block take a while, so that the kill lands inside one.
    TestDb::executa(QStringLiteral("create trigger Devagar before insert on TbParcelasDam for each row set @x = sleep(0.002)"));
    auto outra = outraEstacao(QStringLiteral("E1"), 0);
    ASSERT_TRUE(outra->waitForReadyRead(60000)) << outra->readAllStandardError().constData();
    ASSERT_TRUE(outra->readLine().startsWith("BLOCO"));
    QThread::msleep(150);
    outra->kill();
    ASSERT_TRUE(outra->waitForFinished(30000));
    TestDb::executa(QStringLiteral("drop trigger Devagar"));

    const int escritos = Conta(QStringLiteral("select count(*) from TbDam"));
    EXPECT_GT(escritos, 0);
    EXPECT_LT(escritos, unidades);
    ConfereDamsInteiros(1, 1);

    // The server lets the claim of the dead connection go at once or within moments.
    ResultadoLancamentoImovel r;
    for (int i = 0; i < 50; ++i) {
        r = LancaTribImovel(pedido());
        if (r.situacao != SituacaoLancamento::Recusado) break;
        QThread::msleep(100);
    }
    ASSERT_EQ(r.situacao, SituacaoLancamento::Concluido) << qPrintable(r.mensagem);
    EXPECT_EQ(r.processados, unidades);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from TbDam")), unidades);
    ConfereDamsInteiros(1, 1);
}

}  // namespace
