// The maintenance routines of the real-estate register against the database:
// what each one changes and leaves alone, a statement refused in the middle
// (the blocks before it written, the failed block as it was), and the menu
// entries that run them with their questions and closing messages.
#include "../shell/ApoioShell.h"
#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Globals.h"
#include "core/JanelaPrincipal.h"
#include "shell/MdiSisRaziz.h"
#include "shell/Shell.h"
#include "support/Leituras.h"
#include "support/ScriptMensagens.h"
#include "support/TestDb.h"
#include "units/ManutencaoCadastro.h"
#include "units/Units.h"

#include <QMenu>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// "0N 1S 2N 3N 4N": the unit's items of parameter 001 in the exercise.
QString Itens(const char* cci, const char* exercicio = "2005") {
    const Recordset rs(QStringLiteral("select Item, Selecionado from TbCadastro_Tecnico_Imovel where Imovel='%1' "
                                      "and Parametro_BCI='001' and Exercicio='%2' order by Item")
                           .arg(S(cci), S(exercicio)));
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i)
        r << rs.texto(i, QStringLiteral("Item")) + rs.texto(i, QStringLiteral("Selecionado"));
    return r.join(' ');
}

QString Marca(const char* cci) {
    return Coluna(QStringLiteral("select SelecaoEspecial from TbUndImobiliaria where CCI = '%1'").arg(S(cci)),
                  QStringLiteral("SelecaoEspecial"));
}

QString Situacao(const char* cci) {
    return Coluna(QStringLiteral("select TmpStatus_Unidade from TbUndImobiliaria where CCI = '%1'").arg(S(cci)),
                  QStringLiteral("TmpStatus_Unidade"));
}

// A statement refused by the server for one unit, as a full disk or a lost
// lock would refuse it.
void FalhaNaUnidade(const char* tabela, const char* operacao, const char* coluna, const char* codigo) {
    TestDb::executa(QStringLiteral("create trigger FalhaManutencao before %1 on %2 for each row begin if new.%3 = "
                                   "'%4' then signal sqlstate '45000' set message_text = 'disco cheio'; end if; end")
                        .arg(S(operacao), S(tabela), S(coluna), S(codigo)));
}

// A run stopped by the refused statement: not concluded, and its text the
// one given with the server's own words at %1.
void EsperaParada(const ResultadoManutencao& r, const QString& falha) {
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(r.mensagem, falha.arg(r.erro.descricao));
}

class Manutencao : public ::testing::Test {
protected:
    void SetUp() override {
        TestDb::executa(QStringLiteral("drop trigger if exists FalhaManutencao"));
        TestDb::limpa({QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria"), QStringLiteral("TbZoneamento"),
                       QStringLiteral("TbCadastro_Tecnico_Imovel"), QStringLiteral("TbTmpPadrao"),
                       QStringLiteral("TbDam")});
    }
    void TearDown() override {
        TestDb::executa(QStringLiteral("drop trigger if exists FalhaManutencao"));
        EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));  // plain logic shows nothing
    }
    ScriptMensagens msg;
};

// --- The import of the building-standard letters -----------------------------

void PreparaImportacao() {
    TestDb::executa(
        {QStringLiteral("insert into TbUndImobiliaria (CCI, Lote) values ('000001','00001'), ('000002','00001'), "
                        "('000003','00001'), ('000004','00001'), ('000005','00002'), ('000007','00002')"),
         // Unit 1 had its standard in 2024 and 2010, and answers another
         // parameter; unit 5 had standard 4; unit 7 is not imported.
         QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, Selecionado) "
                        "values ('000001','001','2024','2','S'), ('000001','001','2010','5','S'), "
                        "('000001','002','2024','1','S'), ('000005','001','2005','3','S'), "
                        "('000007','001','2024','0','S')"),
         // In the order loaded: unit 5 twice, the later letter decides.
         QStringLiteral("insert into TbTmpPadrao (cci, Padrao) values ('000001','B'), ('000002','b'), "
                        "('000003',' '), ('000004',null), ('000005','A'), ('000005','C'), ('999999','E'), "
                        "(null,'A'), ('','D')")});
}

