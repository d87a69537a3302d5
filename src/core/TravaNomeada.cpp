#include "TravaNomeada.h"

#include "FormatoSql.h"

QString TravaNomeada::nomeCompleto(const QString& nome) {
    // One lock per database: two databases on the same server never wait
    // for each other. The server keeps at most 64 characters of a name.
    Recordset rs;
    rs.abre(QStringLiteral("select database() as Banco"));
    const QString banco = rs.ok() && !rs.vazio() ? rs.texto(QStringLiteral("Banco")) : QString();
    return (QStringLiteral("quorvane.") + banco + '.' + nome).left(64);
}

TravaNomeada::TravaNomeada(const QString& nome, int segundos) : nome_(nomeCompleto(nome)) {
    Recordset rs;
    if (!rs.abre(QStringLiteral("select get_lock(") + Aspas(nome_) + ',' + QString::number(segundos) +
                 QStringLiteral(") as Obtida"))) {
        erro_ = rs.erro();
        return;
    }
    obtida_ = !rs.vazio() && rs.inteiro(QStringLiteral("Obtida")) == 1;
}

TravaNomeada::~TravaNomeada() { libera(); }

void TravaNomeada::libera() {
    if (!obtida_) return;
    obtida_ = false;
    Executa(QStringLiteral("do release_lock(") + Aspas(nome_) + ')');
}
