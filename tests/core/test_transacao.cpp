// A transaction body run whole again when it loses to another workstation's
// (a deadlock; on a cluster, a commit certified second): only the last run's
// rows are kept, a conflict the body swallowed is never committed, a body
// joined to an outer transaction runs once and its owner repeats, and the
// repetition stops at its bound. The server's conflict is raised by SIGNAL
// with its own error number, at the step the test chooses.
#include "core/Conexao.h"
#include "core/Transacao.h"
#include "support/Leituras.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

const QString Conflito = QStringLiteral(
    "SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'Deadlock found when trying to get lock; try "
    "restarting transaction'");
const QString Espera = QStringLiteral(
    "SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 1205, MESSAGE_TEXT = 'Lock wait timeout exceeded; try restarting "
    "transaction'");

void insere(int id) { ExecutaOuFalha(QStringLiteral("insert into TesteRepeticao (Id) values (%1)").arg(id)); }

QStringList Linhas() { return Lista(QStringLiteral("select Id from TesteRepeticao order by Id")); }

class TransacaoRepetida : public ::testing::Test {
protected:
    void SetUp() override {
        TestDb::executa(QStringLiteral("create table if not exists TesteRepeticao (Id int not null primary key)"));
        TestDb::executa(QStringLiteral("delete from TesteRepeticao"));
    }
    void TearDown() override { EXPECT_FALSE(EmTransacao()); }
};

TEST_F(TransacaoRepetida, ConflitoRepeteOCorpoInteiroEConfirmaSoAUltimaVez) {
    int vezes = 0;
    const ErroBanco e = ExecutaTransacao([&] {
        insere(++vezes);
        if (vezes < 3) ExecutaOuFalha(Conflito);
        insere(100 + vezes);
        return true;
    });
    EXPECT_FALSE(e) << qPrintable(e.descricao);
    EXPECT_EQ(vezes, 3);
    EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("3"), QStringLiteral("103")}));
}

TEST_F(TransacaoRepetida, ConflitoQueOCorpoIgnorouNuncaEConfirmado) {
    // The body meets the conflict, goes on and asks to commit: the run is
    // undone and repeated, never kept half-written.
    int vezes = 0;
    EXPECT_FALSE(ExecutaTransacao([&] {
        insere(++vezes);
        if (vezes == 1) Executa(Conflito);
        insere(100 + vezes);
        return true;
    }));
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("2"), QStringLiteral("102")}));

    // A plain guard refuses to commit it as well.
    {
        Transacao t;
        insere(7);
        Executa(Conflito);
        insere(8);
        const ErroBanco c = t.confirma();
        EXPECT_EQ(c.nativo, ErroConflito);
    }
    EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("2"), QStringLiteral("102")}));

    // And a body that gives up because of it (a refusal) is repeated too.
    vezes = 0;
    EXPECT_FALSE(ExecutaTransacao([&] {
        insere(200 + ++vezes);
        return !(vezes == 1 && Executa(Conflito));
    }));
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(Linhas().last(), QStringLiteral("202"));
}

TEST_F(TransacaoRepetida, TransacaoDesfeitaPeloServidorSemAvisoNuncaEConfirmada) {
    // The server undoes the transaction on its own (on a cluster, another
    // node's commit) and the word of it never reaches the program: the
    // statements that follow run without error in a new transaction. Its
    // commit is refused and the body runs again whole.
    int vezes = 0;
    EXPECT_FALSE(ExecutaTransacao([&] {
        insere(++vezes);
        if (vezes == 1) ExecutaOuFalha(QStringLiteral("rollback"));
        insere(100 + vezes);
        return true;
    }));
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("2"), QStringLiteral("102")}));

    {
        Transacao t;
        insere(7);
        ExecutaOuFalha(QStringLiteral("rollback"));
        insere(8);
        EXPECT_EQ(t.confirma().nativo, ErroConflito);
    }
    EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("2"), QStringLiteral("102")}));
}

TEST_F(TransacaoRepetida, DentroDeOutraTransacaoRodaUmaVezEODonoRepeteTudo) {
    int externas = 0, internas = 0;
    const ErroBanco e = ExecutaTransacao([&] {
        insere(++externas);
        const ErroBanco interno = ExecutaTransacao([&] {
            insere(10 + ++internas);
            if (internas == 1) ExecutaOuFalha(Conflito);
            return true;
        });
        // The inner run reports its conflict and leaves the rest to the owner.
        if (externas == 1) {
            EXPECT_EQ(interno.numero, ErroComandoBanco);
        }
        return !interno;
    });
    EXPECT_FALSE(e) << qPrintable(e.descricao);
    EXPECT_EQ(externas, 2);
    EXPECT_EQ(internas, 2);
    EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("2"), QStringLiteral("12")}));
}

