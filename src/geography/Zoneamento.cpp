/*
 * Builds the SQL for the zoning grid and runs the automatic zoning of property units into
 * TbZoneamento. Typed codes and bounds from a SelecaoZoneamento become numeric SQL conditions on
 * TbLote and TbUndImobiliaria through numero and valorNumerico, and the code columns of units
 * become texts through casoTexto. ZoneiaAutomaticamente first checks the user's right and the
 * required fields. It then counts the lots and units and lists the lots whose unit count is not
 * one. Finally it walks the lots in blocks, replacing each block's rows in one transaction and
 * reporting progress after each block.
 */
#include "Zoneamento.h"

#include "core/Direitos.h"
#include "core/Erros.h"
#include "core/Globals.h"
#include "core/FormatoSql.h"
#include "core/Blocos.h"
#include "core/Transacao.h"

#include <QStringList>

namespace {

const QStringList& tiposEdificacao() {
    // Position gives the stored code: index 0 is code "1", so "Loja" at index 4 is code "5".
    static const QStringList t{QStringLiteral("Casa"),     QStringLiteral("Apto"),     QStringLiteral("Apto Fundos"),
                               QStringLiteral("Kitinete"), QStringLiteral("Loja"),     QStringLiteral("Sala/Sobreloja"),
                               QStringLiteral("Telheiro"), QStringLiteral("Galpão"),   QStringLiteral("Indústria"),
                               QStringLiteral("Quiosque"), QStringLiteral("Barraco"),  QStringLiteral("Especial")};
    return t;
}

const QStringList& utilizacoes() {
    static const QStringList u{QStringLiteral("Sem Uso"),         QStringLiteral("Residencial"),
                               QStringLiteral("Comercial"),       QStringLiteral("Prestação de Serviços"),
                               QStringLiteral("Serviço Público"), QStringLiteral("Associação"),
                               QStringLiteral("Saúde"),           QStringLiteral("Lazer"),
                               QStringLiteral("Industrial"),      QStringLiteral("Templo de qualquer culto"),
                               QStringLiteral("Educação"),        QStringLiteral("Outra")};
    return u;
}

// The text of a code column in SQL: the twelve codes, stored "1" to "12" as
// the unit screen writes them, and the text of any other.
QString casoTexto(const QString& coluna, const QStringList& textos, const QString& outro) {
    // Example: for B.Utilizacao a stored "2" comes out as "Residencial". A null, blank or unlisted
    // value falls to the else branch and comes out as OutraUtilizacao.
    QString sql = QStringLiteral("case ") + coluna;
    for (int i = 0; i < textos.size(); ++i)
        sql += QStringLiteral(" when ") + Aspas(QString::number(i + 1)) + QStringLiteral(" then ") + Aspas(textos.at(i));
    return sql + QStringLiteral(" else ") + Aspas(outro) + QStringLiteral(" end");
}

const QString OutroTipo = QStringLiteral("Não especificado");
const QString OutraUtilizacao = QStringLiteral("Não especificada");

}  // namespace

// The extra row over LimiteLinhasGrade lets the caller see that the zone holds more units than a
// grid shows.
QString SqlUnidadesDaZona(const QString& exercicio, const QString& zona) {
    return QStringLiteral("SELECT A.Exercicio, A.Zona, A.Distrito, A.Setor, A.Quadra, A.Logradouro, A.Lote, B.CCI, "
                          "B.Unidade, C.Nome_Razao, ") +
           ValorBrSql(QStringLiteral("B.AreaEdificada")) + QStringLiteral(" as AreaEdificada, ") +
           casoTexto(QStringLiteral("B.Tipo_Edificacao"), tiposEdificacao(), OutroTipo) +
           QStringLiteral(" as Tipo_Edificacao, ") +
           casoTexto(QStringLiteral("B.Utilizacao"), utilizacoes(), OutraUtilizacao) +
           QStringLiteral(" as Utilizacao, B.Complemento"
                          " From TbZoneamento as A JOIN TbUndImobiliaria as B ON A.Unidade = B.CCI"
                          " JOIN TbPessoas as C ON B.CodPessoa = C.CodPessoa"
                          " Where A.Exercicio = ") +
           Aspas(exercicio) + QStringLiteral(" and A.Zona = ") + Aspas(zona) +
           QStringLiteral(" order by A.Distrito, A.Setor, A.Quadra, A.Logradouro, A.Lote, B.Unidade limit ") +
           QString::number(LimiteLinhasGrade + 1);
}

