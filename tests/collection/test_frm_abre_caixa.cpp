// The opening of a cashier day: the account and the date pick the day, the
// previous balances come from the account's latest earlier day, the cashier
// and the supervisor identify themselves, and the save writes the day; then
// the day receives payments, is closed at the posting form, and shows its
// closing balances to the next day.

#include "FormBaixaTeste.h"

#include "collection/FrmAbreCaixa.h"
#include "core/Senha.h"

namespace {

using namespace BaixaTeste;

class AbreCaixa : public FormBaixaTeste {
protected:
    void SetUp() override {
        FormBaixaTeste::SetUp();
        TestDb::limpa({QStringLiteral("TbUsuario"), QStringLiteral("TbParametrosCont"), QStringLiteral("TbEscrituracao")});
        TestDb::executa(QStringLiteral("insert into TbUsuario (Usuario, Nome, Ativo, Senha) values "
                                       "('001', 'CAIXA', '1', %1), ('SUPER', 'SUPERVISOR', null, %2), "
                                       "('002', 'ANTIGO', '0', %1)")
                            .arg(Aspas(CodificaSenha(s("ABC1"))), Aspas(CodificaSenha(s("SUP9")))));
        CodUsuario = s("001");
    }
    void TearDown() override {
        caixa.fecha();
        FormBaixaTeste::TearDown();
    }
    void abreCaixa() { caixa.abre("FrmAbreCaixa"); }
    QWidget* cc(const char* nome) const { return caixa.ctl(nome); }
    QString cv(const char* nome) const { return caixa.valor(nome); }
    void cdigita(const char* nome, const QString& texto) { caixa.digita(nome, texto); }
    // The account and the date, the two users and the opening balances.
    void escolhe(const QDate& data) {
        cdigita("CboConta", s("03"));
        cdigita("MskDataSaldo", data.toString(s("ddMMyyyy")));
    }
    void identifica(const char* senhaCaixa = "ABC1", const char* senhaSup = "SUP9") {
        cdigita("TxtUsuArrecadador", s("001"));
        cdigita("TxtPswArrecadador", s(senhaCaixa));
        cdigita("TxtSupColetoria", s("SUPER"));
        cdigita("TxtPswSupervisor", s(senhaSup));
    }
    void grava() {
        auto* ok = qobject_cast<QPushButton*>(cc("CmdOk"));
        ASSERT_TRUE(ok->isEnabled());
        ok->click();
    }
    static QString dia(const QString& aviso) {
        return Coluna(QStringLiteral("select concat_ws('|', Conta, Data, CodBaixa, TipoBaixa, Usuario_Abertura, "
                                     "UsuarioSupervisor, SaldoIDinheiro, SaldoICheques, SaldoIOutros, "
                                     "ifnull(DataFechamento, '-')) as D from TbAvisoBaixa where Aviso = '%1'")
                          .arg(aviso),
                      QStringLiteral("D"));
    }