TEST_F(Manutencao, ImportaOPadraoDeCadaUnidadeListada) {
    PreparaImportacao();
    QList<QPair<int, int>> passos;
    const ResultadoManutencao r = ImportaPadraoEdificacao([&](int f, int t) { passos << qMakePair(f, t); }, 2);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    EXPECT_TRUE(r.mensagem.isEmpty());
    EXPECT_EQ(Itens("000001"), S("0N 1S 2N 3N 4N"));
    // Its standard of every other exercise is gone; the other parameter stays.
    EXPECT_EQ(ContaLinhas(S("select * from TbCadastro_Tecnico_Imovel where Imovel='000001' and Parametro_BCI='001' "
                            "and Exercicio <> '2005'")),
              0);
    EXPECT_EQ(ContaLinhas(S("select * from TbCadastro_Tecnico_Imovel where Imovel='000001' and Parametro_BCI='002'")), 1);
    // A lower-case letter, a blank, a null: five items, none chosen.
    for (const char* cci : {"000002", "000003", "000004"}) EXPECT_EQ(Itens(cci), S("0N 1N 2N 3N 4N")) << cci;
    EXPECT_EQ(Itens("000005"), S("0N 1N 2S 3N 4N"));
    EXPECT_EQ(Itens("999999"), S("0N 1N 2N 3N 4S"));  // not a unit: still its five rows
    EXPECT_EQ(Itens("000007", "2024"), S("0S"));       // not listed: as it was
    EXPECT_EQ(ContaLinhas(S("select * from TbCadastro_Tecnico_Imovel where Imovel = ''")), 0);
    EXPECT_EQ(Coluna(S("select Quantidade from TbCadastro_Tecnico_Imovel where Imovel='000001' and Item='1'"),
                     S("Quantidade")),
              S("0.00"));
    EXPECT_EQ(r.lidas, 7);
    EXPECT_EQ(r.alteradas, 30);
    ASSERT_FALSE(passos.isEmpty());
    EXPECT_EQ(passos.first(), qMakePair(0, 7));
    EXPECT_EQ(passos.last(), qMakePair(7, 7));

    // A second run leaves the same rows.
    ASSERT_TRUE(ImportaPadraoEdificacao().sucesso);
    EXPECT_EQ(ContaLinhas(S("select * from TbCadastro_Tecnico_Imovel where Parametro_BCI='001'")), 6 * 5 + 1);
}

TEST_F(Manutencao, ImportacaoParaNoBlocoRecusadoEODeixaComoEstava) {
    PreparaImportacao();
    FalhaNaUnidade("TbCadastro_Tecnico_Imovel", "insert", "Imovel", "000005");
    // Blocks of two rows: 1-2, 3-4, 5 (listed twice), 999999.
    const ResultadoManutencao r = ImportaPadraoEdificacao({}, 2);
    EsperaParada(r, S("A importação do padrão de edificação parou: o banco de dados recusou a inclusão dos itens do "
                      "parâmetro 001 da unidade 000005.\r%1\rAs unidades até 000004 ficaram com o padrão importado; "
                      "as seguintes ficaram como estavam."));
    EXPECT_TRUE(r.erro.descricao.contains(S("disco cheio"))) << qPrintable(r.erro.descricao);
    EXPECT_EQ(Itens("000001"), S("0N 1S 2N 3N 4N"));
    EXPECT_EQ(Itens("000004"), S("0N 1N 2N 3N 4N"));
    // The failed block's deletion went back with it; the block after it never ran.
    EXPECT_EQ(Itens("000005"), S("3S"));
    EXPECT_EQ(Itens("999999"), QString());
}