namespace {

// A stored code as the number its leading digits make (the server's cast
// reads "5", "005" and "5A" as 5, a blank as 0; null stays null and is never taken).
QString numero(const QString& coluna) { return QStringLiteral("cast(") + coluna + QStringLiteral(" as unsigned)"); }

// A typed bound the same way: leading blanks skipped, then the digits.
long long valorNumerico(const QString& texto) {
    // Example: "  05A" skips the two blanks, reads 0 then 5 and stops at A, giving 5; "" and "A5"
    // give 0. Only ASCII digits count, and no digit is added once n reaches 1000000000, so at most
    // ten digits are read and the result stays far below the long long limit.
    long long n = 0;
    int i = 0;
    while (i < texto.size() && texto.at(i) == QLatin1Char(' ')) ++i;
    for (; i < texto.size() && texto.at(i).isDigit() && texto.at(i).unicode() < 128 && n < 1000000000LL; ++i)
        n = n * 10 + texto.at(i).digitValue();
    return n;
}

// "n between a and b" with the two bounds as numbers.
QString entreNumeros(const QString& coluna, const QString& de, const QString& ate) {
    // Both bounds become literal numbers, so "005" to "020" is 5 to 20 and matches stored "5",
    // "05" or "12B" (read as 12). When the first bound is the larger one, nothing matches.
    return numero(coluna) + QStringLiteral(" between ") + QString::number(valorNumerico(de)) + QStringLiteral(" and ") +
           QString::number(valorNumerico(ate));
}

// The lots taken, as a condition on TbLote l.
QString condicaoLotes(const SelecaoZoneamento& s) {
    // The district is a lower bound only: the screen has no last district.
    QString c = numero(QStringLiteral("l.Distrito")) + QStringLiteral(" >= ") + QString::number(valorNumerico(s.distrito)) +
                QStringLiteral(" and ") +
                entreNumeros(QStringLiteral("l.CodBairro"), s.setorInicial, s.setorFinal) + QStringLiteral(" and ") +
                entreNumeros(QStringLiteral("l.QuadraInterna"), s.quadraInicial, s.quadraFinal) +
                QStringLiteral(" and ") +
                entreNumeros(QStringLiteral("l.CodLogradouro"), s.logradouroInicial, s.logradouroFinal) +
                QStringLiteral(" and l.NumeroLoteAlameda between ") + Aspas(s.loteInicial) + QStringLiteral(" and ") +
                Aspas(s.loteFinal);
    // Parity is read from the numeric cast, so "012" is even, and a lot number with no leading
    // digit casts to 0 and counts as even.
    if (s.numeracao == SelecaoZoneamento::Numeracao::Pares)
        c += QStringLiteral(" and ") + numero(QStringLiteral("l.NumeroLoteAlameda")) + QStringLiteral(" % 2 = 0");
    if (s.numeracao == SelecaoZoneamento::Numeracao::Impares)
        c += QStringLiteral(" and ") + numero(QStringLiteral("l.NumeroLoteAlameda")) + QStringLiteral(" % 2 = 1");
    // Unlike the other bounds, the lot bounds are compared as text: "010" lies between "005" and
    // "020", but "5" lies above "020", so the bounds and the stored numbers need the same width.
    return c;
}

QString condicaoUnidades(const SelecaoZoneamento& s) {
    // The condition is written on u, so it only fits queries that join TbUndImobiliaria as u: the
    // delete and the insert use it, the counts do not.
    return entreNumeros(QStringLiteral("u.Unidade"), s.unidadeInicial, s.unidadeFinal);
}

// The lots of one block: above the last lot of the block before, up to the
// last lot of this one.
long long conta(const QString& sql) { return LeConsulta(sql).inteiro(QStringLiteral("n")); }

}  // namespace

SelecaoZoneamento SelecaoZoneamento::DoDistritoEmDiante(const QString& exercicio, const QString& zona,
                                                     const QString& distrito) {
    SelecaoZoneamento s;
    s.exercicio = exercicio;
    s.zona = zona;
    s.distrito = distrito;
    s.setorInicial = QStringLiteral("000");
    s.setorFinal = QStringLiteral("999");
    s.quadraInicial = QStringLiteral("000");
    s.quadraFinal = QStringLiteral("999");
    s.logradouroInicial = QStringLiteral("0000");
    s.logradouroFinal = QStringLiteral("9999");
    s.loteInicial = QStringLiteral("000");
    s.loteFinal = QStringLiteral("999");
    s.unidadeInicial = QStringLiteral("000");
    s.unidadeFinal = QStringLiteral("999");
    return s;
}

QString TextoSemDireitoZoneamento() {
    return NomeOperador + QLatin1Char('\r') + QStringLiteral(" Você não tem alçada para processar esta rotina!");
}