    OutroForm<FrmAbreCaixa> caixa;
};

TEST_F(AbreCaixa, RecusaContasEUsuariosESenhas) {
    ScriptMensagens msg;
    abreCaixa();
    EXPECT_EQ(caixa.form->windowTitle(), s("Abertura de Caixa"));
    EXPECT_FALSE(cc("CmdOk")->isEnabled());
    EXPECT_FALSE(cc("TxtUsuArrecadador")->isEnabled());
    // Only the desk's accounts are listed; another account typed is refused.
    EXPECT_EQ(qobject_cast<QComboBox*>(cc("CboConta"))->count(), 1);
    struct {
        const char* conta;
        const char* mensagem;
    } const contas[] = {{"01", "Tipo de conta não compatível\nUtilize apenas as contas listadas"},
                        {"77", "Conta não cadastrada"}};
    for (const auto& c : contas) {
        msg.limpa();
        cdigita("CboConta", s(c.conta));
        EXPECT_EQ(msg.textos(), QStringList{s(c.mensagem)});
        EXPECT_EQ(cv("CboConta"), QString());
        EXPECT_EQ(cv("MskDataSaldo"), QDate::currentDate().toString(s("dd/MM/yyyy")));
    }
    msg.limpa();
    escolhe(QDate(2026, 3, 2));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    EXPECT_EQ(caixa.form->modoEdicao(), ModoEdicao::Inclusao);
    // Users: unknown, inactive, then a wrong supervisor password.
    cdigita("TxtUsuArrecadador", s("999"));
    cdigita("TxtUsuArrecadador", s("002"));
    EXPECT_EQ(msg.textos(), (QStringList{s("Usuário não cadastrado!"), s("Este usuário está desativado!")}));
    msg.limpa();
    identifica("ABC1", "XXX");
    EXPECT_EQ(msg.textos(), QStringList{s("Senha inválida!")});
    EXPECT_FALSE(cc("CmdOk")->isEnabled());
    // A wrong cashier password followed by a good supervisor check enables
    // "&Ok", but the save checks both again and writes nothing.
    msg.limpa();
    identifica("zzz", "SUP9");
    EXPECT_EQ(msg.textos(), QStringList{s("Senha inválida!")});
    ASSERT_TRUE(cc("CmdOk")->isEnabled());
    msg.limpa();
    msg.responde({vbYes});
    grava();
    EXPECT_EQ(msg.textos(), (QStringList{s("Confirma"), s("Senha inválida!")}));
    EXPECT_EQ(ContaLinhas(s("select * from TbAvisoBaixa")), 0);
    EXPECT_FALSE(cc("CmdOk")->isEnabled());
}

TEST_F(AbreCaixa, AbreRecebeFechaEMostraOsSaldosAoDiaSeguinte) {
    const QDate hoje = QDate::currentDate();
    const QString dam = NovoDam(3, "90.00", hoje.addDays(10));
    TestDb::executa(QStringLiteral("insert into TbParametrosCont (Receita, Exercicio, CodPadrao, DescPadrao, "
                                   "SepararJM) values ('005', '%1', 'P005', 'PADRAO', '0')")
                        .arg(hoje.year()));
    ScriptMensagens msg;
    abreCaixa();
    escolhe(hoje);
    cdigita("MskDinheiro", s("100,50"));
    cdigita("MskCheques", s("20"));
    EXPECT_EQ(cv("MskTotalAtual"), s("120,50"));
    EXPECT_EQ(cv("MskDinheiroDif"), s("(100,50)"));  // previous balance minus current, negative in parentheses
    identifica();
    msg.responde({vbYes});
    grava();
    EXPECT_EQ(msg.textos(), QStringList{s("Confirma")});
    const QString aviso = Coluna(s("select Aviso from TbAvisoBaixa"), s("Aviso"));
    EXPECT_EQ(aviso.size(), 10);
    EXPECT_EQ(dia(aviso), s("03|%1|003|M|001|SUPER|100.50|20.00|0.00|-").arg(hoje.toString(Qt::ISODate)));
    // The form is ready for the next day.
    EXPECT_EQ(cv("CboConta"), QString());
    EXPECT_FALSE(cc("TxtUsuArrecadador")->isEnabled());
    caixa.form->close();

    // The cashier receives two instalments and closes the day at the desk.
    ASSERT_TRUE(Baixa(aviso, dam, "01", "30.00", TiposBaixa::Manual, "DI").sucesso);
    ASSERT_TRUE(Baixa(aviso, dam, "02", "25.00", TiposBaixa::Manual, "CH").sucesso);
    abre(true);
    mostra(aviso);
    msg.limpa();
    msg.responde({vbYes});
    clica("CmdFechar");
    EXPECT_EQ(msg.textos(), QStringList{s("Confirma fechamento?")});
    EXPECT_EQ(Totais(aviso), s("55.00 55.00 55.00 2 | 30.00 25.00 0.00"));
    EXPECT_EQ(ContaLinhas(QStringLiteral("select * from TbEscrituracao where Aviso = '%1'").arg(aviso)), 2);
    EXPECT_NE(dia(aviso).section('|', -1), s("-"));
    form->close();

    // The next day shows them as its previous balances.
    msg.limpa();
    abreCaixa();
    escolhe(hoje.addDays(1));
    EXPECT_TRUE(msg.mostradas.isEmpty()) << qPrintable(msg.textos().join(" | "));
    EXPECT_EQ(cv("MskDinheiroAnt"), s("30,00"));
    EXPECT_EQ(cv("MskChequesAnt"), s("25,00"));
    EXPECT_EQ(cv("MskTotalAnt"), s("55,00"));
    EXPECT_EQ(cv("MskTotalDif"), s("55,00"));

    // The closed day written again is reopened, but keeps its totals.
    escolhe(hoje);
    EXPECT_EQ(caixa.form->modoEdicao(), ModoEdicao::Alteracao);
    EXPECT_EQ(cv("cboCodigo"), aviso);
    EXPECT_EQ(cv("TxtUsuArrecadador"), s("001"));
    EXPECT_EQ(cv("MskDinheiro"), s("100,50"));
    EXPECT_EQ(cv("TxtPswArrecadador"), QString());
    identifica();
    msg.limpa();
    msg.responde({vbYes});
    grava();
    EXPECT_EQ(msg.textos(), QStringList{s("Confirma")});
    EXPECT_EQ(dia(aviso), s("03|%1|003|M|001|SUPER|100.50|20.00|0.00|-").arg(hoje.toString(Qt::ISODate)));
    EXPECT_EQ(Totais(aviso), s("55.00 55.00 55.00 2 | 0.00 0.00 0.00"));
    EXPECT_EQ(ContaLinhas(s("select * from TbAvisoBaixa")), 1);
}

TEST_F(AbreCaixa, DiaAnteriorAbertoAvisaMasAbre) {
    TestDb::executa(QStringLiteral("insert into TbAvisoBaixa (Aviso, Conta, Data, TipoBaixa, CodBaixa, Usuario_Abertura, "
                                   "SaldoFDinheiro) values ('0000000009', '03', '2026-03-01', 'M', '003', '001', 12.5)"));
    ScriptMensagens msg;
    abreCaixa();
    escolhe(QDate(2026, 3, 4));
    EXPECT_EQ(msg.textos(),
              QStringList{s("ATENÇÃO. O caixa do dia 01/03/2026, aviso Nº 0000000009 ainda não foi fechado")});
    EXPECT_EQ(cv("MskDinheiroAnt"), s("12,50"));
    identifica();
    msg.limpa();
    msg.responde({vbYes});
    grava();
    EXPECT_EQ(ContaLinhas(s("select * from TbAvisoBaixa where Data = '2026-03-04'")), 1);
    // An invalid date is refused at the save.
    msg.limpa();
    cdigita("CboConta", s("03"));
    cdigita("MskDataSaldo", s("31022026"));
    identifica();
    msg.limpa();
    msg.responde({vbYes});
    grava();
    EXPECT_EQ(msg.textos(), (QStringList{s("Confirma"), s("Informe uma data válida!")}));
}

}  // namespace