TEST_F(Manutencao, ImportacaoSemATabelaNadaAltera) {
    PreparaImportacao();
    TestDb::executa(S("rename table TbTmpPadrao to TbTmpPadraoGuardada"));
    const ResultadoManutencao r = ImportaPadraoEdificacao();
    TestDb::executa(S("rename table TbTmpPadraoGuardada to TbTmpPadrao"));
    EXPECT_FALSE(r.sucesso);
    EXPECT_TRUE(r.mensagem.startsWith(S("A importação do padrão de edificação parou: o banco de dados recusou a leitura "
                                     "da tabela TbTmpPadrao.\r")))
        << qPrintable(r.mensagem);
    EXPECT_TRUE(r.mensagem.endsWith(S("\rNada foi alterado.")));
    EXPECT_EQ(Itens("000001", "2024"), S("2S"));
}

// --- The zoning repair ----------------------------------------------------------

void PreparaZoneamento() {
    TestDb::executa(
        {QStringLiteral("insert into TbLote (Lote, TotalUnidades) values ('00001', 0), ('00002', 9), ('00003', 7)"),
         QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, TmpStatus_Unidade) values "
                        "('000001','00001','velho'), ('000002','00002','velho'), ('000003','00001','velho'), "
                        "('000004','77777','velho'), ('000005','00002','velho'), ('000006',null,'velho')"),
         // Unit 1: a row with a three-character lot (blanks around it) and one
         // with a wrong lot in another exercise, both repaired; units 2 and 3:
         // lots of two and five characters, left alone; unit 99 is not
         // registered.
         QStringLiteral("insert into TbZoneamento (Exercicio, Zona, Unidade, Lote) values "
                        "('2023','01','000001',' 123 '), ('2024','01','000001','99999'), "
                        "('2024','02','000002','12'), ('2024','02','000003','12345'), "
                        "('2024','01','000004','77777'), ('2024','03','000099','abc')")});
}

QString LoteDoZoneamento(const char* unidade, const char* exercicio) {
    return Coluna(QStringLiteral("select Lote from TbZoneamento where Unidade='%1' and Exercicio='%2'")
                      .arg(S(unidade), S(exercicio)),
                  QStringLiteral("Lote"));
}

QString TotalUnidades(const char* lote) {
    return Coluna(QStringLiteral("select TotalUnidades from TbLote where Lote='%1'").arg(S(lote)),
                  QStringLiteral("TotalUnidades"));
}

TEST_F(Manutencao, AcertaZoneamentoLotesSituacaoEContagem) {
    PreparaZoneamento();
    QList<QPair<int, int>> passos;
    const ResultadoManutencao r = AcertaZoneamento([&](int f, int t) { passos << qMakePair(f, t); }, 2);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    EXPECT_EQ(LoteDoZoneamento("000001", "2023"), S("00001"));
    EXPECT_EQ(LoteDoZoneamento("000001", "2024"), S("00001"));
    EXPECT_EQ(LoteDoZoneamento("000002", "2024"), S("12"));
    EXPECT_EQ(LoteDoZoneamento("000003", "2024"), S("12345"));
    EXPECT_EQ(LoteDoZoneamento("000099", "2024"), S("abc"));  // no unit to take a lot from
    EXPECT_EQ(Situacao("000001"), QString());
    EXPECT_EQ(Situacao("000002"), QString());
    EXPECT_EQ(Situacao("000004"), S("Z"));  // lot not registered, zoned or not
    EXPECT_EQ(Situacao("000005"), S("S/ZONA"));
    EXPECT_EQ(Situacao("000006"), S("Z"));  // no lot at all
    EXPECT_EQ(TotalUnidades("00001"), S("2"));
    EXPECT_EQ(TotalUnidades("00002"), S("2"));
    EXPECT_EQ(TotalUnidades("00003"), S("0"));
    // Each step on the bar: 2 zoning rows, 6 units, 3 lots.
    EXPECT_TRUE(passos.contains(qMakePair(2, 2)));
    EXPECT_TRUE(passos.contains(qMakePair(6, 6)));
    EXPECT_EQ(passos.last(), qMakePair(3, 3));
}

