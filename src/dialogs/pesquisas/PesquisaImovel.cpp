/*
 * Answers the queries behind the property-unit search. Each cascade level's name becomes its code
 * through a one-row lookup filtered by the code of the level above. The codes then feed
 * SqlPesqImovel as CriteriosImovel, and the chosen grid row is turned back into an EscolhaImovel.
 * The column order from ColunasPesqImovel must match the ColunaImovel positions, because
 * LocalizacaoImovel and EscolhaImovelDe both read cells by those positions.
 */
#include "PesquisaImovel.h"

#include "core/FormatoSql.h"

namespace {

// Appends LIMIT 1, so callers pass a statement that ends in its WHERE or ORDER BY and get the
// field of the first row only; nothing when no row matches.
std::optional<QString> primeiro(const QString& sql, const QString& campo) {
    const Recordset rs = LeConsulta(sql + QStringLiteral(" LIMIT 1"));
    if (rs.vazio()) return std::nullopt;
    return rs.texto(0, campo);
}

}  // namespace

// When two districts share a description, the ORDER BY makes the lowest code win; the lookups
// below break ties the same way.
std::optional<QString> CodigoDistrito(const QString& nome) {
    return primeiro(QStringLiteral("SELECT Distrito FROM TbDistrito WHERE Descricao = %1 ORDER BY Distrito").arg(Aspas(nome)),
                    QStringLiteral("Distrito"));
}

std::optional<QString> CodigoBairro(const QString& nome, const QString& distrito) {
    return primeiro(QStringLiteral("SELECT CodBairro FROM TbBairro WHERE NomeOficial = %1 AND Distrito = %2 ORDER BY CodBairro")
                        .arg(Aspas(nome), Aspas(distrito)),
                    QStringLiteral("CodBairro"));
}

std::optional<QString> CodigoLogradouro(const QString& nome, const QString& bairro) {
    return primeiro(QStringLiteral("SELECT CodLogradouro FROM TbLogradouro WHERE Descricao = %1 AND CodBairro = %2"
                                   " ORDER BY CodLogradouro")
                        .arg(Aspas(nome), Aspas(bairro)),
                    QStringLiteral("CodLogradouro"));
}

std::optional<QString> CodigoLote(const QString& numero, const QString& logradouro) {
    return primeiro(QStringLiteral("SELECT Lote FROM TbLote WHERE NumeroLoteAlameda = %1 AND CodLogradouro = %2 ORDER BY Lote")
                        .arg(Aspas(numero), Aspas(logradouro)),
                    QStringLiteral("Lote"));
}

// Returns the old lot number itself, not a code: it only confirms that the number exists on that
// street.
std::optional<QString> ConfereLoteAntigo(const QString& loteAntigo, const QString& logradouro) {
    return primeiro(QStringLiteral("SELECT LoteAntigo FROM TbLote WHERE LoteAntigo = %1 AND CodLogradouro = %2")
                        .arg(Aspas(loteAntigo), Aspas(logradouro)),
                    QStringLiteral("LoteAntigo"));
}

QString SqlPesqImovel(const CriteriosImovel& c) {
    if (c.distrito.trimmed().isEmpty()) return QString();
    // The units lead the join (STRAIGHT_JOIN): read through their location
    // index, in its order, the first rows of a whole district come without
    // joining and sorting the district first.
    QString sql = QStringLiteral(
        "SELECT STRAIGHT_JOIN TbBairro.NomeOficial AS DescBairro, TbBairro.CEPGERAL AS CEP, TbLogradouro.Descricao AS Logradouro,"
        " TbQuadraInterna.Descricao AS QuadraInterna, TbLote.Numero AS Numero, TbLote.NumeroLoteAlameda AS NumLote,"
        " TbLote.Lote AS CodLote, TbUndImobiliaria.CCI, TbUndImobiliaria.Complemento, TbLote.LoteAntigo"
        " FROM TbUndImobiliaria"
        " INNER JOIN TbLote ON TbLote.Lote = TbUndImobiliaria.Lote"
        " INNER JOIN TbQuadraInterna ON TbQuadraInterna.Setor = TbLote.CodBairro"
        " AND TbQuadraInterna.QuadraInterna = TbLote.QuadraInterna"
        " INNER JOIN TbBairro ON TbBairro.CodBairro = TbLote.CodBairro"
        " INNER JOIN TbLogradouro ON TbLogradouro.CodLogradouro = TbUndImobiliaria.CodLogradouro"
        " WHERE TbUndImobiliaria.Distrito = ") + Aspas(c.distrito.trimmed());
    // Each further criterion is added on its own, and only when not blank, so a level may be
    // skipped: district "01" and street "123" with a blank neighbourhood filter on district and
    // street alone.
    if (!c.bairro.trimmed().isEmpty()) sql += QStringLiteral(" AND TbUndImobiliaria.CodBairro = ") + Aspas(c.bairro.trimmed());
    if (!c.logradouro.trimmed().isEmpty())
        sql += QStringLiteral(" AND TbUndImobiliaria.CodLogradouro = ") + Aspas(c.logradouro.trimmed());
    if (!c.numeroLote.trimmed().isEmpty())
        sql += QStringLiteral(" AND TbLote.NumeroLoteAlameda = ") + Aspas(c.numeroLote.trimmed());
    if (!c.loteAntigo.trimmed().isEmpty()) sql += QStringLiteral(" AND TbLote.LoteAntigo = ") + Aspas(c.loteAntigo.trimmed());
    // The limit clause follows the ORDER BY, so the rows kept are the first in neighbourhood,
    // street and CCI order. The inner joins leave out any unit whose lot, inner block,
    // neighbourhood or street row is missing.
    return sql +
           QStringLiteral(" ORDER BY TbUndImobiliaria.CodBairro, TbUndImobiliaria.CodLogradouro, TbUndImobiliaria.CCI") +
           Pesquisa::ClausulaLimite();
}

