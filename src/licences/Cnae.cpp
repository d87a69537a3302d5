/*
 * Reads the classification's levels and pushes UFM values one level down. A section's divisions
 * come from the fixed range table Faixas, and groups and classes are matched by a LIKE on the
 * parent's code. Both updates build their SET list with atribuicoes and run one statement inside
 * ExecutaTransacao. A blank code returns success without opening a transaction.
 */
#include "Cnae.h"

#include "core/FormatoSql.h"
#include "core/Transacao.h"

#include <array>

namespace {

struct LinhaFaixa {
    const char* secao;
    const char* primeira;
    const char* ultima;
};

// Each section letter maps to its first and last division, both inclusive. The codes are compared
// as two-digit text, so "D" covers "15" through "39". A letter missing here, or written in lower
// case, has no divisions.
constexpr std::array<LinhaFaixa, 17> Faixas{{
    {"A", "01", "04"}, {"B", "05", "09"}, {"C", "10", "14"}, {"D", "15", "39"}, {"E", "40", "44"}, {"F", "45", "49"},
    {"G", "50", "54"}, {"H", "55", "59"}, {"I", "60", "64"}, {"J", "65", "69"}, {"K", "70", "74"}, {"L", "75", "79"},
    {"M", "80", "84"}, {"N", "85", "89"}, {"O", "90", "94"}, {"P", "95", "98"}, {"Q", "99", "99"},
}};

// Collects the column of every row by index, in the order the query returns them.
QStringList codigos(const QString& sql, const QString& coluna) {
    const Recordset rs = LeConsulta(sql);
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i) r << rs.texto(i, coluna);
    return r;
}

// The LIKE pattern of the codes that begin with the prefix: '01%'.
QString padraoPrefixo(const QString& prefixo) {
    // The prefix is trimmed and escaped as an SQL literal. A backslash then goes before each % and
    // _, so a prefix holding them is not taken as a wildcard. Only the trailing % matches the
    // rest: "01" gives '01%'.
    QString p = EscapaTextoSql(prefixo.trimmed());
    p.replace('%', QStringLiteral("\\%")).replace('_', QStringLiteral("\\_"));
    return '\'' + p + QStringLiteral("%'");
}

// The codes of a table that begin with the prefix, in code order.
QStringList comPrefixo(const QString& tabela, const QString& coluna, const QString& prefixo) {
    // A blank prefix would give the pattern '%', which matches every row, so it returns an empty
    // list without a query.
    if (prefixo.trimmed().isEmpty()) return {};
    return codigos(QStringLiteral("select %1 from %2 where %1 like %3 order by %1").arg(coluna, tabela, padraoPrefixo(prefixo)),
                   coluna);
}

QString atribuicoes(const ValoresCnae& v) {
    // DMS is written as the text '1' or '0', the same value the checkbox reads back in
    // valoresDaTela.
    QString s = QStringLiteral("Valor1=%1,Valor2=%2,Valor3=%3,DMS=%4")
                    .arg(FormataValorSql(v.valor1), FormataValorSql(v.valor2), FormataValorSql(v.valor3),
                         Aspas(v.dms ? QStringLiteral("1") : QStringLiteral("0")));
    // The two reference codes are only assigned when present, so a group's update leaves each
    // class's own CodCTM and CodLC116 untouched.
    if (v.codCTM) s += QStringLiteral(",CodCTM=") + Aspas(*v.codCTM);
    if (v.codLC116) s += QStringLiteral(",CodLC116=") + Aspas(*v.codLC116);
    return s;
}

Desfecho concluido() {
    Desfecho d;
    d.sucesso = true;
    return d;
}

}  // namespace

std::optional<FaixaDivisoes> FaixaDaSecao(const QString& secao) {
    for (const LinhaFaixa& f : Faixas)
        if (secao == QLatin1String(f.secao)) return FaixaDivisoes{QLatin1String(f.primeira), QLatin1String(f.ultima)};
    return std::nullopt;
}

QStringList DivisoesDaSecao(const QString& secao) {
    const auto faixa = FaixaDaSecao(secao);
    if (!faixa) return {};
    return codigos(QStringLiteral("select Divisao from TbCnae_Divisao where Divisao between %1 and %2 order by Divisao")
                       .arg(Aspas(faixa->primeira), Aspas(faixa->ultima)),
                   QStringLiteral("Divisao"));
}

QStringList GruposDaDivisao(const QString& divisao) {
    return comPrefixo(QStringLiteral("TbCnae_Grupo"), QStringLiteral("Grupo"), divisao);
}

QStringList ClassesDoGrupo(const QString& grupo) {
    return comPrefixo(QStringLiteral("TbCnae_Classe"), QStringLiteral("Classe"), grupo);
}

bool CodificacaoCnaeValida(const QString& codigo, const QString& secao, const QString& classe) {
    if (secao.trimmed() == QLatin1String("Z")) return true;
    // The code itself is not trimmed. For code "4711301" and class " 47113 ", "47113" equals the
    // trimmed class, so the check passes.
    return codigo.left(5) == classe.trimmed();
}

Desfecho AtualizaSubclassesDaClasse(const QString& classe, const ValoresCnae& valores) {
    if (classe.trimmed().isEmpty()) return concluido();
    return ExecutaTransacao([&] {
        // Equality on the trimmed class reaches every subclass row of that class, and only those.
        ExecutaOuFalha(QStringLiteral("update TbCnae set ") + atribuicoes(valores) + QStringLiteral(" where Classe = ") +
                       Aspas(classe.trimmed()));
        return concluido();
    });
}

Desfecho AtualizaClassesDoGrupo(const QString& grupo, const ValoresCnae& valores) {
    const QString g = grupo.trimmed();
    if (g.isEmpty()) return concluido();
    ValoresCnae v = valores;
    // A group hands down no reference codes, so any given by the caller are dropped here before
    // the SET list is built.
    v.codCTM.reset();
    v.codLC116.reset();
    return ExecutaTransacao([&] {
        // A group "011" reaches every class whose code starts with "011".
        ExecutaOuFalha(QStringLiteral("update TbCnae_Classe set ") + atribuicoes(v) + QStringLiteral(" where Classe like ") +
                       padraoPrefixo(g));
        return concluido();
    });
}