ResultadoZoneamento ZoneiaAutomaticamente(const SelecaoZoneamento& s, const ProgressoZoneamento& progresso,
                                          int loteBloco) {
    ResultadoZoneamento r;
    // The screen's right to include, asked by the run itself.
    if (!PermiteIncluir(QStringLiteral("FrmTbZoneamentoAuto"))) {
        r.recusa(TextoSemDireitoZoneamento());
        return r;
    }
    const bool semNumeracao = s.numeracao == SelecaoZoneamento::Numeracao::Nenhuma;
    for (const QString& v : {s.exercicio, s.zona, s.distrito, s.loteInicial, s.loteFinal}) {
        // A blank in any of the five fields, or a Nenhuma parity, stops the run on the first pass
        // with the same message, before anything is read or written.
        if (!v.trimmed().isEmpty() && !semNumeracao) continue;
        r.erro = {ErroValorInvalido, 0, QStringLiteral("Informe os dados solicitados!")};
        return r;
    }
    try {
        // These conditions are built once and reused by every query below, so the counts, the
        // warning list and each block all take the same lots.
        const QString lotes = condicaoLotes(s);
        const QString unidades = condicaoUnidades(s);
        const QString deLotes = QStringLiteral(" from TbLote l where ") + lotes;
        const QString deUnidades =
            QStringLiteral(" from TbLote l join TbUndImobiliaria u on u.Lote = l.Lote where ") + lotes;
        // r.lotes counts the lots. total counts every unit of those lots, whether in the unit
        // range or not, and is the figure the progress climbs to.
        r.lotes = int(conta(QStringLiteral("select count(*) as n") + deLotes));
        const int total = int(conta(QStringLiteral("select count(*) as n") + deUnidades));

        // The left join keeps lots with no unit, counted as 0, and the having clause leaves out
        // lots with exactly one unit. Example: a lot with two units gives "Lote com 2 Unidades: "
        // followed by its code.
        const Recordset avisos =
            LeConsulta(QStringLiteral("select l.Lote, count(u.CCI) as n from TbLote l left join TbUndImobiliaria u on "
                                      "u.Lote = l.Lote where ") +
                       lotes +
                       QStringLiteral(" group by l.Lote, l.Distrito, l.CodBairro, l.QuadraInterna, l.CodLogradouro, "
                                      "l.NumeroLoteAlameda having count(u.CCI) <> 1 order by l.Distrito, l.CodBairro, "
                                      "l.QuadraInterna, l.CodLogradouro, l.NumeroLoteAlameda, l.Lote"));
        for (int i = 0; i < avisos.recordCount(); ++i) {
            const QString lote = avisos.texto(i, QStringLiteral("Lote"));
            const long long n = avisos.valor(i, QStringLiteral("n")).toLongLong();
            r.lotesAConferir << (n == 0 ? QStringLiteral("Lote sem Unidade(s): ") + lote
                                : QStringLiteral("Lote com %1 Unidades: ").arg(n) + lote);
        }

        int feitas = 0;
        // Reported once before the first block, so the caller starts at 0 of total.
        if (progresso) progresso(feitas, total);
        PercorreEmBlocos(QStringLiteral("l.Lote"), deLotes, loteBloco, [&](const QString& condicao, int) {
            // condicao narrows the same lot set to the block that PercorreEmBlocos hands over.
            const QString destes = QStringLiteral(" and ") + condicao;
            // Written again whole when it loses to another workstation: its
            // rows are counted once it is committed.
            int postas = 0, examinadas = 0;
            Transacao::falhaSe(ExecutaTransacao([&] {
                // The delete filters by exercise only, not by zone, so a unit's row of this
                // exercise in another zone is replaced too. Units outside the unit range keep
                // their rows.
                ExecutaOuFalha(QStringLiteral("delete z from TbZoneamento z join TbUndImobiliaria u on u.CCI = "
                                              "z.Unidade join TbLote l on l.Lote = u.Lote where z.Exercicio = ") +
                               Aspas(s.exercicio) + QStringLiteral(" and ") + lotes + destes +
                               QStringLiteral(" and ") + unidades);
                // The insert takes the same lots and unit range as the delete, so within the
                // transaction each unit whose row was removed gets a new one. postas takes the
                // count that ExecutaOuFalha returns.
                postas = ExecutaOuFalha(
                    QStringLiteral("insert into TbZoneamento (Exercicio, Zona, Distrito, Setor, Quadra, Logradouro, "
                                   "Lote, Unidade) select ") +
                    Aspas(s.exercicio) + QStringLiteral(", ") + Aspas(s.zona) +
                    QStringLiteral(", l.Distrito, l.CodBairro, l.QuadraInterna, l.CodLogradouro, l.Lote, u.CCI") +
                    deUnidades + destes + QStringLiteral(" and ") + unidades);
                // examinadas counts all units of the block, the same way total was counted, so
                // feitas ends at total.
                examinadas = int(conta(QStringLiteral("select count(*) as n") + deUnidades + destes));
                return true;
            }));

            r.unidades += postas;
            feitas += examinadas;
            if (progresso) progresso(feitas, total);
        });
        // Reached only when every block went through. An ErroExecucao from any step goes to
        // r.falha instead.
        r.sucesso = true;
        // A run that took lots but placed no unit still succeeds, and carries only the closing
        // text.
        if (r.unidades == 0) r.mensagem = TextoNadaZoneado();
    } catch (const ErroExecucao& e) {
        r.falha(e);
    }
    return r;
}

QString TextoNadaZoneado() {
    return QStringLiteral("Nenhuma unidade encontrada com os filtros informados. Nenhum imóvel foi zoneado.");
}
