// The closing of collection: every notice of the period and filters closed
// into accounting entries, cashier days only named, the period checked first.

#include "FormBaixaTeste.h"

#include "collection/FechamentoArrecadacao.h"
#include "collection/FrmFechaArrecada.h"

namespace {

using namespace BaixaTeste;

// Fixture sharing one notices table: notice 1 open on account 01, notice 2 already closed on
// account 02, notice 3 a cashier day with a supervisor, notice 4 dated before 2025.
class FechaArrecada : public FormBaixaTeste {
protected:
    void SetUp() override {
        FormBaixaTeste::SetUp();
        // Both tables are emptied so each test starts with one parameter row and no entries, and
        // every counted entry comes from the closing itself.
        TestDb::limpa({QStringLiteral("TbParametrosCont"), QStringLiteral("TbEscrituracao")});
        TestDb::executa(
            {QStringLiteral("insert into TbParametrosCont (Receita, Exercicio, CodPadrao, DescPadrao, SepararJM) "
                            "values ('005', '2025', 'P005', 'PADRAO', '0')"),
             // 1: open, account 01; 2: closed long ago, account 02; 3: a cashier
             // day; 4: outside the period.
             QStringLiteral("insert into TbAvisoBaixa (Aviso, Conta, Data, TipoBaixa, CodBaixa, Qtd_Docs, "
                            "UsuarioSupervisor, DataFechamento) values "
                            "('0000000001', '01', '2025-04-02', 'M', '001', 0, null, null), "
                            "('0000000002', '02', '2025-04-03', 'M', '001', 0, null, null), "
                            "('0000000003', '03', '2025-04-03', 'M', '003', 0, 'SUPER', null), "
                            "('0000000004', '01', '2024-12-31', 'M', '001', 0, null, null)")});
        dam = NovoDam(3, "90.00");
        // Each payment of 30.00 goes on a different account, giving notices 1 and 2 one payment
        // each to turn into entries.
        EXPECT_TRUE(Baixa(Aviso1, dam, "01", "30.00").sucesso);
        EXPECT_TRUE(Baixa(Aviso2, dam, "02", "30.00").sucesso);
        // A fixed past closing date marks notice 2 as closed before the run, so the tests can see
        // it closed again with today's date.
        TestDb::executa(QStringLiteral("update TbAvisoBaixa set DataFechamento = '2025-04-04' where Aviso = '%1'").arg(Aviso2));
    }
    void TearDown() override {
        // The form is closed before the base teardown runs.
        fecha.fecha();
        FormBaixaTeste::TearDown();
    }
    void abreFecha() { fecha.abre("FrmFechaArrecada"); }
    template <class T = QWidget>
    T* fc(const char* nome) const { return fecha.ctl<T>(nome); }
    void fdigita(const char* nome, const QString& texto) { fecha.digita(nome, texto); }
    // Returns the notices whose closing date is today, in order and joined by commas, so one
    // comparison checks both which notices were closed and that none of the others was.
    static QString fechados() {
        return Coluna(s("select group_concat(Aviso order by Aviso) as F from TbAvisoBaixa where DataFechamento = "
                        "curdate()"),
                      s("F"));
    }
    static int lancamentos(const QString& aviso) {
        return ContaLinhas(QStringLiteral("select * from TbEscrituracao where Aviso = '%1'").arg(aviso));
    }