TEST_F(Manutencao, AcertaZoneamentoParaNoBlocoRecusado) {
    PreparaZoneamento();
    FalhaNaUnidade("TbUndImobiliaria", "update", "CCI", "000004");
    const ResultadoManutencao r = AcertaZoneamento({}, 2);
    EsperaParada(r, S("O acerto do zoneamento parou: o banco de dados recusou a marcação da situação das unidades "
                      "000003 a 000004.\r%1\rO lote das linhas de zoneamento ficou acertado e a situação das "
                      "unidades até 000002 ficou marcada; a das seguintes e o total de unidades dos lotes ficaram "
                      "como estavam."));
    EXPECT_EQ(LoteDoZoneamento("000001", "2023"), S("00001"));  // the first step ran
    EXPECT_EQ(Situacao("000002"), QString());                  // the block before
    EXPECT_EQ(Situacao("000003"), S("velho"));                 // the failed block, whole
    EXPECT_EQ(Situacao("000005"), S("velho"));                 // after it
    EXPECT_EQ(TotalUnidades("00003"), S("7"));                 // the last step never ran
}

// --- The two marks ---------------------------------------------------------------

void PreparaMarcas() {
    TestDb::executa(
        {QStringLiteral("insert into TbLote (Lote) values ('00001'), ('00002'), ('00003')"),
         QStringLiteral("insert into TbUndImobiliaria (CCI, Lote, AreaEdificada, SelecaoEspecial) values "
                        "('000001','00001',50,'Q'), ('000002','00001',80,'Q'), ('000003','00002',0,'Q'), "
                        "('000004','00003',null,'Q'), ('000005','88888',60,'Q')"),
         // Lot 1 has two zones in 2024; lot 2 is zoned only in 2023; lot 3's
         // row still carries a three-character lot.
         QStringLiteral("insert into TbZoneamento (Exercicio, Zona, Unidade, Lote) values "
                        "('2024','02','000001','00001'), ('2024','01','000002','00001'), "
                        "('2023','04','000003','00002'), ('2024','05','000004','003')"),
         QStringLiteral("insert into TbCadastro_Tecnico_Imovel (Imovel, Parametro_BCI, Exercicio, Item, Selecionado) "
                        "values ('000001','001','2023','0','S'), ('000002','007','2024','1','N'), "
                        "('000005','001','2024','1','S')")});
}

TEST_F(Manutencao, MarcaAZonaDoLoteOuX) {
    PreparaMarcas();
    QList<QPair<int, int>> passos;
    const ResultadoManutencao r = RotBCISemZona(S("2024"), [&](int f, int t) { passos << qMakePair(f, t); }, 2);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    // The units of one lot, one zone, whatever their own rows say.
    EXPECT_EQ(Marca("000001"), S("01"));
    EXPECT_EQ(Marca("000002"), S("01"));
    EXPECT_EQ(Marca("000003"), S("X"));  // zoned in another exercise only
    EXPECT_EQ(Marca("000004"), S("X"));  // its row names lot "003"
    EXPECT_EQ(Marca("000005"), S("Q"));  // lot not registered: as it was
    EXPECT_EQ(passos, (QList<QPair<int, int>>{{0, 3}, {2, 3}, {3, 3}}));
}

TEST_F(Manutencao, MarcaEdificadosSemCadastroTecnico) {
    PreparaMarcas();
    const ResultadoManutencao r = RotBCIEdfSemCadTecnico(S("2024"), {}, 2);
    ASSERT_TRUE(r.sucesso) << qPrintable(r.mensagem);
    EXPECT_EQ(r.lidas, 3);
    EXPECT_EQ(Marca("000001"), S("Y"));  // a survey of 2023 only
    EXPECT_EQ(ContaLinhas(S("select * from TbUndImobiliaria where CCI = '000002' and SelecaoEspecial = ' '")), 1);
    EXPECT_EQ(ContaLinhas(S("select * from TbUndImobiliaria where CCI = '000005' and SelecaoEspecial = ' '")), 1);
    EXPECT_EQ(Marca("000003"), S("Q"));  // not built: untouched
    EXPECT_EQ(Marca("000004"), S("Q"));
}