QVector<ModeloGrade::Coluna> ColunasPesqImovel() {
    // The order here fixes each column's position and must stay in step with ColunaImovel:
    // DescBairro is 0 and LoteAntigo is 9.
    return {{QStringLiteral("DescBairro"), QStringLiteral("Bairro")},
            {QStringLiteral("Logradouro"), QStringLiteral("Logradouro")},
            {QStringLiteral("QuadraInterna"), QStringLiteral("Qd.Interna")},
            {QStringLiteral("NumLote"), QStringLiteral("Lote")},
            {QStringLiteral("CCI"), QStringLiteral("CCI")},
            {QStringLiteral("Complemento"), QStringLiteral("Complemento")},
            {QStringLiteral("CEP"), QStringLiteral("CEP")},
            {QStringLiteral("Numero"), QStringLiteral("Numero")},
            {QStringLiteral("CodLote"), QStringLiteral("Cod. Lote")},
            {QStringLiteral("LoteAntigo"), QStringLiteral("Lt Antigo")}};
}

QString UfDoMunicipio() {
    // Reads the parameter row with CodEmpresa 1; gives an empty string when that row is missing.
    const Recordset rs = LeConsulta(QStringLiteral("SELECT Estado FROM TbEmpresa WHERE CodEmpresa = 1"));
    return rs.vazio() ? QString() : rs.texto(0, QStringLiteral("Estado")).trimmed();
}

QString LocalizacaoImovel(const QStringList& celulas) {
    // Only the neighbourhood and street are trimmed: cells "Centro ", "Rua A", "Q1", "12", "Apto
    // 3" give "Centro Rua A Q1, 12 Apto 3". QStringList::value gives an empty string for a missing
    // position.
    return celulas.value(ColBairro).trimmed() + QLatin1Char(' ') + celulas.value(ColLogradouro).trimmed() +
           QLatin1Char(' ') + celulas.value(ColQuadra) + QStringLiteral(", ") + celulas.value(ColLote) + QLatin1Char(' ') +
           celulas.value(ColComplemento);
}

EscolhaImovel EscolhaImovelDe(const QStringList& celulas, const QString& cidade, const QString& uf) {
    EscolhaImovel e;
    e.cci = celulas.value(ColCci);
    e.codigoLote = celulas.value(ColCodLote);
    e.bairro = celulas.value(ColBairro);
    e.logradouroComQuadra = celulas.value(ColLogradouro) + QLatin1Char(' ') + celulas.value(ColQuadra);
    e.numero = celulas.value(ColNumero);
    const QString lote = celulas.value(ColLote);
    // The lot number is added after " Lt. " only when it is not blank: complement "Apto 3" with
    // lot "12" gives "Apto 3 Lt. 12", while a blank lot leaves "Apto 3".
    e.complementoComLote =
        lote.trimmed().isEmpty() ? celulas.value(ColComplemento) : celulas.value(ColComplemento) + QStringLiteral(" Lt. ") + lote;
    e.cep = celulas.value(ColCep);
    e.cidade = cidade;
    e.uf = uf;
    e.localizacao = LocalizacaoImovel(celulas);
    return e;
}