    QString dam;
    OutroForm<FrmFechaArrecada> fecha;
};

// The account filter defaults to "Todas" and the period end defaults to 31 December of the current
// year.
TEST_F(FechaArrecada, FechaTodosOsAvisosDoPeriodoMenosOsDiasDeCaixa) {
    ScriptMensagens msg;
    abreFecha();
    EXPECT_EQ(ValorPrincipal(fc("CboConta")), s("Todas"));
    EXPECT_EQ(ValorPrincipal(fc("MskPeriodo_Final")), QDate(QDate::currentDate().year(), 12, 31).toString(s("dd/MM/yyyy")));
    // The desk's account is not offered.
    EXPECT_EQ(fc<QComboBox>("CboConta")->count(), 3);
    fdigita("MskPeriodo_Inicial", s("01012025"));
    msg.limpa();
    // The answers follow the order of the dialogs: OK for the cashier-account warning, then Yes
    // for the confirmation.
    msg.responde({vbOK, vbYes});
    fc<QPushButton>("CmdFecha")->click();
    // Notice 3 is reported by number and left open, while notice 4, dated 2024-12-31, falls
    // outside 01/01/2025 to 31/12/2025 and is never mentioned.
    EXPECT_EQ(msg.textos(), (QStringList{s("Atenção - Esta rotina não afetará as contas caixa da coletoria"),
                                         s("Confirma o fechamento"),
                                         s("Aviso de recebimento em caixa da coletoria - não fechado: 0000000003"),
                                         s("Término do processamento")}));
    // The closed notice is closed again, its entries rebuilt.
    EXPECT_EQ(fechados(), s("0000000001,0000000002"));
    EXPECT_EQ(lancamentos(Aviso1), 1);
    EXPECT_EQ(lancamentos(Aviso2), 1);
    EXPECT_EQ(lancamentos(s("0000000003")), 0);
    // After a finished run the button stays disabled and the progress bar is hidden again.
    EXPECT_FALSE(fc("CmdFecha")->isEnabled());
    EXPECT_TRUE(fc("ProgressBar1")->isHidden());
}

TEST_F(FechaArrecada, FiltrosEPeriodoInvalido) {
    ScriptMensagens msg;
    abreFecha();
    // Typing an account the list does not hold is refused on the spot.
    fdigita("CboConta", s("77"));
    EXPECT_EQ(msg.textos(), QStringList{s("Conta inexistente")});
    // Periods refused before anything is asked.
    for (const auto& [inicio, fim] : {std::pair{"31022025", "31122025"}, std::pair{"01062025", "01012025"}}) {
        fdigita("CboConta", s("01 - CAIXA GERAL"));
        fdigita("MskPeriodo_Inicial", s(inicio));
        fdigita("MskPeriodo_Final", s(fim));
        msg.limpa();
        fc<QPushButton>("CmdFecha")->click();
        EXPECT_EQ(msg.textos(), QStringList{s("Informe uma data válida!")}) << inicio << ' ' << fim;
        EXPECT_TRUE(fc("CmdFecha")->isEnabled());
    }
    // Neither refused period closed anything.
    EXPECT_EQ(ContaLinhas(s("select * from TbAvisoBaixa where DataFechamento = curdate()")), 0);
    // One account: only its notices of the period.
    fdigita("MskPeriodo_Inicial", s("01012025"));
    fdigita("MskPeriodo_Final", s("31122025"));
    msg.limpa();
    // A single Yes is scripted because, with one account chosen, the run shows no cashier-account
    // warning.
    msg.responde({vbYes});
    fc<QPushButton>("CmdFecha")->click();
    EXPECT_EQ(msg.textos(), (QStringList{s("Confirma o fechamento"), s("Término do processamento")}));
    // Notice 2 belongs to account 02 and notice 3 to account 03, so only notice 1 of account 01 is
    // closed.
    EXPECT_EQ(fechados(), Aviso1);
}

TEST_F(FechaArrecada, AvisoSemParametrosNaoImpedeOsOutros) {
    TestDb::executa(QStringLiteral("update TbAvisoBaixa set Data = '2025-04-01' where Aviso = '0000000004'"));
    EXPECT_TRUE(Baixa(s("0000000004"), dam, "03", "30.00").sucesso);
    // The parcel's revenue code is changed to one with no parameter row, so closing notice 4
    // fails.
    TestDb::executa(QStringLiteral("update TbParcelasDam set Receita = '999' where Parcela = '03'"));
    // Both filters are left empty and the period covers 2025, so all four notices fall in it.
    const ResultadoArrecadacao r = FechaArrecadacao({QString(), QString(), QDate(2025, 1, 1), QDate(2025, 12, 31)});
    EXPECT_TRUE(r.sucesso);
    EXPECT_EQ(r.avisosDoPeriodo, 4);
    EXPECT_EQ(r.fechados, (QStringList{Aviso1, Aviso2}));
    EXPECT_EQ(r.diasDeCaixa, QStringList{s("0000000003")});
    // The failure is kept against notice 4 with a message, and notices 1 and 2 are still closed.
    ASSERT_EQ(r.falhas.size(), 1);
    EXPECT_EQ(r.falhas[0].aviso, s("0000000004"));
    EXPECT_FALSE(r.falhas[0].resultado.mensagem.isEmpty());
}

// A database error that stops the run comes back in its outcome instead of
// escaping the form's button.
TEST_F(FechaArrecada, ErroDoBancoVoltaNoDesfecho) {
    // Renaming the table makes every query on it fail; the destructor below puts it back when the
    // test leaves its scope, whatever the checks found.
    TestDb::executa(QStringLiteral("RENAME TABLE TbAvisoBaixa TO TbAvisoBaixaGuardada"));
    struct Devolve {
        ~Devolve() { TestDb::executa(QStringLiteral("RENAME TABLE TbAvisoBaixaGuardada TO TbAvisoBaixa")); }
    } devolve;
    const ResultadoArrecadacao r = FechaArrecadacao({QString(), QString(), QDate(2025, 1, 1), QDate(2025, 12, 31)});
    EXPECT_FALSE(r.sucesso);
    EXPECT_TRUE(r.falhou());
    EXPECT_TRUE(r.erro.descricao.contains(QStringLiteral("TbAvisoBaixa"), Qt::CaseInsensitive))
        << qPrintable(r.erro.descricao);
}

}  // namespace