TEST_F(Manutencao, MarcasParamNoBlocoRecusado) {
    struct Caso {
        const char* falhaEm;
        std::function<ResultadoManutencao()> roda;
        const char* falha;
        const char* antes;     // unit of a block before: marked
        const char* marca;     // its mark
        const char* bloco;     // unit of the failed block: as it was
        const char* depois;    // unit after it: as it was
    };
    const Caso casos[] = {
        {"000003", [] { return RotBCISemZona(S("2024"), {}, 1); },
         "A marcação dos imóveis sem zona definida parou: o banco de dados recusou a marcação das unidades do lote "
         "00002.\r%1\rAs unidades dos lotes até 00001 ficaram marcadas; as dos seguintes ficaram como estavam.",
         "000002", "01", "000003", "000004"},
        {"000002", [] { return RotBCIEdfSemCadTecnico(S("2024"), {}, 2); },
         "A marcação dos imóveis edificados sem cadastro técnico parou: o banco de dados recusou a marcação das "
         "unidades 000001 a 000002.\r%1\rNada foi alterado.",
         nullptr, nullptr, "000001", "000005"},
    };
    for (const Caso& c : casos) {
        SetUp();
        PreparaMarcas();
        FalhaNaUnidade("TbUndImobiliaria", "update", "CCI", c.falhaEm);
        const ResultadoManutencao r = c.roda();
        EsperaParada(r, S(c.falha));
        if (c.antes) EXPECT_EQ(Marca(c.antes), S(c.marca));
        EXPECT_EQ(Marca(c.bloco), S("Q")) << c.falhaEm;
        EXPECT_EQ(Marca(c.depois), S("Q")) << c.falhaEm;
    }
}

// --- The menu entries ------------------------------------------------------------

class MenuManutencao : public Manutencao {
protected:
    static void SetUpTestSuite() {
        RegistraFormsShell();
        RegistraFormsUnits();
    }
    void SetUp() override {
        ApoioShell::reconecta();
        Manutencao::SetUp();
        TestDb::limpa({QStringLiteral("TbAlcada")});
        TituloSistema = S("Quorvane");
        UsuarioLogado = true;
        CodUsuario = S("ZE");
        NomeUsuario = NomeOperador = S("JOSE");
        UsuarioAdmin = S("1");
        ExercicioAtual = S("2024");
        j = qobject_cast<MdiSisRaziz*>(Forms::carrega(S("MdiSisRaziz")));
        ASSERT_NE(j, nullptr);
        ASSERT_TRUE(ApoioShell::ativa(j));
        ApoioShell::processa();
        msg.limpa();
    }
    void TearDown() override {
        delete Forms::instancia(S("MdiSisRaziz"));
        ApoioShell::processa();
        TestDb::executa(QStringLiteral("drop trigger if exists FalhaManutencao"));
    }
    // Hidden entries are chosen here as a visible one would be.
    void escolhe(const char* entrada) {
        QAction* a = j->acao(S(entrada));
        ASSERT_NE(a, nullptr) << entrada;
        a->setEnabled(true);
        a->trigger();
        ApoioShell::processa();
    }
    bool menusLigados() const { return j->findChild<QMenu*>(S("MnuArquivo"))->isEnabled(); }

    MdiSisRaziz* j = nullptr;
};