TEST_F(TransacaoRepetida, RepeticaoLimitada_EsperaSoQuandoPedida) {
    int vezes = 0;
    ErroBanco e = ExecutaTransacao([&] {
        insere(++vezes);
        ExecutaOuFalha(Conflito);
        return true;
    });
    EXPECT_EQ(e.nativo, ErroConflito);
    EXPECT_EQ(vezes, TentativasTransacao);

    // A lock wait that timed out: given back at once, unless the body draws
    // from the counters, which waits again a few times.
    vezes = 0;
    e = ExecutaTransacao([&] {
        insere(++vezes);
        ExecutaOuFalha(Espera);
        return true;
    });
    EXPECT_EQ(e.nativo, ErroEsperaBloqueio);
    EXPECT_EQ(vezes, 1);
    vezes = 0;
    e = ExecutaTransacao(
        [&] {
            insere(++vezes);
            if (vezes < 3) ExecutaOuFalha(Espera);
            return true;
        },
        Repeticao::ConflitoOuEspera);
    EXPECT_FALSE(e);
    EXPECT_EQ(vezes, 3);
    vezes = 0;
    e = ExecutaTransacao(
        [&] {
            insere(10 + ++vezes);
            ExecutaOuFalha(Espera);
            return true;
        },
        Repeticao::ConflitoOuEspera);
    EXPECT_EQ(e.nativo, ErroEsperaBloqueio);
    EXPECT_EQ(vezes, TentativasAposEspera);
    EXPECT_EQ(Linhas(), QStringList{QStringLiteral("3")});
}

TEST_F(TransacaoRepetida, RecusaEOutrosErrosNaoRepetem) {
    int vezes = 0;
    EXPECT_FALSE(ExecutaTransacao([&] {
        insere(++vezes);
        return false;
    }));
    EXPECT_EQ(vezes, 1);
    EXPECT_TRUE(Linhas().isEmpty());

    insere(5);
    vezes = 0;
    const ErroBanco e = ExecutaTransacao([&] {
        ++vezes;
        insere(6);
        insere(5);  // a duplicate key: an ordinary error
        return true;
    });
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(e.numero, ErroComandoBanco);
    EXPECT_TRUE(e.descricao.contains(QStringLiteral("Duplicate"))) << qPrintable(e.descricao);
    EXPECT_EQ(Linhas(), QStringList{QStringLiteral("5")});
}

// The writer's form: the outcome the body returns decides, and is made afresh
// on each run; a database error comes back in erro, or as the writer's own
// failure.
TEST_F(TransacaoRepetida, FormaDoGravadorDecidePeloDesfecho) {
    struct Gravado : Desfecho {
        int numero = 0;
        int motivo = 0;
    };
    int vezes = 0;
    const Gravado feito = ExecutaTransacao([&]() -> Gravado {
        Gravado r;
        r.avisos.adiciona(QStringLiteral("passou"));  // once, whatever the runs
        r.numero = ++vezes;
        insere(vezes);
        if (vezes < 2) ExecutaOuFalha(Conflito);
        r.sucesso = true;
        return r;
    });
    EXPECT_TRUE(feito.sucesso);
    EXPECT_EQ(feito.numero, 2);
    EXPECT_EQ(feito.avisos.tamanho(), 1);
    EXPECT_EQ(Linhas(), QStringList{QStringLiteral("2")});

    const Gravado recusado = ExecutaTransacao([&]() -> Gravado {
        insere(7);
        Gravado r;
        r.recusa(QStringLiteral("Não pode."));
        r.numero = 7;
        return r;
    });
    EXPECT_TRUE(recusado.recusado());
    EXPECT_EQ(recusado.mensagem, QStringLiteral("Não pode."));
    EXPECT_EQ(recusado.numero, 7);
    EXPECT_EQ(Linhas(), QStringList{QStringLiteral("2")});

    const auto duplicado = [&]() -> Gravado {
        Gravado r;
        r.numero = 9;
        r.sucesso = true;
        insere(9);
        insere(2);  // a duplicate key
        return r;
    };
    const Gravado falhou = ExecutaTransacao(duplicado);
    EXPECT_TRUE(falhou.falhou());
    EXPECT_FALSE(falhou.sucesso);
    EXPECT_EQ(falhou.numero, 0);  // a fresh outcome
    EXPECT_TRUE(falhou.erro.descricao.contains(QStringLiteral("Duplicate"))) << qPrintable(falhou.erro.descricao);
    const Gravado proprio =
        ExecutaTransacao(duplicado, Repeticao::Conflito, [](const ErroBanco& e, const Gravado& ultimo) {
            Gravado r;
            r.falha(e);
            r.motivo = 1;
            r.numero = ultimo.numero;  // empty: the body threw
            return r;
        });
    EXPECT_TRUE(proprio.falhou());
    EXPECT_EQ(proprio.motivo, 1);
    EXPECT_EQ(proprio.numero, 0);
    EXPECT_EQ(Linhas(), QStringList{QStringLiteral("2")});
}

}  // namespace
