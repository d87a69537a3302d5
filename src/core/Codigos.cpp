#include "Codigos.h"

#include "Conexao.h"
#include "FormatoSql.h"
#include "Transacao.h"

#include <QRegularExpression>

namespace {

// Leading digits of the text as a number; an empty text counts as 0.
long long valorInicial(const QString& texto) {
    const QString t = texto.trimmed();
    int n = 0;
    while (n < t.size() && t[n].isDigit()) ++n;
    return n == 0 ? 0 : t.left(n).toLongLong();
}

QString formata(long long valor, int largura) {
    return QString::number(valor).rightJustified(largura, '0');
}

}  // namespace

QString GeraCodigo(const QString& coluna, int largura) { return GeraCodigos(coluna, largura, 1).first(); }

QStringList GeraCodigos(const QString& coluna, int largura, int quantidade) {
    if (quantidade < 1) return {};
    // The column name is the program's own, never typed: refuse anything else.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!nome.match(coluna).hasMatch())
        throw ErroExecucao(ErroComandoBanco, QStringLiteral("Coluna de contador inválida: ") + coluna);
    // One statement reads and writes the counter: the last row first (its
    // leading digits plus one, 1 for a null, the first code drawn), every
    // row taking the last code drawn. The row is held only while that
    // statement and the commit run, so that on a cluster a workstation
    // drawing on one node gets its turn between the draws of another
    // drawing without a pause on the next.
    const QString proximo = QStringLiteral(
        "ifnull(@quorvane_codigo, if(%1 is null, 1, "
        "ifnull(cast(nullif(regexp_substr(trim(%1), '^[0-9]+'), '') as unsigned), 0) + 1))")
                                .arg(coluna);
    const QString ultimo = QStringLiteral("(%1) + %2").arg(proximo).arg(quantidade - 1);
    const QString sql = QStringLiteral("UPDATE TbCodigos set %1 = lpad((@quorvane_codigo := %2) + %3, "
                                       "greatest(%4, length(%5)), '0') ORDER BY Id DESC")
                            .arg(coluna, proximo)
                            .arg(quantidade - 1)
                            .arg(largura)
                            .arg(ultimo);
    long long primeiro = 0;
    // A draw that loses to another workstation's is drawn again; inside the
    // caller's transaction the caller repeats it with the rest.
    Transacao::falhaSe(ExecutaTransacao(
        [&] {
            primeiro = 0;
            ExecutaOuFalha(QStringLiteral("SET @quorvane_codigo = null"));
            if (ExecutaOuFalha(sql) > 0) return true;
            // No row yet: the first codes create it. Two workstations
            // creating it at once meet on its key: the second one's row is
            // left out and it draws from the first one's.
            if (ExecutaOuFalha(QStringLiteral("INSERT IGNORE INTO TbCodigos (Id, ") + coluna +
                               QStringLiteral(") values (1, ") + Aspas(formata(quantidade, largura)) + ')') > 0) {
                primeiro = 1;
                return true;
            }
            ExecutaOuFalha(sql);
            return true;
        },
        Repeticao::ConflitoOuEspera));
    if (primeiro == 0)
        primeiro = LeConsulta(QStringLiteral("SELECT @quorvane_codigo AS Codigo")).texto(QStringLiteral("Codigo")).toLongLong();
    QStringList codigos;
    for (int i = 0; i < quantidade; ++i) codigos << formata(primeiro + i, largura);
    return codigos;
}

QString GeraInscricaoMunicipal() {
    return CalculaDigitoVerificador(GeraCodigo(QStringLiteral("Inscricao_Municipal"), 7));
}

QString CalculaDigitoVerificador(const QString& numero) {
    const QString sete = QString::number(valorInicial(numero)).rightJustified(7, '0');
    static const int pesos[7] = {8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 7; ++i) soma += sete[i].digitValue() * pesos[i];
    const int r = (soma * 10) % 11;
    return sete + QString::number(r == 10 ? 0 : r);
}