TEST_F(MenuManutencao, MarcacoesTerminamComAMensagemEOsMenusDeVolta) {
    PreparaMarcas();
    int maximo = -1;
    QObject::connect(BarraProgressoPrincipal(), &QProgressBar::valueChanged, j,
                     [&maximo](int) { maximo = BarraProgressoPrincipal()->maximum(); });
    escolhe("MnuCCISemZona");
    ASSERT_EQ(msg.mostradas.size(), 1) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(msg.mostradas[0].texto, S("Término do processamento\rOs imóveis sem zona definida estão com "
                                        "tbUndImobiliaria.SelecaoEspecial = X"));
    EXPECT_EQ(msg.mostradas[0].icone(), int(vbInformation));
    EXPECT_EQ(msg.mostradas[0].titulo, S("Marca imóveis sem Zona Definida"));
    EXPECT_EQ(Marca("000003"), S("X"));
    EXPECT_EQ(maximo, 3);
    EXPECT_FALSE(BarraProgressoPrincipal()->isVisibleTo(j));
    EXPECT_TRUE(menusLigados());

    // The survey mark runs last: a built unit takes its mark, the land keeps "X".
    msg.limpa();
    escolhe("MnuMarcaCadTec");
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto, S("Término do processamento\rOs imóveis sem cadastro técnico definico estão com "
                                        "tbUndImobiliaria.SelecaoEspecial = Y"));
    EXPECT_EQ(msg.mostradas[0].titulo, S("Marca imóveis edificados sem cadastro técnico"));
    EXPECT_EQ(Marca("000001"), S("Y"));
    EXPECT_EQ(Marca("000003"), S("X"));
    EXPECT_TRUE(menusLigados());

    // Nothing to mark: the closing message still comes.
    TestDb::limpa({QStringLiteral("TbLote"), QStringLiteral("TbUndImobiliaria")});
    msg.limpa();
    escolhe("MnuMarcaCadTec");
    EXPECT_EQ(msg.mostradas.size(), 1);
    EXPECT_TRUE(menusLigados());
}

TEST_F(MenuManutencao, MarcacaoSemDireitoOuRecusadaPeloBanco) {
    PreparaMarcas();
    UsuarioAdmin = S("0");
    escolhe("MnuCCISemZona");
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto, S("JOSE\rEste formulário não está cadastrado para você."));
    EXPECT_EQ(Marca("000003"), S("Q"));

    TestDb::executa(S("insert into TbAlcada (Usuario, NomeForm, Acessar) values ('ZE', 'RotBCISemZona', '1')"));
    FalhaNaUnidade("TbUndImobiliaria", "update", "CCI", "000003");
    msg.limpa();
    escolhe("MnuCCISemZona");
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_TRUE(msg.mostradas[0].texto.startsWith(S("A marcação dos imóveis sem zona definida parou: o banco de dados "
                                                    "recusou a marcação das unidades dos lotes 00001 a 00003.\r")))
        << qPrintable(msg.mostradas[0].texto);
    EXPECT_TRUE(msg.mostradas[0].texto.contains(S("disco cheio")));
    EXPECT_EQ(msg.mostradas[0].icone(), int(vbCritical));
    EXPECT_EQ(msg.mostradas[0].titulo, S("Marca imóveis sem Zona Definida"));
    EXPECT_EQ(Marca("000001"), S("Q"));  // one block of lots: all as they were
    EXPECT_TRUE(menusLigados());
    EXPECT_EQ(j->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MenuManutencao, ImportacaoSoParaAdministradorEComConfirmacao) {
    PreparaImportacao();
    UsuarioAdmin = S("0");
    escolhe("MnuManuPadrao");
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto, S("Operador sem permissão para executar esta rotina!"));
    EXPECT_EQ(msg.mostradas[0].icone(), int(vbInformation));
    EXPECT_EQ(msg.mostradas[0].titulo, S("Importar padrão de edificação..."));

    UsuarioAdmin = S("1");
    msg.limpa();
    msg.responde({vbNo});
    escolhe("MnuManuPadrao");
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_EQ(msg.mostradas[0].texto, S("Confirma"));
    EXPECT_EQ(msg.mostradas[0].estilo, int(vbYesNo | vbQuestion));
    EXPECT_EQ(msg.respostas[0], int(vbNo));
    EXPECT_EQ(Itens("000001"), QString());

    // Yes: imported on the progress bar, and no message at the end.
    msg.limpa();
    msg.responde({vbYes});
    escolhe("MnuManuPadrao");
    EXPECT_EQ(msg.textos(), QStringList{S("Confirma")});
    EXPECT_EQ(Itens("000001"), S("0N 1S 2N 3N 4N"));
    EXPECT_FALSE(BarraProgressoPrincipal()->isVisibleTo(j));

    // Stopped: it says where, under its title.
    FalhaNaUnidade("TbCadastro_Tecnico_Imovel", "insert", "Imovel", "000001");
    msg.limpa();
    msg.responde({vbYes});
    escolhe("MnuManuPadrao");
    ASSERT_EQ(msg.mostradas.size(), 2);
    EXPECT_TRUE(msg.mostradas[1].texto.startsWith(S("A importação do padrão de edificação parou")));
    EXPECT_EQ(msg.mostradas[1].titulo, S("Importar padrão de edificação..."));
    EXPECT_EQ(msg.mostradas[1].icone(), int(vbCritical));
}

