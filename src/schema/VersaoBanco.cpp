/*
 * Decides at start-up whether the connected database needs the upgrade by reading TbEmpresa.Versao
 * and comparing it with the program's version number by number. The local helper parses a version
 * text into its dotted numbers. ComparaVersoes compares those lists element by element, and
 * VerificaVersaoBanco uses it only to spot a database written by a newer program.
 */
#include "VersaoBanco.h"

#include "core/Conexao.h"
#include "core/Erros.h"
#include "core/Programa.h"

#include <QRegularExpression>
#include <QVector>
#include <optional>

namespace {

// "5.2.0" -> {5, 2, 0}; nothing when the text is not digits joined by dots.
std::optional<QVector<int>> numerosDaVersao(const QString& texto) {
    // At most six digits per part, so toInt cannot overflow an int; "5.2.0" matches, while
    // "5.2.a", "5." and "" do not.
    static const QRegularExpression formato(QStringLiteral("^\\d{1,6}(\\.\\d{1,6})*$"));
    const QString t = texto.trimmed();
    if (!formato.match(t).hasMatch()) return std::nullopt;
    QVector<int> numeros;
    for (const QString& parte : t.split(QLatin1Char('.'))) numeros << parte.toInt();
    return numeros;
}

}  // namespace

int ComparaVersoes(const QString& a, const QString& b) {
    const auto na = numerosDaVersao(a);
    const auto nb = numerosDaVersao(b);
    if (!na || !nb) return 0;
    // Missing parts count as 0, so "5.2" against "5.2.0" gives 0; "5.10.0" against "5.9.3" stops
    // at the second part, where 10 > 9, and gives 1.
    for (int i = 0; i < qMax(na->size(), nb->size()); ++i) {
        const int x = i < na->size() ? na->at(i) : 0;
        const int y = i < nb->size() ? nb->at(i) : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

Desfecho VerificaVersaoBanco() {
    Desfecho d;
    Recordset rs = LeConsulta(QStringLiteral("select Versao from TbEmpresa where CodEmpresa=1"));
    if (rs.vazio()) {
        d.avisos.adiciona(
            QStringLiteral("Erro na abertura da tabela de configuração. Contacte o administrador do sistema"),
            vbCritical | vbOKOnly, QStringLiteral("Quorvan"));
        return d;
    }
    const QString programa = Programa::versao();
    const QString banco = rs.nulo(QStringLiteral("Versao")) ? QString() : rs.texto(QStringLiteral("Versao")).trimmed();
    // A version that differs only in text, such as "5.2" against "5.2.0", compares as 0 and so
    // runs the upgrade, as does an empty or unparsable database version; the upgrade's result is
    // dropped here.
    if (banco != programa) {
        // A newer program has already changed this database; running this
        // version's list over it could only undo what that program did.
        if (ComparaVersoes(banco, programa) > 0) {
            d.avisos.adiciona(
                QStringLiteral("O banco de dados foi atualizado pela versão %1 do sistema, mais nova que esta (%2).\r"
                               "O banco não será alterado. Instale a versão mais nova nesta estação ou contacte "
                               "o administrador do sistema.")
                    .arg(banco, programa),
                vbExclamation | vbOKOnly);
            return d;
        }
        (void)AtualizaBancoDados();
    }
    d.sucesso = true;
    return d;
}
