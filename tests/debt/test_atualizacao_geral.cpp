// The general debt update from the menu's routine: the confirmation, an
// empty register that says nothing was updated, and a run over taxpayers of every kind that takes only
// the instalments of registered taxpayers, with the count at the end.
#include "FormDividaTeste.h"

#include "debt/AtualizacaoDivida.h"

#include "core/Rotinas.h"

using namespace DividaTeste;

namespace {

class AtualizacaoGeral : public FormDividaTeste {
protected:
    void SetUp() override {
        FormDividaTeste::SetUp();
        TestDb::limpa({QStringLiteral("TbUFM"), QStringLiteral("TbIndice")});
    }
    // Taxpayers of the three kinds with one instalment each, and one
    // instalment of a code not registered.
    void cadastra() {
        TestDb::executa(QStringLiteral("insert into TbPessoas (CodPessoa, Nome_Razao, TipoPessoa) values "
                                       "('000001', 'A', '1'), ('000002', 'B', '2'), ('000003', 'C', '3'), "
                                       "('000000', 'ZERO', '1')"));
        for (const char* c : {"000001", "000002", "000003", "000009", "0"}) {
            Parcela p;
            p.dam = QStringLiteral("D") + QString::fromLatin1(c);
            p.contribuinte = QString::fromLatin1(c);
            Insere(p);
        }
    }
};

TEST_F(AtualizacaoGeral, NaoConfirmadaNaoFazNada) {
    cadastra();
    msgs.responde({vbNo});
    ASSERT_TRUE(Rotinas::executa(QStringLiteral("MnuAtualiza")));
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Confirma atualização da dívida?")});
    EXPECT_EQ(msgs.mostradas.first().titulo, QStringLiteral("Atualização Geral da Dívida"));
    EXPECT_TRUE(menus.isEmpty());
}

TEST_F(AtualizacaoGeral, CadastroVazioDizQueNadaFoiAtualizado) {
    msgs.responde({vbYes});
    QList<int> progresso;
    ASSERT_TRUE(Rotinas::executa(QStringLiteral("MnuAtualiza"), [&](int a, int) { progresso << a; }));
    EXPECT_EQ(msgs.textos(), (QStringList{QStringLiteral("Confirma atualização da dívida?"),
                                          QStringLiteral("Nenhum contribuinte cadastrado com débitos a atualizar. "
                                                         "Nada foi atualizado.")}));
    EXPECT_EQ(menus, (QList<bool>{false, true}));
    EXPECT_TRUE(progresso.isEmpty());
}

TEST_F(AtualizacaoGeral, TodosOsTiposDePessoaEContagemNoFim) {
    cadastra();
    const ResultadoAtualizacaoDivida r = AtualizaDividaGeral(QDate(2025, 1, 1));
    EXPECT_EQ(r.contribuintes, 4);
    // The three registered taxpayers' instalments; not those of an
    // unregistered code nor of "0".
    EXPECT_EQ(r.resumo.lidas, 3);

    msgs.responde({vbYes});
    ASSERT_TRUE(Rotinas::executa(QStringLiteral("MnuAtualiza"), [](int, int) {}));
    ASSERT_FALSE(msgs.mostradas.isEmpty());
    EXPECT_TRUE(msgs.ultima().startsWith(QStringLiteral("Término do processamento\n"))) << qPrintable(msgs.ultima());
    EXPECT_TRUE(msgs.ultima().endsWith(QStringLiteral("de 4 contribuinte(s)."))) << qPrintable(msgs.ultima());
    EXPECT_EQ(msgs.mostradas.last().titulo, QStringLiteral("Atualização da Dívida"));
    EXPECT_EQ(menus, (QList<bool>{false, true}));
}

TEST_F(AtualizacaoGeral, DevedoresDoIptuDoAno) {
    cadastra();
    TestDb::executa(QStringLiteral("update TbDam set AnoRef = '2023' where DAM = 'D000002'"));
    TestDb::executa(QStringLiteral("update TbDam set Exercicio = '2023', AnoRef = '2023' where DAM = 'D000003'"));
    const ResultadoAtualizacaoDivida r = AtualizaDividaIptu(QStringLiteral("2024"));
    // DAM D000002 has another reference year: left out.
    EXPECT_EQ(r.contribuintes, 3);  // 000001, 000009 and "0"
    EXPECT_EQ(r.resumo.lidas, 2);   // 000001 and 000009; "0" selects nothing
}

// A database error that stops the run comes back in its outcome.
TEST_F(AtualizacaoGeral, ErroDoBancoVoltaNoDesfecho) {
    TestDb::executa(QStringLiteral("RENAME TABLE TbPessoas TO TbPessoasGuardada"));
    struct Devolve {
        ~Devolve() { TestDb::executa(QStringLiteral("RENAME TABLE TbPessoasGuardada TO TbPessoas")); }
    } devolve;
    const ResultadoAtualizacaoDivida r = AtualizaDividaGeral(QDate(2025, 1, 1));
    EXPECT_FALSE(r.sucesso);
    EXPECT_TRUE(r.falhou());
    EXPECT_TRUE(r.erro.descricao.contains(QStringLiteral("TbPessoas"), Qt::CaseInsensitive))
        << qPrintable(r.erro.descricao);
}

}  // namespace