TEST_F(MenuManutencao, AcertaZoneamentoSemPerguntaNemMensagem) {
    PreparaZoneamento();
    UsuarioAdmin = S("0");  // open to every user
    escolhe("AcertaZona");
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join('|'));
    EXPECT_EQ(Situacao("000005"), S("S/ZONA"));
    EXPECT_EQ(TotalUnidades("00003"), S("0"));

    FalhaNaUnidade("TbUndImobiliaria", "update", "CCI", "000001");
    escolhe("AcertaZona");
    ASSERT_EQ(msg.mostradas.size(), 1);
    EXPECT_TRUE(msg.mostradas[0].texto.startsWith(S("O acerto do zoneamento parou")));
    EXPECT_EQ(msg.mostradas[0].titulo, S("Acerta Zoneamento"));
}

// The survey items of every unit with a property-tax DAM: a refused block
// is said and leaves nothing of itself.
TEST_F(MenuManutencao, CadastroTecnicoParaNoBlocoRecusado) {
    TestDb::executa({S("insert into TbUndImobiliaria (CCI, Lote) values ('000001', '00001'), ('000002', '00001')"),
                     S("insert into TbDam (DAM, Imovel, Exercicio, Receita) values ('00000001', '000001', '2010', "
                       "'001'), ('00000002', '000002', '2011', '001')")});
    FalhaNaUnidade("TbCadastro_Tecnico_Imovel", "insert", "Imovel", "000002");
    msg.responde({vbYes});
    escolhe("acertaParamCadTec");
    ASSERT_EQ(msg.mostradas.size(), 2) << qPrintable(msg.textos().join('|'));
    EXPECT_TRUE(msg.mostradas[1].texto.startsWith(S("A atualização do cadastro técnico parou: o banco de dados recusou "
                                                    "a inclusão dos itens do parâmetro 001 das unidades 000001 a "
                                                    "000002.\r")))
        << qPrintable(msg.mostradas[1].texto);
    EXPECT_TRUE(msg.mostradas[1].texto.endsWith(S("\rNada foi alterado.")));
    EXPECT_EQ(msg.mostradas[1].titulo, S("Atualiza Cadastro Técnico"));
    EXPECT_EQ(msg.mostradas[1].icone(), int(vbCritical));
    EXPECT_EQ(ContaLinhas(S("select * from TbCadastro_Tecnico_Imovel")), 0);
    EXPECT_EQ(j->cursor().shape(), Qt::ArrowCursor);

    TestDb::executa(S("drop trigger FalhaManutencao"));
    msg.limpa();
    msg.responde({vbYes});
    escolhe("acertaParamCadTec");
    EXPECT_EQ(msg.textos(), (QStringList{S("Confirma atualização do cadastro técnico ?"), S("Término do processamento")}));
    EXPECT_EQ(Itens("000002", "2011"), S("0N 1N 2N 3N 4N 5S"));
}

}  // namespace
