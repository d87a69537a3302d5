#pragma once
// Makes the rows written to one table lose to another workstation, as a node
// of a cluster makes a transaction lose when another node's commit is
// certified first: a trigger on the table raises the server's deadlock error
// (1213) for the next `vezes` rows, after letting `pula` rows through. The
// counts live in variables of the connection, which no rollback undoes, so
// the writer's next run passes. Gone with the object.
//
//     ConflitoNaTabela c(QStringLiteral("TbParcelasDam"));
//     const ResultadoX r = GravaX(...);   // must run its body again whole
//     EXPECT_EQ(c.restantes(), 0);        // the conflict was met

#include "core/Conexao.h"
#include "support/Leituras.h"
#include "support/TestDb.h"

#include <QString>

class ConflitoNaTabela {
public:
    explicit ConflitoNaTabela(const QString& tabela, int vezes = 1, int pula = 0)
        : gatilho_(QStringLiteral("ConflitoInjetado") + tabela) {
        TestDb::executa(QStringLiteral("drop trigger if exists ") + gatilho_);
        TestDb::executa(
            QStringLiteral("create trigger ") + gatilho_ + QStringLiteral(" before insert on ") + tabela +
            QStringLiteral(" for each row begin "
                           "if coalesce(@conflito_pula, 0) > 0 then set @conflito_pula = @conflito_pula - 1; "
                           "elseif coalesce(@conflito_vezes, 0) > 0 then set @conflito_vezes = @conflito_vezes - 1; "
                           "signal sqlstate '40001' set mysql_errno = 1213, message_text = 'Deadlock found when "
                           "trying to get lock; try restarting transaction'; "
                           "end if; end"));
        TestDb::executa(QStringLiteral("set @conflito_vezes = %1, @conflito_pula = %2").arg(vezes).arg(pula));
    }
    ~ConflitoNaTabela() {
        Executa(QStringLiteral("set @conflito_vezes = 0, @conflito_pula = 0"));
        Executa(QStringLiteral("drop trigger if exists ") + gatilho_);
    }
    ConflitoNaTabela(const ConflitoNaTabela&) = delete;
    ConflitoNaTabela& operator=(const ConflitoNaTabela&) = delete;

    // The conflicts not yet met.
    int restantes() const { return Lista(QStringLiteral("select coalesce(@conflito_vezes, 0)")).value(0).toInt(); }

private:
    QString gatilho_;
};
